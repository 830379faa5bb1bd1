// "scene.shape.learn_shape": three shapes of different kinds stand side by side on a board. Each one the child
// taps is named aloud while it turns into its finished picture; when all three are done the mascot praises.
// There is no wrong answer.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "class/lesson/lesson_frame.hpp"
#include "class/lesson/tap_each.hpp"
#include "scene/shape/shape_entry.hpp"

class LearnShape final : public LessonFrame {
 public:
  LearnShape();

  std::shared_ptr<engine::Picture> board;
  ShapeEntries shapes{*this};  // in the order drawn
  TapEach taps{*this};

  std::optional<Move> nextMove() const override;
  // The board.
  Sight sight() const override;

 protected:
  void build() override;
  void demonstrate() override { taps.demonstrate(); }
  void teardown() override;

 private:
  // Names shape i while it turns; done when it has.
  double learn(size_t i, TapEach::Done done);
};

extern const LessonRow LearnShapeRow;
std::unique_ptr<LessonFrame> makeLearnShape();
