/*
 * Checks the display tree: child order, transforms, bounds, inherited visibility, removal and
 * lookup by name. Objects keep their own position, scale, rotation and alpha, and the stage values
 * are worked out through their parents, so the tests set plain numbers and compare the results
 * with sums done by hand. A box is placed by its centre and goes into the group passed last, or
 * stands by itself when none is given.
 */
#include "tests/support/engine_fixture.hpp"

using namespace engine;
using namespace engine::headless;

using Display = EngineTest;

TEST_F(Display, AddingTakesAChildOutOfItsOldParentAndKeepsItsNumbers) {
  auto a = newGroup(&rt->stage()), b = newGroup(&rt->stage());
  a->x = 100;
  auto r = box(5, 5, 10, 10, a.get());
  b->add(r);
  EXPECT_EQ(a->numChildren(), 0u);
  EXPECT_EQ(r->parent(), b.get());
  EXPECT_DOUBLE_EQ(r->x, 5);
  // The centre stays at 5 in the new parent, so the left edge is 5 - 5 = 0. The old parent's
  // offset of 100 is not carried over.
  EXPECT_DOUBLE_EQ(r->screenBounds().xMin, 0);
}

TEST_F(Display, InsertToFrontAndToBackOrderTheChildren) {
  auto g = newGroup(&rt->stage());
  auto a = box(0, 0, 1, 1, g.get()), b = box(0, 0, 1, 1, g.get()), c = box(0, 0, 1, 1, g.get());
  // The order goes from a, b, c to b, c, a; sending c to the back then gives c, b, a. Index 0 is
  // the back.
  a->toFront();
  EXPECT_EQ(g->child(2), a);
  c->toBack();
  EXPECT_EQ(g->child(0), c);
  auto d = std::make_shared<Rect>(1, 1);
  g->insert(1, d);
  EXPECT_EQ(g->indexOf(d.get()), 1);
  // An index past the end gives null.
  EXPECT_EQ(g->child(9), nullptr);
}

TEST_F(Display, TransformsComposeThroughTheTree) {
  auto g = newGroup(&rt->stage());
  g->x = 100;
  g->y = 50;
  g->setScale(2);
  g->rotation = 90;  // clockwise on screen
  auto r = box(10, 0, 4, 2, g.get());
  // Scale comes first, then rotation, then position: (10, 0) becomes (20, 0), turns to (0, 20),
  // and lands on (100, 70).
  Point p = r->toStage({0, 0});
  EXPECT_NEAR(p.x, 100, 1e-9);
  EXPECT_NEAR(p.y, 70, 1e-9);
  Bounds b = r->screenBounds();  // 4 x 2 turned a quarter and doubled: 4 wide, 8 high
  EXPECT_NEAR(b.width(), 4, 1e-9);
  EXPECT_NEAR(b.height(), 8, 1e-9);
  Point back = r->toLocal(p);
  EXPECT_NEAR(back.x, 0, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST_F(Display, AnchorsPlaceTheBoxAndScaleAboutTheAnchor) {
  auto r = box(100, 100, 40, 20);
  r->anchorX = 0;
  r->anchorY = 1;
  r->setScale(2);
  Bounds b = r->screenBounds();
  // The anchor (0, 1) is the bottom left corner and stays at (100, 100), while the doubled 80 x 40
  // box extends right and up from it.
  EXPECT_EQ(b, (Bounds{100, 60, 180, 100}));
}

TEST_F(Display, CentreOnContentPivotsOnceAndStaysPut) {
  auto g = newGroup(&rt->stage());
  box(50, 50, 100, 100, g.get());  // content 0..100
  g->centreOnContent();
  g->x = 400;
  g->y = 240;
  EXPECT_EQ(g->screenBounds(), (Bounds{350, 190, 450, 290}));
  box(200, 50, 100, 100, g.get());  // content grows to the right; the pivot stays
  // The pivot is still at content x 50, so the edge is 400 - 50. Centring anew on content 0 to 250
  // would have given 275.
  EXPECT_DOUBLE_EQ(g->screenBounds().xMin, 350);
  g->setScale(0.5);
  // Scaling is about the pivot: 400 - 50 * 0.5 = 375.
  EXPECT_DOUBLE_EQ(g->screenBounds().xMin, 375);
}

TEST_F(Display, BoundsCountHiddenAndTransparentChildrenAndEmptyGroupsAreTheirOrigin) {
  auto g = newGroup(&rt->stage());
  g->x = 30;
  g->y = 40;
  EXPECT_EQ(g->screenBounds(), (Bounds{30, 40, 30, 40}));
  auto r = box(0, 0, 10, 10, g.get());
  r->visible = false;
  r->setAlpha(0);
  EXPECT_EQ(g->screenBounds(), (Bounds{25, 35, 35, 45}));
  EXPECT_DOUBLE_EQ(g->width(), 10);
}

TEST_F(Display, VisibilityAndAlphaInherit) {
  auto g = newGroup(&rt->stage());
  auto r = box(0, 0, 10, 10, g.get());
  g->setAlpha(0.5);
  r->setAlpha(0.5);
  EXPECT_DOUBLE_EQ(r->effectiveAlpha(), 0.25);
  g->visible = false;
  EXPECT_FALSE(r->effectivelyVisible());
  // Alpha above 1 is clamped when set.
  r->setAlpha(3);
  EXPECT_DOUBLE_EQ(r->alpha(), 1);
}

TEST_F(Display, RemovalIsRecursiveAndLaterCallsAreHarmless) {
  auto g = newGroup(&rt->stage());
  auto r = box(0, 0, 10, 10, g.get());
  bool fired = false;
  // The tween, timer and frame listener all belong to the child, yet only its group is removed;
  // the removal must reach down and cancel them.
  rt->tween(r, {.x = 100});
  rt->delay(10, [&](int) { fired = true; }, 1, r);
  rt->onFrame([&](double) { fired = true; }, r);
  g->remove();
  EXPECT_TRUE(r->removed());
  EXPECT_EQ(rt->counts().tweens, 0);
  EXPECT_EQ(rt->counts().timers, 0);
  EXPECT_EQ(rt->counts().frameListeners, 0);
  rt->advance(100);
  EXPECT_FALSE(fired);
  r->remove();
  r->toFront();
  r->x = 3;
  rt->stage().add(r);  // refused
  // The parent link outlasts removal, so it does not tell whether an object is still on the stage.
  EXPECT_EQ(r->parent(), g.get());
  EXPECT_FALSE(r->effectivelyVisible());
}

TEST_F(Display, LiveCountsFallBackWhenObjectsGo) {
  auto before = rt->counts().displayObjects;
  {
    // The inner scope matters: this pointer keeps the group alive after remove(), and the count
    // falls only when the objects are destroyed.
    auto g = newGroup(&rt->stage());
    for (int i = 0; i < 5; ++i) box(0, 0, 1, 1, g.get());
    EXPECT_EQ(rt->counts().displayObjects, before + 6);
    g->remove();
  }
  EXPECT_EQ(rt->counts().displayObjects, before);
}

TEST_F(Display, FindAndDumpTheTree) {
  auto g = newGroup(&rt->stage());
  g->name = "menu";
  auto r = box(1, 2, 3, 4, g.get());
  r->name = "button";
  EXPECT_EQ(find(rt->stage(), "button"), r);
  EXPECT_EQ(findPath(rt->stage(), "menu/button"), r);
  // A path is followed downwards from the root, so the same names reversed match nothing.
  EXPECT_EQ(findPath(rt->stage(), "button/menu"), nullptr);
  std::string dump = dumpTree(rt->stage());
  EXPECT_NE(dump.find("rect 'button' x=1.00 y=2.00"), std::string::npos) << dump;
  uint64_t h = treeHash(rt->stage());
  r->x = 2;
  EXPECT_NE(treeHash(rt->stage()), h);
}
