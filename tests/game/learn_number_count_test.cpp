// Counting foods under a numeral: the table and the foods' rows for eight and for nine or ten, one food per
// visit, the tap's brightening and the count's rhythm with the lock raised to the walk, the number 0, touches
// that do nothing, the question cut by the tap, and a demonstration that counts like the child's solve.
#include "scene/number/learn_number_count.hpp"

#include <set>

#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"
#include "tests/game/palette_checks.hpp"
#include "tests/support/case_name.hpp"

using namespace engine::headless;

namespace {

const std::string kScene = "scene.number.learn_number_count";

class FoodsUnderNumeral : public SingleLessonTest {
 protected:
  LearnNumberCount* openWith(int n) {
    engine::scenes().registerScene(kScene, [n] { return std::make_unique<LearnNumberCount>(n); });
    open(kScene);
    return dynamic_cast<LearnNumberCount*>(lesson());
  }
  // Every number's clip lasts ms.
  void numberClips(double ms) {
    for (int n = 0; n <= 10; ++n) setSoundLength("numbers/" + std::to_string(n), ms);
  }
};

}  // namespace

// The foods' row for one n: first and last x, y and scale.
struct RowCase {
  int n;
  double first, last, y, scale;
};

class FoodsRow : public FoodsUnderNumeral, public ::testing::WithParamInterface<RowCase> {};

TEST_P(FoodsRow, TheFoodsLieHiddenInOneEvenRowCentredOnTheTablecloth) {
  const RowCase c = GetParam();
  auto* l = openWith(c.n);
  ASSERT_NE(l, nullptr);
  ASSERT_TRUE(l->food);
  ASSERT_EQ(l->foods.size(), size_t(c.n));
  const double step = c.n == 1 ? 0 : (c.last - c.first) / (c.n - 1);
  for (int i = 1; i <= c.n; ++i) {
    const auto& p = l->foods[size_t(i) - 1];
    EXPECT_EQ(p->path(), l->food->image);
    EXPECT_DOUBLE_EQ(p->alpha(), 0);
    EXPECT_DOUBLE_EQ(p->x, c.first + (i - 1) * step) << i;
    EXPECT_DOUBLE_EQ(p->y, c.y);
    // One scale for every food, whatever its natural size.
    EXPECT_DOUBLE_EQ(p->xScale, c.scale);
    EXPECT_DOUBLE_EQ(p->yScale, c.scale);
  }
  EXPECT_DOUBLE_EQ(l->foods.back()->x, c.last);
  if (c.n > 1) {
    EXPECT_DOUBLE_EQ(step, c.n <= 8 ? 75 : 60);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FoodsRow,
                         ::testing::Values(RowCase{1, 420, 420, 300, 0.25}, RowCase{8, 157.5, 682.5, 300, 0.25},
                                           RowCase{9, 180, 660, 280, 0.2}, RowCase{10, 150, 690, 280, 0.2}),
                         [](const auto& info) { return caseName("n", info.param.n); });

TEST_F(FoodsUnderNumeral, TheTableIsLaidUnderAFaintNumeralAndTheFoodIsOneOfTheCatalogues) {
  std::set<std::string> images;
  for (const auto& [name, row] : dataImage::foods()) images.insert(row.image);
  ASSERT_EQ(images.size(), 20u);
  std::set<std::string> seen;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    rt->random().reseed(seed);
    auto* l = openWith(5);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->table->path(), "images/scene/other/table.png");
    EXPECT_DOUBLE_EQ(l->table->x, 420);
    EXPECT_DOUBLE_EQ(l->table->y, 310);
    EXPECT_DOUBLE_EQ(l->tablecloth->y, 275);
    EXPECT_DOUBLE_EQ(l->tableclothColor->y, 275);
    EXPECT_TRUE(isMaterialColour(l->tableclothColor->fill));
    EXPECT_EQ(l->numeral->path(), "images/number/5.png");
    EXPECT_DOUBLE_EQ(l->numeral->x, 420);
    EXPECT_DOUBLE_EQ(l->numeral->y, 170);
    EXPECT_DOUBLE_EQ(l->numeral->xScale, 0.65);  // small enough for its top to clear the question bar
    EXPECT_DOUBLE_EQ(l->numeral->alpha(), 0.8);
    ASSERT_TRUE(l->food);
    EXPECT_TRUE(images.count(l->food->image)) << l->food->image;
    seen.insert(l->food->image);
    EXPECT_EQ(l->bar->text, "Let's learn this number.");
    EXPECT_FALSE(l->bar->file2);
    leaveLesson();
  }
  // The food is drawn afresh on each visit, whatever n is.
  EXPECT_GE(seen.size(), 4u);
}

TEST_F(FoodsUnderNumeral, EachFoodShowsBeforeItsCountAndTheNextStarts100MsAfterThatVoice) {
  const double t = 800, count = 400;
  numberClips(count);
  setSoundLength("numbers/3", t);
  auto* l = openWith(3);
  untilOpen();
  rt->setFrameStep(1);
  const double tapped = rt->now();
  tapObject(l->numeral);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_FALSE(l->isClick);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  const double bright = tapped + 500 + t;
  rt->advanceTo(tapped + (500 + t) / 2);
  EXPECT_NEAR(l->numeral->alpha(), 0.9, 0.01);
  EXPECT_DOUBLE_EQ(l->foods[0]->alpha(), 0);
  // Food k starts to show at `starts[k]` and its count is said 500 ms later.
  std::vector<double> starts{bright, bright + 500 + 400 + 100, bright + 2 * (500 + 400 + 100)};
  for (size_t k = 0; k < 3; ++k) {
    rt->advanceTo(starts[k] + 250);
    EXPECT_NEAR(l->foods[k]->alpha(), 0.5, 0.01) << k;
    if (k + 1 < 3) {
      EXPECT_DOUBLE_EQ(l->foods[k + 1]->alpha(), 0);
    }
    EXPECT_EQ(l->count, int(k));
    rt->advanceTo(starts[k] + 500 + 1);
    EXPECT_EQ(l->count, int(k) + 1);
    EXPECT_TRUE(INIT.lockScene->visible);
  }
  // What channel 3 said: the number, then 1, 2, 3, each at the end of its food's fade.
  std::vector<std::pair<std::string, double>> said;
  for (const auto& e : audioLog(3))
    if (e.event == engine::AudioEvent::play && e.t >= tapped) said.push_back({e.key, e.t});
  ASSERT_EQ(said.size(), 4u);
  EXPECT_EQ(said[0], (std::pair<std::string, double>{"numbers/3", tapped}));
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(said[k + 1].first, "numbers/" + std::to_string(k + 1));
    EXPECT_NEAR(said[k + 1].second, starts[k] + 500, 0.5);
  }
  rt->setFrameStep(1000.0 / 60);
  bool raised = true;
  ASSERT_TRUE(advanceUntil([&] {
    raised &= INIT.lockScene->visible;
    return !lessonEvents("gotoScene").empty();
  }, 20000));
  EXPECT_TRUE(raised);
  const auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  // The third count is the number itself, whose clip is the longer one.
  EXPECT_NEAR(praise[0].t, starts[2] + 500 + t + 100, 0.5);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 3000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(FoodsUnderNumeral, ZeroPraisesRightAfterTheBrighteningAndIsCounted) {
  setSoundLength("numbers/0", 600);
  auto* l = openWith(0);
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(l->foods.empty());
  untilOpen();
  const double tapped = rt->now();
  tapObject(l->numeral);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  const auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_NEAR(praise[0].t, tapped + 500 + 600, 0.5);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 3000, 0.5);
  EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{"numbers/0"});
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(FoodsUnderNumeral, WithoutNumberVoicesOnlyThe100MsPauseFollowsEachFood) {
  numberClips(0);
  auto* l = openWith(5);
  untilOpen();
  const double tapped = rt->now();
  tapObject(l->numeral);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 10000));
  // The numeral brightens in 500 ms; each food then takes its 500 ms fade and the 100 ms pause.
  EXPECT_NEAR(lessonEvents("praise")[0].t, tapped + 500 + 5 * 600, 0.5);
  EXPECT_EQ(l->count, 5);
  for (const auto& p : l->foods) EXPECT_DOUBLE_EQ(p->alpha(), 1);
}

TEST_F(FoodsUnderNumeral, ATouchEndingOutsideOrASecondTapDoesNothing) {
  auto* l = openWith(4);
  untilOpen();
  const auto c = l->numeral->screenBounds().centre();
  touchBegan(1, c.x, c.y);
  touchEnded(1, 20, 470);
  rt->runFrame();
  EXPECT_TRUE(l->isClick);
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_TRUE(lessonEvents("click").empty());
  tapObject(l->numeral);
  rt->advance(300);
  // Under the lock and spent: neither the tap nor a touch reaching it starts anything again.
  tapObject(l->numeral);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  EXPECT_EQ(lessonEvents("praise").size(), 1u);
}

TEST_F(FoodsUnderNumeral, ATapWhileTheQuestionIsSaidCutsItOff) {
  setSoundLength("questions/voice_learn_number_count", 3000);
  auto* l = openWith(2);
  const double did = sceneEventTime(kScene, "show", "did");
  rt->advanceTo(did + 2500 + 300);
  ASSERT_TRUE(audio().isPlaying(2));
  const double tapped = rt->now();
  tapObject(l->numeral);
  bool stopped = false;
  for (const auto& e : audioLog(2))
    stopped |= e.event == engine::AudioEvent::stop && e.key == "questions/voice_learn_number_count" && e.t == tapped;
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(audio().isPlaying(2));
  EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{"numbers/2"});
}

TEST_F(FoodsUnderNumeral, TheDemonstrationCountsEveryFoodAndBringsTheRewardCloser) {
  auto* l = openWith(6);
  untilOpen();
  const double did = sceneEventTime(kScene, "show", "did");
  rt->advanceTo(did + 41500 + 1);
  ASSERT_EQ(l->phase(), LessonPhase::demonstrating);
  EXPECT_FALSE(l->isClick);
  EXPECT_EQ(lessonEvents("burst").size(), 1u);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 40000));
  EXPECT_TRUE(lessonEvents("click").empty());
  EXPECT_EQ(l->count, 6);
  for (const auto& p : l->foods) EXPECT_DOUBLE_EQ(p->alpha(), 1);
  // The numeral's burst, then one for each food.
  EXPECT_EQ(lessonEvents("burst").size(), 7u);
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  const auto praise = lessonEvents("praise")[0];
  EXPECT_NEAR(lessonEvents("count")[0].t, endOf(praise), 0.5);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 3000, 0.5);
}

