/*
 * Derives the aspect factors and offsets once and keeps them in shared variables, which
 * changeRatio and changePosition then apply to single objects; zoomTo works without them.
 */
#include "class/classFunction/aspect.hpp"

#include "class/init.hpp"

namespace classFunction {

AspectFactors aspectFactors(double sx, double sy) {
  // Positive inputs never give a factor above 1: 2 and 1.5 give 1 and 0.75.
  if (sx > sy) return {1, sy / sx};
  return {sx / sy, 1};
}

void loadAspect() {
  engine::Runtime& rt = engine::runtime();
  AspectFactors f = aspectFactors(rt.contentScaleX(), rt.contentScaleY());
  INIT.contentScaleX = f.x;
  INIT.contentScaleY = f.y;
  // Half the width left over: a factor of 0.75 gives 400 - 300 = 100.
  dxPosition = 400 - 800 * INIT.contentScaleX / 2;
  dyPosition = 240 - 480 * INIT.contentScaleY / 2;
}

void changeRatio(engine::DisplayObject* object) {
  if (!object || (INIT.contentScaleX == 1 && INIT.contentScaleY == 1)) return;
  // Multiplies the present scale, so a second call would correct twice.
  object->xScale *= INIT.contentScaleX;
  object->yScale *= INIT.contentScaleY;
}

void changePosition(engine::DisplayObject* object) {
  if (!object) return;
  object->x += dxPosition;
  object->y += dyPosition;
}

namespace {
// The group's position along one axis of `extent` stage units, held so that it keeps covering the screen.
double heldOnScreen(double target, double extent, double zoom) {
  // At zoom 2 an extent of 800 allows -800 to 0, so a target of -1000 becomes -800.
  if (target < extent - extent * zoom) return extent - extent * zoom;
  if (target > 0) return 0;
  return target;
}
}  // namespace

engine::TweenId zoomTo(const std::shared_ptr<engine::DisplayObject>& group, ZoomTarget target) {
  if (!group) return {};
  double z = target.zoom;
  engine::Props to;
  to.x = heldOnScreen(400 - target.x * z, 800, z);
  to.y = heldOnScreen(240 - target.y * z, 480, z);
  to.xScale = z;
  to.yScale = z;
  engine::TweenOptions options;
  options.time = 1000;
  return engine::tween(group, to, options);
}

}  // namespace classFunction
