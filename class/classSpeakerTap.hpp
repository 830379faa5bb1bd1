// The tap gate that speakers and question bars share: a touch that begins on the object takes the touch
// focus, movement does nothing, and a release inside the object's on-screen bounds (edges included) is a tap.
// A touch that is cancelled or ends outside only gives the focus back. Every touch that reaches the object is
// consumed, also while the gate is shut.
#pragma once

#include <functional>
#include <memory>

#include "engine/display.hpp"

namespace classSpeaker {

// Makes object listen to its own touches: while open() is true a touch that begins on it takes the focus, and
// onTap runs when that touch ends inside the object's bounds. open() is asked at every phase; a shut gate
// consumes the touch and does nothing else. Replaces any listener the object had.
void listenForTaps(const std::shared_ptr<engine::DisplayObject>& object, std::function<bool()> open,
                   std::function<void()> onTap);

}  // namespace classSpeaker
