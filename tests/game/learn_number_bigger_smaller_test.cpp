// Comparing two numerals by hearing both: the dimmed entrance, a tap that lights a numeral while it says its
// sentence, a numeral heard once only, the praise after the second whichever came first, and the
// demonstration that explains only what the child has not heard, the left numeral first, under the lock.
#include "scene/compare/learn_number_bigger_smaller.hpp"

#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

// Runs one pair of numerals at a time on the headless clock with fixed sound lengths, so the end
// of each spoken sentence can be worked out in milliseconds. The fixture sets those lengths, opens
// the lesson with a chosen pair and adds up its sentence. The tests then tap, or wait for the
// demonstration, and compare opacity, lock, voices and logged events around the expected moments.
const std::string kScene = "scene.compare.learn_number_bigger_smaller";

class LearnBiggerSmaller : public SingleLessonTest {
 protected:
  void SetUp() override {
    SingleLessonTest::SetUp();
    // Each number has its own length, 310 ms for 1 up to 400 ms for 10, and the two comparing
    // clips differ too, so a wrong clip shifts the expected end.
    for (int n = 1; n <= 10; ++n) setSoundLength("numbers/" + std::to_string(n), 300 + 10 * n);
    setSoundLength("learns/is_bigger_than", 700);
    setSoundLength("learns/is_smaller_than", 800);
  }
  LearnNumberBiggerSmaller* openWith(std::vector<int> values) {
    // The factory keeps its own copy of the pair, since it must stay usable after this call
    // returns.
    engine::scenes().registerScene(kScene,
                                   [values] { return std::make_unique<LearnNumberBiggerSmaller>(values); });
    open(kScene);
    return dynamic_cast<LearnNumberBiggerSmaller*>(lesson());
  }
  // The sentence's length of a pair: both numbers and the comparing words.
  static double sentence(int a, int b, bool bigger) { return 600 + 10 * (a + b) + (bigger ? 700 : 800); }
  // Taps numeral i and waits until the lesson takes a tap again, or celebrates.
  void tapAndWait(LearnNumberBiggerSmaller& l, size_t i) {
    tapObject(l.numerals[i].picture);
    // Celebrating ends the wait as well as open does, so this also serves for the last numeral. A
    // failed ASSERT_TRUE leaves only this helper, not the calling test.
    ASSERT_TRUE(advanceUntil([&] { return l.phase() != LessonPhase::busy; }, 10000));
  }
};

}  // namespace

TEST_F(LearnBiggerSmaller, TheTwoNumeralsFadeInDimmedOnTheUpperLevelsEnds) {
  auto* l = openWith({9, 4});
  ASSERT_EQ(l->numerals.size(), 2u);
  EXPECT_EQ(l->numerals[0].slot, 1);
  EXPECT_EQ(l->numerals[1].slot, 3);
  EXPECT_EQ(l->numerals[0].learn, "bigger");
  EXPECT_EQ(l->numerals[1].learn, "smaller");
  EXPECT_DOUBLE_EQ(l->numerals[0].picture->x, 312.5);
  EXPECT_DOUBLE_EQ(l->numerals[1].picture->x, 542.5);
  for (const auto& n : l->numerals) EXPECT_DOUBLE_EQ(n.picture->alpha(), 0);
  // The fade is timed from this event, not from the opening: 0 to 0.6 in 1000 ms, hence 0.3 at 500
  // ms.
  const double did = sceneEventTime(kScene, "show", "did");
  rt->setFrameStep(1);
  rt->advanceTo(did + 500);
  for (const auto& n : l->numerals) EXPECT_NEAR(n.picture->alpha(), 0.3, 0.01);
  rt->advanceTo(did + 1001);
  for (const auto& n : l->numerals) EXPECT_DOUBLE_EQ(n.picture->alpha(), 0.6);
}

TEST_F(LearnBiggerSmaller, ATapLightsTheNumeralWhileItSaysItsSentenceThenTheLessonOpensAgain) {
  auto* l = openWith({2, 8});
  untilOpen();
  rt->setFrameStep(1);
  const double tapped = rt->now();
  tapObject(l->numerals[1].picture);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  // 380 + 700 + 320 = 1400 ms. The numeral goes from 0.6 to 1 in 500 + 1400 = 1900 ms, so it
  // stands at 0.8 after 950 ms.
  const double t = sentence(2, 8, true);
  EXPECT_DOUBLE_EQ(l->lastSentence, t);
  rt->advanceTo(tapped + (500 + t) / 2);
  EXPECT_NEAR(l->numerals[1].picture->alpha(), 0.8, 0.01);
  rt->advanceTo(tapped + 500 + t - 2);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_TRUE(lessonEvents("burstStop").empty());
  rt->advanceTo(tapped + 500 + t + 1);
  EXPECT_DOUBLE_EQ(l->numerals[1].picture->alpha(), 1);
  // The tapped numeral opens the sentence, so 8 is named first although it stands on the right.
  EXPECT_EQ(playedSince(3, tapped), (std::vector<std::string>{"numbers/8", "learns/is_bigger_than", "numbers/2"}));
  ASSERT_EQ(lessonEvents("burstStop").size(), 1u);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_DOUBLE_EQ(l->numerals[0].picture->alpha(), 0.6);
  // Heard once: a second tap does nothing, not even the click.
  const double again = rt->now();
  tapObject(l->numerals[1].picture);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_FALSE(INIT.lockScene->visible);
  rt->advance(100);
  EXPECT_TRUE(playedSince(3, again).empty());
  EXPECT_TRUE(lessonEvents("praise").empty());
}

class LearnBiggerSmallerOrder : public LearnBiggerSmaller, public ::testing::WithParamInterface<size_t> {};

TEST_P(LearnBiggerSmallerOrder, TheLessonEndsAfterTheSecondNumeralWhicheverCameFirst) {
  auto* l = openWith({5, 3});
  untilOpen();
  const size_t first = GetParam();
  tapAndWait(*l, first);
  EXPECT_TRUE(lessonEvents("praise").empty());
  rt->setFrameStep(1);
  const double tapped = rt->now();
  tapObject(l->numerals[1 - first].picture);
  // The second tap falls on the 5, the bigger, just when index 1 went first: 600 + 80 + 700 = 1380
  // ms, so the praise is due 1880 ms after that tap. With the 3 second it is 1480 and 1980 ms.
  const double lit = tapped + 500 + sentence(5, 3, first == 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 10000));
  const auto praise = lessonEvents("praise")[0];
  EXPECT_NEAR(praise.t, lit, 1);
  // The lock stays shown from the second tap until the scene changer takes over.
  ASSERT_TRUE(advanceUntil([&] {
    // Checked at each poll of the wait, so a lock that drops partway is caught, not only one
    // missing at the end.
    EXPECT_TRUE(INIT.lockScene->visible);
    return !lessonEvents("gotoScene").empty();
  }, 10000));
  EXPECT_NEAR(lessonEvents("count")[0].t, endOf(praise), 1);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 1500, 1);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

INSTANTIATE_TEST_SUITE_P(EitherFirst, LearnBiggerSmallerOrder, ::testing::Values(0u, 1u));

TEST_F(LearnBiggerSmaller, TheDemonstrationExplainsBothTheLeftFirstAndSwallowsATouchBetween) {
  auto* l = openWith({1, 10});
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  rt->setFrameStep(1);
  const double start = rt->now();
  // t1 is 600 + 110 + 800 = 1510 ms and t2 is 1410 ms. The left fade takes t1 alone, then come a
  // 500 ms pause and the right fade of 500 + t2, so the praise is due 1510 + 500 + 1910 = 3920 ms
  // after the start.
  const double t1 = sentence(1, 10, false), t2 = sentence(1, 10, true);
  // The left numeral lights up in its sentence's length alone.
  rt->advanceTo(start + t1 / 2);
  EXPECT_NEAR(l->numerals[0].picture->alpha(), 0.8, 0.01);
  rt->advanceTo(start + t1 + 1);
  EXPECT_DOUBLE_EQ(l->numerals[0].picture->alpha(), 1);
  ASSERT_EQ(lessonEvents("burstStop").size(), 1u);
  // In the pause before the second, the lock swallows a touch.
  EXPECT_TRUE(INIT.lockScene->visible);
  tapObject(l->numerals[1].picture);
  EXPECT_TRUE(lessonEvents("click").empty());
  rt->advanceTo(start + t1 + 500 - 1);
  EXPECT_EQ(lessonEvents("burst").size(), 1u);
  rt->advanceTo(start + t1 + 500 + 1);
  ASSERT_EQ(lessonEvents("burst").size(), 2u);
  EXPECT_NEAR(lessonEvents("burst")[1].t, start + t1 + 500, 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 10000));
  const auto praise = lessonEvents("praise")[0];
  EXPECT_NEAR(praise.t, start + t1 + 500 + 500 + t2, 1);
  EXPECT_EQ(playedSince(3, start), (std::vector<std::string>{"numbers/1", "learns/is_smaller_than", "numbers/10",
                                                             "numbers/10", "learns/is_bigger_than", "numbers/1"}));
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 1500, 1);
  EXPECT_TRUE(lessonEvents("click").empty());
  // Unlike a run finished by the child's taps, a demonstrated one adds nothing to the played
  // scenes.
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

TEST_F(LearnBiggerSmaller, AfterTheRightNumeralTheDemonstrationExplainsTheLeftAndPraises500MsAfterItLightsUp) {
  auto* l = openWith({7, 6});
  untilOpen();
  // Read before the tap, because the 40 seconds run from the touch and not from the end of its
  // sentence.
  const double touched = rt->now();
  tapAndWait(*l, 1);
  rt->advanceTo(touched + 40000 - 17);
  EXPECT_EQ(l->phase(), LessonPhase::open);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 100));
  rt->setFrameStep(1);
  const double start = rt->now();
  // 600 + 130 + 700 = 1430 ms. The 500 ms pause follows the left numeral even with nothing left to
  // explain, so the praise comes at 1930 ms.
  const double t1 = sentence(7, 6, true);
  ASSERT_TRUE(advanceUntil([&] {
    EXPECT_TRUE(INIT.lockScene->visible);
    return !lessonEvents("praise").empty();
  }, 10000));
  EXPECT_NEAR(lessonEvents("praise")[0].t, start + t1 + 500, 1);
  EXPECT_EQ(playedSince(3, start), (std::vector<std::string>{"numbers/7", "learns/is_bigger_than", "numbers/6"}));
  EXPECT_EQ(lessonEvents("burst").size(), 2u);  // the child's and the left numeral's
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

TEST_F(LearnBiggerSmaller, AfterTheLeftNumeralTheDemonstrationExplainsTheRightAtOnce) {
  auto* l = openWith({4, 9});
  untilOpen();
  tapAndWait(*l, 0);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  rt->setFrameStep(1);
  const double start = rt->now();
  const auto bursts = lessonEvents("burst");
  ASSERT_EQ(bursts.size(), 2u);
  // The first burst belongs to the child's tap. The phase is noticed only after a frame has run,
  // so the second may lie up to a frame, about 17 ms, from start.
  EXPECT_NEAR(bursts[1].t, start, 17);
  const double t2 = sentence(4, 9, true);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 10000));
  // The right numeral keeps its longer fade when it is alone: 500 + 1430 = 1930 ms, with no pause
  // after it. Counting from the burst leaves out the frame's error in start.
  EXPECT_NEAR(lessonEvents("praise")[0].t, bursts[1].t + 500 + t2, 1);
  EXPECT_DOUBLE_EQ(l->numerals[1].picture->alpha(), 1);
}

