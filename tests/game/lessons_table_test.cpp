// One table over every lesson that exists: each row boots the game headless, opens the lesson through the
// play queue and checks the frame's promises with the lesson's own oracle (nextMove, wrongMove, sideTaps):
// the entrance, the demonstration, the child's solve (also the tenth, which leads to the reward) and wrong
// answers (also on 4:3 and 16:9 screens), some moves before the demonstration, a finger held through the
// countdown, leaving from the menu and in the middle of a step, what is left behind, the tap-to-hear objects,
// silent voices, and determinism.
#include <gtest/gtest.h>

#include <random>

#include "class/classAutoRun.hpp"
#include "class/classCreate/cart.hpp"
#include "class/classEffect.hpp"
#include "class/classLayerButton.hpp"
#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "scene/registry.hpp"
#include "source/dataMap.hpp"
#include "tests/support/lesson_fixture.hpp"

using namespace engine::headless;

namespace {

std::vector<std::string> tableScenes() { return everyLessonScene(); }

// What every case of the table shares: waiting on the lesson, playing its oracle's moves, and the checks that
// run on more than one screen or more than once.
class LessonCases : public LessonTest {
 protected:
  void SetUp() override {
    LessonTest::SetUp();
    soundsOn();
    INIT.options["isAudioMusic"] = false;
    cartMoves = 0;
  }
  virtual const std::string& scene() const = 0;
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
  // The bursts started from the demonstration's start on.
  size_t demonstrationBursts() const {
    auto start = lessonEvents("phase");
    double from = -1;
    for (const auto& e : start)
      if (e.detail == "demonstrating") from = e.t;
    size_t n = 0;
    for (const auto& e : lessonEvents("burst")) n += from >= 0 && e.t >= from;
    return n;
  }
  static size_t cartItems() { return INIT.cart ? INIT.cart->itemList.size() : 0; }
  // Plays up to `most` of the oracle's moves, each once the lesson is open again; stops when it celebrates.
  // Returns the moves played, or -1 when the lesson got stuck or had no move to offer.
  int playMoves(int most) {
    int played = 0;
    while (played < most) {
      if (!waitOpenOrCelebrating()) return -1;
      auto* l = lesson();
      if (l->phase() != LessonPhase::open) return l->phase() == LessonPhase::celebrating ? played : -1;
      auto m = awaitMove();
      if (!m) return -1;
      size_t comforts = lessonEvents("comfort").size();
      play(*m);
      if (m->intoCart) ++cartMoves;
      ++played;
      rt->runFrame();
      EXPECT_EQ(lessonEvents("comfort").size(), comforts) << "a right move was comforted";
    }
    return played;
  }
  // Plays the oracle's moves until the lesson celebrates: the moves it took, or 0 when it got stuck.
  int solveByChild() {
    int played = playMoves(60);
    if (played <= 0 || !waitOpenOrCelebrating()) return 0;
    return lesson()->phase() == LessonPhase::celebrating ? played : 0;
  }

  // The child solves it: counted once at the praise's end, before the one scene change, which comes the row's
  // child delay after the praise.
  void childSolves() {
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
  }
  // Two wrong moves, each comforted with no count and open again; then the child solves it.
  void wrongThenRight() {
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

  // What the game holds while the name entry is shown, before the lesson opens and after it has gone.
  struct Held {
    engine::Runtime::Counts counts;
    int64_t playing = 0;
    size_t cart = 0;
  };
  Held held() const {
    return {rt->counts(), engine::audio().counts().playing, cartItems()};
  }
  // Goes to the name entry and waits until no lesson is left in the scene manager.
  Held toNameEntry() {
    if (engine::scenes().currentSceneName() != "scene.entername") engine::scenes().gotoScene("scene.entername");
    rt->advance(2000);
    EXPECT_TRUE(advanceUntil([] {
      for (const auto& name : tableScenes())
        if (engine::scenes().instance(name)) return false;
      return true;
    }, 5000)) << "a lesson was never removed";
    rt->advance(1100);
    return held();
  }
  // After the lesson (and any lesson it led to) has gone: nothing it started is still alive, no burst repeats,
  // and the cart holds one more copy for each move into it, drawn in its group.
  void nothingLeftBehind(const Held& before) {
    auto after = toNameEntry();
    EXPECT_EQ(engine::scenes().instance(scene()), nullptr);
    EXPECT_EQ(after.counts.timers, before.counts.timers);
    EXPECT_EQ(after.counts.tweens, before.counts.tweens);
    EXPECT_EQ(after.counts.frameListeners, before.counts.frameListeners);
    EXPECT_EQ(after.counts.focuses, before.counts.focuses);
    EXPECT_EQ(after.playing, before.playing) << "a sound the lesson started still plays";
    EXPECT_FALSE(classEffect::repeatRunning()) << "a burst still repeats";
    EXPECT_EQ(after.cart, before.cart + static_cast<size_t>(cartMoves));
    EXPECT_EQ(after.counts.displayObjects, before.counts.displayObjects + cartMoves);
  }

  int cartMoves = 0;  // moves played that send a thing into the cart
};

class LessonTable : public LessonCases, public ::testing::WithParamInterface<std::string> {
 protected:
  const std::string& scene() const override { return GetParam(); }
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
  auto before = toNameEntry();
  childSolves();
  if (HasFatalFailure()) return;
  rt->advance(30000);
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
  EXPECT_NE(engine::scenes().currentSceneName(), "");
  nothingLeftBehind(before);
}

TEST_P(LessonTable, TheTenthSolveLeadsToTheReward) {
  INIT.numberPlayedScene = 9;
  open(scene());
  ASSERT_TRUE(solveByChild());
  ASSERT_TRUE(waitGotoScene());
  auto counts = lessonEvents("count");
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[0].detail, "10");
  EXPECT_TRUE(advanceUntil([] { return engine::scenes().currentSceneName() == "scene.achivement"; }, 10000));
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

TEST_P(LessonTable, WrongAnswersComfortAndOpenAgainThenTheChildSolves) { wrongThenRight(); }

TEST_P(LessonTable, AfterSomeMovesTheDemonstrationDoesOnlyTheRest) {
  // How many moves a whole solve takes, and how far the cart fills: from the first of a few seeds whose draws
  // need more than one move.
  int all = 0;
  size_t filled = 0;
  for (seed = 1; seed <= 4; ++seed) {
    if (seed > 1) {
      TearDown();
      SetUp();
    }
    open(scene());
    size_t cart = cartItems();
    all = solveByChild();
    ASSERT_GT(all, 0);
    filled = cartItems() - cart;
    if (all >= 2) break;
  }
  if (all < 2) GTEST_SKIP() << "one move solves this lesson";
  // The whole demonstration from the same draws: how many bursts it makes.
  TearDown();
  SetUp();
  open(scene());
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::demonstrating; }, 45000));
  ASSERT_TRUE(waitGotoScene());
  const size_t wholeBursts = demonstrationBursts();
  TearDown();
  SetUp();
  open(scene());
  size_t cart = cartItems();
  ASSERT_EQ(playMoves(all / 2), all / 2);
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() != LessonPhase::busy; }, 20000));
  EXPECT_EQ(lesson()->phase(), LessonPhase::open) << "half the moves ended the lesson";
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::demonstrating; }, 41000));
  ASSERT_TRUE(waitGotoScene()) << "the demonstration never left";
  rt->advance(5000);
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
  EXPECT_EQ(lessonEvents("count").size(), lessonRow(scene()).demoCounts ? 1u : 0u);
  EXPECT_EQ(cartItems() - cart, filled) << "the demonstration took more or fewer things than the rest";
  // A traced figure's demonstration draws its strokes with no burst: only the bursts of the others tell.
  if (wholeBursts > 0) {
    EXPECT_LT(demonstrationBursts(), wholeBursts) << "the demonstration did again what the child had done";
  }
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
  auto before = toNameEntry();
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
  nothingLeftBehind(before);
}

TEST_P(LessonTable, LeavingDuringABusyStepStopsEverythingTheLessonStarted) {
  auto before = toNameEntry();
  open(scene());
  ASSERT_TRUE(waitOpenOrCelebrating());
  {
    auto m = awaitMove();  // not kept: it holds the object it moves
    ASSERT_TRUE(m);
    play(*m);
  }
  // A moment of the step drawn per lesson, but the same every run; leaving as soon as the step ends.
  std::mt19937 draw(static_cast<uint32_t>(std::hash<std::string>{}(scene())));
  const double end = rt->now() + std::uniform_real_distribution<double>(0, 2500)(draw);
  advanceUntil([&] { return rt->now() >= end || lesson()->phase() != LessonPhase::busy; }, 3000);
  engine::scenes().gotoScene("scene.entername");
  ASSERT_TRUE(advanceUntil([&] { return sceneEventTime(scene(), "hide", "will") >= 0; }, 5000));
  const double willHide = sceneEventTime(scene(), "hide", "will");
  const size_t atHide = cartItems();
  // Its tables emptied: no timer is left in its view but the question bar's lights, which go with the bar.
  auto* left = dynamic_cast<LessonFrame*>(engine::scenes().instance(scene()));
  ASSERT_TRUE(left && left->view && left->bar);
  EXPECT_EQ(rt->countsWithin(*left->view).timers, rt->countsWithin(*left->bar).timers);
  rt->advance(3000);
  for (const auto& e : lessonLog())
    if (e.scene == scene() && e.t > willHide)
      ADD_FAILURE() << e.event << " " << e.detail << " came " << e.t - willHide << " ms after will-hide";
  EXPECT_TRUE(lessonEvents("gotoScene").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  EXPECT_EQ(cartItems(), atHide) << "a flight landed in the cart after will-hide";
  // A flight cut short leaves no copy: the cart grew only by the things that landed before the leaving.
  cartMoves = static_cast<int>(atHide - before.cart);
  nothingLeftBehind(before);
}

TEST_P(LessonTable, SideTapsInOpenCountNothingAndLeaveNoLock) {
  open(scene());
  ASSERT_TRUE(waitOpenOrCelebrating());
  auto taps = lesson()->sideTaps();
  if (taps.empty()) GTEST_SKIP() << "nothing to tap and hear in this lesson";
  for (size_t i = 0; i < taps.size(); ++i) {
    tapObject(taps[i]);
    rt->runFrame();
    ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::open && !INIT.lockScene->visible; },
                             20000))
        << "side tap " << i << " left the lesson locked";
  }
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_TRUE(lessonEvents("praise").empty());
  EXPECT_TRUE(lessonEvents("comfort").empty());
  ASSERT_TRUE(solveByChild());
  ASSERT_TRUE(waitGotoScene());
  EXPECT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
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

// The child's solve and the wrong answers on screens of other shapes.
struct TableScreen {
  int width, height;
  double factorX, factorY;
};

class LessonTableOnScreens : public LessonCases,
                             public ::testing::WithParamInterface<std::tuple<std::string, TableScreen>> {
 protected:
  LessonTableOnScreens() { screen = {std::get<1>(GetParam()).width, std::get<1>(GetParam()).height}; }
  void SetUp() override {
    LessonCases::SetUp();
    ASSERT_DOUBLE_EQ(INIT.contentScaleX, std::get<1>(GetParam()).factorX);
    ASSERT_DOUBLE_EQ(INIT.contentScaleY, std::get<1>(GetParam()).factorY);
  }
  const std::string& scene() const override { return std::get<0>(GetParam()); }
};

TEST_P(LessonTableOnScreens, AChildsSolveCountsOnceAndLeavesAfterTheSolveDelay) { childSolves(); }

TEST_P(LessonTableOnScreens, WrongAnswersComfortAndOpenAgainThenTheChildSolves) { wrongThenRight(); }

// Every sound lasting 0 ms, as if no voice could be played: the chains waiting on voices still end.
class LessonTableInSilence : public LessonTable {
 protected:
  LessonTableInSilence() { silent = true; }
  void SetUp() override {
    LessonTable::SetUp();
    ASSERT_EQ(clipLength("numbers/3"), 0);
  }
  // Every praise waits only its 500 ms: the shared voices loaded at start-up are silent too.
  void TearDown() override {
    for (const auto& e : lessonEvents("praise")) EXPECT_EQ(e.detail, "500");
    LessonTable::TearDown();
  }
};

TEST_P(LessonTableInSilence, TheDemonstrationStillEnds) {
  open(scene());
  ASSERT_TRUE(advanceUntil([&] { return didShow() >= 0; }, 5000));
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::demonstrating; }, 41500 + 100));
  ASSERT_TRUE(waitGotoScene()) << "the demonstration never left";
  rt->advance(5000);
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
  EXPECT_EQ(INIT.numberPlayedScene, lessonRow(scene()).demoCounts ? 1 : 0);
}

TEST_P(LessonTableInSilence, TheChildsSolveStillEnds) {
  childSolves();
  if (HasFatalFailure()) return;
  rt->advance(5000);
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
}

std::string rowName(const ::testing::TestParamInfo<std::string>& info) {
  std::string n = info.param.substr(info.param.find('.') + 1);
  for (auto& c : n)
    if (c == '.') c = '_';
  return n;
}

std::string screenRowName(const ::testing::TestParamInfo<std::tuple<std::string, TableScreen>>& info) {
  const auto& s = std::get<1>(info.param);
  return rowName({std::get<0>(info.param), info.index}) + "_" + std::to_string(s.width) + "x" +
         std::to_string(s.height);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Lessons, LessonTable, ::testing::ValuesIn(tableScenes()), rowName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LessonTable);
INSTANTIATE_TEST_SUITE_P(Lessons, LessonTableInSilence, ::testing::ValuesIn(tableScenes()), rowName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LessonTableInSilence);
INSTANTIATE_TEST_SUITE_P(Lessons, LessonTableOnScreens,
                         ::testing::Combine(::testing::ValuesIn(tableScenes()),
                                            ::testing::Values(TableScreen{1024, 768, 1, 0.8},
                                                              TableScreen{1920, 1080, 0.9375, 1})),
                         screenRowName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LessonTableOnScreens);
