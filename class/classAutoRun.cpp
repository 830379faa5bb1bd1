#include "class/classAutoRun.hpp"

#include "class/startup.hpp"
#include "engine/picture.hpp"

AutoRun::AutoRun(double delay) : delay_(delay) {}

AutoRun::~AutoRun() { engine::cancel(countdown_); }

void AutoRun::arm(bool byStart) {
  engine::cancel(countdown_);
  byStart_ = byStart;
  armedAt_ = engine::now();
  std::weak_ptr<AutoRun> self = std::static_pointer_cast<AutoRun>(shared_from_this());
  countdown_ = engine::after(
      delay_,
      [self] {
        auto me = self.lock();
        if (!me) return;
        // With CAPTURE on, the screen is saved as the demonstration starts, unless a touch restarted it.
        if (me->byStart_) app::captureScreen("_1_");
        // The callback may arm again or stop; take a copy so it survives either.
        auto cb = me->callback_;
        if (cb) cb();
      },
      weak_from_this());
}

void AutoRun::startAutoRun(std::function<void()> callback) {
  callback_ = std::move(callback);
  armed_ = true;
  arm(true);
}

void AutoRun::stopAutoRun() {
  if (!armed_) return;
  engine::cancel(countdown_);
  countdown_ = {};
  armed_ = false;
}

std::optional<double> AutoRun::dueAt() const {
  if (!armed_ || !engine::runtime().pending(countdown_)) return std::nullopt;
  return armedAt_ + delay_;
}

std::shared_ptr<AutoRun> newAutoRun(double delay) {
  auto run = std::make_shared<AutoRun>(delay);
  run->name = "layerAutoRun";
  auto bg = engine::newImage(run.get(), "images/bg/lockscene.png");
  bg->name = "bg";
  bg->x = 400;
  bg->y = 240;
  std::weak_ptr<AutoRun> weak = run;
  run->setTouchListener([weak](const engine::TouchEvent& e) {
    auto me = weak.lock();
    // Only a touch-down restarts the countdown, and only while armed; the touch always goes on below.
    if (me && e.phase == engine::Phase::began) me->touchDown();
    return false;
  });
  return run;
}
