/*
 * Keeps a fixed catalogue of pictures in six categories and answers questions about it: by name,
 * by category, by first letter or by random draw. The catalogue is built once, on the first call
 * of categories(), and does not change afterwards, so the pointers and references given out stay
 * good until the program ends. Named lookups report an unknown name or category with an empty
 * result, while leaving the argument out asks for a random choice. The one value that changes is
 * gNumberSet, which selects the folder of the math pictures.
 */
#include "source/dataImage.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/random.hpp"

namespace dataImage {
namespace {

// A row as written below: the name, its natural width and height, its size class and, for the four items
// whose picture breaks the path rule, the picture file's own name.
struct Written {
  const char* name;
  int width, height, size;
  const char* file = nullptr;
};

// Each name stands in both members: names allows a draw by position and keeps the written order,
// rows finds the data by name. The draws rely on the two agreeing.
struct Category {
  std::string name;
  std::vector<std::string> names;  // list order
  CatalogueTable rows;
};

// Turns the written rows into a category and derives each picture path: "belt" in clothes gives
// images/clothes/belt.png, while "tshirt", with its own file name, gives
// images/clothes/t-shirt.png. A name written twice would stand twice in names and so be drawn
// twice as often.
Category build(const char* cate, std::initializer_list<Written> written) {
  Category c;
  c.name = cate;
  for (const Written& s : written) {
    std::string file = s.file ? s.file : s.name;
    c.names.emplace_back(s.name);
    c.rows.emplace(s.name, CatalogueRow{"images/" + c.name + "/" + file + ".png", s.width, s.height, s.size});
  }
  return c;
}

// The order of the six is fixed, because the accessors below pick a category by its position, from
// clothes at 0 to vegetables at 5. A further category needs a larger array, a wider draw in
// randomCategory() and accessors of its own.
const std::array<Category, 6>& categories() {
  static const std::array<Category, 6> all = {
      build("clothes", {{"belt", 280, 79, 1},       {"blouse", 260, 241, 3},   {"boots", 185, 260, 2},
                        {"cap", 260, 195, 2},       {"dress", 205, 260, 3},    {"glasses", 260, 91, 1},
                        {"gloves", 260, 241, 2},    {"hat", 260, 205, 2},      {"jacket", 260, 218, 3},
                        {"jeans", 138, 260, 3},     {"raincoat", 230, 270, 3}, {"sandals", 260, 123, 2},
                        {"scarf", 179, 260, 1},     {"shirt", 258, 260, 3},    {"shoes", 260, 170, 2},
                        {"shorts", 260, 247, 3},    {"skirt", 250, 210, 3},    {"slippers", 260, 140, 2},
                        {"socks", 236, 260, 1},     {"sweater", 260, 240, 3},  {"bowtie", 260, 130, 1},
                        {"trousers", 160, 280, 3},  {"tshirt", 202, 275, 3, "t-shirt"},
                        {"watch", 226, 260, 1},     {"tie", 110, 280, 1}}),
      build("foods", {{"bread", 260, 251, 1},     {"cake", 201, 260, 3},      {"candy", 260, 258, 1},
                      {"cereal", 260, 219, 3},    {"cheese", 260, 223, 1},    {"chicken", 251, 260, 3},
                      {"coffee", 258, 260, 2},    {"egg", 195, 260, 1},       {"fish", 260, 177, 2},
                      {"hamburger", 247, 260, 2}, {"hotdog", 260, 225, 1},    {"icecream", 131, 260, 1, "ice-cream"},
                      {"juice", 171, 260, 2},     {"milk", 93, 280, 2},       {"sandwich", 245, 245, 2},
                      {"chocolate", 260, 256, 2}, {"cookie", 260, 254, 1},    {"salad", 260, 205, 3},
                      {"water", 150, 230, 2},     {"pizza", 209, 260, 3}}),
      build("fruits", {{"melon", 228, 260, 3},     {"papaya", 190, 260, 3},    {"apple", 256, 274, 2},
                       {"avocado", 256, 260, 2},   {"banana", 232, 260, 2},    {"cherry", 205, 260, 1},
                       {"grapes", 226, 260, 2},    {"kiwi", 258, 260, 2},      {"lemon", 260, 219, 1},
                       {"mango", 260, 256, 2},     {"orange", 256, 260, 2},    {"peach", 260, 254, 2},
                       {"pear", 180, 260, 2},      {"pineapple", 210, 299, 3},
                       {"strawberry", 215, 270, 1, "strawberry3"},             {"watermelon", 260, 217, 3}}),
      build("schools", {{"blackboard", 280, 220, 3}, {"crayon", 213, 250, 1, "crayon1"},
                        {"chalk", 250, 130, 1},      {"gluestick", 110, 260, 1}, {"pen", 258, 260, 1},
                        {"sharpener", 210, 170, 1},  {"stapler", 270, 150, 1},   {"worldglobe", 230, 280, 3},
                        {"clock", 223, 260, 2},      {"book", 220, 260, 2},      {"calculator", 260, 260, 2},
                        {"compasses", 200, 270, 1},  {"eraser", 250, 83, 1},     {"ink", 190, 230, 1},
                        {"notebook", 220, 260, 2},   {"pencil", 260, 260, 1},    {"ruler", 260, 76, 2},
                        {"schoolbag", 254, 260, 3},  {"scissors", 260, 256, 1}}),
      build("toys", {{"boat", 236, 260, 3},       {"scooter", 247, 260, 3},  {"telephone", 260, 225, 3},
                     {"duck", 232, 260, 2},       {"motorcycle", 260, 164, 3}, {"airplane", 260, 258, 3},
                     {"ball", 260, 258, 3},       {"balloon", 181, 260, 3},  {"bicycle", 260, 187, 3},
                     {"block", 230, 230, 2},      {"puzzle", 249, 260, 2},   {"car", 260, 165, 3},
                     {"doll", 221, 260, 3},       {"drum", 249, 260, 3},     {"guitar", 258, 260, 3},
                     {"kite", 260, 247, 3},       {"rattle", 260, 258, 2},   {"robot", 260, 260, 3},
                     {"teddybear", 223, 260, 3},  {"yoyo", 251, 260, 2}}),
      build("vegetables", {{"broccoli", 258, 260, 3}, {"corn", 258, 260, 2},        {"pumpkin", 260, 247, 3},
                           {"cabbage", 223, 260, 3},  {"carrot", 260, 226, 2},      {"cauliflower", 260, 240, 3},
                           {"pepper", 195, 260, 1},   {"cucumber", 260, 234, 2},    {"eggplant", 260, 247, 2},
                           {"garlic", 209, 260, 1},   {"mushroom", 249, 260, 1},    {"onion", 225, 260, 1},
                           {"potato", 260, 245, 1},   {"tomato", 250, 246, 1}}),
  };
  return all;
}

// The match is exact, including case; an unknown category gives null.
const Category* find(std::string_view cate) {
  for (const Category& c : categories())
    if (c.name == cate) return &c;
  return nullptr;
}

// Copies a row into an item that stands on its own. The category is left empty here;
// getItemFromCate() alone fills it in.
CatalogueItem itemOf(const std::string& name, const CatalogueRow& row) {
  return CatalogueItem{row.image, name, row.width, row.height, static_cast<double>(row.size), std::nullopt};
}

// One uniform draw of a position in the list.
const std::string& pick(const std::vector<std::string>& names) {
  // engine::random(n) counts from 1 to n, so 1 is taken off to get an index: with the 25 clothes,
  // a draw of 25 gives index 24. The list must not be empty, and the result refers into it, so the
  // list has to outlive its use.
  return names[static_cast<size_t>(engine::random(static_cast<int64_t>(names.size())) - 1)];
}

// No name means a random item; a name that is not in the category means an empty result. An empty
// string counts as a name and is looked up like one.
std::optional<CatalogueItem> fromCategory(const Category& c, std::optional<std::string_view> name) {
  if (!name) {
    const std::string& n = pick(c.names);
    // The lookup needs no test for a miss, since build() enters each name in both the list and the
    // table.
    return itemOf(n, c.rows.find(n)->second);
  }
  auto it = c.rows.find(*name);
  if (it == c.rows.end()) return std::nullopt;
  return itemOf(it->first, it->second);
}

// The six categories are equally likely whatever their length, so single items are not: one of the
// 14 vegetables comes up once in 84 draws on average, one of the 25 clothes once in 150.
const Category& randomCategory() { return categories()[static_cast<size_t>(engine::random(6) - 1)]; }

// The current picture set, 1 or 2. It is shared by the whole program and changed only by load()
// and randomSet().
int gNumberSet = 1;

}  // namespace

// These six return the catalogue's own tables, not copies.
const CatalogueTable& clothes() { return categories()[0].rows; }
const CatalogueTable& foods() { return categories()[1].rows; }
const CatalogueTable& fruits() { return categories()[2].rows; }
const CatalogueTable& schools() { return categories()[3].rows; }
const CatalogueTable& toys() { return categories()[4].rows; }
const CatalogueTable& vegetables() { return categories()[5].rows; }

const CatalogueTable* table(std::string_view cate) {
  const Category* c = find(cate);
  return c ? &c->rows : nullptr;
}

// The list keeps the order in which the items are written above, which the table need not do.
const std::vector<std::string>* nameList(std::string_view cate) {
  const Category* c = find(cate);
  return c ? &c->names : nullptr;
}

std::optional<CatalogueItem> getClothes(std::optional<std::string_view> name) { return fromCategory(categories()[0], name); }
std::optional<CatalogueItem> getFood(std::optional<std::string_view> name) { return fromCategory(categories()[1], name); }
std::optional<CatalogueItem> getFruit(std::optional<std::string_view> name) { return fromCategory(categories()[2], name); }
std::optional<CatalogueItem> getSchool(std::optional<std::string_view> name) { return fromCategory(categories()[3], name); }
std::optional<CatalogueItem> getToy(std::optional<std::string_view> name) { return fromCategory(categories()[4], name); }
std::optional<CatalogueItem> getVegetable(std::optional<std::string_view> name) { return fromCategory(categories()[5], name); }

// The name getters return copies, so a caller may shuffle or shorten its list without touching the
// catalogue.
std::vector<std::string> getClothesName() { return categories()[0].names; }
std::vector<std::string> getFoodName() { return categories()[1].names; }
std::vector<std::string> getFruitName() { return categories()[2].names; }
std::vector<std::string> getSchoolName() { return categories()[3].names; }
std::vector<std::string> getToyName() { return categories()[4].names; }
std::vector<std::string> getVegetableName() { return categories()[5].names; }

std::vector<std::string> getCategory() {
  std::vector<std::string> out;
  for (const Category& c : categories()) out.push_back(c.name);
  return out;
}

// Without a category one is drawn first and then an item within it; an unknown category gives an
// empty result.
std::optional<CatalogueItem> getItemFromCate(std::optional<std::string_view> cate) {
  const Category* c = cate ? find(*cate) : &randomCategory();
  if (!c) return std::nullopt;
  // A draw without a name always yields an item, so the result is used without a test. The
  // category is then noted in it, because a caller that named none has no other way to learn which
  // was drawn.
  auto item = fromCategory(*c, std::nullopt);
  item->cate = c->name;
  return item;
}

// Like getItemFromCate(), but one name is kept out of the draw and the item's category stays
// empty. A name that is not in the chosen category removes nothing, so the draw is then over the
// full list.
std::optional<CatalogueItem> getItemFromCateExcept(std::optional<std::string_view> cate, std::string_view except) {
  const Category* c = cate ? find(*cate) : &randomCategory();
  if (!c) return std::nullopt;
  // The name is taken out of a copy, so the catalogue stays whole. The shortest category has 14
  // names, which leaves at least 13 to draw from.
  std::vector<std::string> names = c->names;
  names.erase(std::remove(names.begin(), names.end(), except), names.end());
  const std::string& n = pick(names);
  return itemOf(n, c->rows.find(n)->second);
}

// Can be dereferenced directly, because a draw with no category given always finds an item.
CatalogueItem getImageObject() { return *getItemFromCate(); }

// Searches the categories in their fixed order and takes the first match, so a name added to two
// of them would be found only in the earlier one.
std::optional<CatalogueItem> getItemFromName(std::string_view name) {
  for (const Category& c : categories())
    if (auto it = c.rows.find(name); it != c.rows.end()) return itemOf(it->first, it->second);
  return std::nullopt;
}

// Groups the items of one category, or of the six for "all", by the first letter of their names.
// Under 'k', "all" gives kiwi from fruits and then kite from toys. Letters without items get no
// entry, and an unknown category gives an empty index.
AlphabetIndex getAlphabet(std::string_view which) {
  AlphabetIndex index;
  for (const Category& c : categories()) {
    if (which != "all" && which != c.name) continue;
    // The entry points at the catalogue's row instead of copying it; the row outlives the index,
    // since the catalogue is static.
    for (const auto& [name, row] : c.rows) index[name.front()].push_back(AlphabetEntry{name, &row, c.name});
  }
  return index;
}

// The full index is built on the first call and shared from then on, whereas getAlphabet() builds
// a new one at each call.
const AlphabetIndex& alphabet() {
  static const AlphabetIndex all = getAlphabet("all");
  return all;
}

// The std::less<> comparison lets getTallerShorter() look up a string_view without making a string
// of it.
const std::map<std::string, std::string, std::less<>>& taller_shorter() {
  static const std::map<std::string, std::string, std::less<>> pictures = {{"robot", "images/toys/robot.png"}};
  return pictures;
}

const std::vector<std::string>& taller_shorter_name() {
  // The names are taken from the map itself, so a picture added there joins the random draw
  // without a second list to keep in step.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, path] : taller_shorter()) out.push_back(name);
    return out;
  }();
  return names;
}

std::optional<std::string> getTallerShorter(std::optional<std::string_view> name) {
  // The view refers either to the caller's text or to the static name list, and both last through
  // the lookup. With robot as the one entry, a call without a name always gives its picture.
  std::string_view key = name ? *name : std::string_view(pick(taller_shorter_name()));
  auto it = taller_shorter().find(key);
  if (it == taller_shorter().end()) return std::nullopt;
  return it->second;
}

void load() { gNumberSet = 1; }
int numberSet() { return gNumberSet; }
// Draws 1 or 2. The choice holds for later calls until the next draw or load(), which goes back to
// 1.
void randomSet() { gNumberSet = static_cast<int>(engine::random(1, 2)); }
std::string getSetNumber() { return "images/number/"; }
// The path ends in a slash, ready for a file name: with set 2 it is images/math/set2/. The number
// pictures above have one folder, whatever the set.
std::string getSetMath() { return "images/math/set" + std::to_string(gNumberSet) + "/"; }

}  // namespace dataImage
