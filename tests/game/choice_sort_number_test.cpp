// The numerals onto the baskets: four cards N to N + 3 and posters whose numerals stay unseen until their
// card lands; cards taken in any order, each onto its own basket's poster; the poster count only after the
// fourth; the speaking numerals once shown; and the demonstration finishing what the child began.
#include "scene/number/choice_sort_number.hpp"

#include <set>

#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

constexpr const char* kScene = "scene.number.choice_sort_number";

class SortNumber : public SingleLessonTest {
 protected:
  // The factory captures N by value and has to be registered before the scene opens, because
  // opening is what builds the lesson. The returned pointer is only borrowed, and it is null if
  // the open lesson is of another type.
  ChoiceSortNumber* openWith(int n) {
    engine::scenes().registerScene(kScene, [n] { return std::make_unique<ChoiceSortNumber>(n); });
    open(kScene);
    return dynamic_cast<ChoiceSortNumber*>(lesson());
  }
  double clip(int n) { return clipLength("numbers/" + std::to_string(n)); }
  // Taps card i and waits until the lesson is open again or celebrates.
  void place(ChoiceSortNumber& l, size_t i) {
    // Noted before the tap, so that a test can measure the idle countdown from the last touch.
    lastTap = rt->now();
    tapObject(l.cards[i].group);
    // ASSERT_TRUE needs a void function and on failure leaves only this helper, not the calling
    // test.
    ASSERT_TRUE(advanceUntil([&] {
      return l.phase() == LessonPhase::open || l.phase() == LessonPhase::celebrating;
    }, 10000));
  }
  double lastTap = 0;
};

TEST_F(SortNumber, FourCardsCarryThePostersNumbersWhichStayUnseenThroughTheEntrance) {
  auto* l = openWith(7);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->row().fontSize, 25);
  ASSERT_EQ(l->cards.size(), 4u);
  // A set compares the places without regard to which card got which, and two cards sharing a
  // place would leave fewer than four.
  std::set<double> places;
  for (size_t i = 0; i < 4; ++i) {
    const auto& c = l->cards[i];
    EXPECT_EQ(c.idx, static_cast<int>(i) + 1);
    EXPECT_EQ(c.value, 7 + static_cast<int>(i));
    EXPECT_EQ(l->baskets.baskets[i].count, c.value);
    places.insert(c.home.x);
    EXPECT_DOUBLE_EQ(c.home.y, 410);  // whole above the screen's foot
  }
  EXPECT_EQ(places, (std::set<double>{250, 400, 550, 700}));
  // This looks in the middle of the entrance, where a numeral shown too early would give the
  // answer away.
  rt->advance(600);
  for (const auto& b : l->baskets.baskets) EXPECT_DOUBLE_EQ(b.numeral->alpha(), 0);
  untilOpen();
  for (const auto& b : l->baskets.baskets) {
    EXPECT_DOUBLE_EQ(b.numeral->alpha(), 0);
    // The hidden numeral also waits at a reduced scale, so both alpha and scale have to be right
    // before its card lands.
    EXPECT_DOUBLE_EQ(b.numeral->xScale, 0.35);
  }
  for (const auto& c : l->cards) EXPECT_DOUBLE_EQ(c.group->alpha(), 1);
}

TEST_F(SortNumber, CardsInAnyOrderLandOnTheirOwnPostersAndOnlyTheFourthStartsTheCount) {
  auto* l = openWith(3);
  untilOpen();
  // These are indices, not numbers: with N = 3 the cards are taken as 6, 3, 5, 4, so the last one
  // placed is the 4.
  const size_t order[] = {3, 0, 2, 1};
  double fourth = 0;
  for (size_t k = 0; k < 4; ++k) {
    const size_t i = order[k];
    auto& card = l->cards[i];
    const auto& numeral = l->baskets.baskets[i].numeral;
    const double t = rt->now();
    fourth = t;
    tapObject(card.group);
    // With steps of 1 ms the clock can stop exactly one millisecond before 500 ms plus the length
    // of the card's number. At that moment the card must already lie on its poster while the
    // numeral is still hidden.
    rt->setFrameStep(1);
    rt->advanceTo(t + 500 + clip(card.value) - 1);
    const auto at = card.group->screenBounds().centre(), target = numeral->screenBounds().centre();
    EXPECT_NEAR(at.x, target.x, 1.5);
    EXPECT_NEAR(at.y, target.y, 1.5);
    EXPECT_DOUBLE_EQ(numeral->alpha(), 0);
    // Back to sixty frames a second for the wait, which needs no such precision.
    rt->setFrameStep(1000.0 / 60);
    ASSERT_TRUE(advanceUntil([&] {
      return l->phase() == LessonPhase::open || l->phase() == LessonPhase::celebrating;
    }, 10000));
    // The card gives way to the numeral: one is hidden and the other is fully shown by the time
    // the lesson goes on.
    EXPECT_FALSE(card.group->visible);
    EXPECT_DOUBLE_EQ(numeral->alpha(), 1);
    EXPECT_EQ(l->placed(), k + 1);
    // After each of the first three cards the lesson takes touches again, with no count begun and
    // the screen unlocked.
    if (k < 3) {
      EXPECT_EQ(l->phase(), LessonPhase::open);
      EXPECT_TRUE(lessonEvents("countStep").empty());
      EXPECT_FALSE(INIT.lockScene->visible);
    }
  }
  // The fourth: its number, the numerals read from left to right, then the praise and the count.
  ASSERT_FALSE(lessonEvents("praise").empty());
  std::vector<std::string> steps;
  for (const auto& e : lessonEvents("countStep")) steps.push_back(e.detail);
  EXPECT_EQ(steps, (std::vector<std::string>{"3 pulse", "4 pulse", "5 pulse", "6 pulse"}));
  // The first entry is the fourth card's own number (index 1, so 3 + 1 = 4); the other four are
  // the posters read from left to right.
  EXPECT_EQ(playedSince(3, fourth),
            (std::vector<std::string>{"numbers/4", "numbers/3", "numbers/4", "numbers/5", "numbers/6"}));
  EXPECT_GT(lessonEvents("praise")[0].t, lessonEvents("countStep").back().t);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  // Four cards placed by the child count as one played scene; the tests with a demonstration
  // expect 0 here.
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(SortNumber, ANumeralSaysItsNumberOnlyOnceItsCardHasLanded) {
  auto* l = openWith(2);
  untilOpen();
  // Basket 1 with N = 2 carries the number 3. A tap on its numeral must stay silent until card 1
  // is placed.
  const auto& numeral = l->baskets.baskets[1].numeral;
  double t = rt->now();
  tapObject(numeral);
  EXPECT_TRUE(playedSince(3, t).empty());
  place(*l, 1);
  t = rt->now();
  tapObject(numeral);
  EXPECT_EQ(playedSince(3, t), std::vector<std::string>{"numbers/3"});
  // Hearing a numeral again is no move in the game, so the lesson stays open.
  EXPECT_EQ(l->phase(), LessonPhase::open);
}

TEST_F(SortNumber, TheDemonstrationPlacesOnlyTheCardsLeftWithoutThePosterCountAndUncounted) {
  auto* l = openWith(5);
  untilOpen();
  place(*l, 2);
  place(*l, 0);
  const double last = lastTap;
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  // The countdown of 40 s runs from the last tap, not from the landing of the card; the 20 ms
  // allow for a frame.
  EXPECT_NEAR(rt->now(), last + 40000, 20);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 20000));
  // Cards 2 and 4 said their numbers and landed; no poster count, no click.
  EXPECT_EQ(playedSince(3, last + 39000), (std::vector<std::string>{"numbers/6", "numbers/8"}));
  EXPECT_TRUE(lessonEvents("countStep").empty());
  // The two clicks are those of the child's own cards.
  EXPECT_EQ(lessonEvents("click").size(), 2u);
  for (const auto& b : l->baskets.baskets) EXPECT_DOUBLE_EQ(b.numeral->alpha(), 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  const auto praise = lessonEvents("praise")[0];
  // The scene changes two seconds after the praise has ended, so the time depends on the length of
  // the praise.
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 2000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

TEST_F(SortNumber, AFingerHeldOnACardThroughTheCountdownIsPlacedOnceByTheDemonstration) {
  auto* l = openWith(1);
  untilOpen();
  const auto p = l->cards[1].group->screenBounds().centre();
  touchBegan(3, p.x, p.y);
  // Longer than the 40 s countdown, so the demonstration begins while the finger is still down and
  // the release comes in the middle of it.
  rt->advance(41500);
  ASSERT_EQ(l->phase(), LessonPhase::demonstrating);
  touchEnded(3, p.x, p.y);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  // Listening from time 0 covers the whole lesson. A release that placed card 1 once more would
  // make its number, 2, appear twice.
  EXPECT_EQ(playedSince(3, 0), (std::vector<std::string>{"numbers/1", "numbers/2", "numbers/3", "numbers/4"}));
  EXPECT_EQ(l->placed(), 4u);
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

}  // namespace
