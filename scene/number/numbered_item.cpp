/*
 * Stacks the numeral on the item's picture in one group and centres the group last, once both
 * children and the numeral's scale are set.
 */
#include "scene/number/numbered_item.hpp"

NumberedItem newNumberedItem(engine::Group* parent, const std::string& itemImage, int n) {
  NumberedItem item;
  item.number = n;
  item.group = engine::newGroup(parent);
  item.group->name = "numbered" + std::to_string(n);
  item.bubble = engine::newImage(item.group.get(), itemImage);
  item.image = engine::newImage(item.group.get(), "images/number/" + std::to_string(n) + ".png");
  item.image->setScale(0.5);
  item.group->centreOnContent();
  return item;
}
