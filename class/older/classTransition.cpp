/*
 * Keeps one effect registry per engine runtime, made on first use, and passes remove, removeAll
 * and stop on to it; move enrolls its object in whichever registry the caller gives.
 */
#include "class/older/classTransition.hpp"

#include "engine/system_lifetime.hpp"

namespace classTransition {

namespace {
engine::PerRuntime<plimbTransition::Registry> g_registry;
}  // namespace

plimbTransition::Registry& registry() {
  return g_registry.get([] { return std::make_unique<plimbTransition::Registry>(); });
}

void remove(const std::shared_ptr<engine::DisplayObject>& obj) { registry().remove(obj); }
void removeAll() { registry().removeAll(); }
void stop(const engine::DisplayObject& obj) { registry().stop(obj); }

bool move(const std::shared_ptr<engine::DisplayObject>& obj, MoveOptions o, plimbTransition::Registry& reg) {
  if (!obj) return true;
  auto slot = reg.enrollAfresh(obj);
  // Both targets are absolute: an object at x 100 with offset 50 goes to 150 and back to 100, by
  // default in 1000 ms each way. An axis without an offset stays unset in both steps.
  engine::Props out, back;
  if (o.x) {
    out.x = obj->x + *o.x;
    back.x = obj->x;
  }
  if (o.y) {
    out.y = obj->y + *o.y;
    back.y = obj->y;
  }
  plimbTransition::runSteps(slot, obj, {plimbTransition::fixedStep(out, o.time / 2), plimbTransition::fixedStep(back, o.time / 2)},
                            0, nullptr);
  return true;
}

}  // namespace classTransition
