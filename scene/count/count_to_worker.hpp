// What the counting scenes that end with the word "worker" share (the produce counting scenes and the hats on
// the workers, built but never played): a numeral at the top of the stage that shows how many have been
// counted, the count of one more, and the celebration when the last has been counted.
//
// - The numeral stands at (400, 90), half size, in the things group, lower where the question bar's foot would
//   cover its top; "images/game/number/0.png" is there from the start but fully transparent, and the first
//   count replaces it by a visible "1".
// - The child's count: the numeral shows the new number and the number is said on channel 2 (the clip loaded
//   into the scene's own sound table, which is emptied as the scene hides); the next tap may come at once.
//   The demonstration's count says it on channel 3 instead and goes on 100 ms after its end.
// - After the child's last count the lock is up and stays; 1000 ms later the mascot praises (the
//   demonstration praises at once). When the praise has been said the word "worker" spells itself at
//   (400, 300) and is said.
#pragma once

#include <functional>
#include <memory>

#include "class/classVocabulary.hpp"
#include "class/lesson/lesson_helper.hpp"
#include "engine/picture.hpp"

class WorkerCount : public LessonHelper {
 public:
  using LessonHelper::LessonHelper;

  // The numeral "0", hidden, in the things group.
  void build(engine::Group& things);
  // One more counted: the numeral and the spoken number; next runs when the next step may come.
  void countOne(Solver who, std::function<void()> next);
  // What comes between the last count and the praise; praise runs when the mascot is to praise.
  void beforePraise(Solver who, std::function<void()> praise);
  // The word "worker", spelled and said, as the praise ends.
  void spellWorker();

  int n = 0;                                   // counted so far
  std::shared_ptr<engine::Picture> numeral;    // shows n (hidden while n is 0)
  std::shared_ptr<classVocabulary::SpelledWord> word;
  engine::Group* things = nullptr;
};
