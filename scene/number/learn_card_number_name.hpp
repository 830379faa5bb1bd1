// "scene.number.learn_card_number_name": a numeral from 0 to 10 above a row of face-down letter cards, one per
// letter of its English name. One tap, on the numeral or any card, says the number and turns every card over,
// so the name stands spelled in coloured capitals; the mascot praises. There is no wrong answer.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "class/lesson/lesson_frame.hpp"
#include "class/lesson/letter_card.hpp"
#include "engine/picture.hpp"

class LearnCardNumberName final : public LessonFrame {
 public:
  // The English names of 0 to 10; one card per letter.
  static constexpr std::array<std::string_view, 11> kNames{"zero", "one", "two",   "three", "four", "five",
                                                           "six",  "seven", "eight", "nine",  "ten"};
  // The x of card i (from 0) of a name of m letters: the row is centred on x 400 with 135 between centres.
  static double cardX(size_t m, size_t i);

  LearnCardNumberName();

  int number = 0;             // n, 0 to 10
  std::string_view numberCharacter;  // its name
  int design = 1;             // the card design of every card, 1 to 5
  std::shared_ptr<engine::Picture> numeral;
  std::vector<std::shared_ptr<lessonKit::LetterCard>> cards;

  std::optional<Move> nextMove() const override;

 protected:
  void build() override;
  void entrance(engine::ScenePhase phase) override;
  void demonstrate() override;

 private:
  void tapped(const std::shared_ptr<engine::DisplayObject>& o);
  // Says the number, turns every card and praises 500 ms after the number's clip.
  void sayAndTurn(Solver who);
};

extern const LessonRow LearnCardNumberNameRow;
std::unique_ptr<LessonFrame> makeLearnCardNumberName();
