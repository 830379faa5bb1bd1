// The motion plug-in: short canned motions ("effects") on display objects, one running effect per object.
// Starting an effect on an object ends the one it had where it stands, without that effect's onComplete.
//
// Index: MotionOptions · the registry and numbers · stop / remove / removeAll · one-step effects (transLine,
// showLine, showAlpha, hideLine) · cycling effects (sway, rock, bob, blink, wander).
//
// Lessons use showAlpha and showLine for entrances, actionBayLenLacLac (bob) on an object being explained or
// answered wrongly, actionChopChop (blink) on objects being counted, stop before they move an object
// themselves, and removeAll when they begin to hide. The effect library (effects.hpp) shares the registry.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/easing.hpp"
#include "engine/runtime.hpp"
#include "plugin/plimbTransition/registry.hpp"

namespace plimbTransition {

// The options every effect takes; each effect reads only its own keys (see each function), the rest count
// for nothing. Absent keys take the effect's defaults.
struct MotionOptions {
  std::optional<double> time;   // ms; what it measures depends on the effect
  std::optional<double> loop;   // cycles (legs for the wander); 0 = until stopped
  std::optional<double> speed;  // divides the bob's and blink's base cycle and the wander's time per pixel
  std::optional<double> dx, dy;  // px
  std::optional<double> dr;      // degrees
  std::optional<std::string> type;  // edge name of showLine and hideLine
  std::optional<engine::Ease> transition;  // easing of showLine, showAlpha and hideLine
  std::function<void()> onComplete;        // runs once when the effect has ended
};

// The plug-in's registry for the current run.
Registry& registry();
// The number the plug-in gave the object at its first effect (kept through removeAll), if any.
std::optional<int> objectID(const engine::DisplayObject& obj);

// Ends obj's effect and timer and leaves it where it stands; onComplete does not run.
void stop(const engine::DisplayObject& obj, Registry& reg = registry());
// For an object that had an effect: stop, drop it from the registry and remove it from the screen.
void remove(const std::shared_ptr<engine::DisplayObject>& obj, Registry& reg = registry());
// Ends every effect and timer of every object and empties the registry; objects stay where they are.
void removeAll(Registry& reg = registry());

// Slides by dx [100], dy [100] in time [1000] ms.
engine::TweenId transLine(const std::shared_ptr<engine::DisplayObject>& obj, MotionOptions o = {});
// Puts the object just outside the 800 x 480 stage on the edge named by type ["fromTop"] and slides it back
// to where it was in time [1000] ms with the easing transition [linear]. Another type: it stays put for time.
engine::TweenId showLine(const std::shared_ptr<engine::DisplayObject>& obj, MotionOptions o = {});
// Sets alpha 0 and each scale 0.2 larger, then fades back to the alpha and scales it had, in time [1000] ms
// with the easing transition [linear]. An object at alpha 0 stays invisible.
engine::TweenId showAlpha(const std::shared_ptr<engine::DisplayObject>& obj, MotionOptions o = {});
// Slides to just outside the stage on the edge named by type ["toTop"] in time [1000] ms; it stays there.
engine::TweenId hideLine(const std::shared_ptr<engine::DisplayObject>& obj, MotionOptions o = {});

// Sway: x to x0 - dx/2, x0 + dx/2, x0 [dx 10] in cycles of time [1000] ms, loop [0] cycles.
bool actionDiChuyenQuaLai(const std::shared_ptr<engine::DisplayObject>& obj, MotionOptions o = {});
// Rock: the rotation to r0 + dr/2, r0 - dr/2, r0 [dr 10] in cycles of time [1000] ms, loop [0] cycles.
bool actionQuayQuaLai(const std::shared_ptr<engine::DisplayObject>& obj, MotionOptions o = {});
// Bob with a tilt: each cycle rises 20 px and comes back in four quarter steps, tilting to 5, 0, -5, 0
// degrees. Cycle length and count by the cycle rule (cycleRule below).
bool actionBayLenLacLac(const std::shared_ptr<engine::DisplayObject>& obj, MotionOptions o = {});
// Blink: each cycle fades to 0 and back to the alpha at the call, by the cycle rule.
bool actionChopChop(const std::shared_ptr<engine::DisplayObject>& obj, MotionOptions o = {});
// Wander: legs to random whole points within dx [10] by dy [10] about the start, each lasting the distance
// times time [100] / speed [1] ms; loop [0] legs.
bool actionDiChuyenTrongVung(const std::shared_ptr<engine::DisplayObject>& obj, MotionOptions o = {});

// The cycle length and count of the bob and the blink: base 400 / speed ms; with a time T (not 0) and a loop L
// (not 0), T / L; with T alone floor(T / base) cycles, at least 1, filling T; otherwise L cycles of the base
// (endless when L is 0).
struct Cycles {
  double length = 400;
  double count = 0;
};
Cycles cycleRule(const MotionOptions& o);

}  // namespace plimbTransition
