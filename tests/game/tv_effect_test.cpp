/*
 * Runs the touch spray, spray, popup and line emitters against a clock that moves in 1 ms frames.
 * Apart from the angle check, a test builds an emitter from the shared settings, runs it into a
 * group on the stage, advances the clock and reads the group's children. A particle joins the
 * group when it is launched and leaves when its flight completes, so the child count tells how
 * many are in the air. Times given to advanceTo are points on the clock and must grow within a
 * test, while advance adds to the present time.
 */
#include "class/older/tv_effect.hpp"

#include <cmath>

#include "engine/easing.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace engine;

namespace {

class OlderEmitter : public EngineTest {
 protected:
  RuntimeOptions options() override {
    RuntimeOptions o;
    // A 1 ms frame lets a test stop on either side of a deadline, such as 999 and 1000 or 509 and
    // 510. The fixed seed makes random draws repeat from run to run.
    o.frameStep = 1;
    o.seed = 5;
    return o;
  }
  void SetUp() override {
    // Must run first: the next line needs rt and its stage.
    EngineTest::SetUp();
    group = newGroup(&rt->stage());
  }
  tv_effect::Options settings() {
    tv_effect::Options o;
    // With flights of 1000 ms, a particle's age in ms reads as thousandths of its flight, so 500
    // is half way.
    o.particleDuration = 1000;
    o.inParticleImages = {"images/effect/star1.png", "images/effect/star2.png"};
    return o;
  }
  std::shared_ptr<Group> group;
};

}  // namespace

TEST_F(OlderEmitter, VecFromAngleFixedPointsDownAtZeroAndLeftAtNinety) {
  // Screen y grows downwards, so (0, 10) points down. Leaving the length out, as for 90 degrees
  // below, gives a unit vector.
  Point down = tv_effect::SprayBase::VecFromAngleFixed(0, 10);
  EXPECT_NEAR(down.x, 0, 1e-9);
  EXPECT_NEAR(down.y, 10, 1e-9);
  Point left = tv_effect::SprayBase::VecFromAngleFixed(90);
  EXPECT_NEAR(left.x, -1, 1e-9);
  EXPECT_NEAR(left.y, 0, 1e-9);
}

TEST_F(OlderEmitter, TouchSprayFollowsTheObjectUntilStopped) {
  auto e = tv_effect::createTouchEmitter(settings());
  auto object = box(100, 100, 10, 10);
  e->run(group, {.object = object, .number = 2, .id = "a"});
  ASSERT_EQ(group->numChildren(), 2u);
  EXPECT_DOUBLE_EQ(group->child(0)->x, 100);
  object->setPosition(300, 200);  // dragged
  rt->advanceTo(150);
  ASSERT_EQ(group->numChildren(), 4u);
  // Children 2 and 3 are the second burst. They start at the object's new place, so its position
  // is read again at the burst and not just once in run.
  EXPECT_DOUBLE_EQ(group->child(2)->x, 300);
  EXPECT_DOUBLE_EQ(group->child(3)->y, 200);
  rt->advanceTo(450);
  // Bursts at 0, 150, 300 and 450 ms with two particles each make 8; the oldest is 450 ms into its
  // 1000, so none has gone yet.
  EXPECT_EQ(group->numChildren(), 8u);
  e->stop("b");  // another id: nothing
  EXPECT_TRUE(e->running("a"));
  e->stop("a");
  EXPECT_FALSE(e->running("a"));
  rt->advanceTo(2000);
  EXPECT_EQ(group->numChildren(), 0u);  // every flight ended and took its particle
}

TEST_F(OlderEmitter, SprayParticlesFlyTheirRangeAndFade) {
  auto o = settings();
  o.range = 100;
  o.endAlpha = 0.2;
  auto e = tv_effect::createEmitter(o);
  e->run(group, {.x = 400, .y = 240, .number = 20});
  // One frame before the end the flights have covered nearly their full distance. The bounds allow
  // the range of 100 give or take 30, plus 1 px of slack.
  rt->advanceTo(999);
  ASSERT_EQ(group->numChildren(), 20u);
  for (auto& p : group->children()) {
    double d = std::hypot(p->x - 400, p->y - 240);
    EXPECT_GE(d, 69);
    EXPECT_LE(d, 131);
    EXPECT_NEAR(p->alpha(), 0.2, 0.01);
  }
  EXPECT_EQ(e->runningFlights(), 20u);
  rt->advanceTo(1000);
  EXPECT_EQ(group->numChildren(), 0u);
  EXPECT_EQ(e->runningFlights(), 0u);
}

TEST_F(OlderEmitter, BurstsCountFromLoopsOrFromTime) {
  struct Case {
    tv_effect::BurstRunOptions o;
    std::vector<double> bursts;
  };
  // A time of 1000 gives bursts at 0, 300 and 600 and none at 900; loops give exactly that many,
  // spaced by delay; neither gives a single burst.
  const Case cases[] = {
      {{.x = 1, .time = 1000}, {0, 300, 600}},
      {{.x = 1, .loops = 2, .delay = 100}, {0, 100}},
      {{.x = 1}, {0}},
  };
  for (const Case& c : cases) {
    // Particles of earlier cases are still flying, so each case counts in its own group, and times
    // are taken from start because the clock runs on between cases.
    auto g = newGroup(&rt->stage());
    auto o = settings();
    // Flights outlast the 2000 ms watched, so a change in the child count marks a burst and not a
    // landing.
    o.particleDuration = 10000;
    auto e = tv_effect::createEmitter(o);
    double start = rt->now();
    e->run(g, c.o);
    std::vector<double> seen;
    size_t last = 0;
    for (int t = 0; t <= 2000; ++t) {
      // The count is read before the frame runs, so a burst made inside run itself is noted at 0.
      if (g->numChildren() != last) seen.push_back(rt->now() - start);
      last = g->numChildren();
      rt->runFrame();
    }
    EXPECT_EQ(seen, c.bursts);
  }
}

TEST_F(OlderEmitter, PopupsRiseFromTheStripByTheirHeightGiveOrTakeAThird) {
  auto e = tv_effect::createPopup(settings());
  e->run(group, {.x = 400, .y = 300, .number = 30, .width = 100, .height = 90});
  for (auto& p : group->children()) {
    EXPECT_GE(p->x, 350);
    EXPECT_LE(p->x, 450);
    EXPECT_EQ(p->x, std::floor(p->x));
  }
  std::vector<double> start;
  for (auto& p : group->children()) start.push_back(p->rotation);
  rt->advanceTo(500);
  // outQuad at half time is 0.75. Dividing the distance covered so far by it gives the full rise:
  // a popup at y 232.5 has risen 67.5, which makes 90 in the end. The same division gives the full
  // turn.
  double eased = ease(Ease::outQuad, 0.5);
  for (size_t i = 0; i < group->numChildren(); ++i) {
    auto p = group->child(i);
    double rise = (300 - p->y) / eased;
    EXPECT_GE(rise, 60 - 1e-6);
    EXPECT_LE(rise, 120 + 1e-6);
    double turn = (p->rotation - start[i]) / eased;
    EXPECT_GE(turn, 270 - 1e-6);
    EXPECT_LE(turn, 360 + 1e-6);
  }
}

TEST_F(OlderEmitter, AStreamTakesEachLegsShareOfTheFlight) {
  auto o = settings();
  o.initAlpha = 1;
  o.endAlpha = 0;
  auto e = tv_effect::createLine(o);
  // Legs of 30 and 90 px: 250 ms and 750 ms.
  e->run(group, {.line = {{0, 0}, {30, 0}, {30, 90}}});
  EXPECT_EQ(group->numChildren(), 0u);  // the first goes after continue_ ms
  rt->advanceTo(5);
  ASSERT_EQ(group->numChildren(), 1u);
  auto p = group->child(0);
  EXPECT_DOUBLE_EQ(p->alpha(), 1);
  rt->advanceTo(5 + 125);
  EXPECT_NEAR(p->x, 15, 1e-9);
  rt->advanceTo(5 + 250);
  EXPECT_DOUBLE_EQ(p->x, 30);
  EXPECT_DOUBLE_EQ(p->y, 0);
  // Opacity fades over the whole flight and does not start again with a leg: 250 of 1000 ms takes
  // it from 1 to 0.75.
  EXPECT_DOUBLE_EQ(p->alpha(), 0.75);
  rt->advanceTo(5 + 250 + 375);
  EXPECT_NEAR(p->y, 45, 1e-9);
  rt->advanceTo(5 + 1000);
  EXPECT_TRUE(p->removed());
}

TEST_F(OlderEmitter, StreamSeriesRepeatEveryDelay) {
  auto e = tv_effect::createLine(settings());
  e->run(group, {.line = {{0, 0}, {100, 0}}, .number = 3, .continue_ = 10, .loops = 2});
  rt->advanceTo(30);
  // The series leaves at 10, 20 and 30 ms: the first particle also waits one gap.
  EXPECT_EQ(group->numChildren(), 3u);
  rt->advanceTo(509);
  EXPECT_EQ(group->numChildren(), 3u);
  rt->advanceTo(510);  // the second series starts at delay = particleDuration / 2, its first 10 ms later
  EXPECT_EQ(group->numChildren(), 4u);
  rt->advanceTo(530);
  // The first series lands from 1010 ms on, so both series are in the air together, 3 + 3.
  EXPECT_EQ(group->numChildren(), 6u);
  rt->advanceTo(3000);
  EXPECT_EQ(group->numChildren(), 0u);
}

TEST_F(OlderEmitter, DestroyFreezesFlightsAndEndsRepeats) {
  auto e = tv_effect::createTouchEmitter(settings());
  auto object = box(100, 100, 10, 10);
  e->run(group, {.object = object});
  rt->advanceTo(200);
  ASSERT_EQ(group->numChildren(), 2u);
  double x = group->child(0)->x;
  e->Destroy();
  EXPECT_FALSE(e->running());
  EXPECT_FALSE(e->isactive);
  rt->advance(3000);
  // Well past the 1000 ms flights, the same count and place show that Destroy leaves the particles
  // in the group, stops them where they are and lets no new burst come.
  EXPECT_EQ(group->numChildren(), 2u);
  EXPECT_DOUBLE_EQ(group->child(0)->x, x);
  e->Activate();
  // Destroy is not final: after Activate an emit works again and adds one particle to the two
  // frozen ones.
  e->emit(group, 10, 10, 50);
  EXPECT_EQ(group->numChildren(), 3u);
}

TEST_F(OlderEmitter, NothingIsMadeWhileInactiveWithoutXOrWithoutObject) {
  auto spray = tv_effect::createEmitter(settings());
  spray->Deactivate();
  spray->run(group, {.x = 5, .y = 5});
  spray->Activate();
  spray->emit(group, std::nullopt, 5, 10);
  auto pop = tv_effect::createPopup(settings());
  pop->popup(group, std::nullopt, 5, 10, 10);
  auto touch = tv_effect::createTouchEmitter(settings());
  touch->run(group, {});
  // The attempts share one group, so a single count covers them. The wait gives the touch repeat
  // time to fire without an object.
  rt->advance(500);
  EXPECT_EQ(group->numChildren(), 0u);
  EXPECT_TRUE(touch->running());  // the repeat runs emptily
}

TEST_F(OlderEmitter, ASecondTouchRunUnderOneIdLeavesOneRepeat) {
  auto e = tv_effect::createTouchEmitter(settings());
  auto object = box(100, 100, 10, 10);
  e->run(group, {.object = object, .id = "x"});
  e->run(group, {.object = object, .id = "x"});
  // The second run takes the place of the first repeat; had both survived, this would be 2 and the
  // object would spray twice as much.
  EXPECT_EQ(e->pendingRepeats(), 1u);
  e->stop("x");
  EXPECT_EQ(e->pendingRepeats(), 0u);
}

TEST_F(OlderEmitter, RemovingTheGroupEndsTheRepeats) {
  auto e = tv_effect::createEmitter(settings());
  e->run(group, {.x = 1, .y = 1, .loops = 5});
  group->remove();
  rt->advance(3000);
  EXPECT_EQ(e->pendingRepeats(), 0u);
  EXPECT_EQ(rt->counts().timers, 0);
  EXPECT_EQ(rt->counts().tweens, 0);
}
