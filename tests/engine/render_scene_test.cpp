#include "engine/mask.hpp"
#include "engine/picture.hpp"
#include "engine/shapes.hpp"
#include "tests/engine/render_fixture.hpp"

using namespace engine;

using RenderScene = RenderTest;

TEST_F(RenderScene, ARotatedAndScaledGroupDrawsItsChildrenWhereTheirBoundsSay) {
  auto g = newGroup(&rt->stage());
  g->setPosition(400, 240);
  g->rotation = 90;  // clockwise
  g->setScale(2);
  auto r = box(20, 0, 40, 10, g.get());
  r->setFillColor({1, 0, 0});
  // 40 x 10 doubled and turned: 20 wide, 80 high, centred on (400, 280).
  EXPECT_EQ(r->screenBounds(), (Bounds{390, 240, 410, 320}));
  draw();
  EXPECT_TRUE(near(at(400, 245), kRed));
  EXPECT_TRUE(near(at(393, 315), kRed));
  EXPECT_TRUE(near(at(400, 330), kBlack));
  EXPECT_TRUE(near(at(415, 280), kBlack));
  EXPECT_NEAR(inked(0, 0, 800, 480), 20 * 80, 60);
}

TEST_F(RenderScene, AlphaMultipliesDownTheTreeAndHiddenObjectsDrawNothing) {
  auto g = newGroup(&rt->stage());
  g->setAlpha(0.5);
  auto r = box(100, 100, 20, 20, g.get());
  r->setAlpha(0.5);  // effective 0.25 of white over black
  auto hidden = box(200, 100, 20, 20);
  hidden->visible = false;
  auto inHidden = newGroup(&rt->stage());
  inHidden->visible = false;
  box(300, 100, 20, 20, inHidden.get());
  draw();
  EXPECT_TRUE(near(at(100, 100), {64, 64, 64}, 4));
  EXPECT_TRUE(near(at(200, 100), kBlack));
  EXPECT_TRUE(near(at(300, 100), kBlack));
}

TEST_F(RenderScene, LaterChildrenDrawOverEarlierOnes) {
  auto a = box(100, 100, 40, 40);
  a->setFillColor({1, 0, 0});
  auto b = box(110, 100, 40, 40);
  b->setFillColor({0, 0, 1});
  draw();
  EXPECT_TRUE(near(at(110, 100), kBlue));
  a->toFront();
  draw();
  EXPECT_TRUE(near(at(110, 100), kRed));
}

TEST_F(RenderScene, StrokesAreCentredOnTheEdgeAndScaleWithTheObject) {
  auto r = box(400, 240, 100, 60);
  r->setFillColor({0, 0, 1});
  r->stroke = {10, {1, 0, 0, 1}};
  r->xScale = 2;  // the stroke's left and right sides double to 20
  EXPECT_EQ(r->screenBounds(), (Bounds{300, 210, 500, 270})) << "the stroke is not in the bounds";
  draw();
  EXPECT_TRUE(near(at(400, 240), kBlue));
  EXPECT_TRUE(near(at(400, 208), kRed));   // the outer half, above the edge
  EXPECT_TRUE(near(at(400, 213), kRed));   // the inner half
  EXPECT_TRUE(near(at(400, 218), kBlue));
  EXPECT_TRUE(near(at(292, 240), kRed));   // 20 wide across x = 300
  EXPECT_TRUE(near(at(308, 240), kRed));
  EXPECT_TRUE(near(at(314, 240), kBlue));
  EXPECT_TRUE(near(at(288, 240), kBlack));
}

TEST_F(RenderScene, CirclesAndRoundedCornersLeaveTheirBoxCornersEmpty) {
  auto c = newCircle(&rt->stage(), 200, 200, 50);
  c->setFillColor({0, 1, 0});
  auto rr = newRoundedRect(&rt->stage(), 500, 200, 200, 100, 30);
  rr->setFillColor({1, 0, 0});
  EXPECT_EQ(c->screenBounds(), (Bounds{150, 150, 250, 250}));
  draw();
  EXPECT_TRUE(near(at(200, 200), kGreen));
  EXPECT_TRUE(near(at(246, 200), kGreen));
  EXPECT_TRUE(near(at(155, 155), kBlack));  // inside the box, outside the circle
  EXPECT_TRUE(near(at(500, 200), kRed));
  EXPECT_TRUE(near(at(402, 152), kBlack));  // the rounded corner
  EXPECT_TRUE(near(at(430, 200), kRed));    // the straight side near it
  EXPECT_NEAR(inked(140, 140, 260, 260), M_PI * 50 * 50, 150);
}

TEST_F(RenderScene, APolygonIsPlacedByTheMiddleOfItsPointsBox) {
  // A right triangle whose box is 100 x 100; the middle of the box lands on (400, 240).
  auto p = newPolygon(&rt->stage(), 400, 240, {{0, 0}, {100, 0}, {0, 100}});
  p->setFillColor({1, 1, 0});
  EXPECT_EQ(p->screenBounds(), (Bounds{350, 190, 450, 290}));
  draw();
  EXPECT_TRUE(near(at(360, 200), {255, 255, 0}));
  EXPECT_TRUE(near(at(440, 280), kBlack));
  EXPECT_NEAR(inked(340, 180, 460, 300), 100 * 100 / 2, 150);
}

TEST_F(RenderScene, AConcavePolygonKeepsItsNotch) {
  // An L: the top-right quarter of the box is empty.
  auto p = newPolygon(&rt->stage(), 400, 240, {{0, 0}, {50, 0}, {50, 50}, {100, 50}, {100, 100}, {0, 100}});
  p->setFillColor({1, 1, 1});
  draw();
  EXPECT_TRUE(near(at(375, 215), kWhite));
  EXPECT_TRUE(near(at(425, 215), kBlack));
  EXPECT_TRUE(near(at(425, 265), kWhite));
  EXPECT_NEAR(inked(340, 180, 460, 300), 7500, 150);
}

TEST_F(RenderScene, ALineIsAStrokedPathThroughItsPoints) {
  auto l = newLine(&rt->stage(), {{100, 100}, {300, 100}, {300, 200}});
  l->stroke = {8, {1, 0, 0, 1}};
  draw();
  EXPECT_TRUE(near(at(200, 100), kRed));
  EXPECT_TRUE(near(at(200, 103), kRed));
  EXPECT_TRUE(near(at(200, 106), kBlack));
  EXPECT_TRUE(near(at(300, 150), kRed));
  EXPECT_TRUE(near(at(250, 150), kBlack)) << "an open path is not filled";
  EXPECT_NEAR(inked(0, 0, 800, 480), 8 * 300, 120);
}

class Masks : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // 100 x 100: left half white, right half black.
    writePng("mask.png", 100, 100, [](int x, int) { return x < 50 ? 0xFFFFFFFFu : 0xFF000000u; });
    mask = newMask("mask.png");
    ASSERT_TRUE(mask->loaded());
  }
  std::shared_ptr<MaskImage> mask;
};

TEST_F(Masks, WhiteShowsBlackHidesAndOutsideTheMaskIsHidden) {
  auto g = newGroup(&rt->stage());
  g->setPosition(400, 240);
  auto r = box(0, 0, 300, 300, g.get());
  r->setFillColor({0, 1, 0});
  g->setMask(mask);
  // The mask sits on the group's origin: it spans 350..450 x 190..290.
  draw();
  EXPECT_TRUE(near(at(360, 240), kGreen));
  EXPECT_TRUE(near(at(398, 195), kGreen));
  EXPECT_TRUE(near(at(420, 240), kBlack));
  EXPECT_TRUE(near(at(340, 240), kBlack));
  EXPECT_TRUE(near(at(360, 300), kBlack));
  EXPECT_NEAR(inked(0, 0, 800, 480), 50 * 100, 150);
  // Bounds and touches ignore the mask.
  EXPECT_EQ(g->screenBounds(), (Bounds{250, 90, 550, 390}));
}

TEST_F(Masks, TheMaskMovesScalesAndTurnsWithItsObject) {
  auto g = newGroup(&rt->stage());
  g->setPosition(400, 240);
  box(0, 0, 600, 400, g.get())->setFillColor({0, 1, 0});
  g->setMask(mask);
  g->maskX = -100;  // mask centre at local (-100, 0)
  g->maskScaleX = 2;  // 200 wide: the white half spans local -200..-100
  draw();
  EXPECT_TRUE(near(at(210, 240), kGreen));
  EXPECT_TRUE(near(at(295, 240), kGreen));
  EXPECT_TRUE(near(at(305, 240), kBlack));
  EXPECT_TRUE(near(at(190, 240), kBlack));
  // Turning the group a quarter turn clockwise takes the mask above the centre: the group's (-100, 0)
  // is now (400, 140), and the white half spans y 40..140.
  g->rotation = 90;
  draw();
  EXPECT_TRUE(near(at(400, 130), kGreen));
  EXPECT_TRUE(near(at(400, 50), kGreen));
  EXPECT_TRUE(near(at(360, 100), kGreen));
  EXPECT_TRUE(near(at(400, 150), kBlack));
  EXPECT_TRUE(near(at(400, 30), kBlack));
  EXPECT_TRUE(near(at(300, 240), kBlack));
}

TEST_F(Masks, AMaskedPictureIsClippedAboutItsOwnCentre) {
  writeSolid("blue.png", 200, 100, 0xFF0000FF);
  auto p = newImage(&rt->stage(), "blue.png");
  p->setPosition(300, 200);
  p->anchorX = 0;  // the picture spans 300..500; its centre is at 400
  p->setMask(mask);
  draw();
  EXPECT_TRUE(near(at(360, 200), kBlue));
  EXPECT_TRUE(near(at(420, 200), kBlack));
  EXPECT_TRUE(near(at(320, 200), kBlack));
}

TEST_F(Masks, GreyFadesAndMasksNestWithGroupAlpha) {
  writeSolid("grey.png", 200, 200, 0xFF808080);
  auto outer = newGroup(&rt->stage());
  outer->setPosition(400, 240);
  outer->setMask(newMask("grey.png"));
  auto inner = newGroup(outer.get());
  inner->setMask(mask);
  inner->setAlpha(0.5);
  box(0, 0, 300, 300, inner.get())->setFillColor({1, 1, 1});
  draw();
  // White x 0.5 alpha x 0.5 (grey) over black.
  EXPECT_TRUE(near(at(370, 240), {64, 64, 64}, 6));
  EXPECT_TRUE(near(at(430, 240), kBlack));
}

TEST_F(Masks, AMissingMaskPictureLeavesTheObjectUnclipped) {
  auto m = newMask("nothing.png");
  EXPECT_FALSE(m->loaded());
  auto r = box(400, 240, 300, 100);
  r->setMask(m);
  draw();
  EXPECT_TRUE(near(at(270, 240), kWhite));
  EXPECT_TRUE(near(at(530, 240), kWhite));
}
