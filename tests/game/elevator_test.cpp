// The lift ride: its pictures, the cabin followed over its four legs and into the next round (heights and the
// overshooting ease), touches that change nothing, and the scene left: the ride stops at once and for good,
// the idle countdown it armed is disarmed, and nothing of it is left once it has been removed.
#include "scene/elevator.hpp"

#include "class/classAutoRun.hpp"
#include "class/init.hpp"
#include "engine/easing.hpp"
#include "engine/headless/driver.hpp"
#include "tests/support/lesson_fixture.hpp"

using namespace engine::headless;

namespace {

class Elevator : public LessonTest {
 protected:
  void SetUp() override {
    LessonTest::SetUp();
    soundsOn();
    INIT.options["isAudioMusic"] = false;
    rt->setFrameStep(1);
  }
  ElevatorScene* openLift() {
    open(ElevatorScene::kName);
    EXPECT_TRUE(advanceUntil([] { return engine::scenes().currentSceneName() == ElevatorScene::kName; }, 2000));
    EXPECT_TRUE(advanceUntil([&] { return didShow() >= 0; }, 2000));
    return dynamic_cast<ElevatorScene*>(engine::scenes().currentScene());
  }
  double didShow() const { return sceneEventTime(ElevatorScene::kName, "show", "did"); }
  // Where the cabin should be ms after the ride began.
  static double expectedY(double ms) {
    const double intoCycle = std::fmod(ms, 4 * ElevatorScene::kLegTime);
    const int leg = int(intoCycle / ElevatorScene::kLegTime);
    const double p = (intoCycle - leg * ElevatorScene::kLegTime) / ElevatorScene::kLegTime;
    const double from = ElevatorScene::kLegs[leg][0], to = ElevatorScene::kLegs[leg][1];
    return from + (to - from) * engine::ease(engine::Ease::outBack, p);
  }
};

TEST_F(Elevator, TheCabinRidesBehindTheGlassInTheHall) {
  auto* s = openLift();
  ASSERT_NE(s, nullptr);
  const auto& kids = s->view->children();
  ASSERT_EQ(kids.size(), 3u);
  EXPECT_EQ(kids[0], s->background);
  EXPECT_EQ(kids[1], s->cabinGroup);
  EXPECT_EQ(kids[2], s->glass);
  EXPECT_EQ(s->background->path(), "images/elevator/bg_1.jpg");
  EXPECT_EQ(s->cabin->path(), "images/elevator/elevator.jpg");
  EXPECT_EQ(s->glass->path(), "images/elevator/glass.png");
  EXPECT_EQ(s->cabin->parent(), s->cabinGroup.get());
  for (const auto& [p, x] : {std::pair{s->background, 400.0}, {s->cabin, 601.0}, {s->glass, 584.0}}) {
    EXPECT_DOUBLE_EQ(p->x, x);
    EXPECT_DOUBLE_EQ(p->y, 240);
    EXPECT_DOUBLE_EQ(p->xScale, 0.5);
  }
  // The glass front covers the cabin across.
  const auto cabin = s->cabin->screenBounds(), glass = s->glass->screenBounds();
  EXPECT_LE(glass.xMin, cabin.xMin);
  EXPECT_GE(glass.xMax, cabin.xMax);
  // The mascot and the menu show above it; the lock is left as it was.
  EXPECT_TRUE(INIT.layerControl->visible);
  EXPECT_TRUE(INIT.layerAutoRun->armed());
}

TEST_F(Elevator, TheCabinRidesUpBackDownAndBackEachLegEasedWithAnOvershootOverAndOver) {
  auto* s = openLift();
  ASSERT_NE(s, nullptr);
  const double start = didShow();
  // At its place, a screen height up, at its place, a screen height down, at its place, every 3 s.
  const double heights[] = {0, -480, 0, 480, 0, -480};
  for (size_t k = 0; k < std::size(heights); ++k) EXPECT_DOUBLE_EQ(expectedY(3000.0 * double(k)), heights[k]);
  double highest = 0, lowest = 0;
  for (double ms = 0; ms <= 2 * 4 * ElevatorScene::kLegTime; ms += 1) {
    rt->advanceTo(start + ms);
    ASSERT_NEAR(s->cabinGroup->y, expectedY(ms), 1e-6) << "at " << ms << " ms";
    highest = std::min(highest, s->cabinGroup->y);
    lowest = std::max(lowest, s->cabinGroup->y);
  }
  // Each leg goes a little past its height and settles on it.
  EXPECT_LT(highest, -480);
  EXPECT_GT(lowest, 480);
  EXPECT_LT(lowest, 480 + 0.2 * 480);
}

TEST_F(Elevator, TouchesOnTheLiftChangeNothing) {
  auto* s = openLift();
  ASSERT_NE(s, nullptr);
  const double start = didShow();
  rt->advanceTo(start + 1000);
  const size_t plays = audioLog().size();
  tap(600, 240);
  tap(200, 100);
  for (double ms = 1000; ms <= 4000; ms += 250) {
    rt->advanceTo(start + ms);
    EXPECT_NEAR(s->cabinGroup->y, expectedY(ms), 1e-6);
  }
  for (size_t i = plays; i < audioLog().size(); ++i)
    EXPECT_NE(audioLog()[i].event, engine::AudioEvent::play) << audioLog()[i].key;
}

TEST_F(Elevator, LeavingStopsTheRideForGoodAndLeavesNothingBehind) {
  engine::scenes().gotoScene("scene.entername");
  rt->advance(3000);
  const auto before = rt->counts();
  auto* s = openLift();
  ASSERT_NE(s, nullptr);
  auto cabin = s->cabinGroup;
  rt->advanceTo(didShow() + 4500);  // halfway up from below its place
  engine::scenes().gotoScene("scene.entername");
  ASSERT_TRUE(advanceUntil([&] { return sceneEventTime(ElevatorScene::kName, "hide", "will") >= 0; }, 2000));
  const double stoppedAt = cabin->y;
  EXPECT_FALSE(INIT.layerAutoRun->armed());
  for (int i = 0; i < 20; ++i) {
    rt->advance(1000);
    EXPECT_DOUBLE_EQ(cabin->y, stoppedAt);
  }
  EXPECT_EQ(engine::scenes().instance(ElevatorScene::kName), nullptr) << "the lift was never removed";
  EXPECT_TRUE(cabin->removed());
  cabin.reset();
  const auto after = rt->counts();
  EXPECT_EQ(after.timers, before.timers);
  EXPECT_EQ(after.tweens, before.tweens);
  EXPECT_EQ(after.displayObjects, before.displayObjects);
  EXPECT_EQ(after.frameListeners, before.frameListeners);
}

}  // namespace
