/*
 * Lays the pages side by side in groupView and shows one by sliding that group sideways, while the
 * panel as a whole slides up and down. create runs setUp before build, which lays out the words
 * made there. Touches on the text and on btShow are judged when they end, by the flags isShow,
 * isPlay, isTrans and isClick, some of which change only when a slide or a reading finishes.
 */
#include "retired/class/story2.hpp"

#include <cmath>

#include "class/init.hpp"
#include "engine/picture.hpp"
#include "engine/runtime.hpp"

namespace {

constexpr double kPage = 800;
constexpr double kDown = 470, kClosed = 460;
// The filler picture's design size: scaled 4 x 0.15 it spans the screen's width, 30 px high.
constexpr double kFillerSize = 200;

}  // namespace

std::shared_ptr<StoryPanel> StoryPanel::create(const NarrationOptions& options) {
  auto panel = std::make_shared<StoryPanel>();
  panel->name = "story";
  if (!panel->setUp(options, 700, 0)) return nullptr;
  panel->build();
  return panel;
}

void StoryPanel::build() {
  auto pages = layOut(maxWidth, true);
  numView = static_cast<int>(pages.size());
  for (size_t p = 0; p < pages.size(); ++p) {
    auto page = engine::newGroup(groupView.get());
    page->name = "page" + std::to_string(p + 1);
    // Page 3 stands at x 1600, and showPage(3) brings it into view by moving groupView to -1600.
    page->x = kPage * static_cast<double>(p);
    auto bg = engine::newImage(page.get(), "images/bg/bg_story.png");
    bg->x = 400;
    bg->y = 40;
    const auto& lines = pages[p];
    // With two lines, the first 30 high, top is 40 - 30 x 2 / 2 = 10; the first line's height is
    // taken for each line.
    double top = lines.empty() ? 40 : 40 - lines.front().height * static_cast<double>(lines.size()) / 2;
    placeWords(*page, lines, top, [](const Line& l) { return 400 - l.width / 2; });
    // The page ends at its last word's out; the last page (empty after a closing mark) at the last word's.
    double end = lines.empty() ? audioLength : audioData[lines.back().words.back()].out * 1000;
    audioLengthFrame.push_back(end);
    view.push_back(page);
  }

  auto strip = engine::newImageRect(this, INIT.imgEmpty, kFillerSize, kFillerSize);
  strip->name = "btShow";
  strip->setScale(4, 0.15);
  strip->x = 400;
  strip->y = -5;
  btShow = strip;

  auto self = std::static_pointer_cast<StoryPanel>(shared_from_this());
  std::weak_ptr<StoryPanel> weak = self;
  groupView->setTouchListener([weak](const engine::TouchEvent& e) {
    auto me = weak.lock();
    return me && me->onText(e);
  });
  strip->setTouchListener([weak](const engine::TouchEvent& e) {
    auto me = weak.lock();
    return me && me->onStrip(e);
  });
}

void StoryPanel::closeStory() {
  isShow = false;
  slidePanel(kClosed);
}

void StoryPanel::slideDown(double toY) {
  isShow = false;
  std::weak_ptr<StoryPanel> weak = std::static_pointer_cast<StoryPanel>(shared_from_this());
  slidePanel(toY, [weak] {
    // isClick rises only on arrival, so btShow refuses touches during the slide unless an earlier
    // upward swipe left it set.
    if (auto me = weak.lock()) me->isClick = true;
  });
}

void StoryPanel::armAutoHide() {
  // A hide left from an earlier reading is dropped, so one at most is pending. With audioLength
  // 9000, a time_autoHide of 500 hides after 9500 ms and 0 after 11000.
  engine::cancel(timerHide);
  timerHide = {};
  if (time_autoHide < 0) return;
  double after = audioLength + (time_autoHide > 0 ? time_autoHide : 2000);
  std::weak_ptr<StoryPanel> weak = std::static_pointer_cast<StoryPanel>(shared_from_this());
  timerHide = later(after, [weak] {
    if (auto me = weak.lock()) me->slideDown(kDown);
  });
}

void StoryPanel::showPage(int page) {
  isTrans = true;
  currentView = page;
  auto self = weakSelf();
  transitions_.add(engine::tween(groupView, {.x = -kPage * (page - 1)}, {.time = 500, .onComplete = [self] {
                                                                           if (auto me = self.lock()) me->isTrans = false;
                                                                         }}));
}

void StoryPanel::read() {
  if (isPlay) return;
  armAutoHide();
  std::weak_ptr<StoryPanel> weak = std::static_pointer_cast<StoryPanel>(shared_from_this());
  auto begin = [weak] {
    auto me = weak.lock();
    if (!me) return;
    std::vector<std::pair<double, std::function<void()>>> turns;
    // With page 1 ending at 4200 ms, the turn to page 2 comes at 5200. The turn to an empty
    // closing page would come at audioLength + 1000, but beginReading drops it at audioLength +
    // 500.
    for (int p = 2; p <= me->numView; ++p)
      turns.emplace_back(me->audioLengthFrame[static_cast<size_t>(p - 2)] + 1000, [weak, p] {
        auto panel = weak.lock();
        // A page already on view stays; a reader who swiped to the last page is not moved past it.
        if (!panel || panel->currentView == p || panel->currentView >= panel->numView) return;
        // This is one step from the page on view, not a jump to p: a reader who went back to page
        // 1 is taken to page 2 when the turn to page 3 falls due.
        panel->showPage(panel->currentView + 1);
      });
    me->beginReading(turns);
  };
  if (currentView != 1) {
    showPage(1);
    // The wait outlasts the 500 ms page move, so the words begin with page 1 at rest.
    later(600, begin);
  } else {
    begin();
  }
}

namespace {

// A touch that begins on holder is held by it to its end; true for an end (not a cancel) to be judged.
bool heldToItsEnd(const engine::TouchEvent& e, const std::shared_ptr<engine::DisplayObject>& holder) {
  auto& rt = engine::runtime();
  if (e.phase == engine::Phase::began) rt.takeFocus(holder, e.id);
  if (e.phase == engine::Phase::began || e.phase == engine::Phase::moved) return false;
  rt.releaseFocus(e.id);
  return e.phase == engine::Phase::ended;
}

}  // namespace

bool StoryPanel::onText(const engine::TouchEvent& e) {
  if (!isActive) return false;
  // heldToItsEnd must be called before isTrans is tested: it releases the focus, which a touch
  // ending during a move would otherwise keep.
  if (!heldToItsEnd(e, groupView) || isTrans) return true;
  double dx = e.x - e.xStart, dy = e.y - e.yStart;
  double tap = groupView->height() / 3;
  std::weak_ptr<StoryPanel> weak = std::static_pointer_cast<StoryPanel>(shared_from_this());
  // With a text 90 high, a tap may stray 30 px each way. The sideways test comes before the
  // vertical ones, so 120 px left and 50 px down counts as a page swipe.
  if (std::abs(dx) <= tap && std::abs(dy) <= tap) {
    if (!isShow) {
      isShow = true;
      slidePanel(Oy);
    } else if (!isPlay) {
      slidePanel(Oy, [weak] {
        if (auto me = weak.lock()) me->read();
      });
    } else {
      stop();
    }
  } else if (isShow && std::abs(dx) > 100) {
    if (dx < 0 && currentView < numView) showPage(currentView + 1);
    if (dx > 0 && currentView > 1) showPage(currentView - 1);
  } else if (isShow && dy > 0) {
    slideDown(kDown);
  } else if (!isShow && dy < 0) {
    isShow = true;
    slidePanel(Oy);
  }
  return true;
}

bool StoryPanel::onStrip(const engine::TouchEvent& e) {
  if (!isClick) return false;
  // With the text up, an isClick still set makes the strip take its touches and do nothing with
  // them.
  if (!heldToItsEnd(e, btShow) || isShow) return true;
  double dx = e.x - e.xStart, dy = e.y - e.yStart;
  if (std::abs(dx) <= 20 && std::abs(dy) <= 20) {
    isShow = true;
    isClick = false;
    slidePanel(Oy);
  } else if (dy < 0) {
    isShow = true;
    slidePanel(Oy);
  }
  return true;
}
