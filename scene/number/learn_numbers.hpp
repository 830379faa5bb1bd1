// "scene.number.learn_numbers": three different numerals from 0 to 10 stand pale on a board. The child taps
// each one in any order: it is said and turns solid. When all three have been heard the mascot praises. The
// board says its own word when tapped. There is no wrong answer; the lock is lowered after every numeral, the
// last one too, so the board and the lesson menu answer while the mascot praises.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "class/classSpeaker.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "class/lesson/tap_each.hpp"
#include "engine/picture.hpp"

class LearnNumbers final : public LessonFrame {
 public:
  // A visit with its own draws; values given fix the three numbers in the order they are made (the places
  // stay random).
  explicit LearnNumbers(std::optional<std::array<int, 3>> values = std::nullopt);

  struct Numeral {
    int number = 0;
    std::shared_ptr<engine::Picture> picture;
  };

  std::shared_ptr<engine::Picture> board;
  std::array<Numeral, 3> numerals;  // in the order they were made
  TapEach taps{*this};

  std::optional<Move> nextMove() const override;
  // The board and its numerals.
  Sight sight() const override;
  std::vector<std::shared_ptr<engine::DisplayObject>> sideTaps() const override { return {board}; }

 protected:
  void build() override;
  void onEntranceStep() override;
  void demonstrate() override;
  void teardown() override;

 private:
  // Says numeral i while it turns solid; done when it is.
  double teach(size_t i, TapEach::Done done);

  std::optional<std::array<int, 3>> values_;
  std::shared_ptr<classSpeaker::Speaker> speaker_;
};

extern const LessonRow LearnNumbersRow;
std::unique_ptr<LessonFrame> makeLearnNumbers();
