// The wide shelf: the wide cabinet with two divider boards, three levels one above the other. The lessons
// that lay things out on it each give their own scale, centre and slot size; a thing stands on its slot with
// its lower edge on the slot's floor.
#pragma once

#include <memory>
#include <optional>

#include "class/classShelf.hpp"

namespace wideShelf {

// How a lesson lays the wide shelf out, in the units of the group it goes into.
struct Layout {
  double sx = 0.5, sy = 0.5;  // the picture's scale across and down
  double x = 400, y = 240;    // the picture's centre
  double cellWidth = 100, cellHeight = 100;  // the slots
};

// Builds the wide shelf into parent, scaled, placed and cut into slots: level by level from the top, left
// to right within a level.
std::shared_ptr<classShelf::Shelf> build(engine::Group& parent, const Layout& layout);

// Stands the thing on the slot, its lower edge on the slot's floor (its centre half its drawn height above);
// the slot used, or nothing when there is no such slot.
std::optional<int> stand(classShelf::Shelf& shelf, const std::shared_ptr<engine::DisplayObject>& thing, int slot);

}  // namespace wideShelf
