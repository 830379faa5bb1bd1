/*
 * Builds the three-picture shapes of a board and numbers them in the order they are added. The
 * list index given to turn is one less than the number in the pictures' names, so entry 0 owns
 * shape1.
 */
#include "scene/shape/shape_entry.hpp"

#include <array>
#include <utility>

namespace shapes {

// An unknown kind also gives 0, so 0 does not tell a circle from a misspelt name.
int sides(std::string_view kind) {
  static constexpr std::array<std::pair<std::string_view, int>, 8> kSides = {{{"rectangle", 4},
                                                                              {"triangle", 3},
                                                                              {"square", 4},
                                                                              {"circle", 0},
                                                                              {"pentagon", 5},
                                                                              {"hexagon", 6},
                                                                              {"star", 0},
                                                                              {"heart", 0}}};
  for (const auto& [k, n] : kSides)
    if (k == kind) return n;
  return 0;
}

std::shared_ptr<engine::Picture> board(engine::Group& group, double xScale, double yScale) {
  auto b = engine::newImage(&group, "images/scene/shape/shape_bg.png");
  b->name = "shapeBoard";
  b->setPosition(400, 240);
  b->setScale(xScale, yScale);
  return b;
}

// The cell counts from 1. Cell 7 gives 6 % 5 = 1 and 6 / 5 = 1, so (280, 190); the row relies on
// integer division.
engine::Point boardCell(int cell) { return {160.0 + ((cell - 1) % 5) * 120.0, 100.0 + ((cell - 1) / 5) * 90.0}; }

}  // namespace shapes

// The number is taken before the entry is stored, so the first is 1. The returned reference holds
// only until the next add, which may move the entries.
ShapeEntry& ShapeEntries::add(engine::Group& group, const std::string& kind, engine::Point at, double scale) {
  ShapeEntry e;
  e.shape = kind;
  e.sides = shapes::sides(kind);
  e.idx = static_cast<int>(entries_.size()) + 1;
  const std::string stem = "images/scene/shape/" + kind;
  const std::string n = std::to_string(e.idx);
  e.base = engine::newImage(&group, stem + "1.png");
  e.tap = engine::newImage(&group, stem + "2.png");
  e.finished = engine::newImage(&group, stem + "3.png");
  e.base->name = "shapeBase" + n;
  e.tap->name = "shape" + n;
  e.finished->name = "shapeFinished" + n;
  for (const auto& p : {e.base, e.tap, e.finished}) {
    p->setPosition(at.x, at.y);
    p->setScale(scale);
  }
  e.finished->setAlpha(0);
  entries_.push_back(std::move(e));
  return entries_.back();
}

// Both fades share one duration, so done hangs on the finished picture alone.
void ShapeEntries::turn(size_t i, double ms, std::function<void()> done) {
  move(entries_[i].tap, {.alpha = 0}, {.time = ms});
  move(entries_[i].finished, {.alpha = 1}, {.time = ms, .onComplete = std::move(done)});
}

void ShapeEntries::remove() {
  for (auto& e : entries_) e.finished->remove();
  for (auto& e : entries_) e.base->remove();
  for (auto& e : entries_) e.tap->remove();
}
