// The things of the height and size lessons, shared by their teaching scenes and their quizzes: a height
// picture (one of the two pictures of a kind of thing, the one ending in 2 standing higher than the one ending
// in 1, drawn at 0.4 and stood on a base line) and a size copy (a catalogue item drawn at a given scale and
// centred on its place). Here too are the six height kinds with the folders of their names, and the sentences
// that tell what a thing is compared with the other, and the rule that draws one of two pictures plainly the
// bigger however full their boxes are.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "class/classLearn/voices.hpp"
#include "engine/display.hpp"
#include "engine/picture.hpp"
#include "source/dataImage.hpp"

namespace sizeThings {

// A kind of thing drawn in two heights, and the folder of its name's voice.
struct HeightKind {
  std::string_view name;  // "glasses_of_juice"
  std::string_view cate;  // "foods"
};
// The six kinds, in the order they are drawn from.
const std::vector<HeightKind>& heightKinds();

// The picture of a kind: "images/scene/compare/" + kind + "2.png" for the taller, "1.png" for the shorter.
std::string heightPicturePath(std::string_view kind, bool taller);

// The picture scale of a height picture.
inline constexpr double kHeightScale = 0.4;

// One thing of a height or size lesson.
struct Thing {
  std::shared_ptr<engine::DisplayObject> object;  // what the child taps; its alpha is the thing's
  std::shared_ptr<engine::Picture> picture;
  std::string learn;  // "taller", "shorter", "smaller" or "bigger": what it is compared with the other
  std::string name;   // the kind's or the item's name
  std::string cate;   // the folder of its name's voice
  bool isCorrect = false;
  bool isClick = true;
};

// A height picture in parent: a group holding the picture at 0.4 on its centre, at x with the picture's bottom
// edge on the base line.
Thing newHeightPicture(engine::Group& parent, const HeightKind& kind, bool taller, double x, double baseLine);
// A size copy in parent: the item's picture at scale, centred on (x, y).
Thing newSizeCopy(engine::Group& parent, const dataImage::CatalogueItem& item, double scale, double x, double y);

// Two pictures of which one must look the bigger, and the scales they are drawn at.
struct Scales {
  double bigger = 1, smaller = 1;
};
// Scales at which the bigger picture covers at least `ratio` times the screen area of the smaller, the areas
// measured by opaque pixels (`biggerCover` and `smallerCover` are counted at scale 1, so a box that is mostly
// clear counts little). Scales that do so already stand. Else the bigger grows and the smaller shrinks by one
// factor until they do, the bigger no further than `biggerMax`, the smaller then shrinking the rest.
Scales drawnApart(double biggerCover, double smallerCover, Scales at, double ratio, double biggerMax);
// The same for two picture files by their own pixels; the scales stand where either cannot be counted.
Scales drawnApart(const std::string& bigger, const std::string& smaller, Scales at, double ratio, double biggerMax);

// The bigger of two different things in a size quiz covers at least this many times the other's area.
inline constexpr double kClearlyBigger = 1.3;

// The teaching sentence of a thing, in "learns": "this_is_the_taller_item"...
std::string teachingVoice(std::string_view learn);
// What a quiz says of a tapped copy of one thing: "this", "one", "is_taller".
std::vector<classLearn::Piece> copySentence(const Thing& thing);
// What a quiz says of one of two different things: "this", its name (its measure phrase where it has one),
// "is_taller".
std::vector<classLearn::Piece> namedSentence(const Thing& thing);

}  // namespace sizeThings
