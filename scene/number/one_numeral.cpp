/*
 * Runs a lesson on one spendable flag: the child's tap and the demonstration both clear isClick
 * before they call teach, so nextMove offers nothing once either has begun. makeNumeral has to run
 * before demonstrate, which bursts the numeral made there.
 */
#include "scene/number/one_numeral.hpp"

#include <string>

#include "class/lesson/backing.hpp"
#include "engine/random.hpp"

void OneNumeralLesson::makeNumeral(double x, double y, double scale, double alpha, bool stopIdleAtTap) {
  // The test is on the optional and not on its value, so a given 0 is used and not redrawn.
  n = number_ ? *number_ : int(engine::random(0, 10));
  numeral = engine::newImage(content.get(), "images/number/" + std::to_string(n) + ".png");
  numeral->name = "numeral";
  numeral->setPosition(x, y);
  numeral->setScale(scale);
  numeral->setAlpha(alpha);
  lessonKit::backThing(numeral);
  onTap(numeral, [this, stopIdleAtTap] {
    isClick = false;
    acknowledge(numeral, {.burstGroup = content});
    if (stopIdleAtTap) stopIdle();
    teach(Solver::child);
  }, [this] { return isClick; });
}

void OneNumeralLesson::demonstrate() {
  isClick = false;
  burst(numeral, content);
  teach(Solver::demo);
}

std::optional<Move> OneNumeralLesson::nextMove() const {
  if (phase() != LessonPhase::open || !isClick) return std::nullopt;
  return Move{numeral, {}};
}
LessonFrame::Sight OneNumeralLesson::sight() const {
  Sight s;
  if (numeral) {
    s.shown.push_back(numeral);
    s.judged.push_back(numeral);
  }
  return s;
}

