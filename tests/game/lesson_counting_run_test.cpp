// The counting run: each step's clip on the run's channel, its length, the motions of its kinds, what it
// cuts, how it goes on past a cut or silent clip, and how a lesson that begins to hide stops it.
#include <gtest/gtest.h>

#include "class/classCharacter.hpp"
#include "class/classLayerButton.hpp"
#include "class/init.hpp"
#include "engine/shapes.hpp"
#include "tests/game/probe_lesson.hpp"

namespace {

// Plays counting runs in a probe lesson on a clock that the tests advance themselves, and compares
// the logged times with the clip lengths. SetUp opens a lesson whose build fills a shared Shelf,
// and a test then hands run.start a list of steps made from that Shelf, with options from doneAt.
// Step starts are read from the countStep events and the end from the time doneAt stores, so a
// test that needs the whole run advances the clock until done is set.
constexpr double kFrame = 1000.0 / 60;

// Two shown objects (1 and 2) with a ghost each, and two more ghosts (3 and 4), all in the content.
struct Shelf {
  std::vector<std::shared_ptr<engine::Rect>> shown, ghosts;
  // Negative until the run reports its end: tests wait for done >= 0, and a run that was cut
  // leaves it at -1.
  double done = -1;
};

// The callbacks share ownership of the Shelf, so it lives as long as they do. Its lists stay empty
// until the lesson is built.
std::function<void(ProbeLesson&)> shelfLesson(std::shared_ptr<Shelf> s) {
  return [s](ProbeLesson& l) {
    l.onBuild = [s](ProbeLesson& l) {
      for (int i = 0; i < 4; ++i) {
        auto g = engine::newRect(l.content.get(), 200 + 100 * i, 300, 60, 60);
        // The ghosts rest at 0.36 and the shown objects at 0.5, so a hand-over that failed to take
        // on the ghost's scale would show in the comparison.
        g->setScale(0.36);
        g->setAlpha(0);
        s->ghosts.push_back(g);
      }
      for (int i = 0; i < 2; ++i) {
        auto o = engine::newRect(l.content.get(), 150 + 120 * i, 200, 60, 60);
        o->setScale(0.5);
        s->shown.push_back(o);
      }
    };
  };
}

class CountingRunTest : public ProbeTest {
 protected:
  std::shared_ptr<Shelf> s = std::make_shared<Shelf>();
  void SetUp() override {
    ProbeTest::SetUp();
    ASSERT_TRUE(openProbe({}, shelfLesson(s)));
  }
  // Call it after the lesson is built. The first two steps name an object and the ghost it is
  // handed to; in the last two the ghost is itself the object, so there is no partner.
  std::vector<CountStep> fourSteps() const {
    return {{"1", s->shown[0], CountKind::handOver, s->ghosts[0]},
            {"2", s->shown[1], CountKind::handOver, s->ghosts[1]},
            {"3", s->ghosts[2], CountKind::appear, nullptr},
            {"4", s->ghosts[3], CountKind::appear, nullptr}};
  }
  // Replaces any onDone already in the options but leaves pacing and tail as the caller set them.
  CountingOptions doneAt(CountingOptions o = {}) {
    o.onDone = [this] { s->done = rt->now(); };
    return o;
  }
  std::vector<double> stepTimes() const {
    std::vector<double> out;
    for (const auto& e : lessonEvents("countStep")) out.push_back(e.t);
    return out;
  }
};

TEST_F(CountingRunTest, EachStepSaysItsClipOnChannel3AndLasts200MsMoreThanIt) {
  const double t0 = rt->now();
  probe()->run.start(fourSteps(), doneAt());
  ASSERT_TRUE(advanceUntil([&] { return s->done >= 0; }, 20000));
  // t is the expected start of the next step. With clips of 700 and 900 ms, steps 1, 2 and 3 would
  // be due at t0, t0 + 900 and t0 + 2000.
  double t = t0;
  auto times = stepTimes();
  ASSERT_EQ(times.size(), 4u);
  std::vector<engine::AudioLogEntry> plays;
  for (const auto& e : audioLog(3))
    if (e.event == engine::AudioEvent::play) plays.push_back(e);
  ASSERT_EQ(plays.size(), 4u);
  for (int n = 1; n <= 4; ++n) {
    // Half a millisecond is far less than a frame of about 16.7 ms, so a step begun a whole frame
    // late fails.
    EXPECT_NEAR(times[static_cast<size_t>(n - 1)], t, 0.5) << "step " << n;
    EXPECT_EQ(plays[static_cast<size_t>(n - 1)].key, "numbers/" + std::to_string(n));
    EXPECT_NEAR(plays[static_cast<size_t>(n - 1)].t, t, 0.5);
    const double length = clipLength("numbers/" + std::to_string(n));
    ASSERT_GT(length, 0);
    t += 200 + length;
  }
  EXPECT_NEAR(s->done, t, 0.5);
  // The clips stay in the shared cache.
  EXPECT_TRUE(INIT.audio.contains("numbers/3"));
}

TEST_F(CountingRunTest, TheMascotTalksThroughEachStepAndRestsAtTheEnd) {
  probe()->run.start(fourSteps(), doneAt());
  // 100 ms lies inside the first step whatever its clip, since a step here lasts at least 200 ms.
  rt->advance(100);
  EXPECT_EQ(INIT.tolvo->sprite->sequence(), "noichuyen");
  ASSERT_TRUE(advanceUntil([&] { return s->done >= 0; }, 20000));
  EXPECT_EQ(INIT.tolvo->sprite->sequence(), "default");
}

TEST_F(CountingRunTest, AHandOverEndsWithTheGhostShownWhereTheObjectArrived) {
  probe()->run.start(fourSteps(), doneAt());
  const double t0 = rt->now();
  const double l1 = clipLength("numbers/1");
  // Grown by 0.2 at once.
  rt->advance(1);
  EXPECT_GT(s->shown[0]->xScale, 0.5);
  // It ends 200 ms after its clip, in the frame that reaches that time.
  rt->advanceTo(t0 + 200 + l1 + kFrame);
  EXPECT_FALSE(s->shown[0]->visible);
  EXPECT_DOUBLE_EQ(s->ghosts[0]->alpha(), 1);
  EXPECT_DOUBLE_EQ(s->shown[0]->x, s->ghosts[0]->x);
  EXPECT_DOUBLE_EQ(s->shown[0]->y, s->ghosts[0]->y);
  EXPECT_DOUBLE_EQ(s->shown[0]->xScale, s->ghosts[0]->xScale);
  // The second object is still waiting, the third ghost unseen.
  EXPECT_TRUE(s->shown[1]->visible);
  EXPECT_DOUBLE_EQ(s->ghosts[2]->alpha(), 0);
}

TEST_F(CountingRunTest, AnAppearingGhostGrowsInWhileItFadesIn) {
  std::vector<CountStep> steps{{"3", s->ghosts[2], CountKind::appear, nullptr}};
  const double t0 = rt->now();
  probe()->run.start(steps, doneAt());
  const double l = clipLength("numbers/3");
  rt->advanceTo(t0 + (200 + l) / 2);
  EXPECT_GT(s->ghosts[2]->alpha(), 0.2);
  EXPECT_LT(s->ghosts[2]->alpha(), 0.8);
  // Halfway the ghost is above its resting 0.36, and by the end it is back there: it swells and
  // returns, so the final scale alone would not reveal the motion.
  EXPECT_GT(s->ghosts[2]->xScale, 0.36 + 0.05);
  EXPECT_LT(s->ghosts[2]->xScale, 0.36 + 0.2);
  ASSERT_TRUE(advanceUntil([&] { return s->done >= 0; }, 5000));
  EXPECT_DOUBLE_EQ(s->ghosts[2]->alpha(), 1);
  EXPECT_DOUBLE_EQ(s->ghosts[2]->xScale, 0.36);
  EXPECT_DOUBLE_EQ(s->ghosts[2]->yScale, 0.36);
}

TEST_F(CountingRunTest, EachStepCutsTheQuestionOnChannel2) {
  rt->advance(600);  // the question is being said
  ASSERT_TRUE(audio().isPlaying(2));
  probe()->run.start(fourSteps(), doneAt());
  // The clock has not moved since start, so the cut and the new clip must both happen inside that
  // call.
  EXPECT_FALSE(audio().isPlaying(2));
  EXPECT_TRUE(audio().isPlaying(3));
}

TEST_F(CountingRunTest, ASilentClipStillTakes200MsAndTheRunGoesOn) {
  setSoundLength("numbers/2", 0);
  const double t0 = rt->now();
  probe()->run.start(fourSteps(), doneAt());
  ASSERT_TRUE(advanceUntil([&] { return s->done >= 0; }, 20000));
  auto times = stepTimes();
  ASSERT_EQ(times.size(), 4u);
  // The gap is the whole of step 2: 200 + 0 ms.
  EXPECT_NEAR(times[2] - times[1], 200, 0.5);
  EXPECT_NEAR(times[1], t0 + 200 + clipLength("numbers/1"), 0.5);
}

TEST_F(CountingRunTest, RunToTheClipsEndAStepGoesOnAtOnceWhenItsClipIsCut) {
  std::vector<CountStep> steps{{"5", s->ghosts[0], CountKind::show, nullptr},
                               {"6", s->ghosts[1], CountKind::show, nullptr},
                               {"7", s->ghosts[2], CountKind::show, nullptr}};
  const double t0 = rt->now();
  probe()->run.start(steps, doneAt({.pacing = CountPacing::clipEnd}));
  EXPECT_DOUBLE_EQ(s->ghosts[0]->alpha(), 1);  // shown at once
  const double l5 = clipLength("numbers/5");
  ASSERT_TRUE(advanceUntil([&] { return stepTimes().size() == 2; }, 5000));
  // No 200 ms is added with this pacing, but the clip's end may be noticed up to a frame later.
  EXPECT_NEAR(stepTimes()[1], t0 + l5, kFrame + 0.5);
  rt->advance(100);
  const double cut = rt->now();
  audio().stop(3);
  // Stopping the channel must start step 3 within the call itself, as no time passes before this
  // check.
  ASSERT_EQ(stepTimes().size(), 3u);
  EXPECT_NEAR(stepTimes()[2], cut, 0.5);
  EXPECT_DOUBLE_EQ(s->ghosts[2]->alpha(), 1);
}

TEST_F(CountingRunTest, TheTailWaitsAfterTheLastStep) {
  std::vector<CountStep> steps{{"1", s->ghosts[0], CountKind::show, nullptr}};
  const double t0 = rt->now();
  probe()->run.start(steps, doneAt({.tail = 1000}));
  ASSERT_TRUE(advanceUntil([&] { return s->done >= 0; }, 5000));
  EXPECT_NEAR(s->done, t0 + 200 + clipLength("numbers/1") + 1000, 0.5);
}

TEST_F(CountingRunTest, SaidAsAVoiceAPulseLastsTheVoicesLength) {
  std::vector<CountStep> steps{{"8", s->shown[0], CountKind::pulse, nullptr},
                               {"9", s->shown[1], CountKind::pulse, nullptr}};
  const double t0 = rt->now();
  probe()->run.start(steps, doneAt({.pacing = CountPacing::voice}));
  // The pulse jumps to its peak of 0.7 inside start and is back at 0.5 by the end of the run.
  EXPECT_DOUBLE_EQ(s->shown[0]->xScale, 0.5 + 0.2);
  ASSERT_TRUE(advanceUntil([&] { return s->done >= 0; }, 5000));
  EXPECT_NEAR(stepTimes()[1], t0 + clipLength("numbers/8"), 0.5);
  EXPECT_NEAR(s->done, stepTimes()[1] + clipLength("numbers/9"), 0.5);
  EXPECT_DOUBLE_EQ(s->shown[0]->xScale, 0.5);
  EXPECT_DOUBLE_EQ(s->shown[1]->xScale, 0.5);
}

TEST_F(CountingRunTest, ALessonThatBeginsToHideCutsTheRunWhereItStands) {
  probe()->run.start(fourSteps(), doneAt());
  rt->advance(300);
  INIT.layerButton->isShow = true;
  INIT.layerButton->homePressed();
  ASSERT_TRUE(advanceUntil([&] { return engine::scenes().currentSceneName() == "scene.title"; }, 5000));
  const double hidden = sceneEventTime(kScene, "hide", "will");
  ASSERT_GT(hidden, 0);
  // Time enough for a run still alive to log further steps, which would then fall after the hide.
  rt->advance(10000);
  auto times = stepTimes();
  ASSERT_FALSE(times.empty());
  EXPECT_LT(times.size(), 4u);
  for (double t : times) EXPECT_LT(t, hidden);
  EXPECT_LT(s->done, 0);
}

}  // namespace
