// "scene.number.choice_number": ten copies of one garment stand on a two-board shelf with small numeral tags 1
// to 10; one of the tags 1 to 4 is missing. A garment says its number when tapped. The child picks the
// missing numeral from three cards on plates below the shelf: a right card flies into the gap and becomes the
// tag; a wrong one rests there, the mascot comforts, and it flies home.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "class/classShelf.hpp"
#include "class/lesson/answer_row.hpp"
#include "class/lesson/flight.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "class/lesson/say_locked.hpp"
#include "engine/picture.hpp"
#include "source/dataImage.hpp"

class ChoiceNumber final : public LessonFrame {
 public:
  // A visit with its own draws; a missing tag given fixes it (the other draws stay random).
  explicit ChoiceNumber(std::optional<int> missing = std::nullopt);

  // The missing tag: 1 to 4, each as likely.
  static int drawMissingTag();

  // Card 1 is right, 2 and 3 decoys.
  using Card = answerRow::NumeralCard;

  std::optional<dataImage::CatalogueItem> garment;
  std::shared_ptr<classShelf::Shelf> shelf;
  std::vector<std::shared_ptr<engine::Picture>> garments;  // garment i is garments[i - 1], number i
  std::vector<std::shared_ptr<engine::Picture>> tags;      // tag i is tags[i - 1]
  int missing = 0;                                         // the missing tag's number
  std::shared_ptr<engine::DisplayObject> hideNumber;       // the missing tag
  std::shared_ptr<engine::Group> answers;                  // plates and cards
  std::vector<std::shared_ptr<engine::Picture>> plates;    // plate i under card i
  std::vector<Card> cards;                                 // card 1 first

  std::optional<Move> nextMove() const override;
  // The cabinet, the tags, the cards and their plates.
  Sight sight() const override;
  std::optional<Move> wrongMove() const override;
  std::vector<std::shared_ptr<engine::DisplayObject>> sideTaps() const override;

 protected:
  void build() override;
  void demonstrate() override;
  void teardown() override;

 private:
  void tapped(size_t i);
  void right(Solver who);

  std::optional<int> fixedMissing_;
  Flight flight{*this};
  SayLocked sayer{*this};
};

extern const LessonRow ChoiceNumberRow;
std::unique_ptr<LessonFrame> makeChoiceNumber();
