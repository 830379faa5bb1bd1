// "scene.compare.learn_number_bigger_smaller": two different numerals stand dimmed in the cabinet. Each one the
// child taps lights up while it says how it compares with the other ("7 is bigger than 3", "3 is smaller
// than 7"), once each, in either order. When both have been heard the mascot praises. There is no wrong answer.
// The idle demonstration explains those not yet heard, the left one first, the second 500 ms after the
// first has lit up.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "class/lesson/tap_each.hpp"
#include "scene/compare/numeral_cabinet.hpp"

class LearnNumberBiggerSmaller final : public NumeralLesson {
 public:
  explicit LearnNumberBiggerSmaller(std::optional<std::vector<int>> values = std::nullopt);

  TapEach taps{*this};

  std::optional<Move> nextMove() const override;

 protected:
  void build() override;
  void entrance(engine::ScenePhase phase) override;
  void demonstrate() override;

 private:
  // Numeral i says its sentence while it lights up; done when it is lit.
  double teach(size_t i, Solver who, TapEach::Done done);
};

extern const LessonRow LearnNumberBiggerSmallerRow;
std::unique_ptr<LessonFrame> makeLearnNumberBiggerSmaller();
