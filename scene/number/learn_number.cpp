// The number on the shelf: the numeral flies for 500 ms + its number's clip; each counted place takes 200 ms
// + its clip. For 0 there is nothing to fly to or count: the praise follows 200 ms + the clip after the tap.
#include "scene/number/learn_number.hpp"

#include <string>

#include "class/lesson/shelf_fill.hpp"

const LessonRow LearnNumberRow{.scene = "scene.number.learn_number",
                               .lowerLockAfterSolve = true};

namespace {

// The wide cabinet with one divider, cut into exactly ten places: 1 to 5 on the upper level (slot centres
// y 188, floor 225.5), 6 to 10 on the lower (y 348, floor 385.5), at x 160, 290, 420, 550, 680. The cabinet
// and the numeral in front of it stand 8 lower than the middle, so that their tops clear the question bar.
const shelfFill::ShelfSpec kShelf{.type = 1400, .compartments = 1, .sx = 0.5, .x = 420, .y = 248,
                                  .cellWidth = 130, .cellHeight = 75};
constexpr double kNumeralX = 400, kNumeralY = 228;
// The flight lasts this + the number's clip; for 0 the wait before the praise does.
constexpr double kFlight = 500, kZeroWait = 200;

}  // namespace

LearnNumber::LearnNumber(std::optional<int> number) : OneNumeralLesson(LearnNumberRow, number) {}

std::string LearnNumber::questionText(int n) { return "Let's learn the number " + std::to_string(n) + "."; }

void LearnNumber::build() {
  shelf = shelfFill::build(*content, kShelf);

  // The numeral stands in front of the shelf; the idle timer runs on until it has landed.
  makeNumeral(kNumeralX, kNumeralY, 1, 1, false);

  const double scale = shelfScale(n);
  for (int i = 1; i <= n; ++i) {
    auto p = engine::newImage(nullptr, "images/number/" + std::to_string(i) + ".png");
    p->name = "shelf" + std::to_string(i);
    p->setScale(scale);
    p->setAlpha(0);
    shelfFill::standOnSlot(*shelf, p, i, shelfFill::liftAtScale(*p, scale));
    shelfNumerals.push_back(p);
  }

  question.text = questionText(n);
  question.file = "voice_learn_number";
  question.file2 = classLearn::Piece("numbers", n);
}

void LearnNumber::teach(Solver who) {
  const double t = say("numbers", std::to_string(n));
  if (n == 0) {
    later(kZeroWait + t, [this, who] {
      stopBurst();
      afterFlight(who);
    });
    return;
  }
  const double scale = shelfScale(n);
  flight.fly(numeral, {.target = shelfNumerals[size_t(n) - 1], .time = kFlight + t, .scale = scale},
             [this, who] { afterFlight(who); });
}

void LearnNumber::afterFlight(Solver who) {
  // The count and the praise run with the lock lowered; nothing of the lesson answers a tap any more.
  if (who == Solver::child) setPhase(LessonPhase::celebrating);
  unlockTouch();
  stopIdle();
  if (n == 0) {
    solve(who);
    return;
  }
  run.start(countSteps(), {.onDone = [this, who] { solve(who); }});
}

std::vector<CountStep> LearnNumber::countSteps() const {
  std::vector<CountStep> steps;
  for (int i = 1; i < n; ++i)
    steps.push_back({std::to_string(i), shelfNumerals[size_t(i) - 1], CountKind::appear, nullptr});
  if (n >= 1) steps.push_back({std::to_string(n), numeral, CountKind::handOver, shelfNumerals[size_t(n) - 1]});
  return steps;
}

void LearnNumber::teardown() {
  if (shelf) shelf->removeObject();
  if (numeral) numeral->remove();
}

LessonFrame::Sight LearnNumber::sight() const {
  Sight s = OneNumeralLesson::sight();
  if (shelf) s.shown.push_back(shelf->image);
  s.shown.insert(s.shown.end(), shelfNumerals.begin(), shelfNumerals.end());
  return s;
}

std::unique_ptr<LessonFrame> makeLearnNumber() { return std::make_unique<LearnNumber>(); }
