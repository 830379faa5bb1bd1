// "scene.number.match_number_item": three baskets with three different counts of items (0 to 10) stand on a
// table under three empty posters; three numeral cards, one for each count, lie on plates in a shuffled row.
// The child drags a card onto its basket or its poster, or simply taps it, and the card goes onto its own
// poster; a card dropped anywhere else goes back after the mascot's comfort. When all three hang on their
// posters the mascot praises. A tapped basket is shown large and says how many items it holds.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "class/lesson/lesson_frame.hpp"
#include "engine/picture.hpp"
#include "scene/number/basket_row.hpp"

class MatchNumberItem final : public LessonFrame {
 public:
  // A visit with its own draws; counts given fix the baskets' counts (the other draws stay random).
  explicit MatchNumberItem(std::optional<std::vector<int>> counts = std::nullopt);

  BasketRow baskets{*this};
  std::shared_ptr<engine::Group> answers;  // the answer group, placed like the content
  std::vector<answerRow::NumeralCard> cards;          // card i belongs to basket i
  std::vector<std::shared_ptr<engine::Picture>> plates;  // under the cards' starting places, in card order
  int placedCount = 0;

  // Card i is placed when the centre of a drop on screen lies on its own poster or its own basket.
  bool onTarget(size_t i, engine::Point centre) const;
  // Where card i hangs on its poster, in design units.
  engine::Point hangingPoint(size_t i) const;

  std::optional<Move> nextMove() const override;
  Sight sight() const override;
  std::optional<Move> wrongMove() const override;
  std::vector<std::shared_ptr<engine::DisplayObject>> sideTaps() const override;

 protected:
  void build() override;
  void entrance(engine::ScenePhase phase) override;
  void demonstrate() override;
  void teardown() override { baskets.teardown(); }

 private:
  void place(size_t i, double time, std::function<void()> then);
  void placedByChild();
  void demoFrom(size_t i);
  Move dragTo(size_t i, engine::Point stagePoint) const;

  std::optional<std::vector<int>> counts_;
};

extern const LessonRow MatchNumberItemRow;
std::unique_ptr<LessonFrame> makeMatchNumberItem();
