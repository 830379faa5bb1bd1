/*
 * Checks the transition effects by moving a runtime clock to chosen moments and reading the
 * object's position, scale, rotation and alpha there. Most effects enter a registry and give their
 * object a number, which stop uses to end the current one, while removeAll ends everything in that
 * registry. A repeating effect starts a new pass after each delay, and a pass still running is cut
 * off where it stands. The circle movement stays outside the registry and has a stop of its own.
 * The older set of effects has a separate registry, so stopping one set leaves the other running.
 */
#include "plugin/plimbTransition/effects.hpp"

#include <cmath>
#include <vector>

#include "class/older/classTransition.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace engine;
namespace pt = plimbTransition;

namespace {

class Effects : public EngineTest {
 protected:
  // With a step of 1, a frame falls on each whole time that the tests look at, so values can be
  // compared exactly.
  RuntimeOptions options() override {
    RuntimeOptions o;
    o.frameStep = 1;
    return o;
  }
  std::shared_ptr<Rect> thing(double x = 400, double y = 240) { return box(x, y, 100, 60); }
  std::vector<double> calls;
  // Stores the clock time of each completion, not a duration, so an effect started later must have
  // its start time added. The callback refers to the fixture and must not outlive it.
  std::function<void()> record() {
    return [this] { calls.push_back(rt->now()); };
  }
};

}  // namespace

TEST_F(Effects, JumpIsFourQuarterStepsUpAndDown) {
  auto r = thing();
  EXPECT_TRUE(pt::jump(r, {.onComplete = record()}));
  // The default pass of 400 has four steps of 100, each moving y by 10: two up and two down.
  rt->advanceTo(100);
  EXPECT_DOUBLE_EQ(r->y, 230);
  rt->advanceTo(200);
  EXPECT_DOUBLE_EQ(r->y, 220);
  rt->advanceTo(300);
  EXPECT_DOUBLE_EQ(r->y, 230);
  rt->advanceTo(1000);
  EXPECT_DOUBLE_EQ(r->y, 240);
  EXPECT_EQ(calls, std::vector<double>{400});
}

TEST_F(Effects, DelayedJumpsHopEveryDelayUntilStopped) {
  auto r = thing();
  // With a delay, the first hop also waits. Hops start at 1000, 2000 and 3000 and last 400, which
  // gives the completion times below.
  pt::jump(r, {.delay = 1000, .onComplete = record()});
  rt->advanceTo(999);
  EXPECT_DOUBLE_EQ(r->y, 240);
  rt->advanceTo(1200);
  EXPECT_DOUBLE_EQ(r->y, 220);
  rt->advanceTo(3500);
  EXPECT_EQ(calls, (std::vector<double>{1400, 2400, 3400}));
  // At 3500 the object is between two hops, so stopping leaves it at its resting height.
  pt::stop(*r);
  rt->advance(5000);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_DOUBLE_EQ(r->y, 240);
}

TEST_F(Effects, ANewPassEndsTheOneInTheSlot) {
  auto r = thing();
  pt::jump(r, {.time = 1000, .delay = 600, .onComplete = record()});  // passes longer than the delay
  rt->advanceTo(1200);  // the second pass starts where the first stands: on its way down from 220 at 1100
  EXPECT_NEAR(r->y, 224, 1e-9);
  // One quarter of the second pass, 250 after its start at 1200, has lifted the object by 10 from
  // 224, not from its original 240.
  rt->advanceTo(1450);
  EXPECT_NEAR(r->y, 214, 1e-9);
  // Each pass is cut off after 600 of its 1000, so none completes and the callback is not reached.
  EXPECT_TRUE(calls.empty());
  pt::removeAll();
  rt->advance(3000);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Effects, ShakeTiltsAsItHops) {
  auto r = thing();
  pt::shake(r, {.time = 800});
  // Each quarter takes 200. The tilt goes to 5, back through 0 to -5 and to 0 again while the
  // object hops.
  rt->advanceTo(200);
  EXPECT_DOUBLE_EQ(r->rotation, 5);
  EXPECT_DOUBLE_EQ(r->y, 230);
  rt->advanceTo(600);
  EXPECT_DOUBLE_EQ(r->rotation, -5);
  rt->advanceTo(800);
  EXPECT_DOUBLE_EQ(r->rotation, 0);
  EXPECT_DOUBLE_EQ(r->y, 240);
}

TEST_F(Effects, VibrateAndFlyBubbleTellNoRecordFromARecordWithoutTime) {
  // Passing no record and passing one without a time select different defaults: 400 against 100
  // for vibrate, and 400 against 2000 for flyBubble.
  struct Case {
    bool bubble;
    std::optional<pt::PassOptions> o;
    double passTime;
  };
  const Case cases[] = {{false, std::nullopt, 400}, {false, pt::PassOptions{}, 100},
                        {true, std::nullopt, 400},  {true, pt::PassOptions{}, 2000}};
  for (const Case& c : cases) {
    auto r = thing();
    calls.clear();
    pt::PassOptions o = c.o.value_or(pt::PassOptions{});
    o.onComplete = record();
    // The cases share one clock, so each completion is measured from its own start.
    double start = rt->now();
    // The callback is added to the record without giving it a time, so the default stays the case's own.
    std::optional<pt::PassOptions> given = c.o ? std::optional(o) : std::nullopt;
    if (c.bubble) pt::flyBubble(r, given);
    else pt::vibrate(r, given);
    rt->advance(c.passTime / 4);
    // After a quarter, the bubble has risen 12 of its 48 and the vibration has moved by its full
    // 1.
    EXPECT_DOUBLE_EQ(r->y, c.bubble ? 228 : 239) << c.passTime;
    rt->advance(c.passTime * 3 / 4);
    if (c.o) {
      ASSERT_EQ(calls.size(), 1u) << c.passTime;
      EXPECT_DOUBLE_EQ(calls[0], start + c.passTime);
    }
    EXPECT_DOUBLE_EQ(r->y, c.bubble ? 192 : 240) << c.passTime;
  }
}

TEST_F(Effects, FlyBubbleFadesAsItRisesAndALaterPassGoesOnFromThere) {
  auto r = thing();
  pt::flyBubble(r, pt::PassOptions{.time = 400, .delay = 500});
  rt->advanceTo(600);
  EXPECT_DOUBLE_EQ(r->alpha(), 0.75);
  rt->advanceTo(900);
  EXPECT_DOUBLE_EQ(r->alpha(), 0);
  EXPECT_DOUBLE_EQ(r->y, 192);
  // The second pass runs from 1000 to 1400 and rises another 48 from 192, since nothing puts the
  // object back between passes.
  rt->advanceTo(1400);
  EXPECT_DOUBLE_EQ(r->y, 144);
}

TEST_F(Effects, ZoomPulsesUntilCancelledAndRunsBesideABob) {
  auto r = thing();
  pt::actionBayLenLacLac(r);  // endless
  // Kept to show that zoom replaces the object's number. From then on stop finds the zoom, while
  // the bob runs on without a number pointing to it.
  int bobNumber = *pt::objectID(*r);
  pt::zoom(r, {.time = 1000});
  EXPECT_NE(*pt::objectID(*r), bobNumber);
  rt->advanceTo(500);
  EXPECT_DOUBLE_EQ(r->xScale, 1.1);
  EXPECT_DOUBLE_EQ(r->yScale, 0.9);
  rt->advanceTo(1000);
  EXPECT_DOUBLE_EQ(r->xScale, 1);
  rt->advanceTo(1500);
  EXPECT_DOUBLE_EQ(r->xScale, 1.1);
  pt::stop(*r);  // ends only the zoom
  rt->advanceTo(1800);
  EXPECT_DOUBLE_EQ(r->xScale, 1.1);
  EXPECT_DOUBLE_EQ(r->y, 220);  // still bobbing: the top of a cycle
  // Ends the bob too, because it works through the registry and not through the object's current
  // number.
  pt::removeAll();
  rt->advanceTo(1900);
  EXPECT_DOUBLE_EQ(r->y, 220);
}

TEST_F(Effects, SpinFromNinetyTakesThreeQuartersOfTheTimeThenWholeTurns) {
  auto r = thing();
  r->rotation = 90;
  pt::spin(r);
  // A full turn takes 3600, so the 270 degrees left from 90 take 2700. Half of that time adds 135
  // to 90.
  rt->advanceTo(1350);
  EXPECT_NEAR(r->rotation, 225, 1e-9);
  rt->advanceTo(2700);
  EXPECT_NEAR(r->rotation, 0, 1e-9);  // reached 360 and set to 0
  rt->advanceTo(2700 + 900);
  EXPECT_NEAR(r->rotation, 90, 1e-9);
  // One whole turn after the reset and half of another, which shows that later turns start from 0
  // and not from 90.
  rt->advanceTo(2700 + 3600 + 1800);
  EXPECT_NEAR(r->rotation, 180, 1e-9);
}

TEST_F(Effects, FlashGoesToTheOffValueAndBack) {
  auto r = thing();
  r->setAlpha(0.2);
  // The alpha given here, not the object's own 0.2, is the value it returns to. Each loop spends
  // 500 going to 1 and 500 coming back to 0.4, so two loops complete at 2000.
  pt::flash(r, {.time = 500, .loop = 2, .alpha = 0.4, .onComplete = record()});
  EXPECT_TRUE(pt::isTrans(*r));
  rt->advanceTo(500);
  EXPECT_DOUBLE_EQ(r->alpha(), 1);
  rt->advanceTo(1000);
  EXPECT_DOUBLE_EQ(r->alpha(), 0.4);
  rt->advanceTo(1500);
  EXPECT_DOUBLE_EQ(r->alpha(), 1);
  EXPECT_TRUE(calls.empty());
  rt->advanceTo(2500);
  EXPECT_EQ(calls, std::vector<double>{2000});
  EXPECT_FALSE(pt::isTrans(*r));

  auto s = thing();
  // A loop count of 0 does not mean zero flashes: the object is still flashing long afterwards.
  pt::flash(s, {.loop = 0});
  rt->advance(500);
  EXPECT_DOUBLE_EQ(s->alpha(), 0);  // alpha 1 flashes to 0
  rt->advance(20000);
  EXPECT_TRUE(pt::isTrans(*s));
}

TEST_F(Effects, LineMoveVisitsEachPointAtItsPace) {
  auto r = thing(0, 0);
  // Speed is time per unit of distance, so a larger value is slower. The first leg is 50 long and
  // takes 100, the second is 60 long and takes 120, which makes 220 in all.
  pt::lineMove(r, {.speed = 2, .line = {{30, 40}, {30, 100}}, .onComplete = record()});
  rt->advanceTo(50);
  EXPECT_DOUBLE_EQ(r->x, 15);
  EXPECT_DOUBLE_EQ(r->y, 20);
  rt->advanceTo(100);
  EXPECT_DOUBLE_EQ(r->y, 40);
  rt->advanceTo(220);
  EXPECT_EQ(calls, std::vector<double>{220});
  EXPECT_DOUBLE_EQ(r->y, 100);

  auto s = thing();
  // With no points to visit, the effect still completes once, but the object gets no number.
  pt::lineMove(s, {.onComplete = record()});
  rt->advance(1000);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_FALSE(pt::objectID(*s).has_value());
}

TEST_F(Effects, CircleWithASmallRadiusIsAHalfCircleAboutTheMidpoint) {
  auto r = thing(100, 240);
  // The ends are 200 apart, so no circle of radius 10 can join them. Half the distance is used
  // instead, which puts the centre at (200, 240) with radius 100.
  pt::transCircleTo(r, {.time = 1000, .x = 300, .y = 240, .r = 10, .onComplete = record()});
  EXPECT_TRUE(pt::isTrans(*r));
  double far = 0;
  // The time limit ends the loop if the completion does not come.
  while (calls.empty() && rt->now() < 2000) {
    rt->runFrame();
    EXPECT_NEAR(std::hypot(r->x - 200, r->y - 240), 100, 1e-6);
    far = std::max(far, std::abs(r->y - 240));
  }
  ASSERT_EQ(calls.size(), 1u);
  // The end is noticed on a frame once the time has passed, hence 1001 with one frame of
  // tolerance.
  EXPECT_NEAR(calls[0], 1001, 1);
  EXPECT_NEAR(far, 100, 0.1);
  EXPECT_NEAR(r->x, 300, 1);
  EXPECT_FALSE(pt::isTrans(*r));
}

TEST_F(Effects, CircleWithALargeRadiusRunsTheShortArcOnTheChosenSide) {
  auto r = thing(0, 0);
  pt::transCircleTo(r, {.time = 600, .x = 100, .y = 0, .r = 100, .onComplete = record()});
  // Clockwise toward the right: the centre is (50, 86.6) and the arc of 60 degrees bulges upward.
  double top = 0;
  while (calls.empty() && rt->now() < 2000) {
    rt->runFrame();
    EXPECT_NEAR(std::hypot(r->x - 50, r->y - 50 * std::sqrt(3.0)), 100, 1e-6);
    top = std::min(top, r->y);
  }
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NEAR(calls[0], 601, 1);
  // The centre lies 86.6 below the chord, so the top of the arc is at 86.6 - 100, about -13.4.
  EXPECT_NEAR(top, 50 * std::sqrt(3.0) - 100, 0.01);
  EXPECT_NEAR(r->x, 100, 1);

  // Counter-clockwise, the mirror centre (50, -86.6) and an arc that bulges downward.
  auto s = thing(0, 0);
  pt::transCircleTo(s, {.time = 600, .x = 100, .y = 0, .r = 100, .isRotationRight = false});
  rt->advance(300);
  EXPECT_NEAR(std::hypot(s->x - 50, s->y + 50 * std::sqrt(3.0)), 100, 1e-6);
  EXPECT_GT(s->y, 10);
}

TEST_F(Effects, CircleTurnsTheObjectWhenAsked) {
  auto r = thing(100, 240);
  pt::transCircleTo(r, {.time = 1000, .x = 300, .y = 240, .isRotationRight = false, .isRotationObj = true});
  rt->advanceTo(500);
  // The object turns with its path: half of a half circle, counter-clockwise, is -90 degrees.
  EXPECT_NEAR(r->rotation, -90, 0.5);
  EXPECT_GT(r->y, 240);  // counter-clockwise from the left end goes below
}

TEST_F(Effects, StopTransCircleLeavesItThereAndTheRegistryCannotEndIt) {
  auto r = thing(100, 240);
  pt::transCircleTo(r, {.time = 1000, .x = 300, .y = 240, .onComplete = record()});
  rt->advanceTo(300);
  pt::stop(*r);
  pt::removeAll();
  rt->advanceTo(500);
  double x = r->x;
  EXPECT_GT(x, 150);  // still going after the registry's stop
  pt::stopTransCircle(*r);
  rt->advance(2000);
  EXPECT_DOUBLE_EQ(r->x, x);
  EXPECT_TRUE(calls.empty());
  // Stopping by hand leaves the object marked as moving, unlike an arc that reaches its end.
  EXPECT_TRUE(pt::isTrans(*r));
  EXPECT_EQ(rt->counts().frameListeners, 0);
}

TEST_F(Effects, CircleWithoutATargetMovesNothing) {
  auto r = thing(100, 240);
  // Without y the target is incomplete, so the object stays put, yet it is still marked as moving.
  pt::transCircleTo(r, {.x = 300});
  rt->advance(3000);
  EXPECT_DOUBLE_EQ(r->x, 100);
  EXPECT_TRUE(pt::isTrans(*r));
}

TEST_F(Effects, RotateAboutMakesOneClockwiseTurnAboutTheStageCentre) {
  auto r = thing(0, 0);
  TweenId id = pt::rotateAbout(r);
  EXPECT_TRUE(id);
  // The object jumps to the start of the path at once, before any frame runs: angle 0 is the top,
  // 50 above the centre.
  EXPECT_DOUBLE_EQ(r->x, 400);
  EXPECT_DOUBLE_EQ(r->y, 190);
  rt->advanceTo(250);
  EXPECT_NEAR(r->x, 450, 1e-9);
  EXPECT_NEAR(r->y, 240, 1e-9);
  EXPECT_NEAR(*pt::pathRot(*r), 90, 1e-9);
  rt->advanceTo(500);
  EXPECT_NEAR(r->y, 290, 1e-9);
  rt->advanceTo(1000);
  EXPECT_NEAR(r->x, 400, 1e-9);
  EXPECT_NEAR(r->y, 190, 1e-9);
  // A finished turn leaves neither its frame listener nor its tween behind.
  EXPECT_EQ(rt->counts().frameListeners, 0);
  EXPECT_EQ(rt->counts().tweens, 0);
}

TEST_F(Effects, RotateAboutAnotherCentreAndArc) {
  auto r = thing(0, 0);
  // Angles count clockwise from the top, so 90 is the right side and 0 the top. Going from 90 to 0
  // therefore runs backwards along a quarter of the circle.
  pt::rotateAbout(r, 100, 100, {.pathRadius = 20, .startA = 90, .endA = 0, .time = 400});
  EXPECT_NEAR(r->x, 120, 1e-9);
  EXPECT_NEAR(r->y, 100, 1e-9);
  rt->advanceTo(400);
  EXPECT_NEAR(r->x, 100, 1e-9);
  EXPECT_NEAR(r->y, 80, 1e-9);
}

TEST_F(Effects, DestroyPuzzleEndsHiddenUpAndRightAtSixTenths) {
  rt->random().reseed(11);
  auto r = thing();
  // Created after the first object and so in front of it, otherwise the check for being brought
  // forward would pass without any move.
  auto other = thing();
  pt::destroyPuzzle(r, {.time = 500, .onComplete = record()});
  EXPECT_EQ(rt->stage().indexOf(r.get()), int(rt->stage().numChildren()) - 1);  // brought to the front
  EXPECT_TRUE(pt::isTrans(*r));
  rt->advanceTo(125);
  EXPECT_DOUBLE_EQ(r->xScale, 0.9);
  // A quarter of the final angle. Four times this value must equal the end, which shows that the
  // random angle is drawn once and approached evenly.
  double a4 = r->rotation;
  rt->advanceTo(500);
  EXPECT_EQ(calls, std::vector<double>{500});
  EXPECT_FALSE(r->visible);
  EXPECT_DOUBLE_EQ(r->x, 440);
  EXPECT_DOUBLE_EQ(r->y, 200);
  EXPECT_DOUBLE_EQ(r->xScale, 0.6);
  EXPECT_DOUBLE_EQ(r->rotation, a4 * 4);
  EXPECT_GE(r->rotation, 15);
  EXPECT_LE(r->rotation, 30);
  EXPECT_EQ(r->rotation, std::floor(r->rotation));
  EXPECT_FALSE(pt::isTrans(*r));
  EXPECT_FALSE(pt::objectID(*r).has_value());  // the puzzle effects give no number
}

TEST_F(Effects, InvisiblePuzzlesGrowThenShrinkOrTurnAndFade) {
  auto a = thing();
  auto b = thing();
  pt::invisiblePuzzle(a, {.time = 1000, .onComplete = record()});
  pt::invisibleLinePuzzle(b, {.time = 1000});
  rt->advanceTo(400);
  // The first puzzle peaks at 1.3 after 400 and then shrinks to 0.1. The second turns evenly
  // through 360 degrees, so it stands at 144.
  EXPECT_DOUBLE_EQ(a->xScale, 1.3);
  EXPECT_NEAR(b->rotation, 144, 1e-9);
  rt->advanceTo(1000);
  EXPECT_DOUBLE_EQ(a->yScale, 0.1);
  EXPECT_FALSE(a->visible);
  EXPECT_DOUBLE_EQ(b->alpha(), 0.1);
  EXPECT_FALSE(b->visible);
  EXPECT_EQ(calls, std::vector<double>{1000});
}

TEST_F(Effects, APuzzleEffectTakesTheObjectsSlot) {
  auto r = thing();
  pt::actionBayLenLacLac(r);
  rt->advanceTo(100);
  pt::invisiblePuzzle(r, {.onComplete = record()});  // ends the bob where it stands
  rt->advanceTo(200);
  EXPECT_DOUBLE_EQ(r->y, 230);
  // Stopping the puzzle effect before its end also prevents its last step, so the object stays
  // visible and nothing is reported.
  pt::stop(*r);
  rt->advance(1000);
  EXPECT_TRUE(r->visible);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Effects, HideScorePuzzleFadesThenRemovesTheObject) {
  auto r = thing();
  pt::hideScorePuzzle(r);
  rt->advanceTo(250);
  EXPECT_NEAR(r->alpha(), 0.85, 1e-9);
  // Removal waits for the end of the fade, so the object is still on the stage halfway.
  EXPECT_FALSE(r->removed());
  rt->advanceTo(500);
  EXPECT_TRUE(r->removed());
  EXPECT_EQ(rt->stage().indexOf(r.get()), -1);
}

TEST_F(Effects, ShowHelpMovePulsesAndSettlesAtOne) {
  auto r = thing();
  pt::showHelpMove(r);
  // The end of each leg: the scale swings between 1.3 and 0.8, and the last leg brings it back to
  // 1.
  std::vector<std::pair<double, double>> expected = {{300, 1.3}, {800, 0.8}, {1300, 1.3}, {1600, 1}};
  for (auto [t, s] : expected) {
    rt->advanceTo(t);
    EXPECT_DOUBLE_EQ(r->xScale, s) << t;
  }
  EXPECT_EQ(pt::registry().runningCount(), 0);
}

TEST_F(Effects, TheOlderSetKeepsARegistryOfItsOwn) {
  auto r = thing();
  auto& older = classTransition::registry();
  // The last argument chooses the registry that holds the effect, and only that registry can end
  // it.
  pt::jump(r, {.delay = 500}, older);
  pt::removeAll();  // the plug-in's registry does not hold it
  rt->advanceTo(700);
  EXPECT_DOUBLE_EQ(r->y, 220);
  // Stops the hop at its highest point, and the object stays there because stopping does not
  // restore its position.
  classTransition::stop(*r);
  rt->advance(2000);
  EXPECT_DOUBLE_EQ(r->y, 220);
  classTransition::remove(r);
  EXPECT_TRUE(r->removed());
}

TEST_F(Effects, MoveGoesToTheOffsetAndBackWithoutEnd) {
  auto r = thing();
  // The offset is relative to the starting position, and half the time goes into reaching it. The
  // missing y leaves the height unchanged.
  classTransition::move(r, {.time = 1000, .x = 50});
  rt->advanceTo(500);
  EXPECT_DOUBLE_EQ(r->x, 450);
  EXPECT_DOUBLE_EQ(r->y, 240);
  rt->advanceTo(1000);
  EXPECT_DOUBLE_EQ(r->x, 400);
  // A quarter into the second round, which began by itself at 1000.
  rt->advanceTo(1250);
  EXPECT_DOUBLE_EQ(r->x, 425);
  classTransition::removeAll();
  rt->advance(500);
  EXPECT_DOUBLE_EQ(r->x, 425);

  auto s = thing();
  classTransition::move(s, {.y = -20});
  rt->advance(1000);
  EXPECT_DOUBLE_EQ(s->y, 220);
  EXPECT_DOUBLE_EQ(s->x, 400);
}
