/*
 * One tap on the picture or a card, or the demonstration, leads to run(), which the concrete
 * lesson supplies. The busy state closes both the taps and the suggested move.
 */
#include "class/lesson/card_lesson.hpp"

#include "plugin/plimbTransition/plimbTransition.hpp"

namespace {

constexpr double kSlideIn = 1000;

}  // namespace

std::optional<Move> CardLesson::nextMove() const {
  if (busy() || !picture) return std::nullopt;
  return Move{picture, {}};
}

void CardLesson::tapToStart() {
  auto notBusy = [this] { return !busy(); };
  // The handler holds its object weakly, since a listener owning the object it sits on would keep
  // it alive.
  auto start = [this](const std::weak_ptr<engine::DisplayObject>& weak) {
    return [this, weak] {
      auto o = weak.lock();
      if (!o) return;
      acknowledge(o, {.burstGroup = content});
      stopIdle();
      run(Solver::child);
    };
  };
  onTap(picture, start(picture), notBusy);
  for (const auto& card : cards) onTap(card, start(card), notBusy);
}

void CardLesson::entrance(engine::ScenePhase phase) {
  // Only the phase before the scene shows starts the slide, so it runs once per showing.
  if (phase != engine::ScenePhase::will || !picture) return;
  keep(plimbTransition::showLine(picture, {.time = kSlideIn, .type = "fromLeft",
                                           .transition = engine::Ease::outBounce}),
       "show1");
}

void CardLesson::demonstrate() {
  click();
  burst(picture, content);
  run(Solver::demo);
}
LessonFrame::Sight CardLesson::sight() const {
  Sight s;
  if (picture) s.shown.push_back(picture);
  s.shown.insert(s.shown.end(), cards.begin(), cards.end());
  return s;
}

