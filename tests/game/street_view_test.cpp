#include "class/classCreate/street.hpp"

#include "class/init.hpp"
#include "source/dataMap.hpp"
#include "tests/engine/render_fixture.hpp"

using classCreate::createBackgroundView;

namespace {

// Shop fronts 500 x 600 and passers-by of heights 300 (picture 1) and 100 (picture 2).
class StreetViewTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    resetINIT();
    INIT.dataMap = std::make_shared<DataMap>();
    for (int n = 1; n <= 3; ++n) {
      writeSolid("images/bg/map1/bg_view" + std::to_string(n) + ".png", 500, 600, 0xff3366cc);
      writeSolid("images/bg/map1/bg_view" + std::to_string(n) + "_over.png", 500, 600, 0xffffffff);
    }
    writeSolid("images/scene/person/1.png", 120, 300, 0xffcc3333);
    writeSolid("images/scene/person/2.png", 60, 100, 0xff33cc33);
    writeSolid("images/scene/person/3.png", 60, 200, 0xff3333cc);
  }
  void TearDown() override {
    resetINIT();
    RenderTest::TearDown();
  }
};

}  // namespace

TEST_F(StreetViewTest, FrontsAreDrawnEachWithItsOverlay) {
  auto view = createBackgroundView({{2, 800, 327}, {1, 300, 300}});
  ASSERT_EQ(view->image.size(), 2u);
  EXPECT_EQ(view->image[0].image->path(), "images/bg/map1/bg_view2.png");
  EXPECT_EQ(view->image[0].overlay->path(), "images/bg/map1/bg_view2_over.png");
  EXPECT_EQ(view->image[1].image->path(), "images/bg/map1/bg_view1.png");
  EXPECT_EQ(view->image[0].image->x, 800);
  EXPECT_EQ(view->image[0].image->y, 327);
  EXPECT_EQ(view->image[0].overlay->x, 800);
  EXPECT_EQ(view->image[0].overlay->alpha(), 0.5);
  EXPECT_EQ(view->image[0].image->alpha(), 1);
  // Back to front: front 1, its overlay, front 2, its overlay.
  ASSERT_EQ(view->numChildren(), 4u);
  EXPECT_EQ(view->child(0), view->image[0].image);
  EXPECT_EQ(view->child(1), view->image[0].overlay);
  EXPECT_EQ(view->child(2), view->image[1].image);
  EXPECT_EQ(view->child(3), view->image[1].overlay);
  EXPECT_FALSE(view->person.has_value());
  // A walk may name the street folder itself.
  auto other = createBackgroundView({{2, 800, 327}}, std::nullopt, std::string("images/bg/map2/"));
  EXPECT_EQ(other->image[0].image->path(), "images/bg/map2/bg_view2.png");
}

TEST_F(StreetViewTest, APasserByLowerOnTheScreenIsDrawnInFront) {
  // Feet at 600 on a 300 high picture (centre 450), feet at 560 on a 100 high one (centre 510).
  auto view = createBackgroundView({{1, 800, 327}}, std::vector<Passerby>{{1, 200, 600}, {2, 400, 560}});
  ASSERT_TRUE(view->person);
  ASSERT_EQ(view->person->size(), 2u);
  auto& first = (*view->person)[0];
  auto& second = (*view->person)[1];
  EXPECT_EQ(first->path(), "images/scene/person/1.png");
  EXPECT_EQ(first->x, 200);
  EXPECT_EQ(first->y, 450);
  EXPECT_EQ(second->y, 510);
  EXPECT_EQ(first->xScale, 1);
  EXPECT_GT(view->indexOf(second.get()), view->indexOf(first.get()));
  // Passers-by stand over the fronts.
  EXPECT_GT(view->indexOf(first.get()), view->indexOf(view->image[0].overlay.get()));

  // Given the other way round, the list keeps its order and the depth still goes by the centre.
  auto swapped = createBackgroundView({}, std::vector<Passerby>{{2, 400, 560}, {3, 100, 590}, {1, 200, 600}});
  const auto& p = *swapped->person;
  EXPECT_EQ(p[0]->path(), "images/scene/person/2.png");
  // Centres: 510, 490, 450: the 300 high one at the back, the 100 high one in front.
  EXPECT_EQ(swapped->indexOf(p[2].get()), 0);
  EXPECT_EQ(swapped->indexOf(p[1].get()), 1);
  EXPECT_EQ(swapped->indexOf(p[0].get()), 2);
}

TEST_F(StreetViewTest, LessonsDrawTheViewAtHalfSizeCentredOnItsContent) {
  auto view = createBackgroundView({{1, 250, 300}, {3, 1350, 300}}, std::vector<Passerby>{});
  ASSERT_TRUE(view->person);
  EXPECT_TRUE(view->person->empty());
  rt->stage().add(view);
  view->setScale(0.5);
  view->setPosition(400, 0);
  view->y = view->screenBounds().height() / 2;
  const engine::Bounds b = view->screenBounds();
  // 1600 x 600 of street space, drawn 800 x 300 from the top of the screen.
  EXPECT_NEAR(b.xMin, 0, 1e-9);
  EXPECT_NEAR(b.xMax, 800, 1e-9);
  EXPECT_NEAR(b.yMin, 0, 1e-9);
  EXPECT_NEAR(b.yMax, 300, 1e-9);
  draw();
  // Each front shows through its half-transparent overlay: a tint between the front's blue and white.
  const Rgb mid = at(100, 150);
  EXPECT_TRUE(near(mid, {(0x33 + 255) / 2, (0x66 + 255) / 2, (0xcc + 255) / 2}, 8)) << mid;
  EXPECT_TRUE(near(at(400, 400), kBlack));
}
