// "scene.number.learn_ordinal_numbers": four empty posters hang from the top of the screen, and below them
// lie the numerals N to N + 3 in a shuffled row. The poster to fill next shows its numeral faintly. The child
// taps the numerals in ascending order: each says its number and flies to the next empty poster, where the
// right one stays; a numeral out of order is comforted and flies back.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "class/lesson/flight.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "class/lesson/tap_each.hpp"
#include "engine/picture.hpp"

class LearnOrdinalNumbers final : public LessonFrame {
 public:
  // A visit with its own draws; a first number given fixes N (the card places stay random).
  explicit LearnOrdinalNumbers(std::optional<int> firstNumber = std::nullopt);

  // N: a draw from 1 to 10 in which everything above 7 counts as 7.
  static int drawFirstNumber();

  struct Poster {
    std::shared_ptr<engine::Picture> picture;
    std::shared_ptr<engine::Picture> viewNumber;  // the faint numeral marking the poster to fill next
  };
  struct Card {
    std::shared_ptr<engine::Picture> picture;
    int number = 0;
    int idx = 0;  // the poster it belongs on, 1 to 4
    Home home;
  };

  int N = 0;
  double maxScale = 0.5;       // a numeral's scale on its poster
  std::vector<Poster> posters;  // from the left
  std::vector<Card> cards;      // card i shows N + i - 1
  // Cards that have landed on their posters; also the number of the last poster filled.
  size_t placed() const { return taps.doneCount(); }

  std::optional<Move> nextMove() const override;
  // The posters and the numeral cards.
  Sight sight() const override;
  std::optional<Move> wrongMove() const override;

 protected:
  void build() override;
  void demonstrate() override;
  void teardown() override;

 private:
  double step(size_t i, TapEach::Done done);
  void landed(size_t i, TapEach::Done done);

  std::optional<int> firstNumber_;
  Flight flight{*this};
  TapEach taps{*this};
};

extern const LessonRow LearnOrdinalNumbersRow;
std::unique_ptr<LessonFrame> makeLearnOrdinalNumbers();
