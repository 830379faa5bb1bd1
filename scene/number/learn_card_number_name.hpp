// "scene.number.learn_card_number_name": a numeral from 0 to 10 above a row of face-down letter cards, one per
// letter of its English name. One tap, on the numeral or any card, says the number and turns every card over,
// so the name stands spelled in coloured capitals; the mascot praises. There is no wrong answer.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "class/lesson/card_lesson.hpp"

class LearnCardNumberName final : public CardLesson {
 public:
  // The English names of 0 to 10; one card per letter.
  static constexpr std::array<std::string_view, 11> kNames{"zero", "one", "two",   "three", "four", "five",
                                                           "six",  "seven", "eight", "nine",  "ten"};
  // The x of card i (from 0) of a name of m letters: the row is centred on x 400 with 135 between centres.
  static double cardX(size_t m, size_t i);

  LearnCardNumberName();

  int number = 0;                    // n, 0 to 10; the numeral is `picture`
  std::string_view numberCharacter;  // its name
  int design = 1;                    // the card design of every card, 1 to 5

 protected:
  void build() override;
  // Says the number, turns every card and praises 500 ms after the number's clip.
  void run(Solver who) override;
};

extern const LessonRow LearnCardNumberNameRow;
std::unique_ptr<LessonFrame> makeLearnCardNumberName();
