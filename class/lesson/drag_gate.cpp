/*
 * Lets one finger at a time drag a registered object. A touch that begins locks the lesson, brings
 * the object to the front and records its home; moves carry it along; the lift is judged as a tap
 * or a drop and passed to the object's rules. The phase goes from open to holding to busy, and
 * another drag can begin only when it is open again, which refuse() brings about after the flight
 * home.
 */
#include "class/lesson/drag_gate.hpp"

#include <cmath>

#include "engine/runtime.hpp"

namespace {

// A demonstration that cuts a drag short sends the object back in this time.
constexpr double kHomeAfterCancel = 500;

// The stage scale of a group along its own x and y axes.
engine::Point stageScale(const engine::DisplayObject& g) {
  // The lengths of the transformed axes, so a turn does not matter: a = 0, b = 2 still gives an x
  // scale of 2.
  engine::Affine m = g.stageTransform();
  return {std::hypot(m.a, m.b), std::hypot(m.c, m.d)};
}

}  // namespace

void DragGate::moveInto(engine::DisplayObject& o, const std::shared_ptr<engine::Group>& group) {
  engine::Group* from = o.parent();
  if (!from || !group || from == group.get()) {
    o.toFront();
    return;
  }
  // Place and scale are worked out before the object changes parent, so it looks unmoved. At scale
  // 1, going from a group at 0.5 to one at 2 makes it 0.25. A target scale of 0 leaves the
  // object's own scale, avoiding a division by zero.
  engine::Point at = group->toLocal(from->toStage({o.x, o.y}));
  engine::Point s0 = stageScale(*from), s1 = stageScale(*group);
  double xScale = s1.x != 0 ? o.xScale * s0.x / s1.x : o.xScale;
  double yScale = s1.y != 0 ? o.yScale * s0.y / s1.y : o.yScale;
  group->add(o.shared_from_this());
  o.setPosition(at.x, at.y);
  o.setScale(xScale, yScale);
}

void DragGate::add(const std::shared_ptr<engine::DisplayObject>& o, DragRules rules) {
  // Adding an object again replaces its rules and forgets its home.
  entries_[o->serial()] = Entry{o, std::move(rules), std::nullopt};
  std::weak_ptr<engine::DisplayObject> weak = o;
  o->setTouchListener([this, weak](const engine::TouchEvent& e) {
    auto self = weak.lock();
    if (self) touched(self, e);
    return true;
  });
}

void DragGate::touched(const std::shared_ptr<engine::DisplayObject>& self, const engine::TouchEvent& e) {
  auto it = entries_.find(self->serial());
  if (it == entries_.end()) return;
  Entry& entry = it->second;
  // Both the object and the touch must match, so a second finger cannot move or drop what the
  // first one holds.
  bool mine = held_ && held_->serial == self->serial() && held_->touch == e.id;
  switch (e.phase) {
    case engine::Phase::began:
      began(self, entry, e);
      return;
    case engine::Phase::moved:
      if (mine) follow(*self, e);
      return;
    case engine::Phase::cancelled:
      if (!mine) return;
      held_.reset();
      stopBurst();
      if (phase() == LessonPhase::holding) reopen();
      return;
    case engine::Phase::ended: {
      if (!mine) return;
      // The finger may be lifted somewhere its last move did not report: the object is judged where it lets go.
      follow(*self, e);
      engine::Point down = held_->down;
      held_.reset();
      stopBurst();
      if (phase() != LessonPhase::holding) return;
      // Set before the rules' callbacks, which can then reopen the lesson without being overruled
      // here.
      setBusy(true);
      setPhase(LessonPhase::busy);
      double r = entry.rules.radius;
      // A square test, edges included: with radius 10, a lift 8 across and 9 down is a tap, though
      // it is about 12 away. A drop reports the object's centre, not the finger.
      if (std::abs(e.x - down.x) <= r && std::abs(e.y - down.y) <= r) {
        if (entry.rules.onTap) entry.rules.onTap();
      } else if (entry.rules.onDrop) {
        entry.rules.onDrop(self->screenBounds().centre());
      }
      return;
    }
  }
}

void DragGate::follow(engine::DisplayObject& self, const engine::TouchEvent& e) {
  if (!held_ || !self.parent()) return;
  // The offset keeps the grabbed spot under the finger. An object at (100, 100) seized at (110,
  // 95) has offset (-10, 5), so a finger at (150, 120) puts it at (140, 125).
  engine::Point to = self.parent()->toLocal({e.x + held_->offset.x, e.y + held_->offset.y});
  self.setPosition(to.x, to.y);
}

void DragGate::began(const std::shared_ptr<engine::DisplayObject>& self, Entry& entry, const engine::TouchEvent& e) {
  // In a lesson the raised lock catches every touch before it reaches an object, and a held drag keeps the
  // phase at holding; the gate still asks for itself, so it holds one drag at a time wherever it is used.
  if (held_ || phase() != LessonPhase::open || locked()) return;
  // Asked before anything is locked, so a refusal leaves no state to undo.
  if (entry.rules.allowed && !entry.rules.allowed()) return;
  lockTouch();
  setPhase(LessonPhase::holding);
  engine::runtime().takeFocus(self, e.id);
  std::shared_ptr<engine::Group> front = entry.rules.front;
  if (!front && self->parent()) front = std::static_pointer_cast<engine::Group>(self->parent()->shared_from_this());
  click();
  if (entry.rules.onDown) entry.rules.onDown();
  if (entry.rules.burstGroup) burst(self, entry.rules.burstGroup, entry.rules.burstDelay);
  moveInto(*self, front);
  // Recorded after moveInto(), so home is in the coordinates of the group the object now stands
  // in, and it is renewed at each grab.
  entry.home = Home::of(*self);
  engine::Point at = self->parent() ? self->parent()->toStage({self->x, self->y}) : engine::Point{self->x, self->y};
  held_ = Held{self->serial(), e.id, {e.x, e.y}, {at.x - e.x, at.y - e.y}};
}

std::optional<Home> DragGate::home(const engine::DisplayObject& o) const {
  auto it = entries_.find(o.serial());
  if (it == entries_.end()) return std::nullopt;
  return it->second.home;
}

void DragGate::sendHome(const std::shared_ptr<engine::DisplayObject>& o, double ms, std::function<void()> done) {
  auto h = home(*o);
  // An object never grabbed has no home; done still runs, through a timer rather than inside this
  // call.
  if (!h) {
    if (done) later(0, std::move(done));
    return;
  }
  move(o, h->props(), {.time = ms, .onComplete = std::move(done)});
}

void DragGate::refuse(const std::shared_ptr<engine::DisplayObject>& o) {
  double d = comfort();
  sendHome(o, d, [this] { reopen(); });
}

void DragGate::cancelHeld() {
  if (!held_) return;
  Held h = *held_;
  // Cleared before the touch is dropped, so an event for that touch no longer counts as the held
  // one. The phase is left to the caller.
  held_.reset();
  stopBurst();
  engine::runtime().dropTouch(h.touch);
  auto it = entries_.find(h.serial);
  if (it == entries_.end()) return;
  if (auto o = it->second.object.lock()) sendHome(o, kHomeAfterCancel);
}

bool DragGate::over(engine::Point p, const engine::DisplayObject& target, double margin) {
  engine::Bounds b = target.screenBounds();
  // Edges count as inside: a box from 0 to 100 with margin 10 accepts -10 to 110.
  return p.x >= b.xMin - margin && p.x <= b.xMax + margin && p.y >= b.yMin - margin && p.y <= b.yMax + margin;
}

std::vector<engine::Point> DragGate::path(engine::Point from, engine::Point to, int steps) {
  std::vector<engine::Point> out;
  // Gives steps + 1 points, both ends included: 4 steps yield fractions 0, 0.25, 0.5, 0.75 and 1.
  // As the divisor, steps must be at least 1.
  for (int k = 0; k <= steps; ++k) {
    const double f = static_cast<double>(k) / steps;
    out.push_back({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
  }
  return out;
}
