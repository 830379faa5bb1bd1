// "scene.compare.find_more", "scene.compare.find_fewer" and "scene.compare.learn_more_fewer": two cabinets side
// by side, each with one to ten foods and never the same number on both. In the two quizzes the child taps the
// cabinet with more (or fewer) foods: the tapped cabinet says whether it has more or fewer, its foods blink,
// and then the answer is judged. In the teaching lesson the child taps each cabinet once to hear whether its
// group has more or less; the lesson is solved when both have been heard. A think button in each cabinet's
// empty bottom compartment counts its foods aloud.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "class/classHelp.hpp"
#include "class/classShelf.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "class/lesson/tap_each.hpp"
#include "engine/picture.hpp"

class MoreFewerShelves final : public LessonFrame {
 public:
  enum class Kind { findMore, findFewer, learn };

  // One cabinet and what the lesson knows of it.
  struct Side {
    std::shared_ptr<classShelf::Shelf> shelf;
    std::vector<std::shared_ptr<engine::Picture>> object;  // its foods, food k on slot k
    int number = 0;                                        // how many, 1 to 10
    std::string learn;                                     // "more", or "fewer" ("less" when teaching)
    bool isClick = true;                                   // whether a tap on it acts
    std::shared_ptr<classHelp::CountList> hintPoints;      // the slots of its foods, on the stage
    std::shared_ptr<classHelp::HelpButton> help;
  };
  static constexpr size_t kLeft = 0, kRight = 1;

  // A visit with its own draws; counts given (left, right; different) fix the two numbers.
  explicit MoreFewerShelves(Kind kind, std::optional<std::pair<int, int>> counts = std::nullopt);

  // The two numbers of a visit: the left one uniform over 1 to 10, the right one over the nine others.
  static std::pair<int, int> drawCounts();

  Kind kind() const { return kind_; }
  std::array<Side, 2> sides;
  // Teaching: how many cabinets have been heard, 0 to 2.
  int heard = 0;

  // The cabinet the quiz asks for (also the one the teaching demonstration would hear next).
  size_t rightSide() const;

  std::optional<Move> nextMove() const override;
  Sight sight() const override;
  std::optional<Move> wrongMove() const override;
  std::vector<std::shared_ptr<engine::DisplayObject>> sideTaps() const override;

 protected:
  void build() override;
  void buildExtras() override;
  void demonstrate() override;
  void teardown() override;

 private:
  // The quizzes: a tapped cabinet is explained, then judged.
  void answer(size_t s);
  // Teaching: the cabinet is heard, by the child or the demonstration; returns the sentence's length.
  double hear(size_t s, Solver who, TapEach::Done done);
  // The cabinet's own sentence while its foods blink; returns the sentence's length.
  double explain(size_t s);

  Kind kind_;
  std::optional<std::pair<int, int>> counts_;
  TapEach taps{*this};
};

extern const LessonRow FindMoreRow, FindFewerRow, LearnMoreFewerRow;
std::unique_ptr<LessonFrame> makeFindMore();
std::unique_ptr<LessonFrame> makeFindFewer();
std::unique_ptr<LessonFrame> makeLearnMoreFewer();
