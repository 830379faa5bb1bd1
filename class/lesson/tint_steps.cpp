/*
 * Fades an object's fill from white to a colour with one repeating timer, which holds the object
 * weakly, so a tick after it is gone does nothing.
 */
#include "class/lesson/tint_steps.hpp"

namespace lessonKit {

// A component of 0.2 is 1 at step 0, 0.6 at step 10 and 0.2 at step 20.
engine::Color tintAtStep(engine::Color colour, int k) {
  // 1 - (1 - c) x k / 20, written so the last step is the colour exactly.
  auto step = [k](double c) { return c + (1 - c) * (kTintSteps - k) / kTintSteps; };
  return {step(colour.r), step(colour.g), step(colour.b), 1};
}

engine::TimerId tintInSteps(const std::shared_ptr<engine::DisplayObject>& object, engine::Color colour,
                            double duration, classFunction::TimerTable& timers) {
  if (!object) return {};
  std::weak_ptr<engine::DisplayObject> weak = object;
  auto id = engine::runtime().delay(
      duration / kTintSteps,
      [weak, colour](int k) {
        if (auto o = weak.lock()) o->setFillColor(tintAtStep(colour, k));
      },
      kTintSteps, weak);
  timers.add(id);
  return id;
}

}  // namespace lessonKit
