// The item catalogue: 114 everyday things in six categories, with their pictures' natural sizes.
//
// Index: CatalogueRow, CatalogueItem, AlphabetEntry · the six tables and their name lists · item getters ·
// first-letter index · taller/shorter pictures · numeral folders.
//
// The same table feeds the game and the asset generator, so a picture is always drawn at the size the layout
// code reads here. Random draws go through the run's generator (engine::rng()).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dataImage {

// One stored row: the picture, its natural size in pixels and the real-world size class (1 small .. 3 large).
struct CatalogueRow {
  std::string image;
  int width = 0;
  int height = 0;
  int size = 0;
};

// What the getters hand out: a fresh record on every call, so callers may change it freely.
struct CatalogueItem {
  std::string image;
  std::string name;
  int width = 0;
  int height = 0;
  double size = 0;                  // a size lesson raises it by 0.5 on a tie
  std::optional<std::string> cate;  // set by getItemFromCate only
};

// One item under its first letter. The row is the catalogue's own, shared and only read.
struct AlphabetEntry {
  std::string name;
  const CatalogueRow* row = nullptr;
  std::string cate;
};

// Item name to row, for one category.
using CatalogueTable = std::map<std::string, CatalogueRow, std::less<>>;
// First letter (lower case) to the items that begin with it.
using AlphabetIndex = std::map<char, std::vector<AlphabetEntry>>;

// The category tables.
const CatalogueTable& clothes();
const CatalogueTable& foods();
const CatalogueTable& fruits();
const CatalogueTable& schools();
const CatalogueTable& toys();
const CatalogueTable& vegetables();
// The table of a category by its name; nullptr for a name that is no category.
const CatalogueTable* table(std::string_view cate);
// The category's names in their fixed list order; nullptr for a name that is no category.
const std::vector<std::string>* nameList(std::string_view cate);

// An item of the category by name (nothing for a name the category lacks), or a random one without a name.
std::optional<CatalogueItem> getClothes(std::optional<std::string_view> name = std::nullopt);
std::optional<CatalogueItem> getFood(std::optional<std::string_view> name = std::nullopt);
std::optional<CatalogueItem> getFruit(std::optional<std::string_view> name = std::nullopt);
std::optional<CatalogueItem> getSchool(std::optional<std::string_view> name = std::nullopt);
std::optional<CatalogueItem> getToy(std::optional<std::string_view> name = std::nullopt);
std::optional<CatalogueItem> getVegetable(std::optional<std::string_view> name = std::nullopt);

// A new copy of each category's name list, in list order.
std::vector<std::string> getClothesName();
std::vector<std::string> getFoodName();
std::vector<std::string> getFruitName();
std::vector<std::string> getSchoolName();
std::vector<std::string> getToyName();
std::vector<std::string> getVegetableName();

// The six category names, in catalogue order.
std::vector<std::string> getCategory();

// A random item of the category with `cate` set; without a category, a random category first.
// Nothing for a name that is no category.
std::optional<CatalogueItem> getItemFromCate(std::optional<std::string_view> cate = std::nullopt);
// As getItemFromCate but never the excluded name, and without `cate`.
std::optional<CatalogueItem> getItemFromCateExcept(std::optional<std::string_view> cate, std::string_view except);
// A picture for an object of the group comparison: a random item of a random category, as getItemFromCate
// gives it; only its picture is used.
CatalogueItem getImageObject();
// The item of the first category (in catalogue order) that holds the name; nothing when none does.
std::optional<CatalogueItem> getItemFromName(std::string_view name);

// A new first-letter index of every category ("all") or of one category; empty for anything else.
AlphabetIndex getAlphabet(std::string_view which);
// The index of all six categories, built once.
const AlphabetIndex& alphabet();

// Pictures of the taller/shorter lesson by name.
const std::map<std::string, std::string, std::less<>>& taller_shorter();
const std::vector<std::string>& taller_shorter_name();
// The picture for the name, or for a random name of taller_shorter_name without one; nothing for an unknown name.
std::optional<std::string> getTallerShorter(std::optional<std::string_view> name = std::nullopt);

// Puts the module in its loaded state (numberSet 1); the splash calls it when it installs the catalogue.
void load();
// Which numeral set the maths pictures use: 1 when loaded, 1 or 2 after randomSet.
int numberSet();
// Sets numberSet to 1 or 2 at random.
void randomSet();
// "images/number/": callers append the numeral and ".png", or "small/", the numeral and ".png".
std::string getSetNumber();
// "images/math/set" + numberSet + "/".
std::string getSetMath();

}  // namespace dataImage
