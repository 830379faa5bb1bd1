// The lesson map: the table of the 83 lessons, the play queue that hands them out in shuffled passes
// without repeats, and the street drawn behind every lesson.
//
// Index: LessonEntry · ShopView, Passerby, StreetBackground · the street draws · DataMap (hand-out, the
// developer pickers).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One lesson: its name ("choice_after_number") and its scene ("scene.number.choice_after_number").
struct LessonEntry {
  std::string name;
  std::string scene;
  bool operator==(const LessonEntry&) const = default;
};

// One shop front in the street space (twice the screen): picture 1..7 and the picture's centre.
struct ShopView {
  int picture = 1;
  double x = 0, y = 0;
  bool operator==(const ShopView&) const = default;
};

// One passer-by: picture 1..10, the picture's centre x and the y of its feet (its bottom edge).
struct Passerby {
  int picture = 1;
  double x = 0, y = 0;
  bool operator==(const Passerby&) const = default;
};

// The street now shown: picture "bg_map" + number + ".png", its shop fronts and its passers-by.
struct StreetBackground {
  int number = 1;
  std::vector<ShopView> view;
  std::vector<Passerby> person;
  int house = 2;
  bool operator==(const StreetBackground&) const = default;
};

namespace dataMap {

// Height of each shop-front picture in the street space, by picture number (index 0 unused).
inline constexpr std::array<double, 8> viewHeights = {0, 655, 464, 476, 476, 456, 458, 459};

using StreetPresets = std::array<std::vector<ShopView>, 4>;
// The four preset layouts used when the map loads.
const StreetPresets& streetPresets();
// The walk's copy: layout 3 has its third front at x 1150.
const StreetPresets& walkPresets();

// Shop fronts: a preset with probability `presetChance` (each of the four equally likely), otherwise two
// random fronts 3..7 at x 400 and 1200, each with its top edge on the top of the view.
std::vector<ShopView> randomStreetView(double presetChance, const StreetPresets& presets);
// Passers-by for these fronts: one or two over the middle when picture 1 stands first, else one to three
// spread along the street; no picture twice.
std::vector<Passerby> randomPassersby(const std::vector<ShopView>& view);

// The 83 lessons in table order.
const std::vector<LessonEntry>& lessonTable();

}  // namespace dataMap

// The module itself, kept as INIT.dataMap for the whole run.
class DataMap {
 public:
  // Builds the table, an empty queue and a freshly drawn street.
  DataMap();

  std::vector<LessonEntry> data;
  // "scene.achivement", then every lesson's scene in table order.
  std::vector<std::string> nameScene;
  // The play queue: 1-based positions in `data`, the next lesson first.
  std::vector<int> load;
  // The lesson handed out last.
  std::optional<LessonEntry> current;
  std::string linkImage = "images/bg/map1/";
  StreetBackground background;

  // Which lessons may be handed out (only scenes that exist); all by default.
  void setPlayable(std::function<bool(const LessonEntry&)> playable) { playable_ = std::move(playable); }

  // The next lesson of the queue, refilling it with a shuffle when empty; the first of a new pass is never
  // the lesson handed out last.
  LessonEntry getData();
  // Developer picker: takes the first queued lesson of this name out of the queue and makes it current.
  std::optional<LessonEntry> getDataTest(const std::string& name);
  // Developer picker: plays the table in order from position `start`.
  LessonEntry getDataTestNumber(int start);

 private:
  void refill();
  bool playable(int position) const;
  std::function<bool(const LessonEntry&)> playable_;
};
