/*
 * Runs a bar's start at once or from a timer, and turns taps into start or stop. The timer and tap
 * callbacks hold the bar weakly and lock it before use, so neither keeps a dropped bar alive.
 */
#include "class/classQuestionBase.hpp"

#include "class/classSpeakerTap.hpp"

namespace classQuestion {

void BarBase::play(std::optional<double> delay) {
  if (!delay || *delay == 0) {
    start();
    return;
  }
  std::weak_ptr<BarBase> weak = std::static_pointer_cast<BarBase>(shared_from_this());
  timerShow = engine::after(
      *delay,
      [weak] {
        if (auto self = weak.lock()) self->start();
      },
      weak);
  timers_.add(timerShow);
}

void BarBase::listenForTaps() {
  // shared_from_this needs an owning shared_ptr, so this cannot run from a constructor.
  std::weak_ptr<BarBase> weak = std::static_pointer_cast<BarBase>(shared_from_this());
  classSpeaker::listenForTaps(
      shared_from_this(),
      [weak] {
        auto self = weak.lock();
        return self && self->isActive;
      },
      [weak] {
        auto self = weak.lock();
        if (!self) return;
        if (self->isPlay)
          self->stop();
        else
          self->start();
      });
}

void BarBase::cancelPendingStart() {
  engine::cancel(timerShow);
  timerShow = {};
}

}  // namespace classQuestion
