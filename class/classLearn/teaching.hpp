// Teaching panels: a small picture panel that shows a colour or draws the outline of a flat shape while
// recorded voices explain it, and says how long that takes. This file holds the panels of classLearn
// (learnColor, learnTriangle, learnSquare, learnRectangle, learnCircle) and the pieces they share with the
// older panels of classLesson (class/classLesson.hpp).
//
// Index: TeachingPanel · the classLearn panels · panels:: (outlines, circle pictures, voice sequences).
//
// Voices: the mascot talks from the start (channel 2 stopped first), every clip is said through the voice
// player on channel 3, a clip that follows another starts only when that one has played to its end, and the
// mascot rests at the end of the panel's sequence. A clip that is stopped before its end ends the sequence
// there; one that is missing counts as a clip of no length, so the sequence goes on.
//
// Corners are points in the panel's coordinates: triangles A, B, C; four-sided shapes A top left, B top
// right, C bottom right, D bottom left. Circles take a centre and a diameter.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classFunction/handle_table.hpp"
#include "engine/display.hpp"
#include "engine/picture.hpp"
#include "engine/shapes.hpp"

namespace classLearn {

// A side of an outline and the x scale it grows to.
struct Side {
  std::shared_ptr<engine::Picture> picture;
  double maxScale = 0;
};

class TeachingPanel : public engine::Group {
 public:
  // How long the panel's explanation lasts, in ms.
  double time = 0;
  // Colour cards: the card and the colour picture.
  std::shared_ptr<engine::Picture> bg, image;
  // Outlines: the sides (lineCA for triangles, lineCD and lineDA for four-sided shapes) and the numbers.
  Side lineAB, lineBC, lineCA, lineCD, lineDA;
  std::shared_ptr<engine::Picture> txtA, txtB, txtC, txtD;
  // The filled shape under an outline (a rectangle, a circle or a triangle) and a circle's outline.
  std::shared_ptr<engine::Shape> rect;
  std::shared_ptr<engine::Picture> circle;
  // The variant drawn: 1 or 2 for triangles, the picture number k of lessonColor.
  int variant = 0;
};

// A colour card that says "it's" and the colour, then takes itself away. Without a colour an empty panel.
std::shared_ptr<TeachingPanel> learnColor(std::optional<std::string> colour);
// A filled triangle whose numbered sides are drawn one by one while it is explained.
std::shared_ptr<TeachingPanel> learnTriangle(engine::Point A, engine::Point B, engine::Point C);
// A filled shape with its outline, shown while its name is said, then hidden.
std::shared_ptr<TeachingPanel> learnSquare(engine::Point A, engine::Point B, engine::Point C, engine::Point D);
std::shared_ptr<TeachingPanel> learnRectangle(engine::Point A, engine::Point B, engine::Point C, engine::Point D);
std::shared_ptr<TeachingPanel> learnCircle(engine::Point centre, double diameter);

namespace panels {

enum class Shape { square, rectangle, triangle };

// The straight-line distance, and the direction in degrees (-180..180, clockwise on screen) from p to q.
double length(engine::Point p, engine::Point q);
double direction(engine::Point p, engine::Point q);
engine::Point midpoint(engine::Point p, engine::Point q);

// The circle outline picture for a diameter, and the scale it is drawn at.
struct CirclePicture {
  std::string path;
  double scale = 1;
};
CirclePicture circlePicture(double diameter);

// One step of a panel's sequence: it calls next when it is done.
using Next = std::function<void()>;
using Step = std::function<void(const Next&)>;
// Runs the steps one after another; nothing more runs once the panel is removed.
void runSequence(const std::shared_ptr<TeachingPanel>& panel, std::vector<Step> steps);
// Says folder/name on channel 3 and goes on when it has played to its end.
Step say(const std::shared_ptr<TeachingPanel>& panel, const std::string& key);
// Starts folder/name on channel 3 and goes on at once.
Step sayAndGoOn(const std::shared_ptr<TeachingPanel>& panel, const std::string& key);
// A transition kept in list; goes on at its end.
Step move(const std::shared_ptr<engine::DisplayObject>& target, engine::Props to, double ms,
          classFunction::TransitionTable& list);
// Runs fn and goes on at once.
Step call(std::function<void()> fn);
// The length of a clip of the shared cache, loaded when absent; 0 when it does not load.
double clipLength(const std::string& key);

// The numbered outline of lessonSquare, lessonRectangle and lessonTriangle: red sides that grow one by one
// and numbers that fade in beside them. With `filled` (learnTriangle) a filled triangle lies under the
// sides, and the sides of a triangle's variant 1 keep the picture's own colour. With voices on the sequence
// starts; the panel's time is the shape's fixed length, 0 with voices off. Transitions go into `list`.
struct OutlineOptions {
  Shape shape = Shape::square;
  std::vector<engine::Point> corners;
  bool filled = false;
  classFunction::TransitionTable* list = nullptr;
};
std::shared_ptr<TeachingPanel> numberedOutline(const OutlineOptions& options);

}  // namespace panels
}  // namespace classLearn
