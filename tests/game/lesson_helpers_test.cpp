// The flight into the mascot's cart on every screen shape, "show large and say", and the hop with the
// comfort at its three moments, on a small lesson of boxes.
#include <cmath>
#include <set>

#include "class/classCreate/cart.hpp"
#include "class/init.hpp"
#include "class/lesson/cart_flight.hpp"
#include "class/lesson/hop_comfort.hpp"
#include "class/lesson/show_large.hpp"
#include "engine/headless/driver.hpp"
#include "engine/picture.hpp"
#include "engine/shapes.hpp"
#include "tests/support/lesson_fixture.hpp"

using namespace engine::headless;

namespace {

constexpr LessonRow kHelpersRow{.scene = "scene.test.helpers"};

// A box that shows itself large, a box that hops when tapped, and an apple that goes into the cart.
class HelpersLesson : public LessonFrame {
 public:
  HelpersLesson() : LessonFrame(kHelpersRow) {}
  std::shared_ptr<engine::Rect> large, hopper, other;
  std::shared_ptr<engine::Picture> apple;
  HopRules hop;

  std::optional<Move> nextMove() const override { return Move{other, {}}; }
  void hopNow() { hop_.run(hopper, hop); }
  void lockForTest() { acknowledge(hopper, {.click = false}); }
  engine::TweenId intoCart(engine::Point landing, double ms, std::function<void()> landed) {
    auto id = cartFlight::flyIntoCart(apple, landing, "apple", ms, std::move(landed));
    keep(id);
    return id;
  }

 protected:
  void build() override {
    large = engine::newRect(content.get(), 150, 300, 100, 80);
    large->setScale(0.5);
    onTap(large, [this] { large_.run(large, {.at = {400, 240}, .scale = 0.9, .folder = "numbers", .name = "7"}); });
    hopper = engine::newRect(content.get(), 400, 300, 60, 60);
    other = engine::newRect(content.get(), 650, 300, 60, 60);
    onTap(other, [this] {
      acknowledge(other, {});
      solve(Solver::child);
    });
    apple = engine::newImage(content.get(), "images/fruits/apple.png");
    apple->setPosition(620, 120);
    apple->setScale(0.27);
    question.text = "Test";
    question.file = "voice_choice_quantity";
  }
  void demonstrate() override { solve(Solver::demo); }

 private:
  ShowLarge large_{*this};
  HopComfort hop_{*this};
};

class HelpersTest : public LessonTest {
 protected:
  void SetUp() override {
    LessonTest::SetUp();
    soundsOn();
    INIT.options["isAudioMusic"] = false;
    engine::scenes().registerScene(std::string(kHelpersRow.scene), [] { return std::make_unique<HelpersLesson>(); });
    open(std::string(kHelpersRow.scene));
    ASSERT_TRUE(advanceUntil([&] { return lesson() && lesson()->phase() == LessonPhase::open; }, 5000));
  }
  HelpersLesson& l() const { return *dynamic_cast<HelpersLesson*>(lesson()); }
};

// ---- the cart, at factors 1, (1, 0.8) and (0.9375, 1)

struct Screen {
  int w, h;
};

class CartScreens : public HelpersTest, public ::testing::WithParamInterface<Screen> {
 public:
  CartScreens() { screen = {GetParam().w, GetParam().h}; }
};

TEST_P(CartScreens, EveryLandingPointLiesInTheCartsOpeningAndTheItemLandsOnIt) {
  const engine::Bounds opening = INIT.cart->getRealBounds();
  const engine::Point centre = INIT.cart->screenBounds().centre();
  // The point's x runs over the whole numbers across the opening; its y is fixed.
  std::set<double> xs;
  for (int k = 0; k < 400; ++k) {
    engine::Point p = cartFlight::landingPoint();
    xs.insert(p.x - centre.x);
    EXPECT_NEAR(p.y, centre.y + opening.yMax - 16 / INIT.contentScaleY, 1e-9);
    EXPECT_GE(p.y, centre.y + opening.yMin);
    EXPECT_LE(p.y, centre.y + opening.yMax);
  }
  EXPECT_EQ(*xs.begin(), std::ceil(opening.xMin));
  EXPECT_EQ(*xs.rbegin(), std::floor(opening.xMax));
  EXPECT_EQ(xs.size(), size_t(std::floor(opening.xMax) - std::ceil(opening.xMin) + 1));

  // The flight, watched every millisecond: its last step lies within a millisecond's travel of the point.
  rt->setFrameStep(1);
  const engine::Point landing = cartFlight::landingPoint();
  const size_t copies = INIT.cart->itemList.size();
  int landed = 0;
  engine::Point lastSeen;
  l().intoCart(landing, 500, [&] { ++landed; });
  const engine::Point start = l().apple->screenBounds().centre();
  for (int ms = 0; ms < 499; ++ms) {
    rt->runFrame();
    lastSeen = l().apple->screenBounds().centre();
  }
  const double step = std::hypot(landing.x - start.x, landing.y - start.y) / 500;
  EXPECT_NEAR(lastSeen.x, landing.x, 1.5 * step + 1e-6);
  EXPECT_NEAR(lastSeen.y, landing.y, 1.5 * step + 1e-6);
  rt->advance(5);
  EXPECT_EQ(landed, 1);
  EXPECT_FALSE(l().apple->visible);
  EXPECT_DOUBLE_EQ(l().apple->x, landing.x);
  EXPECT_DOUBLE_EQ(l().apple->y, landing.y);
  EXPECT_DOUBLE_EQ(l().apple->xScale, cartFlight::kLandingScale);
  EXPECT_DOUBLE_EQ(l().apple->yScale, cartFlight::kLandingScale);
  // The cart keeps its own copy of the apple.
  ASSERT_EQ(INIT.cart->itemList.size(), copies + 1);
  EXPECT_EQ(INIT.cart->itemList.back()->path(), "images/fruits/apple.png");
}

INSTANTIATE_TEST_SUITE_P(Sizes, CartScreens, ::testing::Values(Screen{800, 480}, Screen{1024, 768}, Screen{1920, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// ---- show large and say

TEST_F(HelpersTest, AShownObjectGrowsSaysItsWordStaysForItAndGoesBack) {
  auto b = l().large;
  tapObject(b);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(lesson()->phase(), LessonPhase::busy);
  EXPECT_FALSE(lesson()->busy()) << "the busy flag is left alone";
  EXPECT_TRUE(lessonEvents("click").empty());
  EXPECT_TRUE(lessonEvents("burst").empty());
  EXPECT_EQ(lesson()->content->child(lesson()->content->numChildren() - 1), b);
  double start = rt->now();
  rt->advanceTo(start + 500 + 1);
  EXPECT_DOUBLE_EQ(b->x, 400);
  EXPECT_DOUBLE_EQ(b->y, 240);
  EXPECT_DOUBLE_EQ(b->xScale, 0.9);
  // It stays for the word's length, then goes back in 500 ms.
  EXPECT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::open; }, 5000));
  double said = -1, ended = -1;
  for (const auto& e : audioLog(3)) {
    if (e.key == "numbers/7" && e.event == engine::AudioEvent::play) said = e.t;
    if (e.key == "numbers/7" && e.event == engine::AudioEvent::complete) ended = e.t;
  }
  EXPECT_DOUBLE_EQ(said, start + 500);
  ASSERT_GT(ended, said);
  EXPECT_NEAR(rt->now(), ended + 500, 17);
  EXPECT_DOUBLE_EQ(b->x, 150);
  EXPECT_DOUBLE_EQ(b->y, 300);
  EXPECT_DOUBLE_EQ(b->xScale, 0.5);
  EXPECT_FALSE(INIT.lockScene->visible);
  // Again, after it is back.
  tapObject(b);
  EXPECT_EQ(lesson()->phase(), LessonPhase::busy);
}

TEST_F(HelpersTest, AnIdleCountdownEndingWhileAnObjectIsShownWaitsForItToGoBack) {
  // A finger rests on the box for 39.5 s, then lifts: the countdown, restarted by its touch-down, runs out
  // while the box is shown large.
  auto b = l().large;
  engine::Point c = b->screenBounds().centre();
  touchBegan(2, c.x, c.y);
  rt->advance(39500);
  touchEnded(2, c.x, c.y);
  EXPECT_EQ(lesson()->phase(), LessonPhase::busy);
  rt->advance(1000);
  EXPECT_EQ(lesson()->phase(), LessonPhase::busy) << "the demonstration must not cut the shown box short";
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::demonstrating; }, 5000));
  EXPECT_DOUBLE_EQ(b->x, 150);
  EXPECT_DOUBLE_EQ(b->xScale, 0.5);
  EXPECT_TRUE(INIT.lockScene->visible);
}

// ---- the hop: the comfort at once, later, or when the hop ends; home over the comfort or after it

struct HopCase {
  const char* name;
  HopRules rules;
};

class Hops : public HelpersTest, public ::testing::WithParamInterface<HopCase> {};

TEST_P(Hops, TheComfortComesAtItsMomentAndTheObjectIsBackWhereItStoodWhenTheLessonOpens) {
  const HopRules& r = GetParam().rules;
  l().hop = r;
  auto b = l().hopper;
  l().lockForTest();
  double start = rt->now();
  l().hopNow();
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("comfort").empty(); }, 5000));
  double hop = HopComfort::hopTime(r.hop);
  double comfortAt = r.comfortAt < 0 ? hop : r.comfortAt;
  EXPECT_NEAR(lessonEvents("comfort")[0].t, start + comfortAt, 17);
  double d = std::stod(lessonEvents("comfort")[0].detail);
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::open; }, 10000));
  double back = r.homeOverComfort ? d : d + 500;
  EXPECT_NEAR(rt->now(), start + comfortAt + back, 17);
  EXPECT_DOUBLE_EQ(b->x, 400);
  EXPECT_DOUBLE_EQ(b->y, 300);
  EXPECT_DOUBLE_EQ(b->rotation, 0);
  EXPECT_DOUBLE_EQ(b->xScale, 1);
  EXPECT_FALSE(INIT.lockScene->visible);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, Hops,
    ::testing::Values(HopCase{"AtOnceHomeOverIt", {.hop = 500, .comfortAt = 0, .homeOverComfort = true}},
                      HopCase{"LaterHomeAfterIt", {.hop = 700, .comfortAt = 900, .homeOverComfort = false}},
                      HopCase{"AtTheHopsEnd", {.hop = 800, .comfortAt = -1, .homeOverComfort = false}},
                      HopCase{"AHopOfNoTimeStillEnds", {.hop = 0, .comfortAt = -1, .homeOverComfort = true}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
