// The weight quizzes, one flow with two sets of values:
// - "scene.size.find_heavier_lighter": the same fruit or vegetable in both pans, one piece 4 heavier and drawn
//   larger; "Which is heavier?" or "Which is lighter?";
// - "scene.size.find_more_heavier_lighter": one piece from the heavy half of the produce and one from the
//   light half, each drawn at the scale of its weight; "Let's find the heavier item." or "... lighter item.".
// Whatever piece the child taps is first explained ("this one is heavier", or "this cherry is lighter") while
// it hops and its pan bursts; 500 ms after its voice the tap is judged. A right piece dims the other and the
// mascot praises; a wrong one is comforted and the child tries again.
#pragma once

#include <memory>
#include <optional>

#include "scene/size/weight_balance.hpp"

class FindHeavierLighter final : public weightBalance::WeightLesson {
 public:
  FindHeavierLighter(weightBalance::Kind kind, weightBalance::Draw draw = {});

  std::optional<Move> nextMove() const override;
  std::optional<Move> wrongMove() const override;

 protected:
  void buildLesson() override;
  void demonstrate() override;

 private:
  void tapped(size_t i);
  size_t right() const { return pieces[0].isCorrect ? 0 : 1; }
};

extern const LessonRow FindHeavierLighterRow, FindMoreHeavierLighterRow;
std::unique_ptr<LessonFrame> makeFindHeavierLighter();
std::unique_ptr<LessonFrame> makeFindMoreHeavierLighter();
