// Counting fruits or vegetables up to the word "worker": the copies on the fruits' shelf and in front of the
// vegetables' stand; a count of one that ends the scene at the first tap; the flight to the gathering point
// on every screen shape, the numeral and the number said; what is refused (a tap during a flight, a copy
// already counted, a touch that ends outside or is cancelled); the demonstration that counts the rest.
#include "scene/count/count_produce.hpp"

#include <set>

#include "class/classAutoRun.hpp"
#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

using Kind = CountProduce::Kind;

const char* sceneOf(Kind kind) { return kind == Kind::fruit ? "scene.count.z_count_fruit" : "scene.count.z_count_vegetable"; }

class CountProduceTest : public SingleLessonTest {
 protected:
  CountProduce* openWith(Kind kind, std::optional<int> count, uint32_t seed = 1) {
    engine::scenes().registerScene(sceneOf(kind), [kind, count] { return std::make_unique<CountProduce>(kind, count); });
    return openSeeded<CountProduce>(sceneOf(kind), seed);
  }
  // The numeral's number, read off its picture.
  static std::string shown(const CountProduce& l) { return l.counter.numeral->path(); }
  static std::string numeralOf(int n) { return "images/game/number/" + std::to_string(n) + ".png"; }
  // Taps item i and waits until its flight has landed.
  void count(const CountProduce& l, size_t i) {
    tapObject(l.items[i].picture);
    ASSERT_TRUE(advanceUntil([&] { return l.phase() != LessonPhase::busy; }, 2000));
  }
};

TEST_F(CountProduceTest, TheFruitsStandOnTheShelfsFloorsInSlotOrderAndTheVegetablesFourToARow) {
  for (Kind kind : {Kind::fruit, Kind::vegetable}) {
    SCOPED_TRACE(sceneOf(kind));
    auto* l = openWith(kind, 10);
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->items.size(), 10u);
    // One fruit (or vegetable) of the visit, the copies at a quarter of its size, shown from the start.
    const auto& names = kind == Kind::fruit ? dataImage::getFruitName() : dataImage::getVegetableName();
    EXPECT_NE(std::find(names.begin(), names.end(), l->source.name), names.end());
    for (const auto& it : l->items) {
      EXPECT_EQ(it.picture->path(), l->source.image);
      EXPECT_DOUBLE_EQ(it.picture->xScale, 0.25);
      EXPECT_DOUBLE_EQ(it.picture->alpha(), 1);
      EXPECT_TRUE(it.isCount);
    }
    if (kind == Kind::fruit) {
      ASSERT_NE(l->shelf, nullptr);
      EXPECT_EQ(l->shelf->row().image, "images/shelf/shelf4.png");
      EXPECT_DOUBLE_EQ(l->shelf->image->xScale, 0.5);
      EXPECT_DOUBLE_EQ(l->shelf->image->x, 400);
      EXPECT_NEAR(l->shelf->screenBounds().yMax, 480, 1e-9);
      ASSERT_EQ(l->shelf->slot->size(), 10u);
      for (size_t i = 0; i < 10; ++i) {
        const auto& s = (*l->shelf->slot)[i];
        const auto& p = *l->items[i].picture;
        EXPECT_EQ(l->shelf->isShelfSlot(p), int(i) + 1);
        EXPECT_DOUBLE_EQ(p.x, s.x);
        EXPECT_NEAR(p.y + l->source.height * 0.25 / 2, s.y + l->shelf->slotHeight / 2, 1e-9);
      }
      // Five on the upper level, five on the lower.
      EXPECT_DOUBLE_EQ((*l->shelf->slot)[4].y, (*l->shelf->slot)[0].y);
      EXPECT_GT((*l->shelf->slot)[5].y, (*l->shelf->slot)[0].y);
    } else {
      ASSERT_NE(l->stand, nullptr);
      EXPECT_EQ(l->stand->path(), "images/shelf/shelf4_1.png");
      EXPECT_DOUBLE_EQ(l->stand->xScale, 0.7);
      EXPECT_NEAR(l->stand->screenBounds().yMax, 480, 1e-9);
      const double left = l->stand->screenBounds().xMin;
      for (size_t i = 0; i < 10; ++i) {
        EXPECT_DOUBLE_EQ(l->items[i].picture->x, left + 62 + 110 * double(i % 4)) << i;
        // The third row stands whole above the screen's foot.
        EXPECT_DOUBLE_EQ(l->items[i].picture->y, 330 + 55 * double(i / 4)) << i;
      }
    }
    // The numeral 0 is there but not seen.
    EXPECT_EQ(shown(*l), numeralOf(0));
    EXPECT_DOUBLE_EQ(l->counter.numeral->alpha(), 0);
    EXPECT_EQ(l->bar->file, std::optional<std::string>("car_1"));
    leaveLesson();
  }
}

TEST_F(CountProduceTest, WithOneCopyTheFirstTapCountsItAndTheWorkerSpellsItself) {
  auto* l = openWith(Kind::fruit, 1);
  ASSERT_NE(l, nullptr);
  untilOpen();
  const double tapped = rt->now();
  tapObject(l->items[0].picture);
  EXPECT_TRUE(INIT.lockScene->visible);
  ASSERT_EQ(lessonEvents("click").size(), 1u);
  rt->advanceTo(tapped + 500 + 17);
  // The numeral 1, visible at the top, and the number said on channel 2.
  EXPECT_EQ(shown(*l), numeralOf(1));
  EXPECT_DOUBLE_EQ(l->counter.numeral->alpha(), 1);
  EXPECT_DOUBLE_EQ(l->counter.numeral->x, 400);
  // Its top at 40, or just under the question bar's foot where the bar reaches lower.
  EXPECT_DOUBLE_EQ(l->counter.numeral->y - l->counter.numeral->height() * 0.25, std::max(40.0, LessonFrame::barFoot()));
  EXPECT_DOUBLE_EQ(l->counter.numeral->xScale, 0.5);
  ASSERT_FALSE(playedSince(2, tapped).empty());
  EXPECT_EQ(playedSince(2, tapped).back(), "numbers/1");
  EXPECT_EQ(l->phase(), LessonPhase::celebrating);
  EXPECT_TRUE(INIT.lockScene->visible);
  // The praise 1000 ms after the count, the word when it ends, counted then, and the walk 2000 ms later.
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 2000));
  const auto praise = lessonEvents("praise")[0];
  ASSERT_EQ(lessonEvents("burstStop").size(), 1u);
  EXPECT_NEAR(praise.t, lessonEvents("burstStop")[0].t + 1000, 1);
  rt->advanceTo(endOf(praise) - 17);
  EXPECT_EQ(l->counter.word, nullptr);
  rt->advanceTo(endOf(praise) + 17);
  ASSERT_NE(l->counter.word, nullptr);
  EXPECT_EQ(l->counter.word->word(), "worker");
  EXPECT_EQ(l->counter.word->parent(), l->content.get());
  EXPECT_NEAR(l->counter.word->x, 400, 1e-9);
  EXPECT_NEAR(l->counter.word->y, 300, 1e-9);
  EXPECT_EQ(playedSince(3, endOf(praise) - 1), (std::vector<std::string>{"vocabulary/worker"}));
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  // The idle timer is the scene changer's to stop.
  EXPECT_TRUE(INIT.layerAutoRun->armed());
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 5000));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 2000, 1);
}

TEST_F(CountProduceTest, ACopyFliesToTheGatheringPointGrowingToFullSizeOnEveryScreenShape) {
  for (auto [w, h] : {std::pair{800, 480}, {1024, 768}, {1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    TearDown();
    screen = {w, h};
    SetUp();
    auto* l = openWith(Kind::vegetable, 3);
    ASSERT_NE(l, nullptr);
    untilOpen();
    const auto& p = l->items[1].picture;
    const double tapped = rt->now();
    tapObject(p);
    rt->advanceTo(tapped + 250);
    EXPECT_TRUE(INIT.lockScene->visible);
    rt->advanceTo(tapped + 500 + 1);
    const engine::Point at = p->screenBounds().centre();
    EXPECT_NEAR(at.x, CountProduce::kGathering.x, 1e-6);
    EXPECT_NEAR(at.y, CountProduce::kGathering.y, 1e-6);
    EXPECT_DOUBLE_EQ(p->xScale, 1);
    EXPECT_EQ(shown(*l), numeralOf(1));
    // Open again at once for the next copy.
    rt->runFrame();
    EXPECT_EQ(l->phase(), LessonPhase::open);
    EXPECT_FALSE(INIT.lockScene->visible);
    leaveLesson();
  }
}

TEST_F(CountProduceTest, ATapDuringAFlightACountedCopyAndATouchThatEndsOutsideCountNothing) {
  auto* l = openWith(Kind::fruit, 3);
  ASSERT_NE(l, nullptr);
  untilOpen();
  // A touch that ends outside the copy, and one cancelled: nothing, and the copy stays where it is.
  const auto& first = l->items[0].picture;
  const engine::Point home{first->x, first->y};
  const auto c = first->screenBounds().centre();
  touchBegan(1, c.x, c.y);
  touchEnded(1, c.x + 200, c.y);
  touchBegan(2, c.x, c.y);
  touchCancelled(2, c.x, c.y);
  rt->advance(1000);
  EXPECT_TRUE(lessonEvents("click").empty());
  EXPECT_DOUBLE_EQ(first->x, home.x);
  EXPECT_DOUBLE_EQ(first->y, home.y);
  // A second copy tapped while the first flies is ignored.
  tapObject(first);
  rt->advance(100);
  tapObject(l->items[1].picture);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 2000));
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(l->counter.n, 1);
  // The counted copy, tapped again and again where it lies, counts no more.
  for (int i = 0; i < 3; ++i) {
    tapObject(first);
    rt->advance(700);
  }
  EXPECT_EQ(l->counter.n, 1);
  EXPECT_EQ(shown(*l), numeralOf(1));
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  // The others are counted as they come, and the third tap ends it.
  count(*l, 2);
  count(*l, 1);
  EXPECT_EQ(l->counter.n, 3);
  EXPECT_EQ(l->phase(), LessonPhase::celebrating);
}

TEST_F(CountProduceTest, TheDemonstrationCountsTheCopiesLeftInOrderThenPraisesWithoutCounting) {
  setSoundLength("numbers/2", 300);
  setSoundLength("numbers/3", 400);
  auto* l = openWith(Kind::vegetable, 4);
  ASSERT_NE(l, nullptr);
  untilOpen();
  count(*l, 2);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 41000));
  const double start = rt->now();
  // Copy 1: a flight of 500 ms, its number on channel 3, and copy 2 on its way 100 ms after the number.
  rt->advanceTo(start + 500 + 1);
  EXPECT_EQ(shown(*l), numeralOf(2));
  EXPECT_EQ(playedSince(3, start), (std::vector<std::string>{"numbers/2"}));
  EXPECT_FALSE(l->items[1].picture->screenBounds().centre().x == CountProduce::kGathering.x);
  rt->advanceTo(start + 500 + 300 + 100 + 500 + 1);
  EXPECT_EQ(shown(*l), numeralOf(3));
  EXPECT_NEAR(l->items[1].picture->screenBounds().centre().x, CountProduce::kGathering.x, 1e-6);
  // Copy 3 was counted by the child: copy 4 comes next, and then the praise at once.
  rt->advanceTo(start + 500 + 300 + 100 + 500 + 400 + 100 + 500 + 1);
  EXPECT_EQ(shown(*l), numeralOf(4));
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
  EXPECT_EQ(lessonEvents("click").size(), 1u) << "the demonstration clicked";
  const auto praise = lessonEvents("praise")[0];
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 2000, 1);
  ASSERT_NE(l->counter.word, nullptr);
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

TEST_F(CountProduceTest, TheChildsNumbersAreTheScenesOwnAndGoWithIt) {
  auto* l = openWith(Kind::fruit, 2);
  ASSERT_NE(l, nullptr);
  untilOpen();
  count(*l, 0);
  EXPECT_FALSE(INIT.audio.contains("numbers/1")) << "the child's number went into the shared cache";
  leaveLesson();
  EXPECT_FALSE(INIT.audio.contains("numbers/1"));
  expectEverythingFound();
}

}  // namespace
