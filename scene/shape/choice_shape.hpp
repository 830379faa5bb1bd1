// "scene.shape.choice_shape": twenty shapes of random kinds stand on a board in five columns and four rows,
// and the question asks for every shape of one kind. Each one the child finds is named and turns into its
// finished picture; a shape of another kind is named too, the mascot comforts, and it stays as it was. When
// the last one has turned, a sentence about the kind is said and the mascot praises. The demonstration finds
// the rest, and its solve counts as the child's would.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "class/lesson/find_every.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "scene/shape/shape_entry.hpp"

class ChoiceShape final : public LessonFrame {
 public:
  ChoiceShape();
  // The kinds the board is drawn from, and the question for one of them.
  static const std::vector<std::string>& kinds();
  static std::string questionText(const std::string& kind);

  std::shared_ptr<engine::Picture> board;
  ShapeEntries shapes{*this};  // in the order drawn (1 to 20), not the order on the grid

  // The kind asked for, how many of it lie on the board, and how many have turned so far.
  const std::string& target() const { return target_; }
  int targetCount() const { return finder_ ? finder_->n() : 0; }
  int found() const { return finder_ ? finder_->count() : 0; }

  std::optional<Move> nextMove() const override;
  // The board of tiles.
  Sight sight() const override;
  std::optional<Move> wrongMove() const override;

 protected:
  void build() override;
  void demonstrate() override { finder_->demonstrate(); }
  void teardown() override;

 private:
  void take(size_t i, Solver who, std::function<void()> taken);
  void wrong(size_t i);
  void beforePraise(Solver who, std::function<void()> praise);

  std::string target_;
  std::optional<FindEvery> finder_;
};

extern const LessonRow ChoiceShapeRow;
std::unique_ptr<LessonFrame> makeChoiceShape();
