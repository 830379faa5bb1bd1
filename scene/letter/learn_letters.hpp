// "scene.letter.learn_letters": three letters in a row stand on the upper level of a shelf, and under each,
// hidden on the lower level, an item that begins with it. The child taps the letters in any order: each says
// its name while it colours in, then its item shows and is named. When all three are done the mascot praises.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "class/classShelf.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "class/lesson/tap_each.hpp"
#include "engine/picture.hpp"
#include "source/dataImage.hpp"

class LearnLetters final : public LessonFrame {
 public:
  struct Letter {
    char letter = 'a';
    int idx = 1;  // 1 to 3 from the left
    std::shared_ptr<engine::Picture> picture;
    // The item under it, when the letter begins any.
    std::optional<dataImage::AlphabetEntry> item;
    std::shared_ptr<engine::Picture> itemPicture;
  };

  // The first letter's place in the alphabet (1 to 24) for a draw from 1 to 26.
  static int startFor(int draw) { return draw > 24 ? 24 : draw; }

  LearnLetters();

  int start = 1;  // s: the letters are s, s + 1, s + 2 of the alphabet
  std::shared_ptr<classShelf::Shelf> shelf;
  std::array<Letter, 3> letters;
  TapEach taps{*this};

  std::optional<Move> nextMove() const override;
  // The cabinet.
  Sight sight() const override;

 protected:
  void build() override;
  void demonstrate() override;
  void teardown() override;

 private:
  // Says letter i while it colours in (and, in the demonstration, rises), then shows and names its item.
  double teach(size_t i, Solver who, TapEach::Done done);
};

extern const LessonRow LearnLettersRow;
std::unique_ptr<LessonFrame> makeLearnLetters();
