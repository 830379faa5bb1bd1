// A shelf filled with items: the shelf built from one record (which shelf, its scale, its centre and the cell
// size its compartments are cut into) and items stood on its slots, each lifted so that it stands on the
// slot's floor. Slots are taken in order, at random from a list of free ones, or the first free one.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "class/classShelf.hpp"

namespace shelfFill {

struct ShelfSpec {
  int type = 1400;                      // a shelf 1 to 10 or a cabinet 800, 1400, 1600
  std::optional<int> compartments;      // cabinets: the divider boards
  double sx = 1;                        // the picture's scale across
  std::optional<double> sy;             // and up (sx when absent)
  double x = 400, y = 240;              // the picture's centre
  double cellWidth = 100, cellHeight = 100;  // the slots
};

// Builds the shelf into parent, scaled, placed and cut into slots; null for an unknown shelf.
std::shared_ptr<classShelf::Shelf> build(engine::Group& parent, const ShelfSpec& spec);

// ---- lifts: how far above the slot's floor an object's centre stands
// Half the object's own height at scale (the usual rule: a picture's natural height times its scale / 2).
double liftAtScale(const engine::DisplayObject& o, double scale);
// Half the object's height as drawn now (its y scale included).
double halfDrawnHeight(const engine::DisplayObject& o);

// Stands object on slot, its centre lift above the slot's floor; the slot used, or nothing when there is none.
std::optional<int> standOnSlot(classShelf::Shelf& shelf, const std::shared_ptr<engine::DisplayObject>& object,
                               int slot, double lift);
// The same on the first free slot.
std::optional<int> standOnFirstFree(classShelf::Shelf& shelf, const std::shared_ptr<engine::DisplayObject>& object,
                                    double lift);

// The numbers of the shelf's free slots, in order.
std::vector<int> freeSlots(const classShelf::Shelf& shelf);
// A slot drawn uniformly from the list and taken out of it; nothing when the list is empty.
std::optional<int> drawSlot(std::vector<int>& free);

}  // namespace shelfFill
