// School things in one shared frame: each kind (book, notebook, compasses, scissors, pencil, eraser) is one or
// two pictures laid on the kind's own centre of the frame, turned as the kind is, so that one kind can stand
// alone or the kinds together make a set. One picture of each kind takes the paint; the other keeps its
// colours. Also the painting lessons' colour record and their table with its cloth.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/geometry.hpp"
#include "engine/picture.hpp"

namespace schoolThings {

// A paint colour: its components and its word (also its voice in "colors").
struct Paint {
  engine::Color rgb;
  std::string word;
};
// The paints of the words, in their order: red, yellow, blue, green, pink, purple, orange (blue is 254/255).
std::vector<Paint> paints(const std::vector<std::string>& words);

struct Kind {
  std::string name;                   // also its name's voice in "schools"
  std::vector<std::string> pictures;  // bottom to top
  engine::Point centre;               // of every picture, in the frame
  double rotation = 0;                // degrees, clockwise
  size_t tinted = 0;                  // the picture that takes the paint
  std::string marker;                 // the picture that marks the kind's gap in a set
};

// The six kinds in this order: book, notebook, compasses, scissors, pencil, eraser.
const std::vector<Kind>& kinds();
// The kind of that name, or null.
const Kind* kind(const std::string& name);

// A kind drawn into a group.
struct Drawn {
  std::vector<std::shared_ptr<engine::Picture>> pictures;  // bottom to top
  std::shared_ptr<engine::Picture> tinted, marker;
};
// Adds the kind's pictures to the group in the frame's coordinates, each at the given scale.
Drawn draw(engine::Group& into, const Kind& k, double scale = 1);

// A table with a cloth hanging over its front, the cloth in a random material colour.
struct Table {
  std::shared_ptr<engine::Picture> table, cloth, clothColour;
  void remove();
};
Table buildTable(engine::Group& into, double x, double tableY, double clothY, double xScale, double yScale);

}  // namespace schoolThings
