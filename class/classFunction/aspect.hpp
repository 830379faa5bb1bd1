// Aspect correction. The 800 x 480 stage is stretched to the screen on each axis separately, which
// distorts pictures on a screen not shaped 5:3; multiplying an object's scales by the aspect factors
// (changeRatio) undoes that, and an 800 x 480 group so corrected and placed at (dxPosition, dyPosition)
// (changePosition) is shown undistorted, centred on the screen. A point (x, y) of that group lies on the
// stage at (x * contentScaleX + dxPosition, y * contentScaleY + dyPosition).
#pragma once

#include <memory>

#include "engine/display.hpp"
#include "engine/runtime.hpp"

namespace classFunction {

// The stage offsets of an aspect-corrected 800 x 480 group: 400 - 800 * contentScaleX / 2 and
// 240 - 480 * contentScaleY / 2. Set by loadAspect.
inline double dxPosition = 0;
inline double dyPosition = 0;

// Sets INIT.contentScaleX/Y from the engine's content scale factors sx, sy (1 and sy / sx when sx > sy,
// else sx / sy and 1), then dxPosition and dyPosition. Start-up calls it once; the values then stay for
// the run.
void loadAspect();
// The factors for content scale factors sx and sy.
struct AspectFactors {
  double x = 1, y = 1;
};
AspectFactors aspectFactors(double sx, double sy);

// Multiplies the object's x scale by contentScaleX and its y scale by contentScaleY (after its own scale
// has been set); nothing when both are 1 or for null.
void changeRatio(engine::DisplayObject* object);
inline void changeRatio(const std::shared_ptr<engine::DisplayObject>& o) { changeRatio(o.get()); }
// Adds dxPosition to the object's x and dyPosition to its y; nothing for null.
void changePosition(engine::DisplayObject* object);
inline void changePosition(const std::shared_ptr<engine::DisplayObject>& o) { changePosition(o.get()); }

// Where zoomTo brings a group: the content point (x, y) to the screen centre at scale zoom.
struct ZoomTarget {
  double x = 0, y = 0;
  double zoom = 1;
};
// Moves and scales the 800 x 480 group in 1000 ms (linear) so that (x, y) comes to the centre at the
// zoom, held so the group keeps covering the screen; returns the transition.
engine::TweenId zoomTo(const std::shared_ptr<engine::DisplayObject>& group, ZoomTarget target);

}  // namespace classFunction
