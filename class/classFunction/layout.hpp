// Layout helpers: an object's centre on screen, fitting and real-world sizing, depth order by height on
// screen, and a square touch area.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display.hpp"

namespace classFunction {

// The centre of the object's bounds on the stage (hidden and see-through objects have bounds too);
// (0, 0) for null.
engine::Point getRealXY(const engine::DisplayObject* object);
inline engine::Point getRealXY(const std::shared_ptr<engine::DisplayObject>& o) { return getRealXY(o.get()); }

// Sets both scales to width / the object's own unscaled width; nothing when that width is 0.
void scaleWidth(engine::DisplayObject& object, double width);
// Sets both scales to height / the object's own unscaled height; nothing when that height is 0.
void scaleHeight(engine::DisplayObject& object, double height);
// Multiplies both scales so that the longer side of the object on screen (every parent's scale included)
// measures size; nothing for an object of no size.
void resize(engine::DisplayObject& object, double size = 50);
// Multiplies both scales by 1 - 3 * step + sizeClass * step (classes 1..3 give 0.5, 0.75, 1 by default).
void changeRealSize(engine::DisplayObject& object, double sizeClass, double step = 0.25);
// Brings the objects to the front of their groups from the highest on screen (smallest y) to the lowest,
// so the lowest ends on top; objects of equal y keep their list order.
void setFrontBackArrayObject(const std::vector<std::shared_ptr<engine::DisplayObject>>& objects);
// A new group: the picture, at its natural size, over a transparent square touch area as large as the
// picture's longer side. The group's origin is the square's top-left corner; both are centred in it.
std::shared_ptr<engine::Group> createTouchObject(const std::string& path);

}  // namespace classFunction
