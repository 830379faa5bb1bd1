// "scene.color.choice_color_group_school": three sets of school things stand above a covered table, each in
// one colour and each lacking the same kind of thing; six loose pieces of that kind lie in a row in front, one
// in the colour of each set and three more in other colours. A tapped piece says its colour and flies to the
// first unfinished set of its colour, whose gap it fills, or, when there is none, onto the first unfinished
// set, where the mascot comforts and the piece flies back. The lesson is solved when all three sets are whole.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/lesson/flight.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "scene/color/school_things.hpp"

class ChoiceColorGroupSchool final : public LessonFrame {
 public:
  ChoiceColorGroupSchool();

  // The lesson's colours, in their order; a colour is known by its index from 1.
  static const std::vector<schoolThings::Paint>& colourTable();

  struct Set {
    std::shared_ptr<engine::Group> group;  // the frame's origin is the group's
    // The drawn kinds of groups 1 to 3.
    std::vector<schoolThings::Drawn> kinds;
    int color = 0;
    bool isCorrect = false;  // its gap is filled
    std::shared_ptr<engine::Picture> objectVisible;  // marks the gap
    void setColor(engine::Color c);
    void setVisible(int kindGroup, bool shown);
  };
  struct Piece {
    std::shared_ptr<engine::Group> group;  // centred on its content
    std::shared_ptr<engine::Picture> tinted;
    int color = 0;
    int idx = 0;  // 1 to 3 belong to sets 1 to 3
    double maxScale = 0.4;
    bool isChoice = true;  // not yet used
  };

  // The draw: the kind of each group (1 or 2) and the missing group (2 or 3).
  int kind1 = 0, kind2 = 0, kind3 = 0, missing = 0;
  schoolThings::Table table;
  std::vector<Set> sets;  // left to right
  std::shared_ptr<engine::Group> answers;  // the pieces' group
  std::vector<Piece> pieces;               // piece 1 first
  int completed = 0;

  // The set a piece of colour c flies to: the first unfinished set of that colour, else the first unfinished.
  size_t targetSet(int c) const;

  std::optional<Move> nextMove() const override;
  // The three sets.
  Sight sight() const override;
  std::optional<Move> wrongMove() const override;

 protected:
  void build() override;
  void onEntranceStep() override;
  void demonstrate() override { demoFrom(0); }
  void teardown() override;

 private:
  void tapped(size_t i);
  // Fills set s with piece i, which has landed on its gap.
  void fill(size_t s, size_t i, const Home& home);
  void demoFrom(size_t s);
  void fadePieces();
  // The first loose piece of colour c, in piece order.
  std::optional<size_t> pieceOf(int c) const;

  Flight flight{*this};
};

extern const LessonRow ChoiceColorGroupSchoolRow;
std::unique_ptr<LessonFrame> makeChoiceColorGroupSchool();
