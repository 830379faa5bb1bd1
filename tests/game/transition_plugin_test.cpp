/*
 * Drives the plimbTransition effects on a plain box and checks what they do to position, scale,
 * rotation and alpha at exact times. Each test makes a box, starts an effect with a few options,
 * moves the runtime's clock and compares the box with values worked out by hand, while a small
 * recorder tells whether and when onComplete came. The clock runs on through a test, so loops that
 * start several effects measure from each one's start. Effects also share one registry of numbers
 * and running effects, which the later tests examine through stop, remove and removeAll.
 */
#include "plugin/plimbTransition/plimbTransition.hpp"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tests/support/engine_fixture.hpp"

using namespace engine;
namespace pt = plimbTransition;

namespace {

// Frames of 1 ms, so a value read at time t is the value the effect has at t.
class Motion : public EngineTest {
 protected:
  RuntimeOptions options() override {
    RuntimeOptions o;
    // With a frame on each millisecond, checks at 999 and 1000 can tell the last unfinished frame
    // from the finishing one.
    o.frameStep = 1;
    return o;
  }
  // A 100 x 60 box at (400, 240).
  std::shared_ptr<Rect> thing() { return box(400, 240, 100, 60); }
  // Counts calls and remembers when the last one came.
  struct Done {
    // A count, not a flag, so a completion that came twice would show; at stays -1 until the first
    // call.
    int calls = 0;
    double at = -1;
    // The returned function keeps a pointer to this Done and a reference to rt, so the Done must
    // outlive any effect that may still complete.
    std::function<void()> fn(Runtime& rt) {
      return [this, &rt] {
        ++calls;
        at = rt.now();
      };
    }
  };
};

}  // namespace

// The rows fit one rule: a cycle is 400 ms divided by speed, and a time without a loop is cut into
// as many whole cycles as fit, at least one, which then stretch to fill it. For 1000 ms, 1000 /
// 400 gives 2 cycles of 500; 300 ms gives 1 of 300. With both time and loop, the length is time /
// loop. A count of 0 means endless, and a time of 0 is treated like no time.
TEST_F(Motion, CycleRuleTable) {
  struct Case {
    pt::MotionOptions o;
    double length, count;
  };
  const Case cases[] = {
      {{.time = 1000}, 500, 2},
      {{.time = 300}, 300, 1},
      {{.loop = 3}, 400, 3},
      {{.time = 2000, .loop = 4}, 500, 4},
      {{}, 400, 0},
      {{.time = 0}, 400, 0},
      {{.time = 0, .loop = 4}, 400, 4},
      {{.speed = 2}, 200, 0},
      {{.time = 1000, .speed = 2}, 200, 5},
      {{.time = 900}, 450, 2},
  };
  for (const Case& c : cases) {
    pt::Cycles got = pt::cycleRule(c.o);
    // In the failure message -1 stands for an option that was not set.
    EXPECT_DOUBLE_EQ(got.length, c.length) << c.o.time.value_or(-1) << " " << c.o.loop.value_or(-1);
    EXPECT_DOUBLE_EQ(got.count, c.count) << c.o.time.value_or(-1) << " " << c.o.loop.value_or(-1);
  }
}

// One bob takes 400 ms: y goes 240, 220, 240 in straight lines, while the tilt reaches 5 at the
// first quarter, 0 at the top and -5 at the third quarter.
TEST_F(Motion, BobRisesTwentyPixelsWithATiltAndComesBack) {
  auto r = thing();
  r->rotation = 12;  // whatever it was, each cycle leaves it at 0
  Done done;
  EXPECT_TRUE(pt::actionBayLenLacLac(r, {.loop = 4, .onComplete = done.fn(*rt)}));
  rt->advanceTo(100);
  EXPECT_DOUBLE_EQ(r->y, 230);
  EXPECT_DOUBLE_EQ(r->rotation, 5);
  rt->advanceTo(200);
  EXPECT_DOUBLE_EQ(r->y, 220);
  EXPECT_DOUBLE_EQ(r->rotation, 0);
  rt->advanceTo(300);
  EXPECT_DOUBLE_EQ(r->y, 230);
  EXPECT_DOUBLE_EQ(r->rotation, -5);
  rt->advanceTo(400);
  EXPECT_DOUBLE_EQ(r->y, 240);
  EXPECT_DOUBLE_EQ(r->rotation, 0);
  // Four bobs of 400 ms end at 1600, so this is the last frame before completion. Running on to
  // 3000 then shows that the completion comes once and on its own frame.
  rt->advanceTo(1599);
  EXPECT_EQ(done.calls, 0);
  rt->advanceTo(3000);
  EXPECT_EQ(done.calls, 1);
  EXPECT_DOUBLE_EQ(done.at, 1600);
  EXPECT_DOUBLE_EQ(r->y, 240);
  EXPECT_EQ(pt::registry().runningCount(), 0);
}

// None of these times holds two cycles of 400 ms, so each gives a single bob stretched or squeezed
// to the whole time: the top comes at t / 2 and the end at t.
TEST_F(Motion, ShortBobsStillRunOneCycleAndComplete) {
  for (double t : {500.0, 300.0, 50.0}) {
    auto r = thing();
    Done done;
    // The clock is not reset between rounds, so the completion is measured from here.
    double start = rt->now();
    pt::actionBayLenLacLac(r, {.time = t, .onComplete = done.fn(*rt)});
    rt->advance(t / 2);
    EXPECT_DOUBLE_EQ(r->y, 220) << t;  // the top of the one cycle
    rt->advance(t);
    EXPECT_EQ(done.calls, 1) << t;
    EXPECT_DOUBLE_EQ(done.at, start + t) << t;
    EXPECT_DOUBLE_EQ(r->y, 240) << t;
  }
}

TEST_F(Motion, BlinkOfOneSecondIsTwoBlinksOfHalfASecond) {
  auto r = thing();
  Done done;
  pt::actionChopChop(r, {.time = 1000, .onComplete = done.fn(*rt)});
  // Each blink of 500 ms fades from 1 to 0 in 250 ms and back in 250 ms, so 125 and 875 both lie
  // half-way along a fade.
  std::vector<std::pair<double, double>> expected = {{125, 0.5}, {250, 0}, {500, 1}, {750, 0}, {875, 0.5}};
  for (auto [t, a] : expected) {
    rt->advanceTo(t);
    EXPECT_NEAR(r->alpha(), a, 1e-9) << t;
  }
  rt->advanceTo(999);
  EXPECT_EQ(done.calls, 0);
  rt->advanceTo(2000);
  EXPECT_EQ(done.calls, 1);
  EXPECT_DOUBLE_EQ(done.at, 1000);
  EXPECT_DOUBLE_EQ(r->alpha(), 1);
}

// Without a time each blink lasts 400 ms, so the third runs from 800 to 1200.
TEST_F(Motion, BlinkWithThreeLoopsEndsAt1200) {
  auto r = thing();
  Done done;
  pt::actionChopChop(r, {.loop = 3, .onComplete = done.fn(*rt)});
  rt->advanceTo(1000);
  EXPECT_NEAR(r->alpha(), 0, 1e-9);  // the third blink's low point
  rt->advanceTo(5000);
  EXPECT_EQ(done.calls, 1);
  EXPECT_DOUBLE_EQ(done.at, 1200);
}

// The fade is scaled to the starting alpha: a quarter into the 400 ms blink, 0.5 has dropped
// half-way to 0, which is 0.25, and the end is 0.5 again, not 1.
TEST_F(Motion, BlinkKeepsTheAlphaItHadAtTheCall) {
  auto r = thing();
  r->setAlpha(0.5);
  pt::actionChopChop(r, {.loop = 1});
  rt->advanceTo(100);
  EXPECT_NEAR(r->alpha(), 0.25, 1e-9);
  rt->advanceTo(200);
  EXPECT_NEAR(r->alpha(), 0, 1e-9);
  rt->advanceTo(400);
  EXPECT_NEAR(r->alpha(), 0.5, 1e-9);
}

TEST_F(Motion, EndlessBlinkRunsUntilStoppedAndStopLeavesItWhereItStands) {
  // No options and a time of 0 must behave alike: blinks of 400 ms with no end.
  for (pt::MotionOptions o : {pt::MotionOptions{}, pt::MotionOptions{.time = 0}}) {
    auto r = thing();
    Done done;
    o.onComplete = done.fn(*rt);
    double start = rt->now();
    pt::actionChopChop(r, o);
    rt->advanceTo(start + 10000 + 100);  // 25 blinks later, a quarter into the next
    EXPECT_NEAR(r->alpha(), 0.5, 1e-9);
    // Stopping freezes the alpha in mid-fade instead of restoring it, and does not count as
    // completion. The object keeps its number although nothing runs on it.
    pt::stop(*r);
    rt->advance(1000);
    EXPECT_NEAR(r->alpha(), 0.5, 1e-9);
    EXPECT_EQ(done.calls, 0);
    EXPECT_TRUE(pt::objectID(*r).has_value());  // still registered
  }
}

// Neither 2.5 nor -1 is rounded or refused; both run endlessly. The 20000 ms waited would hold 50
// bobs.
TEST_F(Motion, ALoopThatIsNoPositiveWholeNumberNeverEnds) {
  for (double loop : {2.5, -1.0}) {
    auto r = thing();
    Done done;
    pt::actionBayLenLacLac(r, {.loop = loop, .onComplete = done.fn(*rt)});
    rt->advance(20000);
    EXPECT_EQ(done.calls, 0) << loop;
    EXPECT_EQ(pt::registry().runningCount(), 1) << loop;
    // Needed before the next round: the endless bob would otherwise be counted there too, and it
    // holds a pointer to this round's Done.
    pt::removeAll();
  }
}

// The effect starts at alpha 0 with 0.2 added to each scale, not multiplied in, so 1 and 2 become
// 1.2 and 2.2. Over the default 1000 ms it returns to the values found at the call, here in a
// straight line.
TEST_F(Motion, ShowAlphaShrinksBackToItsScalesAndAlpha) {
  auto r = thing();
  r->setScale(1, 2);
  r->setAlpha(0.8);
  Done done;
  pt::showAlpha(r, {.onComplete = done.fn(*rt)});
  EXPECT_DOUBLE_EQ(r->alpha(), 0);
  EXPECT_DOUBLE_EQ(r->xScale, 1.2);
  EXPECT_DOUBLE_EQ(r->yScale, 2.2);
  rt->advanceTo(500);
  EXPECT_NEAR(r->alpha(), 0.4, 1e-9);
  EXPECT_NEAR(r->xScale, 1.1, 1e-9);
  EXPECT_NEAR(r->yScale, 2.1, 1e-9);
  rt->advanceTo(1000);
  EXPECT_EQ(done.calls, 1);
  EXPECT_DOUBLE_EQ(r->alpha(), 0.8);
  EXPECT_DOUBLE_EQ(r->xScale, 1);
  EXPECT_DOUBLE_EQ(r->yScale, 2);
}

// The alpha to return to is the 0 it had at the call, so only the scales move, even with a
// bouncing easing.
TEST_F(Motion, ShowAlphaOnAnInvisibleObjectKeepsItInvisible) {
  auto r = thing();
  r->setAlpha(0);
  pt::showAlpha(r, {.time = 1000, .transition = Ease::outBounce});
  rt->advanceTo(500);
  EXPECT_DOUBLE_EQ(r->alpha(), 0);
  rt->advanceTo(1000);
  EXPECT_DOUBLE_EQ(r->alpha(), 0);
  EXPECT_DOUBLE_EQ(r->xScale, 1);
}

// The box rests at alpha 1, so its alpha equals the eased fraction itself.
TEST_F(Motion, ShowAlphaUsesTheEasingGiven) {
  auto r = thing();
  pt::showAlpha(r, {.time = 1000, .transition = Ease::outQuad});
  rt->advanceTo(500);
  EXPECT_NEAR(r->alpha(), ease(Ease::outQuad, 0.5), 1e-9);
}

TEST_F(Motion, ShowLineStartsOutsideTheNamedEdge) {
  struct Case {
    const char* type;
    // The start places the box just outside the 800 x 480 stage by half its drawn size: -15 above,
    // 480 + 15 = 495 below, -100 to the left, 800 + 100 = 900 to the right. A name that is no
    // "from" edge starts it at its resting place.
    double x, y;
  };
  // The box is 100 x 60 drawn at scale 2 x 0.5: 200 x 30 on the stage. It rests at (400, 240).
  const Case cases[] = {
      {"fromTop", 400, -15},        {"fromTopLeft", -100, -15},     {"fromTopRight", 900, -15},
      {"fromBottom", 400, 495},     {"fromBottomLeft", -100, 495},  {"fromBottomRight", 900, 495},
      {"fromLeft", -100, 240},      {"fromRight", 900, 240},        {"toLeft", 400, 240},
      {"sideways", 400, 240},
  };
  for (const Case& c : cases) {
    auto r = thing();
    r->setScale(2, 0.5);
    Done done;
    // Even when start and end are the same, a live handle comes back and the completion waits the
    // full time.
    TweenId id = pt::showLine(r, {.time = 500, .type = std::string(c.type), .onComplete = done.fn(*rt)});
    EXPECT_TRUE(id) << c.type;
    EXPECT_DOUBLE_EQ(r->x, c.x) << c.type;
    EXPECT_DOUBLE_EQ(r->y, c.y) << c.type;
    rt->advance(250);
    EXPECT_NEAR(r->x, (c.x + 400) / 2, 1e-9) << c.type;
    EXPECT_NEAR(r->y, (c.y + 240) / 2, 1e-9) << c.type;
    rt->advance(250);
    EXPECT_EQ(done.calls, 1) << c.type;
    EXPECT_DOUBLE_EQ(r->x, 400) << c.type;
    EXPECT_DOUBLE_EQ(r->y, 240) << c.type;
  }
}

// The default edge is the top: the unscaled box is 60 high, so it starts at y -30.
TEST_F(Motion, ShowLineDefaultsToTheTopEdgeInOneSecond) {
  auto r = thing();
  Done done;
  pt::showLine(r, {.onComplete = done.fn(*rt)});
  EXPECT_DOUBLE_EQ(r->y, -30);
  rt->advanceTo(999);
  EXPECT_EQ(done.calls, 0);
  rt->advanceTo(1000);
  EXPECT_EQ(done.calls, 1);
}

TEST_F(Motion, HideLineEndsOutsideTheNamedEdge) {
  struct Case {
    const char* type;
    double x, y;
  };
  // Unscaled, the box needs 50 px beyond the sides and 30 beyond top and bottom, hence 850 and
  // 510. A "from" name is no target here, so the box stays put but still completes.
  const Case cases[] = {
      {"toTop", 400, -30},      {"toTopLeft", -50, -30},     {"toTopRight", 850, -30},
      {"toBottom", 400, 510},   {"toBottomLeft", -50, 510},  {"toBottomRight", 850, 510},
      {"toLeft", -50, 240},     {"toRight", 850, 240},       {"fromLeft", 400, 240},
  };
  for (const Case& c : cases) {
    auto r = thing();
    Done done;
    pt::hideLine(r, {.time = 200, .type = std::string(c.type), .onComplete = done.fn(*rt)});
    rt->advance(100);
    EXPECT_NEAR(r->x, (c.x + 400) / 2, 1e-9) << c.type;
    rt->advance(100);
    EXPECT_EQ(done.calls, 1) << c.type;
    EXPECT_DOUBLE_EQ(r->x, c.x) << c.type;
    EXPECT_DOUBLE_EQ(r->y, c.y) << c.type;
    // The box is only moved off the stage; its visible flag is left alone.
    EXPECT_TRUE(r->visible);
  }
}

// The default offsets are 100 px each way over 1000 ms. A dy of 0 given outright is kept as 0 and
// not replaced by the default.
TEST_F(Motion, TransLineSlidesByItsOffsets) {
  auto r = thing();
  pt::transLine(r);
  rt->advanceTo(500);
  EXPECT_DOUBLE_EQ(r->x, 450);
  rt->advanceTo(1000);
  EXPECT_DOUBLE_EQ(r->x, 500);
  EXPECT_DOUBLE_EQ(r->y, 340);
  auto s = thing();
  pt::transLine(s, {.time = 100, .dx = -40, .dy = 0});
  rt->advance(100);
  EXPECT_DOUBLE_EQ(s->x, 360);
  EXPECT_DOUBLE_EQ(s->y, 240);
}

// Both swing to one side in a quarter, across to the other in a half and home in a quarter. The
// sway goes 5 px left, then right, in a default cycle of 1000 ms. The rock turns by half of dr
// each way: 30, 40, 20, 30. At 250 it is 150 ms into the 200 ms crossing from 40 to 20, so 25.
TEST_F(Motion, SwayAndRockSplitEachCycleIntoAQuarterAHalfAndAQuarter) {
  auto a = thing();
  auto b = thing();
  b->rotation = 30;
  Done swayDone, rockDone;
  pt::actionDiChuyenQuaLai(a, {.loop = 2, .onComplete = swayDone.fn(*rt)});
  pt::actionQuayQuaLai(b, {.time = 400, .loop = 1, .dr = 20, .onComplete = rockDone.fn(*rt)});
  rt->advanceTo(100);
  EXPECT_DOUBLE_EQ(b->rotation, 40);
  rt->advanceTo(250);
  EXPECT_DOUBLE_EQ(a->x, 395);
  EXPECT_DOUBLE_EQ(b->rotation, 25);
  rt->advanceTo(300);
  EXPECT_DOUBLE_EQ(b->rotation, 20);
  rt->advanceTo(400);
  EXPECT_DOUBLE_EQ(b->rotation, 30);
  EXPECT_EQ(rockDone.calls, 1);
  rt->advanceTo(750);
  EXPECT_DOUBLE_EQ(a->x, 405);
  rt->advanceTo(1000);
  EXPECT_DOUBLE_EQ(a->x, 400);
  EXPECT_EQ(swayDone.calls, 0);
  rt->advanceTo(1250);
  EXPECT_DOUBLE_EQ(a->x, 395);
  rt->advanceTo(2000);
  EXPECT_EQ(swayDone.calls, 1);
}

TEST_F(Motion, WanderLegsGoToWholePointsWithinTheRange) {
  // A fixed seed makes the random legs the same on each run.
  rt->random().reseed(7);
  auto r = thing();
  Done done;
  // No time per pixel: every leg ends at the next frame, so each frame shows one leg's end point.
  pt::actionDiChuyenTrongVung(r, {.time = 0, .loop = 40, .dx = 11, .dy = 20, .onComplete = done.fn(*rt)});
  std::set<double> xs;
  for (int leg = 0; leg < 40; ++leg) {
    rt->runFrame();
    EXPECT_EQ(r->x, std::floor(r->x));
    EXPECT_EQ(r->y, std::floor(r->y));
    EXPECT_GE(r->x, 395);  // 394.5 .. 405.5 holds the whole numbers 395 .. 405
    EXPECT_LE(r->x, 405);
    EXPECT_GE(r->y, 230);
    EXPECT_LE(r->y, 250);
    xs.insert(r->x);
  }
  // Guards against a box that meets the range checks by hardly moving at all.
  EXPECT_GT(xs.size(), 3u);
  rt->runFrames(2);
  EXPECT_EQ(done.calls, 1);
}

TEST_F(Motion, EachWanderLegLastsItsDistanceTimesTheTimePerPixel) {
  rt->random().reseed(3);
  auto r = thing();
  // The time per pixel is divided by speed, 20 / 2 = 10 ms, so a leg of 3 px lasts 30 ms.
  pt::actionDiChuyenTrongVung(r, {.time = 20, .speed = 2, .dx = 4, .dy = 0});  // 10 ms per px along x
  double t = 0, x = 400;
  int moves = 0;
  for (int leg = 0; leg < 30; ++leg) {
    // With no other timed work here, the next due time is the end of the current leg, so each step
    // lands on a leg's end.
    auto next = rt->nextDueTime();
    ASSERT_TRUE(next.has_value());
    rt->advanceTo(*next);
    EXPECT_DOUBLE_EQ(r->y, 240);
    // A leg may pick the point where the box already stands; such legs have no distance to measure
    // and are skipped.
    if (r->x != x) {
      EXPECT_DOUBLE_EQ(*next - t, std::abs(r->x - x) * 10) << leg;
      ++moves;
    }
    t = *next;
    x = r->x;
  }
  EXPECT_GT(moves, 10);
}

// At 150 the first bob is on its way down at 225. The second takes 225 as its rest, so 100 ms
// later it is 10 px higher, and it ends 400 ms after its start. The first bob's completion never
// comes.
TEST_F(Motion, ANewBobEndsTheRunningOneWhereItStands) {
  auto r = thing();
  Done first, second;
  pt::actionBayLenLacLac(r, {.loop = 1, .onComplete = first.fn(*rt)});
  rt->advanceTo(150);  // half-way through the second quarter
  EXPECT_DOUBLE_EQ(r->y, 225);
  pt::actionBayLenLacLac(r, {.loop = 1, .onComplete = second.fn(*rt)});
  rt->advanceTo(250);
  EXPECT_DOUBLE_EQ(r->y, 215);
  rt->advanceTo(550);
  EXPECT_EQ(second.calls, 1);
  EXPECT_DOUBLE_EQ(second.at, 550);
  EXPECT_DOUBLE_EQ(r->y, 225);  // the second bob's own rest, not the first's
  rt->advance(2000);
  EXPECT_EQ(first.calls, 0);
}

// The second call reads the box half-way, at alpha 0.5 and scale 1.1, and treats these as the
// values to return to: it starts from 1.1 + 0.2 = 1.3 and the original 1 and 1 are lost.
TEST_F(Motion, ASecondShowAlphaTakesTheValuesReachedAsItsEnd) {
  auto r = thing();
  Done first;
  pt::showAlpha(r, {.onComplete = first.fn(*rt)});
  rt->advanceTo(500);
  pt::showAlpha(r, {.time = 200});
  EXPECT_DOUBLE_EQ(r->alpha(), 0);
  EXPECT_NEAR(r->xScale, 1.3, 1e-9);
  rt->advanceTo(2000);
  EXPECT_NEAR(r->alpha(), 0.5, 1e-9);
  EXPECT_NEAR(r->xScale, 1.1, 1e-9);
  EXPECT_EQ(first.calls, 0);
}

// Half-way from -50 to 400 is 175, which the second slide takes as its resting place; the original
// 400 is not remembered.
TEST_F(Motion, ASecondShowLineEndsWhereTheFirstHadBroughtIt) {
  auto r = thing();
  pt::showLine(r, {.time = 1000, .type = std::string("fromLeft")});  // from x -50 back to 400
  rt->advanceTo(500);
  EXPECT_DOUBLE_EQ(r->x, 175);
  pt::showLine(r, {.time = 100, .type = std::string("fromRight")});
  rt->advanceTo(1500);
  EXPECT_DOUBLE_EQ(r->x, 175);
}

TEST_F(Motion, CancellingTheReturnedHandleEndsTheEffectWithoutItsCompletion) {
  auto r = thing();
  Done done;
  TweenId id = pt::showLine(r, {.time = 1000, .type = std::string("fromRight"), .onComplete = done.fn(*rt)});
  rt->advanceTo(500);
  rt->cancel(id);
  double x = r->x;
  rt->advance(2000);
  EXPECT_DOUBLE_EQ(r->x, x);
  EXPECT_EQ(done.calls, 0);
  rt->cancel(id);  // an ended handle: nothing
}

// The blink ends at 400 and the bob starts in that same frame, so its top comes at 600 and its
// completion at 800.
TEST_F(Motion, AnEffectStartedInOnCompleteRunsLikeAnyOther) {
  auto r = thing();
  Done second;
  pt::actionChopChop(r, {.loop = 1, .onComplete = [&] {
                           pt::actionBayLenLacLac(r, {.loop = 1, .onComplete = second.fn(*rt)});
                         }});
  rt->advanceTo(600);
  EXPECT_DOUBLE_EQ(r->y, 220);
  rt->advanceTo(1000);
  EXPECT_EQ(second.calls, 1);
  EXPECT_DOUBLE_EQ(second.at, 800);
}

// An object gets its number with its first effect and keeps it for later effects of other kinds.
// removeAll ends the effects and restarts the count but leaves the numbers objects already hold,
// so a and c both read 1 at the end.
TEST_F(Motion, NumbersCountFromOneAndRemoveAllStartsThemAgain) {
  auto a = thing();
  auto b = thing();
  pt::actionChopChop(a);
  pt::actionChopChop(b);
  pt::actionBayLenLacLac(a);  // a keeps its number
  EXPECT_EQ(pt::objectID(*a), 1);
  EXPECT_EQ(pt::objectID(*b), 2);
  pt::removeAll();
  EXPECT_EQ(pt::registry().runningCount(), 0);
  EXPECT_EQ(pt::objectID(*a), 1);  // kept
  auto c = thing();
  pt::showAlpha(c);
  EXPECT_EQ(pt::objectID(*c), 1);
}

// The old object keeps its number through removeAll while the count starts over. If the two then
// shared one, stopping the fresh object would end the old one's bob; its completion at 800, after
// two bobs of 400 ms, shows it was untouched.
TEST_F(Motion, AfterRemoveAllANewObjectNeverSharesASlotWithASurvivor) {
  auto old = thing();
  pt::actionChopChop(old);
  pt::removeAll();
  // The survivor starts again; then a new object takes the number 1 as well.
  Done oldDone;
  pt::actionBayLenLacLac(old, {.loop = 2, .onComplete = oldDone.fn(*rt)});
  auto fresh = thing();
  pt::actionChopChop(fresh, {.loop = 1});
  pt::stop(*fresh);
  rt->advance(2000);
  EXPECT_EQ(oldDone.calls, 1);
  EXPECT_DOUBLE_EQ(oldDone.at, 800);
  EXPECT_NE(pt::objectID(*old), pt::objectID(*fresh));
}

// An object that never had an effect stays on the stage. One with an effect is taken off, its
// tweens end and its completion is dropped.
TEST_F(Motion, RemoveDestroysOnlyObjectsTheRegistryKnows) {
  auto never = thing();
  pt::remove(never);
  EXPECT_FALSE(never->removed());
  EXPECT_GE(rt->stage().indexOf(never.get()), 0);

  auto moving = thing();
  Done done;
  pt::actionBayLenLacLac(moving, {.loop = 1, .onComplete = done.fn(*rt)});
  pt::remove(moving);
  EXPECT_TRUE(moving->removed());
  EXPECT_EQ(rt->stage().indexOf(moving.get()), -1);
  rt->advance(1000);
  EXPECT_EQ(done.calls, 0);
  EXPECT_EQ(rt->counts().tweens, 0);
}

// Asking to stop must not register the object either, so it still has no number.
TEST_F(Motion, StopOnAnObjectThatNeverMovedDoesNothing) {
  auto r = thing();
  pt::stop(*r);
  EXPECT_FALSE(pt::objectID(*r).has_value());
  EXPECT_DOUBLE_EQ(r->x, 400);
}

// Removing the object directly, not through the plugin, must also end its effect: y stays where it
// was, and the registry counts nothing as running once the 1200 ms have passed.
TEST_F(Motion, AnObjectRemovedMidEffectIsNotTouchedAgain) {
  auto r = thing();
  Done done;
  pt::actionBayLenLacLac(r, {.loop = 3, .onComplete = done.fn(*rt)});
  rt->advanceTo(150);
  r->remove();
  double y = r->y;
  rt->advance(3000);
  EXPECT_DOUBLE_EQ(r->y, y);
  EXPECT_EQ(done.calls, 0);
  EXPECT_EQ(pt::registry().runningCount(), 0);
}

// A speed of 0 cannot divide the cycle length, so the blink takes the usual 400 ms.
TEST_F(Motion, ANonPositiveSpeedCountsAsTheDefault) {
  auto r = thing();
  Done done;
  pt::actionChopChop(r, {.loop = 1, .speed = 0, .onComplete = done.fn(*rt)});
  rt->advance(1000);
  EXPECT_EQ(done.calls, 1);
  EXPECT_DOUBLE_EQ(done.at, 400);
}
