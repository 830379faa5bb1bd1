// The numeral cabinet and its four quizzes: the cabinet's six places, the numerals standing on them, the
// draws (always different values, every order as likely), the entrances, the sentence each numeral says, the
// judgement after it (at once for two numerals, 500 ms later for three), the burst's end, the fading of the
// other numerals, wrong answers tried again, the demonstration, and voices that did not load.
#include "scene/compare/numeral_quiz.hpp"

#include <map>
#include <set>

#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

// Pairs a quiz's rules with the scene name it is opened under. The set is only pointed at, so it
// has to outlive the scene factories that capture the pointer.
struct Quiz {
  const NumeralQuizSet* set;
  std::string scene;
};

// In the cases below, bigger and smaller are given two numerals, biggest and smallest three. The
// number of numerals decides the slots, the entrance and the moment of judgement that the tests
// expect.
const Quiz kBigger{&kFindNumberBigger, "scene.compare.find_number_bigger"};
const Quiz kSmaller{&kFindNumberSmaller, "scene.compare.find_number_smaller"};
const Quiz kBiggest{&kFindNumberBiggest, "scene.compare.find_number_biggest"};
const Quiz kSmallest{&kFindNumberSmallest, "scene.compare.find_number_smallest"};

// Opens a quiz with chosen values and gives its clips lengths that can be added up, so that the
// tests can work out to the millisecond when a sentence ends.
class NumeralQuizTest : public SingleLessonTest {
 protected:
  // Registers the scene afresh with a factory that holds its own copy of the values, because the
  // argument is gone once this returns. The result is null if the open lesson is not a
  // NumeralQuiz, so callers test it or rely on the scene they registered.
  NumeralQuiz* openWith(const Quiz& q, std::vector<int> values) {
    const NumeralQuizSet* set = q.set;
    engine::scenes().registerScene(q.scene, [set, values] { return std::make_unique<NumeralQuiz>(*set, values); });
    open(q.scene);
    return dynamic_cast<NumeralQuiz*>(lesson());
  }
  NumeralQuiz* openSeed(const Quiz& q, uint32_t seed) {
    const NumeralQuizSet* set = q.set;
    engine::scenes().registerScene(q.scene, [set] { return std::make_unique<NumeralQuiz>(*set); });
    return openSeeded<NumeralQuiz>(q.scene, seed);
  }
  // Every clip of the sentences lasts a known length: a number n lasts 300 + 10 n ms.
  void knownLengths() {
    // With these lengths "3 is smaller than 7" lasts 330 + 800 + 370 = 1500 ms. The lengths have
    // to be set before the tap whose sentence is measured.
    for (int n = 1; n <= 10; ++n) setSoundLength("numbers/" + std::to_string(n), 300 + 10 * n);
    // The six phrases differ from each other by at least 100 ms, so a wrong phrase also moves the
    // judgement well outside the 1 ms windows of the timing tests.
    setSoundLength("learns/is_bigger_than", 700);
    setSoundLength("learns/is_smaller_than", 800);
    setSoundLength("learns/is_the_biggest_number", 900);
    setSoundLength("learns/is_the_smallest_number", 1000);
    setSoundLength("learns/this_is_not_the_biggest_number", 1100);
    setSoundLength("learns/this_is_not_the_smallest_number", 1200);
  }
  static double number(int n) { return 300 + 10 * n; }
  // The sentence pieces said on channel 3 since t.
  std::vector<std::string> said(double t) const { return playedSince(3, t); }
};

// The cases below print as their scene and values.
template <class Case>
void printCase(const Case& c, std::ostream* os) {
  *os << c.quiz.scene;
  for (int v : c.values) *os << " " << v;
}

}  // namespace

TEST_F(NumeralQuizTest, TheCabinetHasSixPlacesThreeOnEachLevel) {
  auto* l = openWith(kBigger, {2, 9});
  ASSERT_NE(l, nullptr);
  // Stops the test before the slot list is dereferenced below.
  ASSERT_TRUE(l->cabinet && l->cabinet->slot);
  EXPECT_EQ(l->content->children().front(), l->cabinet);
  const auto& slots = *l->cabinet->slot;
  ASSERT_EQ(slots.size(), 6u);
  const double xs[] = {312.5, 427.5, 542.5};
  // Slots run left to right, upper level first: i % 3 picks the column and i < 3 the level, so
  // index 4 is the middle of the lower level at 427.5, 330.5.
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(slots[i].x, xs[i % 3], 1e-9) << "slot " << i + 1;
    // The cabinet stands 8 below the screen's middle, its top clear of the question bar.
    EXPECT_NEAR(slots[i].y, i < 3 ? 170.5 : 330.5, 1e-9) << "slot " << i + 1;
  }
  // The width equals the step between columns, 427.5 - 312.5 = 115, so neighbouring slots meet.
  // The levels are 160 apart, which leaves 50 between slots 110 high.
  EXPECT_DOUBLE_EQ(l->cabinet->slotWidth, 115);
  EXPECT_DOUBLE_EQ(l->cabinet->slotHeight, 110);
}

// Where the numerals stand, in draw order, and the roles they get.
struct Standing {
  Quiz quiz;
  std::vector<int> values;
  // Counted from 1, so the test takes 1 away to index the cabinet. Pairs stand on 1 and 3, the two
  // ends of the upper level; trios on 2, 4 and 6, the upper middle and the two lower ends.
  std::vector<int> slots;
  // The role follows from comparing the values, not from the place: with 10 and 1 the left numeral
  // is "bigger" even in the quiz that asks for the smaller.
  std::vector<std::string> roles;
};
void PrintTo(const Standing& c, std::ostream* os) { printCase(c, os); }


class NumeralsStand : public NumeralQuizTest, public ::testing::WithParamInterface<Standing> {};

TEST_P(NumeralsStand, OnTheirSlotsWithTheirLowerEdgeOnTheFloorAndTheirRoles) {
  const Standing& s = GetParam();
  auto* l = openWith(s.quiz, s.values);
  ASSERT_NE(l, nullptr);
  // Once the entrance is over (three numerals pop in larger).
  rt->advance(1100);
  // The loop indexes numerals by the case's values, so a differing count must end the test here.
  ASSERT_EQ(l->numerals.size(), s.values.size());
  for (size_t i = 0; i < s.values.size(); ++i) {
    const auto& n = l->numerals[i];
    const auto& slot = (*l->cabinet->slot)[static_cast<size_t>(s.slots[i] - 1)];
    EXPECT_EQ(n.number, s.values[i]);
    EXPECT_EQ(n.slot, s.slots[i]);
    EXPECT_EQ(n.learn, s.roles[i]) << i;
    EXPECT_EQ(n.picture->path(), "images/number/" + std::to_string(s.values[i]) + ".png");
    EXPECT_DOUBLE_EQ(n.picture->xScale, 0.4);
    EXPECT_DOUBLE_EQ(n.picture->yScale, 0.4);
    EXPECT_DOUBLE_EQ(n.picture->x, slot.x);
    // A picture's y is its centre, so half its scaled height is added to reach the lower edge. The
    // floor lies 55, half the slot height, below the slot's y: 170.5 + 55 = 225.5 on the upper
    // level. Numerals of different heights therefore share one floor line.
    EXPECT_NEAR(n.picture->y + n.picture->height() * 0.4 / 2, slot.y + 55, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Quizzes, NumeralsStand,
    ::testing::Values(Standing{kBigger, {3, 8}, {1, 3}, {"smaller", "bigger"}},
                      Standing{kSmaller, {10, 1}, {1, 3}, {"bigger", "smaller"}},
                      Standing{kBiggest, {4, 9, 6}, {2, 4, 6},
                               {"not_the_biggest_number", "biggest_number", "not_the_biggest_number"}},
                      Standing{kSmallest, {4, 9, 2}, {2, 4, 6},
                               {"not_the_smallest_number", "not_the_smallest_number", "smallest_number"}}));

TEST_F(NumeralQuizTest, TheDrawsAlwaysDifferAndEveryOrderIsAsLikely) {
  // Pairs: all 90 ordered pairs come, the left as often the larger as the smaller.
  std::map<std::pair<int, int>, int> pairs;
  int leftLarger = 0;
  // Ten numbers give 10 * 9 = 90 ordered pairs, so 9000 draws bring each about 100 times and a
  // missing pair is practically ruled out by chance.
  for (int k = 0; k < 9000; ++k) {
    const auto v = numeralCabinet::drawValues(2);
    ASSERT_EQ(v.size(), 2u);
    ASSERT_NE(v[0], v[1]);
    ASSERT_GE(std::min(v[0], v[1]), 1);
    ASSERT_LE(std::max(v[0], v[1]), 10);
    ++pairs[{v[0], v[1]}];
    leftLarger += v[0] > v[1];
  }
  EXPECT_EQ(pairs.size(), 90u);
  EXPECT_TRUE(pairs.count({1, 10}) && pairs.count({10, 9}));
  // Half of 9000 is 4500, and the spread of a fair draw is about 47, so a margin of 300 lets
  // chance pass but catches a draw that favours one side.
  EXPECT_NEAR(leftLarger, 4500, 300);
  // Triples: the largest stands on each of the three places about as often.
  std::map<size_t, int> largestAt;
  std::set<std::vector<int>> triples;
  // There are 10 * 9 * 8 = 720 ordered triples, each expected about ten times. The bound of 650
  // below leaves room for a few that never come.
  for (int k = 0; k < 7200; ++k) {
    const auto v = numeralCabinet::drawValues(3);
    ASSERT_EQ(std::set<int>(v.begin(), v.end()).size(), 3u);
    triples.insert(v);
    // The offset of the largest value is its place in draw order. Each place expects 7200 / 3 =
    // 2400, with a spread of about 40.
    ++largestAt[static_cast<size_t>(std::max_element(v.begin(), v.end()) - v.begin())];
  }
  EXPECT_GT(triples.size(), 650u);
  for (size_t at = 0; at < 3; ++at) EXPECT_NEAR(largestAt[at], 2400, 250) << at;
}

TEST_F(NumeralQuizTest, TwoNumeralsFadeInOnceOnScreenAndThreePopInAsTheLessonBeginsToShow) {
  auto* pair = openWith(kSmaller, {5, 7});
  for (const auto& n : pair->numerals) EXPECT_DOUBLE_EQ(n.picture->alpha(), 0);
  // One frame per millisecond lets the alpha be read at an exact time; a coarser step could miss
  // the halfway value by more than the 0.01 allowed.
  rt->setFrameStep(1);
  const double did = sceneEventTime(kSmaller.scene, "show", "did");
  ASSERT_GE(did, 0);
  // The pair's fade counts from the did event and runs evenly for 1000 ms, so 500 ms in, the alpha
  // is one half.
  rt->advanceTo(did + 500);
  for (const auto& n : pair->numerals) EXPECT_NEAR(n.picture->alpha(), 0.5, 0.01);
  rt->advanceTo(did + 1001);
  for (const auto& n : pair->numerals) EXPECT_DOUBLE_EQ(n.picture->alpha(), 1);
  leaveLesson();

  // The trio is checked only 1 ms after its will event, so the fine step is set before the lesson
  // opens, not after as for the pair.
  rt->setFrameStep(1);
  auto* trio = openWith(kBiggest, {1, 2, 3});
  const double will = sceneEventTime(kBiggest.scene, "show", "will");
  ASSERT_GE(will, 0);
  rt->advanceTo(will + 1);
  // The pop starts almost clear and above its final size: the scale is still over 0.5 here and
  // settles at 0.4 a second later.
  for (const auto& n : trio->numerals) {
    EXPECT_LT(n.picture->alpha(), 0.2);
    EXPECT_GT(n.picture->xScale, 0.5);
  }
  rt->advanceTo(will + 1001);
  for (const auto& n : trio->numerals) {
    EXPECT_DOUBLE_EQ(n.picture->alpha(), 1);
    EXPECT_DOUBLE_EQ(n.picture->xScale, 0.4);
  }
}

// A tap on one numeral: what it says, how long that lasts, and whether it is right.
struct TapCase {
  Quiz quiz;
  std::vector<int> values;
  // Index into values, counted from 0, unlike the slot numbers.
  size_t tapped;
  std::vector<std::string> sentence;
  // Sum of the sentence's clips under knownLengths, and so the time from the tap to the sentence's
  // end.
  double length;
  bool right;
};
void PrintTo(const TapCase& c, std::ostream* os) { printCase(c, os); }

// Opens the quiz with the case's values, taps the numeral once the lesson is open and returns when it did.
class QuizTaps : public NumeralQuizTest, public ::testing::WithParamInterface<TapCase> {
 protected:
  NumeralQuiz* l = nullptr;
  // The lengths are set before the lesson opens, and the fine step only once it is open, so the
  // wait runs at the ordinary step. The checks inside use EXPECT because GoogleTest's ASSERT
  // macros cannot stand in a function that returns a value.
  double tapWhenOpen() {
    const TapCase& p = GetParam();
    knownLengths();
    l = openWith(p.quiz, p.values);
    untilOpen();
    rt->setFrameStep(1);
    const double tapped = rt->now();
    tapObject(l->numerals[p.tapped].picture);
    EXPECT_TRUE(INIT.lockScene->visible);
    // These counts cover the whole log, so the helper has to be called with a clear log and only
    // once in a test.
    EXPECT_EQ(lessonEvents("click").size(), 1u);
    EXPECT_EQ(lessonEvents("burst").size(), 1u);
    // The lesson knows the whole length as soon as the tap is handled, before any of the sentence
    // has played out.
    EXPECT_DOUBLE_EQ(l->lastSentence, p.length);
    return tapped;
  }
};

// An empty subclass, because GoogleTest ties cases to a fixture class: pairs and trios share the
// tap helper but each run only the test with their own timing.
class PairTaps : public QuizTaps {};

TEST_P(PairTaps, TheNumeralIsExplainedThenJudgedWhenItsSentenceEnds) {
  const TapCase& p = GetParam();
  const double tapped = tapWhenOpen();
  const double t = p.length;
  // Frames 1 ms before and 1 ms after the expected moment enclose the judgement: for 3 and 7 with
  // 3 tapped, nothing at 1499 ms and a comfort by 1501 ms.
  rt->advanceTo(tapped + t - 1);
  EXPECT_TRUE(lessonEvents("praise").empty());
  EXPECT_TRUE(lessonEvents("comfort").empty());
  rt->advanceTo(tapped + t + 1);
  EXPECT_EQ(said(tapped), p.sentence);
  const auto reactions = lessonEvents(p.right ? "praise" : "comfort");
  ASSERT_EQ(reactions.size(), 1u);
  EXPECT_NEAR(reactions[0].t, tapped + t, 1);
  // The hearts go on through the mascot's reaction and stop when it has passed.
  EXPECT_TRUE(lessonEvents("burstStop").empty());
  const double end = endOf(reactions[0]);
  rt->advanceTo(end - 2);
  EXPECT_TRUE(lessonEvents("burstStop").empty());
  EXPECT_TRUE(INIT.lockScene->visible);
  rt->advanceTo(end + 2);
  ASSERT_EQ(lessonEvents("burstStop").size(), 1u);
  EXPECT_NEAR(lessonEvents("burstStop")[0].t, end, 1);
  // A right answer is counted and keeps the lock up until the walk, 2000 ms after the praise ends,
  // so no tap gets in between.
  if (p.right) {
    EXPECT_EQ(INIT.numberPlayedScene, 1);
    EXPECT_TRUE(INIT.lockScene->visible);
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 5000));
    EXPECT_NEAR(lessonEvents("gotoScene")[0].t, end + 2000, 1);
    return;
  }
  // Wrong: open again, nothing counted, and the same numeral answers again.
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  // Taking the time anew makes said() leave out the first sentence. The click count is not
  // restarted, so it goes from one to two.
  const double again = rt->now();
  tapObject(l->numerals[p.tapped].picture);
  EXPECT_EQ(lessonEvents("click").size(), 2u);
  rt->advanceTo(again + t + 1);
  EXPECT_EQ(said(again), p.sentence);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PairTaps,
    ::testing::Values(
        TapCase{kBigger, {3, 7}, 0, {"numbers/3", "learns/is_smaller_than", "numbers/7"}, 1500, false},
        TapCase{kBigger, {3, 7}, 1, {"numbers/7", "learns/is_bigger_than", "numbers/3"}, 1400, true},
        TapCase{kBigger, {10, 9}, 0, {"numbers/10", "learns/is_bigger_than", "numbers/9"}, 1490, true},
        TapCase{kSmaller, {2, 6}, 1, {"numbers/6", "learns/is_bigger_than", "numbers/2"}, 1380, false},
        TapCase{kSmaller, {8, 1}, 1, {"numbers/1", "learns/is_smaller_than", "numbers/8"}, 1490, true}));

// Trios differ from pairs in two ways: the judgement waits 500 ms after the sentence, and the
// hearts stop at that judgement instead of after the mascot's reaction.
class TrioTaps : public QuizTaps {};

TEST_P(TrioTaps, TheNumeralIsExplainedAndJudged500MsAfterItsSentenceWhenTheHeartsStop) {
  const TapCase& p = GetParam();
  const double tapped = tapWhenOpen();
  // For 9 among 5, 2 and 9 the sentence lasts 1290 ms, so this frame is at 1789 ms and the
  // judgement is due at 1790.
  rt->advanceTo(tapped + p.length + 500 - 1);
  EXPECT_EQ(said(tapped), p.sentence);
  EXPECT_TRUE(lessonEvents("burstStop").empty());
  rt->advanceTo(tapped + p.length + 500 + 1);
  ASSERT_EQ(lessonEvents("burstStop").size(), 1u);
  const auto reactions = lessonEvents(p.right ? "praise" : "comfort");
  ASSERT_EQ(reactions.size(), 1u);
  EXPECT_NEAR(reactions[0].t, tapped + p.length + 500, 1);
  // Both events fall in the same 2 ms window, so their order is checked on its own: the hearts may
  // not stop after the reaction has begun.
  EXPECT_LE(lessonEvents("burstStop")[0].t, reactions[0].t);
  // The event's detail holds the reaction's length in milliseconds. The fade takes the same time,
  // so the others stand at half alpha after d / 2.
  const double d = std::stod(reactions[0].detail);
  const double end = endOf(reactions[0]);
  if (p.right) {
    // The two others fade out over the praise; the answer stays.
    rt->advanceTo(reactions[0].t + d / 2);
    for (size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(l->numerals[i].picture->alpha(), i == p.tapped ? 1 : 0.5, 0.01) << i;
    rt->advanceTo(end + 1);
    for (size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(l->numerals[i].picture->alpha(), i == p.tapped ? 1 : 0) << i;
    EXPECT_EQ(INIT.numberPlayedScene, 1);
    EXPECT_TRUE(INIT.lockScene->visible);
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 5000));
    EXPECT_NEAR(lessonEvents("gotoScene")[0].t, end + 2000, 1);
    // The answer is still fully shown at the walk, 2000 ms after the others have gone.
    EXPECT_DOUBLE_EQ(l->numerals[p.tapped].picture->alpha(), 1);
    return;
  }
  rt->advanceTo(end - 2);
  EXPECT_TRUE(INIT.lockScene->visible);
  rt->advanceTo(end + 2);
  EXPECT_FALSE(INIT.lockScene->visible);
  // A wrong answer fades nothing, so the full choice is there for the next try.
  for (const auto& n : l->numerals) EXPECT_DOUBLE_EQ(n.picture->alpha(), 1);
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  // The same numeral may be tapped again and is explained again.
  const double again = rt->now();
  tapObject(l->numerals[p.tapped].picture);
  // This stops 1 ms after the sentence and well before the second judgement, so only the
  // explanation is compared.
  rt->advanceTo(again + p.length + 1);
  EXPECT_EQ(said(again), p.sentence);
}

INSTANTIATE_TEST_SUITE_P(
    Trios, TrioTaps,
    ::testing::Values(
        // The middle numeral is never the answer.
        TapCase{kBiggest, {5, 2, 9}, 0, {"learns/this_is_not_the_biggest_number"}, 1100, false},
        TapCase{kBiggest, {5, 2, 9}, 1, {"learns/this_is_not_the_biggest_number"}, 1100, false},
        TapCase{kBiggest, {5, 2, 9}, 2, {"numbers/9", "learns/is_the_biggest_number"}, 390 + 900, true},
        TapCase{kSmallest, {1, 10, 4}, 2, {"learns/this_is_not_the_smallest_number"}, 1200, false},
        TapCase{kSmallest, {7, 10, 1}, 2, {"numbers/1", "learns/is_the_smallest_number"}, 310 + 1000, true},
        TapCase{kSmallest, {3, 10, 8}, 0, {"numbers/3", "learns/is_the_smallest_number"}, 330 + 1000, true}));

// The demonstration of each quiz explains the right numeral, without a click, with hearts every 200 ms.
struct DemoCase {
  Quiz quiz;
  std::vector<int> values;
  size_t right;
  std::vector<std::string> sentence;
  double length;
  // 0 for pairs and 500 for trios. The test also uses it to choose when the hearts should stop:
  // above 0 at the judgement, otherwise at the end of the praise.
  double judgedAfter;  // from the sentence's end
};
void PrintTo(const DemoCase& c, std::ostream* os) { printCase(c, os); }


class QuizDemonstrations : public NumeralQuizTest, public ::testing::WithParamInterface<DemoCase> {};

TEST_P(QuizDemonstrations, ExplainTheRightNumeralPraiseAndCountNothing) {
  const DemoCase& p = GetParam();
  knownLengths();
  auto* l = openWith(p.quiz, p.values);
  // Checks the lesson's own choice against the case first, since every later expectation rests on
  // it.
  ASSERT_EQ(l->right(), p.right);
  // Nothing is tapped, so the lesson has to start the demonstration by itself within 45 seconds.
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  rt->setFrameStep(1);
  const double start = rt->now();
  EXPECT_TRUE(INIT.lockScene->visible);
  ASSERT_EQ(lessonEvents("burst").size(), 1u);
  EXPECT_EQ(hearts(*l->stage).size(), 5u);
  // Five hearts at the start, then five at 200 ms and five at 400 ms make 15; the extra
  // millisecond takes in the last burst.
  rt->advanceTo(start + 401);
  EXPECT_EQ(hearts(*l->stage).size(), 15u) << "five hearts at once and five more every 200 ms";
  rt->advanceTo(start + p.length + p.judgedAfter + 1);
  // Asking from 1 ms earlier takes in a first clip that began exactly at start.
  EXPECT_EQ(said(start - 1), p.sentence);
  const auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_NEAR(praise[0].t, start + p.length + p.judgedAfter, 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 2000, 1);
  ASSERT_EQ(lessonEvents("burstStop").size(), 1u);
  // Two numerals: the hearts stop when the praise has passed; three: at the judgement.
  EXPECT_NEAR(lessonEvents("burstStop")[0].t, p.judgedAfter > 0 ? praise[0].t : endOf(praise[0]), 1);
  EXPECT_TRUE(lessonEvents("click").empty());
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  // In a pair both numerals stay shown; in a trio only the right one does, the others having faded
  // with the praise.
  for (size_t i = 0; i < l->numerals.size(); ++i)
    EXPECT_DOUBLE_EQ(l->numerals[i].picture->alpha(), i == p.right || l->numerals.size() == 2 ? 1 : 0) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Quizzes, QuizDemonstrations,
    ::testing::Values(DemoCase{kBigger, {4, 2}, 0, {"numbers/4", "learns/is_bigger_than", "numbers/2"}, 1360, 0},
                      DemoCase{kSmaller, {4, 2}, 1, {"numbers/2", "learns/is_smaller_than", "numbers/4"}, 1460, 0},
                      DemoCase{kBiggest, {6, 10, 3}, 1, {"numbers/10", "learns/is_the_biggest_number"}, 1300, 500},
                      DemoCase{kSmallest, {6, 10, 3}, 2, {"numbers/3", "learns/is_the_smallest_number"}, 1330,
                               500}));

TEST_F(NumeralQuizTest, WithoutTheirVoicesTwoNumeralsAreJudgedAtOnceAndThree500MsAfterTheTap) {
  // Length 0 stands for a voice that did not load. The sentence then lasts no time, and only the
  // fixed wait is left: none for a pair, 500 ms for a trio.
  for (int n = 1; n <= 10; ++n) setSoundLength("numbers/" + std::to_string(n), 0);
  for (const char* s : {"is_bigger_than", "is_smaller_than", "is_the_biggest_number",
                        "this_is_not_the_biggest_number"})
    setSoundLength(std::string("learns/") + s, 0);
  auto* pair = openWith(kBigger, {6, 2});
  untilOpen();
  rt->setFrameStep(1);
  double tapped = rt->now();
  tapObject(pair->numerals[1].picture);
  rt->advanceTo(tapped + 20);
  ASSERT_EQ(lessonEvents("comfort").size(), 1u);
  EXPECT_LE(lessonEvents("comfort")[0].t, tapped + 1);
  leaveLesson();
  // The counts and the [0] lookups below read the whole log, so the pair's comfort must be gone
  // before the trio's is looked for.
  lessonLog().clear();

  // Of 8, 3 and 5, index 0 is the biggest and earns praise, while index 1 earns comfort; both have
  // to come at the same 500 ms.
  for (size_t tap : {0u, 1u}) {
    auto* trio = openWith(kBiggest, {8, 3, 5});
    untilOpen();
    rt->setFrameStep(1);
    tapped = rt->now();
    tapObject(trio->numerals[tap].picture);
    rt->advanceTo(tapped + 500 + 2);
    ASSERT_EQ(lessonEvents(tap == 0 ? "praise" : "comfort").size(), 1u) << tap;
    EXPECT_NEAR(lessonEvents(tap == 0 ? "praise" : "comfort")[0].t, tapped + 500, 1);
    leaveLesson();
    lessonLog().clear();
  }
}

