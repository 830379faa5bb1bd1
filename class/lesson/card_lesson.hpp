// A lesson of one picture above a row of face-down letter cards, where one tap on the picture or on any card
// starts the whole lesson (the number name cards, the spelled word): the picture slides in from the left as
// the lesson shows, the tap clicks and bursts on what was tapped, and the demonstration clicks too and bursts
// on the picture. The lesson gives the sequence that follows.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "class/lesson/lesson_frame.hpp"
#include "class/lesson/letter_card.hpp"
#include "engine/picture.hpp"

class CardLesson : public LessonFrame {
 public:
  using LessonFrame::LessonFrame;

  std::shared_ptr<engine::Picture> picture;  // the numeral or the item
  std::vector<std::shared_ptr<lessonKit::LetterCard>> cards;

  // The picture, until the one tap.
  std::optional<Move> nextMove() const override;
  // The numeral or the item, and the cards.
  Sight sight() const override;

 protected:
  // Makes the picture and every card take the one tap; build() calls it once both are made.
  void tapToStart();
  // The picture slides in from beyond the left edge, 1000 ms with a bounce.
  void entrance(engine::ScenePhase phase) override;
  void demonstrate() override;
  // The lesson's sequence after the tap (the hearts already started, the idle timer stopped).
  virtual void run(Solver who) = 0;
};
