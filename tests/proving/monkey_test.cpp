// The monkey over a booted game with stand-in lessons: it visits them, gets them solved, answers the exit
// dialog without ever leaving, and reports the faults planted in a lesson (something left behind at every
// visit, a lesson that never ends).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/monkey.hpp"
#include "app/run_log.hpp"
#include "class/init.hpp"
#include "class/script.hpp"
#include "engine/scene_manager.hpp"
#include "tests/proving/boot_fixture.hpp"

namespace {

const char* kFirst = "scene.number.choice_number";
const char* kSecond = "scene.number.learn_numbers";

class MonkeyRun : public BootTest {
 protected:
  // Boots with two stand-ins (the second one with a flaw) and lets the monkey play for minutes of game time.
  app::MonkeyReport play(uint32_t seed, double minutes, Flaw flaw = Flaw::none) {
    boot({{kFirst, Flaw::none}, {kSecond, flaw}}, seed);
    app::Monkey monkey(seed);
    runFor(minutes * 60000, &monkey);
    return monkey.finish();
  }
};

TEST_F(MonkeyRun, VisitsEveryLessonSolvesSomeByTouchAndStaysWithinItsCounts) {
  auto report = play(5, 20);
  EXPECT_TRUE(report.ok()) << report.summary();
  EXPECT_FALSE(rt->quitRequested()) << "the run ended early: " << report.summary();
  EXPECT_EQ(report.builtLessons, 2);
  EXPECT_EQ(report.lessonsVisited, 2) << report.summary();
  EXPECT_GE(report.lessonVisits, 10) << report.summary();
  EXPECT_GT(report.childSolves, 0) << report.summary();
  EXPECT_GT(report.touches, 200) << report.summary();
  EXPECT_GT(report.countChecks, report.lessonVisits) << report.summary();
  EXPECT_TRUE(report.countsGrew.empty());
  // Solved lessons were counted: the progress moved on.
  EXPECT_GT(INIT.totalSceen, 10);
}

TEST_F(MonkeyRun, TenSolvedLessonsBringTheRewardShelf) {
  auto report = play(8, 45);
  ASSERT_GE(report.childSolves, 10) << report.summary();
  EXPECT_GT(report.rewards, 0) << report.summary();
  EXPECT_TRUE(report.ok()) << report.summary();
}

class MonkeyAndTheExitDialog : public MonkeyRun, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(MonkeyAndTheExitDialog, PressesBackAndAnswersItWithoutEverLeaving) {
  boot({{kFirst, Flaw::none}, {kSecond, Flaw::none}, {"scene.letter.learn_letters", Flaw::none}}, GetParam());
  app::Monkey monkey(GetParam());
  int opened = 0;
  bool wasOpen = false;
  double end = rt->now() + 30 * 60000;
  while (!rt->quitRequested() && rt->now() < end) {
    monkey.step();
    rt->runFrame();
    if (script.params.showAlert && !wasOpen) ++opened;
    wasOpen = script.params.showAlert;
  }
  auto report = monkey.finish();
  EXPECT_FALSE(rt->quitRequested()) << report.summary();
  EXPECT_GT(report.backPresses, 5);
  EXPECT_GT(opened, 3) << "the exit dialog hardly ever opened";
  EXPECT_FALSE(INIT.onlineTimeAdded) << "the exit dialog's OK was pressed";
}

// Seed 21 once put the later finger of a many-finger touch down on the OK of a dialog opened meanwhile.
INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyAndTheExitDialog, ::testing::Values(11u, 21u));

TEST_F(MonkeyRun, TheSameSeedGivesTheSameRunAndAnotherSeedAnother) {
  auto runOnce = [&](uint32_t seed) {
    boot({{kFirst, Flaw::none}, {kSecond, Flaw::none}});
    app::startRunLog();
    app::Monkey monkey(seed);
    runFor(8 * 60000, &monkey);
    auto lines = app::runLogLines();
    auto touches = monkey.finish().touches;
    // A fresh game, with no saved files, for the next run.
    TearDown();
    for (const auto& f : std::filesystem::directory_iterator(documents.path())) std::filesystem::remove_all(f.path());
    SetUp();
    return std::make_pair(lines, touches);
  };
  auto a = runOnce(21), b = runOnce(21), c = runOnce(22);
  EXPECT_EQ(a.second, b.second);
  EXPECT_EQ(a.first, b.first);
  EXPECT_NE(a.first, c.first);
}

// Each flaw leaves one more of something outside the lesson at every visit.
struct LeakCase {
  Flaw flaw;
  const char* count;
};

class MonkeyFindsLeaks : public MonkeyRun, public ::testing::WithParamInterface<LeakCase> {};

TEST_P(MonkeyFindsLeaks, ACountThatGrowsFromLessonToLessonFailsTheRun) {
  auto report = play(5, 12, GetParam().flaw);
  EXPECT_FALSE(report.ok());
  ASSERT_FALSE(report.countsGrew.empty()) << report.summary();
  EXPECT_NE(report.countsGrew.front().find(GetParam().count), std::string::npos) << report.countsGrew.front();
  EXPECT_NE(report.summary().find("not every scene change"), std::string::npos) << report.summary();
}

INSTANTIATE_TEST_SUITE_P(Flaws, MonkeyFindsLeaks,
                         ::testing::Values(LeakCase{Flaw::timerLeft, "timers"},
                                           LeakCase{Flaw::objectLeft, "display objects"},
                                           LeakCase{Flaw::soundLeft, "sounds"}));

// A lesson that loads voices of its own and lets them go at its teardown holds more sounds while it is on
// screen than the first lesson did: that is no leak.
TEST_F(MonkeyRun, SoundsALessonLoadsAndLetsGoAreItsOwn) {
  auto report = play(5, 12, Flaw::ownSounds);
  EXPECT_TRUE(report.countsGrew.empty()) << report.countsGrew.front();
  EXPECT_TRUE(report.ok()) << report.summary();
  EXPECT_GT(report.countChecks, report.lessonVisits) << report.summary();
}

TEST_F(MonkeyRun, ALessonThatNeverEndsIsStuckOnceTouchesStop) {
  auto report = play(5, 30, Flaw::neverDemonstrates);
  ASSERT_EQ(report.stuck.size(), 1u) << report.summary();
  EXPECT_EQ(report.stuck.front(), kSecond);
  EXPECT_TRUE(rt->quitRequested());
  EXPECT_FALSE(report.ok());
  EXPECT_GE(report.longestScene, 120000);
}

TEST(MonkeyCounts, AboveNamesEachCountThatGrewWithBothValues) {
  app::LiveCounts base{100, 5, 3, 2, 0, 13};
  app::LiveCounts now = base;
  EXPECT_TRUE(now.above(base).empty());
  now.timers = 7;
  now.sounds = 12;
  now.displayObjects = 101;
  auto grew = now.above(base);
  ASSERT_EQ(grew.size(), 2u);
  EXPECT_EQ(grew[0], "display objects 101 > 100");
  EXPECT_EQ(grew[1], "timers 7 > 5");
}

}  // namespace
