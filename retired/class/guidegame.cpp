/*
 * Builds a narration panel that a button opens and closes by scaling its group, and whose reading
 * is started and stopped by taps. create runs setUp and then build, which lays out the words and
 * connects the button and the tap listener. isShow holds the state being moved to and isTrans is
 * true while the scaling runs; both the button and the taps check them. readFromPlay starts a
 * reading from code and closes the panel by timer.
 */
#include "retired/class/guidegame.hpp"

#include <algorithm>

#include "class/classSpeakerTap.hpp"
#include "engine/picture.hpp"
#include "engine/runtime.hpp"
#include "engine/widget/button.hpp"

std::shared_ptr<GuidePanel> GuidePanel::create(const NarrationOptions& options) {
  auto panel = std::make_shared<GuidePanel>();
  panel->name = "guidegame";
  if (!panel->setUp(options, 500, 1000)) return nullptr;
  // build calls shared_from_this, so it has to run after make_shared and not in a constructor.
  panel->build();
  return panel;
}

void GuidePanel::build() {
  auto lines = layOut(maxWidth - 30, false).front();
  double widest = 0, total = 0;
  for (const Line& l : lines) {
    widest = std::max(widest, l.width);
    total += l.height;
  }
  auto bg = engine::newImageRect(groupView.get(), "images/bg/bg_guidegame.png", widest + 40, total + 20);
  bg->name = "bg";
  bg->x = (widest + 40) / 2;
  bg->y = total / 2;
  placeWords(*groupView, lines, 0, [](const Line&) { return 30.0; });
  view.push_back(groupView);

  // The panel holds the button, so a strong pointer in the button's callback would keep the panel
  // alive forever.
  std::weak_ptr<GuidePanel> weak = std::static_pointer_cast<GuidePanel>(shared_from_this());
  btShow = std::make_shared<engine::Button>(engine::ButtonOptions{
      .defaultFile = "images/button/bt_guidegame.png",
      .overFile = "images/button/bt_guidegame.png",
      .id = "btShow",
      .onRelease = [weak](const engine::TouchEvent&) {
        if (auto me = weak.lock()) me->onButton();
      }});
  add(btShow);

  classSpeaker::listenForTaps(
      groupView,
      [weak] {
        auto me = weak.lock();
        return me && me->isActive && me->isShow && !me->isTrans;
      },
      [weak] {
        auto me = weak.lock();
        if (!me) return;
        if (me->isPlay) me->stop();
        else me->beginReading();
      });
}

void GuidePanel::readFromPlay() {
  if (isPlay) return;
  beginReading();
  std::weak_ptr<GuidePanel> weak = std::static_pointer_cast<GuidePanel>(shared_from_this());
  // A hide timer left from an earlier call would otherwise close the panel during this reading.
  engine::cancel(timerHide);
  timerHide = later(audioLength + time_autoHide, [weak] {
    auto me = weak.lock();
    if (!me) return;
    me->stop();
    me->close();
  });
}

void GuidePanel::close() {
  // The flags change before the tween starts, so taps are refused from the first moment of
  // closing. Reading is not stopped here; callers call stop first.
  isTrans = true;
  isShow = false;
  auto self = weakSelf();
  transitions_.add(engine::tween(groupView, {.xScale = 0.0001, .yScale = 0.0001}, {.time = 500, .onComplete = [self] {
                                                                                     if (auto me = self.lock())
                                                                                       me->isTrans = false;
                                                                                   }}));
}

void GuidePanel::onButton() {
  // Presses during the 500 ms scaling are dropped, so the button cannot start an opposite tween
  // over a running one.
  if (isTrans) return;
  if (isShow) {
    stop();
    close();
    return;
  }
  isTrans = true;
  isShow = true;
  auto self = weakSelf();
  transitions_.add(engine::tween(groupView, {.xScale = 1, .yScale = 1}, {.time = 500, .onComplete = [self] {
                                                                           if (auto me = self.lock()) me->isTrans = false;
                                                                         }}));
}
