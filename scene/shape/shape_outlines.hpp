// "scene.shape.learn_circle", "learn_rectangle", "learn_square", "learn_triangle": two different pictures of
// things of one shape. A tap on a picture says the shape's name while the shape itself, in a colour of its
// own, fades in over the picture; when both carry their shape the mascot praises. Nothing can be wrong.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "class/lesson/lesson_frame.hpp"
#include "class/lesson/tap_each.hpp"
#include "engine/picture.hpp"
#include "engine/shapes.hpp"

// What one of the four lessons shows: its shape, how many pictures of it there are, and the shape laid over a
// picture (the square lesson lays a rectangle of its picture's own proportions).
struct OutlineMember {
  enum class Outline { circle, rectangle, triangle };
  const LessonRow& row;
  std::string kind;  // "circle": the pictures' folder and the name said
  int pictures;      // numbered 1 to this
  Outline outline;
  bool board;        // the pictures stand on a board
  std::string text;  // the question
};

class ShapeOutlines final : public LessonFrame {
 public:
  // A visit with its own draws; numbers given fix the two pictures (left, then right).
  explicit ShapeOutlines(const OutlineMember& member, std::optional<std::array<int, 2>> numbers = std::nullopt);

  struct Thing {
    int number = 0;  // the picture's number in the kind's folder
    std::shared_ptr<engine::Picture> picture;
    std::shared_ptr<engine::Shape> outline;  // just above the picture
  };

  const OutlineMember& member;
  std::shared_ptr<engine::Picture> board;
  std::array<Thing, 2> things;  // left, then right: the order drawn
  TapEach taps{*this};

  std::optional<Move> nextMove() const override;
  // The board.
  Sight sight() const override;

 protected:
  void build() override;
  void demonstrate() override;
  void teardown() override;

 private:
  // The shape over thing i's picture, as the lesson's outline rule gives it, unseen.
  std::shared_ptr<engine::Shape> outlineOver(const Thing& thing);
  // Says the shape's name while thing i's outline fades in; done when it has.
  double teach(size_t i, TapEach::Done done);

  std::optional<std::array<int, 2>> numbers_;
};

extern const LessonRow LearnCircleRow, LearnRectangleRow, LearnSquareRow, LearnTriangleRow;
std::unique_ptr<LessonFrame> makeLearnCircle();
std::unique_ptr<LessonFrame> makeLearnRectangle();
std::unique_ptr<LessonFrame> makeLearnSquare();
std::unique_ptr<LessonFrame> makeLearnTriangle();
// The members, for their tests.
extern const OutlineMember kLearnCircle, kLearnRectangle, kLearnSquare, kLearnTriangle;
