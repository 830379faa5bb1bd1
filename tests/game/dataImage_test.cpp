/*
 * Pins down the picture catalogue: the rows and name lists of its categories, the getters that
 * look up or draw items, and the index by first letter. The early tests walk the tables row by
 * row, and the later ones rely on those tables to judge what the getters return. Random getters
 * are called many times, and the set of names drawn is compared with the size of the table. Items
 * come back as optionals that own their values, while an index entry points at the catalogue's own
 * row. The current maths set and the random generator outlive a single call, so tests that need a
 * known start call load or reseed first.
 */
#include "source/dataImage.hpp"

#include <map>
#include <set>
#include <string>

#include "tests/support/engine_fixture.hpp"

using namespace dataImage;

using Catalogue = EngineTest;

namespace {
// The order matters as well as the names: it is compared whole with getCategory, and positions in
// it decide whether index entries are grouped correctly.
const std::vector<std::string> kCategories = {"clothes", "foods", "fruits", "schools", "toys", "vegetables"};
}

TEST_F(Catalogue, HoldsSixCategoriesOfUniqueNamesWithinTheSizeRanges) {
  EXPECT_EQ(getCategory(), kCategories);
  const std::map<std::string, size_t> counts = {{"clothes", 25}, {"foods", 20}, {"fruits", 16},
                                                {"schools", 19}, {"toys", 20},  {"vegetables", 14}};
  // Kept outside the category loop, so a name may occur once in the whole catalogue, not once per
  // category. getItemFromName relies on this, since it is given a name and no category.
  std::set<std::string> seen;
  for (const std::string& cate : kCategories) {
    const CatalogueTable* rows = table(cate);
    const std::vector<std::string>* names = nameList(cate);
    // Both pointers are dereferenced below, so a missing table has to end the test here instead of
    // merely being recorded.
    ASSERT_TRUE(rows && names) << cate;
    EXPECT_EQ(rows->size(), counts.at(cate)) << cate;
    // Equal sizes, names without duplicates and each name found in the table together prove that
    // list and table hold exactly the same names. A row left out of the list would show up here as
    // a size difference.
    EXPECT_EQ(names->size(), rows->size()) << cate;
    for (const std::string& name : *names) {
      EXPECT_TRUE(seen.insert(name).second) << name << " appears twice";
      auto it = rows->find(name);
      ASSERT_NE(it, rows->end()) << name;
      const CatalogueRow& row = it->second;
      // The bounds are inclusive and tight: milk is 93 wide, belt 280 wide, ruler 76 high and
      // pineapple 299 high. A new picture outside them means changing these numbers.
      EXPECT_GE(row.width, 93) << name;
      EXPECT_LE(row.width, 280) << name;
      EXPECT_GE(row.height, 76) << name;
      EXPECT_LE(row.height, 299) << name;
      EXPECT_GE(row.size, 1) << name;
      EXPECT_LE(row.size, 3) << name;
      // Plain lower case letters keep the first letter usable as an index key without any case
      // folding.
      for (char c : name) EXPECT_TRUE(c >= 'a' && c <= 'z') << name;
    }
  }
  // The sum of the counts above: 25 + 20 + 16 + 19 + 20 + 14.
  EXPECT_EQ(seen.size(), 114u);
  EXPECT_EQ(table("pets"), nullptr);
  EXPECT_EQ(nameList("pets"), nullptr);
}

TEST_F(Catalogue, PicturePathsFollowTheRuleExceptFourRows) {
  // These rows have a file name that differs from the item name by a hyphen or a digit. Every
  // other row must match the rule exactly, so kite in toys gives images/toys/kite.png, and a new
  // row with an irregular file name needs an entry here.
  const std::map<std::string, std::string> exceptions = {{"tshirt", "images/clothes/t-shirt.png"},
                                                         {"icecream", "images/foods/ice-cream.png"},
                                                         {"strawberry", "images/fruits/strawberry3.png"},
                                                         {"crayon", "images/schools/crayon1.png"}};
  for (const std::string& cate : kCategories)
    for (const auto& [name, row] : *table(cate)) {
      auto ex = exceptions.find(name);
      std::string expected = ex != exceptions.end() ? ex->second : "images/" + cate + "/" + name + ".png";
      EXPECT_EQ(row.image, expected);
    }
}

TEST_F(Catalogue, KnownRowsHaveTheirSizesAndClasses) {
  struct Case {
    const char* name;
    int w, h, size;
  };
  // Holds the rows at the edges of the size ranges and the four rows with irregular file names.
  const Case cases[] = {{"milk", 93, 280, 2},      {"ruler", 260, 76, 2},      {"belt", 280, 79, 1},
                        {"eraser", 250, 83, 1},    {"pineapple", 210, 299, 3}, {"apple", 256, 274, 2},
                        {"tomato", 250, 246, 1},   {"tshirt", 202, 275, 3},    {"icecream", 131, 260, 1},
                        {"strawberry", 215, 270, 1}, {"crayon", 213, 250, 1}};
  for (const Case& c : cases) {
    auto item = getItemFromName(c.name);
    ASSERT_TRUE(item) << c.name;
    EXPECT_EQ(item->width, c.w) << c.name;
    EXPECT_EQ(item->height, c.h) << c.name;
    EXPECT_EQ(item->size, c.size) << c.name;
  }
  // The narrowest, flattest and tallest pictures of the whole catalogue.
  int minW = 1000, minH = 1000, maxH = 0;
  // The first test shows that no row leaves the ranges, and this one that the limits are really
  // reached. The starting values 1000 and 0 lie outside the ranges, so the first row replaces
  // them.
  for (const std::string& cate : kCategories)
    for (const auto& [name, row] : *table(cate)) {
      minW = std::min(minW, row.width);
      minH = std::min(minH, row.height);
      maxH = std::max(maxH, row.height);
    }
  EXPECT_EQ(minW, 93);
  EXPECT_EQ(minH, 76);
  EXPECT_EQ(maxH, 299);
}

TEST_F(Catalogue, SizeClassesPerCategory) {
  // Reads the optional directly, so each name listed below has to exist in the catalogue.
  auto classOf = [](const char* name) { return getItemFromName(name)->size; };
  for (const char* n : {"belt", "glasses", "scarf", "socks", "bowtie", "watch", "tie", "bread", "candy", "cheese",
                        "egg", "hotdog", "icecream", "cookie", "cherry", "lemon", "strawberry", "pepper", "garlic",
                        "mushroom", "onion", "potato", "tomato", "crayon", "pen", "eraser"})
    EXPECT_EQ(classOf(n), 1) << n;
  for (const char* n : {"boots", "slippers", "coffee", "water", "banana", "clock", "ruler", "duck", "yoyo", "corn",
                        "eggplant"})
    EXPECT_EQ(classOf(n), 2) << n;
  for (const char* n : {"tshirt", "jacket", "cake", "pizza", "melon", "papaya", "blackboard", "worldglobe",
                        "schoolbag", "kite", "robot", "broccoli", "cauliflower"})
    EXPECT_EQ(classOf(n), 3) << n;
  // Together with the range of 1 to 3 checked earlier, this leaves classes 2 and 3 for toys.
  for (const auto& [name, row] : toys()) EXPECT_NE(row.size, 1) << name << ": no toy is small";
}

TEST_F(Catalogue, NameListsKeepTheirOrderAndAreFreshCopies) {
  std::vector<std::string> first = getFruitName();
  std::vector<std::string> second = getFruitName();
  ASSERT_EQ(first.size(), 16u);
  // The list keeps an order of its own, not an alphabetical one: melon comes first although apple
  // is also a fruit.
  EXPECT_EQ(first.front(), "melon");
  EXPECT_EQ(first.back(), "watermelon");
  // Shortens one copy to 11 names. The copy taken earlier and a fresh call must both still have
  // 16, so callers may consume their list freely.
  first.erase(first.begin(), first.begin() + 5);
  EXPECT_EQ(second.size(), 16u);
  EXPECT_EQ(getFruitName().size(), 16u);
  EXPECT_EQ(getClothesName().front(), "belt");
  EXPECT_EQ(getClothesName().back(), "tie");
  EXPECT_EQ(getFoodName().back(), "pizza");
  EXPECT_EQ(getSchoolName().front(), "blackboard");
  EXPECT_EQ(getToyName().back(), "yoyo");
  EXPECT_EQ(getVegetableName().front(), "broccoli");
}

TEST_F(Catalogue, CategoryGettersByNameAndAtRandom) {
  auto kite = getToy("kite");
  ASSERT_TRUE(kite);
  EXPECT_EQ(kite->name, "kite");
  EXPECT_EQ(kite->image, "images/toys/kite.png");
  // Getters tied to one category leave cate unset, because the caller already knows it.
  EXPECT_FALSE(kite->cate);
  auto belt = getClothes("belt");
  ASSERT_TRUE(belt);
  EXPECT_EQ(belt->width, 280);
  EXPECT_FALSE(getToy("belt")) << "a name of another category gives nothing";
  std::set<std::string> drawn;
  // With 14 vegetables drawn evenly, the chance that a given one is missed in 400 draws is
  // (13/14)^400, far below one in a billion, so a missing name points to the draw and not to bad
  // luck.
  for (int i = 0; i < 400; ++i) {
    auto v = getVegetable();
    ASSERT_TRUE(v);
    EXPECT_NE(vegetables().find(v->name), vegetables().end());
    EXPECT_FALSE(v->cate);
    drawn.insert(v->name);
  }
  EXPECT_EQ(drawn.size(), 14u) << "every vegetable can be drawn";
}

TEST_F(Catalogue, ItemFromCateSetsTheCategory) {
  for (int i = 0; i < 50; ++i) {
    auto toy = getItemFromCate("toys");
    ASSERT_TRUE(toy);
    EXPECT_EQ(toy->cate, "toys");
    EXPECT_NE(toys().find(toy->name), toys().end());
  }
  std::set<std::string> cates;
  for (int i = 0; i < 300; ++i) {
    auto any = getItemFromCate();
    // Both the item and its category are dereferenced below, so both are required here.
    ASSERT_TRUE(any && any->cate);
    const CatalogueTable* rows = table(*any->cate);
    ASSERT_TRUE(rows);
    // Looks the name up in the table of the category the item claims, which proves that cate and
    // item belong together.
    EXPECT_NE(rows->find(any->name), rows->end()) << any->name << " is not in " << *any->cate;
    cates.insert(*any->cate);
  }
  EXPECT_EQ(cates.size(), 6u);
  EXPECT_FALSE(getItemFromCate("pets"));
}

TEST_F(Catalogue, WithoutACategoryEachCategoryIsEquallyLikely) {
  // A random category first, then an item of it: not uniform over the 114 items (clothes would then win).
  std::map<std::string, int> byCate;
  // Each category is expected 2000 times, with 300 allowed either way, about seven standard
  // deviations. An even draw over the items would give clothes about 25/114 of 12000, or 2632,
  // well outside that band.
  const int draws = 12000;
  for (int i = 0; i < draws; ++i) byCate[*getItemFromCate()->cate]++;
  for (const auto& [cate, n] : byCate) EXPECT_NEAR(n, draws / 6.0, draws * 0.025) << cate;
}

TEST_F(Catalogue, ItemFromCateExceptNeverGivesTheExcludedName) {
  std::set<std::string> drawn;
  for (int i = 0; i < 600; ++i) {
    auto fruit = getItemFromCateExcept("fruits", "apple");
    ASSERT_TRUE(fruit);
    EXPECT_NE(fruit->name, "apple");
    EXPECT_FALSE(fruit->cate);
    drawn.insert(fruit->name);
  }
  // Sixteen fruits less the excluded one: the remaining fifteen must all stay reachable.
  EXPECT_EQ(drawn.size(), 15u);
  std::set<std::string> any;
  for (int i = 0; i < 600; ++i) any.insert(getItemFromCateExcept("fruits", "kite")->name);
  EXPECT_EQ(any.size(), 16u) << "a name of another category excludes nothing";
  EXPECT_FALSE(getItemFromCateExcept("pets", "apple"));
  auto unnamed = getItemFromCateExcept(std::nullopt, "apple");
  ASSERT_TRUE(unnamed);
  // Without a category the result can be checked only against the whole catalogue, hence the
  // lookup by name.
  EXPECT_TRUE(getItemFromName(unnamed->name));
}

TEST_F(Catalogue, ItemFromNameSearchesEveryCategory) {
  auto strawberry = getItemFromName("strawberry");
  ASSERT_TRUE(strawberry);
  EXPECT_EQ(strawberry->image, "images/fruits/strawberry3.png");
  EXPECT_FALSE(strawberry->cate);
  EXPECT_EQ(getItemFromName("tshirt")->image, "images/clothes/t-shirt.png");
  EXPECT_EQ(getItemFromName("cauliflower")->image, "images/vegetables/cauliflower.png");
  EXPECT_FALSE(getItemFromName("unicorn"));
  EXPECT_FALSE(getItemFromName(""));
}

TEST_F(Catalogue, ReturnedItemsAreCopies) {
  auto a = getItemFromName("apple");
  // Changes two fields of the first result. The second lookup must still read the table's 2 and
  // 256.
  a->size += 0.5;
  a->width = 1;
  auto b = getItemFromName("apple");
  EXPECT_EQ(b->size, 2);
  EXPECT_EQ(b->width, 256);
}

TEST_F(Catalogue, AlphabetOfAllHasTwentyOneLetters) {
  AlphabetIndex all = getAlphabet("all");
  // The counts add up to 114, so each item of the catalogue stands under exactly one letter.
  const std::map<char, size_t> counts = {{'a', 3},  {'b', 14}, {'c', 21}, {'d', 4}, {'e', 3}, {'f', 1}, {'g', 6},
                                         {'h', 3},  {'i', 2},  {'j', 3},  {'k', 2}, {'l', 1}, {'m', 5}, {'n', 1},
                                         {'o', 2},  {'p', 11}, {'r', 4},  {'s', 17}, {'t', 6}, {'w', 4}, {'y', 1}};
  ASSERT_EQ(all.size(), 21u);
  for (const auto& [letter, n] : counts) {
    // Checked before indexing, because indexing a standard map with a missing key would quietly
    // create an empty entry.
    ASSERT_TRUE(all.count(letter)) << letter;
    EXPECT_EQ(all[letter].size(), n) << letter;
  }
  ASSERT_EQ(all['f'].size(), 1u);
  EXPECT_EQ(all['f'][0].name, "fish");
  EXPECT_EQ(all['f'][0].cate, "foods");
  // Compares addresses, not values: unlike the items returned by the getters, an index entry
  // refers to the row inside the table.
  EXPECT_EQ(all['f'][0].row, &foods().find("fish")->second) << "the entry shares the catalogue's own row";
  for (char missing : {'q', 'u', 'v', 'x', 'z'}) EXPECT_FALSE(all.count(missing));
  // Within a letter the entries stand grouped by category in catalogue order.
  const std::vector<AlphabetEntry>& c = all['c'];
  // Comparing neighbours is enough: if no entry belongs to an earlier category than the one before
  // it, the whole list is in order.
  for (size_t i = 1; i < c.size(); ++i) {
    auto pos = [](const std::string& cate) { return std::find(kCategories.begin(), kCategories.end(), cate); };
    EXPECT_LE(pos(c[i - 1].cate), pos(c[i].cate));
  }
}

TEST_F(Catalogue, AlphabetOfOneCategoryAndOfAnythingElse) {
  // Joins the letters in the order in which the index yields them, so the expected strings also
  // pin the ascending order.
  auto keys = [](const AlphabetIndex& index) {
    std::string out;
    for (const auto& [k, v] : index) out += k;
    return out;
  };
  EXPECT_EQ(keys(getAlphabet("toys")), "abcdgkmprsty");
  EXPECT_EQ(keys(getAlphabet("clothes")), "bcdghjrstw");
  // The word for the whole catalogue is matched with its case, so a capital letter makes it an
  // unknown category with an empty index.
  EXPECT_TRUE(getAlphabet("All").empty());
  EXPECT_TRUE(getAlphabet("").empty());
  EXPECT_TRUE(getAlphabet("animals").empty());
  for (const auto& [letter, entries] : getAlphabet("schools"))
    for (const AlphabetEntry& e : entries) {
      EXPECT_EQ(e.cate, "schools");
      EXPECT_EQ(e.name.front(), letter);
    }
}

TEST_F(Catalogue, AlphabetIsBuiltOnceAndGetAlphabetAfresh) {
  const AlphabetIndex& once = alphabet();
  // The same address twice means that both calls refer to one shared index.
  EXPECT_EQ(&once, &alphabet());
  AlphabetIndex fresh = getAlphabet("all");
  // Empties a letter in a private copy. The shared index and the next copy must both keep their
  // three entries.
  fresh['a'].clear();
  EXPECT_EQ(alphabet().at('a').size(), 3u);
  EXPECT_EQ(getAlphabet("all")['a'].size(), 3u);
}

TEST_F(Catalogue, TallerShorterPictures) {
  EXPECT_EQ(taller_shorter_name(), std::vector<std::string>{"robot"});
  EXPECT_EQ(getTallerShorter("robot"), "images/toys/robot.png");
  // With one name in the list, a call without a name has a single possible outcome, so no seed is
  // needed. The kite is in the catalogue but not in this list, and so gives nothing.
  EXPECT_EQ(getTallerShorter(), "images/toys/robot.png");
  EXPECT_FALSE(getTallerShorter("kite"));
}

TEST_F(Catalogue, NumeralFoldersAndTheMathsSet) {
  // Puts the maths set back to 1, whatever an earlier draw has left behind.
  load();
  EXPECT_EQ(numberSet(), 1);
  EXPECT_EQ(getSetMath(), "images/math/set1/");
  std::set<int> sets;
  // Sixty-four even draws between two sets would miss one of them with a chance of 1 in 2^63.
  for (int i = 0; i < 64; ++i) {
    randomSet();
    sets.insert(numberSet());
    EXPECT_EQ(getSetMath(), "images/math/set" + std::to_string(numberSet()) + "/");
    // The number folder stays the same whichever maths set is drawn.
    EXPECT_EQ(getSetNumber(), "images/number/");
  }
  EXPECT_EQ(sets, (std::set<int>{1, 2}));
  load();
  EXPECT_EQ(getSetMath(), "images/math/set1/");
}

TEST_F(Catalogue, ASeedFixesTheDraws) {
  auto draw = [] {
    std::vector<std::string> out;
    for (int i = 0; i < 20; ++i) out.push_back(getItemFromCate()->name);
    return out;
  };
  engine::rng().reseed(7);
  auto a = draw();
  // The generator has moved on by now, so it must be set back to the same seed before the second
  // run can repeat the first.
  engine::rng().reseed(7);
  EXPECT_EQ(draw(), a);
}
