// "scene.letter.find_miss_alphabet": the alphabet in small letters on a board, one letter faded almost to
// nothing. Three letters wait below; the child taps one, hears its name while it flies onto the gap, and is
// praised or comforted. Any letter on the board can be tapped to hear its name.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "class/lesson/flight.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "class/lesson/say_locked.hpp"
#include "engine/picture.hpp"

class FindMissAlphabet final : public LessonFrame {
 public:
  struct BoardLetter {
    char letter = 'a';
    std::shared_ptr<engine::Picture> picture;
  };
  struct Answer {
    int idx = 1;     // 1 is the right one
    char value = 'a';
    double maxScale = 0.38;
    std::shared_ptr<engine::Group> group;  // the letter picture, placed by its top-left corner
    Home home;
  };

  // Where board letter i (from 0) stands: its centre x and the base line its bottom stands on.
  static engine::Point boardPlace(size_t i);

  FindMissAlphabet();

  std::shared_ptr<engine::Picture> board;
  std::array<BoardLetter, 26> letters;
  size_t faint = 0;  // the board letter faded to 0.1
  std::shared_ptr<engine::Group> answerGroup;
  std::vector<Answer> answers;
  std::vector<std::shared_ptr<engine::Picture>> backings;

  std::optional<Move> nextMove() const override;
  // The board, the answer cards and their backings.
  Sight sight() const override;
  std::optional<Move> wrongMove() const override;
  std::vector<std::shared_ptr<engine::DisplayObject>> sideTaps() const override;

 protected:
  void build() override;
  void demonstrate() override;

 private:
  void chosen(size_t a, Solver who);
  void landed(size_t a, Solver who);

  Flight flight{*this};
  SayLocked speakers{*this};
};

extern const LessonRow FindMissAlphabetRow;
std::unique_ptr<LessonFrame> makeFindMissAlphabet();
