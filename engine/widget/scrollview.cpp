/*
 * Scrolls a clipped group of content by watching touches that its children may be holding. A
 * runtime observer records in drags_ the touches that begin on the view and measures how far they
 * move. Past the take-over distance, observe cancels the holder and moves the focus to the view;
 * onTouch then shifts the content through scrollTo, which does the clamping.
 */
#include "engine/widget/scrollview.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "engine/mask.hpp"
#include "engine/shapes.hpp"

namespace engine {
namespace {

// The mask that clips a frame of w x h pixels: white all over, made in memory.
std::shared_ptr<MaskImage> frameMask(int w, int h) {
  if (w > kMaxMaskSide || h > kMaxMaskSide) {
    log("scroll view: its frame is too large to clip; its content is drawn unclipped");
    return nullptr;
  }
  return newMask("scroll view frame " + std::to_string(w) + "x" + std::to_string(h), w, h,
                 std::vector<uint8_t>(size_t(w) * size_t(h), 255));
}

bool within(const DisplayObject* o, const DisplayObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

}  // namespace

ScrollView::ScrollView(ScrollViewOptions options) : options_(std::move(options)) {
  name = options_.id;
  x = options_.x;
  y = options_.y;
  pivotX = options_.width / 2;
  pivotY = options_.height / 2;
  // The background also makes the whole frame answer touches; hidden, it is drawn transparent.
  background_ = newRect(this, options_.width / 2, options_.height / 2, options_.width, options_.height);
  background_->setFillColor(options_.hideBackground ? Color{0, 0, 0, 0} : options_.backgroundColor);
  content_ = newGroup(this);
  clipToFrame();
  setTouchListener([this](const TouchEvent& e) { return onTouch(e); });
  if (Runtime::exists()) observer_ = Runtime::current().addTouchObserver([this](const TouchEvent& e) { observe(e); });
}

ScrollView::~ScrollView() {
  // The observer captured a raw pointer to this view, so it must not outlive it.
  if (Runtime::exists()) Runtime::current().removeTouchObserver(observer_);
}

void ScrollView::clipToFrame() {
  // Rounded up so that a fractional frame loses no edge: a width of 100.4 gives a mask 101 pixels
  // wide, centred at 50.5.
  int w = static_cast<int>(std::ceil(options_.width)), h = static_cast<int>(std::ceil(options_.height));
  if (w <= 0 || h <= 0) return;
  // A group's mask is centred on its origin (the frame's corner) plus the offset.
  mask = frameMask(w, h);
  maskX = w / 2.0;
  maskY = h / 2.0;
}

Bounds ScrollView::frameOnStage() const { return stageTransform().map({0, 0, options_.width, options_.height}); }

void ScrollView::scrollTo(double px, double py) {
  Bounds box = content_->localBox();
  double extentX = std::max(0.0, box.xMax), extentY = std::max(0.0, box.yMax);
  // The lower bound stops the content's far edge at the frame's: width 300 and extent 500 allow
  // -200 to 0, so -250 becomes -200. Content shorter than the frame gets a bound of 0 and stays
  // put.
  if (options_.horizontal) content_->x = std::clamp(px, std::min(0.0, options_.width - extentX), 0.0);
  if (options_.vertical) content_->y = std::clamp(py, std::min(0.0, options_.height - extentY), 0.0);
}

bool ScrollView::holdsTouchAt(Point p) const {
  if (removed() || !effectivelyVisible() || !admitsTouch(p)) return false;
  // Only when the touch would reach this view, not something above it.
  auto hit = Runtime::current().hitTest(p.x, p.y);
  return hit && within(hit.get(), this);
}

void ScrollView::observe(const TouchEvent& e) {
  if (e.phase == Phase::began) {
    drags_.erase(e.id);
    if (holdsTouchAt({e.x, e.y})) drags_[e.id] = Drag{scrollPosition()};
    return;
  }
  auto it = drags_.find(e.id);
  if (it == drags_.end()) return;
  if (e.phase != Phase::moved) {
    drags_.erase(it);
    return;
  }
  if (it->second.taken || removed()) return;
  // Each axis is judged alone and strictly: exactly 10 is not enough, nor is 8 on both axes,
  // though that is about 11.3 in a straight line.
  bool far = (options_.horizontal && std::abs(e.x - e.xStart) > kTakeOverDistance) ||
             (options_.vertical && std::abs(e.y - e.yStart) > kTakeOverDistance);
  if (!far) return;
  it->second.taken = true;
  Runtime& rt = Runtime::current();
  auto self = shared_from_this();
  auto holder = rt.focusOf(e.id);
  if (holder && holder != self && holder->touchListener()) {
    TouchEvent cancel = e;
    cancel.phase = Phase::cancelled;
    cancel.target = holder;
    // A copy, so the function stays intact if the holder changes its listener while handling the
    // cancel. It runs before the focus moves; a held button then restores its look and skips
    // onRelease.
    TouchListener fn = holder->touchListener();
    fn(cancel);
  }
  rt.takeFocus(self, e.id);
}

bool ScrollView::onTouch(const TouchEvent& e) {
  auto it = drags_.find(e.id);
  if (e.phase == Phase::moved && it != drags_.end() && it->second.taken) {
    Point start = it->second.contentStart;
    // Offsets count from the start of the touch, not from the last move: content that began at
    // -50, with the finger gone from 200 to 170, is sent to -80.
    scrollTo(start.x + (e.x - e.xStart), start.y + (e.y - e.yStart));
  }
  return true;
}

std::shared_ptr<ScrollView> newScrollView(Group* parent, ScrollViewOptions options) {
  auto v = std::make_shared<ScrollView>(std::move(options));
  if (parent) parent->add(v);
  return v;
}

}  // namespace engine
