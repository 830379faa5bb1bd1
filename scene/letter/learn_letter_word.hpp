// "scene.letter.learn_letter_word": one big capital stands on the stage. A tap says the letter while it
// colours in and moves aside; then the picture of an item that begins with it and its word poster come in,
// and the mascot says "<letter> is for <item>". There is no wrong answer.
#pragma once

#include <memory>
#include <optional>

#include "class/lesson/lesson_frame.hpp"
#include "engine/picture.hpp"
#include "scene/letter/letter_kit.hpp"
#include "source/dataImage.hpp"

class LearnLetterWord final : public LessonFrame {
 public:
  LearnLetterWord();

  char letter = 'a';                       // l, lower case, from the item letters
  bool isClick = true;                     // the letter takes one tap
  dataImage::AlphabetEntry item;           // the item that begins with l
  std::shared_ptr<engine::Picture> letterPicture, itemPicture;
  std::shared_ptr<letterKit::WordPoster> poster;

  std::optional<Move> nextMove() const override;
  // The word poster and the letter.
  Sight sight() const override;

 protected:
  void build() override;
  void demonstrate() override;

 private:
  // Says the letter while it colours in and moves to (x, 160); then the word comes in and is said.
  void teach(Solver who, double x);
};

extern const LessonRow LearnLetterWordRow;
std::unique_ptr<LessonFrame> makeLearnLetterWord();
