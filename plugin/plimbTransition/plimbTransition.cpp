/*
 * Turns each canned motion into a list of steps and hands it to runSteps with the object's slot.
 * Each effect takes the same path: a null object returns at once, enroll supplies the slot,
 * cancelStep ends the step in progress, and only then are the object's current values read for the
 * new steps. One-step effects run a single pass and return its tween id; cycling effects pass a
 * cycle count, 0 for endless, and return true even for a null object. Effects enroll in the
 * current run's registry, while stop, remove and removeAll act on the registry they are given.
 */
#include "plugin/plimbTransition/plimbTransition.hpp"

#include <cmath>
#include <string_view>

#include "engine/random.hpp"
#include "engine/system_lifetime.hpp"

namespace plimbTransition {

namespace {

constexpr double kStageWidth = 800, kStageHeight = 480;

engine::PerRuntime<Registry> g_registry;

// Where an edge name puts the object: x and y, each absent when unchanged.
struct EdgePlace {
  std::optional<double> x, y;
};

// The place an edge name gives: "fromTop" for showLine, "toTop" for hideLine (prefix "from" or "to").
EdgePlace edgePlace(std::string_view edge, std::string_view prefix, const engine::DisplayObject& obj) {
  // A name without the prefix, or with an unknown remainder, gives neither coordinate, so the
  // caller moves nothing.
  if (!edge.starts_with(prefix)) return {};
  edge.remove_prefix(prefix.size());
  // A mirrored object has a negative scale; abs keeps the size positive. A width of 100 at xScale
  // -0.5 gives w 50, so left is -25 and right 825.
  double w = obj.width() * std::abs(obj.xScale), h = obj.height() * std::abs(obj.yScale);
  double left = -w / 2, right = kStageWidth + w / 2, top = -h / 2, bottom = kStageHeight + h / 2;
  if (edge == "Top") return {std::nullopt, top};
  if (edge == "TopLeft") return {left, top};
  if (edge == "TopRight") return {right, top};
  if (edge == "Bottom") return {std::nullopt, bottom};
  if (edge == "BottomLeft") return {left, bottom};
  if (edge == "BottomRight") return {right, bottom};
  if (edge == "Left") return {left, std::nullopt};
  if (edge == "Right") return {right, std::nullopt};
  return {};
}

double speedOf(const MotionOptions& o) {
  // A speed of 0 or less would make every cycle endless or negative; it counts as the default.
  double s = o.speed.value_or(1);
  return s > 0 ? s : 1;
}

// A cycle split into a quarter, a half and a quarter, for the sway and the rock.
std::vector<StepMaker> quarterHalfQuarter(double period, auto makeProps, double base, double span) {
  // The middle step covers the whole span in half the period and the outer ones half the span in a
  // quarter, so the average pace stays even. Base 100, span 10, period 1000: to 95 in 250 ms, 105
  // in 500, 100 in 250. Ending on base keeps repeated cycles from drifting.
  return {fixedStep(makeProps(base - span / 2), period / 4), fixedStep(makeProps(base + span / 2), period / 2),
          fixedStep(makeProps(base), period / 4)};
}

}  // namespace

Registry& registry() {
  return g_registry.get([] { return std::make_unique<Registry>(); });
}

// Looks in the plug-in's own registry only, even if the object's effect runs in another one.
std::optional<int> objectID(const engine::DisplayObject& obj) { return registry().objectID(obj); }

void stop(const engine::DisplayObject& obj, Registry& reg) { reg.stop(obj); }
void remove(const std::shared_ptr<engine::DisplayObject>& obj, Registry& reg) { reg.remove(obj); }
void removeAll(Registry& reg) { reg.removeAll(); }

// ---------------------------------------------------------------- one-step effects

engine::TweenId transLine(const std::shared_ptr<engine::DisplayObject>& obj, MotionOptions o) {
  if (!obj) return {};
  auto slot = registry().enroll(obj);
  Registry::cancelStep(*slot);
  engine::Props to{.x = obj->x + o.dx.value_or(100), .y = obj->y + o.dy.value_or(100)};
  return runSteps(slot, obj, {fixedStep(to, o.time.value_or(1000))}, 1, std::move(o.onComplete));
}

engine::TweenId showLine(const std::shared_ptr<engine::DisplayObject>& obj, MotionOptions o) {
  if (!obj) return {};
  auto slot = registry().enroll(obj);
  Registry::cancelStep(*slot);
  // The resting place must be read before the jump to the edge below. A call during an earlier
  // slide takes the point reached so far as the resting place.
  double x = obj->x, y = obj->y;
  EdgePlace start = edgePlace(o.type.value_or("fromTop"), "from", *obj);
  engine::Props back;
  // Only an axis that was moved goes into the step back: fromTop animates y and leaves x out.
  if (start.x) {
    obj->x = *start.x;
    back.x = x;
  }
  if (start.y) {
    obj->y = *start.y;
    back.y = y;
  }
  return runSteps(slot, obj, {fixedStep(back, o.time.value_or(1000), o.transition.value_or(engine::Ease::linear))},
                  1, std::move(o.onComplete));
}

engine::TweenId showAlpha(const std::shared_ptr<engine::DisplayObject>& obj, MotionOptions o) {
  if (!obj) return {};
  auto slot = registry().enroll(obj);
  Registry::cancelStep(*slot);
  // Read before the next lines overwrite them, as these are the values the fade ends at.
  double sx = obj->xScale, sy = obj->yScale, a = obj->alpha();
  obj->setAlpha(0);
  obj->xScale = sx + 0.2;
  obj->yScale = sy + 0.2;
  engine::Props to{.xScale = sx, .yScale = sy, .alpha = a};
  return runSteps(slot, obj, {fixedStep(to, o.time.value_or(1000), o.transition.value_or(engine::Ease::linear))},
                  1, std::move(o.onComplete));
}

engine::TweenId hideLine(const std::shared_ptr<engine::DisplayObject>& obj, MotionOptions o) {
  if (!obj) return {};
  auto slot = registry().enroll(obj);
  Registry::cancelStep(*slot);
  EdgePlace end = edgePlace(o.type.value_or("toTop"), "to", *obj);
  engine::Props to{.x = end.x, .y = end.y};
  return runSteps(slot, obj, {fixedStep(to, o.time.value_or(1000), o.transition.value_or(engine::Ease::linear))},
                  1, std::move(o.onComplete));
}

// ---------------------------------------------------------------- cycling effects

Cycles cycleRule(const MotionOptions& o) {
  Cycles c{400 / speedOf(o), o.loop.value_or(0)};
  double t = o.time.value_or(0);
  if (t != 0) {
    // With both given, speed drops out: time 1200 and loop 4 make cycles of 300 ms.
    if (c.count != 0) {
      c.length = t / c.count;
    } else {
      // Whole cycles are fitted into the time, then stretched to fill it. Time 1000 at base 400
      // gives floor(2.5) = 2 cycles of 500 ms; time 300 gives 0, raised to 1 cycle of 300 ms,
      // which also avoids dividing by zero.
      c.count = std::floor(t / c.length);
      if (c.count == 0) c.count = 1;
      c.length = t / c.count;
    }
  }
  return c;
}

bool actionDiChuyenQuaLai(const std::shared_ptr<engine::DisplayObject>& obj, MotionOptions o) {
  if (!obj) return true;
  auto slot = registry().enroll(obj);
  Registry::cancelStep(*slot);
  auto props = [](double v) { return engine::Props{.x = v};};
  // The sway centres on x as it stands after the cancel, so restarting it in mid-sway shifts the
  // centre.
  runSteps(slot, obj, quarterHalfQuarter(o.time.value_or(1000), props, obj->x, o.dx.value_or(10)),
           o.loop.value_or(0), std::move(o.onComplete));
  return true;
}

bool actionQuayQuaLai(const std::shared_ptr<engine::DisplayObject>& obj, MotionOptions o) {
  if (!obj) return true;
  auto slot = registry().enroll(obj);
  Registry::cancelStep(*slot);
  auto props = [](double v) { return engine::Props{.rotation = v};};
  // The rock turns the other way first: r0 + dr/2, then r0 - dr/2.
  runSteps(slot, obj, quarterHalfQuarter(o.time.value_or(1000), props, obj->rotation, -o.dr.value_or(10)),
           o.loop.value_or(0), std::move(o.onComplete));
  return true;
}

bool actionBayLenLacLac(const std::shared_ptr<engine::DisplayObject>& obj, MotionOptions o) {
  if (!obj) return true;
  auto slot = registry().enroll(obj);
  Registry::cancelStep(*slot);
  Cycles c = cycleRule(o);
  double q = c.length / 4;
  // Each step reads y when it starts, so the offsets add up: from 200 to 190, 180, 190 and back to
  // 200. The angles are absolute, so a tilt the object had before is lost and each cycle ends at
  // 0.
  auto rise = [q](double dy, double angle) {
    return [q, dy, angle](engine::DisplayObject& d) { return Step{{.y = d.y + dy, .rotation = angle}, q};};
 };
  runSteps(slot, obj, {rise(-10, 5), rise(-10, 0), rise(10, -5), rise(10, 0)}, c.count, std::move(o.onComplete));
  return true;
}

bool actionChopChop(const std::shared_ptr<engine::DisplayObject>& obj, MotionOptions o) {
  if (!obj) return true;
  auto slot = registry().enroll(obj);
  Registry::cancelStep(*slot);
  Cycles c = cycleRule(o);
  // Taken once at the call, so each cycle returns to the same alpha.
  double a = obj->alpha();
  runSteps(slot, obj, {fixedStep({.alpha = 0}, c.length / 2), fixedStep({.alpha = a}, c.length / 2)}, c.count,
           std::move(o.onComplete));
  return true;
}

bool actionDiChuyenTrongVung(const std::shared_ptr<engine::DisplayObject>& obj, MotionOptions o) {
  if (!obj) return true;
  auto slot = registry().enroll(obj);
  Registry::cancelStep(*slot);
  double x0 = obj->x, y0 = obj->y, dx = o.dx.value_or(10), dy = o.dy.value_or(10);
  double perPixel = o.time.value_or(100) / speedOf(o);
  // The captures are copies because the maker is called for later legs, after this function has
  // returned. The area stays fixed about the starting point however far the object has wandered.
  StepMaker leg = [=](engine::DisplayObject& d) {
    double tx = static_cast<double>(engine::wholeBetween(x0 - dx / 2, x0 + dx / 2));
    double ty = static_cast<double>(engine::wholeBetween(y0 - dy / 2, y0 + dy / 2));
    // Measured from where the leg starts, so the pace is the same for short and long legs: 3 px
    // across and 4 down is 5 px, or 500 ms at 100 ms per px.
    double dist = std::hypot(tx - d.x, ty - d.y);
    return Step{{.x = tx, .y = ty}, dist * perPixel};
 };
  // One maker makes one leg per cycle, so loop counts legs, and the last one ends at its random
  // point, not at the start.
  runSteps(slot, obj, {leg}, o.loop.value_or(0), std::move(o.onComplete));
  return true;
}

}  // namespace plimbTransition
