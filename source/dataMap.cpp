/*
 * Keeps the ordered lesson table, draws a random street and deals lessons from a queue. DataMap
 * copies the table and draws its street when constructed, but `load` stays empty until a hand-out
 * method needs it. Those methods refill an empty queue, take their pick out of it and record it in
 * `current`. Queue entries are 1-based positions in `data`, so lookups subtract one.
 */
#include "source/dataMap.hpp"

#include <algorithm>
#include <cmath>

#include "engine/random.hpp"

namespace dataMap {
namespace {

struct Topic {
  const char* topic;
  std::vector<const char*> lessons;
};

// Order matters: counted through the topics, a lesson's place here becomes its position in the
// table. After 4 colour and 9 shape lessons, count_item is position 14.
const std::vector<Topic>& topics() {
  static const std::vector<Topic> t = {
      {"color", {"color_school", "learn_color", "learn_color_clother", "choice_color_group_school"}},
      {"shape",
       {"match_shape", "match_shape_cake", "learn_shape", "learn_circle", "learn_rectangle", "learn_triangle",
        "learn_square", "choice_shape", "choice_shape_object"}},
      {"count",
       {"count_item", "count_many_item", "choice_count_number", "choice_count_number_color",
        "choice_count_number_item"}},
      {"number",
       {"choice_before_number", "choice_after_number", "match_number_item", "choice_miss_number",
        "choice_sort_number", "learn_card_number_name", "choice_quantity", "choice_quantity_color",
        "choice_quantity_shape", "choice_quantity_color_shape", "learn_numbers", "learn_number",
        "learn_number_count", "choice_number", "learn_ordinal_numbers", "write_number"}},
      {"letter",
       {"learn_letters", "learn_letter_word", "find_first_letter", "find_letter", "find_item_first_letter",
        "find_miss_alphabet", "write_letter", "match_word_item", "choice_item_word", "learn_spell_word"}},
      {"compare",
       {"learn_more_fewer", "find_more", "find_fewer", "find_object_more_fewer", "make_equal_group",
        "learn_number_bigger_smaller", "find_number_bigger", "find_number_smaller", "find_number_biggest",
        "find_number_smallest"}},
      {"position",
       {"learn_inside_outside", "find_inside_outside", "learn_left_right", "find_left_right",
        "learn_left_right_middle", "find_left_right_middle", "learn_above_below", "find_above_below",
        "learn_top_bottom_middle", "find_top_bottom_middle"}},
      {"size",
       {"learn_taller_shorter", "find_taller_shorter", "find_more_taller_shorter", "learn_smaller_bigger",
        "find_smaller_bigger", "find_more_smaller_bigger", "learn_longer_shorter", "find_longer_shorter",
        "learn_heavier_lighter", "find_heavier_lighter", "find_more_heavier_lighter"}},
      {"different",
       {"choice_different_item", "choice_same_item", "choice_one_not_item", "choice_one_is_item",
        "put_correct_group"}},
      {"market", {"select_all_item", "select_basket", "select_think_item"}},
  };
  return t;
}

// A chance p as one whole-number draw: 1 in round(1/p).
bool chance(double p) {
  if (p <= 0) return false;
  if (p >= 1) return true;
  // Exact only when 1/p is whole: 0.5 gives 1 in 2, while 0.3 gives 3.33, rounded to 1 in 3.
  auto n = static_cast<int64_t>(std::lround(1 / p));
  return engine::random(1, n) == 1;
}

}  // namespace

const StreetPresets& streetPresets() {
  static const StreetPresets p = {{
      {{1, 800, 327}},
      {{2, 187, 232}, {4, 677, 238}, {6, 1302, 229}},
      {{5, 418, 228}, {2, 1101, 232}, {2, 1400, 232}},
      {{4, 436, 236}, {7, 1128, 229}},
  }};
  return p;
}

const StreetPresets& walkPresets() {
  static const StreetPresets p = [] {
    StreetPresets w = streetPresets();
    w[2][2].x = 1150;
    return w;
  }();
  return p;
}

std::vector<ShopView> randomStreetView(double presetChance, const StreetPresets& presets) {
  if (chance(presetChance)) return presets[static_cast<size_t>(engine::random(1, 4) - 1)];
  int a = static_cast<int>(engine::random(3, 7));
  int b = static_cast<int>(engine::random(3, 7));
  // Half the height as centre puts the top edge at 0: picture 3 is 476 high, so y is 238.
  return {{a, 400, viewHeights[static_cast<size_t>(a)] / 2}, {b, 1200, viewHeights[static_cast<size_t>(b)] / 2}};
}

std::vector<Passerby> randomPassersby(const std::vector<ShopView>& view) {
  bool centred = !view.empty() && view.front().picture == 1;
  double xMin = centred ? 48 : 15, xMax = centred ? 118 : 145;
  int n = static_cast<int>(engine::random(1, centred ? 2 : 3));
  std::vector<int> pool = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  double w = (xMax - xMin) / n;
  std::vector<Passerby> out;
  for (int i = 1; i <= n; ++i) {
    auto k = static_cast<size_t>(engine::random(1, static_cast<int64_t>(pool.size())) - 1);
    int picture = pool[k];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
    // Draws are in tens of street units. Each passer-by has a band w wide, less 16 at both ends,
    // which keeps neighbours apart. With three on the wide street w is 43.3 and the draws are
    // 31..42, 74..85 and 117..129, so the first stands at x 310..420.
    auto lo = static_cast<int64_t>(std::floor(xMin + 16 + (i - 1) * w));
    auto hi = static_cast<int64_t>(std::floor(xMax - 16 - (n - i) * w));
    double x = 10.0 * static_cast<double>(engine::random(lo, hi));
    double y = 10.0 * static_cast<double>(engine::random(picture == 1 ? 53 : 50, 65));
    out.push_back({picture, x, y});
  }
  return out;
}

const std::vector<LessonEntry>& lessonTable() {
  static const std::vector<LessonEntry> table = [] {
    std::vector<LessonEntry> t;
    for (const auto& topic : topics())
      for (const char* name : topic.lessons)
        t.push_back({name, std::string("scene.") + topic.topic + "." + name});
    return t;
  }();
  return table;
}

}  // namespace dataMap

using namespace dataMap;

DataMap::DataMap() : data(lessonTable()) {
  // This extra first entry shifts the rest by one: the lesson at position 1 is nameScene[1].
  nameScene.push_back("scene.achivement");
  for (const auto& e : data) nameScene.push_back(e.scene);
  background.number = 1;
  background.view = randomStreetView(0.5, streetPresets());
  // Must follow the view draw, since the fronts decide how many passers-by there are and where
  // they stand.
  background.person = randomPassersby(background.view);
}

bool DataMap::playable(int position) const {
  return !playable_ || playable_(data[static_cast<size_t>(position - 1)]);
}

// Draws from a shrinking pool, so a pass holds each playable position once. The filter is applied
// while the queue is filled; a later setPlayable leaves lessons already queued in place.
void DataMap::refill() {
  std::vector<int> pool;
  for (int i = 1; i <= static_cast<int>(data.size()); ++i)
    if (playable(i)) pool.push_back(i);
  // With one lesson or none the redraw could never end.
  bool redraw = current.has_value() && pool.size() > 1;
  bool first = true;
  while (!pool.empty()) {
    auto k = static_cast<size_t>(engine::random(1, static_cast<int64_t>(pool.size())) - 1);
    // Only the first draw is checked, because a lesson can repeat only where two passes meet.
    if (first && redraw)
      while (data[static_cast<size_t>(pool[k] - 1)].scene == current->scene)
        k = static_cast<size_t>(engine::random(1, static_cast<int64_t>(pool.size())) - 1);
    first = false;
    load.push_back(pool[k]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

LessonEntry DataMap::getData() {
  if (load.empty()) refill();
  // Still empty means no lesson is playable: the last one is given again, or an empty entry if
  // there was none.
  if (load.empty()) return current.value_or(LessonEntry{});
  current = data[static_cast<size_t>(load.front() - 1)];
  load.erase(load.begin());
  return *current;
}

// Searches only what is left of the pass. For a name already dealt or not playable, the queue
// stays as it is and the previous `current` comes back, which may be nothing.
std::optional<LessonEntry> DataMap::getDataTest(const std::string& name) {
  if (load.empty()) refill();
  for (size_t i = 0; i < load.size(); ++i) {
    if (data[static_cast<size_t>(load[i] - 1)].name == name) {
      current = data[static_cast<size_t>(load[i] - 1)];
      load.erase(load.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  return current;
}

// `start` counts only when the queue is empty; otherwise the next queued lesson is handed out, so
// repeated calls walk on through the table.
LessonEntry DataMap::getDataTestNumber(int start) {
  if (load.empty()) {
    int n = static_cast<int>(data.size());
    start = std::clamp(start, 1, n);
    // The two loops wrap round: with all 83 lessons playable, start 80 queues 80..83 and then
    // 1..79.
    for (int i = start; i <= n; ++i)
      if (playable(i)) load.push_back(i);
    for (int i = 1; i < start; ++i)
      if (playable(i)) load.push_back(i);
  }
  if (load.empty()) return current.value_or(LessonEntry{});
  current = data[static_cast<size_t>(load.front() - 1)];
  load.erase(load.begin());
  return *current;
}
