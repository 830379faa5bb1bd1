// "scene.letter.learn_spell_word": an item's picture above a row of face-down cards, one per letter of its
// name. One tap, on the picture or any card, turns every card to show the word in coloured capitals; the
// mascot says each letter in turn while its card pulses, then the whole word. There is no wrong answer.
#pragma once

#include <memory>

#include "class/lesson/card_lesson.hpp"
#include "class/lesson/counting_run.hpp"
#include "source/dataImage.hpp"

class LearnSpellWord final : public CardLesson {
 public:
  // The row of L cards: the step between centres (at most 100), the first centre, and the cards' scale.
  struct CardRow {
    double step = 100, firstX = 450, scale = 0.3;
  };
  static CardRow cardRow(size_t letters);

  LearnSpellWord();

  dataImage::CatalogueItem item;  // the word is its name; its picture is `picture`
  int design = 1;                 // the card design of the whole row, 1 to 5

 protected:
  void build() override;
  // Turns every card, spells the word card by card and says it; then the praise.
  void run(Solver who) override;

 private:
  CountingRun letters{*this};
};

extern const LessonRow LearnSpellWordRow;
std::unique_ptr<LessonFrame> makeLearnSpellWord();
