/*
 * Picks colours from fixed palettes and turns item names into question text or voice-file names.
 * Random picks draw a number from 1 and subtract 1 to index a palette. The word functions try
 * small exact-match tables first and fall back on a plain rule, such as adding "s". Text and voice
 * forms share the quantity and irregular tables, but only the text form uses the spaced compounds,
 * so a change to a table can alter both what is shown and which recording is asked for.
 */
#include "class/classFunction/names.hpp"

#include <array>
#include <utility>

#include "engine/random.hpp"
#include "source/palette.hpp"

namespace classFunction {
namespace {

// The declared size must match the rows: too many do not compile, and too few leave pairs of empty
// strings, which an empty name would then match. The same holds for the two tables below.
constexpr std::array<std::pair<std::string_view, std::string_view>, 32> kQuantity = {{
    {"bread", "loaves of bread"},         {"coffee", "cups of coffee"},
    {"beer", "glasses of beer"},          {"juice", "glasses of juice"},
    {"water", "glasses of water"},        {"cereal", "boxes of cereal"},
    {"salad", "bowls of salad"},          {"cones", "ice-cream cones"},
    {"milk", "bottles of milk"},          {"wine", "bottles of wine"},
    {"grapes", "bunches of grapes"},      {"broccoli", "heads of broccoli"},
    {"cauliflower", "heads of cauliflower"}, {"corn", "ears of corn"},
    {"chalks", "pieces of chalks"},       {"cheese", "pieces of cheese"},
    {"shoes", "pairs of shoes"},          {"jeans", "pairs of jeans"},
    {"socks", "pairs of socks"},          {"shorts", "pairs of shorts"},
    {"compasses", "pairs of compasses"},  {"glasses", "pairs of glasses"},
    {"boots", "pairs of boots"},          {"gloves", "pairs of gloves"},
    {"sandals", "pairs of sandals"},      {"slippers", "pairs of slippers"},
    {"trousers", "pairs of trousers"},    {"scissors", "pairs of scissors"},
    {"chocolate", "boxes of chocolate"},  {"ink", "bottles of ink"},
    {"puzzle", "puzzle pieces"},          {"garlic", "heads of garlic"},
}};

// Rows with equal sides, such as fish and kiwi, are needed: without them the fallback would add an
// "s".
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kIrregular = {{
    {"cherry", "cherries"}, {"peach", "peaches"},   {"strawberry", "strawberries"}, {"kiwi", "kiwi"},
    {"potato", "potatoes"}, {"tomato", "tomatoes"}, {"candy", "candies"},           {"fish", "fish"},
    {"icecream", "ice-cream"}, {"sandwich", "sandwiches"}, {"pizza", "pizza"},      {"dress", "dresses"},
    {"watch", "watches"},   {"guitar", "guitar"},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kCompound = {{
    {"hotdog", "hot dog"},       {"yoyo", "yo-yo"},          {"worldglobe", "world globe"},
    {"schoolbag", "school-bag"}, {"teddybear", "teddy bear"}, {"gluestick", "glue stick"},
    {"tshirt", "t-shirt"},       {"bowtie", "bow tie"},
}};

// Linear search for an exact, case-sensitive match. The returned view points at a string literal
// of the table, so it stays valid for the whole run.
template <class Table>
std::optional<std::string_view> lookup(const Table& table, std::string_view key) {
  for (const auto& [k, v] : table)
    if (k == key) return v;
  return std::nullopt;
}

// firstN must be from 1 to the table's size, as the index is not checked. It relies on table
// order: reordering a palette changes which colours can be drawn.
engine::Color randomOf(std::span<const palette::Named> table, size_t firstN) {
  return table[static_cast<size_t>(engine::random(static_cast<int64_t>(firstN)) - 1)].color;
}

std::vector<std::string> namesOf(std::span<const palette::Named> table) {
  std::vector<std::string> out;
  for (const palette::Named& n : table) out.emplace_back(n.name);
  return out;
}

}  // namespace

engine::Color getColor(std::optional<int> number) {
  auto colours = palette::numbered();
  if (!number) return colours[static_cast<size_t>(engine::random(12) - 1)];
  // A number outside the palette gives the all-ones colour instead of reading past the ends.
  if (*number < 1 || *number > 12) return {1, 1, 1, 1};
  return colours[static_cast<size_t>(*number - 1)];
}

engine::Color getEducationColor(std::optional<std::string_view> name) {
  // The limit of six applies only to the random pick; a given name is looked up in the whole
  // palette.
  return name ? palette::byName(palette::education(), *name) : randomOf(palette::education(), 6);
}

std::string getRandomColorName() {
  // Draws from seven entries where getEducationColor draws from six, so a name from here can be
  // one that function does not pick by itself.
  return std::string(palette::education()[static_cast<size_t>(engine::random(7) - 1)].name);
}

engine::Color getMaterialColor(std::optional<std::string_view> name) {
  return name ? palette::byName(palette::material(), *name) : randomOf(palette::material(), 10);
}

engine::Color getMaterialColorFrom(std::span<const std::string> names) {
  // The draw below needs at least one name: with none there is no valid index.
  if (names.empty()) return {1, 1, 1, 1};
  return palette::byName(palette::material(), names[static_cast<size_t>(engine::random(static_cast<int64_t>(names.size())) - 1)]);
}

std::string getRandomMaterialColorName() {
  return std::string(palette::material()[static_cast<size_t>(engine::random(10) - 1)].name);
}

std::optional<QuantityPhrase> quantityPhrase(std::string_view name) {
  auto text = lookup(kQuantity, name);
  if (!text) return std::nullopt;
  // The voice-file form is the text form with every blank and hyphen made "_".
  std::string voice(*text);
  // For "cones" the text "ice-cream cones" becomes "ice_cream_cones". The loop works on a copy, so
  // the text form keeps its blanks and hyphens.
  for (char& c : voice)
    if (c == ' ' || c == '-') c = '_';
  return QuantityPhrase{*text, voice};
}

std::optional<std::string_view> irregularPlural(std::string_view name) { return lookup(kIrregular, name); }

std::optional<std::string_view> spacedCompound(std::string_view name) { return lookup(kCompound, name); }

// The first table that knows the name decides. For "hotdog" and 2, the quantity and irregular
// tables miss, and the compound table gives "hot dog" plus "s". Counts of 1 or less skip the first
// two tables, so "bread" with 1 stays "bread".
std::string changeSingularPluralName(std::string_view name, std::optional<double> count) {
  double n = count.value_or(2);
  if (n > 1) {
    if (auto q = quantityPhrase(name)) return std::string(q->text);
    if (auto p = irregularPlural(name)) return std::string(*p);
    if (auto c = spacedCompound(name)) return std::string(*c) + "s";
    return std::string(name) + "s";
  }
  // No caller asks for the singular; it is the name as written in a sentence.
  if (auto c = spacedCompound(name)) return std::string(*c);
  return std::string(name);
}

std::string changeSingularPluralNameAudio(std::string_view name, std::optional<double> count) {
  double n = count.value_or(1);
  // Tested before the count, unlike in the text form: "bread" gives "loaves_of_bread" even for 1.
  // Compounds are not spaced here, so "hotdog" with 2 gives "hotdogs".
  if (auto q = quantityPhrase(name)) return q->voice;
  if (n > 1) {
    if (auto p = irregularPlural(name)) return std::string(*p);
    return std::string(name) + "s";
  }
  return std::string(name);
}

namespace {
// Goes by the first letter as written, in lower case, not by pronunciation. The empty test comes
// first because front() needs a character.
bool startsWithVowel(std::string_view name) {
  return !name.empty() && std::string_view("aeiou").find(name.front()) != std::string_view::npos;
}
}  // namespace

std::string getA_AnItemNameAudio(std::string_view name) {
  // The spoken phrase starts with the unit, not with the item: "ink" begins with a vowel but is
  // said as "bottles of ink", so it must not reach the vowel test.
  if (quantityPhrase(name)) return "a";
  return startsWithVowel(name) ? "an" : "a";
}

std::string getThe_TheItemNameAudio(std::string_view name) {
  if (quantityPhrase(name)) return "the2";
  return startsWithVowel(name) ? "the1" : "the2";
}

const std::vector<std::string>& educationColorNames() {
  // Built on the first call and kept, so the returned reference stays valid and later calls copy
  // nothing.
  static const std::vector<std::string> names = namesOf(palette::education());
  return names;
}

const std::vector<std::string>& materialColorNames() {
  static const std::vector<std::string> names = namesOf(palette::material());
  return names;
}

}  // namespace classFunction
