// A numbered item: a picture of the visit's item with the numeral n over it, both on one centre. The group is
// placed by that centre. Shelf items, their ghosts and the answer cards of "what comes after / before" are all
// numbered items of one item.
#pragma once

#include <memory>
#include <string>

#include "engine/display.hpp"
#include "engine/picture.hpp"

struct NumberedItem {
  std::shared_ptr<engine::Group> group;
  std::shared_ptr<engine::Picture> bubble;  // the item's picture at its natural size
  std::shared_ptr<engine::Picture> image;   // the numeral at scale 0.5
  int number = 0;
};

// Builds the numbered item of the item picture and n into parent (none: not inserted).
NumberedItem newNumberedItem(engine::Group* parent, const std::string& itemImage, int n);
