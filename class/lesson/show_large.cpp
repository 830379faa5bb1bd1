#include "class/lesson/show_large.hpp"

#include "class/lesson/lesson_frame.hpp"

namespace {

constexpr double kGrow = 500, kBack = 500;

}  // namespace

void ShowLarge::run(LessonFrame& f, const std::shared_ptr<engine::DisplayObject>& o, const ShowLargeRules& rules) {
  if (!o) return;
  f.lockTouch();
  f.setPhase(LessonPhase::busy);
  o->toFront();
  const engine::Props home{.x = o->x, .y = o->y, .xScale = o->xScale, .yScale = o->yScale};
  std::weak_ptr<engine::DisplayObject> weak = o;
  f.move(o, {.x = rules.at.x, .y = rules.at.y, .xScale = rules.scale, .yScale = rules.scale},
         {.time = kGrow, .onComplete = [&f, weak, home, folder = rules.folder, name = rules.name] {
            double t = f.say(folder, name);
            f.later(t, [&f, weak, home] {
              auto o = weak.lock();
              if (!o) return;
              f.move(o, home, {.time = kBack, .onComplete = [&f] { f.reopen(); }});
            });
          }});
}
