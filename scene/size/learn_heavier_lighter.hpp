// "Let's compare the weight.": the same fruit or vegetable stands in both pans of the balance, one piece 4
// heavier and drawn larger. The child taps each piece once, in any order; it hops while its pan bursts with
// hearts and a voice says "this is the heavier item" or "this is the lighter item", then it stays dimmed and
// ignores touches. After the second the mascot praises.
#pragma once

#include <memory>
#include <optional>

#include "class/lesson/tap_each.hpp"
#include "scene/size/weight_balance.hpp"

class LearnHeavierLighter final : public weightBalance::WeightLesson {
 public:
  explicit LearnHeavierLighter(weightBalance::Draw draw = {});

  TapEach taps{*this};
  // A piece not yet explained still answers a tap.
  bool isClick(size_t i) const { return !taps.spent(i); }
  // The number of pieces explained.
  size_t steps() const { return taps.doneCount(); }

  std::optional<Move> nextMove() const override;
  // The two things, which stand dimmed: nothing behind them shows through.
  Sight sight() const override;

 protected:
  void buildLesson() override;
  void demonstrate() override;

 private:
  double step(size_t i, Solver who, TapEach::Done done);
};

extern const LessonRow LearnHeavierLighterRow;
std::unique_ptr<LessonFrame> makeLearnHeavierLighter();
