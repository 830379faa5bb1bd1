// Learning colours: four things of four different colours standing on the cabinet's boards, or three garments
// in a row, all dimmed; a tap says "it's" and the colour while the thing lights up over 300 ms + what is said,
// with every other touch swallowed; a lit thing stays silent; after the last the lock comes down while the
// mascot praises, the solve counts at the praise's end and the walk comes 1500 ms later; the demonstration
// lights only what is left, in the order drawn, and leaves 3000 ms after its praise without counting.
#include "scene/color/learn_color.hpp"

#include <array>
#include <cmath>
#include <map>
#include <set>

#include "class/init.hpp"
#include "scene/color/colour_things.hpp"
#include "tests/game/lesson_pixels.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

const std::string kThings = "scene.color.learn_color";
const std::string kClothes = "scene.color.learn_color_clother";
const char* kColours[] = {"red", "yellow", "pink", "green", "blue", "orange", "purple"};

class ColoursToLearn : public SingleLessonTest {
 protected:
  LearnColor* openSeed(const std::string& scene, uint32_t seed) { return openSeeded<LearnColor>(scene, seed); }
  LearnColor* openOpen(const std::string& scene) {
    auto* l = openSeed(scene, 1);
    if (l) untilOpen();
    return l;
  }
  void tapAndWait(LearnColor& l, size_t i) {
    tapObject(l.things[i].picture);
    ASSERT_TRUE(advanceUntil([&] { return l.phase() != LessonPhase::busy; }, 10000));
  }
  // Every colour word lasts ms, and "it's" its.
  void colourClips(double ms, double itS) {
    for (const char* c : kColours) setSoundLength(std::string("colors/") + c, ms);
    setSoundLength("learns/it_s", itS);
  }
  // The colour words said on channel 3 since t, each after "it's".
  std::vector<std::string> coloursSince(double t) const {
    std::vector<std::string> out;
    const auto keys = playedSince(3, t);
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i].rfind("colors/", 0) == 0) {
        EXPECT_TRUE(i > 0 && keys[i - 1] == "learns/it_s") << keys[i];
        out.push_back(keys[i].substr(7));
      }
    return out;
  }
};

// The colour row a picture of the cabinet belongs to.
const colourThings::Thing* rowOf(const std::string& colour, const std::string& image) {
  for (const auto& t : colourThings::thingsOf(colour))
    if (t.image == image) return &t;
  return nullptr;
}

// The colours the garments are made in, and the CIE Lab coordinates of a colour (0..255 channels), in which
// near colours look near.
const std::map<std::string, std::array<double, 3>> kGarmentColours = {
    {"red", {229, 57, 53}},    {"yellow", {253, 216, 53}}, {"pink", {240, 98, 146}},  {"green", {67, 160, 71}},
    {"blue", {30, 136, 229}}, {"orange", {251, 140, 0}},  {"purple", {142, 36, 170}}};
std::array<double, 3> lab(const std::array<double, 3>& rgb) {
  double lin[3];
  for (int k = 0; k < 3; ++k) {
    const double c = rgb[k] / 255;
    lin[k] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  }
  const double xyz[3] = {(0.4124 * lin[0] + 0.3576 * lin[1] + 0.1805 * lin[2]) / 0.9505,
                         0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2],
                         (0.0193 * lin[0] + 0.1192 * lin[1] + 0.9505 * lin[2]) / 1.089};
  double f[3];
  for (int k = 0; k < 3; ++k) f[k] = xyz[k] > 0.008856 ? std::cbrt(xyz[k]) : 7.787 * xyz[k] + 16.0 / 116;
  return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}
double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

}  // namespace

TEST_F(ColoursToLearn, FourThingsOfFourColoursStandOnTheCabinetsBoardsInSlotOrder) {
  // The cabinet stands 8 below the screen's middle, its top clear of the question bar.
  const engine::Point slots[] = {{342.5, 170.5}, {517.5, 170.5}, {342.5, 330.5}, {517.5, 330.5}};
  std::set<std::string> colours, images;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    auto* l = openSeed(kThings, seed);
    ASSERT_NE(l, nullptr);
    ASSERT_NE(l->cabinet, nullptr);
    EXPECT_EQ(l->cabinet->row().type, 800);
    EXPECT_TRUE(l->cabinet->compartments1 && !l->cabinet->compartments2);
    ASSERT_EQ(l->things.size(), 4u);
    std::set<std::string> mine;
    for (size_t i = 0; i < 4; ++i) {
      const auto& t = l->things[i];
      mine.insert(t.color);
      colours.insert(t.color);
      images.insert(t.picture->path());
      const auto* row = rowOf(t.color, t.picture->path());
      ASSERT_NE(row, nullptr) << t.color << " " << t.picture->path();
      EXPECT_EQ(l->cabinet->isShelfSlot(*t.picture), std::optional<int>(static_cast<int>(i) + 1));
      EXPECT_DOUBLE_EQ(t.picture->x, slots[i].x);
      // Standing on the board: the centre 0.18 x its height above the slot's floor, 55 below its centre.
      EXPECT_NEAR(t.picture->y, slots[i].y + 55 - 0.18 * row->height, 1e-9);
      EXPECT_DOUBLE_EQ(t.picture->xScale, 0.36);
      EXPECT_DOUBLE_EQ(t.picture->alpha(), 0.6);
      EXPECT_TRUE(t.isClick);
    }
    EXPECT_EQ(mine.size(), 4u) << "no two things share a colour";
    leaveLesson();
  }
  EXPECT_EQ(colours.size(), 7u);
  EXPECT_GT(images.size(), 14u) << "every colour's things come up";
}

TEST_F(ColoursToLearn, ThreeGarmentsOfThreeColoursStandInARowEachInItsColoursPicture) {
  std::set<std::string> colours;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    auto* l = openSeed(kClothes, seed);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->cabinet, nullptr);
    ASSERT_EQ(l->things.size(), 3u);
    std::set<std::string> mine;
    for (size_t i = 0; i < 3; ++i) {
      const auto& t = l->things[i];
      mine.insert(t.color);
      colours.insert(t.color);
      EXPECT_EQ(t.picture->path(), "images/scene/learn_color_clother/" + t.color + ".png");
      EXPECT_DOUBLE_EQ(t.picture->x, 200.0 * static_cast<double>(i + 1));
      EXPECT_DOUBLE_EQ(t.picture->y, 300);
      EXPECT_DOUBLE_EQ(t.picture->xScale, 0.45);
      EXPECT_DOUBLE_EQ(t.picture->alpha(), 0.6);
    }
    EXPECT_EQ(mine.size(), 3u);
    leaveLesson();
  }
  EXPECT_EQ(colours.size(), 7u);
}

TEST_F(ColoursToLearn, EachSceneAsksItsQuestionAndKeepsItsThingsDimUntilTapped) {
  const std::pair<std::string, std::string> cases[] = {
      {kThings, "Let's learn these colors."}, {kClothes, "Let's learn the color of these clothes."}};
  for (const auto& [scene, text] : cases) {
    SCOPED_TRACE(scene);
    auto* l = openOpen(scene);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->bar->text, text);
    EXPECT_EQ(l->bar->file, std::optional<std::string>("voice_" + scene.substr(12)));
    // Nothing fades them in.
    rt->advance(3000);
    for (const auto& t : l->things) EXPECT_DOUBLE_EQ(t.picture->alpha(), 0.6);
    leaveLesson();
  }
}

TEST_F(ColoursToLearn, ATapSaysItsColourWhileItLightsUpAndSwallowsEveryOtherTouch) {
  for (const std::string& scene : {kThings, kClothes}) {
    SCOPED_TRACE(scene);
    lessonLog().clear();
    colourClips(600, 400);
    auto* l = openOpen(scene);
    ASSERT_NE(l, nullptr);
    rt->setFrameStep(1);
    const double tapped = rt->now();
    tapObject(l->things[1].picture);
    EXPECT_TRUE(INIT.lockScene->visible);
    EXPECT_FALSE(l->things[1].isClick);
    EXPECT_EQ(lessonEvents("click").size(), 1u);
    EXPECT_EQ(hearts(*l->stage).size(), 5u);
    rt->advanceTo(tapped + 501);
    EXPECT_EQ(hearts(*l->stage).size(), 10u) << "five more every 500 ms";
    // It lights up evenly over 300 + 1000 ms.
    rt->advanceTo(tapped + 650);
    EXPECT_NEAR(l->things[1].picture->alpha(), 0.6 + 0.4 * 650 / 1300, 0.01);
    EXPECT_DOUBLE_EQ(l->things[0].picture->alpha(), 0.6);
    // The same thing and the others take no touch meanwhile.
    tapObject(l->things[1].picture);
    tapObject(l->things[0].picture);
    EXPECT_EQ(lessonEvents("click").size(), 1u);
    rt->advanceTo(tapped + 1300 - 2);
    EXPECT_TRUE(INIT.lockScene->visible);
    rt->advanceTo(tapped + 1300 + 2);
    EXPECT_DOUBLE_EQ(l->things[1].picture->alpha(), 1);
    EXPECT_FALSE(INIT.lockScene->visible);
    EXPECT_EQ(l->phase(), LessonPhase::open);
    EXPECT_EQ(lessonEvents("burstStop").size(), 1u);
    EXPECT_EQ(coloursSince(tapped), std::vector<std::string>{l->things[1].color});
    // A lit thing stays silent: no sound, no hearts, no count.
    const double again = rt->now();
    const size_t heartsBefore = hearts(*l->stage).size();
    tapObject(l->things[1].picture);
    rt->advance(100);
    EXPECT_TRUE(playedSince(3, again).empty());
    EXPECT_EQ(lessonEvents("click").size(), 1u);
    EXPECT_LE(hearts(*l->stage).size(), heartsBefore);
    EXPECT_EQ(l->taps.doneCount(), 1u);
    leaveLesson();
  }
}

TEST_F(ColoursToLearn, AfterTheLastTheLockComesDownWhileThePraiseRunsAndTheWalkComes1500MsAfterIt) {
  for (const std::string& scene : {kThings, kClothes}) {
    SCOPED_TRACE(scene);
    auto* l = openOpen(scene);
    ASSERT_NE(l, nullptr);
    // Any order will do.
    for (size_t i = l->things.size(); i-- > 0;) tapAndWait(*l, i);
    ASSERT_EQ(l->phase(), LessonPhase::celebrating);
    ASSERT_EQ(lessonEvents("praise").size(), 1u);
    EXPECT_FALSE(INIT.lockScene->visible);
    // The things take no touch now.
    const size_t clicks = lessonEvents("click").size();
    tapObject(l->things[0].picture);
    EXPECT_EQ(lessonEvents("click").size(), clicks);
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
    const auto praise = lessonEvents("praise")[0];
    ASSERT_EQ(lessonEvents("count").size(), 1u);
    EXPECT_NEAR(lessonEvents("count")[0].t, endOf(praise), 0.5);
    EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 1500, 0.5);
    EXPECT_EQ(INIT.numberPlayedScene, 1);
    ASSERT_TRUE(advanceUntil([&] { return engine::scenes().currentSceneName() != scene; }, 20000));
    INIT.numberPlayedScene = 0;
    lessonLog().clear();
  }
}

TEST_F(ColoursToLearn, AfterTwoTapsTheDemonstrationLightsOnlyTheOtherTwoInSlotOrderAndCountsNothing) {
  colourClips(700, 300);
  auto* l = openOpen(kThings);
  ASSERT_NE(l, nullptr);
  tapAndWait(*l, 2);
  tapAndWait(*l, 0);
  const double touched = rt->now();
  rt->advanceTo(touched + 40000 + 17);
  ASSERT_EQ(l->phase(), LessonPhase::demonstrating);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 20000));
  EXPECT_EQ(coloursSince(touched + 1), (std::vector<std::string>{l->things[1].color, l->things[3].color}));
  // The lock stayed up between them and no click was played.
  for (const auto& e : lessonEvents("lock")) EXPECT_FALSE(e.t > touched + 40000 && e.detail == "hidden");
  EXPECT_EQ(lessonEvents("click").size(), 2u);
  // Each lights up over 500 ms + what is said, with hearts every 500 ms.
  const auto bursts = lessonEvents("burst");
  ASSERT_EQ(bursts.size(), 4u);
  EXPECT_NEAR(bursts[3].t - bursts[2].t, 500 + 1000, 0.5);
  const auto stops = lessonEvents("burstStop");
  EXPECT_NEAR(stops.back().t - bursts[3].t, 1500, 0.5);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  for (const auto& t : l->things) EXPECT_DOUBLE_EQ(t.picture->alpha(), 1);
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(lessonEvents("praise")[0]) + 3000, 0.5);
}


// What the child judges is the colour on the screen: every garment, dimmed as it waits and lit once tapped, is
// nearer its own colour than any other the lesson teaches, reading its coloured pixels (not its outline, not
// what lies behind it) from the rendered picture.
TEST_F(ColoursToLearn, EveryGarmentShowsItsOwnColourDimmedAndLit) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    auto* l = openSeed(kClothes, seed);
    ASSERT_NE(l, nullptr);
    untilOpen();
    for (bool lit : {false, true}) {
      const auto shot = lessonPixels::drawStage(*rt);
      for (const auto& t : l->things) {
        // Its pixels are those that change when it is taken away.
        t.picture->visible = false;
        const auto without = lessonPixels::drawStage(*rt);
        t.picture->visible = true;
        std::array<double, 3> sum{0, 0, 0};
        double n = 0;
        const auto b = t.picture->screenBounds();
        for (int y = std::max(0, int(b.yMin)); y < std::min(lessonPixels::kHeight, int(b.yMax)); ++y)
          for (int x = std::max(0, int(b.xMin)); x < std::min(lessonPixels::kWidth, int(b.xMax)); ++x) {
            const uint32_t p = shot.at(x, y);
            if (p == without.at(x, y)) continue;
            const double r = (p >> 16) & 255, g = (p >> 8) & 255, bl = p & 255;
            const double hi = std::max({r, g, bl}), lo = std::min({r, g, bl});
            if (hi - lo < 60) continue;  // the outline, the collar's white: no colour of its own
            sum = {sum[0] + r, sum[1] + g, sum[2] + bl};
            ++n;
          }
        ASSERT_GT(n, 500) << t.color << " hardly shows";
        const auto seen = lab({sum[0] / n, sum[1] / n, sum[2] / n});
        std::string nearest;
        double best = 1e9;
        for (const auto& [name, rgb] : kGarmentColours)
          if (double d = distance(seen, lab(rgb)); d < best) best = d, nearest = name;
        EXPECT_EQ(nearest, t.color) << "seed " << seed << (lit ? ", lit" : ", dimmed") << ": seen as ("
                                    << sum[0] / n << ", " << sum[1] / n << ", " << sum[2] / n << ")";
      }
      if (!lit)
        for (auto& t : l->things) t.picture->setAlpha(1);
    }
  }
}
