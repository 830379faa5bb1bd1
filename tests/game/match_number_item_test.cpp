// The numerals matched to baskets: the layout, the draw of three distinct counts (an empty basket shows 0),
// every kind of release of a card (a tap, drops on its own or another target, on the table or the card row,
// the 5 px tap rule), the refused card sliding back, a system cancel, the solve with the plates fading,
// the demonstration placing the cards left, a card held when it begins, and the drop test on other screen
// shapes.
#include "scene/number/match_number_item.hpp"

#include <set>

#include "class/init.hpp"
#include "class/lesson/drag_gate.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

constexpr const char* kScene = "scene.number.match_number_item";

class MatchNumber : public SingleLessonTest {
 protected:
  MatchNumberItem* openWith(std::vector<int> counts) {
    engine::scenes().registerScene(kScene, [counts] { return std::make_unique<MatchNumberItem>(counts); });
    open(kScene);
    return dynamic_cast<MatchNumberItem*>(lesson());
  }
  double clip(int n) { return clipLength("numbers/" + std::to_string(n)); }
  static engine::Point centre(const std::shared_ptr<engine::DisplayObject>& o) { return o->screenBounds().centre(); }
  // Touches card i down at its centre, wanders through `via` and lets go where its centre is at `to`.
  void release(MatchNumberItem& l, size_t i, engine::Point to, std::vector<engine::Point> via = {}) {
    const engine::Point from = centre(l.cards[i].group);
    touchBegan(5, from.x, from.y);
    for (const auto& p : via) {
      touchMoved(5, p.x, p.y);
      rt->runFrame();
    }
    touchMoved(5, (from.x + to.x) / 2, (from.y + to.y) / 2);
    rt->runFrame();
    touchEnded(5, to.x, to.y);
  }
  bool untilSettled(MatchNumberItem& l) {
    return advanceUntil([&] {
      return l.phase() == LessonPhase::open || l.phase() == LessonPhase::celebrating;
    }, 10000);
  }
};

TEST_F(MatchNumber, BasketsPostersPlatesAndCardsStandAsLaidOut) {
  auto* l = openWith({4, 0, 9});
  ASSERT_NE(l, nullptr);
  untilOpen();
  const auto& row = l->baskets;
  EXPECT_DOUBLE_EQ(row.table->xScale, 0.55);
  EXPECT_DOUBLE_EQ(row.table->yScale, 0.4);
  const double xs[] = {180, 400, 620};
  for (size_t i = 0; i < 3; ++i) {
    const auto& b = row.baskets[i];
    EXPECT_DOUBLE_EQ(b.tray->x, xs[i]);
    EXPECT_DOUBLE_EQ(b.tray->xScale, 0.12);
    EXPECT_NEAR(b.tray->screenBounds().yMax, 310, 1e-9);
    EXPECT_DOUBLE_EQ(b.poster->x, xs[i]);
    // The poster's frame hangs from the question bar's foot, its strings (the top 16 %) behind the bar.
    const engine::Bounds poster = b.poster->screenBounds();
    EXPECT_NEAR(poster.yMin + 0.16 * poster.height(), 60, 1e-9);
    EXPECT_EQ(b.numeral, nullptr);
    // The posters hang over the baskets.
    EXPECT_GT(l->content->indexOf(b.poster.get()), l->content->indexOf(row.baskets[2].tray.get()));
  }
  // The empty basket holds nothing and its card shows 0.
  EXPECT_TRUE(row.baskets[1].tray->object.empty());
  ASSERT_EQ(l->cards.size(), 3u);
  ASSERT_EQ(l->plates.size(), 3u);
  std::set<double> places;
  for (size_t i = 0; i < 3; ++i) {
    const auto& c = l->cards[i];
    EXPECT_EQ(c.value, row.baskets[i].count);
    const auto pic = std::dynamic_pointer_cast<engine::Picture>(c.group->child(0));
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->path(), "images/number/small/" + std::to_string(c.value) + ".png");
    EXPECT_DOUBLE_EQ(c.home.y, 405);
    EXPECT_DOUBLE_EQ(c.home.xScale, 0.8);
    EXPECT_EQ(l->plates[i]->path(), "images/scene/other/bg_choice1.png");
    EXPECT_DOUBLE_EQ(l->plates[i]->x, c.home.x);
    EXPECT_DOUBLE_EQ(l->plates[i]->y, 430);
    EXPECT_DOUBLE_EQ(l->plates[i]->xScale, 0.6);
    EXPECT_EQ(l->answers->indexOf(c.group.get()), l->answers->indexOf(l->plates[i].get()) + 1);
    places.insert(c.home.x);
  }
  EXPECT_EQ(places, (std::set<double>{260, 460, 660}));
}

TEST_F(MatchNumber, TheCountsAreThreeDistinctValuesFromZeroToTenAndZeroTurnsUp) {
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    auto* l = openSeeded<MatchNumberItem>(kScene, seed);
    ASSERT_NE(l, nullptr);
    std::set<int> counts;
    for (const auto& b : l->baskets.baskets) {
      counts.insert(b.count);
      EXPECT_EQ(b.tray->object.size(), static_cast<size_t>(b.count));
      seen.insert(b.count);
    }
    EXPECT_EQ(counts.size(), 3u);
    leaveLesson();
  }
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), 10);
}

// Where card 1 (the middle basket's) is let go, and whether that places it.
enum class Where { tap, ownBasket, ownPoster, otherBasket, otherPoster, table, cardRow, sixPxOff, fivePxAfterWandering };
struct ReleaseCase {
  const char* name;
  Where where;
  bool placed;
};

class MatchNumberRelease : public MatchNumber, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(MatchNumberRelease, ACardIsPlacedOnlyByATapOrADropOnItsOwnBasketOrPoster) {
  const ReleaseCase& c = GetParam();
  auto* l = openWith({2, 5, 8});
  untilOpen();
  const size_t i = 1;
  auto& card = l->cards[i];
  const auto& b = l->baskets.baskets;
  const engine::Point home = centre(card.group);
  engine::Point to = home;
  std::vector<engine::Point> via;
  switch (c.where) {
    case Where::tap: break;
    case Where::ownBasket: to = centre(b[1].tray); break;
    case Where::ownPoster: to = centre(b[1].poster); break;
    case Where::otherBasket: to = centre(b[2].tray); break;
    case Where::otherPoster: to = centre(b[0].poster); break;
    case Where::table:
      to = {(b[0].tray->screenBounds().xMax + b[1].tray->screenBounds().xMin) / 2, 290};
      EXPECT_TRUE(DragGate::over(to, *l->baskets.table));
      break;
    case Where::cardRow: to = centre(l->plates[0]); break;
    case Where::sixPxOff: to = {home.x + 6, home.y - 3}; break;
    case Where::fivePxAfterWandering:
      via = {{home.x + 100, home.y - 150}};
      to = {home.x - 5, home.y + 5};
      break;
  }
  // The card is let go with its centre where the finger is: the points chosen lie on a target or off all.
  if (c.where != Where::tap && c.where != Where::fivePxAfterWandering) {
    EXPECT_EQ(l->onTarget(i, to), c.placed);
  }
  const double down = rt->now();
  release(*l, i, to, via);
  // Every touch-down clicks and says the numeral, whatever the release.
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(playedSince(3, down), std::vector<std::string>{"numbers/5"});
  ASSERT_TRUE(untilSettled(*l));
  EXPECT_EQ(card.landed, c.placed);
  EXPECT_EQ(lessonEvents("comfort").size(), c.placed ? 0u : 1u);
  if (c.placed) {
    EXPECT_EQ(card.group->parent(), l->content.get());
    EXPECT_EQ(l->content->children().back(), card.group);
    const auto at = centre(card.group), hang = l->screenPoint(l->hangingPoint(i));
    EXPECT_NEAR(at.x, hang.x, 1e-6);
    EXPECT_NEAR(at.y, hang.y, 1e-6);
    EXPECT_NEAR(card.group->xScale, 0.7, 1e-9);
    EXPECT_EQ(l->placedCount, 1);
  } else {
    EXPECT_EQ(card.group->parent(), l->answers.get());
    EXPECT_NEAR(centre(card.group).x, home.x, 1e-6);
    EXPECT_NEAR(centre(card.group).y, home.y, 1e-6);
    EXPECT_EQ(l->placedCount, 0);
  }
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_FALSE(l->busy());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchNumberRelease,
    ::testing::Values(ReleaseCase{"tap", Where::tap, true}, ReleaseCase{"own_basket", Where::ownBasket, true},
                      ReleaseCase{"own_poster", Where::ownPoster, true},
                      ReleaseCase{"other_basket", Where::otherBasket, false},
                      ReleaseCase{"other_poster", Where::otherPoster, false},
                      ReleaseCase{"table", Where::table, false}, ReleaseCase{"card_row", Where::cardRow, false},
                      ReleaseCase{"six_px_off", Where::sixPxOff, false},
                      ReleaseCase{"five_px_after_wandering", Where::fivePxAfterWandering, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchNumber, APlacedCardFliesInHalfASecondAndARefusedOneSlidesBackOverTheComfort) {
  auto* l = openWith({1, 6, 3});
  untilOpen();
  // Dropped on its own basket: 500 ms to 20 px under its poster's centre.
  release(*l, 0, centre(l->baskets.baskets[0].tray));
  const double t = rt->now();
  rt->advanceTo(t + 250);
  EXPECT_FALSE(l->cards[0].landed);
  ASSERT_TRUE(untilSettled(*l));
  EXPECT_NEAR(rt->now(), t + 500, 17.5);
  // Dropped on the wrong basket: back to where it was touched, in the comfort's length.
  const engine::Point home = centre(l->cards[2].group);
  release(*l, 2, centre(l->baskets.baskets[1].tray));
  const double r = rt->now();
  ASSERT_EQ(lessonEvents("comfort").size(), 1u);
  const double d = std::stod(lessonEvents("comfort")[0].detail);
  rt->advanceTo(r + d / 2);
  EXPECT_GT(std::abs(centre(l->cards[2].group).y - home.y), 10);
  EXPECT_TRUE(INIT.lockScene->visible);
  ASSERT_TRUE(untilSettled(*l));
  EXPECT_NEAR(rt->now(), r + d, 17.5);
  EXPECT_NEAR(centre(l->cards[2].group).x, home.x, 1e-6);
  EXPECT_DOUBLE_EQ(l->cards[2].group->xScale, 0.8);
}

TEST_F(MatchNumber, ACancelledDragLeavesTheCardWhereItWasAndItCanBeDraggedFromThere) {
  auto* l = openWith({7, 2, 10});
  untilOpen();
  auto& card = l->cards[2];
  const engine::Point from = centre(card.group);
  touchBegan(6, from.x, from.y);
  touchMoved(6, from.x - 80, from.y - 60);
  touchCancelled(6, from.x - 80, from.y - 60);
  rt->runFrame();
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_FALSE(l->busy());
  const engine::Point left = centre(card.group);
  EXPECT_NEAR(left.x, from.x - 80, 1e-6);
  EXPECT_NEAR(left.y, from.y - 60, 1e-6);
  EXPECT_TRUE(lessonEvents("comfort").empty());
  // Touched again where it lies, and dropped by the card row: it goes back there, not to its plate.
  ASSERT_FALSE(l->onTarget(2, {left.x, left.y + 40}));
  release(*l, 2, {left.x, left.y + 40});
  ASSERT_TRUE(untilSettled(*l));
  EXPECT_EQ(lessonEvents("comfort").size(), 1u);
  EXPECT_NEAR(centre(card.group).x, left.x, 1e-6);
  EXPECT_NEAR(centre(card.group).y, left.y, 1e-6);
  // And from there onto its poster.
  release(*l, 2, centre(l->baskets.baskets[2].poster));
  ASSERT_TRUE(untilSettled(*l));
  EXPECT_TRUE(card.landed);
}

TEST_F(MatchNumber, APlacedCardIgnoresTouchesAndOthersPassOverIt) {
  auto* l = openWith({3, 4, 5});
  untilOpen();
  release(*l, 0, centre(l->cards[0].group));
  ASSERT_TRUE(untilSettled(*l));
  ASSERT_TRUE(l->cards[0].landed);
  const engine::Point placedAt = centre(l->cards[0].group);
  tapObject(l->cards[0].group);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_FALSE(INIT.lockScene->visible);
  // Card 2 dragged across the placed card and on to its own poster.
  release(*l, 1, centre(l->baskets.baskets[1].poster), {placedAt});
  ASSERT_TRUE(untilSettled(*l));
  EXPECT_TRUE(l->cards[1].landed);
  EXPECT_NEAR(centre(l->cards[0].group).x, placedAt.x, 1e-6);
}

TEST_F(MatchNumber, TheThirdCardBringsThePraiseHalfASecondLaterAndThePlatesFadeAsItEnds) {
  auto* l = openWith({0, 10, 5});
  untilOpen();
  for (size_t i = 0; i < 2; ++i) {
    release(*l, i, centre(l->cards[i].group));
    ASSERT_TRUE(untilSettled(*l));
    EXPECT_EQ(l->phase(), LessonPhase::open);
  }
  release(*l, 2, centre(l->cards[2].group));
  const double t = rt->now();
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
  const auto praise = lessonEvents("praise")[0];
  EXPECT_NEAR(praise.t, t + 500 + 500, 0.5);
  const double d = std::stod(praise.detail);
  rt->advanceTo(praise.t + d - 20);
  EXPECT_DOUBLE_EQ(l->answers->alpha(), 1);
  EXPECT_TRUE(lessonEvents("count").empty());
  rt->advanceTo(praise.t + d + 1017);
  EXPECT_DOUBLE_EQ(l->answers->alpha(), 0);
  EXPECT_EQ(lessonEvents("count").size(), 1u);
  // The cards hang on in the content, still seen.
  for (const auto& c : l->cards) {
    EXPECT_EQ(c.group->parent(), l->content.get());
    EXPECT_GT(c.group->effectiveAlpha(), 0.99);
  }
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 5000));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, praise.t + d + 2000, 0.5);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(MatchNumber, TheDemonstrationPlacesOnlyTheCardsLeftAndDoesNotCount) {
  auto* l = openWith({6, 1, 4});
  untilOpen();
  const double down = rt->now();
  release(*l, 1, centre(l->cards[1].group));
  ASSERT_TRUE(untilSettled(*l));
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  EXPECT_NEAR(rt->now(), down + 40000, 20);
  const double start = rt->now();
  // Hearts every 200 ms; card 1's flight lasts 500 ms and its numeral's length.
  rt->advance(210);
  EXPECT_EQ(hearts(*l->answers).size(), 10u);
  ASSERT_TRUE(advanceUntil([&] { return l->cards[0].landed; }, 5000));
  EXPECT_NEAR(rt->now(), start + 500 + clip(6), 17.5);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 10000));
  EXPECT_EQ(playedSince(3, start), (std::vector<std::string>{"numbers/6", "numbers/4"}));
  EXPECT_EQ(l->placedCount, 3);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_LT(l->answers->alpha(), 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  const auto praise = lessonEvents("praise")[0];
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 2000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

TEST_F(MatchNumber, ACardHeldWhenTheDemonstrationBeginsGoesBackAndIsPlacedOnceInItsTurn) {
  auto* l = openWith({2, 9, 0});
  untilOpen();
  auto& held = l->cards[2];
  const engine::Point from = centre(held.group);
  touchBegan(8, from.x, from.y);
  touchMoved(8, from.x + 40, from.y - 200);
  rt->advance(41500);
  ASSERT_EQ(l->phase(), LessonPhase::demonstrating);
  // Its hearts stopped with the drag and it glides back to where it was touched.
  rt->advance(520);
  EXPECT_NEAR(centre(held.group).x, from.x, 1e-6);
  EXPECT_NEAR(centre(held.group).y, from.y, 1e-6);
  touchMoved(8, from.x + 200, from.y - 200);
  touchEnded(8, from.x, from.y);
  EXPECT_NEAR(centre(held.group).x, from.x, 1e-6);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  EXPECT_EQ(l->placedCount, 3);
  for (const auto& c : l->cards) EXPECT_TRUE(c.landed);
  rt->advance(10000);
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

class MatchNumberScreens : public MatchNumber, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  MatchNumberScreens() { screen = {GetParam().first, GetParam().second}; }
};

TEST_P(MatchNumberScreens, DropsAreJudgedAndCardsHangOnTheirPostersOnEveryScreenShape) {
  auto* l = openWith({3, 8, 1});
  untilOpen();
  // The cards and plates lie where the content's design places them.
  const auto plate = l->plates[0]->screenBounds().centre(), design = l->screenPoint({l->plates[0]->x, 430});
  EXPECT_NEAR(plate.x, design.x, 1e-6);
  EXPECT_NEAR(plate.y, design.y, 1e-6);
  release(*l, 0, centre(l->baskets.baskets[0].tray));
  ASSERT_TRUE(untilSettled(*l));
  ASSERT_TRUE(l->cards[0].landed);
  const auto at = centre(l->cards[0].group), hang = l->screenPoint(l->hangingPoint(0));
  EXPECT_NEAR(at.x, hang.x, 1e-6);
  EXPECT_NEAR(at.y, hang.y, 1e-6);
  // That is 20 design px below the poster's centre, at the card's scale of 0.7 in the content.
  const auto& poster = *l->baskets.baskets[0].poster;
  const auto below = l->screenPoint({poster.x, poster.y + 20});
  EXPECT_NEAR(at.x, below.x, 1e-6);
  EXPECT_NEAR(at.y, below.y, 1e-6);
  EXPECT_EQ(l->cards[0].group->parent(), l->content.get());
  EXPECT_NEAR(l->cards[0].group->xScale, 0.7, 1e-9);
  EXPECT_NEAR(l->cards[0].group->yScale, 0.7, 1e-9);
  release(*l, 1, centre(l->baskets.baskets[2].tray));
  ASSERT_TRUE(untilSettled(*l));
  EXPECT_FALSE(l->cards[1].landed);
}

INSTANTIATE_TEST_SUITE_P(Screens, MatchNumberScreens,
                         ::testing::Values(std::pair{1024, 768}, std::pair{1920, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
