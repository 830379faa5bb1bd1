// A lesson about one numeral n (0 to 10) that the child taps once: the tap (or the demonstration) spends the
// numeral's flag and starts the hearts on it, the click only for the child, and the lesson teaches its number.
// Touches on a spent numeral are swallowed.
#pragma once

#include <memory>
#include <optional>

#include "class/lesson/lesson_frame.hpp"
#include "engine/picture.hpp"

class OneNumeralLesson : public LessonFrame {
 public:
  // A number given fixes n; otherwise it is drawn from 0 to 10 when the numeral is made.
  OneNumeralLesson(const LessonRow& row, std::optional<int> number) : LessonFrame(row), number_(number) {}

  int n = 0;
  std::shared_ptr<engine::Picture> numeral;
  bool isClick = true;  // until the one tap (or the demonstration)

  // The numeral, until it is spent.
  std::optional<Move> nextMove() const override;
  // The numeral.
  Sight sight() const override;

 protected:
  // Draws n and makes its numeral in `content` at (x, y), with the one tap; stopIdleAtTap stops the idle
  // timer as the child taps.
  void makeNumeral(double x, double y, double scale, double alpha, bool stopIdleAtTap);
  void demonstrate() override;
  // What follows the tap or the demonstration's start.
  virtual void teach(Solver who) = 0;

 private:
  std::optional<int> number_;
};
