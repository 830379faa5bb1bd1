/*
 * Builds a shelf from its record and stands objects on its slots. A caller works out a lift from
 * the object's height, then names a slot, takes the first free one, or draws from a list made by
 * freeSlots.
 */
#include "class/lesson/shelf_fill.hpp"

#include <cmath>

#include "class/lesson/draw.hpp"

namespace shelfFill {

std::shared_ptr<classShelf::Shelf> build(engine::Group& parent, const ShelfSpec& spec) {
  auto shelf = classShelf::getShelf(spec.type, spec.compartments);
  // An unknown shelf leaves parent untouched.
  if (!shelf) return nullptr;
  parent.add(shelf);
  shelf->setShelfScale(spec.sx, spec.sy);
  shelf->setShelfPosition(spec.x, spec.y);
  shelf->createSlot(spec.cellWidth, spec.cellHeight);
  return shelf;
}

// Ignores the object's present scale: a height of 200 at scale 0.5 gives 50.
double liftAtScale(const engine::DisplayObject& o, double scale) { return o.height() * scale / 2; }

// A picture flipped by a negative yScale still gets a positive lift.
double halfDrawnHeight(const engine::DisplayObject& o) { return o.height() * std::abs(o.yScale) / 2; }

std::optional<int> standOnSlot(classShelf::Shelf& shelf, const std::shared_ptr<engine::DisplayObject>& object,
                               int slot, double lift) {
  return shelf.setObject(object, slot, "bottom", lift);
}

std::optional<int> standOnFirstFree(classShelf::Shelf& shelf, const std::shared_ptr<engine::DisplayObject>& object,
                                    double lift) {
  auto idx = shelf.getIdx();
  if (!idx) return std::nullopt;
  return standOnSlot(shelf, object, *idx, lift);
}

std::vector<int> freeSlots(const classShelf::Shelf& shelf) {
  std::vector<int> out;
  if (!shelf.slot) return out;
  // Slot numbers start at 1, so index 0 is listed as slot 1.
  for (size_t i = 0; i < shelf.slot->size(); ++i)
    if (!(*shelf.slot)[i].isSet) out.push_back(static_cast<int>(i) + 1);
  return out;
}

// Only the list is consulted, not the shelf: a slot filled by other means after the list was made
// can still be drawn.
std::optional<int> drawSlot(std::vector<int>& free) {
  if (free.empty()) return std::nullopt;
  return lessonDraw::takeRandom(free);
}

}  // namespace shelfFill
