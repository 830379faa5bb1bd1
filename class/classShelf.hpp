// Shelves that lessons lay items out on: a fixed table of shelf pictures with their compartments, and the
// Shelf, which cuts its compartments into a grid of equal cells (slots) and stands objects on them.
//
// Index: ShelfRow and shelfTable · ShelfSlot, SetOptions · Shelf (picture, bounds, slots, placing) · getShelf.
//
// A Shelf group stays at its parent's origin, unscaled: only its picture is scaled and moved, so its bounds
// and slots are in the parent's coordinates. A lesson can fly an object in the parent to a slot's x, y and
// then hand it to setObject, or move items between two shelves that share one parent.
//
// Calling order in every lesson: getShelf, insert the shelf into the lesson's group, setShelfScale,
// setShelfPosition, createSlot, then one setObject per item.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/display.hpp"
#include "engine/picture.hpp"

namespace classShelf {

// One row of the shelf table. Compartments are rectangles in the picture's own pixels, top one first.
struct ShelfRow {
  int type = 0;
  std::string image;
  // The point of the picture, in its own pixels, that lands on the picture's position.
  double xCenter = 0, yCenter = 0;
  std::vector<engine::Bounds> contentBounds;
  // The divider picture; cabinets only (empty otherwise).
  std::string compartment;
};

// The 13 rows: shelves 1 to 10 (row 7 repeats row 6, type included) and the cabinets 800, 1400 and 1600.
const std::vector<ShelfRow>& shelfTable();

// One cell of the grid: its centre in the shelf's coordinates, and whether an object is set on it.
struct ShelfSlot {
  double x = 0, y = 0;
  bool isSet = false;
};

// The record form of setObject's arguments: the slot (the first free one when absent), the placement and
// the object's half height (or half width for "left"/"right").
struct SetOptions {
  std::optional<int> idx;
  std::string pos = "center";
  std::optional<double> px;
};

class Shelf : public engine::Group {
 public:
  // Builds the picture for a table row; cabinets get `dividers` divider boards (0, 1 or 2).
  Shelf(const ShelfRow& row, int dividers);

  // The shelf picture: for a cabinet a group of its body and divider pictures. Bursts start from it.
  std::shared_ptr<engine::DisplayObject> image;
  // Cabinets only: the body and the divider pictures (compartments2 with two dividers).
  std::shared_ptr<engine::Picture> body, compartments1, compartments2;
  // Placed objects go in here; it stays at the shelf's origin, unscaled.
  std::shared_ptr<engine::Group> contentGroup;
  // The compartments in the shelf's coordinates, top one first; worked out again after every scale or move.
  std::vector<engine::Bounds> bounds;
  // The cell size last given to createSlot.
  double slotWidth = 0, slotHeight = 0;
  // The slots in slot-number order (slot n is slot[n - 1]); absent until createSlot has run.
  std::optional<std::vector<ShelfSlot>> slot;

  // The picture's scales become sx and sy (both sx when sy is absent); bounds follow.
  void setShelfScale(double sx, std::optional<double> sy = std::nullopt);
  // The picture's centre goes to (x, y); bounds follow.
  void setShelfPosition(double x, double y);
  // Replaces the slots by free cells of w x h cut from the current bounds; placed objects are not touched.
  void createSlot(double w, double h);
  // The lowest slot number whose slot is free; nothing when every slot is set (or there are none).
  std::optional<int> getIdx() const;
  // The shelf's own record of slot idx (of slot getIdx() when absent), not a copy: a change to its x or y
  // moves that slot for every later placement. Null when there is no such slot.
  ShelfSlot* getSlotXY(std::optional<int> idx = std::nullopt);
  // Puts obj into the content group and places it on slot idx by pos ("center", "top", "bottom", "left",
  // "right"; anything else leaves its position alone); the slot becomes set and obj's slot number idx.
  // Returns the slot used. With no such slot nothing happens: the result is empty and a debug line is printed.
  std::optional<int> setObject(const std::shared_ptr<engine::DisplayObject>& obj, int idx,
                               std::string_view pos = "center", std::optional<double> px = std::nullopt);
  std::optional<int> setObject(const std::shared_ptr<engine::DisplayObject>& obj, const SetOptions& options);
  // Marks slot idx free, or every slot without a number. The object is not moved and keeps its slot number.
  void clearObject(std::optional<int> idx = std::nullopt);
  // The slot number this shelf last gave obj with setObject (kept after clearObject); nothing if none.
  std::optional<int> isShelfSlot(const engine::DisplayObject& obj) const;
  // Removes the dividers, the body, the picture, the content group with every object in it, and the shelf.
  void removeObject();

  const ShelfRow& row() const { return row_; }

 private:
  void updateBounds();

  ShelfRow row_;
  std::unordered_map<uint64_t, int> placed_;  // object serial -> its slot number
};

// A shelf of type 1 to 10 (the table row at that position) or a cabinet 800, 1400 or 1600 with
// `compartments` dividers (1 or 2; anything else gives none). Bounds are worked out with the picture at
// scale 1 at (0, 0). Any other type is refused: null and a debug line.
std::shared_ptr<Shelf> getShelf(int type, std::optional<int> compartments = std::nullopt);

}  // namespace classShelf
