// Baskets of items: a basket heaped with copies of one catalogue item (fill mode), or holding exactly a
// given number of copies (count mode), for the number, word and shopping lessons.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/picture.hpp"
#include "source/dataImage.hpp"

namespace classCreate {

// A basket centred on its position. Back to front: the basket's back picture, the tray area (a transparent
// filler W x H from its top-left corner at (0, 0), which answers touches), the copies, the basket's front.
class Tray : public engine::Group {
 public:
  std::shared_ptr<engine::Picture> basket1, bg, basket2;
  // The copies in grid order: rows from the top, left to right.
  std::vector<std::shared_ptr<engine::Picture>> object;
  // The count in count mode; absent in fill mode.
  std::optional<int> number;
  // The item's name.
  std::string name;
  // The tray area and the scale of the copies, as laid out.
  double areaWidth = 0, areaHeight = 0, copyScale = 0;
  // The basket style drawn (1 to 3; 4 to 6 for a wide basket).
  int style = 0;
};

// A tray of the item (a random item of a random category when absent): heaped full without a number, or
// holding exactly number copies (0 or more) with one.
std::shared_ptr<Tray> createTrayObject(std::optional<dataImage::CatalogueItem> item = std::nullopt,
                                       std::optional<int> number = std::nullopt);
// The same tray again: an older name of createTrayObject.
std::shared_ptr<Tray> createTray2Object(std::optional<dataImage::CatalogueItem> item = std::nullopt,
                                        std::optional<int> number = std::nullopt);

}  // namespace classCreate
