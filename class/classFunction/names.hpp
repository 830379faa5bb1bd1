// The game's colour functions on its fixed palettes (source/palette.hpp) and the small English grammar of item
// names.
//
// Index: palettes (getColor, getEducationColor, getMaterialColor and their random pickers) · name grammar
// (plural text, voice-file names, articles) · the grammar tables themselves.
//
// The name functions turn a catalogue item name into the words of a question ("How many hot dogs ...") and
// into the names of the recorded voice files a spoken sentence is built from. The asset generator records the
// voices from the same functions, so a voice file asked for always exists.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.hpp"

namespace classFunction {

// Palette entry 1..12, or a uniformly random entry without a number.
engine::Color getColor(std::optional<int> number = std::nullopt);
// A teaching colour by name (red, yellow, blue, green, pink, purple, orange, white); without a name a random
// one of the first six (never orange or white).
engine::Color getEducationColor(std::optional<std::string_view> name = std::nullopt);
// One of red, yellow, blue, green, pink, purple, orange, uniformly.
std::string getRandomColorName();
// A material colour by name; without a name a random one of the first ten (never white or black).
engine::Color getMaterialColor(std::optional<std::string_view> name = std::nullopt);
// The material colour of a uniformly random name of the list.
engine::Color getMaterialColorFrom(std::span<const std::string> names);
// One of the first ten material-colour names, uniformly.
std::string getRandomMaterialColorName();

// The text form of the name for a count (2 when absent): "loaves of bread", "cherries", "hot dogs", "apples".
std::string changeSingularPluralName(std::string_view name, std::optional<double> count = std::nullopt);
// The voice-file name of the item for a count (1 when absent): "loaves_of_bread", "cherries", "hotdog".
std::string changeSingularPluralNameAudio(std::string_view name, std::optional<double> count = std::nullopt);
// "a" or "an": the voice file of the article before the item.
std::string getA_AnItemNameAudio(std::string_view name);
// "the1" (said before a vowel) or "the2" (before a consonant): the voice file of the article before the item.
std::string getThe_TheItemNameAudio(std::string_view name);

// An item counted in units: the words of a question and the name of its recorded phrase.
struct QuantityPhrase {
  std::string_view text;   // "loaves of bread"
  std::string voice;       // "loaves_of_bread"
};
// The item's quantity phrase, when it is counted in units.
std::optional<QuantityPhrase> quantityPhrase(std::string_view name);
// The irregular plural of a name without a quantity phrase ("cherries", "fish").
std::optional<std::string_view> irregularPlural(std::string_view name);
// The spaced text form of a compound name ("hot dog" for hotdog).
std::optional<std::string_view> spacedCompound(std::string_view name);

// The palette names, in table order.
const std::vector<std::string>& educationColorNames();
const std::vector<std::string>& materialColorNames();

}  // namespace classFunction
