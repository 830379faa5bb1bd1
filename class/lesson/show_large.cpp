/*
 * Shows an object large while its clip plays, then puts it back; each step starts when the one
 * before it ends, and the lesson stays locked until the last.
 */
#include "class/lesson/show_large.hpp"

namespace {

// With an 800 ms clip the lesson reopens about 500 + 800 + 500 = 1800 ms after the start.
constexpr double kGrow = 500, kBack = 500;

}  // namespace

void ShowLarge::run(const std::shared_ptr<engine::DisplayObject>& o, const ShowLargeRules& rules) {
  if (!o) return;
  lockTouch();
  setPhase(LessonPhase::busy);
  o->toFront();
  // Taken before the first move, which overwrites these values.
  const engine::Props home{.x = o->x, .y = o->y, .xScale = o->xScale, .yScale = o->yScale};
  std::weak_ptr<engine::DisplayObject> weak = o;
  move(o, {.x = rules.at.x, .y = rules.at.y, .xScale = rules.scale, .yScale = rules.scale},
       {.time = kGrow, .onComplete = [this, weak, home, folder = rules.folder, name = rules.name] {
          double t = say(folder, name);
          later(t, [this, weak, home] {
            auto o = weak.lock();
            if (!o) return;
            move(o, home, {.time = kBack, .onComplete = [this] { reopen(); }});
          });
        }});
}
