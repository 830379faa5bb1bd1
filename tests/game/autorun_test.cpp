/*
 * Checks a countdown that calls back after a stretch without a touch-down, by moving a headless
 * clock to just before and just after the moment it is due. The tests count calls in fired or a
 * second counter; armed state and live timers are read separately, since a countdown that has
 * fired stays armed.
 */
#include "class/classAutoRun.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace engine::headless;

class AutoRunTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    run = newAutoRun(40000);
    rt->stage().add(run);
  }
  std::shared_ptr<AutoRun> run;
  int fired = 0;
};

TEST_F(AutoRunTest, FiresAfterTheFullDelayAndOnlyOnceWhenLeftAlone) {
  run->startAutoRun([&] { ++fired; });
  rt->advanceTo(39999);
  EXPECT_EQ(fired, 0);
  rt->advanceTo(40020);
  EXPECT_EQ(fired, 1);
  rt->advance(100000);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(run->armed());  // fired but still armed
}

TEST_F(AutoRunTest, EveryTouchDownRestartsTheCountdownAndMovesOrLiftsDoNot) {
  run->startAutoRun([&] { ++fired; });
  rt->advanceTo(30000);
  touchBegan(1, 400, 240);
  double restartedAt = rt->now();
  rt->advanceTo(60000);
  touchMoved(1, 200, 200);
  touchEnded(1, 200, 200);
  // The touch-down at 30000 moves the due time to about 70000, so passing the first one, 40000,
  // fires nothing. Had the move or lift at 60000 restarted it, the check at about 70020 would
  // fail.
  rt->advanceTo(restartedAt + 39990);
  EXPECT_EQ(fired, 0);
  rt->advanceTo(restartedAt + 40020);
  EXPECT_EQ(fired, 1);
  // After firing, a touch-down arms the same callback again; a demonstration therefore stops it first.
  tap(400, 240);
  rt->advance(40020);
  EXPECT_EQ(fired, 2);
}

TEST_F(AutoRunTest, NeverConsumesATouchAndWorksAboveALock) {
  auto lock = box(400, 240, 800, 480);
  int lockTouches = 0;
  lock->setTouchListener([&](const engine::TouchEvent&) { ++lockTouches; return true; });
  run->toFront();
  run->startAutoRun([&] { ++fired; });
  rt->advanceTo(20000);
  tap(400, 240);
  // The tap's down and lift both reach the lock, although run is in front of it.
  EXPECT_EQ(lockTouches, 2);
  rt->advanceTo(20000 + 40020);
  EXPECT_EQ(fired, 1);
}

TEST_F(AutoRunTest, StopDisarmsAndTouchesNoLongerArm) {
  run->startAutoRun([&] { ++fired; });
  run->stopAutoRun();
  run->stopAutoRun();  // disarmed: nothing
  tap(400, 240);
  rt->advance(100000);
  EXPECT_EQ(fired, 0);
  EXPECT_FALSE(run->armed());
  EXPECT_EQ(rt->counts().timers, 0);
}

TEST_F(AutoRunTest, StartTwiceLeavesOneCountdownWithTheSecondCallback) {
  int second = 0;
  run->startAutoRun([&] { ++fired; });
  rt->advanceTo(1000);
  run->startAutoRun([&] { ++second; });
  EXPECT_EQ(rt->counts().timers, 1);
  // 1000 + 40000, and 20 of slack; the first countdown, due at 40000, would have fired by now.
  rt->advanceTo(41020);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(AutoRunTest, ATouchWhileDisarmedChangesNothing) {
  tap(400, 240);
  EXPECT_FALSE(run->armed());
  EXPECT_EQ(rt->counts().timers, 0);
}
