// The asset manifest: what to make, where, at what size and by which recipe.
//
// Index: Entry (one asset's recipe) · Registry (recipe name -> drawing function) · loading and expanding.
//
// A manifest file is a JSON list of entries. An entry names one output ("path" for a picture, "voice" for a
// spoken clip, "sound" for an effect or a music track) or a pattern of them ("each" repeats the entry for
// every value, writing the value wherever "{key}" appears in its strings). Two entries stand for the item
// catalogue itself ("catalogue": "pictures" and "catalogue": "voices"): they expand from the game's own
// catalogue table and name grammar, so a size or a voice name can never drift from what the game asks for.
// A voice may say which set of words it is one of ("among": "letters", "numbers", "items"; the catalogue's
// names and plurals are "items"): the voice check hears it among the words of its set.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "assets/generator/raster.hpp"

namespace gen {

using Json = nlohmann::json;

// A narration is a voice with the timing list of its words beside it (narration.hpp).
enum class OutputKind { picture, voice, sound, narration };

// One asset to make: where it goes and the recipe that makes it.
struct Entry {
  OutputKind kind = OutputKind::picture;
  std::string output;  // relative to the asset root
  Json recipe;         // the expanded manifest entry
  int width = 0, height = 0;  // a picture's size; 0 where its drawing decides (a letter's width)

  // Recipe fields with defaults.
  std::string str(const std::string& key, const std::string& fallback = "") const;
  double num(const std::string& key, double fallback = 0) const;
  bool flag(const std::string& key, bool fallback = false) const;
  // A colour written "#rrggbb", "#rrggbbaa" or a list of 0..1 numbers.
  Rgba color(const std::string& key, const Rgba& fallback = {1, 1, 1, 1}) const;
  bool has(const std::string& key) const { return recipe.contains(key); }
};

// A picture recipe: draws the entry at its stated size.
using DrawFn = std::function<Canvas(const Entry&)>;

class Registry {
 public:
  // Adds a recipe; `source` is the file that draws it, so a change there redraws what it made. `data` names
  // further files (from the repository root) that the pictures are drawn from, with the same effect.
  void add(const std::string& name, DrawFn fn, const char* source, std::vector<std::string> data = {});
  const DrawFn* find(const std::string& name) const;
  // The source file of a recipe ("" when unknown).
  std::string sourceOf(const std::string& name) const;
  // The further files a recipe is drawn from.
  std::vector<std::string> dataOf(const std::string& name) const;
  std::vector<std::string> names() const;

 private:
  struct Recipe {
    DrawFn fn;
    std::string source;
    std::vector<std::string> data;
  };
  std::map<std::string, Recipe> recipes_;
};

// Every picture recipe of the generator.
Registry& recipes();

// Reads every *.json of the folder, in name order, and expands patterns and catalogue entries.
// Problems (unreadable file, missing size, unknown recipe, an output named twice) go to `errors`.
std::vector<Entry> loadManifest(const std::string& folder, std::vector<std::string>& errors);
// Expands one parsed manifest list (used by loadManifest and by tests).
std::vector<Entry> expandManifest(const Json& list, std::vector<std::string>& errors);

// The words a voice stem says when its entry gives none: "_" is a blank, "it_s" is "it's", "the1"/"the2"
// are "thee"/"the", the prefixes "correct_", "wrong_" and "reward_" are dropped.
std::string wordsFromStem(const std::string& stem);

}  // namespace gen
