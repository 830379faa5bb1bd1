// The missing numeral in the baskets: the draw of N and of the cards, the basket row's layout, the right card
// landing in the gap (first and last place, on other screen shapes too) and the posters read out, the wrong
// card resting in the gap through the comfort, the basket shown large, the speaking numerals, and touches
// refused while a basket or a card is under way.
#include "scene/number/choice_miss_number.hpp"

#include <map>
#include <set>

#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

constexpr const char* kScene = "scene.number.choice_miss_number";

class MissNumber : public SingleLessonTest {
 protected:
  ChoiceMissNumber* openWith(std::optional<int> n, std::optional<int> hidden = std::nullopt) {
    engine::scenes().registerScene(kScene, [n, hidden] { return std::make_unique<ChoiceMissNumber>(n, hidden); });
    open(kScene);
    return dynamic_cast<ChoiceMissNumber*>(lesson());
  }
  double clip(int n) { return clipLength("numbers/" + std::to_string(n)); }
  // The numbers said on channel 3 since t.
  std::vector<std::string> saidSince(double t) const { return playedSince(3, t); }
};

TEST_F(MissNumber, TheFirstCountIsSevenInFourVisitsOfTen) {
  std::map<int, int> seen;
  for (int i = 0; i < 20000; ++i) ++seen[BasketRow::drawFirstCount()];
  EXPECT_EQ(seen.size(), 7u);
  for (int n = 1; n <= 6; ++n) {
    EXPECT_GT(seen[n], 1750) << n;
    EXPECT_LT(seen[n], 2250) << n;
  }
  EXPECT_GT(seen[7], 7600);
  EXPECT_LT(seen[7], 8400);
}

TEST_F(MissNumber, TheRowStandsAsDrawnOnTheTableUnderThePosters) {
  auto* l = openWith(7, 2);
  ASSERT_NE(l, nullptr);
  const auto& row = l->baskets;
  EXPECT_EQ(row.table->path(), "images/scene/other/table2.png");
  EXPECT_DOUBLE_EQ(row.table->xScale, 0.6);
  EXPECT_DOUBLE_EQ(row.table->yScale, 0.4);
  ASSERT_EQ(row.baskets.size(), 4u);
  const double xs[] = {122.5, 307.5, 492.5, 677.5};
  for (size_t i = 0; i < 4; ++i) {
    const auto& b = row.baskets[i];
    EXPECT_EQ(b.count, 7 + static_cast<int>(i));
    EXPECT_EQ(b.tray->number, b.count);
    EXPECT_EQ(b.tray->object.size(), static_cast<size_t>(b.count));
    // On the 5:3 screen design units are screen pixels: the poster's frame hangs from the question bar's foot
    // (its strings, the top 16 %, behind the bar), the basket stands on 310.
    EXPECT_DOUBLE_EQ(b.poster->x, xs[i]);
    const engine::Bounds poster = b.poster->screenBounds();
    EXPECT_NEAR(poster.yMin + 0.16 * poster.height(), 60, 1e-9);
    EXPECT_DOUBLE_EQ(b.tray->x, xs[i]);
    EXPECT_NEAR(b.tray->screenBounds().yMax, 310, 1e-9);
    EXPECT_DOUBLE_EQ(b.tray->xScale, 0.1);
    EXPECT_EQ(b.numeral->path(), "images/number/" + std::to_string(b.count) + ".png");
    EXPECT_DOUBLE_EQ(b.numeral->x, xs[i]);
    EXPECT_DOUBLE_EQ(b.numeral->y, b.poster->y + 20);
    // Each basket is drawn over the posters, its numeral over it.
    EXPECT_LT(l->content->indexOf(b.poster.get()), l->content->indexOf(row.baskets[0].tray.get()));
    EXPECT_EQ(l->content->indexOf(b.numeral.get()), l->content->indexOf(b.tray.get()) + 1);
  }
  // Only the second numeral is missing; the cards sit in a row at the bottom, whole above the screen's foot.
  EXPECT_EQ(l->hideNumber, row.baskets[1].numeral);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(row.baskets[i].numeral->visible, i != 1);
  std::set<double> places;
  for (const auto& c : l->cards) {
    places.insert(c.home.x);
    EXPECT_DOUBLE_EQ(c.home.y, 410);
    EXPECT_DOUBLE_EQ(c.home.xScale, 0.4);
    EXPECT_EQ(c.group->parent(), l->answers.get());
  }
  EXPECT_EQ(places, (std::set<double>{250, 450, 650}));
  EXPECT_EQ(l->cards[0].value, 8);
}

TEST_F(MissNumber, TheDecoysAreNeverZeroNorTheRightValueAndMayRepeatAShownNumeral) {
  bool decoyOnAPoster = false;
  std::set<int> hiddenPlaces;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    auto* l = openSeeded<ChoiceMissNumber>(kScene, seed);
    ASSERT_NE(l, nullptr);
    hiddenPlaces.insert(l->hiddenPlace);
    EXPECT_EQ(l->cards[0].value, l->N + l->hiddenPlace - 1);
    std::set<int> values;
    for (const auto& c : l->cards) {
      values.insert(c.value);
      EXPECT_GE(c.value, 1);
      EXPECT_LE(c.value, 10);
    }
    EXPECT_EQ(values.size(), 3u);
    for (size_t i = 1; i < 3; ++i)
      for (const auto& b : l->baskets.baskets) decoyOnAPoster |= b.numeral->visible && b.count == l->cards[i].value;
    leaveLesson();
  }
  EXPECT_TRUE(decoyOnAPoster);
  EXPECT_EQ(hiddenPlaces, (std::set<int>{1, 2, 3, 4}));
}

// The right card, for N at both ends and the gap at both ends.
struct GapCase {
  const char* name;
  int n, hidden;
};

class MissNumberGap : public MissNumber, public ::testing::WithParamInterface<GapCase> {};

TEST_P(MissNumberGap, TheRightCardFillsTheGapThenThePostersAreReadLeftToRight) {
  const GapCase& g = GetParam();
  auto* l = openWith(g.n, g.hidden);
  untilOpen();
  auto& card = l->cards[0];
  auto gap = l->hideNumber;
  const double tapped = rt->now();
  tapObject(card.group);
  EXPECT_EQ(l->phase(), LessonPhase::busy);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  const double landing = tapped + 500 + clip(card.value);
  rt->advanceTo(landing - 1);
  EXPECT_TRUE(card.group->visible);
  EXPECT_FALSE(gap->visible);
  rt->advanceTo(landing + 17);
  // The card is gone, the numeral stands in the gap at its own size, and the cards fade out.
  EXPECT_FALSE(card.group->visible);
  EXPECT_TRUE(gap->visible);
  EXPECT_DOUBLE_EQ(gap->alpha(), 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 20000));
  EXPECT_DOUBLE_EQ(l->answers->alpha(), 0);
  std::vector<std::string> expected{"numbers/" + std::to_string(card.value)};
  double count = 0;
  for (int i = 0; i < 4; ++i) {
    expected.push_back("numbers/" + std::to_string(g.n + i));
    count += clip(g.n + i);
  }
  EXPECT_EQ(saidSince(tapped), expected);
  // Each numeral shrinks back while it sounds; the praise follows the last one.
  EXPECT_NEAR(lessonEvents("praise")[0].t, landing + count, 0.5);
  for (const auto& b : l->baskets.baskets) EXPECT_DOUBLE_EQ(b.numeral->xScale, 0.35);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, MissNumberGap,
                         ::testing::Values(GapCase{"first_of_1", 1, 1}, GapCase{"last_of_1", 1, 4},
                                           GapCase{"first_of_7", 7, 1}, GapCase{"last_of_7", 7, 4},
                                           GapCase{"third_of_4", 4, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissNumber, AWrongCardRestsInTheGapThroughTheComfortThenGoesHomeAndTheRightOneStillSolves) {
  auto* l = openWith(3, 3);
  untilOpen();
  auto& wrong = l->cards[2];
  const double tapped = rt->now();
  tapObject(wrong.group);
  const double landing = tapped + 500 + clip(wrong.value);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("comfort").empty(); }, 10000));
  EXPECT_NEAR(lessonEvents("comfort")[0].t, landing, 0.5);
  const double d = std::stod(lessonEvents("comfort")[0].detail);
  // It stays in the gap while the mascot comforts.
  rt->advanceTo(landing + d - 1);
  const auto gap = l->hideNumber->screenBounds().centre(), at = wrong.group->screenBounds().centre();
  EXPECT_NEAR(at.x, gap.x, 0.5);
  EXPECT_NEAR(at.y, gap.y, 0.5);
  EXPECT_NEAR(wrong.group->xScale, 0.35, 1e-9);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 5000));
  EXPECT_NEAR(rt->now(), landing + d + 500, 17.5);
  EXPECT_DOUBLE_EQ(wrong.group->x, wrong.home.x);
  EXPECT_DOUBLE_EQ(wrong.group->xScale, 0.4);
  EXPECT_FALSE(l->hideNumber->visible);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_TRUE(lessonEvents("count").empty());
  tapObject(l->cards[0].group);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(MissNumber, ATappedBasketIsShownLargeAndSaysItsCountWithoutTheBusyFlagAndAgainWhenBack) {
  auto* l = openWith(5, 1);
  untilOpen();
  auto tray = l->baskets.baskets[2].tray;
  const double homeX = tray->x, homeY = tray->y;
  for (int round = 0; round < 2; ++round) {
    const double t = rt->now();
    tapObject(tray);
    EXPECT_TRUE(INIT.lockScene->visible);
    EXPECT_FALSE(l->busy());
    EXPECT_TRUE(lessonEvents("click").empty());
    EXPECT_EQ(l->content->children().back(), tray);
    rt->advanceTo(t + 500);
    EXPECT_DOUBLE_EQ(tray->x, 400);
    EXPECT_DOUBLE_EQ(tray->y, 240);
    EXPECT_DOUBLE_EQ(tray->xScale, 0.4);
    EXPECT_EQ(saidSince(t), std::vector<std::string>{"numbers/7"});
    ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 5000));
    EXPECT_NEAR(rt->now(), t + 500 + clip(7) + 500, 17.5);
    EXPECT_DOUBLE_EQ(tray->x, homeX);
    EXPECT_DOUBLE_EQ(tray->y, homeY);
    EXPECT_DOUBLE_EQ(tray->xScale, 0.1);
    EXPECT_FALSE(INIT.lockScene->visible);
  }
}

TEST_F(MissNumber, NothingElseAnswersWhileABasketIsShownOrACardFlies) {
  auto* l = openWith(2, 4);
  untilOpen();
  // A card tapped while a basket is large does nothing.
  tapObject(l->baskets.baskets[0].tray);
  rt->advance(600);
  tapObject(l->cards[0].group);
  EXPECT_TRUE(lessonEvents("click").empty());
  EXPECT_DOUBLE_EQ(l->cards[0].group->x, l->cards[0].home.x);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 5000));
  // A basket tapped while a card flies stays where it is.
  tapObject(l->cards[1].group);
  rt->advance(100);
  auto tray = l->baskets.baskets[1].tray;
  const double x = tray->x;
  tapObject(tray);
  rt->advance(600);
  EXPECT_DOUBLE_EQ(tray->x, x);
  EXPECT_DOUBLE_EQ(tray->xScale, 0.1);
}

TEST_F(MissNumber, AShownNumeralSaysItsNumberAndTheMissingOneTakesNoTouch) {
  auto* l = openWith(4, 2);
  untilOpen();
  const auto& b = l->baskets.baskets;
  double t = rt->now();
  tapObject(b[2].numeral);
  EXPECT_EQ(saidSince(t), std::vector<std::string>{"numbers/6"});
  EXPECT_FALSE(INIT.lockScene->visible);
  rt->advance(2000);
  t = rt->now();
  tapObject(b[1].numeral);  // the gap: what lies under it answers, if anything
  for (const auto& key : saidSince(t)) EXPECT_NE(key, "numbers/5");
}

TEST_F(MissNumber, TheDemonstrationFillsTheGapReadsThePostersAndLeavesUncounted) {
  auto* l = openWith(6, 4);
  const double did = sceneEventTime(kScene, "show", "did");
  rt->advanceTo(did + 41500);
  ASSERT_EQ(l->phase(), LessonPhase::demonstrating);
  EXPECT_TRUE(lessonEvents("click").empty());
  // Hearts every 200 ms, drawn among the cards so that they fade with them.
  rt->advance(210);
  EXPECT_EQ(hearts(*l->answers).size(), 10u);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 20000));
  EXPECT_TRUE(l->hideNumber->visible);
  EXPECT_EQ(lessonEvents("countStep").size(), 4u);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  const auto praise = lessonEvents("praise")[0];
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 2000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

TEST_F(MissNumber, AFingerHeldOnABasketThroughTheCountdownDoesNothingWhenLifted) {
  auto* l = openWith(3, 2);
  untilOpen();
  auto tray = l->baskets.baskets[0].tray;
  const auto p = tray->screenBounds().centre();
  touchBegan(4, p.x, p.y);
  rt->advance(41500);
  ASSERT_EQ(l->phase(), LessonPhase::demonstrating);
  touchEnded(4, p.x, p.y);
  bool stayed = true;
  ASSERT_TRUE(advanceUntil([&] {
    stayed &= tray->xScale == 0.1;
    return !lessonEvents("gotoScene").empty();
  }, 30000));
  EXPECT_TRUE(stayed) << "the held basket was shown large";
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
}

TEST_F(MissNumber, SilentNumeralsStillLandTheCardAndEndTheCount) {
  for (int n = 0; n <= 10; ++n) setSoundLength("numbers/" + std::to_string(n), 0);
  auto* l = openWith(2, 2);
  untilOpen();
  const double tapped = rt->now();
  tapObject(l->cards[0].group);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
  // 500 ms of flight, then four numerals of no length, each ending on the next frame.
  EXPECT_LT(lessonEvents("praise")[0].t - tapped, 500 + 4 * 17 + 1);
}

}  // namespace
