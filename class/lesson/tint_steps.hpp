// Tint in steps: an object takes on a colour from white in 20 equal steps spread over a duration, the way a
// letter colours in while its name is said.
#pragma once

#include <memory>

#include "class/classFunction/handle_table.hpp"
#include "engine/display.hpp"
#include "engine/geometry.hpp"
#include "engine/runtime.hpp"

namespace lessonKit {

// The number of steps of a tint.
inline constexpr int kTintSteps = 20;

// The tint at step k of 20 towards colour: 1 - (1 - c) x k / 20 for each component (white at 0).
engine::Color tintAtStep(engine::Color colour, int k);
// Starts one repeating timer of 20 ticks, duration / 20 ms apart (on successive frames for a duration of
// 0), that sets the object's tint to step k at tick k, so it reaches the colour at duration ms. The timer
// goes into the scene's timer table and belongs to the object.
engine::TimerId tintInSteps(const std::shared_ptr<engine::DisplayObject>& object, engine::Color colour,
                            double duration, classFunction::TimerTable& timers);

}  // namespace lessonKit
