// Counting items from a cart onto a cabinet: the cart, its items and the board for one item and for many
// items of a category, the sends in the order of the child's taps on items, cabinet and board, what is
// refused while an item flies or its count is said and once the cart is empty, the closing sentence for one
// and for ten, and the demonstration that counts on from the board's number.
#include "scene/count/count_item.hpp"

#include <cmath>
#include <functional>

#include "class/init.hpp"
#include "engine/random.hpp"
#include "tests/game/lesson_shots.hpp"
#include "tests/game/lesson_sight.hpp"

using namespace engine::headless;

namespace {

using Kind = CountItem::Kind;

const char* sceneOf(Kind kind) {
  return kind == Kind::oneItem ? "scene.count.count_item" : "scene.count.count_many_item";
}

class CountItemTest : public SingleLessonTest {
 protected:
  CountItem* openWith(Kind kind, std::optional<int> count) {
    engine::scenes().registerScene(sceneOf(kind), [kind, count] { return std::make_unique<CountItem>(kind, count); });
    open(sceneOf(kind));
    return dynamic_cast<CountItem*>(lesson());
  }
  double number(int n) { return clipLength("numbers/" + std::to_string(n)); }
  // The slot the item stands on, when it stands on one.
  static std::optional<int> slotOf(const CountItem& l, size_t item) { return l.shelf->isShelfSlot(*l.items[item].picture); }
  // The item stands on the slot's floor, lifted by its own rule.
  static void expectOnSlot(const CountItem& l, size_t item, int slot) {
    const auto& s = (*l.shelf->slot)[static_cast<size_t>(slot - 1)];
    const auto& p = *l.items[item].picture;
    EXPECT_EQ(slotOf(l, item), slot) << "item " << item + 1;
    EXPECT_DOUBLE_EQ(p.x, s.x);
    EXPECT_NEAR(p.y + l.items[item].lift, s.y + 30, 1e-9);
  }
  // Taps o (items overlap in the cart: the one on top takes the tap), then waits until the lesson is open
  // again or celebrates; returns when the item landed.
  double send(const std::shared_ptr<engine::DisplayObject>& o) {
    return sendBy([&] { tapObject(o); });
  }
  // A tap on the cabinet's bottom level, which stays empty.
  void tapCabinet(const CountItem& l) {
    const auto p = l.screenPoint({320, 347.5});
    tap(p.x, p.y);
  }
  double sendFromCabinet(const CountItem& l) {
    return sendBy([&] { tapCabinet(l); });
  }
  double sendBy(const std::function<void()>& tapIt) {
    const double t = rt->now();
    tapIt();
    EXPECT_TRUE(advanceUntil([&] { return lesson()->phase() != LessonPhase::busy; }, 10000));
    return t + 500;
  }
};

struct LayoutCase {
  Kind kind;
  int count;
};

class CountItemLayout : public CountItemTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CountItemLayout, TheItemsStandInTheCartsBasketInFrontOfTheCabinetAndTheBoardShowsNought) {
  const auto [kind, k] = GetParam();
  auto* l = openWith(kind, k);
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->items.size(), static_cast<size_t>(k));
  EXPECT_EQ(l->k, k);
  // Every item has popped in.
  untilOpen();

  // The cabinet of three levels, empty.
  ASSERT_EQ(l->shelf->slot->size(), 15u);
  for (const auto& s : *l->shelf->slot) EXPECT_FALSE(s.isSet);
  EXPECT_DOUBLE_EQ((*l->shelf->slot)[0].x, 180);
  EXPECT_DOUBLE_EQ((*l->shelf->slot)[5].y, 248);  // 8 below the middle, the top clear of the question bar

  // The board at the top right shows 0; the items lie over the board, the cart over the items.
  EXPECT_DOUBLE_EQ(l->board.picture->x, 620);
  EXPECT_DOUBLE_EQ(l->board.picture->y, 90);
  EXPECT_EQ(l->board.numeral->path(), "images/number/small/0.png");
  EXPECT_DOUBLE_EQ(l->board.numeral->x, 620);
  EXPECT_DOUBLE_EQ(l->board.numeral->y, 165);
  EXPECT_DOUBLE_EQ(l->board.numeral->xScale, 0.6);
  EXPECT_DOUBLE_EQ(l->board.numeral->alpha(), 1);
  EXPECT_LT(l->content->indexOf(l->shelf.get()), l->content->indexOf(l->board.group.get()));
  for (const auto& it : l->items)
    EXPECT_LT(l->content->indexOf(l->board.group.get()), l->content->indexOf(it.picture.get()));
  EXPECT_LT(l->stage->indexOf(l->content.get()), l->stage->indexOf(l->controls.get()));
  EXPECT_EQ(l->cart->parent(), l->controls.get());
  EXPECT_DOUBLE_EQ(l->cart->x, 640);
  EXPECT_DOUBLE_EQ(l->cart->y, 370);
  EXPECT_DOUBLE_EQ(l->cart->xScale, 0.4);
  EXPECT_DOUBLE_EQ(l->controls->x, l->content->x);
  EXPECT_DOUBLE_EQ(l->controls->xScale, l->content->xScale);

  // The items lie heaped in the basket from its floor (y 394) up, within its width, all shrunk alike when the
  // heap would reach the board; each keeps more than half of its box clear of the items drawn over it.
  const double shrink = l->items[0].picture->xScale / l->items[0].scale;
  EXPECT_LE(shrink, 1);
  const double boardFoot = l->board.picture->y + l->board.picture->height() * l->board.picture->yScale / 2;
  bool onFloor = false;
  for (size_t i = 0; i < l->items.size(); ++i) {
    const auto& it = l->items[i];
    const auto& p = *it.picture;
    EXPECT_TRUE(it.isCount);
    EXPECT_EQ(p.path(), it.data.image);
    EXPECT_EQ(p.parent(), l->content.get());
    const double scale = kind == Kind::oneItem ? 0.2 : 0.2 * (0.4 + 0.2 * it.size);
    EXPECT_NEAR(it.scale, scale, 1e-12) << i;
    EXPECT_NEAR(p.xScale, scale * shrink, 1e-12) << i;
    EXPECT_NEAR(p.yScale, scale * shrink, 1e-12) << i;
    const double halfW = p.width() * p.xScale / 2, halfH = p.height() * p.yScale / 2;
    EXPECT_GE(p.x - halfW, 612.8 - 1e-9) << i;
    EXPECT_LE(p.x + halfW, 704.4 + 1e-9) << i;
    EXPECT_LE(p.y + halfH, 394 + 1e-9) << i;
    EXPECT_GT(p.y - halfH, boardFoot) << i;
    onFloor |= std::abs(p.y + halfH - 394) < 1e-9;
    std::vector<engine::Bounds> over;
    for (const auto& o : l->items)
      if (l->content->indexOf(o.picture.get()) > l->content->indexOf(&p)) over.push_back(o.picture->screenBounds());
    EXPECT_LT(lessonSight::coveredShare(p.screenBounds(), over), lessonSight::kCountedVisible) << i;
    const double halfDrawn = p.height() * scale / 2;
    if (kind == Kind::oneItem) {
      EXPECT_EQ(it.data.name, l->items[0].data.name);
      EXPECT_NEAR(it.lift, 0.125 * it.data.height, 1e-12);
    } else {
      EXPECT_EQ(it.dheight, it.data.height);
      EXPECT_EQ(it.size, it.data.size);
      EXPECT_NEAR(it.lift, halfDrawn, 1e-12);
    }
  }
  EXPECT_TRUE(onFloor);
  EXPECT_EQ(l->bar->text, kind == Kind::oneItem ? "Let's count." : "Let's count these items together.");
  EXPECT_EQ(l->bar->file, kind == Kind::oneItem ? "voice_count_item" : "voice_count_many_item");
}

INSTANTIATE_TEST_SUITE_P(Carts, CountItemLayout,
                         ::testing::Values(LayoutCase{Kind::oneItem, 1}, LayoutCase{Kind::oneItem, 10},
                                           LayoutCase{Kind::manyItems, 4}, LayoutCase{Kind::manyItems, 10}));

// Heaps of one to ten things of random sizes, from far smaller than the basket to wider than it: every thing
// keeps more than half of its box clear of those drawn after it, stands within the basket's width (unless it
// is wider) and on the floor or above it, and the heap stays under the ceiling unless it is at its smallest.
TEST_F(CountItemTest, EveryThingOfAHeapKeepsMoreThanHalfInViewOnEveryDraw) {
  const engine::Bounds basket{612.8, 337.2, 704.4, 394};
  engine::rng().reseed(7);
  for (int draw = 0; draw < 2000; ++draw) {
    const size_t n = static_cast<size_t>(engine::random(1, 10));
    const double ceiling = static_cast<double>(engine::random(150, 300));
    std::vector<engine::Point> sizes;
    for (size_t i = 0; i < n; ++i)
      sizes.push_back({static_cast<double>(engine::random(8, 110)), static_cast<double>(engine::random(8, 110))});
    const countKit::Heap heap = countKit::heapInBasket(sizes, basket, ceiling);
    ASSERT_EQ(heap.centres.size(), n);
    ASSERT_EQ(heap.drawOrder.size(), n);
    std::vector<engine::Bounds> boxes(n);
    double top = basket.yMax;
    bool onFloor = false;
    for (size_t i = 0; i < n; ++i) {
      const double w = sizes[i].x * heap.scale, h = sizes[i].y * heap.scale;
      boxes[i] = {heap.centres[i].x - w / 2, heap.centres[i].y - h / 2, heap.centres[i].x + w / 2,
                  heap.centres[i].y + h / 2};
      if (w <= basket.width()) {
        EXPECT_GE(boxes[i].xMin, basket.xMin - 1e-9) << "draw " << draw << ", thing " << i;
        EXPECT_LE(boxes[i].xMax, basket.xMax + 1e-9) << "draw " << draw << ", thing " << i;
      }
      EXPECT_LE(boxes[i].yMax, basket.yMax + 1e-9) << "draw " << draw << ", thing " << i;
      onFloor |= std::abs(boxes[i].yMax - basket.yMax) < 1e-9;
      top = std::min(top, boxes[i].yMin);
    }
    EXPECT_TRUE(onFloor) << "draw " << draw;
    if (heap.scale > 0.25) {
      EXPECT_GE(top, ceiling - 1e-9) << "draw " << draw;
    }
    EXPECT_LE(heap.scale, 1);
    std::vector<bool> drawn(n, false);
    for (size_t at = 0; at < n; ++at) {
      const size_t i = heap.drawOrder[at];
      ASSERT_LT(i, n);
      EXPECT_FALSE(drawn[i]) << "draw " << draw << ": thing " << i << " drawn twice";
      drawn[i] = true;
      std::vector<engine::Bounds> over;
      for (size_t later = at + 1; later < n; ++later) over.push_back(boxes[heap.drawOrder[later]]);
      EXPECT_LT(lessonSight::coveredShare(boxes[i], over), lessonSight::kCountedVisible)
          << "draw " << draw << ": thing " << i << " of " << n;
    }
    if (HasFailure()) return;
  }
}

TEST_F(CountItemTest, ManyItemsOfTheSmallestSizeStandOnTheirSlotsFloorLikeTheLargerOnes) {
  auto* l = openWhere<CountItem>("scene.count.count_many_item", [](const CountItem& c) {
    bool small = false, large = false;
    for (const auto& it : c.items) (it.size == 1 ? small : large) = true;
    return small && large;
  });
  ASSERT_NE(l, nullptr);
  untilOpen();
  for (size_t i = 0; i < l->items.size(); ++i) {
    ASSERT_TRUE(l->nextMove());
    sendFromCabinet(*l);
    expectOnSlot(*l, i, static_cast<int>(i) + 1);
    EXPECT_NEAR(l->items[i].picture->yScale, l->items[i].size == 1 ? 0.12 : l->items[i].size == 2 ? 0.16 : 0.2, 1e-12);
  }
}

TEST_F(CountItemTest, TapsOnItemsCabinetAndBoardAlwaysFillTheNextSlotAndTheBoardCountsTheLandings) {
  auto* l = openWith(Kind::oneItem, 6);
  untilOpen();
  rt->setFrameStep(1);
  const double t = rt->now();
  // The last item (over the others) by itself: it flies 500 ms with hearts every 200 ms, and only its landing
  // counts.
  tapObject(l->items[5].picture);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(hearts(*l->stage).size(), 5u);
  rt->advanceTo(t + 201);
  EXPECT_EQ(hearts(*l->stage).size(), 10u);
  rt->advanceTo(t + 498);
  EXPECT_EQ(l->board.numeral->path(), "images/number/small/0.png");
  EXPECT_FALSE(slotOf(*l, 5));
  EXPECT_TRUE(l->items[5].isCount);
  rt->advanceTo(t + 501);
  expectOnSlot(*l, 5, 1);
  EXPECT_FALSE(l->items[5].isCount);
  EXPECT_EQ(l->placed, 1);
  EXPECT_EQ(l->board.numeral->path(), "images/number/small/1.png");
  EXPECT_EQ(playedSince(3, t), std::vector<std::string>{"numbers/1"});
  // Open again 100 ms after the count has been said.
  rt->advanceTo(t + 500 + number(1) + 99);
  EXPECT_EQ(l->phase(), LessonPhase::busy);
  rt->advanceTo(t + 500 + number(1) + 102);
  EXPECT_EQ(l->phase(), LessonPhase::open);

  // The cabinet and the board send the first item still in the cart; an item tapped sends itself.
  sendFromCabinet(*l);
  expectOnSlot(*l, 0, 2);
  send(l->board.picture);
  expectOnSlot(*l, 1, 3);
  send(l->items[4].picture);
  expectOnSlot(*l, 4, 4);
  send(l->board.picture);
  expectOnSlot(*l, 2, 5);
  EXPECT_EQ(l->board.numeral->path(), "images/number/small/5.png");
  EXPECT_EQ(playedSince(3, t), (std::vector<std::string>{"numbers/1", "numbers/2", "numbers/3", "numbers/4", "numbers/5"}));
  // A placed item answers nothing, and covers the cabinet under it.
  const size_t clicks = lessonEvents("click").size();
  tapObject(l->items[5].picture);
  EXPECT_EQ(lessonEvents("click").size(), clicks);
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_EQ(l->placed, 5);
}

TEST_F(CountItemTest, NothingIsSentWhileAnItemFliesOrItsCountIsSaidNorOnceTheCartIsEmpty) {
  auto* l = openWith(Kind::oneItem, 2);
  untilOpen();
  const double t = rt->now();
  tapObject(l->items[1].picture);
  // With the lock out of the way the lesson is still busy: during the flight, then during the count.
  for (double at : {t + 250, t + 500 + number(1) / 2}) {
    rt->advanceTo(at);
    INIT.lockScene->visible = false;
    tapObject(l->items[0].picture);
    tapCabinet(*l);
    tapObject(l->board.picture);
    INIT.lockScene->visible = true;
    EXPECT_EQ(lessonEvents("click").size(), 1u);
  }
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 5000));
  EXPECT_EQ(l->placed, 1);
  send(l->board.picture);
  EXPECT_EQ(l->placed, 2);
  EXPECT_EQ(l->phase(), LessonPhase::celebrating);
  // The cart is empty: the cabinet and the board answer nothing.
  INIT.lockScene->visible = false;
  tapCabinet(*l);
  tapObject(l->board.picture);
  INIT.lockScene->visible = true;
  EXPECT_EQ(lessonEvents("click").size(), 2u);
}

// The closing sentence after the last landing, for a count.
struct ClosingCase {
  int count;
  std::vector<std::string> sentence;
};

class CountItemClosing : public CountItemTest, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(CountItemClosing, TheLastCountIsFollowedByTheSentenceThenThePraiseAndTheWalk) {
  const auto& c = GetParam();
  auto* l = openWith(Kind::manyItems, c.count);
  untilOpen();
  double landing = 0;
  for (int i = 0; i < c.count; ++i) landing = sendFromCabinet(*l);
  // Every slot of the top and middle levels in turn, the bottom level left empty.
  for (int i = 0; i < c.count; ++i) expectOnSlot(*l, static_cast<size_t>(i), i + 1);
  for (size_t s = 10; s < 15; ++s) EXPECT_FALSE((*l->shelf->slot)[s].isSet);
  EXPECT_EQ(l->board.numeral->path(), "images/number/small/" + std::to_string(c.count) + ".png");
  EXPECT_DOUBLE_EQ(l->board.numeral->xScale, c.count == 10 ? 0.55 : 0.6);

  const double closing = landing + number(c.count) + 100;
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  EXPECT_EQ(playedSince(3, closing - 1), c.sentence);
  double t2 = 0;
  for (const auto& piece : c.sentence) t2 += clipLength(piece);
  const auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_NEAR(praise[0].t, closing + t2, 1);
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_NEAR(lessonEvents("count")[0].t, endOf(praise[0]), 1);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 2000, 1);
  EXPECT_TRUE(INIT.lockScene->visible);
}

INSTANTIATE_TEST_SUITE_P(Counts, CountItemClosing,
                         ::testing::Values(ClosingCase{1, {"learns/there_is", "numbers/1", "learns/item"}},
                                           ClosingCase{3, {"learns/there_are", "numbers/3", "learns/items"}},
                                           ClosingCase{10, {"learns/there_are", "numbers/10", "learns/items"}}));

TEST_F(CountItemTest, AfterThreeSendsTheDemonstrationCountsOnFromFourWithTheItemsLeftInOrder) {
  auto* l = openWith(Kind::oneItem, 7);
  untilOpen();
  send(l->items[6].picture);
  send(l->items[5].picture);
  sendFromCabinet(*l);
  const size_t clicks = lessonEvents("click").size();
  const double before = rt->now();
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 60000));
  EXPECT_EQ(lessonEvents("click").size(), clicks);
  for (size_t i = 1; i <= 4; ++i) expectOnSlot(*l, i, static_cast<int>(i) + 3);
  const auto said = playedSince(3, before);
  ASSERT_GE(said.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(said.begin(), said.begin() + 4),
            (std::vector<std::string>{"numbers/4", "numbers/5", "numbers/6", "numbers/7"}));
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

TEST_F(CountItemTest, TheCountdownEndingDuringAChildsSendWaitsForItsCountThenSendsTheRest) {
  auto* l = openWith(Kind::oneItem, 3);
  untilOpen();
  // A finger held on the top item until just before the countdown ends, then lifted: the send it starts is
  // still under way when the demonstration is due.
  const auto at = l->items[2].picture->screenBounds().centre();
  touchBegan(1, at.x, at.y);
  rt->advance(39900);
  touchEnded(1, at.x, at.y);
  ASSERT_EQ(l->phase(), LessonPhase::busy);
  const double landing = rt->now() + 500;
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 5000));
  EXPECT_NEAR(rt->now(), landing + number(1) + 100, 17.5);
  expectOnSlot(*l, 2, 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  expectOnSlot(*l, 0, 2);
  expectOnSlot(*l, 1, 3);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(lessonEvents("praise").size(), 1u);
  EXPECT_TRUE(lessonEvents("count").empty());
  rt->advance(10000);
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
}

}  // namespace
