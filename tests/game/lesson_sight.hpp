// What the child sees of an open lesson, read from the display tree (boxes on the screen and drawing order),
// never from pixels:
// - every object the child taps or drags (the oracle's right and wrong moves, the tap-to-hear objects) lies
//   inside the screen and a touch at its centre reaches it, not something drawn over it;
// - every copy the child counts lies inside the screen with at least half of its box uncovered by the other
//   copies drawn over it, the answers and their plates, and the question bar;
// - every numeral, card, poster or cabinet the lesson shows lies whole inside the screen and clear of the bar
//   (a hanging one below its strings);
// - every hint button stands beside its shelf and covers none of these.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "class/lesson/lesson_frame.hpp"
#include "engine/runtime.hpp"

namespace lessonSight {

// A box as the problems write it, "(x0, y0)-(x1, y1)", and an object by its name (or kind) and picture.
std::string box(const engine::Bounds& b);
std::string describe(const engine::DisplayObject* o);
// Where an object's mask (set and loaded) lies: its pixels mapped to the stage, as drawing places it.
engine::Affine maskToStage(const engine::DisplayObject& masked);

// The share of a copy's box that must stay in view.
inline constexpr double kCountedVisible = 0.5;

// The part of box that the boxes of covers hide (their union, clipped to box), as a share of box's area.
double coveredShare(const engine::Bounds& box, const std::vector<engine::Bounds>& covers);

// The object a touch at stage point p reaches first, looking through the idle timer's watching layer.
std::shared_ptr<engine::DisplayObject> reached(const engine::Runtime& rt, engine::Point p);

// The problems of the touch targets of the lesson's oracle at this moment, one line each.
std::vector<std::string> checkTargets(const engine::Runtime& rt, const LessonFrame& lesson);
// The problems of the counted copies and the shown things the lesson declares.
std::vector<std::string> checkSight(const engine::Runtime& rt, const LessonFrame& lesson);

// How far a hint button may stand from the box of the shelf it belongs to.
inline constexpr double kHintReach = 12;
// The problems of the lesson's hint buttons: each lies inside the screen, clear of the question bar, the menu's
// button and every thing the child taps, counts or reads (its own shelf aside), within kHintReach of its shelf.
// checkSight reports them too.
std::vector<std::string> checkHints(const LessonFrame& lesson);

}  // namespace lessonSight
