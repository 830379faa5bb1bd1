// "scene.number.choice_sort_number": four baskets on a table hold N, N + 1, N + 2 and N + 3 items under four
// posters with no numerals yet. The child taps the four numeral cards in any order; each says its number and
// flies onto the poster of the basket with that many items, where its numeral then shows. When all four are
// up, the numerals are read out from left to right and the mascot praises. There is no wrong card. A tapped
// basket is shown large and says its count; a numeral once shown says its number.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "class/lesson/flight.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "class/lesson/tap_each.hpp"
#include "scene/number/basket_row.hpp"

class ChoiceSortNumber final : public LessonFrame {
 public:
  // A visit with its own draws; a first count given fixes N.
  explicit ChoiceSortNumber(std::optional<int> firstCount = std::nullopt);

  int N = 0;
  BasketRow baskets{*this};
  std::shared_ptr<engine::Group> answers;  // the answer group
  std::vector<answerRow::NumeralCard> cards;          // card i belongs to basket i
  // Cards that have landed on their posters.
  size_t placed() const { return each.doneCount(); }

  std::optional<Move> nextMove() const override;
  Sight sight() const override;
  std::vector<std::shared_ptr<engine::DisplayObject>> sideTaps() const override;

 protected:
  void build() override;
  void entrance(engine::ScenePhase phase) override;
  void onEntranceStep() override;
  void demonstrate() override { each.demonstrate(); }
  void teardown() override { baskets.teardown(); }

 private:
  double place(size_t i, TapEach::Done done);
  void finale(Solver who);

  std::optional<int> firstCount_;
  Flight flight{*this};
  TapEach each{*this};
};

extern const LessonRow ChoiceSortNumberRow;
std::unique_ptr<LessonFrame> makeChoiceSortNumber();
