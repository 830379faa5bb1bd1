// The one way a touch becomes a tap, for the lessons and the front scenes alike: the touch-down takes the
// touch's focus (when the object's guard allows), later phases of that touch come to the object alone, the
// release or a cancel gives the focus back, and only a release of the very touch that took the focus acts,
// when it lifts inside the object's bounds on screen (edges included) or, by the other rule, close to where it
// came down. Every phase is consumed, so a touch on the object never reaches what lies below it.
#pragma once

#include <functional>
#include <memory>

#include "engine/display.hpp"

namespace tapGate {

// Where a release must lie to act.
enum class Release {
  inside,  // inside the object's bounds on screen, edges included
  near,    // within `near` px of the touch-down point, across and down (however far the finger wandered)
};

struct Rules {
  // The object's own guard: tested at the touch-down (a failing guard takes no focus) and again at the
  // release. None: always allowed.
  std::function<bool()> guard;
  // What the release needs besides (the lesson open, the lock hidden). None: always ready.
  std::function<bool()> ready;
  Release release = Release::inside;
  double near = 50;
};

// Makes o a tap object (replacing any touch listener it had): act runs on a release that the rules accept.
void onTap(const std::shared_ptr<engine::DisplayObject>& o, std::function<void()> act, Rules rules = {});

}  // namespace tapGate
