/*
 * Builds a shelf picture from a table row and turns its compartments into numbered cells that
 * objects are placed on. Data runs one way: the row's pixel rectangles become bounds, bounds are
 * cut into slots, and a slot's centre places an object. Scaling or moving refreshes only the
 * bounds, so createSlot has to come after both or the cells stay where the shelf was. Slot numbers
 * start at 1 while the list starts at 0.
 */
#include "class/classShelf.hpp"

#include <cmath>

#include "class/init.hpp"

namespace classShelf {
namespace {

using engine::Bounds;

// A cell that reaches a compartment's edge exactly still fits; the scales lessons use (0.45 ...) would
// otherwise lose such a cell to rounding.
constexpr double kEdge = 1e-6;

// Cabinet dividers: a compartment ends 25 above a divider's centre and the next begins 15 below it.
constexpr double kAboveDivider = 25, kBelowDivider = 15;

bool isCabinet(int type) { return type == 800 || type == 1400 || type == 1600; }

// Types 1 to 10 are found by position, not by the stored type, since the seventh row stores 6; the
// cabinets after them are searched by type. Type 7 gives t[6], type 1400 is found by the scan, and
// 11 gives null.
const ShelfRow* rowFor(int type) {
  const std::vector<ShelfRow>& t = shelfTable();
  if (type >= 1 && type <= 10) return &t[size_t(type - 1)];
  for (size_t i = 10; i < t.size(); ++i)
    if (t[i].type == type) return &t[i];
  return nullptr;
}

// The divider centres of a cabinet with n dividers.
std::vector<double> dividerCentres(int n) {
  if (n == 1) return {355};
  if (n == 2) return {245, 460};
  return {};
}

}  // namespace

const std::vector<ShelfRow>& shelfTable() {
  static const std::vector<ShelfRow> table = {
      {1, "images/shelf/shelf1.png", 607, 355, {{55, 85, 1150, 240}, {55, 297, 1150, 467}, {55, 520, 1150, 675}}, {}},
      {2, "images/shelf/shelf2.png", 300.5, 361.5, {{25, 230, 575, 390}, {25, 420, 575, 580}}, {}},
      {3, "images/shelf/shelf3.png", 436.5, 361.5, {{25, 230, 850, 390}, {25, 420, 850, 580}}, {}},
      {4, "images/shelf/shelf4.png", 700.5, 361.5, {{45, 230, 1360, 390}, {45, 420, 1360, 580}}, {}},
      {5, "images/shelf/shelf5.png", 200, 371,
       {{40, 90, 360, 195}, {40, 224, 360, 330}, {40, 360, 360, 465}, {40, 495, 360, 600}}, {}},
      {6, "images/shelf/shelf6.png", 463, 387, {{65, 110, 865, 350}, {55, 392, 865, 595}}, {}},
      {6, "images/shelf/shelf6.png", 463, 387, {{65, 110, 865, 350}, {55, 392, 865, 595}}, {}},
      {8, "images/shelf/shelf8.png", 759, 412.5, {{70, 60, 1455, 365}, {70, 375, 1455, 720}}, {}},
      {9, "images/shelf/shelf9.png", 302.5, 317, {{30, 50, 575, 285}, {30, 320, 575, 555}}, {}},
      {10, "images/shelf/shelf10.png", 702, 400, {{75, 5, 1315, 220}, {75, 275, 1315, 490}}, {}},
      {800, "images/shelf/shelf800_1.png", 400, 375, {{50, 40, 750, 650}}, "images/shelf/shelf800_2.png"},
      {1400, "images/shelf/shelf1400_1.png", 700, 375, {{50, 40, 1350, 650}}, "images/shelf/shelf1400_2.png"},
      {1600, "images/shelf/shelf1600_1.png", 800, 375, {{50, 40, 1550, 650}}, "images/shelf/shelf1600_2.png"},
  };
  return table;
}

Shelf::Shelf(const ShelfRow& row, int dividers) : row_(row) {
  if (isCabinet(row.type)) {
    auto cabinet = engine::newGroup();
    body = engine::newImage(cabinet.get(), row.image);
    body->setPosition(row.xCenter, row.yCenter);
    std::vector<double> centres = dividerCentres(dividers);
    for (size_t i = 0; i < centres.size(); ++i) {
      auto divider = engine::newImage(cabinet.get(), row.compartment);
      divider->setPosition(row.xCenter, centres[i]);
      (i == 0 ? compartments1 : compartments2) = divider;
    }
    if (!centres.empty()) {
      // A copy, because the clear that follows destroys the rectangle it comes from.
      const Bounds whole = row.contentBounds.front();
      row_.contentBounds.clear();
      // Each divider closes the compartment above it and opens the one below. The whole from 40 to
      // 650 with centres 245 and 460 becomes 40 to 220, 260 to 435 and 475 to 650.
      double top = whole.yMin;
      for (double c : centres) {
        row_.contentBounds.push_back({whole.xMin, top, whole.xMax, c - kAboveDivider});
        top = c + kBelowDivider;
      }
      row_.contentBounds.push_back({whole.xMin, top, whole.xMax, whole.yMax});
    }
    // The body's centre is the picture's centre, whatever size the picture files have.
    cabinet->pivotX = row.xCenter;
    cabinet->pivotY = row.yCenter;
    image = cabinet;
  } else {
    image = engine::newImage(nullptr, row.image);
  }
  add(image);
  contentGroup = engine::newGroup(this);
  updateBounds();
}

// Starts from the row's pixel rectangles each time, so repeated scaling does not add up. The
// distance from the picture's centre is scaled, then shifted by its position: an undivided 800
// cabinet at scale 0.5 and (600, 400) has its left edge at (50 - 400) * 0.5 + 600 = 425 and its
// bottom at (650 - 375) * 0.5 + 400 = 537.5.
void Shelf::updateBounds() {
  bounds.clear();
  const double sx = image->xScale, sy = image->yScale, X = image->x, Y = image->y;
  for (const Bounds& r : row_.contentBounds)
    bounds.push_back({(r.xMin - row_.xCenter) * sx + X, (r.yMin - row_.yCenter) * sy + Y,
                      (r.xMax - row_.xCenter) * sx + X, (r.yMax - row_.yCenter) * sy + Y});
}

void Shelf::setShelfScale(double sx, std::optional<double> sy) {
  image->setScale(sx, sy.value_or(sx));
  updateBounds();
}

void Shelf::setShelfPosition(double x, double y) {
  image->setPosition(x, y);
  updateBounds();
}

void Shelf::createSlot(double w, double h) {
  slotWidth = w;
  slotHeight = h;
  slot.emplace();
  // Written as a negation so that NaN is refused too. A zero size would never reach an edge and
  // the loops would not end. After a refusal the list exists but is empty.
  if (!(w > 0) || !(h > 0)) {
    print("classShelf: createSlot needs a positive cell size, got " + std::to_string(w) + " x " +
               std::to_string(h));
    return;
  }
  // Rows are filled from the bottom up and each from left to right, with numbering running on into
  // the next compartment. One from (50, 40) to (750, 650) cut by 200 x 300 gets slots 1 to 3 at y
  // 500 and 4 to 6 at y 200; a fourth column would end at 850, past the edge.
  for (const Bounds& b : bounds) {
    for (int row = 1;; ++row) {
      const double y = b.yMax - (row - 0.5) * h;
      if (y - h / 2 < b.yMin - kEdge) break;
      for (int column = 1;; ++column) {
        const double x = b.xMin + (column - 0.5) * w;
        if (x + w / 2 > b.xMax + kEdge) break;
        slot->push_back({x, y, false});
      }
    }
  }
}

std::optional<int> Shelf::getIdx() const {
  if (!slot) return std::nullopt;
  for (size_t i = 0; i < slot->size(); ++i)
    if (!(*slot)[i].isSet) return int(i) + 1;
  return std::nullopt;
}

// The pointer leads into the slot list, so it must not be kept across createSlot, which replaces
// that list.
ShelfSlot* Shelf::getSlotXY(std::optional<int> idx) {
  if (!idx) idx = getIdx();
  if (!slot || !idx || *idx < 1 || size_t(*idx) > slot->size()) return nullptr;
  return &(*slot)[size_t(*idx - 1)];
}

std::optional<int> Shelf::setObject(const std::shared_ptr<engine::DisplayObject>& obj, int idx,
                                    std::string_view pos, std::optional<double> px) {
  ShelfSlot* s = getSlotXY(idx);
  if (!s || !obj) {
    print("classShelf: setObject found no slot " + std::to_string(idx) + " (" +
               std::to_string(slot ? slot->size() : 0) + " slots)");
    return std::nullopt;
  }
  contentGroup->add(obj);
  // Half sizes after the object's own scale; the absolute value keeps a mirrored object's half
  // positive. On a slot at y 200 and 300 high, an object 80 high at scale 0.5 goes to 200 - 150 +
  // 20 = 70 for "top".
  const double e = px.value_or(obj->height() * std::abs(obj->yScale) / 2);
  const double ew = px.value_or(obj->width() * std::abs(obj->xScale) / 2);
  if (pos == "center") {
    obj->setPosition(s->x, s->y);
  } else if (pos == "top") {
    obj->setPosition(s->x, s->y - slotHeight / 2 + e);
  } else if (pos == "bottom") {
    obj->setPosition(s->x, s->y + slotHeight / 2 - e);
  } else if (pos == "left") {
    obj->setPosition(s->x - slotWidth / 2 + ew, s->y);
  } else if (pos == "right") {
    obj->setPosition(s->x + slotWidth / 2 - ew, s->y);
  }
  s->isSet = true;
  // Placing the object again overwrites its number, while the slot it had before stays set until
  // clearObject.
  placed_[obj->serial()] = idx;
  return idx;
}

std::optional<int> Shelf::setObject(const std::shared_ptr<engine::DisplayObject>& obj, const SetOptions& options) {
  std::optional<int> idx = options.idx ? options.idx : getIdx();
  if (!idx) {
    print("classShelf: setObject found no free slot");
    return std::nullopt;
  }
  return setObject(obj, *idx, options.pos, options.px);
}

void Shelf::clearObject(std::optional<int> idx) {
  if (!slot) return;
  if (!idx) {
    for (ShelfSlot& s : *slot) s.isSet = false;
    return;
  }
  if (ShelfSlot* s = getSlotXY(*idx)) s->isSet = false;
}

std::optional<int> Shelf::isShelfSlot(const engine::DisplayObject& obj) const {
  auto it = placed_.find(obj.serial());
  if (it == placed_.end()) return std::nullopt;
  return it->second;
}

void Shelf::removeObject() {
  // A plain shelf has none of these parts and a cabinet may lack dividers, hence the null test.
  for (auto* part : {&compartments2, &compartments1, &body})
    if (*part) (*part)->remove();
  image->remove();
  contentGroup->remove();
  remove();
}

std::shared_ptr<Shelf> getShelf(int type, std::optional<int> compartments) {
  const ShelfRow* row = rowFor(type);
  if (!row) {
    print("classShelf: there is no shelf of type " + std::to_string(type));
    return nullptr;
  }
  return std::make_shared<Shelf>(*row, isCabinet(type) ? compartments.value_or(0) : 0);
}

}  // namespace classShelf
