/*
 * Checks how item names become shown text, voice file names, quantity phrases and articles, and
 * how colours are looked up or drawn at random. The wording tests run fixed tables through the
 * naming functions, then walk the whole catalogue to see that no two items in a category share a
 * voice. The random tests draw hundreds of times, turn each colour back into its name or number by
 * comparing it with the fixed lookups, and compare the set collected with the one expected.
 */
#include "class/classFunction/names.hpp"

#include <map>
#include <set>
#include <string>

#include "source/dataImage.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace classFunction;

using Names = EngineTest;

namespace {
// EXPECT rather than ASSERT lets one call report all three channels; a failure is located here,
// not at the caller's line.
void expectColor(engine::Color c, double r, double g, double b) {
  EXPECT_DOUBLE_EQ(c.r, r);
  EXPECT_DOUBLE_EQ(c.g, g);
  EXPECT_DOUBLE_EQ(c.b, b);
}
}  // namespace

// A missing count gives the plural here ("apple" becomes "apples"), and so does a fraction above
// one, such as 1.5 kites.
TEST_F(Names, PluralTextForms) {
  struct Case {
    const char* name;
    std::optional<double> count;
    const char* text;
  };
  const Case cases[] = {
      {"bread", 5, "loaves of bread"}, {"cherry", 3, "cherries"},       {"hotdog", 2, "hot dogs"},
      {"apple", 4, "apples"},          {"fish", 2, "fish"},             {"apple", std::nullopt, "apples"},
      {"puzzle", 3, "puzzle pieces"},  {"yoyo", 2, "yo-yos"},           {"schoolbag", 6, "school-bags"},
      {"icecream", 2, "ice-cream"},    {"tshirt", 9, "t-shirts"},       {"watch", 2, "watches"},
      {"scissors", 2, "pairs of scissors"}, {"grapes", 10, "bunches of grapes"}, {"kite", 1.5, "kites"},
  };
  for (const Case& c : cases) EXPECT_EQ(changeSingularPluralName(c.name, c.count), c.text) << c.name;
}

// Voices treat a missing count differently from shown text: "apple" stays singular, as it does for
// 0. Names such as "bread" and "puzzle" use their phrase's voice even for 1, while "guitar" keeps
// its bare name even for 4.
TEST_F(Names, VoiceFileNames) {
  struct Case {
    const char* name;
    std::optional<double> count;
    const char* voice;
  };
  const Case cases[] = {
      {"bread", 1, "loaves_of_bread"}, {"bread", 7, "loaves_of_bread"}, {"bread", std::nullopt, "loaves_of_bread"},
      {"cherry", 3, "cherries"},       {"hotdog", 2, "hotdogs"},         {"hotdog", 1, "hotdog"},
      {"apple", std::nullopt, "apple"}, {"apple", 0, "apple"},           {"icecream", 2, "ice-cream"},
      {"cones", 2, "ice_cream_cones"}, {"teddybear", 3, "teddybears"},   {"guitar", 4, "guitar"},
      {"puzzle", 1, "puzzle_pieces"},
  };
  for (const Case& c : cases) EXPECT_EQ(changeSingularPluralNameAudio(c.name, c.count), c.voice) << c.name;
}

TEST_F(Names, QuantityPhraseVoiceFormsReplaceBlanksAndHyphens) {
  for (const char* name : {"bread", "coffee", "beer", "juice", "water", "cereal", "salad", "cones", "milk", "wine",
                           "grapes", "broccoli", "cauliflower", "corn", "chalks", "cheese", "shoes", "jeans",
                           "socks", "shorts", "compasses", "glasses", "boots", "gloves", "sandals", "slippers",
                           "trousers", "scissors", "chocolate", "ink", "puzzle", "garlic"}) {
    auto q = quantityPhrase(name);
    // Stops the test on a name without a phrase, since the lines below dereference q.
    ASSERT_TRUE(q) << name;
    std::string expected(q->text);
    for (char& c : expected)
      if (c == ' ' || c == '-') c = '_';
    EXPECT_EQ(q->voice, expected);
    EXPECT_NE(q->text.find(' '), std::string_view::npos) << name;
  }
  EXPECT_FALSE(quantityPhrase("chalk")) << "only \"chalks\" is counted in pieces";
  EXPECT_FALSE(quantityPhrase("apple"));
}

TEST_F(Names, EveryCatalogueItemIsSaidByVoicesOfItsOwn) {
  // Every catalogue item is said by its name, in the plural and, where it has one, by its quantity phrase; no
  // voice file says two items (a plural that is another item's name would make one word of them).
  std::map<std::string, std::string> saidBy;
  int phrases = 0;
  for (const std::string& cate : dataImage::getCategory())
    for (const std::string& name : *dataImage::nameList(cate)) {
      for (const std::string& form :
           {name, changeSingularPluralNameAudio(name, 2), changeSingularPluralNameAudio(name, 1)}) {
        // The category is part of the key, so forms are compared within one category only. emplace
        // keeps the first owner: an item whose singular and plural voices match meets its own name
        // again and passes, while a second item fails with both names in the message.
        auto [it, fresh] = saidBy.emplace(cate + "/" + form, name);
        EXPECT_TRUE(fresh || it->second == name) << it->first << " says both " << it->second << " and " << name;
      }
      // Counts catalogue entries, so a name listed under two categories would count twice.
      if (quantityPhrase(name)) ++phrases;
    }
  EXPECT_EQ(phrases, 28);
}

TEST_F(Names, Articles) {
  struct Case {
    const char* name;
    const char* a;
    const char* the;
  };
  // The first letter alone does not decide: "ink" takes "a" and "the2" despite its vowel, and so
  // do the capitalised "Apple" and the empty name.
  const Case cases[] = {{"ink", "a", "the2"},     {"icecream", "an", "the1"}, {"banana", "a", "the2"},
                        {"orange", "an", "the1"}, {"milk", "a", "the2"},      {"umbrella", "an", "the1"},
                        {"egg", "an", "the1"},    {"Apple", "a", "the2"},     {"", "a", "the2"}};
  for (const Case& c : cases) {
    EXPECT_EQ(getA_AnItemNameAudio(c.name), c.a) << c.name;
    EXPECT_EQ(getThe_TheItemNameAudio(c.name), c.the) << c.name;
  }
}

TEST_F(Names, PalettesByNameAndNumber) {
  // Channels run from 0 to 1; the .0 matters, as 141 / 255 in integers would be 0.
  expectColor(getEducationColor("green"), 141 / 255.0, 198 / 255.0, 63 / 255.0);
  expectColor(getEducationColor("blue"), 0, 0, 254 / 255.0);
  expectColor(getEducationColor("orange"), 1, 165 / 255.0, 0);
  expectColor(getMaterialColor("teal"), 0, 150 / 255.0, 136 / 255.0);
  expectColor(getMaterialColor("black"), 0, 0, 0);
  expectColor(getColor(12), 1, 0, 204 / 255.0);
  expectColor(getColor(1), 51 / 255.0, 181 / 255.0, 229 / 255.0);
  expectColor(getColor(7), 1, 187 / 255.0, 51 / 255.0);
}

TEST_F(Names, RandomTeachingColoursNeverOrangeOrWhite) {
  std::set<std::string> seen;
  // With six equally likely colours, the chance that 600 draws miss one is about 6 x (5/6)^600,
  // which is negligible.
  for (int i = 0; i < 600; ++i) {
    engine::Color c = getEducationColor();
    for (const std::string& name : educationColorNames())
      if (getEducationColor(name) == c) seen.insert(name);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"red", "yellow", "blue", "green", "pink", "purple"}));
  std::set<std::string> names;
  // Names are drawn from a wider set than colours: "orange" may come here, though the colour draw
  // above must not give it.
  for (int i = 0; i < 600; ++i) names.insert(getRandomColorName());
  EXPECT_EQ(names, (std::set<std::string>{"red", "yellow", "blue", "green", "pink", "purple", "orange"}));
}

TEST_F(Names, RandomMaterialColoursNeverWhiteOrBlack) {
  std::set<std::string> seen, names;
  for (int i = 0; i < 800; ++i) {
    engine::Color c = getMaterialColor();
    for (const std::string& name : materialColorNames())
      if (getMaterialColor(name) == c) seen.insert(name);
    names.insert(getRandomMaterialColorName());
  }
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_FALSE(seen.count("white") || seen.count("black"));
  // Unlike the teaching colours, the name draw and the colour draw must cover the same ten
  // entries.
  EXPECT_EQ(names, seen);
  const std::vector<std::string> two = {"cyan", "teal"};
  for (int i = 0; i < 40; ++i) {
    engine::Color c = getMaterialColorFrom(two);
    EXPECT_TRUE(c == getMaterialColor("cyan") || c == getMaterialColor("teal"));
  }
}

TEST_F(Names, RandomPaletteEntriesCoverAllTwelve) {
  std::set<int> seen;
  for (int i = 0; i < 600; ++i) {
    engine::Color c = getColor();
    // Palette numbers start at 1, so a full set shows that the draw reaches both ends, 1 and 12.
    for (int n = 1; n <= 12; ++n)
      if (getColor(n) == c) seen.insert(n);
  }
  EXPECT_EQ(seen.size(), 12u);
}
