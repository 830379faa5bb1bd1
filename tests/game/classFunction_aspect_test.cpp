/*
 * Turns pixel sizes into a correction factor and an offset for each axis, then checks what these
 * do to objects, zooms and layout. The design space is 800 x 480, and loadAspect derives the
 * factors in INIT and the offsets dxPosition and dyPosition from the current pixel size. It
 * therefore has to run after each change of size and before changeRatio or changePosition uses
 * them. The layout tests below measure or scale single objects, and include missing objects and
 * objects without size.
 */
#include "class/classFunction/aspect.hpp"

#include "class/classFunction/layout.hpp"
#include "class/init.hpp"
#include "engine/picture.hpp"
#include "engine/shapes.hpp"
#include "tests/support/game_fixture.hpp"

using namespace classFunction;

using Aspect = GameTest;

TEST_F(Aspect, FactorsAndOffsetsForScreenShapes) {
  struct Case {
    int w, h;
    double x, y, dx, dy;
  };
  // The axis with room to spare is shrunk by the ratio of the two shapes, and half of what is left
  // over becomes its offset. For 1920 x 1080 that is (5/3) / (16/9) = 0.9375 and (800 - 750) / 2 =
  // 25; for 1024 x 768 it is (4/3) / (5/3) = 0.8 and (480 - 384) / 2 = 48.
  const Case cases[] = {
      {1920, 1080, 0.9375, 1, 25, 0},
      {1024, 768, 1, 0.8, 0, 48},
      {800, 480, 1, 1, 0, 0},
      {1600, 960, 1, 1, 0, 0},     // exactly 5:3
      {2400, 1080, 0.75, 1, 100, 0},  // a long phone: 20:9
      {1280, 1024, 1, 0.75, 0, 60},
  };
  for (const Case& c : cases) {
    rt->setPixelSize(c.w, c.h);
    loadAspect();
    EXPECT_NEAR(INIT.contentScaleX, c.x, 1e-12) << c.w << "x" << c.h;
    EXPECT_NEAR(INIT.contentScaleY, c.y, 1e-12) << c.w << "x" << c.h;
    EXPECT_NEAR(dxPosition, c.dx, 1e-9) << c.w << "x" << c.h;
    EXPECT_NEAR(dyPosition, c.dy, 1e-9) << c.w << "x" << c.h;
    // At most one axis is corrected, and neither on a 5:3 screen.
    EXPECT_TRUE(INIT.contentScaleX == 1 || INIT.contentScaleY == 1);
  }
}

// changeRatio multiplies each scale by its own axis's factor, whichever of the two differs from 1.
TEST_F(Aspect, ChangeRatioCorrectsEachAxisByItsOwnFactorOnEveryScreenShape) {
  const std::pair<int, int> screens[] = {{1920, 1080}, {1024, 768}, {800, 480}, {2400, 1080}, {1280, 1024}};
  for (const auto& [w, h] : screens) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    rt->setPixelSize(w, h);
    loadAspect();
    auto r = engine::newRect(&rt->stage(), 0, 0, 100, 100);
    // Unequal scales of its own show that the factor multiplies what is there instead of replacing
    // it, and that the axes are not mixed up.
    r->setScale(0.5, 0.4);
    changeRatio(r);
    EXPECT_NEAR(r->xScale, 0.5 * INIT.contentScaleX, 1e-12);
    EXPECT_NEAR(r->yScale, 0.4 * INIT.contentScaleY, 1e-12);
    // Drawn at the screen's own pixel scale, the corrected square is as wide as it is high.
    const engine::Bounds b = r->screenBounds();
    // Dividing by the runtime's scale and by the object's own scale leaves only the effect of the
    // correction, which must be the same on both axes.
    EXPECT_NEAR(b.width() / rt->contentScaleX() / 0.5, b.height() / rt->contentScaleY() / 0.4, 1e-9);
    r->remove();
  }
}

class AspectOnWideScreen : public GameTest {
 protected:
  // The constructor runs before SetUp, so the size is in place when the fixture loads the factors,
  // and these tests need not call loadAspect.
  AspectOnWideScreen() { screen = {1920, 1080}; }
};

TEST_F(AspectOnWideScreen, TheFixtureTakesTheFactorsFromThePixelSize) {
  EXPECT_NEAR(INIT.contentScaleX, 0.9375, 1e-12);
  EXPECT_DOUBLE_EQ(INIT.contentScaleY, 1);
  EXPECT_NEAR(dxPosition, 25, 1e-9);
  EXPECT_NEAR(dyPosition, 0, 1e-9);
}

TEST_F(AspectOnWideScreen, ChangeRatioAfterTheObjectsOwnScale) {
  auto r = engine::newRect(&rt->stage(), 0, 0, 100, 100);
  r->setScale(0.5, 0.4);
  changeRatio(r);
  EXPECT_DOUBLE_EQ(r->xScale, 0.5 * INIT.contentScaleX);
  EXPECT_NEAR(r->xScale, 0.5 * 0.9375, 1e-12);
  EXPECT_DOUBLE_EQ(r->yScale, 0.4);
  // A missing object is accepted. The cast only gives the null a type.
  changeRatio(static_cast<engine::DisplayObject*>(nullptr));
}

TEST_F(AspectOnWideScreen, ACorrectedContentGroupPutsItsPointsWhereTheFormulaSays) {
  auto content = engine::newGroup(&rt->stage());
  auto dot = engine::newRect(content.get(), 600, 120, 2, 2);
  changeRatio(content);
  // Scale and offset together map a design point to the screen: 600 * 0.9375 + 25 = 587.5, while y
  // stays 120.
  changePosition(content);
  EXPECT_NEAR(content->x, 25, 1e-9);
  EXPECT_NEAR(content->y, 0, 1e-9);
  engine::Point p = getRealXY(dot);
  EXPECT_NEAR(p.x, 600 * INIT.contentScaleX + dxPosition, 1e-9);
  EXPECT_NEAR(p.y, 120 * INIT.contentScaleY + dyPosition, 1e-9);
  // The centre of the design space stays on the screen's centre.
  EXPECT_NEAR(content->toStage({400, 240}).x, 400, 1e-9);
}

TEST_F(Aspect, OnA53ScreenNothingChanges) {
  auto r = engine::newRect(&rt->stage(), 10, 20, 100, 100);
  r->setScale(0.7);
  changeRatio(r);
  changePosition(r);
  // Exact comparison is right here, since a factor of 1 and an offset of 0 leave no rounding.
  EXPECT_EQ(r->xScale, 0.7);
  EXPECT_EQ(r->yScale, 0.7);
  EXPECT_EQ(r->x, 10);
  EXPECT_EQ(r->y, 20);
}

TEST_F(Aspect, ZoomToTargets) {
  struct Case {
    ZoomTarget target;
    double x, y, scale;
  };
  // The target is brought to the screen's centre, x = 400 - 400 * 2 = -400, but the group may not
  // uncover an edge, so x is held between 800 - 800 * scale and 0. For {10, 10, 2} the 380 becomes
  // 0; for {790, 470, 2} the -1180 becomes -800. At zoom 1 there is no room to move, so {600, 100}
  // stays at 0.
  const Case cases[] = {
      {{0, 0, 1}, 0, 0, 1},
      {{400, 240, 2}, -400, -240, 2},
      {{10, 10, 2}, 0, 0, 2},
      {{790, 470, 2}, -800, -480, 2},  // held at the far edges
      {{600, 100}, 0, 0, 1},           // zoom 1 when absent
  };
  for (const Case& c : cases) {
    auto g = engine::newGroup(&rt->stage());
    // An odd starting place and scale show that the zoom ends on absolute values, whatever the
    // group had before.
    g->setPosition(-123, 45);
    g->setScale(1.5);
    engine::TweenId id = zoomTo(g, c.target);
    ASSERT_TRUE(id);
    rt->advance(500);
    EXPECT_TRUE(rt->running(id));
    // Linear: halfway there at 500 ms.
    EXPECT_NEAR(g->x, (-123 + c.x) / 2, 1e-6);
    rt->advance(500);
    EXPECT_FALSE(rt->running(id));
    EXPECT_DOUBLE_EQ(g->x, c.x);
    EXPECT_DOUBLE_EQ(g->y, c.y);
    EXPECT_DOUBLE_EQ(g->xScale, c.scale);
    EXPECT_DOUBLE_EQ(g->yScale, c.scale);
    g->remove();
  }
}

// ---- layout helpers

using Layout = GameTest;

TEST_F(Layout, GetRealXYIsTheCentreOfTheBoundsOnScreen) {
  EXPECT_EQ(getRealXY(static_cast<engine::DisplayObject*>(nullptr)), (engine::Point{0, 0}));
  auto g = engine::newGroup(&rt->stage());
  g->setPosition(100, 50);
  g->setScale(2);
  auto r = engine::newRect(g.get(), 10, 20, 30, 10);
  r->anchorX = 0;  // left edge at 10: box 10..40 x 15..25 in the group
  // Neither transparency nor being hidden keeps an object from being measured.
  r->setAlpha(0);
  r->visible = false;
  EXPECT_EQ(getRealXY(r), (engine::Point{100 + 2 * 25, 50 + 2 * 20}));
}

TEST_F(Layout, ResizeFitsTheLongerSideOnScreen) {
  auto g = engine::newGroup(&rt->stage());
  g->setScale(2);
  auto r = engine::newRect(g.get(), 0, 0, 100, 50);  // shown 200 x 100
  r->setScale(1, 1);
  // The scale of the group counts too: the longer side is shown 200 wide, so the object's own
  // scale becomes 50 / 200 = 0.25.
  resize(*r, 50);
  EXPECT_DOUBLE_EQ(r->xScale, 0.25);
  EXPECT_DOUBLE_EQ(r->yScale, 0.25);
  auto tall = engine::newRect(&rt->stage(), 0, 0, 30, 120);
  resize(*tall);  // size 50 when absent, by the height
  EXPECT_DOUBLE_EQ(tall->yScale * 120, 50);
  auto square = engine::newRect(&rt->stage(), 0, 0, 90, 90);
  resize(*square, 90);
  EXPECT_DOUBLE_EQ(square->xScale, 1);
  // An object without size has nothing to divide by and keeps its scale.
  auto none = engine::newRect(&rt->stage(), 0, 0, 0, 0);
  resize(*none, 90);
  EXPECT_EQ(none->xScale, 1);
}

TEST_F(Layout, ChangeRealSizeBySizeClass) {
  struct Case {
    double sizeClass;
    // Empty means that the call leaves the step out, which then is 0.25.
    std::optional<double> step;
    double factor;
  };
  const Case cases[] = {{1, 0.2, 0.6}, {2, 0.2, 0.8}, {3, 0.2, 1.0}, {1, {}, 0.5}, {2, {}, 0.75}, {3, {}, 1.0}};
  for (const Case& c : cases) {
    auto r = engine::newRect(&rt->stage(), 0, 0, 10, 10);
    r->setScale(0.5, 2);
    if (c.step) changeRealSize(*r, c.sizeClass, *c.step);
    else changeRealSize(*r, c.sizeClass);
    // Class 3 is full size and each class below takes one step off: class 1 with step 0.2 gives 1
    // - 2 * 0.2 = 0.6. The existing scale is multiplied, so its proportions stay.
    EXPECT_NEAR(r->xScale, 0.5 * c.factor, 1e-12);
    EXPECT_NEAR(r->yScale, 2 * c.factor, 1e-12);
  }
}

TEST_F(Layout, ScaleWidthAndHeight) {
  auto r = engine::newRect(&rt->stage(), 0, 0, 200, 50);
  r->setScale(3);
  // The earlier scale of 3 is replaced, not multiplied, and both axes take the same value: 100 /
  // 200 = 0.5 by the width, then 100 / 50 = 2 by the height.
  scaleWidth(*r, 100);
  EXPECT_DOUBLE_EQ(r->xScale, 0.5);
  EXPECT_DOUBLE_EQ(r->yScale, 0.5);
  scaleHeight(*r, 100);
  EXPECT_DOUBLE_EQ(r->xScale, 2);
  EXPECT_DOUBLE_EQ(r->yScale, 2);
  auto flat = engine::newRect(&rt->stage(), 0, 0, 0, 0);
  scaleWidth(*flat, 100);
  scaleHeight(*flat, 100);
  EXPECT_EQ(flat->xScale, 1);
}

TEST_F(Layout, TheLowestOnScreenEndsOnTop) {
  auto g = engine::newGroup(&rt->stage());
  auto a = engine::newRect(g.get(), 0, 300, 10, 10);
  auto b = engine::newRect(g.get(), 0, 100, 10, 10);
  auto c = engine::newRect(g.get(), 0, 200, 10, 10);
  auto other = engine::newRect(g.get(), 0, 0, 10, 10);  // not in the list: ends at the back
  // Later children are drawn over earlier ones, so the y values 300, 100, 200 end in the order b,
  // c, a, with the nearest object in front.
  setFrontBackArrayObject({a, b, c});
  EXPECT_EQ(g->child(0), other);
  EXPECT_EQ(g->child(1), b);
  EXPECT_EQ(g->child(2), c);
  EXPECT_EQ(g->child(3), a);
}

TEST_F(Layout, TouchObjectIsASquareOverTheLongerSide) {
  auto g = createTouchObject("images/bt/missing.png");  // a 64 x 64 placeholder
  ASSERT_EQ(g->numChildren(), 2u);
  auto area = std::dynamic_pointer_cast<engine::Picture>(g->child(0));
  auto pic = std::dynamic_pointer_cast<engine::Picture>(g->child(1));
  ASSERT_TRUE(area && pic);
  EXPECT_EQ(area->path(), INIT.imgEmpty);
  EXPECT_EQ(pic->path(), "images/bt/missing.png");
  double side = std::max(pic->width(), pic->height());
  // The empty picture makes the touch area square, with the visible picture centred on it at half
  // the side.
  EXPECT_EQ(area->width(), side);
  EXPECT_EQ(area->height(), side);
  EXPECT_EQ(g->localBox(), (engine::Bounds{0, 0, side, side}));
  EXPECT_EQ(pic->x, side / 2);
  EXPECT_EQ(pic->y, side / 2);
}
