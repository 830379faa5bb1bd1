// The tint in 20 steps: white to the colour in equal steps, each a twentieth of the duration apart, on
// successive frames for a duration of 0; its timer sits in the scene's table and dies with its object.
#include "class/lesson/tint_steps.hpp"

#include "class/classFunction/cleanup.hpp"
#include "tests/support/engine_fixture.hpp"

using lessonKit::tintAtStep;
using lessonKit::tintInSteps;

namespace {

const engine::Color kTeal = engine::Color::rgb255(0, 150, 136);

// Allows for rounding in the step arithmetic. Alpha is not compared.
void expectColour(const engine::Color& got, const engine::Color& want, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, 1e-12) << what;
  EXPECT_NEAR(got.g, want.g, 1e-12) << what;
  EXPECT_NEAR(got.b, want.b, 1e-12) << what;
}

class TintSteps : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    thing = box(400, 240, 50, 50);
  }
  std::shared_ptr<engine::Rect> thing;
  // Belongs to the fixture, so each test starts with an empty table.
  classFunction::TimerTable timers;
};

}  // namespace

TEST_F(TintSteps, EachStepGoesATwentiethOfTheWayFromWhite) {
  expectColour(tintAtStep(kTeal, 0), {1, 1, 1, 1}, "step 0");
  // Halfway, green is the mean of 1 and 150/255, which is 0.5 + 75/255; blue is worked out
  // likewise from 136.
  expectColour(tintAtStep(kTeal, 10), {0.5, 0.5 + 75 / 255.0, 0.5 + 68 / 255.0, 1}, "step 10");
  expectColour(tintAtStep(kTeal, 20), kTeal, "step 20");
}

// 1000 ms in 20 steps makes a tick every 50 ms. The first comes at 50 and not at once, the
// nineteenth at 950, so 999 still shows step 19.
TEST_F(TintSteps, TwentyTicksSpreadOverTheDurationEndOnTheColour) {
  auto id = tintInSteps(thing, kTeal, 1000, timers);
  // Stops the test here if the table is empty, since front() below needs an entry.
  ASSERT_EQ(timers.size(), 1u);
  EXPECT_EQ(timers.numbered().front(), id);
  rt->advanceTo(49);
  expectColour(thing->fill, {1, 1, 1, 1}, "before the first tick");
  rt->advanceTo(50);
  expectColour(thing->fill, tintAtStep(kTeal, 1), "first tick");
  rt->advanceTo(500);
  expectColour(thing->fill, tintAtStep(kTeal, 10), "half way");
  rt->advanceTo(999);
  expectColour(thing->fill, tintAtStep(kTeal, 19), "just before the end");
  rt->advanceTo(1000);
  expectColour(thing->fill, kTeal, "at the end");
  EXPECT_FALSE(rt->pending(id));
}

TEST_F(TintSteps, AZeroDurationTintsOnTwentySuccessiveFrames) {
  tintInSteps(thing, kTeal, 0, timers);
  for (int k = 1; k <= 20; ++k) {
    rt->runFrame();
    expectColour(thing->fill, tintAtStep(kTeal, k), "frame " + std::to_string(k));
  }
  // Further frames must not carry the tint past step 20.
  rt->runFrames(5);
  expectColour(thing->fill, kTeal, "after");
}

TEST_F(TintSteps, ClearingTheTableOrRemovingTheObjectStopsTheTint) {
  auto id = tintInSteps(thing, kTeal, 1000, timers);
  // Two ticks, at 50 and 100 ms, have run by now, which is why the colour stays at step 2 after
  // the table is cleared.
  rt->advanceTo(100);
  classFunction::clearTimer(timers);
  EXPECT_FALSE(rt->pending(id));
  rt->advanceTo(2000);
  expectColour(thing->fill, tintAtStep(kTeal, 2), "stopped at step 2");

  auto other = box(100, 100, 20, 20);
  auto id2 = tintInSteps(other, kTeal, 1000, timers);
  // The table is not cleared this time, so it is the removal that has to end the timer.
  other->remove();
  rt->advance(2000);
  EXPECT_FALSE(rt->pending(id2));
}
