/*
 * Checks two scales: a beam with two hanging pans, and a one-pan scale that shows its weight as a
 * picture. For the beam, the difference of the weights gives a pose, an angle and two pan
 * positions, which is either set at once or reached by transitions. The tests compare the live
 * parts with fixed numbers or with the pose worked out separately, then cover the items in the
 * pans, drawing order and removal.
 */
#include "class/classCreate/balance.hpp"

#include <cmath>

#include "engine/shapes.hpp"
#include "tests/support/engine_fixture.hpp"

using classCreate::Balance;
using classCreate::createBalanceTwo;

namespace {

class BalanceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    balance = createBalanceTwo();
    rt->stage().add(balance);
  }
  // Each pan is three separate objects, back picture, content and front picture, which must share
  // one position or the pan would come apart.
  void expectPans(engine::Point a, engine::Point b, double tol, const char* what) {
    const std::vector<std::pair<engine::DisplayObject*, engine::Point>> parts = {
        {balance->weightA.get(), a}, {balance->contentA.get(), a}, {balance->weightA2.get(), a},
        {balance->weightB.get(), b}, {balance->contentB.get(), b}, {balance->weightB2.get(), b}};
    for (const auto& [part, want] : parts) {
      EXPECT_NEAR(part->x, want.x, tol) << what;
      EXPECT_NEAR(part->y, want.y, tol) << what;
    }
  }
  std::shared_ptr<Balance> balance;
};

struct PoseCase {
  double a, b, angle;
  engine::Point panA, panB;
};

}  // namespace

TEST_F(BalanceTest, TheBeamTiltsByTheDifferenceOfTheWeights) {
  // The angle is (b - a) * 1.5 degrees, so 4 against 0 gives -6. Pan A's hook rests at (126, 135),
  // which is (-266, 43) from the pivot (392, 92); turned by -6 degrees that is about (-260.05,
  // 70.57), so the hook is at (131.95, 162.57). The pan hangs 5 right of and 131 below it, at
  // (136.95, 293.57).
  const std::vector<PoseCase> cases = {
      {4, 0, -6, {136.95, 293.57}, {662.05, 238.17}},
      {2, 6, 6, {127.96, 237.96}, {653.06, 293.36}},
      {3, 3, 0, {131, 266}, {659, 266}},
      {0, 0, 0, {131, 266}, {659, 266}},
  };
  for (const PoseCase& c : cases) {
    balance->setWeight(c.a, c.b);
    EXPECT_NEAR(balance->balance->rotation, c.angle, 1e-12) << c.a << " vs " << c.b;
    expectPans(c.panA, c.panB, 0.005, "set at once");
  }
  // There is no limit: a difference of 10 tilts the beam 15 degrees.
  balance->setWeight(0, 10);
  EXPECT_NEAR(balance->balance->rotation, 15, 1e-12);
  // Each call works from the weights given: back to level.
  balance->setWeight();
  expectPans({131, 266}, {659, 266}, 1e-9, "level again");
  EXPECT_EQ(balance->balance->rotation, 0);
}

TEST_F(BalanceTest, TheHeavierPanGoesDownAndThePansHangFromTheTurnedHooks) {
  for (double diff : {-7.0, -1.0, 2.5, 9.0}) {
    // Subtracting the 5 and 131 of the hanging offset gives back the hook, whose distance from the
    // pivot a pure turn cannot change.
    const Balance::Pose p = Balance::pose(diff, 0);
    // The pans keep their distance from the pivot (392, 92) as the beam turns about it.
    const double da = std::hypot(p.panA.x - 5 - 392, p.panA.y - 131 - 92);
    EXPECT_NEAR(da, std::hypot(126 - 392, 135 - 92), 1e-9);
    if (diff > 0) {
      EXPECT_GT(p.panA.y, p.panB.y) << diff;
    } else {
      EXPECT_LT(p.panA.y, p.panB.y) << diff;
    }
  }
}

TEST_F(BalanceTest, ActionWeightMovesEveryPartTogetherInTheDefaultTime) {
  const Balance::Pose end = Balance::pose(4, 0);
  balance->actionWeight(4, 0);
  // One transition for the beam's rotation and one for each of the six pan parts.
  EXPECT_EQ(rt->counts().tweens, 7);
  expectPans({131, 266}, {659, 266}, 1e-9, "not yet moved");
  rt->advance(250);
  // The default time is 500 ms and the motion is even, so 250 ms gives half of -6. The pans slide
  // in a straight line between their end points, hence plain averages and not points on the hook's
  // arc.
  EXPECT_NEAR(balance->balance->rotation, -3, 1e-9);
  expectPans({(131 + end.panA.x) / 2, (266 + end.panA.y) / 2}, {(659 + end.panB.x) / 2, (266 + end.panB.y) / 2},
             1e-9, "halfway");
  rt->advance(250);
  EXPECT_EQ(rt->counts().tweens, 0);
  EXPECT_NEAR(balance->balance->rotation, -6, 1e-12);
  expectPans(end.panA, end.panB, 1e-9, "arrived");
  // A second call tips from where the balance stands.
  balance->actionWeight(0, 4);
  // From -6 to 6, the halfway angle is 0; a start from level would give 3 here.
  rt->advance(250);
  EXPECT_NEAR(balance->balance->rotation, 0, 1e-9);
  rt->advance(250);
  EXPECT_NEAR(balance->balance->rotation, 6, 1e-12);
}

TEST_F(BalanceTest, ItemsStandInThePansAndMoveWithThem) {
  auto a = std::make_shared<engine::Rect>(40, 60);
  a->yScale = 0.5;
  auto b = std::make_shared<engine::Rect>(30, 100);
  rt->stage().add(a);
  balance->setItemAB(a, b);
  EXPECT_EQ(a->parent(), balance->contentA.get());
  EXPECT_EQ(b->parent(), balance->contentB.get());
  EXPECT_EQ(a->x, 0);
  // An item's bottom edge stands at 100 in its pan, using its scaled height: 60 * 0.5 is 30, so
  // its centre is 15 higher, at 85.
  EXPECT_EQ(a->y, 100 - 15);
  EXPECT_EQ(b->y, 100 - 50);
  // Between the pan's back and front pictures.
  EXPECT_LT(balance->indexOf(balance->weightA.get()), balance->indexOf(balance->contentA.get()));
  EXPECT_LT(balance->indexOf(balance->contentA.get()), balance->indexOf(balance->weightA2.get()));
  const engine::Point before = a->toStage({0, 0});
  balance->setWeight(4, 0);
  const Balance::Pose p = Balance::pose(4, 0);
  const engine::Point after = a->toStage({0, 0});
  EXPECT_NEAR(after.x - before.x, p.panA.x - 131, 1e-9);
  EXPECT_NEAR(after.y - before.y, p.panA.y - 266, 1e-9);
}

TEST_F(BalanceTest, PartsAreDrawnInTheirOrderAndTheBalanceIsCentred) {
  const std::vector<engine::DisplayObject*> order = {
      balance->image.get(),   balance->balance.get(),  balance->weightA.get(), balance->contentA.get(),
      balance->weightA2.get(), balance->weightB.get(), balance->contentB.get(), balance->weightB2.get()};
  ASSERT_EQ(balance->numChildren(), order.size());
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(balance->child(i).get(), order[i]) << i;
  EXPECT_EQ(balance->image->path(), "images/scene/balance2/balance1.png");
  EXPECT_EQ(balance->balance->path(), "images/scene/balance2/balance2.png");
  EXPECT_EQ(balance->weightB->path(), "images/scene/balance2/balance3a.png");
  EXPECT_EQ(balance->weightB2->path(), "images/scene/balance2/balance3b.png");
  EXPECT_EQ(balance->image->x, 395);
  EXPECT_EQ(balance->balance->x, 392);
  EXPECT_EQ(balance->balance->y, 92);
  // The parts keep their own coordinates inside the balance, yet its position must mean the centre
  // of the whole box.
  balance->setPosition(400, 250);
  const engine::Bounds box = balance->screenBounds();
  EXPECT_NEAR(box.centre().x, 400, 1e-9);
  EXPECT_NEAR(box.centre().y, 250, 1e-9);
}

TEST_F(BalanceTest, RemovingTheBalanceTakesThePansAndTheirItems) {
  auto a = std::make_shared<engine::Rect>(10, 10);
  balance->setItemAB(a, nullptr);
  // Removal comes while the transitions are still running, so it has to cancel them as well.
  balance->actionWeight(1, 0);
  balance->removeObject();
  EXPECT_TRUE(balance->removed());
  EXPECT_TRUE(a->removed());
  EXPECT_TRUE(balance->contentB->removed());
  EXPECT_EQ(rt->stage().indexOf(balance.get()), -1);
  EXPECT_EQ(rt->counts().tweens, 0);
  rt->advance(600);  // the cut transitions touch nothing
}

TEST_F(BalanceTest, TheOnePanScaleShowsItsWeight) {
  auto scale = classCreate::createBalance(20);
  EXPECT_EQ(scale->text->path(), "images/scene/balance/20.png");
  // Weight 20 puts the pointer 26 below its resting height of 29.
  EXPECT_DOUBLE_EQ(scale->balance->y, 29 + 26);
  EXPECT_EQ(scale->text->anchorX, 1);
  EXPECT_EQ(scale->text->x, 370);
  EXPECT_EQ(scale->text->y, 130);
  auto old = scale->text;
  // The number picture is replaced, not changed, so the old one is held in a variable to see it
  // removed.
  scale->setWeight(std::nullopt);
  EXPECT_TRUE(old->removed());
  EXPECT_EQ(scale->text->path(), "images/scene/balance/0.png");
  EXPECT_DOUBLE_EQ(scale->balance->y, 55);  // no weight: the pointer stays
  EXPECT_EQ(classCreate::createBalance()->balance->y, 29);
  scale->removeObject();
  EXPECT_TRUE(scale->removed());
}
