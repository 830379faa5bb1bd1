/*
 * Installs a listener that remembers which touch began on the object and reports a tap only when
 * that same touch ends inside it with the gate open. Other touches are swallowed.
 */
#include "class/classSpeakerTap.hpp"

#include <optional>

#include "engine/runtime.hpp"

namespace classSpeaker {

void listenForTaps(const std::shared_ptr<engine::DisplayObject>& object, std::function<bool()> open,
                   std::function<void()> onTap) {
  // Weak, since the object owns the listener and a strong pointer back would keep it alive.
  std::weak_ptr<engine::DisplayObject> weak = object;
  // The touch that holds the focus, if any.
  auto focused = std::make_shared<std::optional<int>>();
  object->setTouchListener([weak, open = std::move(open), onTap = std::move(onTap),
                            focused](const engine::TouchEvent& ev) {
    auto self = weak.lock();
    if (!self || self->removed()) return true;
    bool ours = focused->has_value() && **focused == ev.id;
    if (ev.phase == engine::Phase::ended || ev.phase == engine::Phase::cancelled) {
      if (!ours) return true;
      // The runtime gives the focus back itself once the touch has ended.
      focused->reset();
      if (ev.phase == engine::Phase::ended && open() && self->screenBounds().contains({ev.x, ev.y})) onTap();
      return true;
    }
    // Tested after the ending phases, so a touch whose gate shuts midway still clears focused.
    if (!open()) return true;
    if (ev.phase == engine::Phase::began) {
      *focused = ev.id;
      engine::runtime().takeFocus(self, ev.id);
    }
    return true;
  });
}

}  // namespace classSpeaker
