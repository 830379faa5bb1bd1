/*
 * Turns a fixed list of item names per colour into records with a picture and its size, looked up
 * in the catalogue once and kept in a static table. The table is built on the first lookup by
 * colour, and later lookups return references into it.
 */
#include "scene/color/colour_things.hpp"

#include <map>

#include "source/dataImage.hpp"

namespace colourThings {

namespace {

// A thing by its catalogue name: its picture and the picture's size are the catalogue's.
Thing item(const std::string& name) {
  const auto row = dataImage::getItemFromName(name);
  // A name without a catalogue row still gets an entry, with an empty picture path and size 0 by
  // 0.
  if (!row) return {name, "", 0, 0};
  return {name, row->image, double(row->width), double(row->height)};
}

const std::map<std::string, std::vector<Thing>, std::less<>>& table() {
  static const std::map<std::string, std::vector<Thing>, std::less<>> t = [] {
    const std::map<std::string, std::vector<std::string>> names = {
        {"red", {"cap", "shorts", "apple", "tomato"}},
        {"yellow", {"banana", "lemon", "mango"}},
        {"purple", {"eggplant", "grapes"}},
        {"pink", {"blouse", "car"}},
        {"green", {"watermelon", "candy", "bicycle"}},
        {"blue", {"bowtie", "notebook", "schoolbag"}},
        {"orange", {"orange", "skirt", "carrot"}},
    };
    std::map<std::string, std::vector<Thing>, std::less<>> out;
    for (const auto& [colour, list] : names)
      for (const auto& name : list) out[colour].push_back(item(name));
    return out;
  }();
  return t;
}

}  // namespace

// The table's map iterates alphabetically, blue first, so it cannot supply this order.
const std::vector<std::string>& colourOrder() {
  static const std::vector<std::string> order{"red", "yellow", "pink", "green", "blue", "orange", "purple"};
  return order;
}

const std::vector<Thing>& thingsOf(const std::string& colour) {
  static const std::vector<Thing> none;
  auto it = table().find(colour);
  return it == table().end() ? none : it->second;
}

}  // namespace colourThings
