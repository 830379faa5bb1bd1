// The weight lessons on the two-pan balance. One piece of produce stands in each pan; the balance stays
// level until the question bar has arrived and then tips towards the heavier piece. A piece being explained
// hops and rocks while hearts burst from its pan and a voice says whether it is the heavier or the lighter.
//
// - the teaching scene ("scene.size.learn_heavier_lighter"): the same produce in both pans; the child taps
//   each piece once to hear what it is;
// - the same-produce quiz ("scene.size.find_heavier_lighter") and the two-produce quiz
//   ("scene.size.find_more_heavier_lighter"): the child taps the heavier or the lighter piece, as asked.
//
// Index: Produce and the produce table · the scale ladder · Piece, Draw and Weighing · WeightLesson (the
// lessons' shared frame: the balance, the pieces' entrance, the weighing, the explanation).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "class/classCreate/balance.hpp"
#include "class/classLearn/voices.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "engine/picture.hpp"

namespace weightBalance {

// A row of the produce table: its name, its category (the picture's and the name voice's folder), its weight
// class in the same-produce lessons and in the two-produce quiz.
struct Produce {
  std::string_view name;
  std::string_view cate;
  int cls = 1;
  int clsTwo = 1;
  std::string picture() const;  // "images/fruits/apple.png"
};

// The 26 rows: rows 1 to 12 are the heavy half, rows 13 to 26 the light half. Row n is produce()[n - 1].
const std::array<Produce, 26>& produce();
inline constexpr int kHeavyRows = 12;

// The two-produce quiz draws a piece at the scale of its class: 0.35 for class 1, 0.05 more each class up
// to 0.65 for class 7. In every weight lesson the heavier piece is then never drawn covering less of the
// screen than the lighter: where its picture is the slimmer, it grows and the lighter shrinks until it is not.
double ladderScale(int cls);

// Which lesson builds the pans.
enum class Kind { teaching, sameQuiz, twoQuiz };

struct Piece {
  std::shared_ptr<engine::Picture> picture;
  int row = 1;         // of the produce table
  int weight = 0;
  std::string learn;   // "heavier" or "lighter"
  int idObject = 1;    // 1 in pan A (left), 2 in pan B (right)
  bool isCorrect = false;
  std::string name, cate;
  double restY = 0;    // where it stands in its pan
};

// The draws of a visit; 0 leaves a value to chance.
struct Draw {
  int row1 = 0;   // piece 1's row
  int row2 = 0;   // two-produce quiz: piece 2's row (from the other half)
  int heavy = 0;  // same produce: the piece (1 or 2) that is 4 heavier
  int asked = 0;  // quizzes: 1 asks for the heavier piece, 2 for the lighter
};

// Base of the three weight lessons: lays out the balance and the two pieces, fades them in once the scene
// is on screen, weighs when the bar has arrived, and explains a piece (hearts from its pan into the
// balance, its voice, the hop of four 400 ms cycles).
class WeightLesson : public LessonFrame {
 public:
  WeightLesson(const LessonRow& row, Kind kind, Draw draw);

  Kind kind() const { return kind_; }
  std::shared_ptr<classCreate::Balance> balance;
  std::array<Piece, 2> pieces;
  int asked = 0;  // quizzes: 1 heavier, 2 lighter
  // The length of the last explanation's voice.
  double voice = 0;

  // The explanation's voice pieces for piece i (0 or 1) in this lesson.
  std::vector<classLearn::Piece> sentence(size_t i) const;
  // The back picture of piece i's pan, where its hearts start.
  std::shared_ptr<engine::DisplayObject> pan(size_t i) const;

 protected:
  void build() override;
  void entrance(engine::ScenePhase phase) override;
  void onBarArrived() override;
  void teardown() override;

  // Hearts from the pan, the voice and the hop; returns the voice's length.
  double explain(size_t i);
  // The lesson's own part of build(): the question and the touch handlers.
  virtual void buildLesson() = 0;

 private:
  Kind kind_;
  Draw draw_;
};

}  // namespace weightBalance
