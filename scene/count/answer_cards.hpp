// A counting lesson answered with numeral cards: the child counts things on a shelf and taps one of three
// cards below. The tapped card's number is said while it flies onto the count board. The right card (card 1)
// stays there as the board's numeral while the other cards and the plates fade, and the lesson celebrates in
// its own way; a wrong card rests on the board, the mascot comforts, and it flies home. A think button counts
// the things aloud. The idle demonstration flies card 1 onto the board without the click.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "class/classHelp.hpp"
#include "class/classShelf.hpp"
#include "class/lesson/answer_row.hpp"
#include "class/lesson/flight.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "engine/picture.hpp"
#include "scene/count/count_kit.hpp"

class AnswerCardLesson : public LessonFrame {
 public:
  // Where the think button stands: on a slot of the shelf that every draw leaves empty, moved up or down by dy
  // (design units) to clear what hangs over or rises into that slot.
  struct HintPlace {
    int slot;
    double dy = 0;
  };
  // Card 1 is right, 2 and 3 decoys; its maxScale is its scale on the board.
  struct Card : answerRow::NumeralCard {
    bool isFlag = true;  // false once it has landed as the right answer
  };

  int k = 0;                                        // how many things are counted: the right value
  countKit::CountBoard board;                       // its numeral is k, hidden until the right card lands
  std::shared_ptr<engine::Group> controls;          // plates and cards
  std::vector<std::shared_ptr<engine::Picture>> plates;  // plate i under card i
  std::vector<Card> cards;                          // card 1 first
  std::shared_ptr<classShelf::Shelf> shelf;          // what holds the things counted
  std::shared_ptr<classHelp::HelpButton> help;

  // Card 1; card 2 is wrong.
  std::optional<Move> nextMove() const override;
  std::optional<Move> wrongMove() const override;
  // The think button.
  std::vector<std::shared_ptr<engine::DisplayObject>> sideTaps() const override;
  // The cards, their plates, the board, the shelf and the think button on it; a lesson adds the things counted.
  Sight sight() const override;

 protected:
  // flightMargin: ms the child's card flies beyond the length of its spoken number.
  AnswerCardLesson(const LessonRow& row, double flightMargin, HintPlace hint);

  // The board at (boardX, 90) with k as its hidden numeral, in content; build() calls it after the shelf.
  void buildBoard(double boardX);
  // The three cards: k and two other values of 1 to 10, dealt to 260, 460 and 660 in the controls group.
  void buildCards();
  // The think button on its place on the shelf, counting hintPoints() in rows, above everything.
  void buildExtras() override;
  // Where the things to count stand on the stage, after the content has been placed.
  virtual std::vector<engine::Point> hintPoints() const = 0;
  // The demonstration says the right card's number; returns how long the card flies.
  virtual double sayForDemonstration(int value) = 0;
  // After the right card has landed: the board shows k, the cards fade, the idle timer is stopped.
  virtual void celebrate(Solver who) = 0;

  void demonstrate() override;
  void teardown() override;

 private:
  void tapped(size_t i);
  void right(Solver who);

  double flightMargin_;
  HintPlace hint_;
  Flight flight{*this};
};
