/*
 * Turns the manifest's JSON files into a flat list of entries, one for each output to make.
 * loadManifest joins the files in sorted order, and expandManifest then repeats entries over their
 * "each" values, swaps catalogue entries for one entry per item, and checks and sorts the result
 * by kind of output. A problem found by these checks goes into the shared errors list and the
 * entry is left out, while the others go on. Drawing code later reads an entry's recipe through
 * the typed getters, and a picture's recipe name must be in the registry before expandManifest
 * runs.
 */
#include "assets/generator/manifest.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "assets/generator/narration.hpp"
#include "class/classFunction/names.hpp"
#include "retired/source/objectdata.hpp"
#include "source/dataImage.hpp"

namespace gen {
namespace fs = std::filesystem;

// ---- entries ----

std::string Entry::str(const std::string& key, const std::string& fallback) const {
  auto it = recipe.find(key);
  if (it == recipe.end()) return fallback;
  if (it->is_string()) return it->get<std::string>();
  // A value that is not text comes back as its JSON text, so 12 gives "12" and true gives "true".
  return it->dump();
}

double Entry::num(const std::string& key, double fallback) const {
  auto it = recipe.find(key);
  if (it == recipe.end()) return fallback;
  if (it->is_number()) return it->get<double>();
  // Numbers may arrive as text, because a value filled in from "each" is always a string.
  if (it->is_string()) {
    try {
      // stod reads only the leading number, so "12px" gives 12, while "wide" throws and gives the
      // fallback.
      return std::stod(it->get<std::string>());
    } catch (...) {
      return fallback;
    }
  }
  return fallback;
}

bool Entry::flag(const std::string& key, bool fallback) const {
  auto it = recipe.find(key);
  // Only a JSON boolean counts: 1 or the text "true" gives the fallback.
  return it != recipe.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Takes a list of three or four channel values, used as they are, or text as #rrggbb or #rrggbbaa.
// Text of another length or without the # gives the fallback.
Rgba Entry::color(const std::string& key, const Rgba& fallback) const {
  auto it = recipe.find(key);
  if (it == recipe.end()) return fallback;
  if (it->is_array() && it->size() >= 3) {
    float a = it->size() > 3 ? (*it)[3].get<float>() : 1.f;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), a};
  }
  if (it->is_string()) {
    std::string s = it->get<std::string>();
    if (s.size() == 7 && s[0] == '#') return Rgba::hex(static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16)));
    if (s.size() == 9 && s[0] == '#') {
      uint32_t v = static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
      // The last two digits are the alpha: #ff000080 splits into the colour ff0000 and 128 / 255,
      // about 0.5.
      return Rgba::hex(v >> 8, (v & 255) / 255.f);
    }
  }
  return fallback;
}

// ---- the registry ----

void Registry::add(const std::string& name, DrawFn fn, const char* source, std::vector<std::string> data) {
  // Adding a name again replaces its earlier recipe. A null source is kept as an empty string,
  // since a std::string cannot be built from null.
  recipes_[name] = Recipe{std::move(fn), source ? source : "", std::move(data)};
}

// Null means no such recipe. The pointer leads into the registry's own record, so a later add
// under the same name changes the function it points to.
const DrawFn* Registry::find(const std::string& name) const {
  auto it = recipes_.find(name);
  return it == recipes_.end() ? nullptr : &it->second.fn;
}

std::string Registry::sourceOf(const std::string& name) const {
  auto it = recipes_.find(name);
  return it == recipes_.end() ? "" : it->second.source;
}

std::vector<std::string> Registry::dataOf(const std::string& name) const {
  auto it = recipes_.find(name);
  return it == recipes_.end() ? std::vector<std::string>{} : it->second.data;
}

std::vector<std::string> Registry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, r] : recipes_) out.push_back(name);
  return out;
}

// ---- words ----

std::string wordsFromStem(const std::string& stemIn) {
  std::string stem = stemIn;
  // The prefixes are tried once each in this order on what is left, so "correct_reward_x" loses
  // both but "reward_correct_x" keeps "correct".
  for (const char* prefix : {"correct_", "wrong_", "reward_"})
    if (stem.rfind(prefix, 0) == 0) stem = stem.substr(std::string(prefix).size());
  // These match only the whole stem once its prefixes are off: "correct_the1" gives "thee", but
  // "the1_cat" gives "the1 cat".
  if (stem == "the1") return "thee";
  if (stem == "the2") return "the";
  std::vector<std::string> words;
  std::stringstream in(stem);
  std::string w;
  while (std::getline(in, w, '_')) {
    if (w.empty()) continue;
    // A lone s joins the word before it; at the very start there is none, so it stays a word of
    // its own.
    if (w == "s" && !words.empty()) {
      words.back() += "'s";  // it_s -> it's, let_s -> let's
      continue;
    }
    if (w == "wonderfull") w = "wonderful";
    words.push_back(w);
  }
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : " ") + word;
  return out;
}

namespace {

std::string substitute(std::string s, const std::string& key, const std::string& value) {
  std::string token = "{" + key + "}";
  // The search goes on after the inserted text, so a value that itself holds the token is not
  // replaced again and the loop ends.
  for (size_t at = s.find(token); at != std::string::npos; at = s.find(token, at + value.size()))
    s.replace(at, token.size(), value);
  return s;
}

// Works down through lists and objects, changing text values but not object keys. A replaced value
// stays text even when it looks like a number: "{n}" with 5 becomes "5", which is why Entry::num
// and readSize accept strings.
Json substituteAll(const Json& j, const std::string& key, const std::string& value) {
  if (j.is_string()) return substitute(j.get<std::string>(), key, value);
  if (j.is_array()) {
    Json out = Json::array();
    for (const Json& v : j) out.push_back(substituteAll(v, key, value));
    return out;
  }
  if (j.is_object()) {
    Json out = Json::object();
    for (auto it = j.begin(); it != j.end(); ++it) out[it.key()] = substituteAll(it.value(), key, value);
    return out;
  }
  return j;
}

// The values of one "each" key: a list, or "a..b" for whole numbers a to b.
std::vector<std::string> valuesOf(const Json& v) {
  std::vector<std::string> out;
  if (v.is_array()) {
    for (const Json& x : v) out.push_back(x.is_string() ? x.get<std::string>() : x.dump());
  } else if (v.is_string()) {
    std::string s = v.get<std::string>();
    size_t dots = s.find("..");
    if (dots != std::string::npos) {
      int a = std::stoi(s.substr(0, dots)), b = std::stoi(s.substr(dots + 2));
      // Both ends are included: "2..4" gives 2, 3 and 4, and "4..2" gives nothing, which leaves
      // the entry with no copies at all. Leading zeros are lost, so "01..03" gives 1, 2 and 3.
      for (int i = a; i <= b; ++i) out.push_back(std::to_string(i));
    } else {
      out.push_back(s);
    }
  }
  return out;
}

// Repeats the entry for every combination of its "each" values.
std::vector<Json> expandEach(const Json& entry) {
  if (!entry.contains("each")) return {entry};
  std::vector<Json> out{entry};
  out[0].erase("each");
  // Starts from one copy and multiplies the list by each key in turn: two colours and "1..3" give
  // 2 * 3 = 6 entries. An empty "each" leaves the one copy.
  for (auto it = entry["each"].begin(); it != entry["each"].end(); ++it) {
    std::vector<Json> next;
    for (const Json& partial : out)
      for (const std::string& value : valuesOf(it.value())) {
        // Later keys work on copies already filled in, so a value of an earlier key may itself
        // hold the token of a later one.
        Json e = substituteAll(partial, it.key(), value);
        // The chosen value is also kept under the key with an underscore before it, so a recipe
        // can read it directly.
        e["_" + it.key()] = value;
        next.push_back(std::move(e));
      }
    out = std::move(next);
  }
  return out;
}

// One picture per catalogue item, at the catalogue's own size.
void expandCataloguePictures(const Json& entry, std::vector<Json>& out, std::vector<std::string>& errors) {
  const Json& emoji = entry.value("emoji", Json::object());
  const Json& drawn = entry.value("drawn", Json::object());
  for (const std::string& cate : dataImage::getCategory())
    for (const std::string& name : *dataImage::nameList(cate)) {
      const dataImage::CatalogueRow& row = dataImage::table(cate)->at(name);
      Json e = {{"path", row.image}, {"size", {row.width, row.height}}, {"item", name}, {"cate", cate}};
      bool hasEmoji = emoji.contains(name), hasDrawn = drawn.contains(name);
      // Equal flags mean the item has both recipes or neither; either way it is reported and only
      // that item is skipped.
      if (hasEmoji == hasDrawn) {
        errors.push_back("catalogue item " + name + " needs exactly one of an emoji or a drawn recipe");
        continue;
      }
      if (hasEmoji) {
        e["draw"] = "emoji";
        e["emoji"] = emoji[name];
      } else {
        e["draw"] = drawn[name];
      }
      // Merged last, so an item's extra fields can override the path, size or recipe set above.
      if (entry.contains("extra") && entry["extra"].contains(name)) e.update(entry["extra"][name]);
      out.push_back(std::move(e));
    }
}

// Every voice a catalogue item is said by: its name, its plural and its quantity phrase.
void expandCatalogueVoices(const Json& entry, std::vector<Json>& out) {
  std::string folder = entry.value("folder", "audio/common/");
  std::string ext = entry.value("extension", ".mp3");
  std::set<std::string> done;
  // A name and its plural are heard among the items' names by the voice check.
  auto addVoice = [&](const std::string& cate, const std::string& file, std::string words, bool name) {
    // The first voice for a file wins. A noun whose plural has the same file name as its singular
    // therefore gets one voice, with the words of its name.
    if (!done.insert(cate + "/" + file).second) return;
    Json voice = {{"voice", folder + cate + "/" + file + ext}, {"words", words}};
    if (name) voice["among"] = "items";
    out.push_back(std::move(voice));
  };
  for (const std::string& cate : dataImage::getCategory())
    for (const std::string& name : *dataImage::nameList(cate)) {
      auto compound = classFunction::spacedCompound(name);
      auto q = classFunction::quantityPhrase(name);
      std::string plural = classFunction::changeSingularPluralNameAudio(name, 2);
      addVoice(cate, name, compound ? std::string(*compound) : name, true);
      // If the quantity phrase uses the plural's file, the plural is not marked as a name, and the
      // call for the phrase below adds nothing because the file is already taken.
      addVoice(cate, plural, classFunction::changeSingularPluralName(name, 2), !q || q->voice != plural);
      if (q) addVoice(cate, q->voice, std::string(q->text), false);
    }
}

// Every picture of the repair game's built-in objects: each whole object without its pieces, and each piece,
// at the sizes the game's object table gives.
void expandRepairObjects(std::vector<Json>& out) {
  for (const objectdata::ObjectShape& o : objectdata::objects()) {
    out.push_back({{"path", objectdata::wholePicture(o.name)}, {"size", {o.width, o.height}},
                   {"draw", "repair-object"}, {"object", o.name}, {"part", 0}});
    // Pieces count from 1 because part 0 is the whole object, so part k takes its size from
    // pieces[k - 1].
    for (size_t k = 1; k <= o.pieces.size(); ++k)
      out.push_back({{"path", objectdata::piecePicture(o.name, int(k))},
                     {"size", {o.pieces[k - 1].width, o.pieces[k - 1].height}},
                     {"draw", "repair-object"}, {"object", o.name}, {"part", int(k)}});
  }
}

// Reads a size of exactly two sides, each a number or text: ["120", 0] gives 120 and 0. Zero
// passes, negative sides do not.
bool readSize(const Json& e, int& w, int& h) {
  if (!e.contains("size") || !e["size"].is_array() || e["size"].size() != 2) return false;
  auto num = [](const Json& v) { return v.is_string() ? std::stoi(v.get<std::string>()) : v.get<int>(); };
  w = num(e["size"][0]);
  h = num(e["size"][1]);
  return w >= 0 && h >= 0;
}

}  // namespace

std::vector<Entry> expandManifest(const Json& list, std::vector<std::string>& errors) {
  std::vector<Json> flat;
  for (const Json& raw : list) {
    if (!raw.is_object()) {
      errors.push_back("a manifest entry is not an object: " + raw.dump());
      continue;
    }
    // "each" is expanded before the catalogue name is read, so a catalogue entry can itself be
    // repeated with different folders or extensions.
    for (Json e : expandEach(raw)) {
      std::string cat = e.value("catalogue", "");
      if (cat == "pictures") expandCataloguePictures(e, flat, errors);
      else if (cat == "voices") expandCatalogueVoices(e, flat);
      else if (cat == "repair-objects") expandRepairObjects(flat);
      else if (!cat.empty()) errors.push_back("unknown catalogue expansion: " + cat);
      else flat.push_back(std::move(e));
    }
  }
  std::vector<Entry> out;
  std::set<std::string> outputs;
  for (Json& j : flat) {
    Entry e;
    // The first of these keys found decides the kind, so an entry with both "path" and "voice" is
    // a picture.
    if (j.contains("path")) {
      e.kind = OutputKind::picture;
      e.output = j["path"];
      if (!readSize(j, e.width, e.height)) {
        errors.push_back(e.output + ": a picture needs a size [w, h] (0 for a side its drawing decides)");
        continue;
      }
      std::string draw = j.value("draw", "");
      if (!recipes().find(draw)) {
        errors.push_back(e.output + ": unknown recipe \"" + draw + "\"");
        continue;
      }
    } else if (j.contains("voice")) {
      e.kind = OutputKind::voice;
      e.output = j["voice"];
      if (!j.contains("words")) {
        std::string stem = fs::path(e.output).stem().string();
        // Written into the JSON before it becomes the entry's recipe, so later readers find words
        // either way: a file let_s_go.mp3 gets "let's go".
        j["words"] = wordsFromStem(stem);
      }
    } else if (j.contains("sound")) {
      e.kind = OutputKind::sound;
      e.output = j["sound"];
    } else if (j.contains("narration")) {
      e.kind = OutputKind::narration;
      e.output = narrationVoiceOutput(j.value("narration", ""));
      if (e.output.empty()) {
        errors.push_back("a narration's name is lower case letters, digits and _: " + j.dump());
        continue;
      }
    } else {
      errors.push_back("an entry names no output: " + j.dump());
      continue;
    }
    // Outputs are unique across all kinds and manifest files, as two entries would write the same
    // file. The first one stays; an entry rejected above has not claimed its name.
    if (!outputs.insert(e.output).second) {
      errors.push_back(e.output + " is named twice");
      continue;
    }
    // Moved only now, since the error messages above still print j.
    e.recipe = std::move(j);
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<Entry> loadManifest(const std::string& folder, std::vector<std::string>& errors) {
  std::vector<fs::path> files;
  std::error_code ec;
  // With ec given, a folder that cannot be opened yields an empty loop instead of an exception.
  // Subfolders are not searched.
  for (const auto& f : fs::directory_iterator(folder, ec))
    if (f.path().extension() == ".json") files.push_back(f.path());
  if (ec) errors.push_back("cannot read the manifest folder " + folder);
  // Directory order is unspecified; sorting keeps the entry order, and which of two duplicates
  // wins, the same on every run.
  std::sort(files.begin(), files.end());
  Json all = Json::array();
  for (const fs::path& f : files) {
    std::ifstream in(f);
    try {
      // The last argument lets manifest files hold comments. A syntax error throws before any
      // entry is added, so a broken file gives nothing and the other files still load.
      Json list = Json::parse(in, nullptr, true, true);
      if (!list.is_array()) {
        errors.push_back(f.string() + ": a manifest file holds a list");
        continue;
      }
      for (Json& e : list) all.push_back(std::move(e));
    } catch (const std::exception& ex) {
      errors.push_back(f.string() + ": " + ex.what());
    }
  }
  return expandManifest(all, errors);
}

}  // namespace gen
