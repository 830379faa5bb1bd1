// The backing of a dimmed thing: a darker copy of it under it, so that what lies behind does not show through,
// following the thing's place, size and alpha, taking no touches and adding nothing to its group's box.
#include "class/lesson/backing.hpp"

#include <gtest/gtest.h>

#include "engine/shapes.hpp"
#include "tests/game/lesson_pixels.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using engine::Color;

struct Rgb {
  double r, g, b;
};
Rgb rgbOf(uint32_t p) { return {double((p >> 16) & 255), double((p >> 8) & 255), double(p & 255)}; }
// c over what lies under it at alpha a, in 0..255.
Rgb over(Color c, double a, Rgb under) {
  return {c.r * 255 * a + under.r * (1 - a), c.g * 255 * a + under.g * (1 - a), c.b * 255 * a + under.b * (1 - a)};
}
::testing::AssertionResult near(Rgb got, Rgb want, double tol = 3) {
  if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r
                                       << ", " << want.g << ", " << want.b << ")";
}

const Color kRed = Color::rgb255(229, 57, 53);
const Rgb kBlackRgb{0, 0, 0};

class BackingTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    group = engine::newGroup(&rt->stage());
    thing = engine::newRect(group.get(), 400, 240, 100, 80);
    thing->setFillColor(kRed);
  }
  Rgb at(int x, int y) { return rgbOf(lessonPixels::drawStage(*rt).at(x, y)); }
  // The backing of the red thing at alpha a, over the black behind.
  Rgb shade(double a = 1) const {
    const double k = lessonKit::kBackingShade;
    return over(Color{kRed.r * k, kRed.g * k, kRed.b * k, 1}, a, kBlackRgb);
  }

  std::shared_ptr<engine::Group> group;
  std::shared_ptr<engine::Rect> thing;
};

TEST_F(BackingTest, ADimmedThingShowsOverADarkerCopyOfItselfInsteadOfWhatLiesBehind) {
  thing->setAlpha(0.6);
  EXPECT_TRUE(near(at(400, 240), over(kRed, 0.6, kBlackRgb))) << "unbacked, the black behind shows through";
  auto backing = lessonKit::backThing(thing);
  ASSERT_TRUE(backing);
  EXPECT_EQ(group->child(0), backing) << "just under the thing";
  EXPECT_EQ(group->child(1), thing);
  EXPECT_TRUE(near(at(400, 240), over(kRed, 0.6, shade())));
  EXPECT_TRUE(near(at(300, 240), kBlackRgb)) << "nothing outside the thing";
}

// Dimmed, a red thing is a deeper red: its channels keep their proportions, so it reads neither salmon nor pink,
// and it is still plainly darker than when lit.
TEST_F(BackingTest, ADimmedThingKeepsItsOwnColour) {
  lessonKit::backThing(thing);
  for (double a : {0.5, 0.6, 0.8}) {
    thing->setAlpha(a);
    const Rgb got = at(400, 240);
    EXPECT_NEAR(got.g / got.r, kRed.g / kRed.r, 0.03) << "alpha " << a;
    EXPECT_NEAR(got.b / got.r, kRed.b / kRed.r, 0.03) << "alpha " << a;
    EXPECT_LT(got.r, kRed.r * 255 * 0.95) << "alpha " << a;
  }
}

// Wholly opaque from half the thing's alpha up; below it fades with the thing, to nothing at 0.
TEST_F(BackingTest, TheBackingFollowsTheThingsAlpha) {
  lessonKit::backThing(thing);
  const struct { double thing, backing; } cases[] = {{1, 1}, {0.8, 1}, {0.5, 1}, {0.25, 0.5}, {0.1, 0.2}, {0, 0}};
  for (const auto& c : cases) {
    thing->setAlpha(c.thing);
    EXPECT_TRUE(near(at(400, 240), over(kRed, c.thing, shade(c.backing)))) << "thing at " << c.thing;
  }
  // A hidden thing takes its backing with it, and so does a faded group.
  thing->setAlpha(0.6);
  thing->visible = false;
  EXPECT_TRUE(near(at(400, 240), kBlackRgb));
  thing->visible = true;
  group->setAlpha(0.5);
  EXPECT_TRUE(near(at(400, 240), over(kRed, 0.3, shade(0.5))));
}

TEST_F(BackingTest, TheBackingFollowsTheThingsPlaceAndSizeAndEndsWithIt) {
  thing->setAlpha(0.6);
  lessonKit::backThing(thing);
  thing->x = 200;
  thing->setScale(2, 1);
  EXPECT_TRUE(near(at(200, 240), over(kRed, 0.6, shade())));
  EXPECT_TRUE(near(at(110, 240), over(kRed, 0.6, shade()))) << "stretched with it";
  EXPECT_TRUE(near(at(400, 240), kBlackRgb)) << "nothing left where it stood";
  thing->remove();
  EXPECT_TRUE(near(at(200, 240), kBlackRgb));
}

TEST_F(BackingTest, TheBackingTakesNoTouchAndAddsNothingToItsGroupsBox) {
  auto other = engine::newRect(group.get(), 600, 100, 20, 20);
  const engine::Bounds before = group->screenBounds();
  const engine::Bounds local = group->localBox();
  auto backing = lessonKit::backThing(thing);
  EXPECT_EQ(group->screenBounds(), before);
  EXPECT_EQ(group->localBox(), local);
  EXPECT_EQ(rt->hitTest(400, 240), thing);
  thing->visible = false;
  EXPECT_EQ(rt->hitTest(400, 240), nullptr);
  EXPECT_EQ(lessonKit::backThing(std::make_shared<engine::Rect>(10, 10)), nullptr) << "no parent, no backing";
}

}  // namespace
