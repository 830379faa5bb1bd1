// Tap each object once, the demonstration finishing the rest (chained and timed), and say-while-locked.
#include <gtest/gtest.h>

#include "class/classEffect.hpp"
#include "class/init.hpp"
#include "engine/shapes.hpp"
#include "tests/game/probe_lesson.hpp"

namespace {

// Drives a small probe lesson of three boxes and a speaker to check how tap-each steps, refusals,
// the demonstration and the screen lock behave. Each test builds the lesson from a shared Boxes
// record, taps objects or lets the clock run, then compares what the step callback wrote into that
// record with the lesson's logged events. The record must be set up before the probe opens,
// because the pace is read while the lesson builds. Clip lengths are looked up rather than fixed,
// so the expected times follow the recordings.
constexpr double kFrame = 1000.0 / 60;

// Three boxes; a step says the box's number and brightens it over 500 + t. A box may refuse its first tap.
struct Boxes {
  std::vector<std::shared_ptr<engine::Rect>> boxes;
  // Grows in parallel with stepOrder: one entry per step run, whether tapped, demonstrated or
  // refused.
  std::vector<double> stepStarts;
  std::vector<size_t> stepOrder;
  // The default of -1 matches no box, so no step is refused.
  int refuseFirstOf = -1;
  int refusals = 0;
  TapEach::Pace pace = TapEach::Pace::chained;
  std::shared_ptr<engine::Rect> speaker;
};

// The callbacks hold the record by shared pointer, so it lives as long as the lesson may call
// them.
std::function<void(ProbeLesson&)> boxesLesson(std::shared_ptr<Boxes> b) {
  return [b](ProbeLesson& l) {
    l.onBuild = [b](ProbeLesson& l) {
      for (int i = 0; i < 3; ++i) {
        auto r = engine::newRect(l.content.get(), 200 + 200 * i, 250, 100, 100);
        r->setAlpha(0.5);
        b->boxes.push_back(r);
      }
      b->speaker = engine::newRect(l.content.get(), 400, 420, 60, 40);
      l.sayer.add(b->speaker, "numbers", "7", 100);
      // The step returns the voice's length at once but reports its end later through done, and
      // the two paces rely on different ones: timed on the length, chained on done.
      l.each.setOptions({.burstGroup = l.content,
                         .pace = b->pace,
                         .step = [b, &l](size_t i, Solver, TapEach::Done done) {
                           b->stepStarts.push_back(engine::runtime().now());
                           b->stepOrder.push_back(i);
                           const double t = l.say("numbers", std::to_string(i + 1));
                           // The index is compared first, so refusals counts only the chosen box:
                           // its first step sees 0 and is refused, later ones go through.
                           if (static_cast<int>(i) == b->refuseFirstOf && b->refusals++ == 0) {
                             l.later(300, [done] { done(false); });
                             return t;
                           }
                           // The fade outlasts the voice by 500 ms, and only its end marks the box
                           // as done.
                           l.move(b->boxes[i], {.alpha = 1}, {.time = 500 + t, .onComplete = [done] { done(true); }});
                           return t;
                         }});
      for (auto& r : b->boxes) l.each.add(r);
    };
    l.onDemo = [](ProbeLesson& l) { l.each.demonstrate(); };
  };
}

class TapEachTest : public ProbeTest {
 protected:
  std::shared_ptr<Boxes> b = std::make_shared<Boxes>();
  bool waitOpen() {
    return advanceUntil([&] { return lesson()->phase() == LessonPhase::open; }, 10000);
  }
};

TEST_F(TapEachTest, EachBoxStepsOnceTheLessonOpensAfterEachAndTheLastSolves) {
  ASSERT_TRUE(openProbe({}, boxesLesson(b)));
  tapObject(b->boxes[2]);
  EXPECT_TRUE(INIT.lockScene->visible);
  ASSERT_TRUE(waitOpen());
  EXPECT_DOUBLE_EQ(b->boxes[2]->alpha(), 1);
  EXPECT_EQ(probe()->each.doneCount(), 1u);
  // A spent box does nothing: no click, no step.
  size_t clicks = lessonEvents("click").size();
  tapObject(b->boxes[2]);
  EXPECT_EQ(lessonEvents("click").size(), clicks);
  EXPECT_EQ(lesson()->phase(), LessonPhase::open);
  // The lowest box still to do is next, whatever the order of taps: box 2 is spent, so 0.
  EXPECT_EQ(probe()->each.next(), std::optional<size_t>(0));
  tapObject(b->boxes[0]);
  ASSERT_TRUE(waitOpen());
  tapObject(b->boxes[1]);
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::celebrating; }, 10000));
  EXPECT_EQ(b->stepOrder, (std::vector<size_t>{2, 0, 1}));
  EXPECT_TRUE(INIT.lockScene->visible) << "the lock stays raised unless the row lowers it";
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(TapEachTest, ARowThatLowersTheLockAfterTheSolveLowersItAfterTheLastStep) {
  ASSERT_TRUE(openProbe({.lowerLockAfterSolve = true}, boxesLesson(b)));
  for (int i = 0; i < 3; ++i) {
    tapObject(b->boxes[static_cast<size_t>(i)]);
    // The third tap ends in celebrating rather than open, so waiting for open there would fail.
    if (i < 2) {
      ASSERT_TRUE(waitOpen());
    }
  }
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::celebrating; }, 10000));
  EXPECT_FALSE(INIT.lockScene->visible);
  // Nothing answers any more but the lesson's other things.
  size_t clicks = lessonEvents("click").size();
  tapObject(b->boxes[0]);
  EXPECT_EQ(lessonEvents("click").size(), clicks);
}

TEST_F(TapEachTest, ARefusedStepGivesTheFlagBackSoTheBoxCanBeTappedAgain) {
  b->refuseFirstOf = 1;
  ASSERT_TRUE(openProbe({}, boxesLesson(b)));
  tapObject(b->boxes[1]);
  ASSERT_TRUE(waitOpen());
  EXPECT_EQ(probe()->each.doneCount(), 0u);
  EXPECT_FALSE(probe()->each.spent(1));
  tapObject(b->boxes[1]);
  ASSERT_TRUE(waitOpen());
  EXPECT_EQ(probe()->each.doneCount(), 1u);
  // Both runs are recorded, the refused one too, though only the second raised the done count.
  EXPECT_EQ(b->stepOrder, (std::vector<size_t>{1, 1}));
}

TEST_F(TapEachTest, TheChainedDemonstrationDoesOnlyTheRestInOrderWithoutAClick) {
  ASSERT_TRUE(openProbe({}, boxesLesson(b)));
  tapObject(b->boxes[1]);
  ASSERT_TRUE(waitOpen());
  size_t clicks = lessonEvents("click").size();
  rt->advance(40000);
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::demonstrating; }, 5000));
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 20000));
  EXPECT_EQ(b->stepOrder, (std::vector<size_t>{1, 0, 2}));
  EXPECT_EQ(lessonEvents("click").size(), clicks);
  // Each step starts when the one before ends: 500 + the number's length later.
  EXPECT_NEAR(b->stepStarts[2] - b->stepStarts[1], 500 + clipLength("numbers/1"), 0.5);
  EXPECT_NEAR(lessonEvents("praise").front().t, b->stepStarts[2] + 500 + clipLength("numbers/3"), 0.5);
  EXPECT_TRUE(INIT.lockScene->visible);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

TEST_F(TapEachTest, TheDemonstrationsHeartsComeEvery200Ms) {
  ASSERT_TRUE(openProbe({}, boxesLesson(b)));
  // Stops short of the demonstration so that the wait below catches its beginning; a late start
  // would shift the 200 ms measured from it.
  rt->advance(39000);
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::demonstrating; }, 5000));
  ASSERT_TRUE(classEffect::repeatRunning());
  // Five particles at once; five more at 200 ms (a 500 ms period would still show five).
  const double start = rt->now();
  size_t first = classEffect::runningFlights();
  rt->advanceTo(start + 200 + 1);
  EXPECT_EQ(classEffect::runningFlights(), first + 5);
}

TEST_F(TapEachTest, TheTimedDemonstrationStartsTheNextAGapAfterTheStepsLength) {
  // Must come before openProbe, since building the lesson copies the pace into the options.
  b->pace = TapEach::Pace::timed;
  ASSERT_TRUE(openProbe({}, boxesLesson(b)));
  rt->advance(40000);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 20000));
  ASSERT_EQ(b->stepStarts.size(), 3u);
  // The step returns the voice's length without its fade, so the 500 here is the gap between
  // steps.
  EXPECT_NEAR(b->stepStarts[1] - b->stepStarts[0], clipLength("numbers/1") + 500, 0.5);
  EXPECT_NEAR(b->stepStarts[2] - b->stepStarts[1], clipLength("numbers/2") + 500, 0.5);
}

TEST_F(TapEachTest, TheTimedDemonstrationSkipsADoneBoxAtOnce) {
  b->pace = TapEach::Pace::timed;
  ASSERT_TRUE(openProbe({}, boxesLesson(b)));
  tapObject(b->boxes[1]);
  ASSERT_TRUE(waitOpen());
  rt->advance(40000);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 20000));
  EXPECT_EQ(b->stepOrder, (std::vector<size_t>{1, 0, 2}));
  // A wait spent on the done box 1 would add to this difference; only box 0's voice and one gap
  // fit.
  EXPECT_NEAR(b->stepStarts[2] - b->stepStarts[1], clipLength("numbers/1") + 500, 0.5);
}

TEST_F(TapEachTest, ASpeakerSaysItsWordWithTheLockRaisedAndOpensItsLengthPlusTheMarginLater) {
  ASSERT_TRUE(openProbe({}, boxesLesson(b)));
  size_t clicks = lessonEvents("click").size(), bursts = lessonEvents("burst").size();
  tapObject(b->speaker);
  const double tapped = rt->now();
  EXPECT_TRUE(INIT.lockScene->visible);
  bool said = false;
  // The times can be compared exactly because the tap itself does not move the clock.
  for (const auto& e : audioLog(3)) said |= e.key == "numbers/7" && e.t == tapped;
  EXPECT_TRUE(said);
  EXPECT_EQ(lessonEvents("click").size(), clicks);
  EXPECT_EQ(lessonEvents("burst").size(), bursts);
  // The speaker holds the lesson without making it busy, yet the phase is not open until the word
  // and its margin have passed.
  EXPECT_FALSE(lesson()->busy());
  // A box tapped meanwhile does nothing (the lock lies over it).
  tapObject(b->boxes[0]);
  EXPECT_TRUE(b->stepOrder.empty());
  ASSERT_TRUE(waitOpen());
  // The 100 is the margin given when the speaker was added. The wait may notice the opening up to
  // a frame late, hence the tolerance.
  EXPECT_NEAR(rt->now(), tapped + clipLength("numbers/7") + 100, kFrame + 0.5);
  EXPECT_FALSE(INIT.lockScene->visible);
}

}  // namespace
