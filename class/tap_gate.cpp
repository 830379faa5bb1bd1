/*
 * Turns touch events into calls of act through one listener per object. The listener remembers
 * which touch took the focus and where; began fills that record, and ended or cancelled empties it
 * before the release rules are tested.
 */
#include "class/tap_gate.hpp"

#include <cmath>
#include <optional>

#include "engine/runtime.hpp"

namespace tapGate {

void onTap(const std::shared_ptr<engine::DisplayObject>& o, std::function<void()> act, Rules rules) {
  // A strong pointer held by the object's own listener would keep the object alive.
  std::weak_ptr<engine::DisplayObject> weak = o;
  // The touch that took the focus, and where it came down.
  struct Held {
    int id;
    engine::Point down;
  };
  auto held = std::make_shared<std::optional<Held>>();
  o->setTouchListener([weak, held, act = std::move(act), rules = std::move(rules)](const engine::TouchEvent& e) {
    auto self = weak.lock();
    if (!self) return true;
    switch (e.phase) {
      case engine::Phase::began:
        if (rules.guard && !rules.guard()) return true;
        engine::runtime().takeFocus(self, e.id);
        *held = Held{e.id, {e.x, e.y}};
        return true;
      case engine::Phase::moved: return true;
      case engine::Phase::cancelled:
      case engine::Phase::ended: {
        // A second finger, or a touch the guard refused, has no matching record and changes
        // nothing.
        if (!*held || (*held)->id != e.id) return true;
        const Held h = **held;
        held->reset();
        engine::runtime().releaseFocus(e.id);
        if (e.phase == engine::Phase::cancelled) return true;
        if (rules.ready && !rules.ready()) return true;
        if (rules.guard && !rules.guard()) return true;
        // With near = 50 and a touch-down at (100, 200), a release at (150, 160) acts and one at
        // (151, 200) does not.
        const bool accepted = rules.release == Release::near
                                  ? std::abs(e.x - h.down.x) <= rules.near && std::abs(e.y - h.down.y) <= rules.near
                                  : self->screenBounds().contains({e.x, e.y});
        if (accepted) act();
        return true;
      }
    }
    return true;
  });
}

}  // namespace tapGate
