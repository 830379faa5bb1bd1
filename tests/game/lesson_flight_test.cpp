// A card's flight onto a hidden target: where and when it lands on every screen shape, the swap of a right
// card, and each way a wrong card is sent home.
#include <gtest/gtest.h>

#include "class/classEffect.hpp"
#include "class/classFunction/aspect.hpp"
#include "class/init.hpp"
#include "engine/shapes.hpp"
#include "tests/game/probe_lesson.hpp"

namespace {

// Flies cards onto a hidden target in a probe lesson and checks the landing and what follows it.
// The build callback puts the cards, their homes and the target into a shared Cards; a tap says
// the card's numeral and starts a flight lasting 500 ms longer than the voice. The landing
// callback records time, place and scale, then either swaps the right card for the target and
// solves the lesson, or sends a wrong card home. The demonstration flies the right card without a
// tap.
constexpr double kFrame = 1000.0 / 60;

// Three cards in a side group at the origin; card 1 is right. The target is hidden in the content.
struct Cards {
  std::shared_ptr<engine::Group> side;
  std::vector<std::shared_ptr<engine::Rect>> cards;
  std::vector<Home> homes;
  std::shared_ptr<engine::Rect> target;
  // Read at the landing of a wrong card, so a test sets it before the tap.
  SendBack how;
  double landed = -1;
  // Where the card stood on screen, and its scale, as it landed.
  engine::Point landedAt;
  double landedScaleX = 0, landedScaleY = 0;
};

std::function<void(ProbeLesson&)> cardsLesson(std::shared_ptr<Cards> c) {
  return [c](ProbeLesson& l) {
    l.onBuild = [c](ProbeLesson& l) {
      c->target = engine::newRect(l.content.get(), 420, 150, 40, 40);
      // Even while hidden, the target's bounds give the flight its aim.
      c->target->visible = false;
      c->side = l.sideGroup(ProbeLesson::SidePlacement::origin);
      for (int i = 0; i < 3; ++i) {
        auto card = engine::newRect(c->side.get(), 260 + 200 * i, 395, 80, 80);
        card->setScale(0.5);
        classFunction::changePosition(card);
        c->cards.push_back(card);
        // Taken after changePosition, so the home holds the numbers the card rests at on this
        // screen shape.
        c->homes.push_back(Home::of(*card));
        l.onTap(card, [c, &l, i] {
          auto& me = c->cards[static_cast<size_t>(i)];
          l.acknowledge(me, {.burstGroup = c->side});
          // Card i says i + 3, so cards[1] says numbers/4. If that clip lasts 700 ms, the flight
          // lasts 1200.
          double v = l.say("numbers", std::to_string(i + 3));
          l.flight.fly(me, {.target = c->target, .time = 500 + v, .scale = 0.36}, [c, &l, i] {
            // Recorded before the branches below, because swapIn puts the card home at once.
            c->landed = engine::runtime().now();
            auto& card = c->cards[static_cast<size_t>(i)];
            c->landedAt = card->screenBounds().centre();
            c->landedScaleX = card->xScale;
            c->landedScaleY = card->yScale;
            if (i == 0) {
              Flight::swapIn(*card, c->homes[0], *c->target);
              l.solve(Solver::child);
            } else {
              l.flight.sendBack(card, c->homes[static_cast<size_t>(i)], c->how);
            }
          });
        });
      }
    };
    l.onDemo = [c](ProbeLesson& l) {
      double v = l.say("numbers", "3");
      // No tap was acknowledged here, so the flight gets a burst group and starts the hearts
      // itself.
      l.flight.fly(c->cards[0], {.target = c->target, .time = 500 + v, .scale = 0.36, .burstGroup = c->side},
                   [c, &l] {
                     Flight::swapIn(*c->cards[0], c->homes[0], *c->target);
                     l.solve(Solver::demo);
                   });
    };
  };
}

struct ScreenCase {
  int width, height;
};

class FlightOnScreens : public ProbeTest, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  // gtest constructs the fixture before SetUp and the test body, so the size is set before the
  // lesson opens.
  FlightOnScreens() { screen = {GetParam().width, GetParam().height}; }
};

TEST_P(FlightOnScreens, ACardLandsOnTheTargetsCentreAtItsScaleWhenTheVoiceHasEnded) {
  auto c = std::make_shared<Cards>();
  ASSERT_TRUE(openProbe({}, cardsLesson(c)));
  const double v = clipLength("numbers/4");
  ASSERT_GT(v, 0);
  tapObject(c->cards[1]);
  const double tapped = rt->now();
  // Still on its way just before its time is up.
  rt->advanceTo(tapped + 500 + v - kFrame);
  EXPECT_LT(c->landed, 0);
  EXPECT_TRUE(advanceUntil([&] { return c->landed >= 0; }, 100));
  EXPECT_NEAR(c->landed, tapped + 500 + v, 0.5);
  // The card sits in the side group and the target in the content, so their own coordinates can
  // differ for one and the same place; the screen is the common measure.
  const auto aim = c->target->screenBounds().centre();
  EXPECT_NEAR(c->landedAt.x, aim.x, 1e-6);
  EXPECT_NEAR(c->landedAt.y, aim.y, 1e-6);
  EXPECT_DOUBLE_EQ(c->landedScaleX, 0.36);
  EXPECT_DOUBLE_EQ(c->landedScaleY, 0.36);
  // The hearts began with the tap and stop as it lands.
  EXPECT_NEAR(firstEventAfter("burst", tapped), tapped, 0.5);
  EXPECT_NEAR(firstEventAfter("burstStop", tapped), tapped + 500 + v, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Screens, FlightOnScreens,
                         ::testing::Values(ScreenCase{800, 480}, ScreenCase{1024, 768}, ScreenCase{1920, 1080}),
                         [](const auto& info) {
                           // gtest names may hold only letters, digits and underscores, hence a
                           // name such as 800x480.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

using FlightTest = ProbeTest;

TEST_F(FlightTest, ARightCardGoesHomeUnseenAndTheTargetShows) {
  auto c = std::make_shared<Cards>();
  ASSERT_TRUE(openProbe({}, cardsLesson(c)));
  tapObject(c->cards[0]);
  ASSERT_TRUE(advanceUntil([&] { return c->landed >= 0; }, 5000));
  EXPECT_FALSE(c->cards[0]->visible);
  EXPECT_TRUE(c->target->visible);
  EXPECT_DOUBLE_EQ(c->cards[0]->x, c->homes[0].x);
  EXPECT_DOUBLE_EQ(c->cards[0]->y, c->homes[0].y);
  // It landed at 0.36, so 0.5 shows that swapIn restored the scale as well as the place.
  EXPECT_DOUBLE_EQ(c->cards[0]->xScale, 0.5);
  EXPECT_EQ(lesson()->phase(), LessonPhase::celebrating);
}

TEST_F(FlightTest, TheDemonstrationsFlightStartsItsOwnHeartsEvery200Ms) {
  auto c = std::make_shared<Cards>();
  ASSERT_TRUE(openProbe({}, cardsLesson(c)));
  rt->advance(39000);
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::demonstrating; }, 5000));
  const double start = rt->now();
  // The wait may see the new phase up to a frame after the burst was logged, so the search starts
  // one frame early.
  ASSERT_NEAR(firstEventAfter("burst", start - kFrame), start, kFrame);
  EXPECT_TRUE(classEffect::repeatRunning());
  ASSERT_TRUE(advanceUntil([&] { return c->target->visible; }, 5000));
  EXPECT_FALSE(classEffect::repeatRunning());
  EXPECT_FALSE(c->cards[0]->visible);
}

// Each way home: the comfort `rest` after the landing, the flight home `pause` after the comfort, lasting
// `time`; kComfortLength stands for the comfort's own length.
struct SendBackCase {
  const char* name;
  SendBack how;
};

class SendBackWays : public ProbeTest, public ::testing::WithParamInterface<SendBackCase> {};

TEST_P(SendBackWays, AWrongCardRestsIsComfortedFliesHomeAndOnlyThenTheLessonOpens) {
  auto c = std::make_shared<Cards>();
  c->how = GetParam().how;
  ASSERT_TRUE(openProbe({}, cardsLesson(c)));
  tapObject(c->cards[2]);
  ASSERT_TRUE(advanceUntil([&] { return c->landed >= 0; }, 5000));
  const double landed = c->landed;
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("comfort").empty(); }, 5000));
  auto comfort = lessonEvents("comfort").front();
  EXPECT_NEAR(comfort.t, landed + c->how.rest, 0.5);
  const double d = std::stod(comfort.detail);
  // The comfort's length is taken from its event. For homeOverTheComfort with d = 1500, pause is 0
  // and time 1500, so the lesson opens 1500 ms after the comfort.
  const double pause = c->how.pause == SendBack::kComfortLength ? d : c->how.pause;
  const double time = c->how.time == SendBack::kComfortLength ? d : c->how.time;
  // Resting on the target until the flight home begins.
  if (pause > kFrame) {
    // One frame before the flight home; when the pause is no longer than a frame there is no such
    // moment to sample.
    rt->advanceTo(comfort.t + pause - kFrame);
    EXPECT_NEAR(c->cards[2]->x, Flight::landingPoint(*c->cards[2], *c->target).x, 1e-6);
  }
  EXPECT_TRUE(INIT.lockScene->visible);
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::open; }, 10000));
  // rest1000Comfort1000Home500 opens 1000 + 1000 + 500 = 2500 ms after the landing, give or take
  // the frame in which the phase is noticed.
  EXPECT_NEAR(rt->now(), comfort.t + pause + time, kFrame + 0.5);
  EXPECT_DOUBLE_EQ(c->cards[2]->x, c->homes[2].x);
  EXPECT_DOUBLE_EQ(c->cards[2]->y, c->homes[2].y);
  EXPECT_DOUBLE_EQ(c->cards[2]->xScale, c->homes[2].xScale);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_TRUE(lessonEvents("count").empty());
  // The same card can be chosen again.
  c->landed = -1;
  tapObject(c->cards[2]);
  // The busy phase shows that the tap was taken, so the card is live again.
  EXPECT_EQ(lesson()->phase(), LessonPhase::busy);
}

// The rows below give rest, pause and time in that order.
constexpr double D = SendBack::kComfortLength;
INSTANTIATE_TEST_SUITE_P(Ways, SendBackWays,
                         ::testing::Values(SendBackCase{"homeOverTheComfort", {0, 0, D}},
                                           SendBackCase{"restTheComfortThenHomeIn500", {0, D, 500}},
                                           SendBackCase{"rest1000Comfort1000Home500", {1000, 1000, 500}},
                                           SendBackCase{"rest500Comfort1000Home500", {500, 1000, 500}},
                                           SendBackCase{"comfort1000Home500", {0, 1000, 500}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
