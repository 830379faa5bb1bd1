// Three numerals on a board: the board and the three distinct numerals on their places, a tap's voice and
// fade with the lock lowered after it, spent numerals, the board that speaks (also during the praise), 0 among
// the numbers, and a demonstration that says only what is left, in the order made, and counts nothing.
#include "scene/number/learn_numbers.hpp"

#include <set>

#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

const std::string kScene = "scene.number.learn_numbers";

class NumbersOnBoard : public SingleLessonTest {
 protected:
  LearnNumbers* openWith(std::array<int, 3> values) {
    engine::scenes().registerScene(kScene, [values] { return std::make_unique<LearnNumbers>(values); });
    open(kScene);
    return dynamic_cast<LearnNumbers*>(lesson());
  }
  LearnNumbers* openSeed(uint32_t seed) {
    engine::scenes().registerScene(kScene, [] { return std::make_unique<LearnNumbers>(); });
    return openSeeded<LearnNumbers>(kScene, seed);
  }
  // Taps the board below the numerals, which cover its middle.
  void tapBoard(const LearnNumbers& l) {
    const auto b = l.board->screenBounds();
    tap((b.xMin + b.xMax) / 2, b.yMax - 20);
  }
  // Taps numeral i and waits for the lesson to take a tap again (or to celebrate).
  void tapAndWait(LearnNumbers& l, size_t i) {
    tapObject(l.numerals[i].picture);
    ASSERT_TRUE(advanceUntil([&] { return l.phase() != LessonPhase::busy; }, 10000));
  }
};

}  // namespace

TEST_F(NumbersOnBoard, ThreeDifferentPaleNumeralsStandOnTheThreePlacesOfTheBoard) {
  std::set<int> values;
  std::set<double> firstMadeAt;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    auto* l = openSeed(seed);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->content->children().front(), l->board);
    EXPECT_EQ(l->board->path(), "images/scene/other/board.png");
    EXPECT_DOUBLE_EQ(l->board->x, 400);
    // A little lower and shorter than its picture, its frame clear of the question bar.
    EXPECT_DOUBLE_EQ(l->board->y, 241);
    EXPECT_DOUBLE_EQ(l->board->xScale, 1.1);
    EXPECT_DOUBLE_EQ(l->board->yScale, 0.95);
    std::set<int> mine;
    std::set<double> xs;
    for (const auto& nm : l->numerals) {
      EXPECT_GE(nm.number, 0);
      EXPECT_LE(nm.number, 10);
      mine.insert(nm.number);
      values.insert(nm.number);
      xs.insert(nm.picture->x);
      EXPECT_EQ(nm.picture->path(), "images/number/" + std::to_string(nm.number) + ".png");
      EXPECT_DOUBLE_EQ(nm.picture->y, 220);
      EXPECT_DOUBLE_EQ(nm.picture->xScale, 0.7);
      EXPECT_DOUBLE_EQ(nm.picture->alpha(), 0.5);
    }
    EXPECT_EQ(mine.size(), 3u);
    firstMadeAt.insert(l->numerals[0].picture->x);
    EXPECT_EQ(xs, (std::set<double>{160, 400, 640}));
    leaveLesson();
  }
  // 0 and 10 are among the numbers drawn, and the order on the board is not the order made.
  EXPECT_TRUE(values.count(0));
  EXPECT_TRUE(values.count(10));
  EXPECT_EQ(firstMadeAt.size(), 3u);
}

TEST_F(NumbersOnBoard, ATapSaysTheNumeralWhileItTurnsSolidThenTheLessonOpensAgain) {
  setSoundLength("numbers/0", 700);
  auto* l = openWith({0, 10, 5});
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->numerals[0].picture->path(), "images/number/0.png");
  untilOpen();
  rt->setFrameStep(1);
  const double tapped = rt->now();
  tapObject(l->numerals[0].picture);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(lessonEvents("burst").size(), 1u);
  EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{"numbers/0"});
  rt->advanceTo(tapped + 600);
  EXPECT_NEAR(l->numerals[0].picture->alpha(), 0.5 + 0.5 * 600 / 1200, 0.01);
  // While it fades, another tap on it reaches nothing.
  tapObject(l->numerals[0].picture);
  rt->advanceTo(tapped + 1200 - 2);
  EXPECT_TRUE(INIT.lockScene->visible);
  rt->advanceTo(tapped + 1200 + 1);
  EXPECT_DOUBLE_EQ(l->numerals[0].picture->alpha(), 1);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_EQ(lessonEvents("burstStop").size(), 1u);
  // Once solid it stays silent.
  const double again = rt->now();
  tapObject(l->numerals[0].picture);
  EXPECT_TRUE(playedSince(3, again).empty());
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(l->taps.doneCount(), 1u);
}

TEST_F(NumbersOnBoard, AfterTheThirdNumeralTheBoardSpeaksDuringThePraiseButTheNumeralsDoNot) {
  auto* l = openWith({3, 7, 1});
  untilOpen();
  tapAndWait(*l, 2);
  tapAndWait(*l, 0);
  EXPECT_TRUE(lessonEvents("praise").empty());
  tapAndWait(*l, 1);
  ASSERT_EQ(l->phase(), LessonPhase::celebrating);
  ASSERT_EQ(lessonEvents("praise").size(), 1u);
  EXPECT_FALSE(INIT.lockScene->visible);
  // The praise's voice plays on channel 2; the board cuts it and says its word.
  ASSERT_TRUE(audio().isPlaying(2));
  const double t = rt->now();
  tapBoard(*l);
  EXPECT_EQ(playedSince(3, t), std::vector<std::string>{"vocabulary/board"});
  EXPECT_FALSE(audio().isPlaying(2));
  tapObject(l->numerals[1].picture);
  EXPECT_EQ(lessonEvents("click").size(), 3u);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  const auto praise = lessonEvents("praise")[0];
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 3000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(NumbersOnBoard, TheBoardCutsTheQuestionAndNeverChangesTheCount) {
  setSoundLength("questions/voice_learn_numbers", 3000);
  auto* l = openWith({2, 4, 6});
  const double did = sceneEventTime(kScene, "show", "did");
  // Before the bar's slide the board is not yet a speaker; afterwards it is.
  rt->advanceTo(did + 2500 + 200);
  ASSERT_TRUE(audio().isPlaying(2));
  const double t = rt->now();
  tapBoard(*l);
  EXPECT_FALSE(audio().isPlaying(2));
  EXPECT_EQ(playedSince(3, t), std::vector<std::string>{"vocabulary/board"});
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_EQ(l->taps.doneCount(), 0u);
  EXPECT_TRUE(lessonEvents("click").empty());
}

TEST_F(NumbersOnBoard, TheDemonstrationSaysOnlyTheRemainingNumeralsInTheOrderMadeAndCountsNothing) {
  auto* l = openWith({8, 0, 4});
  untilOpen();
  const double touched = rt->now();
  tapAndWait(*l, 1);
  // Forty seconds after the last touch-down.
  rt->advanceTo(touched + 40000 - 17);
  EXPECT_EQ(l->phase(), LessonPhase::open);
  rt->advanceTo(touched + 40000 + 17);
  ASSERT_EQ(l->phase(), LessonPhase::demonstrating);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  std::vector<std::string> said;
  for (const auto& key : playedSince(3, touched + 1))
    if (key.rfind("numbers/", 0) == 0) said.push_back(key);
  EXPECT_EQ(said, (std::vector<std::string>{"numbers/8", "numbers/4"}));
  EXPECT_EQ(lessonEvents("click").size(), 1u);  // the child's only
  for (const auto& nm : l->numerals) EXPECT_DOUBLE_EQ(nm.picture->alpha(), 1);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  const auto praise = lessonEvents("praise")[0];
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 3000, 0.5);
  // The second numeral waited for the first's fade: 500 ms + its clip.
  const auto bursts = lessonEvents("burst");
  ASSERT_EQ(bursts.size(), 3u);
  EXPECT_NEAR(bursts[2].t - bursts[1].t, 500 + clipLength("numbers/8"), 0.5);
}

