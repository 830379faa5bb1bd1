// "scene.number.choice_miss_number": four baskets on a table hold N, N + 1, N + 2 and N + 3 items, and the
// poster over each shows its count, but one numeral is missing. The child counts and picks the missing
// numeral from three cards: the right card lands in the gap, the four numerals are read out and the mascot
// praises; a wrong card rests in the gap while the mascot comforts, then goes back. A tapped basket is shown
// large and says its count; a shown numeral says its number.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "class/lesson/flight.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "scene/number/basket_row.hpp"

class ChoiceMissNumber final : public LessonFrame {
 public:
  // A visit with its own draws; a first count or a hidden place (1 to 4) given fixes that draw.
  explicit ChoiceMissNumber(std::optional<int> firstCount = std::nullopt, std::optional<int> hiddenPlace = std::nullopt);

  int N = 0;            // the first basket's count
  int hiddenPlace = 0;  // 1 to 4: whose numeral is missing
  BasketRow baskets{*this};
  std::shared_ptr<engine::Group> answers;  // the answer group
  std::vector<answerRow::NumeralCard> cards;          // card 1 (the right one) first
  std::shared_ptr<engine::DisplayObject> hideNumber;  // the missing numeral

  std::optional<Move> nextMove() const override;
  Sight sight() const override;
  std::optional<Move> wrongMove() const override;
  std::vector<std::shared_ptr<engine::DisplayObject>> sideTaps() const override;

 protected:
  void build() override;
  void entrance(engine::ScenePhase phase) override;
  void onEntranceStep() override;
  void demonstrate() override;
  void teardown() override;

 private:
  void tapped(size_t i);
  void right(Solver who);

  std::optional<int> firstCount_, hiddenPlace_;
  Flight flight{*this};
};

extern const LessonRow ChoiceMissNumberRow;
std::unique_ptr<LessonFrame> makeChoiceMissNumber();
