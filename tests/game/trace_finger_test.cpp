// Tracing with a finger: the arrow as drag handle, the corridor, finishing, resetting and auto-completing
// strokes, completion, a cancelled touch, and a demonstration taking over from the finger.
#include "tests/game/trace_fixture.hpp"

using namespace plimbTraceLetter;

namespace {

using TraceFinger = TraceTest;

// Runs the demonstration first, so the arrow starts out faded and the test can tell arming from a
// mere leftover state.
TEST_F(TraceFinger, ArmingPutsTheArrowOnPointOneAtFullOpacity) {
  Trace& t = make("1");
  t.viewTrace();
  rt->advance(3000);
  // A precondition, hence ASSERT: the demonstration has to leave the arrow at alpha 0, or the
  // alpha of 1 below would not prove that activeTrace restored it.
  ASSERT_EQ(t.arrow()->alpha(), 0);
  arm();
  EXPECT_EQ(arrowAt(), (engine::Point{75, 153}));
  EXPECT_DOUBLE_EQ(t.arrow()->rotation, direction({75, 153}, {100, 127}));
  EXPECT_EQ(t.arrow()->alpha(), 1);
  EXPECT_TRUE(t.arrow()->visible);
  EXPECT_TRUE(t.armed());
}

// The arrow is hidden by visible, not by alpha, and its x and y keep being updated while it is out
// of sight.
TEST_F(TraceFinger, TouchingTheArrowHidesItLaysADotAndTheArrowFollowsTheFingerWithItsOffset) {
  Trace& t = make("1");
  arm();
  // Off centre on purpose. If the arrow jumped to the finger, the move below would put it at 75 +
  // 16, 153 - 1 instead of 75 + 10, 153 + 3.
  engine::Point grab{at(0).x + 6, at(0).y - 4};
  down(grab);
  EXPECT_FALSE(t.arrow()->visible);
  ASSERT_NE(t.paint(), nullptr);
  // The size has to be asserted before obj()[0] is read, since an empty list would make that
  // access undefined.
  ASSERT_EQ(t.obj().size(), 1u);
  EXPECT_EQ((engine::Point{t.obj()[0]->x, t.obj()[0]->y}), pointAt(0));
  EXPECT_TRUE(t.isPaint());
  moveTo({grab.x + 10, grab.y + 3});
  EXPECT_NEAR(t.arrow()->x, 75 + 10, 1e-9);
  EXPECT_NEAR(t.arrow()->y, 153 + 3, 1e-9);
}

TEST_F(TraceFinger, ReachingTheNextPointFillsTheSegmentAndAdvancesOnePointPerMove) {
  Trace& t = make("1");
  arm();
  down(0);
  // Inside the corridor but not on point 2's hit square: nothing happens.
  moveTo({at(0).x + 5, at(0).y});
  EXPECT_EQ(t.idx(), 0u);
  EXPECT_EQ(t.obj().size(), 1u);
  // Point 2 is reached here, so idx goes from 0 to 1. Indices are 0-based while the comments count
  // points from 1.
  moveTo(1);
  EXPECT_EQ(t.idx(), 1u);
  // The 1 is the dot laid by the touch itself; segmentDots(1) are those of the segment into index
  // 1.
  EXPECT_EQ(t.obj().size(), 1 + segmentDots(1));
  // A finger on point 3 while point 2 is the last reached advances by one point only.
  moveTo(2);
  EXPECT_EQ(t.idx(), 2u);
  moveTo(2);
  // A repeated move on a point already reached in mid-stroke changes nothing, because the next
  // point's square is the one that counts. On a stroke's last point the same extra move steps onto
  // the next stroke.
  EXPECT_EQ(t.idx(), 2u);
}

// A square 40 wide reaches 20 to each side of the point, and at scale 0.5 it reaches 10. The cases
// sit half a unit inside and outside those edges.
TEST_F(TraceFinger, TheHitSquareIsFortyScreenUnitsAtTheTracesScale) {
  struct Case { double scale; double off; bool reaches; };
  for (Case c : {Case{1, 19.5, true}, Case{1, 20.5, false}, Case{0.5, 9.5, true}, Case{0.5, 10.5, false}}) {
    // make removes the previous round's Trace and replaces the fixture's pointer, so a reference
    // must not be carried over to the next round.
    Trace& t = make("l");
    t.setScale(c.scale);
    arm();
    down(0);
    // Key "l" runs straight down, so a sideways offset leaves the vertical distance at 0 and the
    // horizontal edge alone decides. at() is read after setScale and so follows the new scale.
    moveTo({at(1).x + c.off, at(1).y});
    EXPECT_EQ(t.idx() == 1, c.reaches) << "scale " << c.scale << " off " << c.off;
  }
}

// Half a hit square plus the widening gives 20 + 50 = 70 units to each side, so 69.5 still paints
// and 70.5 stops. The negative dy cases test the edge above point 1, the upper end of the pair.
TEST_F(TraceFinger, TheCorridorIsTheTwoHitSquaresWidenedByFiftyScreenUnits) {
  // Key "l" runs straight down: points 1 and 2 at (144, 62) and (144, 100).
  struct Case { double dx, dy; bool paints; };
  for (Case c : {Case{69.5, 0, true}, Case{70.5, 0, false}, Case{-69.5, 0, true}, Case{-70.5, 0, false},
                 Case{0, -69.5, true}, Case{0, -70.5, false}}) {
    Trace& t = make("l");
    arm();
    down(0);
    moveTo({at(0).x + c.dx, at(0).y + c.dy});
    EXPECT_EQ(t.isPaint(), c.paints) << c.dx << ", " << c.dy;
    // Once outside, coming back onto point 2 paints nothing in this drag.
    moveTo(1);
    // A drag still painting reaches point 2 and gets idx 1; one that left the corridor stays at 0
    // although the finger is now on the right spot.
    EXPECT_EQ(t.idx(), c.paints ? 1u : 0u) << c.dx << ", " << c.dy;
  }
}

TEST_F(TraceFinger, AMoveThatJumpsPastTheCorridorStopsThePaintingForThatDrag) {
  Trace& t = make("1");
  arm();
  down(0);
  moveTo(9);  // far down the stem in one step
  EXPECT_FALSE(t.isPaint());
  // These points would each advance idx in a painting drag. Passing over them shows that painting
  // does not resume before the lift.
  moveAlong(1, 3);
  EXPECT_EQ(t.idx(), 0u);
  EXPECT_EQ(t.obj().size(), 1u);
  up(at(3));
  // No "auto" point was reached: the stroke is taken back, with its dot.
  EXPECT_EQ(t.obj().size(), 0u);
  EXPECT_EQ(paintDots(), 0u);
  EXPECT_TRUE(t.arrow()->visible);
  EXPECT_EQ(arrowAt(), pointAt(0));
}

// WithParamInterface adds the key to the shared fixture. TestWithParam could not be used beside
// TraceTest, as it would bring in a second ::testing::Test base.
class EveryFigureByFinger : public TraceTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(EveryFigureByFinger, IsTracedStrokeByStrokeAndReportedOnceOnTheLastLift) {
  Trace& t = make(GetParam());
  arm();
  auto list = strokes(fig());
  // Running total of the finger's own dots over the strokes: one for each touch on a start, plus
  // the dots of each segment. Stepping onto the next stroke adds none.
  size_t dots = 0;
  for (size_t s = 0; s < list.size(); ++s) {
    traceStroke(s);
    dots += 1;
    for (size_t i = list[s].first + 1; i <= list[s].last; ++i) dots += segmentDots(i);
    EXPECT_EQ(t.obj().size(), dots) << "stroke " << s + 1;
    if (s + 1 < list.size()) {
      EXPECT_EQ(completions, 0);
      size_t next = list[s + 1].first;
      // traceStroke makes one more move on the last point, so idx is already on the next stroke's
      // start when the finger lifts.
      EXPECT_EQ(t.idx(), next);
      EXPECT_EQ(t.start(), next);
      EXPECT_EQ(t.finishedDots(), dots);
      EXPECT_TRUE(t.arrow()->visible);
      EXPECT_EQ(arrowAt(), pointAt(next));
      EXPECT_DOUBLE_EQ(t.arrow()->rotation, direction(pointAt(next), pointAt(next + 1)));
      EXPECT_TRUE(t.gPointView()->visible);
    }
  }
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(t.complete());
  EXPECT_FALSE(t.gPointView()->visible);
  // Gives the dots time to finish growing; their final scale of 1.1 is checked next.
  rt->advance(500);
  for (auto& d : t.obj()) {
    EXPECT_DOUBLE_EQ(d->xScale, 1.1);
    EXPECT_LT(offFigure({d->x, d->y}), 1e-6);
  }
  // The traced figure takes no more touches.
  EXPECT_FALSE(t.armed());
  // Touches the last point, where an armed Trace could take the lift as a second completion.
  down(fig().size() - 1);
  up(at(fig().size() - 1));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(t.obj().size(), dots);
}

// For each stroke with an "auto" point, lifts there and checks the finish to the millisecond.
// Strokes without one are traced in full so that the next stroke can begin.
TEST_P(EveryFigureByFinger, FinishesEachStrokeByItselfWhenLiftedPastItsAutoPoint) {
  Trace& t = make(GetParam());
  arm();
  auto list = strokes(fig());
  for (size_t s = 0; s < list.size(); ++s) {
    const auto& st = list[s];
    if (!st.autoPoint) {
      traceStroke(s);
      continue;
    }
    size_t autoAt = *st.autoPoint;
    down(st.first);
    moveAlong(st.first + 1, autoAt);
    up(at(autoAt));
    // Read after up, which runs a frame before it ends the touch; a time taken earlier would be 1
    // ms short.
    double lift = rt->now();
    // Each remaining segment takes 150 ms. For the first stroke of "1", last is index 10 and the
    // auto point index 7, so 3 segments take 450 ms.
    double takes = 150.0 * double(st.last - autoAt);
    rt->advanceTo(lift + takes - 1);
    EXPECT_EQ(t.idx(), autoAt) << "stroke " << s + 1;
    EXPECT_FALSE(t.arrow()->visible);
    rt->advanceTo(lift + takes);
    if (s + 1 < list.size()) {
      EXPECT_EQ(t.idx(), list[s + 1].first) << "stroke " << s + 1;
      EXPECT_TRUE(t.arrow()->visible);
      EXPECT_EQ(completions, 0);
    } else {
      EXPECT_EQ(completions, 1);
      EXPECT_TRUE(t.complete());
    }
  }
  // Leaves time for a late timer to report a second completion.
  rt->advance(1000);
  EXPECT_EQ(completions, 1);
}

// GoogleTest puts the returned name into the test's own name, so each key has to be unique and
// made of characters it accepts.
INSTANTIATE_TEST_SUITE_P(AllKeys, EveryFigureByFinger,
                         ::testing::ValuesIn(defaults::traceKeys().begin(), defaults::traceKeys().end()),
                         [](const auto& info) { return std::string(info.param); });

// at() converts through toStage, so the scripted finger follows the position and scale; touches
// aimed at unscaled points would miss.
TEST_F(TraceFinger, AScaledAndMovedTraceIsTracedOnItsScreenPoints) {
  Trace& t = make("5");
  t.setPosition(300, 100);
  t.setScale(0.5);
  arm();
  traceAll();
  EXPECT_EQ(completions, 1);
}

TEST_F(TraceFinger, HoldingTheFingerOnTheLastPointDoesNotCompleteTheFigureTheLiftDoes) {
  Trace& t = make("7");
  arm();
  traceStroke(0);
  down(4);
  moveAlong(5, 10);
  EXPECT_EQ(t.idx(), 10u);
  rt->advance(5000);
  // On an earlier stroke this extra move would step onto the next one. The last stroke has none to
  // step to, so completion waits for the lift.
  moveTo(10);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(t.gPointView()->visible);
  up(at(10));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.gPointView()->visible);
}

// Reaching the "auto" point is enough: leaving the corridor afterwards stops the painting but does
// not cancel the finish.
TEST_F(TraceFinger, OneAutoCompletesTheStemAfterPointEightAndWaitsOnTheFoot) {
  Trace& t = make("1");
  arm();
  down(0);
  moveAlong(1, 7);  // point 8 is "auto"
  EXPECT_TRUE(t.isAuto());
  moveTo({at(7).x + 200, at(7).y});  // out of the corridor
  EXPECT_FALSE(t.isPaint());
  size_t ownDots = t.obj().size();
  size_t before = paintDots();
  up({at(7).x + 200, at(7).y});
  double lift = rt->now();
  EXPECT_FALSE(t.arrow()->visible);
  // Points 9 to 11 are filled 150 ms apart, then the stroke is finished.
  rt->advanceTo(lift + 449);
  EXPECT_FALSE(t.arrow()->visible);
  // idx does not follow the automatic segments one by one. It stays on the point the finger
  // reached, then goes from 7 to 11 when the stroke is finished.
  EXPECT_EQ(t.idx(), 7u);
  rt->advanceTo(lift + 450);
  EXPECT_TRUE(t.arrow()->visible);
  EXPECT_EQ(arrowAt(), (engine::Point{75, 294}));
  // The arrow picture points along plus x, so a rotation of 0 aims it level to the right.
  EXPECT_DOUBLE_EQ(t.arrow()->rotation, 0);
  EXPECT_EQ(t.idx(), 11u);
  EXPECT_EQ(t.start(), 11u);
  // The auto-completion's dots are painted but are not the finger's own.
  EXPECT_EQ(t.obj().size(), ownDots);
  EXPECT_EQ(paintDots(), before + segmentDots(8) + segmentDots(9) + segmentDots(10));
  EXPECT_EQ(t.finishedDots(), ownDots);
  EXPECT_EQ(completions, 0);
}

TEST_F(TraceFinger, AutoCompletingTheLastStrokeReportsCompletionAfterItsSegments) {
  Trace& t = make("1");
  arm();
  traceStroke(0);
  down(11);
  moveAlong(12, 13);  // point 14 is "auto"
  up(at(13));
  double lift = rt->now();
  // Two segments left, 150 ms each.
  rt->advanceTo(lift + 299);
  EXPECT_EQ(completions, 0);
  rt->advanceTo(lift + 300);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(t.complete());
  EXPECT_FALSE(t.arrow()->visible);
  EXPECT_FALSE(t.gPointView()->visible);
  // With no further stroke, idx rests on the figure's last point instead of moving to a next
  // start.
  EXPECT_EQ(t.idx(), 15u);
}

// Three quarters of 400 ms is 300 ms, and one segment is left from index 2 to 3. The other tests
// use the default time, which gives 150 ms.
TEST_F(TraceFinger, AutoCompletionTakesThreeQuartersOfTheSegmentTime) {
  Trace& t = make("7", {.timeTrace = 400});
  arm();
  down(0);
  moveAlong(1, 2);  // point 3 is "auto"
  up(at(2));
  double lift = rt->now();
  rt->advanceTo(lift + 299);
  EXPECT_EQ(t.idx(), 2u);
  rt->advanceTo(lift + 300);
  // Point 4 is reached; the next point starts the slant, so the stroke is finished there at once.
  EXPECT_EQ(t.idx(), 4u);
  EXPECT_TRUE(t.arrow()->visible);
  EXPECT_EQ(arrowAt(), pointAt(4));
}

// Reaching the last point does not finish this stroke, which has no "auto" point to save it on the
// lift. The move that steps onto the next stroke does, as the two blocks show side by side.
TEST_F(TraceFinger, FiveLiftedOnPointFourResetsTheDownStrokeButOneMoreMoveFinishesIt) {
  {
    Trace& t = make("5");
    arm();
    down(0);
    moveAlong(1, 3);
    up(at(3));  // no further move
    EXPECT_EQ(t.obj().size(), 0u);
    EXPECT_EQ(paintDots(), 0u);
    EXPECT_EQ(t.idx(), 0u);
    EXPECT_EQ(arrowAt(), pointAt(0));
    EXPECT_EQ(t.arrow()->alpha(), 1);
    EXPECT_TRUE(t.arrow()->visible);
  }
  {
    Trace& t = make("5");
    arm();
    down(0);
    moveAlong(1, 3);
    // Same place as the move before it, yet it takes idx from 3 to 4, the next stroke's start, so
    // the lift finds the first stroke already finished.
    moveTo(3);
    up(at(3));
    EXPECT_EQ(t.idx(), 4u);
    EXPECT_EQ(t.start(), 4u);
    EXPECT_EQ(arrowAt(), (engine::Point{101, 179}));
    EXPECT_DOUBLE_EQ(t.arrow()->rotation, direction({101, 179}, {140, 167}));
    EXPECT_EQ(t.finishedDots(), t.obj().size());
  }
}

TEST_F(TraceFinger, LeavingTheCorridorBeforeTheAutoPointTakesBackOnlyThatDragsDots) {
  Trace& t = make("1");
  arm();
  traceStroke(0);
  size_t kept = t.obj().size();
  down(11);
  moveTo(12);  // point 13, before the "auto" point 14
  EXPECT_FALSE(t.isAuto());
  // 150 units up is well beyond the 70 that the corridor allows, so the drag stops painting before
  // the "auto" point.
  moveTo({at(12).x, at(12).y - 150});
  up({at(12).x, at(12).y - 150});
  // The dot laid on point 12 by the touch goes too, while the finished first stroke keeps all of
  // its dots.
  EXPECT_EQ(t.obj().size(), kept);
  EXPECT_EQ(paintDots(), kept);
  EXPECT_EQ(t.idx(), 11u);
  EXPECT_EQ(arrowAt(), pointAt(11));
  EXPECT_TRUE(t.arrow()->visible);
  EXPECT_EQ(t.arrow()->alpha(), 1);
}

TEST_F(TraceFinger, ATouchAndLiftOnAStartPointKeepsALaterStrokesDotButRemovesTheFirstStrokes) {
  struct Case { std::string_view key; size_t strokesFirst; size_t dotsLeft; };
  // dotsLeft is what the touch leaves behind: nothing on the figure's first stroke, one dot on a
  // later one.
  for (Case c : {Case{"1", 0, 0}, Case{"1", 1, 1}, Case{"m", 2, 1}}) {
    Trace& t = make(c.key);
    arm();
    for (size_t s = 0; s < c.strokesFirst; ++s) traceStroke(s);
    size_t startIdx = t.idx();
    size_t kept = t.obj().size();
    down(startIdx);
    up(at(startIdx));
    EXPECT_EQ(t.obj().size(), kept + c.dotsLeft) << c.key << " after " << c.strokesFirst;
    EXPECT_EQ(t.idx(), startIdx);
    EXPECT_EQ(arrowAt(), pointAt(startIdx));
    EXPECT_TRUE(t.arrow()->visible);
    // The stroke can still be traced from there.
    size_t s = strokeOf(fig(), startIdx);
    traceStroke(s);
    // Tracing a stroke moves idx into the next one, except on the last, where it stays. For "1",
    // stroke 0 leads to 1 and stroke 1 stays at 1.
    EXPECT_EQ(strokeOf(fig(), t.idx()), s + 1 < strokes(fig()).size() ? s + 1 : s);
  }
}

TEST_F(TraceFinger, TheBrushColourAppliesFromTheNextSegmentOn) {
  Trace& t = make("l");
  arm();
  down(0);
  moveTo(1);
  // Counts the start dot and the whole first segment: its dots are listed as soon as the point is
  // reached, even while they are still being filled in.
  size_t firstSegment = t.obj().size();
  engine::Color green{0, 1, 0, 1};
  t.setOrgColor(green);  // while the first segment is still filling
  moveTo(2);
  for (size_t k = 0; k < firstSegment; ++k) EXPECT_EQ(t.obj()[k]->fill, (engine::Color{1, 1, 1, 1})) << k;
  for (size_t k = firstSegment; k < t.obj().size(); ++k) EXPECT_EQ(t.obj()[k]->fill, green) << k;
}

// A lift at this point would reset the stroke, since index 4 lies before the "auto" point at index
// 7. A cancelled touch keeps both the dots and the progress.
TEST_F(TraceFinger, ACancelledTouchShowsTheArrowAgainWhereTheFingerGotTo) {
  Trace& t = make("1");
  arm();
  down(0);
  moveAlong(1, 4);
  size_t dots = t.obj().size();
  engine::headless::touchCancelled(finger, at(4).x, at(4).y);
  EXPECT_TRUE(t.arrow()->visible);
  EXPECT_EQ(t.arrow()->alpha(), 1);
  EXPECT_EQ(arrowAt(), pointAt(4));
  EXPECT_DOUBLE_EQ(t.arrow()->rotation, direction(pointAt(4), pointAt(5)));
  EXPECT_EQ(t.obj().size(), dots);
  EXPECT_EQ(t.idx(), 4u);
  EXPECT_FALSE(t.dragging());
  EXPECT_EQ(rt->focusOf(finger), nullptr);
  // The child takes the arrow up again and finishes the figure.
  down(4);
  moveAlong(5, 10);
  // Steps onto the second stroke before the lift, so that traceStroke(1) finds the arrow on its
  // start.
  moveTo(10);
  up(at(10));
  traceStroke(1);
  EXPECT_EQ(completions, 1);
}

TEST_F(TraceFinger, AFingerThatStraysFromTheArrowStillDragsItAndASecondFingerChangesNothing) {
  Trace& t = make("l");
  arm();
  down(0);
  // A second finger elsewhere, and on the arrow's hidden spot.
  engine::headless::touchBegan(2, at(0).x, at(0).y);
  // This would reach point 2 and advance idx if the drag listened to more than the finger that
  // began it.
  engine::headless::touchMoved(2, at(1).x, at(1).y);
  engine::headless::touchEnded(2, at(1).x, at(1).y);
  EXPECT_EQ(t.idx(), 0u);
  EXPECT_TRUE(t.dragging());
  moveTo(1);
  EXPECT_EQ(t.idx(), 1u);
}

TEST_F(TraceFinger, ADemonstrationStartingDuringADragLetsGoOfTheFingerAndDropsItsCompletion) {
  Trace& t = make("l");
  arm();
  down(0);
  moveAlong(1, 4);
  int demoDone = 0;
  t.autoTrace([&] { ++demoDone; });
  EXPECT_FALSE(t.dragging());
  EXPECT_EQ(rt->focusOf(finger), nullptr);
  // The held finger reaches the last point and lifts: the Trace no longer follows it.
  size_t idx = t.idx();
  moveTo(5);
  up(at(5));
  EXPECT_EQ(t.idx(), idx);
  EXPECT_EQ(completions, 0);
  // Five segments at the default 200 ms each, the full length of the demonstration for the six
  // points of "l".
  rt->advance(200.0 * 5);
  EXPECT_EQ(demoDone, 1);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(t.armed());
}

TEST_F(TraceFinger, StoppingTheFingerKeepsThePaintButNeitherTheHeldTouchNorAnAutoFinishCompletes) {
  // A held finger on its last point, let go of before it lifts.
  Trace& t = make("l");
  arm();
  down(0);
  moveAlong(1, 4);
  size_t dots = t.obj().size();
  t.stopFinger();
  EXPECT_FALSE(t.dragging());
  EXPECT_FALSE(t.armed());
  EXPECT_EQ(rt->focusOf(finger), nullptr);
  moveTo(5);
  up(at(5));
  rt->advance(2000);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(t.complete());
  // Unlike a lift before the "auto" point, stopFinger takes no dots back.
  EXPECT_EQ(t.obj().size(), dots);
  EXPECT_EQ(paintDots(), dots);

  // A lifted finger whose stroke was finishing by itself.
  Trace& u = make("l");
  arm();
  down(0);
  moveAlong(1, 3);  // point 4 is "auto"
  up(at(3));
  // Two segments of 150 ms are left, so at 50 ms the automatic finish is still under way when it
  // is stopped.
  rt->advance(50);
  u.stopFinger();
  rt->advance(2000);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(u.complete());
}

TEST_F(TraceFinger, ADemonstrationStartingDuringAnAutoCompletionDropsItsLateCompletion) {
  Trace& t = make("l");
  arm();
  down(0);
  moveAlong(1, 3);  // point 4 is "auto"
  up(at(3));
  rt->advance(50);
  int demoDone = 0;
  t.autoTrace([&] { ++demoDone; });
  // Covers both the 1000 ms demonstration and the 300 ms the dropped finish would have needed, so
  // a late completion would show up.
  rt->advance(2000);
  EXPECT_EQ(demoDone, 1);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(t.complete());
}

TEST_F(TraceFinger, RemovingTheTraceDuringAnAutoCompletionRunsNoCallback) {
  // Taken before make, so that the baseline holds nothing of the Trace and any leftover of it
  // shows as a difference.
  auto before = rt->counts();
  Trace& t = make("1");
  arm();
  traceStroke(0);
  down(11);
  moveAlong(12, 13);
  up(at(13));
  // Falls inside the 300 ms of the automatic finish, so its work is still pending at the removal.
  rt->advance(100);
  t.removeObject();
  rt->advance(1000);
  EXPECT_EQ(completions, 0);
  // Releases the fixture's pointer before counting, so t must not be used after this call.
  expectNothingLeftSince(before);
}

TEST_F(TraceFinger, RemovingTheTraceDuringADragLetsGoOfTheFinger) {
  Trace& t = make("1");
  arm();
  down(0);
  moveAlong(1, 3);
  t.removeObject();
  EXPECT_EQ(rt->focusOf(finger), nullptr);
  // at() still works after the removal because the fixture's pointer keeps the Trace alive.
  moveTo({at(4).x, at(4).y});
  up(at(4));
  EXPECT_EQ(completions, 0);
}

}  // namespace
