// The flat shapes of the shape lessons. A shape on a board is three pictures of one kind on one centre: the
// base, shown throughout; above it the tap picture, the one the child taps; and above that the finished
// picture, unseen until the shape is done, when the tap picture gives way to it in one cross-fade.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "class/lesson/lesson_helper.hpp"
#include "engine/display.hpp"
#include "engine/picture.hpp"

namespace shapes {

// How many sides a kind has (0 for circle, star and heart).
int sides(std::string_view kind);
// The board the shapes stand on, "images/scene/shape/shape_bg.png" at (400, 240), first in the group.
std::shared_ptr<engine::Picture> board(engine::Group& group, double xScale, double yScale);
// The centre of cell 1 to 20 of the board at half size: five to a row, columns at x 160 to 640 every 120,
// rows at y 100 to 370 every 90, row by row from the top left.
engine::Point boardCell(int cell);

}  // namespace shapes

struct ShapeEntry {
  std::string shape;  // the kind: the stem of its pictures and the name of its voice
  int sides = 0;
  int idx = 0;  // the draw number, from 1
  bool isClick = true;  // may still be tapped
  std::shared_ptr<engine::Picture> base, tap, finished;
};

class ShapeEntries : public LessonHelper {
 public:
  using LessonHelper::LessonHelper;

  // Adds a shape of the kind to the group: base, tap and finished pictures in that order, each at scale on
  // the centre, the finished one at alpha 0; the draw number is its place in the list.
  ShapeEntry& add(engine::Group& group, const std::string& kind, engine::Point at, double scale);
  // The shape i turns: its tap picture fades to 0 and its finished picture to 1, together and evenly, over ms;
  // done follows when the finished picture is wholly shown.
  void turn(size_t i, double ms, std::function<void()> done);
  // Removes the pictures: the finished ones, then the bases, then the tap pictures.
  void remove();

  size_t size() const { return entries_.size(); }
  ShapeEntry& operator[](size_t i) { return entries_[i]; }
  const ShapeEntry& operator[](size_t i) const { return entries_[i]; }
  const std::vector<ShapeEntry>& all() const { return entries_; }

 private:
  std::vector<ShapeEntry> entries_;
};
