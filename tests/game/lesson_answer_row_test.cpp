// The answer row's draws and layout, and the shelf built from one record with items stood on its slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "class/classFunction/aspect.hpp"
#include "class/init.hpp"
#include "class/lesson/answer_row.hpp"
#include "class/lesson/shelf_fill.hpp"
#include "engine/shapes.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using AnswerRowTest = GameTest;

TEST_F(AnswerRowTest, TheRightValueComesFirstAndNoTwoCardsAreAlike) {
  // Counts how often each value appears as a decoy over all runs; the right value must never get
  // an entry.
  std::map<int, int> decoys;
  for (int run = 0; run < 2000; ++run) {
    auto v = answerRow::values(4, answerRow::range(1, 10));
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0], 4);
    // A set drops duplicates, so three elements left means three different cards.
    EXPECT_EQ(std::set<int>(v.begin(), v.end()).size(), 3u);
    for (size_t i = 1; i < v.size(); ++i) {
      EXPECT_GE(v[i], 1);
      EXPECT_LE(v[i], 10);
      ++decoys[v[i]];
    }
  }
  // Every other value can be a decoy, about equally often (4000 decoys over 9 values).
  EXPECT_EQ(decoys.count(4), 0u);
  EXPECT_EQ(decoys.size(), 9u);
  for (auto [value, n] : decoys) {
    // Each run takes 2 of 9 values, so each is expected about 444 times with a standard deviation
    // near 19. The bounds are some six deviations away, so a fair draw practically never fails.
    EXPECT_GT(n, 330) << value;
    EXPECT_LT(n, 560) << value;
  }
}

TEST_F(AnswerRowTest, ASmallPoolGivesFewerDecoysAndWorksForAnyValueType) {
  // The pool holds the right value itself, which is taken out first. Only "a" is left, so the row
  // is two cards long instead of three; a pool of just the right value gives no decoy at all.
  auto v = answerRow::values<std::string>("b", {"a", "b"});
  EXPECT_EQ(v, (std::vector<std::string>{"b", "a"}));
  auto none = answerRow::values(3, {3});
  EXPECT_EQ(none, (std::vector<int>{3}));
}

TEST_F(AnswerRowTest, PlacesAreDealtOncePerCardAndCardOneGetsEachAboutAsOften) {
  std::map<double, int> first;
  for (int run = 0; run < 3000; ++run) {
    auto xs = answerRow::deal({260, 460, 660}, 3);
    ASSERT_EQ(xs.size(), 3u);
    auto sorted = xs;
    std::sort(sorted.begin(), sorted.end());
    // Equality after sorting proves that the places are merely reordered: none is lost or used
    // twice.
    EXPECT_EQ(sorted, (std::vector<double>{260, 460, 660}));
    ++first[xs[0]];
  }
  ASSERT_EQ(first.size(), 3u);
  for (auto [x, n] : first) {
    // An even deal gives the first card each place about 1000 times, with a deviation near 26, so
    // 150 either way is ample.
    EXPECT_GT(n, 850) << x;
    EXPECT_LT(n, 1150) << x;
  }
}

class AnswerRowLayout : public GameTest {
 protected:
  // Set in the constructor because it runs before the fixture's SetUp. A screen of another shape
  // than 800 x 480 is needed for the offsets to matter.
  AnswerRowLayout() { screen = {1024, 768}; }
};

TEST_F(AnswerRowLayout, CardsStandOverTheirPlatesMovedByTheContentsOffset) {
  // Guards the test itself: without a changed content scale the position checks could pass with no
  // offset applied.
  ASSERT_NE(INIT.contentScaleY, 1);
  auto group = engine::newGroup(&rt->stage());
  std::vector<std::shared_ptr<engine::DisplayObject>> cards;
  for (int i = 0; i < 3; ++i) cards.push_back(engine::newRect(nullptr, 0, 0, 50, 50));
  // The places are given in card order, not from left to right: the first card goes to 460 and the
  // third to 260.
  auto row = answerRow::lay(*group, cards, {460, 660, 260},
                            {.cardY = 405, .cardScale = 0.4, .plate = "images/scene/other/bg_choice1.png"});
  ASSERT_EQ(row.plates.size(), 3u);
  ASSERT_EQ(row.cards.size(), 3u);
  EXPECT_DOUBLE_EQ(row.cards[0]->x, 460 + classFunction::dxPosition);
  EXPECT_DOUBLE_EQ(row.cards[0]->y, 405 + classFunction::dyPosition);
  EXPECT_DOUBLE_EQ(row.cards[2]->x, 260 + classFunction::dxPosition);
  EXPECT_DOUBLE_EQ(row.cards[1]->xScale, 0.4);
  EXPECT_DOUBLE_EQ(row.plates[1]->x, 660 + classFunction::dxPosition);
  // The plate's y is not passed in: it lies 25 below the card's 405, with a scale of its own.
  EXPECT_DOUBLE_EQ(row.plates[1]->y, 430 + classFunction::dyPosition);
  EXPECT_DOUBLE_EQ(row.plates[1]->xScale, 0.6);
  // Each card lies above its own plate.
  for (size_t i = 0; i < 3; ++i)
    EXPECT_GT(group->indexOf(row.cards[i].get()), group->indexOf(row.plates[i].get()));
}

using ShelfFillTest = GameTest;

TEST_F(ShelfFillTest, TheTwoLevelCabinetOfTenPlaces) {
  auto parent = engine::newGroup(&rt->stage());
  auto shelf = shelfFill::build(*parent, {.type = 1400, .compartments = 1, .sx = 0.45, .sy = 0.4, .x = 430, .y = 220,
                                          .cellWidth = 115, .cellHeight = 110});
  ASSERT_TRUE(shelf);
  ASSERT_TRUE(shelf->slot);
  ASSERT_EQ(shelf->slot->size(), 10u);
  const double xs[] = {195, 310, 425, 540, 655};
  for (size_t i = 0; i < 10; ++i) {
    // Slots run from left to right, upper row first. Slot 7 is index 6, so column 6 % 5 = 1 gives
    // x 310, and y is 275.
    EXPECT_NEAR((*shelf->slot)[i].x, xs[i % 5], 1e-9) << "slot " << i + 1;
    EXPECT_NEAR((*shelf->slot)[i].y, i < 5 ? 147 : 275, 1e-9) << "slot " << i + 1;
  }
}

TEST_F(ShelfFillTest, AnItemStandsOnTheSlotsFloorAndTakesTheSlot) {
  auto parent = engine::newGroup(&rt->stage());
  auto shelf = shelfFill::build(*parent, {.type = 1400, .compartments = 1, .sx = 0.5, .x = 420, .y = 240,
                                          .cellWidth = 130, .cellHeight = 75});
  ASSERT_TRUE(shelf);
  auto item = engine::newRect(nullptr, 0, 0, 100, 200);
  item->setScale(0.4);
  // The lift is half the drawn height, 200 * 0.4 / 2 = 40, which raises the item's centre so that
  // its bottom edge meets the floor.
  const double lift = shelfFill::liftAtScale(*item, 0.4);
  EXPECT_DOUBLE_EQ(lift, 40);
  EXPECT_DOUBLE_EQ(shelfFill::halfDrawnHeight(*item), 40);
  // Slot numbers count from 1, so 6 is the first place of the lower row, with its floor at 377.5.
  ASSERT_EQ(shelfFill::standOnSlot(*shelf, item, 6, lift), std::optional<int>(6));
  EXPECT_DOUBLE_EQ(item->x, 160);
  EXPECT_DOUBLE_EQ(item->y, 377.5 - 40);
  // This list is a copy taken now: slot 1, filled just below, stays in it, which is why nine slots
  // are still drawn at the end.
  auto free = shelfFill::freeSlots(*shelf);
  EXPECT_EQ(free.size(), 9u);
  EXPECT_EQ(std::count(free.begin(), free.end(), 6), 0);
  auto next = engine::newRect(nullptr, 0, 0, 10, 10);
  EXPECT_EQ(shelfFill::standOnFirstFree(*shelf, next, 5), std::optional<int>(1));
  EXPECT_DOUBLE_EQ(next->y, 217.5 - 5);
  // Drawn slots leave the list.
  std::set<int> drawn;
  while (auto s = shelfFill::drawSlot(free)) drawn.insert(*s);
  EXPECT_TRUE(free.empty());
  EXPECT_EQ(drawn.size(), 9u);
  // The shelf has ten slots; a number past the last returns nullopt.
  EXPECT_EQ(shelfFill::standOnSlot(*shelf, next, 11, 5), std::nullopt);
}

}  // namespace
