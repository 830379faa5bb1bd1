// The things of the length lessons: two things lying one above the other with their left ends lined up, the
// first always the longer. A ruler shows only its first L px through its mask; a pencil is stretched to span
// L px and tinted with a colour of its own; a loaf, a crayon or an eraser is its long or its short picture.
//
// Index: kinds · the thing builder · a drawn pair · laying out the pair.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display.hpp"

namespace lengthThing {

enum class Kind { ruler, pencil, bread, crayon, eraser };
// "ruler", "pencil", "bread", "crayon", "eraser".
std::string kindName(Kind k);
// The voice folder of the kind's name: "foods" for bread, "schools" for the others.
std::string category(Kind k);
// A ruler and a pencil are drawn to a length in px; the others are a picture in two sizes.
bool drawnToLength(Kind k);

// The ruler picture and its mask are this long; the pencil's body this long, its point pictures this wide.
inline constexpr double kRulerLength = 840, kPencilBody = 383, kPencilPoint = 85;
// The long and short pictures are drawn at this scale.
inline constexpr double kPictureScale = 0.5;

// A new thing group of the kind, anchored on the centre of its content, before any field is set: size is
// the length in px for a ruler or a pencil, 2 (long) or 1 (short) for the others. Every picture's top edge
// lies at y 0 of the group.
std::shared_ptr<engine::Group> build(Kind kind, double size);

// The two things as drawn: their kinds and sizes (thing 1 the longer).
struct PairDraw {
  Kind first = Kind::ruler, second = Kind::ruler;
  double firstSize = 0, secondSize = 0;
  double firstRow = 160, secondRow = 320;
};
// How a lesson draws its pair: L = 10 x a whole number from lengthFrom to lengthTo; thing 1 of a kind drawn
// from the list, thing 2 of the same kind or of another drawn from those left; a ruler or pencil as thing 1
// is L px long, as thing 2 L - D px, D = 10 x a whole number from shorterFrom to shorterTo (drawn only
// then); a picture kind is its long picture as thing 1 and its short one as thing 2. Where two kinds meet,
// thing 1 is still plainly the longer: L is raised, or D, until thing 1 shows at least kClearlyLonger times
// the length of thing 2. Thing 1 lies in the upper row (y 160) and thing 2 in the lower (y 320), or the rows
// are shared at random.
struct PairRule {
  int lengthFrom = 45, lengthTo = 60;
  int shorterFrom = 10, shorterTo = 20;
  std::vector<Kind> kinds;
  bool twoKinds = false;
  bool rowsDrawn = false;
};
PairDraw drawPair(const PairRule& rule);
// The longer thing shows at least this many times the length of the shorter.
inline constexpr double kClearlyLonger = 1.2;
// How long a thing of the kind and size shows from end to end, in the content's px: a ruler's or a pencil's
// length, a picture's opaque span at its scale (its whole width where its pixels cannot be counted).
double shownLength(Kind kind, double size);

// One thing on the floor: its group and the fields the lessons read.
struct Thing {
  std::shared_ptr<engine::Group> group;
  Kind kind = Kind::ruler;
  double size = 0;
  std::string learn;       // "longer" for thing 1, "shorter" for thing 2
  bool isCorrect = false;  // the quizzes: the thing the question asks for
  bool isClick = true;     // the teaching lesson: not yet explained
  std::string name, cate;  // the kind and its voice folder, where a lesson names the thing
};

// Builds both things into content, each with its left end at x 100 and its centre on its row, at alpha 0.
std::vector<Thing> lay(engine::Group& content, const PairDraw& draw);

}  // namespace lengthThing
