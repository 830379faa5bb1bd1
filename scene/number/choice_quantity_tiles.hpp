// The tile lessons "scene.number.choice_quantity_color", "scene.number.choice_quantity_shape" and
// "scene.number.choice_quantity_color_shape": the child taps N tiles of a named colour, a named shape, or
// both, out of twenty on a board; each right tile flies off to the mascot.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "class/lesson/find_every.hpp"
#include "class/lesson/hop_comfort.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "engine/picture.hpp"

class QuantityTiles final : public LessonFrame {
 public:
  // What the question names.
  enum class Named { colour, shape, colourAndShape };

  // A tile: its base picture stays in its cell; its face is what the child taps and what flies.
  struct Tile {
    std::string shape;
    std::optional<std::string> colour;  // none in the shape lesson: the face is untinted
    std::shared_ptr<engine::Picture> base, face;
  };

  QuantityTiles(const LessonRow& row, Named named) : LessonFrame(row), named_(named) {}
  // The shapes the tiles are drawn from, and the question for n tiles of the colour and the shape named (those
  // the lesson names).
  static const std::array<std::string_view, 8>& shapes();
  static std::string questionText(Named named, int n, const std::string& colour, const std::string& shape);

  std::optional<Move> nextMove() const override;
  // The board and its tiles, which the child counts as it taps.
  Sight sight() const override;
  std::optional<Move> wrongMove() const override;

  // The number asked for, the colour and shape named (empty where the lesson names none), the tiles in the
  // order they were made, and the right tiles taken so far.
  int n() const { return n_; }
  const std::string& namedColour() const { return colour_; }
  const std::string& namedShape() const { return shape_; }
  const std::vector<Tile>& tiles() const { return tiles_; }
  int taken() const { return finder_ ? finder_->count() : 0; }
  // Whether a tile is of the kind the question asks for.
  bool right(const Tile& t) const {
    return (!usesColour() || t.colour == colour_) && (!usesShape() || t.shape == shape_);
  }

 protected:
  void build() override;
  void demonstrate() override { finder_->demonstrate(); }
  void teardown() override;

 private:
  bool usesColour() const { return named_ != Named::shape; }
  bool usesShape() const { return named_ != Named::colour; }
  void makeTile(int i, std::vector<int>& freeCells);
  void take(size_t i, Solver who, std::function<void()> taken);
  void wrong(size_t i);

  Named named_;
  int n_ = 1;
  std::string colour_, shape_;
  std::shared_ptr<engine::Picture> board_;
  std::vector<Tile> tiles_;
  std::optional<FindEvery> finder_;
  HopComfort hop_{*this};
};
