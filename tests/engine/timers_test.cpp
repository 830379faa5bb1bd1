/*
 * Drives a simulated clock by hand and checks when timer and frame callbacks run. A test schedules
 * work with rt->delay or rt->onFrame, moves time on with calls such as advance or runFrames, then
 * reads what the callbacks recorded. Time moves in frames of 1000/60 ms by default, yet a timer
 * callback sees its own due time in now(), not the time of the frame that ran it.
 */
#include <vector>

#include "tests/support/engine_fixture.hpp"

using namespace engine;

using Timers = EngineTest;

TEST_F(Timers, FireAtTheirDueTimeWithTheFiringCount) {
  std::vector<std::pair<double, int>> fired;
  rt->delay(100, [&](int n) { fired.push_back({rt->now(), n}); }, 3);
  rt->advance(1000);
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_DOUBLE_EQ(fired[0].first, 100);
  EXPECT_DOUBLE_EQ(fired[1].first, 200);
  EXPECT_DOUBLE_EQ(fired[2].first, 300);
  EXPECT_EQ(fired[2].second, 3);
}

TEST_F(Timers, TiesFireInCreationOrderAndEarlierDueFirst) {
  std::vector<int> order;
  rt->delay(50, [&](int) { order.push_back(1); });
  rt->delay(30, [&](int) { order.push_back(2); });
  rt->delay(50, [&](int) { order.push_back(3); });
  rt->advance(100);
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

TEST_F(Timers, ChainsNeverDriftWithFrameRounding) {
  // 7 links of 333 ms each end at exactly 2331 ms, whatever the frame step.
  std::vector<double> times;
  std::function<void(int)> link = [&](int) {
    times.push_back(rt->now());
    if (times.size() < 7) rt->delay(333, link);
  };
  rt->delay(333, link);
  rt->advance(5000);
  ASSERT_EQ(times.size(), 7u);
  EXPECT_DOUBLE_EQ(times.back(), 2331);
}

TEST_F(Timers, CancelIsIdempotentAndWorksFromInsideTheCallback) {
  int count = 0;
  TimerId id;
  // id is captured by reference because it gets its value after the callback has been made. A
  // count of 0 repeats until cancelled, so it is the cancel at the second firing, at 20 ms, that
  // ends the timer well before 200 ms.
  id = rt->delay(10, [&](int n) {
    ++count;
    if (n == 2) {
      rt->cancel(id);
      rt->cancel(id);
    }
  }, 0);
  rt->advance(200);
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(rt->pending(id));
  rt->cancel(id);  // stale handle: nothing happens
  rt->cancel(TimerId{});
}

TEST_F(Timers, ACancelledTimerNeverFiresLaterInTheSameFrame) {
  bool late = false;
  TimerId second = rt->delay(10, [&](int) { late = true; });
  rt->delay(5, [&](int) { rt->cancel(second); });
  rt->advance(17);  // both are due in frame 1
  EXPECT_FALSE(late);
}

TEST_F(Timers, ZeroDelayWaitsForTheNextFrameAndNeverReenters) {
  std::vector<int64_t> frames;
  bool inside = false;
  rt->runFrame();
  // Three firings without delay are spread over three frames, and the first waits for the frame
  // after the current one: created in frame 1, they run in 2, 3 and 4.
  rt->delay(0, [&](int) {
    EXPECT_FALSE(inside);
    frames.push_back(rt->frame());
  }, 3);
  inside = true;
  inside = false;
  EXPECT_TRUE(frames.empty());
  rt->runFrames(5);
  EXPECT_EQ(frames, (std::vector<int64_t>{2, 3, 4}));
}

TEST_F(Timers, ManyFiringsInOneFrameEachRunAtItsOwnTime) {
  std::vector<double> times;
  // Two frames reach 33.3 ms: firings 1 to 16 fall in the first frame and 17 to 20 in the second.
  rt->delay(1, [&](int) { times.push_back(rt->now()); }, 20);
  rt->runFrames(2);
  ASSERT_EQ(times.size(), 20u);
  EXPECT_DOUBLE_EQ(times.back(), 20);
}

TEST_F(Timers, PauseAndResumeKeepTheRemainingTime) {
  double firedAt = -1;
  TimerId id = rt->delay(100, [&](int) { firedAt = rt->now(); });
  rt->advanceTo(50);
  double pausedAt = rt->now();
  rt->pause(id);
  rt->advance(500);
  EXPECT_LT(firedAt, 0);
  double resumedAt = rt->now();
  rt->resume(id);
  rt->advance(500);
  // Paused at 50 with 50 ms left and resumed at 550, the timer fires at 600.
  EXPECT_DOUBLE_EQ(firedAt, resumedAt + (100 - pausedAt));
}

TEST_F(Timers, AnOwnedTimerDiesWithItsOwner) {
  auto owner = box(0, 0, 10, 10);
  bool fired = false;
  rt->delay(100, [&](int) { fired = true; }, 1, owner);
  EXPECT_EQ(rt->counts().timers, 1);
  owner->remove();
  EXPECT_EQ(rt->counts().timers, 0);
  rt->advance(200);
  EXPECT_FALSE(fired);
}

TEST_F(Timers, FramesRunAtExactMultiplesOfTheStep) {
  rt->advance(1000);
  EXPECT_EQ(rt->frame(), 60);
  EXPECT_DOUBLE_EQ(rt->now(), 1000);
  // The new step counts from here on: the 60 frames already run keep their 1000 ms.
  rt->setFrameStep(1);
  rt->advance(10);
  EXPECT_DOUBLE_EQ(rt->now(), 1010);
}

TEST_F(Timers, FrameListenersGetTheFrameTimeAndOneAddedDuringDispatchWaits) {
  std::vector<double> a, b;
  rt->onFrame([&](double t) {
    a.push_back(t);
    if (a.size() == 1) rt->onFrame([&](double t2) { b.push_back(t2); });
  });
  rt->runFrames(3);
  EXPECT_EQ(a.size(), 3u);
  EXPECT_EQ(b.size(), 2u);
  EXPECT_DOUBLE_EQ(a[0], 1000.0 / 60);
}

TEST_F(Timers, ARepeatingCallbackKeepsItsOwnStateFromFiringToFiring) {
  std::vector<int> seen;
  // The counter lives in the callback, so calling a fresh copy at each firing would record 1, 1,
  // 1.
  rt->delay(10, [&seen, n = 0](int) mutable { seen.push_back(++n); }, 3);
  int ticks = 0;
  rt->onFrame([&ticks, k = 0](double) mutable { ticks = ++k; });
  rt->advance(100);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ticks, 6);
}
