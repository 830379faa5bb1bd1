/*
 * Measures, scales and stacks display objects. The sizing functions come in two kinds: scaleWidth
 * and scaleHeight replace the scale, so repeating a call changes nothing, while resize and
 * changeRealSize multiply the scale the object already has.
 */
#include "class/classFunction/layout.hpp"

#include <algorithm>

#include "class/init.hpp"
#include "engine/picture.hpp"

namespace classFunction {

engine::Point getRealXY(const engine::DisplayObject* object) {
  if (!object) return {0, 0};
  return object->screenBounds().centre();
}

void scaleWidth(engine::DisplayObject& object, double width) {
  if (object.width() == 0) return;
  object.setScale(width / object.width());
}

void scaleHeight(engine::DisplayObject& object, double height) {
  if (object.height() == 0) return;
  object.setScale(height / object.height());
}

void resize(engine::DisplayObject& object, double size) {
  // Screen bounds already contain the current scales, so the factor corrects what is seen: 200 by
  // 100 with size 50 gives 50 / 200 = 0.25.
  engine::Bounds b = object.screenBounds();
  double w = b.width(), h = b.height();
  double longer = h < w ? w : h;
  // Written as a negation so that NaN is turned away along with 0.
  if (!(longer > 0)) return;
  double factor = size / longer;
  object.xScale *= factor;
  object.yScale *= factor;
}

void changeRealSize(engine::DisplayObject& object, double sizeClass, double step) {
  // Class 3 is the neutral one: 1 - 3 * step + 3 * step is 1 whatever the step.
  double factor = 1 - 3 * step + sizeClass * step;
  object.xScale *= factor;
  object.yScale *= factor;
}

void setFrontBackArrayObject(const std::vector<std::shared_ptr<engine::DisplayObject>>& objects) {
  std::vector<std::shared_ptr<engine::DisplayObject>> byY;
  for (const auto& o : objects)
    if (o) byY.push_back(o);
  // Each toFront() below puts its object above the earlier ones, so ascending y leaves the largest
  // y on top.
  std::stable_sort(byY.begin(), byY.end(), [](const auto& a, const auto& b) { return a->y < b->y; });
  for (const auto& o : byY) o->toFront();
}

std::shared_ptr<engine::Group> createTouchObject(const std::string& path) {
  auto picture = std::make_shared<engine::Picture>(path);
  // A 100 by 60 picture gets a 100 by 100 area, with both placed at (50, 50).
  double side = std::max(picture->width(), picture->height());
  auto group = engine::newGroup();
  auto area = engine::newImageRect(group.get(), INIT.imgEmpty, side, side);
  area->setPosition(side / 2, side / 2);
  group->add(picture);
  picture->setPosition(side / 2, side / 2);
  return group;
}

}  // namespace classFunction
