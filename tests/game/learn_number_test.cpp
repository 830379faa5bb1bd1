// The number on the shelf: the ten places, the shelf numerals for each n at the ends and across the levels,
// the tap's flight onto place n and the count that follows with the lock lowered, the number 0 with nothing
// to fly to, touches that do nothing, the menu during the count, and a demonstration that counts nothing.
#include "scene/number/learn_number.hpp"

#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"
#include "tests/support/case_name.hpp"

using namespace engine::headless;

namespace {

// Opens the shelf lesson with a chosen number and follows it on the headless clock from the tap
// through the flight and the count to the praise and the next scene. Expected times are summed
// from the clips' lengths, and the layout and landing are checked against coordinates worked out
// by the fixture. The count is read from the logged countStep events, which show both what
// happened at each place and in what order.
const std::string kScene = "scene.number.learn_number";

class NumberOnShelf : public SingleLessonTest {
 protected:
  // Opens the lesson with n fixed.
  LearnNumber* openWith(int n) {
    engine::scenes().registerScene(kScene, [n] { return std::make_unique<LearnNumber>(n); });
    open(kScene);
    return dynamic_cast<LearnNumber*>(lesson());
  }
  double clip(int n) { return clipLength("numbers/" + std::to_string(n)); }
  std::vector<std::string> countedSteps() const {
    std::vector<std::string> out;
    for (const auto& e : lessonEvents("countStep")) out.push_back(e.detail);
    return out;
  }
  // Where place i (1 to 10) stands in the content group: its slot's centre.
  static engine::Point place(int i) {
    // The columns repeat after five places: 7 gives (7 - 1) % 5 = 1, so x is 290, and being above
    // 5 it lies on the lower level at y 348.
    const double xs[] = {160, 290, 420, 550, 680};
    return {xs[(i - 1) % 5], i <= 5 ? 188.0 : 348.0};
  }
  // The cabinet stands 8 below the screen's middle, its top clear of the question bar.
  static double floorOf(int i) { return i <= 5 ? 225.5 : 385.5; }
};

// Gives an empty list when from is above to, which n = 1 relies on: appearing(1, 0) leaves only
// the hand-over.
std::vector<std::string> appearing(int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(std::to_string(i) + " appear");
  return out;
}

}  // namespace

TEST_F(NumberOnShelf, TheShelfIsCutIntoExactlyTenPlacesFiveOnEachLevel) {
  auto* l = openWith(3);
  ASSERT_NE(l, nullptr);
  ASSERT_TRUE(l->shelf->slot);
  const auto& slots = *l->shelf->slot;
  ASSERT_EQ(slots.size(), 10u);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_DOUBLE_EQ(slots[size_t(i) - 1].x, place(i).x) << i;
    EXPECT_DOUBLE_EQ(slots[size_t(i) - 1].y, place(i).y) << i;
  }
  EXPECT_DOUBLE_EQ(l->numeral->x, 400);
  EXPECT_DOUBLE_EQ(l->numeral->y, 228);
  EXPECT_DOUBLE_EQ(l->numeral->xScale, 1);
  EXPECT_DOUBLE_EQ(l->numeral->alpha(), 1);
  // The numeral lies above the shelf and everything on it.
  EXPECT_GT(l->content->indexOf(l->numeral.get()), l->content->indexOf(l->shelf.get()));
  EXPECT_EQ(l->bar->text, "Let's learn the number 3.");
  ASSERT_TRUE(l->bar->file2);
  EXPECT_EQ(l->bar->file2->learn, "3");
}

// The shelf numerals and the count for one n.
struct ShelfCase {
  int n;
  double scale;
};

class NumberOnShelfCase : public NumberOnShelf, public ::testing::WithParamInterface<ShelfCase> {};

TEST_P(NumberOnShelfCase, TheNumeralFliesOntoPlaceNAndTheShelfIsCountedUpToIt) {
  const auto [n, scale] = GetParam();
  auto* l = openWith(n);
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->shelfNumerals.size(), size_t(n));
  for (int i = 1; i <= n; ++i) {
    const auto& p = l->shelfNumerals[size_t(i) - 1];
    EXPECT_EQ(p->path(), "images/number/" + std::to_string(i) + ".png");
    EXPECT_DOUBLE_EQ(p->alpha(), 0);
    EXPECT_DOUBLE_EQ(p->xScale, scale);
    EXPECT_DOUBLE_EQ(p->x, place(i).x) << i;
    // The numerals stand on the shelf's floor instead of being centred in their slots. Since y is
    // the picture's centre, adding half the scaled height gives its bottom edge, which must meet
    // the floor however tall the picture is.
    EXPECT_NEAR(p->y + p->height() * scale / 2, floorOf(i), 1e-9) << i;
  }

  untilOpen();
  rt->setFrameStep(1);
  const double tapped = rt->now();
  tapObject(l->numeral);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{"numbers/" + std::to_string(n)});
  // Voice and flight start together at the tap, and the flight outlasts the clip by 500 ms.
  // Looking 2 ms before and 1 ms after pins down both the landing and the lowering of the lock.
  const double landing = tapped + 500 + clip(n);
  rt->advanceTo(landing - 2);
  EXPECT_TRUE(INIT.lockScene->visible);
  rt->advanceTo(landing + 1);
  // On place n at the shelf numerals' scale, the lock lowered, the count begun.
  const auto& target = l->shelfNumerals[size_t(n) - 1];
  EXPECT_DOUBLE_EQ(l->numeral->x, target->x);
  EXPECT_DOUBLE_EQ(l->numeral->y, target->y);
  EXPECT_FALSE(INIT.lockScene->visible);
  ASSERT_FALSE(lessonEvents("countStep").empty());
  EXPECT_NEAR(lessonEvents("countStep")[0].t, landing, 0.5);

  rt->setFrameStep(1000.0 / 60);
  bool lowered = true;
  ASSERT_TRUE(advanceUntil([&] {
    // Gathered over each poll, so a lock raised again partway through the count fails the test
    // even if it is lowered later.
    lowered &= !INIT.lockScene->visible;
    return !lessonEvents("praise").empty();
  }, 30000));
  EXPECT_TRUE(lowered) << "the lock came back during the count";
  // Places below n show their own numeral; at n the flown one gives way to the shelf's. For n = 5
  // the log reads 1 to 4 appear, then 5 handOver.
  std::vector<std::string> expected = appearing(1, n - 1);
  expected.push_back(std::to_string(n) + " handOver");
  EXPECT_EQ(countedSteps(), expected);
  // Each step lasts 200 ms + its clip; the praise follows the last at once.
  double t = landing;
  for (int i = 1; i <= n; ++i) t += 200 + clip(i);
  EXPECT_NEAR(lessonEvents("praise")[0].t, t, 0.5);
  for (const auto& p : l->shelfNumerals) EXPECT_DOUBLE_EQ(p->alpha(), 1);
  // The flown numeral is hidden once the shelf's own stands solid on the same spot at the same
  // scale, so only one is seen there.
  EXPECT_FALSE(l->numeral->visible);
  EXPECT_DOUBLE_EQ(target->xScale, scale);

  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  const auto praise = lessonEvents("praise")[0];
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 2000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberOnShelfCase,
                         ::testing::Values(ShelfCase{1, 0.4}, ShelfCase{5, 0.4}, ShelfCase{6, 0.4},
                                           ShelfCase{10, 0.36}),
                         [](const auto& info) { return caseName("n", info.param.n); });

TEST_F(NumberOnShelf, ZeroLeavesTheShelfEmptyAndPraises200MsAfterItsClip) {
  setSoundLength("numbers/0", 700);
  auto* l = openWith(0);
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(l->shelfNumerals.empty());
  EXPECT_EQ(l->shelf->contentGroup->numChildren(), 0u);
  untilOpen();
  const double tapped = rt->now();
  tapObject(l->numeral);
  EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{"numbers/0"});
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
  // With no place to fly to, both the 500 ms flight and the count fall away: 200 ms plus the 700
  // ms clip puts the praise 900 ms after the tap.
  EXPECT_NEAR(lessonEvents("praise")[0].t, tapped + 200 + 700, 0.5);
  EXPECT_TRUE(lessonEvents("countStep").empty());
  EXPECT_FALSE(INIT.lockScene->visible);
  // The numeral stays where it stood.
  EXPECT_DOUBLE_EQ(l->numeral->x, 400);
  EXPECT_DOUBLE_EQ(l->numeral->y, 228);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(NumberOnShelf, WithoutNumberVoicesTheFlightTakes500MsAndEachCountedPlace200) {
  for (int i = 0; i <= 10; ++i) setSoundLength("numbers/" + std::to_string(i), 0);
  auto* l = openWith(4);
  untilOpen();
  const double tapped = rt->now();
  tapObject(l->numeral);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 10000));
  const auto steps = lessonEvents("countStep");
  ASSERT_EQ(steps.size(), 4u);
  // Silent clips leave only the fixed times: the steps start 500, 700, 900 and 1100 ms after the
  // tap, and the praise follows at 1300 ms.
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i].t, tapped + 500 + 200 * double(i), 0.5) << i;
  EXPECT_NEAR(lessonEvents("praise")[0].t, tapped + 500 + 4 * 200, 0.5);
  for (const auto& p : l->shelfNumerals) EXPECT_DOUBLE_EQ(p->alpha(), 1);
}

TEST_F(NumberOnShelf, ATouchEndingOutsideOrASecondTapDoesNothing) {
  auto* l = openWith(4);
  untilOpen();
  const auto c = l->numeral->screenBounds().centre();
  // The touch starts on the numeral but ends near the screen's corner, so it is no tap. It must
  // not use the numeral up, or the proper tap further down would find it spent.
  touchBegan(1, c.x, c.y);
  touchEnded(1, 790, 470);
  rt->runFrame();
  EXPECT_TRUE(l->isClick);
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_TRUE(lessonEvents("click").empty());

  tapObject(l->numeral);
  // The lock goes up with the tap and comes down at the landing, so this waits out the flight.
  // From here the lock no longer swallows touches, and the lesson itself has to ignore them.
  ASSERT_TRUE(advanceUntil([&] { return !INIT.lockScene->visible; }, 5000));
  // Counting with the lock lowered: the numeral is spent.
  tapObject(l->numeral);
  tapObject(l->shelfNumerals[0]);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(lessonEvents("burst").size(), 1u);
}

TEST_F(NumberOnShelf, TheMenusNextDuringTheCountGivesOneWalkAndOneNextScene) {
  // Nine places keep the count running long enough for the menu to be used in the middle of it.
  auto* l = openWith(9);
  untilOpen();
  tapObject(l->numeral);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("countStep").empty(); }, 5000));
  ASSERT_FALSE(INIT.lockScene->visible);
  EXPECT_TRUE(lessonEvents("praise").empty()) << "the count should still be going";
  menuNextOpensOneNextScene(kScene);
  EXPECT_LE(INIT.numberPlayedScene, 1);
}

TEST_F(NumberOnShelf, TheDemonstrationFliesWithoutAClickLowersTheLockAndCountsNothing) {
  auto* l = openWith(7);
  untilOpen();
  const double did = sceneEventTime(kScene, "show", "did");
  // Nothing has been touched, so the demonstration starts by itself 41.5 seconds after the show
  // event; the extra 1 ms steps just past that moment.
  rt->advanceTo(did + 41500 + 1);
  ASSERT_EQ(l->phase(), LessonPhase::demonstrating);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_FALSE(l->isClick);
  EXPECT_EQ(lessonEvents("burst").size(), 1u);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("countStep").empty(); }, 5000));
  EXPECT_FALSE(INIT.lockScene->visible);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 40000));
  EXPECT_TRUE(lessonEvents("click").empty());
  EXPECT_EQ(countedSteps().size(), 7u);
  // The shelf is counted through as after a tap, yet the run adds nothing to the played scenes.
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  const auto praise = lessonEvents("praise")[0];
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 2000, 0.5);
}

class NumberOnShelfWide : public NumberOnShelf {
 protected:
  // Set in the constructor because GoogleTest runs it before SetUp, so the size is already in
  // place when the fixture is set up.
  NumberOnShelfWide() { screen = {1024, 768}; }
};

TEST_F(NumberOnShelfWide, TheNumeralLandsOnItsPlaceOnAnotherScreenShape) {
  auto* l = openWith(8);
  untilOpen();
  tapObject(l->numeral);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("countStep").empty(); }, 5000));
  const auto at = l->numeral->screenBounds().centre();
  const auto place8 = l->screenPoint(place(8));
  const auto target = l->shelfNumerals[7]->screenBounds().centre();
  EXPECT_NEAR(at.x, target.x, 0.5);
  EXPECT_NEAR(at.y, target.y, 0.5);
  // Only x is held against the place: the numeral stands on the floor, so the y of its centre
  // depends on its height and need not be the slot's.
  EXPECT_NEAR(target.x, place8.x, 0.5);
}

