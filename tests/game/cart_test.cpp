/*
 * Builds carts, sign boards and game scenery through their create functions and checks geometry,
 * animation and item handling with exact numbers. Objects whose stage position or timers matter
 * are first added to rt->stage(), then the tests call rt->advance to move time on and compare
 * rotations or lit lamps. Sizes are set by hand before a roll, because the expected angle is the
 * distance divided by the circumference. Expected bounds are the unscaled numbers multiplied by
 * the object's scale.
 */
#include "class/classCreate/cart.hpp"

#include <cmath>

#include "class/classCreate/board.hpp"
#include "engine/shapes.hpp"
#include "tests/support/engine_fixture.hpp"

using classCreate::createCart;
using classCreate::createCartTolvo;

namespace {

// Compares within 1e-9 because scaled bounds such as -68 * 0.4 need not come out as the exact
// double of the literal -27.2.
void expectBounds(const engine::Bounds& got, double xMin, double xMax, double yMin, double yMax) {
  EXPECT_NEAR(got.xMin, xMin, 1e-9);
  EXPECT_NEAR(got.xMax, xMax, 1e-9);
  EXPECT_NEAR(got.yMin, yMin, 1e-9);
  EXPECT_NEAR(got.yMax, yMax, 1e-9);
}

using CartTest = EngineTest;

}  // namespace

TEST_F(CartTest, TheCountingCartsBasketScalesWithTheCart) {
  auto cart = createCart();
  expectBounds(cart->getRealBounds(), -68, 161, -82, 60);
  cart->setScale(0.4);
  expectBounds(cart->getRealBounds(), -27.2, 64.4, -32.8, 24);
  // Two arguments scale the axes apart: x goes from -68..161 to -34..80.5 with 0.5, y from -82..60
  // to -20.5..15 with 0.25. The bounds start from the unscaled values again, so the earlier 0.4
  // leaves no trace.
  cart->setScale(0.5, 0.25);
  expectBounds(cart->getRealBounds(), -34, 80.5, -20.5, 15);
}

TEST_F(CartTest, TheCountingCartStandsOnItsBody) {
  auto cart = createCart();
  rt->stage().add(cart);
  cart->setPosition(640, 370);
  cart->setScale(0.4);
  ASSERT_EQ(cart->img.size(), 3u);
  EXPECT_EQ(cart->img[2]->path(), "images/scene/other/cart.png");
  EXPECT_EQ(cart->img[0]->path(), "images/scene/other/cart_wheel.png");
  EXPECT_EQ(cart->child(2), cart->img[2]);  // the body in front of the wheels
  EXPECT_EQ(cart->img[2]->toStage({0, 0}), (engine::Point{640, 370}));
  // The basket's floor, where the counting lessons stand items, in the stage's units.
  const engine::Point floor = cart->img[2]->toStage({361 - 200, 250 - 190});
  // The local point is (161, 60), the unscaled right and lower bounds. At scale 0.4 it lands at
  // 640 + 64.4 = 704.4 and 370 + 24 = 394, so getRealBounds must agree with what the body picture
  // really covers on the stage.
  EXPECT_NEAR(floor.x, 640 + cart->getRealBounds().xMax, 1e-9);
  EXPECT_NEAR(floor.y, 370 + cart->getRealBounds().yMax, 1e-9);
}

TEST_F(CartTest, TheWheelsRollTheirDistance) {
  auto cart = createCart();
  rt->stage().add(cart);
  // The size has to be set before action, since the roll angle depends on the wheel's diameter of
  // 70.
  cart->img[0]->setSize(70, 70);
  cart->img[1]->setSize(70, 70);
  std::vector<engine::TweenId> list;
  int done = 0;
  cart->action({.dx = 55, .time = 300, .GTransition = &list, .func = [&] { ++done; }});
  // One tween per wheel goes into the caller's list, yet func runs once for the whole roll, as the
  // check on done shows.
  EXPECT_EQ(list.size(), 2u);
  // Distance over circumference in degrees: 360 * 55 / (70 * pi) is about 90.04. Halfway through
  // the 300 ms the wheel must be at half of it, so the roll is linear.
  const double turn = 360 * 55 / (70 * M_PI);
  rt->advance(150);
  EXPECT_NEAR(cart->img[1]->rotation, turn / 2, 1e-9);
  rt->advance(150);
  EXPECT_NEAR(cart->img[0]->rotation, turn, 1e-9);
  EXPECT_NEAR(cart->img[1]->rotation, turn, 1e-9);
  EXPECT_EQ(done, 1);
  // The rotation is absolute: the same roll again leaves the wheels where they are.
  cart->action({.dx = 55});
  rt->advance(100);
  EXPECT_NEAR(cart->img[0]->rotation, turn, 1e-9);
  // Defaults: 100 px in 100 ms.
  cart->action();
  rt->advance(100);
  EXPECT_NEAR(cart->img[0]->rotation, 360 * 100 / (70 * M_PI), 1e-9);
}

TEST_F(CartTest, TheMascotCartsOpeningScalesWithTheCart) {
  auto cart = createCartTolvo();
  expectBounds(cart->getRealBounds(), -14, 56, -34, 20);
  cart->setScale(0.55);
  expectBounds(cart->getRealBounds(), -7.7, 30.8, -18.7, 11);
  EXPECT_EQ(cart->img[0]->path(), "class/character/cart.png");
  // The items lie behind the cart picture.
  EXPECT_EQ(cart->child(0), cart->groupContent);
  EXPECT_EQ(cart->child(1), cart->img[0]);
}

// The picked object stands 20 to the right of the cart and 5 above it. The expected 105 and 58 are
// those offsets plus 85 and 63, with no division by the cart's 0.55 scale; 20 / 0.55 would give
// about 36.4.
TEST_F(CartTest, AnItemDroppedInKeepsItsOffsetInTheCartsOwnUnits) {
  auto cart = createCartTolvo();
  rt->stage().add(cart);
  cart->setPosition(300, 400);
  cart->setScale(0.55);
  auto picked = std::make_shared<engine::Rect>(100, 100);
  picked->setPosition(320, 395);
  picked->visible = false;
  auto copy = cart->addItem(*picked, "apple");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->path(), dataImage::getItemFromName("apple")->image);
  // The copy hangs in groupContent, so it moves and scales with the cart and is drawn behind its
  // picture.
  EXPECT_EQ(copy->parent(), cart->groupContent.get());
  EXPECT_EQ(copy->x, 105);
  EXPECT_EQ(copy->y, 58);
  EXPECT_EQ(copy->xScale, 0.2);
  EXPECT_EQ(copy->yScale, 0.2);
  ASSERT_EQ(cart->itemList.size(), 1u);
  EXPECT_EQ(cart->itemList[0], copy);
  // The object itself is left as it was.
  EXPECT_EQ(picked->x, 320);
  EXPECT_FALSE(picked->visible);
  // Items only pile up.
  cart->addItem(*picked, "pear");
  EXPECT_EQ(cart->itemList.size(), 2u);
  EXPECT_EQ(cart->groupContent->numChildren(), 2u);
}

// The lookup order matters: the catalogue is asked first, then the record passed by the caller,
// and with neither the result is null.
TEST_F(CartTest, AnItemNotInTheCatalogueUsesItsOwnRecord) {
  auto cart = createCartTolvo();
  auto picked = std::make_shared<engine::Rect>(10, 10);
  dataImage::CatalogueItem own{.image = "images/foods/cake.png", .name = "birthday cake", .width = 100, .height = 90};
  auto copy = cart->addItem(*picked, "birthday cake", own);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->path(), "images/foods/cake.png");
  // A catalogue name wins over the record.
  EXPECT_EQ(cart->addItem(*picked, "apple", own)->path(), dataImage::getItemFromName("apple")->image);
  // Neither: nothing is added.
  EXPECT_EQ(cart->addItem(*picked, "no such thing"), nullptr);
  // Two of the three later outcomes count, the cake and the apple. The failed call must leave no
  // empty entry in itemList.
  EXPECT_EQ(cart->itemList.size(), 2u);
}

TEST_F(CartTest, SignBoardLightsChaseAlongTheirPoints) {
  auto board = classCreate::createBoard3();
  rt->stage().add(board);
  ASSERT_EQ(board->lightPos.size(), 41u);
  ASSERT_EQ(board->lightOn.size(), 41u);
  EXPECT_EQ(board->lightOff[40]->x, 100);
  EXPECT_EQ(board->lightOff[40]->y, 311);
  // Returns the numbers of the visible lamps counted from 1, while lightOn itself is indexed from
  // 0.
  auto lit = [&] {
    std::vector<int> on;
    for (size_t i = 0; i < board->lightOn.size(); ++i)
      if (board->lightOn[i]->visible) on.push_back(int(i) + 1);
    return on;
  };
  EXPECT_TRUE(lit().empty());
  rt->advance(100);
  // Each 100 ms step moves a window of three lamps on by one, so after n steps lamps n + 1 to n +
  // 3 are lit.
  EXPECT_EQ(lit(), (std::vector<int>{2, 3, 4}));
  rt->advance(100);
  EXPECT_EQ(lit(), (std::vector<int>{3, 4, 5}));
  rt->advance(100 * 37);
  // This is step 39: 1 + 1 + 37. The window would be 40, 41, 42, and with 41 lamps the last one
  // wraps to 1. The list is in index order, so the wrapped lamp comes first.
  EXPECT_EQ(lit(), (std::vector<int>{1, 40, 41}));
  rt->advance(100);
  EXPECT_EQ(lit(), (std::vector<int>{1, 2, 41}));
  board->stopLight();
  // Stopping freezes the lamps as they are instead of putting them out, so the same three are
  // still lit 500 ms later.
  rt->advance(500);
  EXPECT_EQ(lit(), (std::vector<int>{1, 2, 41}));

  auto four = classCreate::createBoard4();
  ASSERT_EQ(four->lightPos.size(), 24u);
  EXPECT_EQ(four->lightPos[9], (engine::Point{33, 590}));
  EXPECT_EQ(four->lightPos[11], (engine::Point{86, 639}));
  EXPECT_EQ(four->lightPos[23], (engine::Point{570, 641}));

  auto five = classCreate::createBoard5();
  rt->stage().add(five);
  ASSERT_EQ(five->lightOn.size(), 4u);
  EXPECT_TRUE(five->lightOff.empty());
  EXPECT_EQ(five->lightOn[3]->path(), "images/scene/board/board5_light4.png");
  // The first change of this board falls between 240 and 260 ms. The two checks bracket it without
  // fixing the exact moment.
  rt->advance(240);
  EXPECT_FALSE(five->lightOn[1]->visible);
  rt->advance(20);
  EXPECT_TRUE(five->lightOn[1]->visible && five->lightOn[2]->visible);
  EXPECT_FALSE(five->lightOn[0]->visible || five->lightOn[3]->visible);
  // A removed board's timer ends with it.
  five->remove();
  board->remove();
  four->remove();
  EXPECT_EQ(rt->counts().timers, 0);
}

TEST_F(CartTest, GameSceneryRollsItsSecondAndThirdPieces) {
  auto log = classCreate::createBackgroundGame(1);
  ASSERT_EQ(log->img.size(), 3u);
  EXPECT_EQ(log->img[1]->path(), "images/scene/bg_game/wood_left.png");
  rt->stage().add(log);
  // Width and height differ on purpose: the expected angle uses the height of 40, giving 360 * 10
  // / (40 * pi), about 28.65 degrees. The third piece is not resized here but must turn by the
  // same angle.
  log->img[1]->setSize(50, 40);
  log->action({.dx = 10});
  rt->advance(100);
  EXPECT_NEAR(log->img[1]->rotation, 360 * 10 / (40 * M_PI), 1e-9);
  EXPECT_NEAR(log->img[2]->rotation, 360 * 10 / (40 * M_PI), 1e-9);
  EXPECT_EQ(log->img[0]->rotation, 0);

  auto car = classCreate::createBackgroundGame(2);
  rt->stage().add(car);
  ASSERT_EQ(car->img.size(), 4u);
  car->img[1]->setSize(40, 40);
  car->action({.dx = 10});
  rt->advance(100);
  // The second kind turns half as far for the same distance, 180 instead of 360 in the formula,
  // about 14.32 degrees.
  EXPECT_NEAR(car->img[2]->rotation, 180 * 10 / (40 * M_PI), 1e-9);

  auto none = classCreate::createBackgroundGame();
  EXPECT_EQ(none->numChildren(), 0u);
  none->action();
  // The rolls above have finished after their 100 ms, so a tween counted here could come only from
  // the empty scenery's action.
  EXPECT_EQ(rt->counts().tweens, 0);
}
