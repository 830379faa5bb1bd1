// Numerals in order: the draw of the first number, the posters with their faint numerals and the row below,
// right numerals staying on their posters one after the other, a numeral out of order sent home with the
// poster still marked, the last numeral's praise, and a demonstration that places only what is left.
#include "scene/number/learn_ordinal_numbers.hpp"

#include <map>
#include <set>

#include "class/classAutoRun.hpp"
#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

const std::string kScene = "scene.number.learn_ordinal_numbers";

// Shared steps for the tests below. Times are worked out from the moment of a tap and the length
// of the spoken numeral, then compared with the harness clock and its event log.
class Ordinal : public SingleLessonTest {
 protected:
  // The factory keeps its own copy of n, so it does not depend on this call's argument. The cast
  // gives null if the open lesson is of another type.
  LearnOrdinalNumbers* openWith(std::optional<int> n) {
    engine::scenes().registerScene(kScene, [n] { return std::make_unique<LearnOrdinalNumbers>(n); });
    open(kScene);
    return dynamic_cast<LearnOrdinalNumbers*>(lesson());
  }
  double clip(int n) { return clipLength("numbers/" + std::to_string(n)); }
  // Taps card i (from 0) and returns when it lands.
  double tapCard(LearnOrdinalNumbers& l, size_t i) {
    tapObject(l.cards[i].picture);
    // A forecast, not a wait: the flight lasts 500 ms plus the spoken numeral, so a 700 ms clip
    // means landing 1200 ms after the tap. The caller must still advance the clock.
    return rt->now() + 500 + clip(l.cards[i].number);
  }
  void untilOpenAgain(LearnOrdinalNumbers& l) {
    // A failed ASSERT here leaves only this helper; the calling test runs on.
    ASSERT_TRUE(advanceUntil([&] { return l.phase() == LessonPhase::open; }, 10000));
  }
  static std::vector<double> ghostAlphas(const LearnOrdinalNumbers& l) {
    std::vector<double> out;
    // A hidden numeral is reported as -1, which keeps it apart from one that is visible but fully
    // transparent (0). {-1, 0.2, 0, 0} thus reads: first poster filled, second marked, two still
    // waiting.
    for (const auto& p : l.posters) out.push_back(p.viewNumber->visible ? p.viewNumber->alpha() : -1);
    return out;
  }
  static void expectOn(const engine::DisplayObject& card, const engine::DisplayObject& ghost, double scale) {
    // Centres are compared on the screen, so the check does not depend on which group holds each
    // object. The scales below are the card's own.
    const auto at = card.screenBounds().centre(), aim = ghost.screenBounds().centre();
    EXPECT_NEAR(at.x, aim.x, 1e-6);
    EXPECT_NEAR(at.y, aim.y, 1e-6);
    EXPECT_NEAR(card.xScale, scale, 1e-9);
    EXPECT_NEAR(card.yScale, scale, 1e-9);
  }
};

TEST_F(Ordinal, TheFirstNumberIsOneToSevenAndSevenComesFourTimesInTen) {
  std::map<int, int> seen;
  for (int i = 0; i < 20000; ++i) ++seen[LearnOrdinalNumbers::drawFirstNumber()];
  // This must come before the lookups below, because seen[n] would itself add a missing number.
  // Seven keys, with counts above zero for 1 to 7, leave no room for any other number.
  ASSERT_EQ(seen.size(), 7u);
  EXPECT_EQ(seen.begin()->first, 1);
  // One draw in ten is 2000 of 20000 for each of 1 to 6, and four in ten is 8000 for 7. The
  // margins of 250 and 400 are nearly six standard deviations, so chance alone hardly ever fails
  // the test.
  for (int n = 1; n <= 6; ++n) {
    EXPECT_GT(seen[n], 1750) << n;
    EXPECT_LT(seen[n], 2250) << n;
  }
  EXPECT_GT(seen[7], 7600);
  EXPECT_LT(seen[7], 8400);
}

// The parameter pairs the first number with the scale expected of the posters' numerals.
class OrdinalLayout : public Ordinal, public ::testing::WithParamInterface<std::pair<int, double>> {};

TEST_P(OrdinalLayout, PostersHangFromTheTopWithOnlyTheFirstMarkedAndTheNumeralsLieShuffledBelow) {
  const auto [n, ghostScale] = GetParam();
  auto* l = openWith(n);
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->posters.size(), 4u);
  ASSERT_EQ(l->cards.size(), 4u);
  const double xs[] = {145, 315, 485, 655};
  for (size_t i = 0; i < 4; ++i) {
    const auto& p = l->posters[i];
    EXPECT_EQ(p.picture->path(), "images/scene/other/poster_5.png");
    EXPECT_DOUBLE_EQ(p.picture->x, xs[i]);
    EXPECT_DOUBLE_EQ(p.picture->xScale, 0.3);
    // Its frame hangs from the question bar's foot, its strings (the top 16 %) behind the bar.
    EXPECT_NEAR(p.picture->y - p.picture->height() * 0.3 * (0.5 - 0.16), 60, 1e-9) << "frame at the bar's foot";
    EXPECT_EQ(p.viewNumber->path(), "images/number/" + std::to_string(n + int(i)) + ".png");
    EXPECT_DOUBLE_EQ(p.viewNumber->x, xs[i]);
    EXPECT_DOUBLE_EQ(p.viewNumber->y, p.picture->y + 30);
    EXPECT_DOUBLE_EQ(p.viewNumber->xScale, ghostScale);
    // Drawn in order: poster, its numeral, the next poster...
    EXPECT_EQ(l->content->indexOf(p.viewNumber.get()), l->content->indexOf(p.picture.get()) + 1);
  }
  // The last three are visible at alpha 0, not hidden, or they would read -1.
  EXPECT_EQ(ghostAlphas(*l), (std::vector<double>{0.2, 0, 0, 0}));
  std::set<double> places;
  for (size_t i = 0; i < 4; ++i) {
    const auto& c = l->cards[i];
    // The cards are stored in counting order and only their places are shuffled, so the other
    // tests can take cards[k] as the numeral for poster k.
    EXPECT_EQ(c.number, n + int(i));
    EXPECT_EQ(c.idx, int(i) + 1);
    EXPECT_EQ(c.picture->path(), "images/number/" + std::to_string(c.number) + ".png");
    EXPECT_DOUBLE_EQ(c.picture->y, 360);
    EXPECT_DOUBLE_EQ(c.picture->xScale, 0.45);
    EXPECT_GT(l->content->indexOf(c.picture.get()), l->content->indexOf(l->posters[3].viewNumber.get()));
    places.insert(c.picture->x);
  }
  // A set ignores the shuffled order, yet two cards on one place would leave it with fewer than
  // four values.
  EXPECT_EQ(places, (std::set<double>{250, 400, 550, 700}));
  EXPECT_DOUBLE_EQ(l->maxScale, ghostScale);
}

// A start of 6 gives the last row of single digits, 6 to 9. A start of 7 brings in 10 and expects
// the smaller scale.
INSTANTIATE_TEST_SUITE_P(FirstNumbers, OrdinalLayout,
                         ::testing::Values(std::pair{1, 0.5}, std::pair{6, 0.5}, std::pair{7, 0.4}));

TEST_F(Ordinal, EachRightNumeralStaysOnItsPosterAndMarksTheNextWhileTheLandedOnesIgnoreTaps) {
  auto* l = openWith(7);
  untilOpen();
  // Row k is the state after k + 1 landings: filled posters hide their numerals and the mark moves
  // one to the right.
  const std::vector<std::vector<double>> marks{{-1, 0.2, 0, 0}, {-1, -1, 0.2, 0}, {-1, -1, -1, 0.2}};
  for (size_t k = 0; k < 3; ++k) {
    const double t = rt->now();
    const double landing = tapCard(*l, k);
    EXPECT_EQ(playedSince(3, t), std::vector<std::string>{"numbers/" + std::to_string(7 + int(k))});
    EXPECT_TRUE(INIT.lockScene->visible);
    untilOpenAgain(*l);
    // The slack is a little over one frame at 60 Hz (16.7 ms).
    EXPECT_NEAR(rt->now(), landing, 17.5) << "open again as it lands";
    EXPECT_FALSE(INIT.lockScene->visible);
    EXPECT_EQ(l->placed(), k + 1);
    EXPECT_EQ(ghostAlphas(*l), marks[k]);
    expectOn(*l->cards[k].picture, *l->posters[k].viewNumber, 0.4);
    // A numeral on its poster says nothing and does not move.
    const double before = rt->now();
    tapObject(l->cards[k].picture);
    rt->advance(100);
    EXPECT_TRUE(playedSince(3, before).empty());
    EXPECT_EQ(l->phase(), LessonPhase::open);
  }
  EXPECT_TRUE(lessonEvents("comfort").empty());
  EXPECT_TRUE(lessonEvents("praise").empty());
  // With one numeral still to place, the idle timer must keep running so that the demonstration
  // can come.
  EXPECT_TRUE(INIT.layerAutoRun->armed());
}

// Counted from the landing: comfort at 500 ms, rest until 1500, then a 500 ms flight home that
// ends at 2000.
TEST_F(Ordinal, ANumeralOutOfOrderFliesToTheFirstPosterIsComfortedAndGoesHomeLeavingThePosterMarked) {
  auto* l = openWith(3);
  untilOpen();
  auto& card = l->cards[2];  // 5 before 3
  const double landing = tapCard(*l, 2);
  rt->advanceTo(landing + 17);
  expectOn(*card.picture, *l->posters[0].viewNumber, 0.5);
  EXPECT_TRUE(lessonEvents("comfort").empty());
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("comfort").empty(); }, 5000));
  EXPECT_NEAR(lessonEvents("comfort")[0].t, landing + 500, 0.5);
  rt->advanceTo(landing + 1500 - 17);
  expectOn(*card.picture, *l->posters[0].viewNumber, 0.5);  // still resting
  rt->advanceTo(landing + 1750);
  // y grows downwards, so a larger y means the card has left the poster for the row at 360.
  EXPECT_GT(card.picture->y, l->posters[0].viewNumber->y);  // on its way home
  EXPECT_EQ(l->phase(), LessonPhase::busy);
  untilOpenAgain(*l);
  EXPECT_NEAR(rt->now(), landing + 2000, 17.5);
  EXPECT_DOUBLE_EQ(card.picture->x, card.home.x);
  EXPECT_DOUBLE_EQ(card.picture->y, 360);
  EXPECT_DOUBLE_EQ(card.picture->xScale, 0.45);
  EXPECT_EQ(l->placed(), 0u);
  EXPECT_EQ(ghostAlphas(*l), (std::vector<double>{0.2, 0, 0, 0}));
  EXPECT_TRUE(lessonEvents("count").empty());
  // Refused every time; the right one then lands on poster 1.
  tapCard(*l, 2);
  // The event log keeps the first comfort, so the second refusal brings the count to two.
  ASSERT_TRUE(advanceUntil([&] { return lessonEvents("comfort").size() == 2; }, 10000));
  untilOpenAgain(*l);
  tapCard(*l, 0);
  untilOpenAgain(*l);
  EXPECT_EQ(l->placed(), 1u);
  EXPECT_EQ(ghostAlphas(*l), (std::vector<double>{-1, 0.2, 0, 0}));
}

TEST_F(Ordinal, TheFourthNumeralStopsTheIdleTimerAndIsPraised500MsAfterItLandsThenCounted) {
  auto* l = openWith(2);
  untilOpen();
  for (size_t k = 0; k < 3; ++k) {
    tapCard(*l, k);
    untilOpenAgain(*l);
  }
  const double landing = tapCard(*l, 3);
  rt->advanceTo(landing + 17);
  EXPECT_FALSE(INIT.layerAutoRun->armed());
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_FALSE(l->posters[3].viewNumber->visible);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  const auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_NEAR(praise[0].t, landing + 500, 0.5);
  // The praise event carries its length in ms as text. If it lasts 1200, the count comes 1700 ms
  // after the landing and the scene change at 3700.
  const double d = std::stod(praise[0].detail);
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_NEAR(lessonEvents("count")[0].t, praise[0].t + d, 0.5);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, praise[0].t + d + 2000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  EXPECT_TRUE(INIT.lockScene->visible);
  for (size_t k = 0; k < 4; ++k) expectOn(*l->cards[k].picture, *l->posters[k].viewNumber, 0.5);
}

TEST_F(Ordinal, TheDemonstrationAfterTwoPlacedPlacesTheOtherTwoAndLeaves3000MsAfterThePraiseUncounted) {
  auto* l = openWith(4);
  untilOpen();
  double lastTouch = 0;
  for (size_t k = 0; k < 2; ++k) {
    // Taken before the tap, because the 40000 ms of idling run from the touch and not from the
    // landing.
    lastTouch = rt->now();
    tapCard(*l, k);
    untilOpenAgain(*l);
  }
  const double said = rt->now();
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  EXPECT_NEAR(rt->now(), lastTouch + 40000, 17.5);
  EXPECT_EQ(lessonEvents("click").size(), 2u);  // the child's only
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  // Starting from the second landing leaves out the child's own 4 and 5.
  EXPECT_EQ(playedSince(3, said), (std::vector<std::string>{"numbers/6", "numbers/7"}));
  for (size_t k = 0; k < 4; ++k) expectOn(*l->cards[k].picture, *l->posters[k].viewNumber, 0.5);
  EXPECT_EQ(ghostAlphas(*l), (std::vector<double>{-1, -1, -1, -1}));
  const auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  // The walk 3000 ms after the praise.
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 3000, 0.5);
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

TEST_F(Ordinal, TheDemonstrationsHeartsComeEvery500Ms) {
  auto* l = openWith(1);
  untilOpen();
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  const double flight = 500 + clip(1);
  // Stopping 20 ms before the landing keeps the second flight's hearts out of the count. With a
  // 700 ms clip, 1180 ms hold two further bursts, so 15 hearts are expected.
  rt->advance(flight - 20);
  // Five at the start and five more every 500 ms of the first flight.
  const size_t expected = 5 * (1 + static_cast<size_t>((flight - 20) / 500));
  EXPECT_EQ(hearts(*l->content).size(), expected);
}

class OrdinalOn1024x768 : public Ordinal {
 protected:
  // GoogleTest runs the fixture's constructor before SetUp and the test body.
  OrdinalOn1024x768() { screen = {1024, 768}; }
};

// A right numeral's landing on this screen the lesson table checks; here the wrong one's rest on the poster.
TEST_F(OrdinalOn1024x768, ANumeralOutOfOrderRestsCentredOnTheMarkedPoster) {
  auto* l = openWith(5);
  untilOpen();
  const double landing = tapCard(*l, 1);  // out of order: it rests on poster 1
  // 300 ms after the landing lies well within the rest, which lasts 1500 ms.
  rt->advanceTo(landing + 300);
  expectOn(*l->cards[1].picture, *l->posters[0].viewNumber, 0.5);
}

}  // namespace
