// The street and the lesson kit's objects drawn headless with the generated pictures, as lessons lay them
// out: the screenshots (in "screenshots/" beside the tests) are there to be looked at; the checks make sure
// every picture was found and things stand where the layouts put them.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "class/classCreate/balance.hpp"
#include "class/classCreate/cart.hpp"
#include "class/classCreate/street.hpp"
#include "class/classCreate/tray.hpp"
#include "class/classShelf.hpp"
#include "class/init.hpp"
#include "engine/picture.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources.hpp"
#include "source/dataMap.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

class StreetScenes : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::setResourceDir(VENDARO_TEST_ASSETS);
    engine::clearResourceUses();
    INIT.dataMap = std::make_shared<DataMap>();
    scene = engine::newGroup(&rt->sceneLayer());
    auto street = engine::newImage(scene.get(), INIT.dataMap->linkImage + "bg_map1.png");
    street->setPosition(400, 240);
    street->setScale(0.5);
    const StreetBackground& bg = INIT.dataMap->background;
    front = classCreate::createBackgroundView(bg.view, bg.person);
    scene->add(front);
    front->setScale(0.5);
    front->x = 400;
    front->y = front->height() * front->yScale / 2;
  }
  void TearDown() override {
    engine::setResourceDir("");
    GameTest::TearDown();
  }
  // Saves the stage and reads it back.
  void shoot(const std::string& name) {
    std::filesystem::create_directories("screenshots");
    const std::string file = "screenshots/" + name + ".png";
    ASSERT_TRUE(engine::saveScreenshot(file));
    SDL_Surface* raw = IMG_Load(file.c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    pixels.assign(static_cast<uint32_t*>(s->pixels), static_cast<uint32_t*>(s->pixels) + 800 * 480);
    SDL_FreeSurface(s);
  }
  // Every picture asked for was found in the generated tree.
  static void expectAllFound() {
    for (const engine::ResourceUse& u : engine::resourceUses()) {
      EXPECT_TRUE(u.found) << u.path;
    }
  }

  std::shared_ptr<engine::Group> scene;
  std::shared_ptr<classCreate::BackgroundView> front;
  std::vector<uint32_t> pixels;
};

// The bottom edge of an object drawn in its parent, in the parent's units.
double bottomOf(const engine::DisplayObject& o) { return o.y + o.height() * std::abs(o.yScale) / 2; }

}  // namespace

TEST_F(StreetScenes, TheStreetWithItsShopFrontsAndPassersBy) {
  shoot("street");
  expectAllFound();
  ASSERT_FALSE(front->image.empty());
  // The view fills the width of the screen from the top.
  EXPECT_NEAR(front->screenBounds().yMin, 0, 1e-6);
  // Each passer-by stands on its feet.
  const StreetBackground& bg = INIT.dataMap->background;
  ASSERT_TRUE(front->person);
  for (size_t i = 0; i < bg.person.size(); ++i)
    EXPECT_DOUBLE_EQ(bottomOf(*(*front->person)[i]), bg.person[i].y);
}

// Stands fruit n of the catalogue on slot n of the shelf, by its catalogue height at the scale.
std::shared_ptr<engine::Picture> standFruit(classShelf::Shelf& shelf, int n, double scale) {
  const std::vector<std::string> fruits = dataImage::getFruitName();
  auto item = *dataImage::getFruit(fruits[size_t(n) % fruits.size()]);
  auto pic = engine::newImage(nullptr, item.image);
  pic->setScale(scale);
  EXPECT_EQ(shelf.setObject(pic, n, "bottom", item.height * scale / 2), n);
  return pic;
}

TEST_F(StreetScenes, TwoCabinetsOfFruitAsTheComparingLessonsSetThem) {
  auto content = engine::newGroup(scene.get());
  for (double x : {190.0, 610.0}) {
    auto cabinet = classShelf::getShelf(800, 2);
    content->add(cabinet);
    cabinet->setShelfScale(0.45, 0.5);
    cabinet->setShelfPosition(x, 240);
    cabinet->createSlot(60, 50);
    ASSERT_EQ(cabinet->slot->size(), 15u);
    const int count = x < 400 ? 15 : 7;
    for (int n = 1; n <= count; ++n) {
      auto pic = standFruit(*cabinet, n, 0.16);
      const auto* slot = cabinet->getSlotXY(n);
      EXPECT_NEAR(bottomOf(*pic), slot->y + 25, 1e-9) << n;
    }
    // The first item of each compartment stands on its floor.
    for (int k : {0, 1, 2}) EXPECT_NEAR(cabinet->getSlotXY(1 + 5 * k)->y + 25, cabinet->bounds[size_t(k)].yMax, 1e-9);
  }
  shoot("cabinets");
  expectAllFound();
}

TEST_F(StreetScenes, TheLongShelfOfTheCountingLessons) {
  auto board = classShelf::getShelf(10);
  scene->add(board);
  board->setShelfScale(0.5, 0.45);
  board->setShelfPosition(400, 240);
  board->createSlot(122, 80);
  for (int n = 1; n <= 10; ++n) {
    auto pic = standFruit(*board, n, 0.25);
    EXPECT_NEAR(bottomOf(*pic), board->bounds[n <= 5 ? 0 : 1].yMax, 1e-9) << n;
  }
  shoot("shelf10");
  expectAllFound();
}

TEST_F(StreetScenes, ARowOfCountedBasketsAndAFullOne) {
  const std::vector<std::pair<std::string, int>> rows = {{"tomato", 3}, {"apple", 7}, {"pineapple", 10}};
  std::vector<std::shared_ptr<classCreate::Tray>> trays;
  double x = 130;
  for (const auto& [name, count] : rows) {
    auto tray = classCreate::createTrayObject(dataImage::getItemFromName(name), count);
    scene->add(tray);
    tray->setScale(0.12);
    tray->setPosition(x, 300);
    x += 180;
    trays.push_back(tray);
  }
  auto full = classCreate::createTrayObject(dataImage::getItemFromName("belt"));
  scene->add(full);
  full->setScale(0.12);
  full->setPosition(680, 300);
  shoot("baskets");
  expectAllFound();
  // The copies stand across their basket's area, each on a row line inside it (large copies heap up above).
  for (const auto& tray : trays) {
    const double h = dataImage::getItemFromName(tray->name)->height * tray->copyScale;
    for (const auto& copy : tray->object) {
      EXPECT_GT(copy->x, 0) << tray->name;
      EXPECT_LT(copy->x, tray->areaWidth) << tray->name;
      EXPECT_GT(copy->y + h / 2, 0) << tray->name;
      EXPECT_LT(copy->y + h / 2, tray->areaHeight) << tray->name;
    }
  }
}

TEST_F(StreetScenes, TheBalanceTippedByTheHeavierPan) {
  auto balance = classCreate::createBalanceTwo();
  scene->add(balance);
  balance->setScale(0.6);
  balance->setPosition(400, 300);
  auto heavy = engine::newImage(nullptr, dataImage::getItemFromName("pineapple")->image);
  heavy->setScale(0.5);
  auto light = engine::newImage(nullptr, dataImage::getItemFromName("tomato")->image);
  light->setScale(0.4);
  balance->setItemAB(heavy, light);
  balance->setWeight(4, 0);
  auto cart = classCreate::createCartTolvo();
  rt->stage().add(cart);
  cart->setScale(0.55);
  cart->setPosition(120 + 170 * 0.55 / 2, 480 - 126 * 0.55 / 2);
  auto picked = engine::newImage(nullptr, dataImage::getItemFromName("apple")->image);
  picked->setPosition(cart->x + 10, cart->y - 5);
  cart->addItem(*picked, "apple");
  shoot("balance");
  expectAllFound();
  // Pan A hangs lower than pan B, and each item rests 100 below its pan's point.
  EXPECT_GT(balance->contentA->toStage({0, 0}).y, balance->contentB->toStage({0, 0}).y);
  EXPECT_NEAR(bottomOf(*heavy), 100, 1e-9);
}
