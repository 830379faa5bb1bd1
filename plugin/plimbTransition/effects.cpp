/*
 * Moves, fades, scales and hides display objects by turning a call into timed steps, a frame
 * listener or a value tween. Step effects build StepMakers and hand them to runSteps with the
 * object's slot from the Registry; repeatPasses and vanish wrap this for repeating and vanishing
 * effects. transCircleTo and rotateAbout place the object from frame listeners instead. What must
 * be remembered about an object between calls sits in a per-runtime map of Fields. A null object
 * makes each effect do nothing.
 */
#include "plugin/plimbTransition/effects.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/random.hpp"
#include "engine/system_lifetime.hpp"

namespace plimbTransition {

namespace {

using Obj = std::shared_ptr<engine::DisplayObject>;

// ---------------------------------------------------------------- fields kept per object

struct Fields {
  // Raised by flash, transCircleTo and vanish, and lowered when their motion completes, before the
  // caller's onComplete.
  bool isTrans = false;
  // The angle in degrees that rotateAbout's tween writes and its frame listener reads; empty until
  // rotateAbout is first called.
  std::optional<double> pathRot;
  // The frame listener of the circle move in progress, or a default id when there is none.
  engine::ListenerId circle;
};

using FieldMap = std::map<std::weak_ptr<engine::DisplayObject>, Fields, std::owner_less<>>;
// Keys are ordered by owner rather than by address, so an entry stays findable in order after its
// object dies, and a new object at the same address gets its own entry.
engine::PerRuntime<FieldMap> g_fields;

FieldMap& fieldMap() {
  return g_fields.get([] { return std::make_unique<FieldMap>(); });
}

// Finds or creates the object's entry. The object must be held by a shared_ptr. The reference
// survives later insertions, because a map never moves its nodes and only entries of dead objects
// are erased.
Fields& fieldsOf(const engine::DisplayObject& obj) {
  FieldMap& m = fieldMap();
  std::weak_ptr<engine::DisplayObject> key = const_cast<engine::DisplayObject&>(obj).weak_from_this();
  if (auto it = m.find(key); it != m.end()) return it->second;
  // A new object: forget the ones that are gone first.
  std::erase_if(m, [](const auto& kv) { return kv.first.expired(); });
  return m[key];
}

// The read-only lookup: asking about an object creates neither the map nor an entry.
const Fields* findFields(const engine::DisplayObject& obj) {
  FieldMap* m = g_fields.find();
  if (!m) return nullptr;
  auto it = m->find(const_cast<engine::DisplayObject&>(obj).weak_from_this());
  return it == m->end() ? nullptr : &it->second;
}

// Does nothing once the object is gone, so a late callback adds no entry for it.
void setIsTrans(const std::weak_ptr<engine::DisplayObject>& w, bool on) {
  if (auto o = w.lock()) fieldsOf(*o).isTrans = on;
}

// ---------------------------------------------------------------- small geometry

double distance(engine::Point p, engine::Point q) { return std::hypot(q.x - p.x, q.y - p.y); }

// The point r away from p on the ray to q, which may lie beyond q. The two must differ, as their
// distance divides. From (0, 0) toward (30, 40) with r = 10 it gives (6, 8).
engine::Point toward(engine::Point p, engine::Point q, double r) {
  double d = distance(p, q);
  return {p.x + (q.x - p.x) * r / d, p.y + (q.y - p.y) * r / d};
}

// p turned about c by deg degrees, clockwise on the y-down screen.
engine::Point turned(engine::Point p, engine::Point c, double deg) {
  // With y pointing down, the usual rotation formula turns clockwise: (10, 0) about the origin by
  // 90 degrees becomes (0, 10), below it.
  double a = deg * M_PI / 180, cs = std::cos(a), sn = std::sin(a);
  return {c.x + (p.x - c.x) * cs - (p.y - c.y) * sn, c.y + (p.x - c.x) * sn + (p.y - c.y) * cs};
}

// The angle at the vertex c between p and q, 0..180 degrees.
double angleAt(engine::Point c, engine::Point p, engine::Point q) {
  double a = distance(c, p), b = distance(c, q), e = distance(p, q);
  if (a == 0 || b == 0) return 0;
  // Law of cosines. Rounding can push the quotient just past 1 or -1, where acos would return NaN,
  // hence the clamp.
  return std::acos(std::clamp((a * a + b * b - e * e) / (2 * a * b), -1.0, 1.0)) * 180 / M_PI;
}

// ---------------------------------------------------------------- step makers

StepMaker offset(double dx, double dy, std::optional<double> rotation = std::nullopt,
                 std::optional<double> alpha = std::nullopt, std::optional<double> scale = std::nullopt,
                 double time = 0) {
  // The targets are worked out when the maker is called, from where the object is then, so
  // successive offsets add up. A zero offset leaves that axis out of the step altogether.
  return [=](engine::DisplayObject& d) {
    return Step{{.x = dx != 0 ? std::optional(d.x + dx) : std::nullopt,
                 .y = dy != 0 ? std::optional(d.y + dy) : std::nullopt,
                 .xScale = scale,
                 .yScale = scale,
                 .rotation = rotation,
                 .alpha = alpha},
                time};
  };
}

// One pass now, or one every delay ms in the object's timer slot; each pass ends the pass in the slot.
bool repeatPasses(Registry& reg, const Obj& obj, std::vector<StepMaker> steps, double delay,
                  std::function<void()> onComplete) {
  if (!obj) return true;
  auto slot = reg.enroll(obj);
  // A timer left from an earlier repeating effect must go first, or both would keep starting
  // passes on the same slot.
  Registry::cancelTimer(*slot);
  std::weak_ptr<engine::DisplayObject> weak = obj;
  // A timed pass runs many times, so steps and onComplete are copied into each run rather than
  // moved. The weak pointer keeps the timer's callback from holding the object alive.
  auto pass = [slot, weak, steps = std::move(steps), onComplete = std::move(onComplete)] {
    if (auto o = weak.lock()) runSteps(slot, o, steps, 1, onComplete);
  };
  if (delay != 0) slot->timer = engine::delay(delay, [pass](int) { pass(); }, 0, obj);
  else pass();
  return true;
}

// One quarter of a jump-like pass: a rise or fall, and the rotation and alpha it ends at.
struct Quarter {
  // Relative to where the quarter begins, negative meaning up; rotation and alpha are absolute,
  // and left alone when empty.
  double dy;
  std::optional<double> rotation, alpha;
};

// Passes of four quarter steps of time / 4, as jump, shake, vibrate and flyBubble make them.
bool fourQuarters(Registry& reg, const Obj& obj, const std::array<Quarter, 4>& quarters, double time, double delay,
                  std::function<void()> onComplete) {
  std::vector<StepMaker> steps;
  for (const Quarter& q : quarters) steps.push_back(offset(0, q.dy, q.rotation, q.alpha, {}, time / 4));
  return repeatPasses(reg, obj, std::move(steps), delay, std::move(onComplete));
}

// Tells a call without any options from one whose options lack a time: vibrate takes 400 ms in the
// first case and 100 ms in the second.
double passTime(const std::optional<PassOptions>& o, double withoutRecord, double withoutTime) {
  if (!o) return withoutRecord;
  return o->time.value_or(withoutTime);
}

// A vanishing effect: isTrans true, the steps in the object's slot, then hidden, isTrans false, onComplete.
bool vanish(Registry& reg, const Obj& obj, std::vector<StepMaker> steps, std::function<void()> onComplete) {
  if (!obj) return true;
  auto slot = reg.slotWithoutNumber(obj);
  // Ends the step an earlier effect left in the slot before the vanishing steps begin.
  Registry::cancelStep(*slot);
  fieldsOf(*obj).isTrans = true;
  std::weak_ptr<engine::DisplayObject> weak = obj;
  runSteps(slot, obj, std::move(steps), 1, [weak, onComplete = std::move(onComplete)] {
    // This strong pointer also keeps the object alive while onComplete runs.
    auto o = weak.lock();
    if (!o) return;
    o->visible = false;
    // Lowered before onComplete, so the callback sees the effect as finished and a new effect
    // started there keeps its own flag.
    setIsTrans(weak, false);
    if (onComplete) onComplete();
  });
  return true;
}

}  // namespace

// ---------------------------------------------------------------- repeating passes

bool jump(const Obj& obj, PassOptions o, Registry& reg) {
  // Up 10 twice, then down 10 twice: the pass peaks at 20 and ends at its starting height, by
  // default in four steps of 100 ms.
  return fourQuarters(reg, obj, {{{-10}, {-10}, {10}, {10}}}, o.time.value_or(400), o.delay, std::move(o.onComplete));
}

bool shake(const Obj& obj, PassOptions o, Registry& reg) {
  // The same rise and fall as jump, tilted to 5 degrees on the way up and -5 on the way down,
  // upright after each half.
  return fourQuarters(reg, obj, {{{-10, 5}, {-10, 0}, {10, -5}, {10, 0}}}, o.time.value_or(400), o.delay,
                      std::move(o.onComplete));
}

bool vibrate(const Obj& obj, std::optional<PassOptions> o, Registry& reg) {
  PassOptions p = o.value_or(PassOptions{});
  // The offsets -1, 1, -1, 1 cancel out, so repeated passes do not make the object drift.
  return fourQuarters(reg, obj, {{{-1, 1}, {1, 0}, {-1, -1}, {1, 0}}}, passTime(o, 400, 100), p.delay,
                      std::move(p.onComplete));
}

bool flyBubble(const Obj& obj, std::optional<PassOptions> o, Registry& reg) {
  PassOptions p = o.value_or(PassOptions{});
  // Unlike the other three, a pass does not return to its start: it ends 4 x 12 = 48 higher, with
  // alpha 0.
  return fourQuarters(reg, obj, {{{-12, {}, 0.75}, {-12, {}, 0.5}, {-12, {}, 0.25}, {-12, {}, 0}}},
                      passTime(o, 400, 2000), p.delay, std::move(p.onComplete));
}

// ---------------------------------------------------------------- zoom and spin

bool zoom(const Obj& obj, ZoomOptions o, Registry& reg) {
  if (!obj) return true;
  auto slot = reg.enrollAfresh(obj);
  // Without an alpha option the present alpha is the target, so only the scale changes.
  engine::Props out{.xScale = o.xScale, .yScale = o.yScale, .alpha = o.alpha.value_or(obj->alpha())};
  // Read once, before any step runs, so each return leg aims at the same size and alpha.
  engine::Props back{.xScale = obj->xScale, .yScale = obj->yScale, .alpha = obj->alpha()};
  runSteps(slot, obj, {fixedStep(out, o.time / 2), fixedStep(back, o.time / 2)}, 0, nullptr);
  return true;
}

bool spin(const Obj& obj, SpinOptions o, Registry& reg) {
  if (!obj) return true;
  auto slot = reg.enroll(obj);
  double target = o.rotation * 360, whole = o.time;
  // Shared through a pointer, so copies of the step maker agree on whether the first pass has
  // begun.
  auto first = std::make_shared<bool>(true);
  // The rotation is set to 0 at the end of each pass, which is the start of the next.
  StepMaker turn = [=](engine::DisplayObject& d) {
    if (!*first) d.rotation = 0;
    *first = false;
    double r = d.rotation;
    // A first pass from a turned object is shortened to keep the speed: with one turn in 1000 ms
    // and a start at 90 degrees, the remaining 270 take 750 ms. Later passes start from 0 and take
    // the whole time.
    double time = r == 0 ? whole : std::abs(target - r) * whole / 360;
    return Step{{.rotation = target}, time};
  };
  runSteps(slot, obj, {turn}, 0, nullptr);
  return true;
}

// ---------------------------------------------------------------- flash

bool flash(const Obj& obj, FlashOptions o, Registry& reg) {
  if (!obj) return true;
  auto slot = reg.enroll(obj);
  fieldsOf(*obj).isTrans = true;
  // The opposite end to flash to: 0 when the resting alpha is 1, otherwise 1. With alpha 0.5 each
  // loop goes to 1 and back to 0.5.
  double off = o.alpha == 1 ? 0 : 1;
  std::weak_ptr<engine::DisplayObject> weak = obj;
  runSteps(slot, obj, {fixedStep({.alpha = off}, o.time), fixedStep({.alpha = o.alpha}, o.time)}, o.loop,
           [weak, done = std::move(o.onComplete)] {
             setIsTrans(weak, false);
             if (done) done();
           });
  return true;
}

// ---------------------------------------------------------------- paths

bool lineMove(const Obj& obj, LineMoveOptions o, Registry& reg) {
  // An empty line returns before the object is enrolled, and onComplete is not called.
  if (!obj || o.line.empty()) return true;
  auto slot = reg.enroll(obj);
  std::vector<StepMaker> steps;
  for (engine::Point p : o.line)
    steps.push_back([p, speed = o.speed](engine::DisplayObject& d) {
      // speed is in ms per unit of distance, so a larger value is slower: 100 units at speed 5
      // take 500 ms. Measuring from d gives each leg its own length.
      return Step{{.x = p.x, .y = p.y}, distance({d.x, d.y}, p) * speed};
    });
  runSteps(slot, obj, std::move(steps), 1, std::move(o.onComplete));
  return true;
}

bool transCircleTo(const Obj& obj, CircleOptions o, Registry& reg) {
  if (!obj) return true;
  reg.enroll(obj);
  Fields& f = fieldsOf(*obj);
  f.isTrans = true;
  // An earlier circle move is dropped without its onComplete; otherwise two listeners would both
  // set the position.
  engine::runtime().removeFrameListener(f.circle);
  f.circle = {};
  if (!o.x || !o.y) return true;

  engine::Point from{obj->x, obj->y}, to{*o.x, *o.y};
  double d = distance(from, to);
  // Half the distance is the smallest radius that reaches both ends. At that value or below, the
  // midpoint stays the centre and the sweep stays 180 degrees.
  double r = o.r.value_or(d / 2);
  engine::Point centre{(from.x + to.x) / 2, (from.y + to.y) / 2};
  double sweep = 180;
  if (r > d / 2 && d > 0) {
    // A larger radius allows two centres, each r from both ends. From (0, 0) to (60, 0) with r =
    // 50, h is about 53.13 degrees and turning (50, 0) by it both ways gives (30, 40) and (30,
    // -40); the sweep is then about 73.74 degrees.
    engine::Point p = toward(from, to, r);
    double h = std::acos((d / 2) / r) * 180 / M_PI;
    engine::Point c1 = turned(p, from, h), c2 = turned(p, from, -h);
    bool higher = c2.y < c1.y, lower = c2.y > c1.y;
    // For a move to the right, a clockwise turn needs the lower centre and a counterclockwise one
    // the higher, so that the object follows the short arc. A move to the left swaps them.
    bool towardHigher = o.isRotationRight ? to.x < from.x : from.x < to.x;
    centre = (towardHigher ? higher : lower) ? c2 : c1;
    sweep = angleAt(centre, from, to);
  }

  struct Arc {
    engine::Point q;
    double g, last, w, sweep;
    engine::Point centre;
    bool right, turnObject;
    std::function<void()> onComplete;
  };
  // The first frame measures its elapsed time from engine::now(), so the frame stamps must run on
  // that clock. The speed is in degrees per ms, and the test on o.time avoids dividing by zero.
  auto arc = std::make_shared<Arc>(Arc{from, obj->rotation, engine::now(), o.time > 0 ? sweep / o.time : 0, sweep,
                                       centre, o.isRotationRight, o.isRotationObj, std::move(o.onComplete)});
  // With no time to spend, the whole sweep is made in a single run of the frame listener, which
  // also completes the move.
  bool instant = o.time <= 0;
  std::weak_ptr<engine::DisplayObject> weak = obj;
  f.circle = engine::runtime().onFrame(
      [arc, weak, instant](double stamp) {
        auto obj = weak.lock();
        if (!obj) return;
        double dt = stamp - arc->last;
        arc->last = stamp;
        // Tied to elapsed time, not to the frame count: 180 degrees in 1000 ms is 0.18 per ms, so
        // a 16 ms frame turns 2.88 degrees.
        double step = instant ? arc->sweep : arc->w * dt;
        arc->q = turned(arc->q, arc->centre, arc->right ? step : -step);
        arc->g += step;
        obj->x = arc->q.x;
        obj->y = arc->q.y;
        if (arc->turnObject) obj->rotation = arc->right ? arc->g : -arc->g;
        if (arc->g > arc->sweep || instant) {
          // The listener and the flag are cleared before onComplete, so a callback that starts
          // another circle move does not have its new listener wiped.
          Fields& f = fieldsOf(*obj);
          engine::runtime().removeFrameListener(f.circle);
          f.circle = {};
          f.isTrans = false;
          if (arc->onComplete) arc->onComplete();
        }
      },
      obj);
  return true;
}

// Works outside the Registry's slots: the tween changes only the stored angle, and a frame
// listener turns that angle into a position.
engine::TweenId rotateAbout(const Obj& obj, double cx, double cy, RotateAboutOptions o) {
  if (!obj) return {};
  double radius = o.pathRadius;
  std::weak_ptr<engine::DisplayObject> weak = obj;
  auto place = [weak, cx, cy, radius] {
    auto obj = weak.lock();
    if (!obj) return;
    double a = fieldsOf(*obj).pathRot.value_or(0) * M_PI / 180;
    // Angle 0 is straight above the centre and angles grow clockwise: 90 gives (cx + radius, cy).
    obj->x = cx + radius * std::sin(a);
    obj->y = cy - radius * std::cos(a);
  };
  // Must precede place(), which reads this angle to put the object on the circle during the call
  // itself.
  fieldsOf(*obj).pathRot = o.startA;
  place();
  engine::ListenerId listener = engine::runtime().onFrame([place](double) { place(); }, obj);
  engine::TweenOptions opt;
  opt.time = o.time;
  opt.easing = o.myEasing;
  opt.owner = obj;
  // The last frame's place is the end angle's, then the listener goes.
  opt.onComplete = [place, listener] {
    place();
    engine::runtime().removeFrameListener(listener);
  };
  // Without an end angle the object makes one full clockwise turn.
  return engine::runtime().tweenValue(o.startA, o.endA.value_or(o.startA + 360), std::move(opt), [weak](double v) {
    if (auto obj = weak.lock()) fieldsOf(*obj).pathRot = v;
  });
}

// ---------------------------------------------------------------- vanishing effects

bool invisiblePuzzle(const Obj& obj, PuzzleOptions o, Registry& reg) {
  // Swells for two fifths of the time, then shrinks for three: 400 and 600 ms out of 1000.
  return vanish(reg, obj,
                {fixedStep({.xScale = 1.3, .yScale = 1.3}, o.time * 2 / 5),
                 fixedStep({.xScale = 0.1, .yScale = 0.1}, o.time * 3 / 5)},
                std::move(o.onComplete));
}

bool invisibleLinePuzzle(const Obj& obj, PuzzleOptions o, Registry& reg) {
  return vanish(reg, obj, {fixedStep({.rotation = 360, .alpha = 0.1}, o.time)}, std::move(o.onComplete));
}

bool invisibleAllPuzzle(const Obj& obj, PuzzleOptions o, Registry& reg) {
  return invisiblePuzzle(obj, std::move(o), reg);
}

bool destroyPuzzle(const Obj& obj, PuzzleOptions o, Registry& reg) {
  // vanish has its own null test, but toFront() below needs the object sooner.
  if (!obj) return true;
  // One random tilt serves the whole fall: 20 gives 5, 10, 20 and 20 degrees over the four
  // quarters, while the object drifts 40 right, rises 60 and drops 20.
  double a = static_cast<double>(engine::random(15, 30));
  obj->toFront();
  double q = o.time / 4;
  return vanish(reg, obj,
                {offset(10, -20, a / 4, {}, 0.9, q), offset(10, -20, a / 2, {}, 0.8, q),
                 offset(10, -20, a, {}, 0.7, q), offset(10, 20, a, {}, 0.6, q)},
                std::move(o.onComplete));
}

bool lockPuzzle(const Obj& obj, PuzzleOptions o, Registry& reg) { return destroyPuzzle(obj, std::move(o), reg); }

bool hideScorePuzzle(const Obj& obj, Registry& reg) {
  if (!obj) return true;
  auto slot = reg.slotWithoutNumber(obj);
  std::weak_ptr<engine::DisplayObject> weak = obj;
  // Unlike vanish, this leaves isTrans alone and takes the object out of its group at the end; the
  // locked pointer keeps it alive through remove().
  runSteps(slot, obj, {fixedStep({.alpha = 0.7}, 500)}, 1, [weak] {
    if (auto o = weak.lock()) {
      o->visible = false;
      o->remove();
    }
  });
  return true;
}

bool showHelpMove(const Obj& obj, Registry& reg) {
  if (!obj) return true;
  auto slot = reg.slotWithoutNumber(obj);
  // Two pulses in 300 + 500 + 500 + 300 = 1600 ms. The last step goes to scale 1, whatever scale
  // the object had before.
  runSteps(slot, obj,
           {fixedStep({.xScale = 1.3, .yScale = 1.3}, 300), fixedStep({.xScale = 0.8, .yScale = 0.8}, 500),
            fixedStep({.xScale = 1.3, .yScale = 1.3}, 500), fixedStep({.xScale = 1, .yScale = 1}, 300)},
           1, nullptr);
  return true;
}

// ---------------------------------------------------------------- fields

bool isTrans(const engine::DisplayObject& obj) {
  // An object without an entry counts as not in transition.
  const Fields* f = findFields(obj);
  return f && f->isTrans;
}

std::optional<double> pathRot(const engine::DisplayObject& obj) {
  const Fields* f = findFields(obj);
  return f ? f->pathRot : std::nullopt;
}

// Halts a circle move where the last frame left the object; its onComplete does not run. Without a
// running move the stored id is the default one.
void stopTransCircle(const engine::DisplayObject& obj) {
  FieldMap* m = g_fields.find();
  if (!m) return;
  auto it = m->find(const_cast<engine::DisplayObject&>(obj).weak_from_this());
  if (it == m->end()) return;
  engine::runtime().removeFrameListener(it->second.circle);
  it->second.circle = {};
}

}  // namespace plimbTransition
