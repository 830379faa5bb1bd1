// One table over every lesson that exists: each row boots the game headless, opens the lesson through the
// play queue and checks the frame's promises with the lesson's own oracle (nextMove, wrongMove, sideTaps):
// the entrance, the demonstration, the child's solve, wrong answers, a finger held through the countdown,
// leaving, what is left behind, and determinism.
#include <gtest/gtest.h>

#include "class/classAutoRun.hpp"
#include "class/classLayerButton.hpp"
#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "scene/registry.hpp"
#include "source/dataMap.hpp"
#include "tests/support/lesson_fixture.hpp"

using namespace engine::headless;

namespace {

class LessonTable : public LessonTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    LessonTest::SetUp();
    soundsOn();
    INIT.options["isAudioMusic"] = false;
  }
  const std::string& scene() const { return GetParam(); }
  double didShow() const { return sceneEventTime(scene(), "show", "did"); }
  bool waitOpenOrCelebrating(double limit = 60000) {
    return advanceUntil([&] {
      auto* l = lesson();
      return l && l->name() == scene() &&
             (l->phase() == LessonPhase::open || l->phase() == LessonPhase::celebrating ||
              l->phase() == LessonPhase::demonstrating);
    }, limit);
  }
  bool waitGotoScene(double limit = 60000) {
    return advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, limit);
  }
  // Plays the oracle's moves until the lesson celebrates; false when it gets stuck.
  bool solveByChild() {
    for (int step = 0; step < 60; ++step) {
      if (!waitOpenOrCelebrating()) return false;
      auto* l = lesson();
      if (l->phase() != LessonPhase::open) return l->phase() == LessonPhase::celebrating;
      auto m = awaitMove();
      if (!m) return false;
      size_t comforts = lessonEvents("comfort").size();
      play(*m);
      rt->runFrame();
      EXPECT_EQ(lessonEvents("comfort").size(), comforts) << "a right move was comforted";
    }
    return false;
  }
};

TEST_P(LessonTable, TheEntranceKeepsTheFramesRhythm) {
  open(scene());
  double did = didShow();
  ASSERT_GE(did, 0);
  EXPECT_TRUE(INIT.lockScene->visible);
  rt->advanceTo(did + 2000 + 17);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_EQ(lesson()->phase(), LessonPhase::open);
  rt->advanceTo(did + 2500 + 17);
  bool spoke = false;
  for (const auto& e : audioLog(2)) spoke |= e.t == did + 2500 && e.event == engine::AudioEvent::play;
  EXPECT_TRUE(spoke) << "the question was not said on channel 2 at did-show + 2500";
}

TEST_P(LessonTable, TheDemonstrationSolvesItOnceAndCountsOnlyWhereItShould) {
  open(scene());
  double did = didShow();
  rt->advanceTo(did + 41500 - 17);
  EXPECT_NE(lesson()->phase(), LessonPhase::demonstrating);
  rt->advanceTo(did + 41500 + 17);
  EXPECT_EQ(lesson()->phase(), LessonPhase::demonstrating);
  ASSERT_TRUE(waitGotoScene()) << "the demonstration never left";
  rt->advance(30000);
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
  bool counts = lessonRow(scene()).demoCounts;
  EXPECT_EQ(lessonEvents("count").size(), counts ? 1u : 0u);
  EXPECT_EQ(INIT.numberPlayedScene, counts ? 1 : 0);
}

TEST_P(LessonTable, AChildsSolveCountsOnceAndLeavesAfterTheSolveDelay) {
  open(scene());
  ASSERT_TRUE(solveByChild()) << "the oracle's moves did not solve the lesson";
  ASSERT_TRUE(waitGotoScene());
  auto counts = lessonEvents("count");
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_LE(counts[0].t, lessonEvents("gotoScene")[0].t);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  const auto& row = lessonRow(scene());
  auto praise = lessonEvents("praise");
  if (row.solveChild >= 0 && !praise.empty()) {
    double d = std::stod(praise.back().detail);
    EXPECT_NEAR(lessonEvents("gotoScene")[0].t, praise.back().t + d + row.solveChild, 0.5);
  }
  rt->advance(30000);
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
  EXPECT_NE(engine::scenes().currentSceneName(), "");
}

TEST_P(LessonTable, WrongAnswersComfortAndOpenAgainThenTheChildSolves) {
  open(scene());
  ASSERT_TRUE(waitOpenOrCelebrating());
  for (int i = 0; i < 2; ++i) {
    auto m = lesson()->wrongMove();
    if (!m) GTEST_SKIP() << "no wrong answer in this lesson";
    size_t comforts = lessonEvents("comfort").size();
    play(*m);
    ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::open; }, 20000));
    EXPECT_EQ(lessonEvents("comfort").size(), comforts + 1);
    EXPECT_TRUE(lessonEvents("count").empty());
  }
  ASSERT_TRUE(solveByChild());
  ASSERT_TRUE(waitGotoScene());
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_P(LessonTable, AFingerHeldThroughTheCountdownActsOnNothingAfterTheDemonstration) {
  open(scene());
  ASSERT_TRUE(waitOpenOrCelebrating());
  auto m = awaitMove();
  ASSERT_TRUE(m);
  engine::Point p = m->path.empty() ? m->object->screenBounds().centre() : m->path.front();
  touchBegan(7, p.x, p.y);
  if (m->path.size() > 1) touchMoved(7, (p.x + m->path.back().x) / 2, (p.y + m->path.back().y) / 2);
  rt->advance(41500);
  EXPECT_EQ(lesson()->phase(), LessonPhase::demonstrating);
  touchEnded(7, m->path.empty() ? p.x : m->path.back().x, m->path.empty() ? p.y : m->path.back().y);
  ASSERT_TRUE(waitGotoScene());
  rt->advance(30000);
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
  EXPECT_LE(lessonEvents("count").size(), 1u);
}

TEST_P(LessonTable, LeavingThroughTheMenuCancelsEverythingAndLeavesNothingBehind) {
  engine::scenes().gotoScene("scene.entername");
  rt->advance(2000);
  auto before = rt->counts();
  open(scene());
  ASSERT_TRUE(waitOpenOrCelebrating());
  auto& menu = *INIT.layerButton;
  tapObject(menu.btShowView);
  rt->advance(1600);
  ASSERT_TRUE(menu.isShow);
  tapObject(menu.btMenu);
  ASSERT_TRUE(advanceUntil([&] { return engine::scenes().currentSceneName() == "scene.title"; }, 5000));
  EXPECT_TRUE(lessonEvents("gotoScene").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  rt->advance(1100);
  EXPECT_EQ(engine::scenes().instance(scene()), nullptr);
  engine::scenes().gotoScene("scene.entername");
  rt->advance(2000);
  auto after = rt->counts();
  EXPECT_EQ(after.timers, before.timers);
  EXPECT_EQ(after.tweens, before.tweens);
  EXPECT_EQ(after.frameListeners, before.frameListeners);
  EXPECT_EQ(after.focuses, before.focuses);
  EXPECT_EQ(after.displayObjects, before.displayObjects);
}

TEST_P(LessonTable, TheSameSeedGivesTheSameRun) {
  auto runOnce = [&] {
    open(scene());
    EXPECT_TRUE(solveByChild());
    EXPECT_TRUE(waitGotoScene());
    std::vector<std::string> lines = audioLines();
    for (const auto& e : lessonLog()) lines.push_back(e.event + " " + e.detail + " @" + std::to_string(e.t));
    return std::make_pair(lines, treeHash(rt->stage()));
  };
  auto first = runOnce();
  TearDown();
  SetUp();
  auto second = runOnce();
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
}

std::string rowName(const ::testing::TestParamInfo<std::string>& info) {
  std::string n = info.param.substr(info.param.find('.') + 1);
  for (auto& c : n)
    if (c == '.') c = '_';
  return n;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Lessons, LessonTable, ::testing::ValuesIn(lessonScenes()), rowName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LessonTable);
