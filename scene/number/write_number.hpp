// "scene.number.write_number": a digit from 1 to 9 to trace with the finger. Once it is traced the digit is
// said and shrinks to the right end of a row of the numerals before it, which show one by one as they are
// counted aloud; the digit is said again as the last of the row, and the mascot praises.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "class/lesson/counting_run.hpp"
#include "class/lesson/trace_lesson.hpp"
#include "engine/picture.hpp"

class WriteNumber final : public TraceLesson {
 public:
  // Where the traced digit's box leaves the last row numeral's right edge, in outline pixels (entry n; the 1
  // never moves).
  static constexpr std::array<double, 10> kDigitOffsets{0, 35, 38, 38, 20, 38, 34, 40, 35, 35};
  // The row for a digit n: the distance between the numerals' centres, the scale the traced digit shrinks
  // to, and the x of row numeral i (from 1).
  static double rowPitch(int n);
  static double digitScale(int n);
  static double rowX(int n, int i);
  // The question for the digit n.
  static std::string questionText(int n);

  WriteNumber();

  int n = 1;                                           // the digit
  std::vector<std::shared_ptr<engine::Picture>> row;   // the numerals 1 to n - 1, hidden until counted

 protected:
  void build() override;
  void traced() override;
  void demonstrateTrace() override;

 private:
  // The digit flies to the row's end in ms, the row is counted, and the digit, set to `from` times its
  // scale, is said again while it settles; then the solve.
  void toRow(Solver who, double ms, double from);

  CountingRun count{*this};
};

extern const LessonRow WriteNumberRow;
std::unique_ptr<LessonFrame> makeWriteNumber();
