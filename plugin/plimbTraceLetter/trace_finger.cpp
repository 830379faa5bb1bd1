// The Trace's finger: the armed arrow as a drag handle, the corridor test, finishing, resetting and
// auto-completing a stroke, and completing the figure.
#include <algorithm>

#include "plugin/plimbTraceLetter/trace.hpp"

namespace plimbTraceLetter {
namespace {

// How far the finger may stray around the current segment's hit circles, in stage units.
constexpr double kCorridorMargin = 50;
// Auto-completion fills each segment in this share of timeTrace.
constexpr double kAutoShare = 0.75;

}  // namespace

void Trace::activeTrace(std::function<void()> onDone) {
  if (removed() || complete_) return;
  showArrowOn(0);
  func_ = std::move(onDone);
  armed_ = true;
  std::weak_ptr<Trace> self = std::static_pointer_cast<Trace>(shared_from_this());
  arrow_->setTouchListener([self](const engine::TouchEvent& e) {
    auto t = self.lock();
    return t && t->onArrowTouch(e);
  });
}

void Trace::disarm() {
  armed_ = false;
  func_ = nullptr;
  if (arrow_) arrow_->setTouchListener(nullptr);
  if (dragTouch_ && engine::Runtime::exists()) engine::runtime().dropTouch(*dragTouch_);
  dragTouch_.reset();
  engine::cancel(autoStep_);
}

bool Trace::onArrowTouch(const engine::TouchEvent& e) {
  if (!armed_ || removed()) return false;
  // A second finger landing on the arrow while one drags it cannot happen: the arrow is hidden then.
  if (e.phase != engine::Phase::began && (!dragTouch_ || *dragTouch_ != e.id)) return true;
  switch (e.phase) {
    case engine::Phase::began: touchBegan(e); break;
    case engine::Phase::moved: touchMoved(e); break;
    case engine::Phase::ended: touchEnded(); break;
    case engine::Phase::cancelled: touchCancelled(); break;
  }
  return true;
}

void Trace::touchBegan(const engine::TouchEvent& e) {
  if (dragTouch_) return;
  dragTouch_ = e.id;
  engine::runtime().takeFocus(arrow_, e.id);
  engine::Point finger = gPointView_->toLocal({e.x, e.y});
  grabOffset_ = {arrow_->x - finger.x, arrow_->y - finger.y};
  arrow_->visible = false;
  if (!paint_) {
    paint_ = engine::newGroup(gPoint_.get());
    paint_->name = "paint";
    idx_ = start_ = finishedDots_ = 0;
    obj_.clear();
  }
  obj_.push_back(layDot(*paint_, figure_[idx_].point(), 0));
  isPaint_ = true;
  isAuto_ = false;
}

engine::Bounds Trace::corridor() const {
  engine::Bounds b = arrPoint_[idx_]->screenBounds().united(arrPoint_[idx_ + 1]->screenBounds());
  return {b.xMin - kCorridorMargin, b.yMin - kCorridorMargin, b.xMax + kCorridorMargin, b.yMax + kCorridorMargin};
}

void Trace::touchMoved(const engine::TouchEvent& e) {
  engine::Point finger = gPointView_->toLocal({e.x, e.y});
  arrow_->setPosition(finger.x + grabOffset_.x, finger.y + grabOffset_.y);
  if (idx_ + 1 >= figure_.size() || !isPaint_) return;
  if (!corridor().contains({e.x, e.y})) {
    isPaint_ = false;
    return;
  }
  if (figure_[idx_ + 1].mark == Mark::start) {
    // The finger is on the last point of its stroke: this drag is done, and the next stroke waits.
    isPaint_ = false;
    ++idx_;
    return;
  }
  if (!arrPoint_[idx_ + 1]->screenBounds().contains({e.x, e.y})) return;
  for (auto& dot : fillSegment(*paint_, idx_ + 1, timeTrace_)) obj_.push_back(dot);
  ++idx_;
  if (figure_[idx_].mark == Mark::autoFinish) isAuto_ = true;
}

void Trace::touchEnded() {
  int id = *dragTouch_;
  dragTouch_.reset();
  if (idx_ + 1 == figure_.size()) {
    completeFigure();
  } else if (figure_[idx_].mark == Mark::start && idx_ != 0) {
    finishStroke(idx_);
  } else if (isAuto_) {
    autoComplete(idx_ + 1);
  } else {
    resetStroke();
  }
  engine::runtime().releaseFocus(id);
}

void Trace::touchCancelled() {
  int id = *dragTouch_;
  dragTouch_.reset();
  // The progress stays; the arrow comes back where the finger got to, so the child can take it up again.
  showArrowOn(idx_);
  engine::runtime().releaseFocus(id);
}

void Trace::finishStroke(size_t at) {
  idx_ = start_ = at;
  finishedDots_ = obj_.size();
  showArrowOn(at);
}

void Trace::resetStroke() {
  for (size_t k = finishedDots_; k < obj_.size(); ++k) obj_[k]->remove();
  obj_.resize(std::min(obj_.size(), finishedDots_));
  idx_ = start_;
  showArrowOn(start_);
}

void Trace::completeFigure() {
  complete_ = true;
  auto done = std::move(func_);
  disarm();
  gPointView_->visible = false;
  // The hidden arrow goes back onto the last point, so the Trace's box stays the outline's wherever the
  // finger was lifted.
  placeArrow(figure_.size() - 1);
  if (done) done();
}

void Trace::autoComplete(size_t i) {
  auto end = [this](size_t j) {
    idx_ = j;
    if (j + 1 == figure_.size()) completeFigure();
    else finishStroke(j);
  };
  if (figure_[i].mark == Mark::start) {
    end(i);
    return;
  }
  // These dots belong to the paint record but not to the finger's own list, so no reset takes them away.
  double t = kAutoShare * timeTrace_;
  fillSegment(*paint_, i, t);
  std::weak_ptr<Trace> self = std::static_pointer_cast<Trace>(shared_from_this());
  autoStep_ = engine::after(
      t,
      [self, i, end] {
        auto tr = self.lock();
        if (!tr || tr->removed()) return;
        if (i + 1 == tr->figure_.size()) end(i);
        else tr->autoComplete(i + 1);
      },
      owner());
}

}  // namespace plimbTraceLetter
