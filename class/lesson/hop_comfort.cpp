#include "class/lesson/hop_comfort.hpp"

#include <functional>

#include "class/lesson/lesson_frame.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"

namespace {

constexpr double kBackAfterRest = 500;

}  // namespace

void HopComfort::run(LessonFrame& f, const std::shared_ptr<engine::DisplayObject>& o, const HopRules& rules) {
  if (!o) return;
  const engine::Props home{.x = o->x, .y = o->y, .xScale = o->xScale, .yScale = o->yScale};
  const double turn = o->rotation;
  std::weak_ptr<engine::DisplayObject> weak = o;
  auto comfort = [&f, weak, home, turn, rules] {
    auto obj = weak.lock();
    if (!obj) return;
    double d = f.comfort();
    auto back = [&f, weak, home, turn, key = rules.homeKey](double ms) {
      auto obj = weak.lock();
      if (!obj) return;
      f.move(obj, home, {.time = ms, .onComplete = [&f, weak, home, turn] {
               // The hop's steps move the object relative to where it stands and take its y over from the
               // way back while they run, so the object is put exactly where it stood before it answers again.
               if (auto o = weak.lock()) {
                 plimbTransition::stop(*o);
                 o->setPosition(*home.x, *home.y);
                 o->setScale(*home.xScale, *home.yScale);
                 o->rotation = turn;
               }
               f.reopen();
             }},
             key);
    };
    if (rules.homeOverComfort) back(d);
    else f.later(d, [back] { back(kBackAfterRest); });
  };
  plimbTransition::MotionOptions hop{.time = hopTime(rules.hop)};
  if (rules.comfortAt < 0) hop.onComplete = comfort;
  plimbTransition::actionBayLenLacLac(o, hop);
  if (rules.comfortAt == 0) comfort();
  else if (rules.comfortAt > 0) f.later(rules.comfortAt, comfort);
}
