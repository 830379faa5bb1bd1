// Heart bursts: what particles appear, where they fly, how the one shared repeat starts and ends.
#include <cmath>
#include <set>

#include "class/classEffect.hpp"
#include "engine/picture.hpp"
#include "engine/random.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace engine;
using classEffect::createEmitter;
using classEffect::EmitterOptions;
using classEffect::Origin;
using classEffect::StartOptions;

namespace {

// Keeps only the Picture children, so the Rect that shares the fixture's group is not counted as a
// particle. The result follows child order, which lets tests pair entry i with a value noted
// earlier, and its shared pointers keep the pictures readable once they have left the group.
std::vector<std::shared_ptr<Picture>> particlesIn(const Group& g) {
  std::vector<std::shared_ptr<Picture>> out;
  for (auto& c : g.children())
    if (auto p = std::dynamic_pointer_cast<Picture>(c)) out.push_back(p);
  return out;
}

// Settings most tests start from: flights of 1500 ms fading to nothing, so half time is 750 ms and
// a burst made at t is gone at t + 1500. The initAlpha of 0.5 is there to be seen ignored.
EmitterOptions callersOptions() {
  EmitterOptions o;
  o.name = "effect2";
  o.particleDuration = 1500;
  o.range = 100;
  o.initAlpha = 0.5;
  o.endAlpha = 0;
  return o;
}

}  // namespace

class EmitterTest : public EngineTest {
 protected:
  // The fixed seed makes the random draws repeat from run to run, and the 1 ms frame step lets a
  // test tell 499 ms from 500 ms.
  RuntimeOptions options() override {
    RuntimeOptions o;
    o.seed = 20240611;
    o.frameStep = 1;
    return o;
  }
  void SetUp() override {
    EngineTest::SetUp();
    // The object lives in the group the bursts draw into, so a particle's x and y compare directly
    // with the object's 300, 200.
    group = newGroup(&rt->stage());
    object = box(300, 200, 80, 40, group.get());
  }
  // Fills in only what every burst needs. loops, time and origin keep their defaults, with which
  // the series goes on until a stop; tests that need a bound set it on the returned value.
  StartOptions burst(int number, double delay) {
    StartOptions s;
    s.groupEffect = group;
    s.object = object;
    s.number = number;
    s.delay = delay;
    return s;
  }
  size_t particles() const { return particlesIn(*group).size(); }

  std::shared_ptr<Group> group;
  std::shared_ptr<Rect> object;
};

TEST_F(EmitterTest, ParticlesAreAlwaysTheTenUntintedHeartsWhateverThePicturesAsked) {
  EmitterOptions o = callersOptions();
  o.inParticleImages = {"images/effect/star5.png"};
  o.fillColor = true;
  auto e = createEmitter(o);
  EXPECT_FALSE(e->fillColor);
  ASSERT_EQ(e->particleImages.size(), 10u);
  std::set<std::string> allowed(e->particleImages.begin(), e->particleImages.end());
  EXPECT_FALSE(allowed.count("images/effect/heart2.png"));
  EXPECT_TRUE(allowed.count("images/effect/heart1.png"));
  EXPECT_TRUE(allowed.count("images/effect/heart11.png"));

  // The first burst is made inside start itself, so its particles can be read without moving the
  // clock. If the ten hearts are drawn evenly, the chance that 200 draws miss a given one is
  // 0.9^200, below one in a billion.
  e->start(burst(200, 200));
  std::set<std::string> seen;
  for (auto& p : particlesIn(*group)) {
    seen.insert(p->path());
    EXPECT_EQ(p->fill, (Color{1, 1, 1, 1})) << "no tint";
    EXPECT_EQ(p->alpha(), 1) << "particles start opaque whatever initAlpha says";
  }
  EXPECT_EQ(seen, allowed) << "200 draws reach every heart and nothing else";
  e->stop();
}

TEST_F(EmitterTest, BurstsEveryDelayUntilStopThenFlyingParticlesFinish) {
  auto e = createEmitter(callersOptions());
  e->start(burst(5, 500));
  EXPECT_EQ(particles(), 5u);
  rt->advanceTo(499);
  EXPECT_EQ(particles(), 5u);
  rt->advanceTo(500);
  EXPECT_EQ(particles(), 10u);
  rt->advanceTo(1000);
  EXPECT_EQ(particles(), 15u);
  // 1200 lies between the bursts due at 1000 and 1500, so the stop has to cancel a repeat that is
  // already waiting.
  rt->advanceTo(1200);
  e->stop();
  EXPECT_FALSE(classEffect::repeatRunning());
  rt->advanceTo(1499);
  EXPECT_EQ(particles(), 15u) << "nothing new after stop, nothing ended yet";
  rt->advanceTo(1500);
  EXPECT_EQ(particles(), 10u) << "the first burst's 1500 ms flights have ended";
  // The last burst was made at 1000, so its flights end at 1000 + 1500 = 2500 and nothing may be
  // left running.
  rt->advanceTo(2500);
  EXPECT_EQ(particles(), 0u);
  EXPECT_EQ(classEffect::runningFlights(), 0u);
  EXPECT_EQ(rt->counts().timers, 0);
  EXPECT_EQ(rt->counts().tweens, 0);
}

TEST_F(EmitterTest, LoopsAndTimeBoundTheNumberOfBursts) {
  // A time bounds the series to time / delay bursts: 1000 / 200 gives 5, at 0 to 800, with none at
  // 1000 itself. With both bounds set the smaller wins, as 1000 / 250 = 4 against 7 loops. A bound
  // of 0 or 1 loops, or a time shorter than one delay, is expected not to end the series.
  struct Case {
    int loops;
    double time, delay;
    int bursts;  // within 20 delays of the start; 21 means it was still bursting
  } cases[] = {{3, 0, 200, 3}, {0, 0, 200, 21}, {1, 0, 200, 21}, {2, 0, 300, 2},
               {0, 1000, 200, 5}, {7, 1000, 250, 4}, {0, 150, 200, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loops " << c.loops << " time " << c.time << " delay " << c.delay);
    // A group for each case keeps the long-lived particles of the case before out of the count.
    auto g = newGroup(&rt->stage());
    EmitterOptions o = callersOptions();
    o.particleDuration = 1e6;  // every particle stays, so the particles count the bursts
    auto e = createEmitter(o);
    StartOptions s = burst(1, c.delay);
    s.groupEffect = g;
    s.loops = c.loops;
    s.time = c.time;
    // The clock runs on from case to case and advanceTo takes an absolute time, so each case
    // measures from its own start.
    double t0 = rt->now();
    e->start(s);
    // An unbounded series makes one burst at the start and one after each of the 20 delays, hence
    // the 21 in the table.
    rt->advanceTo(t0 + 20 * c.delay);
    EXPECT_EQ(static_cast<int>(g->numChildren()), c.bursts);
    e->stop();
    g->remove();
  }
}

TEST_F(EmitterTest, BurstsComeAtZeroTwoHundredAndFourHundredForThreeLoops) {
  auto e = createEmitter(callersOptions());
  StartOptions s = burst(2, 200);
  s.loops = 3;
  e->start(s);
  std::vector<size_t> seen;
  // Samples sit on each burst and 1 ms before the next. The last, at 1000, comes before the first
  // flights end at 1500, so the count of 6 is not lowered by particles that have gone.
  for (double t : {0.0, 199.0, 200.0, 399.0, 400.0, 1000.0}) {
    rt->advanceTo(t);
    seen.push_back(particles());
  }
  EXPECT_EQ(seen, (std::vector<size_t>{2, 2, 4, 4, 6, 6}));
  EXPECT_FALSE(classEffect::repeatRunning()) << "the series ended by itself";
}

TEST_F(EmitterTest, EffectTwoParticlesStartOnTheObjectAndEndSeventyToOneThirtyFromItsPosition) {
  object->rotation = 0;
  object->setScale(1.5, 2);  // on screen 120 x 80
  auto e = createEmitter(callersOptions());
  e->start(burst(100, 200));
  auto ps = particlesIn(*group);
  ASSERT_EQ(ps.size(), 100u);
  std::vector<Point> starts;
  for (auto& p : ps) {
    // Starts are spread over the object's scaled size, half of 120 across and half of 80 down, on
    // either side of its position.
    EXPECT_GE(p->x, 300 - 60);
    EXPECT_LE(p->x, 300 + 60);
    EXPECT_GE(p->y, 200 - 40);
    EXPECT_LE(p->y, 200 + 40);
    EXPECT_EQ(p->rotation, 0) << "effect2 does not turn its particles";
    starts.push_back({p->x, p->y});
  }
  e->stop();
  rt->advanceTo(750);
  std::set<int> quadrants;
  for (size_t i = 0; i < ps.size(); ++i) {
    // Linear flight: half way at half time, so the target is start + 2 x (mid - start).
    Point mid{ps[i]->x, ps[i]->y};
    // For example, a particle that starts at x 340 and is at 360 half way is bound for 380.
    Point target{starts[i].x + 2 * (mid.x - starts[i].x), starts[i].y + 2 * (mid.y - starts[i].y)};
    // The distance is taken from the object's position, not from the particle's own start: the
    // range of 100 gives 70 to 130 whatever the starting point.
    double d = std::hypot(target.x - 300, target.y - 200);
    EXPECT_GE(d, 70 - 1e-6);
    EXPECT_LE(d, 130 + 1e-6);
    EXPECT_NEAR(ps[i]->alpha(), 0.5, 1e-9) << "half way to endAlpha 0";
    // Right of the object adds 1 and below it adds 2, so the four quadrants give the four values 0
    // to 3.
    quadrants.insert((target.x > 300 ? 1 : 0) + (target.y > 200 ? 2 : 0));
  }
  EXPECT_EQ(quadrants.size(), 4u) << "100 particles fly off in every direction";
}

TEST_F(EmitterTest, WithoutOptionsParticlesLeaveFromThePositionTurnedByTheirAngleWithOutQuad) {
  auto e = createEmitter();
  EXPECT_EQ(e->particleDuration, 1500);
  EXPECT_EQ(e->range, 100);
  e->start(burst(40, 200));
  // Stopping at once leaves just the burst made by start; its flights carry on to their end.
  e->stop();
  auto ps = particlesIn(*group);
  ASSERT_EQ(ps.size(), 40u);
  std::vector<double> angles;
  for (auto& p : ps) {
    EXPECT_EQ(p->x, 300);
    EXPECT_EQ(p->y, 200);
    EXPECT_EQ(p->rotation, std::floor(p->rotation));
    EXPECT_GE(p->rotation, 0);
    EXPECT_LE(p->rotation, 359);
    angles.push_back(p->rotation);
  }
  // 40 even draws from 360 angles give about 38 different ones, so more than 30 leaves room for
  // repeats.
  EXPECT_GT(std::set<double>(angles.begin(), angles.end()).size(), 30u) << "40 angles drawn from 360";
  rt->advanceTo(375);  // a quarter of the time: outQuad has gone 1 - 0.75^2 = 0.4375 of the way
  for (size_t i = 0; i < ps.size(); ++i) {
    // With no length given the vector has length 1, so multiplying it by the distance travelled
    // gives the expected offset.
    Point v = classEffect::Emitter::VecFromAngleFixed(angles[i]);
    double dx = ps[i]->x - 300, dy = ps[i]->y - 200;
    double travelled = std::hypot(dx, dy);
    // Along the particle's own downward axis, at 0.4375 of a whole distance of 70..130.
    EXPECT_NEAR(dx, v.x * travelled, 1e-6);
    EXPECT_NEAR(dy, v.y * travelled, 1e-6);
    // That is 30.625 to 56.875 from the object after a quarter of the time.
    EXPECT_GE(travelled, 0.4375 * 70 - 1e-6);
    EXPECT_LE(travelled, 0.4375 * 130 + 1e-6);
    EXPECT_EQ(ps[i]->alpha(), 1) << "no endAlpha: opacity unchanged";
  }
  rt->advanceTo(1499);
  EXPECT_EQ(particles(), 40u);
  EXPECT_EQ(ps[0]->alpha(), 1);
  rt->advanceTo(1500);
  EXPECT_EQ(particles(), 0u);
}

TEST_F(EmitterTest, EffectThreeTurnsOnceClockwiseOnTheWay) {
  EmitterOptions o = callersOptions();
  o.name = "effect3";
  auto e = createEmitter(o);
  e->start(burst(10, 200));
  e->stop();
  auto ps = particlesIn(*group);
  std::vector<double> start;
  for (auto& p : ps) start.push_back(p->rotation);
  // Half of the 1500 ms flight, so half of the full turn: 180 degrees added to whatever rotation
  // the particle began with.
  rt->advanceTo(750);
  for (size_t i = 0; i < ps.size(); ++i) EXPECT_NEAR(ps[i]->rotation, start[i] + 180, 1e-9);
}

// With y growing downwards the vector is (-length x sin, length x cos): at 45 degrees and length
// 10 that is -7.07 across and 7.07 down.
TEST_F(EmitterTest, VectorFromAngleTurnsClockwiseFromStraightDown) {
  struct Case {
    double angle;
    Point v;
  } cases[] = {{0, {0, 10}}, {90, {-10, 0}}, {180, {0, -10}}, {270, {10, 0}}, {45, {-7.0710678, 7.0710678}}};
  for (const Case& c : cases) {
    Point v = classEffect::Emitter::VecFromAngleFixed(c.angle, 10);
    EXPECT_NEAR(v.x, c.v.x, 1e-6) << c.angle;
    EXPECT_NEAR(v.y, c.v.y, 1e-6) << c.angle;
  }
  Point unit = classEffect::Emitter::VecFromAngleFixed(0);
  EXPECT_NEAR(unit.y, 1, 1e-12);
}

TEST_F(EmitterTest, AnyEmittersStopEndsTheSeriesStartedLast) {
  auto a = createEmitter(callersOptions());
  auto b = createEmitter(callersOptions());
  a->start(burst(1, 200));
  rt->advanceTo(200);
  EXPECT_EQ(particles(), 2u);
  // B never started anything; its stop works because the repeat is shared by all emitters. Had A's
  // gone on, there would be 6 particles at 1000, as none ends before 1500.
  b->stop();
  rt->advanceTo(1000);
  EXPECT_EQ(particles(), 2u) << "B's stop ended A's bursts";
}

TEST_F(EmitterTest, ASecondStartEndsTheRunningRepeatSoOneStopEndsEverything) {
  auto a = createEmitter(callersOptions());
  auto b = createEmitter(callersOptions());
  auto other = newGroup(&rt->stage());
  a->start(burst(1, 200));
  StartOptions s = burst(1, 300);
  s.groupEffect = other;
  b->start(s);
  // B bursts at 0, 300 and 600, which makes 3. A's repeat would have added particles at 200, 400
  // and 600, so a count of 1 shows it was replaced.
  rt->advanceTo(600);
  EXPECT_EQ(particles(), 1u) << "A's repeat ended at B's start";
  EXPECT_EQ(other->numChildren(), 3u);
  a->stop();
  // The last flight began at 600 and ends at 2100, well before this.
  rt->advanceTo(3000);
  EXPECT_EQ(particles(), 0u);
  EXPECT_EQ(other->numChildren(), 0u);
  EXPECT_EQ(rt->counts().timers, 0) << "no repeat is left firing";
}

TEST_F(EmitterTest, ARepeatNeverDrawsIntoARemovedGroup) {
  auto e = createEmitter(callersOptions());
  e->start(burst(5, 200));
  rt->advanceTo(300);
  std::weak_ptr<Group> weak = group;
  group->remove();
  // The fixture gives up its own reference too, so the group is not kept alive by the test while
  // the repeat is still due at 400.
  group.reset();
  rt->advanceTo(5000);
  EXPECT_EQ(rt->counts().timers, 0) << "the repeat ended with its group";
  EXPECT_EQ(rt->counts().tweens, 0) << "flights ended with their particles";
  EXPECT_EQ(classEffect::runningFlights(), 0u);
  e->stop();  // harmless afterwards
}

TEST_F(EmitterTest, WithoutAnObjectNothingIsMadeButTheRepeatRunsUntilStop) {
  auto e = createEmitter(callersOptions());
  StartOptions s = burst(5, 200);
  s.object = nullptr;
  e->start(s);
  rt->advanceTo(1000);
  EXPECT_EQ(particles(), 0u);
  EXPECT_TRUE(classEffect::repeatRunning());
  e->stop();
  EXPECT_FALSE(classEffect::repeatRunning());
}

TEST_F(EmitterTest, ADeactivatedEmitterMakesNothingUntilActivatedAgain) {
  auto e = createEmitter(callersOptions());
  e->start(burst(2, 200));
  e->Deactivate();
  rt->advanceTo(400);
  // The fires at 200 and 400 made nothing, yet they did not end the repeat.
  EXPECT_EQ(particles(), 2u) << "the repeat fired emptily";
  e->Activate();
  // Activating makes no burst of its own: the next pair comes at 600, in the rhythm set by the
  // start at 0.
  rt->advanceTo(600);
  EXPECT_EQ(particles(), 4u);
  e->stop();
}

TEST_F(EmitterTest, DestroyFreezesEveryFlightWhereItStandsAndDeactivates) {
  auto a = createEmitter(callersOptions());
  auto b = createEmitter(callersOptions());
  a->start(burst(3, 200));
  a->stop();
  rt->advanceTo(750);
  auto ps = particlesIn(*group);
  std::vector<Point> at;
  for (auto& p : ps) at.push_back({p->x, p->y});
  // The flights belong to A, yet B's destroy cuts them, because flights are shared as the repeat
  // is. Only the active flag is B's own.
  b->destroy();
  EXPECT_FALSE(b->isActive);
  EXPECT_TRUE(a->isActive);
  // Far beyond the 1500 ms at which uncut flights would have ended and taken their particles with
  // them.
  rt->advanceTo(5000);
  ASSERT_EQ(particles(), 3u) << "cut flights leave their particles in place";
  for (size_t i = 0; i < ps.size(); ++i) {
    EXPECT_EQ(ps[i]->x, at[i].x);
    EXPECT_EQ(ps[i]->y, at[i].y);
    EXPECT_NEAR(ps[i]->alpha(), 0.5, 1e-9);
  }
}

TEST_F(EmitterTest, WithoutAGroupParticlesGoIntoANewGroupOnTopOfTheDisplay) {
  auto e = createEmitter(callersOptions());
  StartOptions s = burst(3, 200);
  s.groupEffect = nullptr;
  e->start(s);
  e->stop();
  // The last child of the stage is the one drawn on top.
  auto top = std::dynamic_pointer_cast<Group>(rt->stage().child(rt->stage().numChildren() - 1));
  ASSERT_TRUE(top);
  EXPECT_NE(top, group);
  EXPECT_EQ(particlesIn(*top).size(), 3u);
}

TEST_F(EmitterTest, TheObjectIsReadAnewAtEveryBurst) {
  auto e = createEmitter();  // effect1 starts exactly on the object's position
  e->start(burst(1, 200));
  // Moved after the first burst, so ps[0] left from the old place and only ps[1], made at 200, can
  // show the new one.
  object->setPosition(500, 100);
  rt->advanceTo(200);
  auto ps = particlesIn(*group);
  ASSERT_EQ(ps.size(), 2u);
  EXPECT_EQ(ps[1]->x, 500);
  EXPECT_EQ(ps[1]->y, 100);
  e->stop();
}

TEST_F(EmitterTest, AScreenCentredBurstStartsOnTheObjectAsSeenWhateverGroupItDrawsInto) {
  // The object sits in a scaled, moved content group; the burst draws into a plain group on the stage.
  auto content = newGroup(&rt->stage());
  // On screen the object's centre is at 25 + 0.9375 x 400 = 400 and 48 + 0.8 x 300 = 288. In the
  // layer, moved by 10, 20 and doubled, that point is 195, 134, so using the object's own x and y
  // would miss it.
  content->setPosition(25, 48);
  content->setScale(0.9375, 0.8);
  auto thing = box(400, 300, 100, 50, content.get());
  Bounds seen = thing->screenBounds();
  auto layer = newGroup(&rt->stage());
  layer->setPosition(10, 20);
  layer->setScale(2);

  auto e = createEmitter(callersOptions());
  StartOptions s;
  s.groupEffect = layer;
  s.object = thing;
  s.number = 60;
  s.origin = Origin::screenCentre;
  e->start(s);
  e->stop();
  auto ps = particlesIn(*layer);
  ASSERT_EQ(ps.size(), 60u);
  Point centre = layer->toLocal(seen.centre());
  double halfW = seen.width() / 2 / 2, halfH = seen.height() / 2 / 2;  // the layer doubles everything
  std::vector<Point> starts;
  for (auto& p : ps) {
    EXPECT_GE(p->x, centre.x - halfW - 1e-9);
    EXPECT_LE(p->x, centre.x + halfW + 1e-9);
    EXPECT_GE(p->y, centre.y - halfH - 1e-9);
    EXPECT_LE(p->y, centre.y + halfH + 1e-9);
    starts.push_back({p->x, p->y});
  }
  rt->advanceTo(750);
  for (size_t i = 0; i < ps.size(); ++i) {
    Point target{starts[i].x + 2 * (ps[i]->x - starts[i].x), starts[i].y + 2 * (ps[i]->y - starts[i].y)};
    double d = std::hypot(target.x - centre.x, target.y - centre.y);
    // Measured in the layer's own units, so the flights look twice as long on screen.
    EXPECT_GE(d, 70 - 1e-6);
    EXPECT_LE(d, 130 + 1e-6);
  }
}

TEST(EmitterRounding, FractionalBoundsDrawTheWholeNumbersBetweenThem) {
  Runtime rt;
  for (int i = 0; i < 200; ++i) {
    // The ends are rounded inwards: -12.5 to 12.5 allows -12 to 12, and 73.5 to 136.5 below allows
    // 74 to 136.
    long v = engine::wholeBetween(-12.5, 12.5);
    EXPECT_GE(v, -12);
    EXPECT_LE(v, 12);
    long d = engine::wholeBetween(105 - 31.5, 105 + 31.5);
    EXPECT_GE(d, 74);
    EXPECT_LE(d, 136);
  }
  // Rounding inwards would leave 3 to 2, an empty range; the middle, 2.4, rounds to 2.
  EXPECT_EQ(engine::wholeBetween(2.2, 2.6), 2) << "no whole number between: the middle, rounded";
  EXPECT_EQ(engine::wholeBetween(0, 0), 0);
}
