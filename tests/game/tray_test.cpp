#include "class/classCreate/tray.hpp"

#include <cmath>
#include <set>

#include "class/init.hpp"
#include "tests/support/engine_fixture.hpp"

using classCreate::createTrayObject;
using classCreate::Tray;

namespace {

class TrayTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    resetINIT();
  }
  void TearDown() override {
    resetINIT();
    EngineTest::TearDown();
  }
  static dataImage::CatalogueItem item(const char* name) { return *dataImage::getItemFromName(name); }
  // Each distinct copy centre x, in order, and each distinct copy bottom.
  static std::vector<double> columnsOf(const Tray& t) {
    std::set<double> xs;
    for (auto& o : t.object) xs.insert(o->x);
    return {xs.begin(), xs.end()};
  }
  // The copies are laid out by the catalogue's height of the item, which the picture files share.
  static std::vector<double> bottomsOf(const Tray& t) {
    const double h = dataImage::getItemFromName(t.name)->height * t.copyScale;
    std::set<double> ys;
    for (auto& o : t.object) ys.insert(std::round((o->y + h / 2) * 1000) / 1000);
    return {ys.begin(), ys.end()};
  }
};

void expectNear(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.01) << what << " #" << i;
}

struct CountCase {
  const char* item;
  int count;
  double width;
  std::vector<double> columns;
  int rows;
};

}  // namespace

TEST_F(TrayTest, AFullBasketHeapsUpToThreeRows) {
  auto belts = createTrayObject(item("belt"));
  EXPECT_EQ(belts->number, std::nullopt);
  EXPECT_EQ(belts->name, "belt");
  EXPECT_EQ(belts->copyScale, 1);
  ASSERT_EQ(belts->object.size(), 9u);
  expectNear(columnsOf(*belts), {170, 450, 730}, "belt columns");
  expectNear(bottomsOf(*belts), {173.333, 346.667, 520}, "belt rows");
  // Rows fill from the top, left to right, and a later row is drawn over an earlier one.
  EXPECT_NEAR(belts->object[0]->y + 79.0 / 2, 173.333, 0.01);
  EXPECT_EQ(belts->object[1]->x, 450);
  EXPECT_NEAR(belts->object[3]->y + 79.0 / 2, 346.667, 0.01);
  EXPECT_LT(belts->indexOf(belts->object[0].get()), belts->indexOf(belts->object[8].get()));

  auto pineapples = createTrayObject(item("pineapple"));
  EXPECT_EQ(pineapples->copyScale, 2);
  ASSERT_EQ(pineapples->object.size(), 4u);
  expectNear(columnsOf(*pineapples), {240, 660}, "pineapple columns");
  expectNear(bottomsOf(*pineapples), {260, 520}, "pineapple rows");
}

TEST_F(TrayTest, ACountedBasketHoldsExactlyItsCount) {
  // Where copies at their scale would heap up past counting (more than 1.5 row pitches high), they shrink into
  // as many columns as keeps them largest: ten pineapples stand in two rows of five at 1350 / (5 x 210), not
  // in four rows of three 568 high at pitch 130; four in two rows at 1.5 x 260 / 299 instead of 1.9.
  const std::vector<CountCase> cases = {
      {"pineapple", 10, 1350, {135, 405, 675, 945, 1215}, 2},
      {"pineapple", 5, 1310, {}, 0},
      {"pineapple", 4, 900, {313.043, 586.957}, 2},
      {"apple", 7, 1310, {163.75, 491.25, 818.75, 1146.25}, 2},
      {"apple", 6, 900, {150, 450, 750}, 2},
      {"apple", 10, 1310, {}, 0},
      // Copies that fit their rows keep the basket's own columns and scale.
      {"tomato", 5, 900, {112.5, 337.5, 562.5, 787.5}, 2},
      {"tomato", 10, 900, {}, 3},
  };
  for (const CountCase& c : cases) {
    const std::string what = std::string(c.item) + " x " + std::to_string(c.count);
    auto tray = createTrayObject(item(c.item), c.count);
    EXPECT_EQ(tray->number, c.count) << what;
    EXPECT_EQ(tray->object.size(), size_t(c.count)) << what;
    EXPECT_EQ(tray->areaWidth, c.width) << what;
    if (!c.columns.empty()) expectNear(columnsOf(*tray), c.columns, what);
    if (c.rows) {
      // Each copy stands with its bottom on its row's line, p x (i + 0.5) for pitch p = 520 / rows.
      std::vector<double> lines;
      for (int i = 0; i < c.rows; ++i) lines.push_back(520.0 / c.rows * (i + 0.5));
      expectNear(bottomsOf(*tray), lines, what);
    }
  }
  EXPECT_NEAR(createTrayObject(item("tomato"), 5)->copyScale, 0.9, 1e-9);
  EXPECT_NEAR(createTrayObject(item("pineapple"), 10)->copyScale, 1350.0 / (5 * 210), 1e-9);
  // A copy of an apple is 358.4 wide: more than six of them take the wide basket.
  EXPECT_EQ(createTrayObject(item("apple"), 7)->areaWidth, 1310);
  EXPECT_EQ(createTrayObject(item("apple"), 6)->areaWidth, 900);
}

TEST_F(TrayTest, EveryCountedCopyCanBeCounted) {
  // Of every item the counted baskets hold, 1 to 10 copies: no copy is hidden for more than a third by the
  // copies drawn after it, and copies side by side never overlap.
  std::vector<std::string> names = dataImage::getFruitName();
  for (const auto& v : dataImage::getVegetableName()) names.push_back(v);
  {
    for (const auto& name : names) {
      const dataImage::CatalogueItem it = item(name.c_str());
      for (int n = 1; n <= 10; ++n) {
        auto tray = createTrayObject(it, n);
        for (size_t i = 0; i < tray->object.size(); ++i) {
          const engine::Bounds a = tray->object[i]->screenBounds();
          double hidden = 0;
          for (size_t j = i + 1; j < tray->object.size(); ++j) {
            const engine::Bounds b = tray->object[j]->screenBounds();
            const double w = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
            const double h = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
            if (w > 1e-6 && h > 1e-6) {
              EXPECT_GT(std::abs(b.yMin - a.yMin), 1e-6) << it.name << " x " << n << ": copies side by side overlap";
              hidden = std::max(hidden, w * h / (a.width() * a.height()));
            }
          }
          EXPECT_LE(hidden, 1.0 / 3 + 1e-9) << it.name << " x " << n << ", copy " << i + 1;
        }
      }
    }
  }
}

TEST_F(TrayTest, BasketPicturesFitTheArea) {
  for (int count : {4, 10}) {
    auto tray = createTrayObject(item("pineapple"), count);
    const bool wide = tray->areaWidth != 900;
    ASSERT_GE(tray->style, wide ? 4 : 1);
    ASSERT_LE(tray->style, wide ? 6 : 3);
    const std::string stem = "images/scene/other/basket" + std::to_string(tray->style);
    EXPECT_EQ(tray->basket1->path(), stem + "a.png");
    EXPECT_EQ(tray->basket2->path(), stem + "b.png");
    EXPECT_DOUBLE_EQ(tray->basket1->xScale, tray->areaWidth / (wide ? 290 : 200));
    EXPECT_DOUBLE_EQ(tray->basket1->yScale, 520.0 / 115);
    EXPECT_EQ(tray->basket2->xScale, tray->basket1->xScale);
    EXPECT_DOUBLE_EQ(tray->basket1->x, tray->areaWidth / 2 - 6.5);
    EXPECT_EQ(tray->basket1->y, 228);
  }
  // A full basket is drawn at 4.5 both ways.
  auto full = createTrayObject(item("tomato"));
  EXPECT_EQ(full->basket1->xScale, 4.5);
  EXPECT_EQ(full->basket1->yScale, 4.5);
  EXPECT_EQ(full->basket1->x, 443.5);
}

TEST_F(TrayTest, TheAreaAnswersTouchesBehindTheCopies) {
  auto tray = createTrayObject(item("tomato"), 3);
  const std::vector<engine::DisplayObject*> order = {tray->basket1.get(), tray->bg.get(), tray->object[0].get(),
                                                     tray->object[1].get(), tray->object[2].get(),
                                                     tray->basket2.get()};
  ASSERT_EQ(tray->numChildren(), order.size());
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(tray->child(i).get(), order[i]) << i;
  EXPECT_EQ(tray->bg->path(), INIT.imgEmpty);
  EXPECT_EQ(tray->bg->width(), 900);
  EXPECT_EQ(tray->bg->height(), 520);
  EXPECT_EQ(tray->bg->localTransform().apply({0, 0}).x, tray->bg->x);
  EXPECT_EQ(tray->bg->localBox().xMin, 0);
  EXPECT_EQ(tray->bg->localBox().yMin, 0);
  // Centred on its position.
  rt->stage().add(tray);
  tray->setPosition(300, 200);
  tray->setScale(0.12);
  EXPECT_NEAR(tray->screenBounds().centre().x, 300, 1e-9);
  EXPECT_NEAR(tray->screenBounds().centre().y, 200, 1e-9);
}

TEST_F(TrayTest, AnEmptyCountGivesAnEmptyNarrowBasket) {
  auto tray = createTrayObject(item("pineapple"), 0);
  EXPECT_EQ(tray->number, 0);
  EXPECT_TRUE(tray->object.empty());
  EXPECT_EQ(tray->areaWidth, 900);
  EXPECT_LE(tray->style, 3);
  EXPECT_EQ(tray->numChildren(), 3u);
}

TEST_F(TrayTest, WithoutAnItemTheTrayTakesARandomOne) {
  rt->random().reseed(7);
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    auto tray = createTrayObject(std::nullopt, 2);
    EXPECT_TRUE(dataImage::getItemFromName(tray->name)) << tray->name;
    ASSERT_EQ(tray->object.size(), 2u);
    EXPECT_EQ(tray->object[0]->path(), dataImage::getItemFromName(tray->name)->image);
    names.insert(tray->name);
  }
  EXPECT_GT(names.size(), 5u);
  // The older builder is the same tray.
  auto again = classCreate::createTray2Object(item("tomato"), 5);
  expectNear(columnsOf(*again), {112.5, 337.5, 562.5, 787.5}, "tray2");
}
