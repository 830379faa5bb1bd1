// The wide shelf as each of its lessons lays it out: how many slots, where they are, and things standing
// with their lower edge on their slot's floor.
#include "scene/compare/wide_shelf.hpp"

#include <string>
#include <vector>

#include "engine/shapes.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

class WideShelfTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    lesson = engine::newGroup(&rt->stage());
  }
  std::shared_ptr<engine::Group> lesson;
};

struct LayoutCase {
  const char* what;
  wideShelf::Layout layout;
  size_t slots;
  size_t perLevel;
  double firstX, stepX;
  std::vector<double> centreY;  // the three levels' slot centres
};

}  // namespace

TEST_F(WideShelfTest, EachLayoutCutsThreeLevelsOfSlotsAndThingsStandOnTheFloor) {
  const std::vector<LayoutCase> cases = {
      {"two kinds", {.sx = 0.5, .sy = 0.45, .x = 400, .y = 240, .cellWidth = 65, .cellHeight = 55}, 30, 10, 107.5, 65,
       {142.75, 239.5, 336.25}},
      {"counting among many", {.sx = 0.5, .sy = 0.47, .x = 440, .y = 240, .cellWidth = 80, .cellHeight = 60}, 24, 8,
       155, 80, {137.15, 238.2, 339.25}},
      {"things of a shape", {.sx = 0.5, .sy = 0.5, .x = 420, .y = 240, .cellWidth = 81, .cellHeight = 75}, 24, 8,
       135.5, 81, {125, 232.5, 340}},
  };
  for (const LayoutCase& c : cases) {
    auto shelf = wideShelf::build(*lesson, c.layout);
    ASSERT_TRUE(shelf && shelf->slot) << c.what;
    EXPECT_EQ(shelf->row().type, 1400) << c.what;
    EXPECT_NE(shelf->compartments2, nullptr) << c.what;
    ASSERT_EQ(shelf->bounds.size(), 3u) << c.what;
    ASSERT_EQ(shelf->slot->size(), c.slots) << c.what;
    for (size_t i = 0; i < c.slots; ++i) {
      const size_t level = i / c.perLevel, column = i % c.perLevel;
      const auto& s = (*shelf->slot)[i];
      EXPECT_NEAR(s.x, c.firstX + c.stepX * static_cast<double>(column), 1e-9) << c.what << " slot " << i + 1;
      EXPECT_NEAR(s.y, c.centreY[level], 1e-9) << c.what << " slot " << i + 1;
    }
    // A tall thing and a flat one, scaled, on the first slot of the top level and the last of the bottom one:
    // each lower edge lies on its level's floor, the slot centre plus half the slot's height.
    const std::vector<std::pair<int, std::pair<double, double>>> things = {{1, {200, 240}}, {int(c.slots), {300, 90}}};
    for (const auto& [slot, size] : things) {
      auto thing = std::make_shared<engine::Rect>(size.first, size.second);
      thing->setScale(0.2);
      ASSERT_EQ(wideShelf::stand(*shelf, thing, slot), slot) << c.what;
      const auto& s = (*shelf->slot)[static_cast<size_t>(slot - 1)];
      EXPECT_TRUE(s.isSet);
      EXPECT_NEAR(thing->screenBounds().yMax, s.y + c.layout.cellHeight / 2, 1e-9) << c.what << " slot " << slot;
      EXPECT_NEAR(thing->screenBounds().centre().x, s.x, 1e-9) << c.what << " slot " << slot;
    }
    EXPECT_FALSE(wideShelf::stand(*shelf, std::make_shared<engine::Rect>(10, 10), int(c.slots) + 1)) << c.what;
    shelf->removeObject();
  }
}
