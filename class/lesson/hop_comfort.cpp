#include "class/lesson/hop_comfort.hpp"

#include <functional>

#include "class/lesson/flight.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"

namespace {

constexpr double kBackAfterRest = 500;

}  // namespace

void HopComfort::run(const std::shared_ptr<engine::DisplayObject>& o, const HopRules& rules) {
  if (!o) return;
  const Home home = Home::of(*o);
  std::weak_ptr<engine::DisplayObject> weak = o;
  auto comfortThenBack = [this, weak, home, rules] {
    auto obj = weak.lock();
    if (!obj) return;
    if (rules.stopBurstAtComfort) stopBurst();
    double d = comfort();
    auto back = [this, weak, home, key = rules.homeKey](double ms) {
      auto obj = weak.lock();
      if (!obj) return;
      // The turn is left to the hop, which ends level.
      move(obj, {.x = home.x, .y = home.y, .xScale = home.xScale, .yScale = home.yScale},
           {.time = ms, .onComplete = [this, weak, home] {
               // The hop's steps move the object relative to where it stands and take its y over from the
               // way back while they run, so the object is put exactly where it stood before it answers again.
               if (auto o = weak.lock()) {
                 plimbTransition::stop(*o);
                 home.restore(*o);
               }
               reopen();
             }},
             key);
    };
    if (rules.homeOverComfort) back(d);
    else later(d, [back] { back(kBackAfterRest); });
  };
  plimbTransition::MotionOptions hop{.time = hopTime(rules.hop)};
  if (rules.comfortAt < 0) hop.onComplete = comfortThenBack;
  plimbTransition::actionBayLenLacLac(o, hop);
  if (rules.comfortAt == 0) comfortThenBack();
  else if (rules.comfortAt > 0) later(rules.comfortAt, comfortThenBack);
}
