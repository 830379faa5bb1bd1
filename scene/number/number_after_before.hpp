// "scene.number.choice_after_number" and "scene.number.choice_before_number": a cabinet of ten places shows two
// neighbouring numbered items, N and N + 1, one of them missing. The child picks the missing numeral from three
// cards: a right card lands in the gap, the mascot says that N + 1 comes after N (or N before N + 1), and the
// shelf is counted aloud while the items appear or step onto their places. A wrong card flies home over the
// mascot's comfort. The shown neighbour says its number when tapped.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classShelf.hpp"
#include "class/classSpeaker.hpp"
#include "class/lesson/counting_run.hpp"
#include "class/lesson/flight.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "scene/number/numbered_item.hpp"
#include "source/dataImage.hpp"

class NumberAfterBefore final : public LessonFrame {
 public:
  enum class Way { after, before };

  // A visit with its own draws; a first number given fixes N (the other draws stay random).
  explicit NumberAfterBefore(Way way, std::optional<int> firstNumber = std::nullopt);

  // N: a draw from 1 to 10 in which 10 counts as 9.
  static int drawFirstNumber();
  // The question for N: the number after N, or before N + 1.
  static std::string questionText(Way way, int N);

  struct Card {
    NumberedItem item;
    int idx = 0;    // 1 right, 2 and 3 decoys
    int value = 0;  // its number
    Home home;
  };

  const Way way;
  int N = 0;
  std::optional<dataImage::CatalogueItem> item;
  std::shared_ptr<classShelf::Shelf> cabinet;
  std::vector<NumberedItem> shown;   // N, then N + 1
  std::vector<NumberedItem> ghosts;  // in number order
  std::shared_ptr<engine::Group> answers;  // the answer group
  std::vector<Card> cards;                 // card 1 first
  std::shared_ptr<engine::DisplayObject> hideNumber;  // the gap
  std::shared_ptr<engine::DisplayObject> speakerItem;  // the shown neighbour

  // The number of the gap, the first ghost's and the last's.
  int gapNumber() const { return way == Way::after ? N + 1 : N; }
  // The counting run's steps, in order.
  std::vector<CountStep> countSteps() const;

  std::optional<Move> nextMove() const override;
  // The cabinet, the numbered things on it and the cards.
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
  std::shared_ptr<engine::DisplayObject> ghostOf(int n) const;

  std::optional<int> firstNumber_;
  Flight flight{*this};
  CountingRun run{*this};
  std::shared_ptr<classSpeaker::Speaker> speaker_;
};

extern const LessonRow ChoiceAfterNumberRow;
extern const LessonRow ChoiceBeforeNumberRow;
std::unique_ptr<LessonFrame> makeChoiceAfterNumber();
std::unique_ptr<LessonFrame> makeChoiceBeforeNumber();
