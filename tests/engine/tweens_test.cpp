/*
 * Starts tweens on boxes or on a plain number, moves simulated time on, and compares the values
 * along the way and the callbacks that ran. Three frames of 1000/60 ms make 50 ms, so times such
 * as 250 or 500 fall on a frame and the expected values can be worked out directly. A tween ends
 * by finishing, by a cancel or by the removal of its target, and onComplete belongs to the first
 * of these alone. The Easing tests check the curves without a running engine.
 */
#include "tests/support/engine_fixture.hpp"

using namespace engine;

using Tweens = EngineTest;

TEST_F(Tweens, MoveLinearlyAndWriteExactEndValuesBeforeOnComplete) {
  auto r = box(0, 0, 10, 10);
  double seenX = -1;
  // onComplete reads x itself, so 100 there shows that the end value was written before the call;
  // alpha goes from 1 to 0 and is 0.5 halfway.
  rt->tween(r, {.x = 100, .alpha = 0}, {.time = 1000, .onComplete = [&] { seenX = r->x; }});
  rt->advanceTo(500);
  EXPECT_NEAR(r->x, 50, 1e-9);
  EXPECT_NEAR(r->alpha(), 0.5, 1e-9);
  rt->advance(600);
  EXPECT_DOUBLE_EQ(seenX, 100);
  EXPECT_DOUBLE_EQ(r->alpha(), 0);
}

TEST_F(Tweens, DefaultsAre500MsLinear) {
  auto r = box(0, 0, 10, 10);
  bool done = false;
  rt->tween(r, {.y = 10}, {.onComplete = [&] { done = true; }});
  rt->advanceTo(250);
  EXPECT_NEAR(r->y, 5, 1e-9);
  // Frame 29 is at 483.3 ms and frame 30 at 500, so the tween is unfinished at 499 and done by
  // 510.
  rt->advanceTo(499);
  EXPECT_FALSE(done);
  rt->advanceTo(510);
  EXPECT_TRUE(done);
}

TEST_F(Tweens, CancelledHalfwayKeepsItsValuesAndRunsNoOnComplete) {
  auto r = box(0, 0, 10, 10);
  bool done = false, cancelled = false;
  TweenId id = rt->tween(r, {.x = 100}, {.time = 1000, .onComplete = [&] { done = true; },
                                          .onCancel = [&] { cancelled = true; }});
  rt->advanceTo(300);
  rt->cancel(id);
  double x = r->x;
  EXPECT_NEAR(x, 30, 1e-9);
  rt->advance(2000);
  EXPECT_DOUBLE_EQ(r->x, x);
  EXPECT_FALSE(done);
  EXPECT_TRUE(cancelled);
  rt->cancel(id);  // an ended handle: nothing
}

TEST_F(Tweens, ATweenWithNoPropertyStillRunsItsTime) {
  auto r = box(0, 0, 10, 10);
  double at = -1;
  rt->tween(r, {}, {.time = 500, .onComplete = [&] { at = rt->now(); }});
  rt->advance(1000);
  EXPECT_DOUBLE_EQ(at, 500);
}

TEST_F(Tweens, ZeroTimeEndsAtTheNextFrame) {
  rt->runFrame();
  auto r = box(0, 0, 10, 10);
  bool done = false;
  rt->tween(r, {.x = 7}, {.time = 0, .onComplete = [&] { done = true; }});
  EXPECT_FALSE(done);
  rt->runFrame();
  EXPECT_TRUE(done);
  EXPECT_DOUBLE_EQ(r->x, 7);
}

TEST_F(Tweens, DelayReadsStartValuesWhenItStarts) {
  auto r = box(0, 0, 10, 10);
  rt->tween(r, {.x = 100}, {.time = 100, .delay = 200});
  rt->advanceTo(100);
  r->x = 50;  // moved before the start
  // The tween starts at 200 and takes x = 50 as its start: 50 + (100 - 50) * 0.5 = 75 at 250 ms. A
  // start value read at creation would give 50 here.
  rt->advanceTo(250);
  EXPECT_NEAR(r->x, 75, 1e-9);
}

TEST_F(Tweens, ALaterTweenTakesAPropertyOverForGood) {
  auto r = box(0, 0, 10, 10);
  bool firstDone = false;
  rt->tween(r, {.x = 100, .y = 100}, {.time = 1000, .onComplete = [&] { firstDone = true; }});
  rt->advanceTo(500);
  // x is handed over at 500 ms while the first tween runs on to 1000. If that one took x back
  // after the new one ended at 600, x would finish at 100.
  rt->tween(r, {.x = 0}, {.time = 100});
  rt->advance(1000);
  EXPECT_DOUBLE_EQ(r->x, 0);    // the newer one owns x
  EXPECT_DOUBLE_EQ(r->y, 100);  // the older one kept y and its completion
  EXPECT_TRUE(firstDone);
}

TEST_F(Tweens, ARemovedTargetEndsItsTweensSilently) {
  auto r = box(0, 0, 10, 10);
  bool done = false;
  rt->tween(r, {.x = 100}, {.time = 100, .onComplete = [&] { done = true; }});
  r->remove();
  EXPECT_EQ(rt->counts().tweens, 0);
  rt->advance(500);
  EXPECT_FALSE(done);
  // A tween on a removed object is refused.
  EXPECT_FALSE(rt->tween(r, {.x = 1}));
}

TEST_F(Tweens, PauseFreezesAndResumeContinuesWithTheRemainingTime) {
  auto r = box(0, 0, 10, 10);
  TweenId id = rt->tween(r, {.x = 100}, {.time = 1000});
  rt->advanceTo(400);
  rt->pause(id);
  double x = r->x;
  rt->advance(1000);
  EXPECT_DOUBLE_EQ(r->x, x);
  double resumed = rt->now();
  rt->resume(id);
  // x stood at 40 when paused; 300 ms of the 600 left bring it to 70.
  rt->advanceTo(resumed + 300);
  EXPECT_NEAR(r->x, x + 30, 1e-9);
  rt->advance(1000);
  EXPECT_DOUBLE_EQ(r->x, 100);
}

TEST_F(Tweens, CancelByObjectAndByTag) {
  auto a = box(0, 0, 10, 10), b = box(0, 0, 10, 10);
  rt->tween(a, {.x = 100}, {.tag = "menu"});
  rt->tween(b, {.x = 100}, {.tag = "menu"});
  rt->tween(b, {.y = 100});
  rt->cancelTag("menu");
  EXPECT_EQ(rt->counts().tweens, 1);
  rt->cancelTweensOf(*b);
  EXPECT_EQ(rt->counts().tweens, 0);
}

TEST_F(Tweens, ValueTweensDriveAPlainNumber) {
  double v = 0;
  rt->tweenValue(10, 20, {.time = 100, .easing = Ease::outQuad}, [&](double x) { v = x; });
  rt->advanceTo(50);
  // outQuad gives 1 - 0.5 * 0.5 = 0.75 at the half, so v is 17.5.
  EXPECT_NEAR(v, 10 + 10 * ease(Ease::outQuad, 0.5), 1e-9);
  rt->advance(100);
  EXPECT_DOUBLE_EQ(v, 20);
}

TEST(Easing, EveryCurveStartsAt0AndEndsAt1AndNamesRoundTrip) {
  // The loop counts through the enum, so it covers the curves up to outInBounce; one placed after
  // it needs a new upper bound.
  for (int i = 0; i <= static_cast<int>(Ease::outInBounce); ++i) {
    auto e = static_cast<Ease>(i);
    EXPECT_EQ(ease(e, 0), 0) << easeName(e);
    EXPECT_EQ(ease(e, 1), 1) << easeName(e);
    EXPECT_EQ(easeByName(easeName(e)), e);
  }
  EXPECT_FALSE(easeByName("sideways"));
  EXPECT_LT(ease(Ease::inBack, 0.2), 0);  // backs overshoot
}

TEST(Easing, TheCurvesTheGameUsesFollowTheirClosedForms) {
  // Worked out by hand from the usual formulas; the bounce on each of its four arcs.
  struct Case {
    Ease e;
    double t, want;
  } cases[] = {
      {Ease::outBounce, 0.2, 0.3025},     {Ease::outBounce, 0.5, 0.765625},
      {Ease::outBounce, 0.85, 0.94515625}, {Ease::outBounce, 0.95, 0.98453125},
      {Ease::inBounce, 0.05, 0.01546875}, {Ease::inOutQuad, 0.25, 0.125},
      {Ease::outQuad, 0.3, 0.51},         {Ease::inQuad, 0.3, 0.09},
      {Ease::outExpo, 0.5, 0.96875},      {Ease::outBack, 0.5, 1.0876975},
      {Ease::linear, 0.3, 0.3},
  };
  // outBounce at 0.5 is on its second arc: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625.
  // inBounce mirrors it: at 0.05 it is 1 - outBounce(0.95) = 0.01546875.
  for (const auto& c : cases) EXPECT_NEAR(ease(c.e, c.t), c.want, 1e-9) << easeName(c.e) << " at " << c.t;
}
