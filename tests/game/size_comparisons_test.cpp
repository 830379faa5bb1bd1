// Every lesson that compares sizes, heights, lengths or weights shows what it says, on every draw: over 200
// seeded visits of each, the thing called the bigger covers at least 1.25 times the area of the other, the
// taller stands at least 1.15 times as tall, the longer lies at least 1.15 times as long, and the heavier is
// never drawn covering less than the lighter and hangs in the pan that goes down. Everything is measured from
// the generated pictures' own pixels where the lesson drew them.
#include <cmath>
#include <functional>
#include <set>

#include "scene/size/find_heavier_lighter.hpp"
#include "scene/size/find_longer_shorter.hpp"
#include "scene/size/find_size.hpp"
#include "scene/size/learn_heavier_lighter.hpp"
#include "scene/size/learn_longer_shorter.hpp"
#include "scene/size/learn_size.hpp"
#include "tests/game/lesson_shots.hpp"
#include "tests/game/shown_size.hpp"

namespace {

// What a comparison is judged by.
enum class Measure { area, height, length, weight };

// One thing as the lesson drew it, and the word it is called by.
struct Compared {
  std::string learn;
  const engine::DisplayObject* object = nullptr;
  std::string name;
};

struct ComparisonCase {
  std::string scene;
  Measure measure;
  std::string more, less;  // the words of the larger and of the other
  std::function<std::vector<Compared>(LessonFrame&)> things;
};

template <class L, class T>
std::vector<Compared> sizeThingsOf(LessonFrame& l, T L::*member) {
  std::vector<Compared> out;
  for (const auto& t : dynamic_cast<L&>(l).*member) out.push_back({t.learn, t.object.get(), t.name});
  return out;
}

template <class L>
std::vector<Compared> lengthThingsOf(LessonFrame& l) {
  std::vector<Compared> out;
  for (const auto& t : dynamic_cast<L&>(l).things) out.push_back({t.learn, t.group.get(), t.name});
  return out;
}

std::vector<Compared> piecesOf(LessonFrame& l) {
  std::vector<Compared> out;
  for (const auto& p : dynamic_cast<weightBalance::WeightLesson&>(l).pieces) out.push_back({p.learn, p.picture.get(), p.name});
  return out;
}

const std::vector<ComparisonCase>& comparisons() {
  static const std::vector<ComparisonCase> cases = [] {
    std::vector<ComparisonCase> c;
    const auto learnSize = [](LessonFrame& l) { return sizeThingsOf(l, &LearnSize::things); };
    const auto findSize = [](LessonFrame& l) { return sizeThingsOf(l, &FindSize::things); };
    for (const char* s : {"learn_taller_shorter"}) c.push_back({s, Measure::height, "taller", "shorter", learnSize});
    for (const char* s : {"find_taller_shorter", "find_more_taller_shorter"})
      c.push_back({s, Measure::height, "taller", "shorter", findSize});
    c.push_back({"learn_smaller_bigger", Measure::area, "bigger", "smaller", learnSize});
    for (const char* s : {"find_smaller_bigger", "find_more_smaller_bigger"})
      c.push_back({s, Measure::area, "bigger", "smaller", findSize});
    c.push_back({"learn_longer_shorter", Measure::length, "longer", "shorter", lengthThingsOf<LearnLongerShorter>});
    for (const char* s : {"find_longer_shorter", "find_more_longer_shorter"})
      c.push_back({s, Measure::length, "longer", "shorter", lengthThingsOf<FindLongerShorter>});
    for (const char* s : {"learn_heavier_lighter", "find_heavier_lighter", "find_more_heavier_lighter"})
      c.push_back({s, Measure::weight, "heavier", "lighter", piecesOf});
    for (auto& k : c) k.scene = "scene.size." + k.scene;
    return c;
  }();
  return cases;
}

// How much larger the first thing shows than the second, by the measure.
double ratio(Measure m, const shownSize::Shown& a, const shownSize::Shown& b) {
  switch (m) {
    case Measure::height: return a.box.height() / b.box.height();
    case Measure::length: return a.box.width() / b.box.width();
    case Measure::area:
    case Measure::weight: return a.area / b.area;
  }
  return 0;
}

// The least that ratio may be.
double least(Measure m) {
  switch (m) {
    case Measure::area: return 1.25;
    case Measure::height:
    case Measure::length: return 1.15;
    case Measure::weight: return 1 - 1e-9;
  }
  return 0;
}

class SizeComparisons : public SingleLessonTest {};

constexpr uint32_t kDraws = 200;

}  // namespace

TEST(DrawnApart, TheBiggerGrowsAndTheSmallerShrinksByOneFactorTheBiggerNoFurtherThanItsCap) {
  struct Case {
    const char* what;
    double biggerCover, smallerCover;
    sizeThings::Scales at;
    double ratio, biggerMax;
    sizeThings::Scales expected;
  };
  // Two of one cover asked to differ 1.44 times in area must differ 1.2 times in scale.
  const double half = std::sqrt(1.2);
  const Case cases[] = {
      {"already apart", 100, 50, {0.8, 0.6}, 1.3, 2, {0.8, 0.6}},
      {"just apart", 144, 100, {1, 1}, 1.44, 2, {1, 1}},
      {"shared", 100, 100, {1, 1}, 1.44, 2, {half, 1 / half}},
      {"capped", 100, 100, {1, 1}, 1.44, 1.05, {1.05, 1.05 / 1.2}},
      {"already past its cap", 100, 100, {1, 1}, 1.44, 0.5, {1, 1 / 1.2}},
      {"the slimmer one called the bigger", 50, 200, {0.5, 0.5}, 1, 2, {0.5 * std::sqrt(2), 0.5 / std::sqrt(2)}},
      {"nothing to grow", 0, 100, {0.7, 0.5}, 1.3, 2, {0.7, 0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const sizeThings::Scales s = sizeThings::drawnApart(c.biggerCover, c.smallerCover, c.at, c.ratio, c.biggerMax);
    EXPECT_NEAR(s.bigger, c.expected.bigger, 1e-12);
    EXPECT_NEAR(s.smaller, c.expected.smaller, 1e-12);
    if (c.biggerCover > 0) {
      EXPECT_GE(c.biggerCover * s.bigger * s.bigger, c.ratio * c.smallerCover * s.smaller * s.smaller * (1 - 1e-12));
    }
  }
}

TEST_F(SizeComparisons, EveryLessonThatComparesIsCovered) {
  std::set<std::string> covered;
  for (const auto& c : comparisons()) covered.insert(c.scene);
  // Every lesson and draft of the size topic compares one of the four; none is left out.
  std::set<std::string> sizeLessons;
  for (const auto& scene : everyLessonScene())
    if (scene.rfind("scene.size.", 0) == 0) sizeLessons.insert(scene);
  EXPECT_EQ(covered, sizeLessons);
}

TEST_F(SizeComparisons, TheThingCalledTheLargerShowsPlainlyLargerOnEveryDraw) {
  for (const auto& c : comparisons()) {
    SCOPED_TRACE(c.scene);
    double smallest = 1e9;
    for (uint32_t seed = 1; seed <= kDraws; ++seed) {
      LessonFrame* l = openSeeded<LessonFrame>(c.scene, seed);
      ASSERT_NE(l, nullptr) << "seed " << seed;
      const std::vector<Compared> things = c.things(*l);
      ASSERT_EQ(things.size(), 2u);
      const Compared& more = things[0].learn == c.more ? things[0] : things[1];
      const Compared& less = &more == &things[0] ? things[1] : things[0];
      ASSERT_EQ(more.learn, c.more) << "seed " << seed;
      ASSERT_EQ(less.learn, c.less) << "seed " << seed;
      const double r = ratio(c.measure, shownSize::shown(*more.object), shownSize::shown(*less.object));
      EXPECT_GE(r, least(c.measure)) << "seed " << seed << ": " << more.name << " against " << less.name;
      smallest = std::min(smallest, r);
      leaveLesson();
    }
    RecordProperty(c.scene, std::to_string(smallest));
  }
}

TEST_F(SizeComparisons, TheHeavierHangsInThePanThatGoesDownOnEveryDraw) {
  for (const auto& c : comparisons()) {
    if (c.measure != Measure::weight) continue;
    SCOPED_TRACE(c.scene);
    std::set<int> heavierSides;
    for (uint32_t seed = 1; seed <= kDraws; ++seed) {
      auto* l = openSeeded<weightBalance::WeightLesson>(c.scene, seed);
      ASSERT_NE(l, nullptr) << "seed " << seed;
      untilOpen();
      // The beam has turned once the bar's arrival has had its 500 ms.
      rt->advance(600);
      const auto& [a, b] = l->pieces;
      ASSERT_NE(a.learn, b.learn) << "seed " << seed;
      const auto& heavier = a.learn == "heavier" ? a : b;
      const auto& lighter = &heavier == &a ? b : a;
      EXPECT_GT(l->pan(size_t(heavier.idObject - 1))->screenBounds().centre().y,
                l->pan(size_t(lighter.idObject - 1))->screenBounds().centre().y + 5)
          << "seed " << seed;
      EXPECT_GT(heavier.picture->screenBounds().yMax, lighter.picture->screenBounds().yMax + 5) << "seed " << seed;
      heavierSides.insert(heavier.idObject);
      leaveLesson();
    }
    EXPECT_EQ(heavierSides.size(), 2u);
  }
}
