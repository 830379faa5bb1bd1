// Things of a colour: for each colour the catalogue items that are all of that colour, each with its picture and
// the picture's size as the catalogue gives them (the size it is laid out by), and the order of the colours.
#pragma once

#include <string>
#include <vector>

namespace colourThings {

struct Thing {
  std::string name;
  std::string image;
  double width = 0, height = 0;
};

// The colours in their order: red, yellow, pink, green, blue, orange, purple.
const std::vector<std::string>& colourOrder();
// The things of a colour, none for a colour without things.
const std::vector<Thing>& thingsOf(const std::string& colour);

}  // namespace colourThings
