/*
 * Builds the wide cabinet from a lesson's layout and seats things on it, passing both jobs to
 * shelfFill; only the cabinet type and the number of dividers are fixed here.
 */
#include "scene/compare/wide_shelf.hpp"

#include "class/lesson/shelf_fill.hpp"

namespace wideShelf {

namespace {
constexpr int kCabinet = 1400;
constexpr int kDividers = 2;
}  // namespace

std::shared_ptr<classShelf::Shelf> build(engine::Group& parent, const Layout& layout) {
  return shelfFill::build(parent, {.type = kCabinet, .compartments = kDividers, .sx = layout.sx, .sy = layout.sy,
                                   .x = layout.x, .y = layout.y, .cellWidth = layout.cellWidth,
                                   .cellHeight = layout.cellHeight});
}

// The lift is read from the thing's drawn height at the moment of the call, so its scale has to be
// set first.
std::optional<int> stand(classShelf::Shelf& shelf, const std::shared_ptr<engine::DisplayObject>& thing, int slot) {
  return shelfFill::standOnSlot(shelf, thing, slot, shelfFill::halfDrawnHeight(*thing));
}

}  // namespace wideShelf
