// Taking things into the cart: the cabinet of twenty-four things and their sizes, the question for one thing
// and for ten, each thing counted aloud and landing in the cart's opening on every screen shape, taps refused
// while a thing flies or after it has gone, the same thing taken from two slots, a silent number, the
// demonstration going on from the child's count, and the copies that stay in the cart after the lesson.
#include "scene/number/choice_quantity.hpp"

#include <cmath>
#include <map>
#include <set>

#include "class/classCreate/cart.hpp"
#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"
#include "tests/support/case_name.hpp"

using namespace engine::headless;

namespace {

const std::string kScene = "scene.number.choice_quantity";

class Quantity : public SingleLessonTest {
 protected:
  // Opens the lesson asking for n things (the other draws from the seed).
  ChoiceQuantity* openWith(int n, uint32_t seed = 1) {
    engine::scenes().registerScene(kScene, [n] { return std::make_unique<ChoiceQuantity>(n); });
    rt->random().reseed(seed);
    open(kScene);
    return dynamic_cast<ChoiceQuantity*>(lesson());
  }
  ChoiceQuantity& l() const { return *dynamic_cast<ChoiceQuantity*>(lesson()); }
  const std::shared_ptr<engine::Picture>& item(size_t i) const { return l().items()[i].picture; }
  // The numbers said on channel 3, in order.
  std::vector<std::string> numbersSaid() const {
    std::vector<std::string> out;
    for (const auto& e : audioLog(3))
      if (e.event == engine::AudioEvent::play && e.key.rfind("numbers/", 0) == 0) out.push_back(e.key.substr(8));
    return out;
  }
  std::vector<std::string> counting(int from, int to) const {
    std::vector<std::string> out;
    for (int k = from; k <= to; ++k) out.push_back(std::to_string(k));
    return out;
  }
  // Takes thing i and waits until the lesson is open again, or celebrates.
  void takeAndWait(size_t i) {
    tapObject(item(i));
    ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() != LessonPhase::busy; }, 10000));
  }
};

// ---- the cabinet

TEST_F(Quantity, TwentyFourThingsOfOneCategoryStandOnTheFloorsOfThreeRowsOfEightSlots) {
  std::set<int> ns;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    auto* q = openSeeded<ChoiceQuantity>(kScene, seed);
    ASSERT_NE(q, nullptr);
    ns.insert(q->n());
    untilOpen();
    EXPECT_GE(q->n(), 1);
    EXPECT_LE(q->n(), 10);
    const auto categories = dataImage::getCategory();
    EXPECT_NE(std::find(categories.begin(), categories.end(), q->category()), categories.end());
    const auto& slots = *q->shelf()->slot;
    ASSERT_EQ(slots.size(), 24u);
    ASSERT_EQ(q->items().size(), 24u);
    for (size_t i = 0; i < 24; ++i) {
      const int col = int(i % 8) + 1, row = int(i / 8) + 1;
      // The cabinet stands 8 below the screen's middle, its top clear of the question bar.
      const double rowY[] = {133, 240.5, 348};
      EXPECT_DOUBLE_EQ(slots[i].x, 135.5 + 81 * (col - 1)) << "slot " << i + 1;
      EXPECT_DOUBLE_EQ(slots[i].y, rowY[row - 1]) << "slot " << i + 1;
      const auto& it = q->items()[i];
      const auto data = dataImage::getItemFromName(it.name);
      ASSERT_TRUE(data) << it.name;
      EXPECT_EQ(it.cate, q->category());
      EXPECT_TRUE(dataImage::table(q->category())->count(it.name)) << it.name << " is no " << q->category();
      EXPECT_EQ(it.picture->path(), data->image);
      EXPECT_EQ(it.dheight, data->height);
      // 0.27 for the largest things, 0.216 and 0.162 for smaller ones.
      const std::map<double, double> scaleOf = {{1, 0.162}, {2, 0.216}, {3, 0.27}};
      ASSERT_TRUE(scaleOf.count(it.size)) << it.size;
      EXPECT_NEAR(it.picture->xScale, scaleOf.at(it.size), 1e-12);
      EXPECT_NEAR(it.picture->yScale, scaleOf.at(it.size), 1e-12);
      // Standing on the slot's floor, 37.5 below its centre.
      EXPECT_DOUBLE_EQ(it.picture->x, slots[i].x);
      EXPECT_NEAR(it.picture->y, slots[i].y + 37.5 - it.dheight * it.picture->yScale / 2, 1e-9);
      EXPECT_EQ(it.picture->parent(), q->shelf()->contentGroup.get());
      EXPECT_TRUE(q->isClick(i));
    }
    leaveLesson();
  }
  EXPECT_GE(ns.size(), 4u) << "N is drawn";
}

TEST_F(Quantity, TheThingsPopInAsTheLessonShowsAndStandStillWhenTheChildMayTap) {
  auto* q = openWith(3);
  const double did = sceneEventTime(kScene, "show", "did");
  ASSERT_GE(did, 0);
  // Grown by 0.2 and unseen at first, back to their own size in a second.
  rt->advance(1);
  for (const auto& it : q->items()) {
    EXPECT_LT(it.picture->alpha(), 0.5);
    EXPECT_GT(it.picture->xScale, 0.15);
  }
  untilOpen();
  const std::map<double, double> scaleOf = {{1, 0.162}, {2, 0.216}, {3, 0.27}};
  for (const auto& it : q->items()) {
    EXPECT_DOUBLE_EQ(it.picture->alpha(), 1);
    EXPECT_NEAR(it.picture->xScale, scaleOf.at(it.size), 1e-12);
  }
}

// ---- the question, and the numbers at its ends

struct EndCase {
  int n;
  std::string text;
};

class QuantityEnds : public Quantity, public ::testing::WithParamInterface<EndCase> {};

TEST_P(QuantityEnds, TheQuestionNamesNAndNThingsTakenSolveWithTheRestLeftOnTheCabinet) {
  const EndCase& c = GetParam();
  auto* q = openWith(c.n);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->bar->text, c.text);
  EXPECT_EQ(q->bar->file, "voice_choice_quantity");
  ASSERT_TRUE(q->bar->file2 && q->bar->file3);
  EXPECT_EQ(q->bar->file2->type + "/" + q->bar->file2->learn, "numbers/" + std::to_string(c.n));
  EXPECT_EQ(q->bar->file3->type + "/" + q->bar->file3->learn, "learns/items");
  EXPECT_FALSE(q->bar->file4);
  untilOpen();
  const size_t copies = INIT.cart->itemList.size();
  // The child takes the things from the bottom row up, right to left: any thing counts.
  for (int k = 0; k < c.n; ++k) {
    EXPECT_TRUE(lessonEvents("praise").empty()) << "praised after " << k;
    takeAndWait(23 - size_t(k));
  }
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_EQ(numbersSaid(), counting(1, c.n));
  EXPECT_EQ(lessonEvents("praise").size(), 1u);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  EXPECT_EQ(INIT.cart->itemList.size(), copies + size_t(c.n));
  int standing = 0;
  for (const auto& it : q->items()) standing += it.picture->visible;
  EXPECT_EQ(standing, 24 - c.n);
  // The lock stayed up from the last thing taken to the walk.
  EXPECT_TRUE(INIT.lockScene->visible);
  const auto praise = lessonEvents("praise");
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 2000, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Ends, QuantityEnds,
                         ::testing::Values(EndCase{1, "Can you please get 1 item?"},
                                           EndCase{2, "Can you please get 2 items?"},
                                           EndCase{10, "Can you please get 10 items?"}),
                         [](const auto& info) { return caseName("n", info.param.n); });

// ---- into the cart's opening on every screen shape: factors 1, (1, 0.8) and (0.9375, 1)

struct Screen {
  int w, h;
};

class QuantityScreens : public Quantity, public ::testing::WithParamInterface<Screen> {
 public:
  QuantityScreens() { screen = {GetParam().w, GetParam().h}; }
};

TEST_P(QuantityScreens, AThingIsCountedAloudAndFliesIntoTheCartsOpening) {
  auto* q = openWith(3);
  untilOpen();
  rt->setFrameStep(1);
  const size_t copies = INIT.cart->itemList.size();
  const auto& pic = item(9);
  const double tapped = rt->now();
  const engine::Point start = pic->screenBounds().centre();
  tapObject(pic);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_FALSE(q->isClick(9));
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(numbersSaid(), std::vector<std::string>{"1"});
  // In front of the other things, its hearts among them.
  const auto& shelfContent = *q->shelf()->contentGroup;
  EXPECT_EQ(shelfContent.indexOf(pic.get()), int(shelfContent.numChildren()) - 1);
  rt->advance(250);
  EXPECT_EQ(hearts(shelfContent).size(), 5u) << "five hearts at once, five more every 500 ms";

  // Watched every millisecond until it lands, 500 ms + the number's length after the tap.
  const double flight = 500 + clipLength("numbers/1");
  const engine::Point lastSeen = lastSeenWhileShown(*pic, tapped + flight + 100);
  EXPECT_FALSE(pic->visible);
  EXPECT_NEAR(rt->now(), tapped + flight, 2);
  // Its x and y are left at the landing point, which lies in the cart's opening...
  const engine::Point landing{pic->x, pic->y};
  expectOnCartLandingLine(landing);
  // ...and on screen the thing reached it: its last step lies within two milliseconds' travel.
  const double step = std::hypot(landing.x - start.x, landing.y - start.y) / flight;
  EXPECT_NEAR(lastSeen.x, landing.x, 2 * step) << "missed the opening across";
  EXPECT_NEAR(lastSeen.y, landing.y, 2 * step) << "missed the opening down";
  // Dividing the point by the factors alone would miss it off this shape (by 9.6 px down at (1, 0.8), by
  // 1.5625 px across at (0.9375, 1)), farther than the check above allows.
  const engine::Point naive{landing.x / INIT.contentScaleX - q->content->x, landing.y / INIT.contentScaleY - q->content->y};
  const engine::Point naiveOnScreen = q->content->toStage(naive);
  const double miss = std::hypot(naiveOnScreen.x - landing.x, naiveOnScreen.y - landing.y);
  if (INIT.contentScaleX == 1 && INIT.contentScaleY == 1) EXPECT_LT(miss, 1e-9);
  else EXPECT_GT(miss, 1.5);
  EXPECT_LT(2 * step, 1.5);

  EXPECT_DOUBLE_EQ(pic->xScale, 0.11);
  EXPECT_DOUBLE_EQ(pic->yScale, 0.11);
  EXPECT_EQ(lessonEvents("burstStop").size(), 1u);
  ASSERT_EQ(INIT.cart->itemList.size(), copies + 1);
  EXPECT_EQ(INIT.cart->itemList.back()->path(), q->items()[9].picture->path());
  EXPECT_EQ(q->taken(), 1);
  rt->setFrameStep(1000.0 / 60);
  rt->runFrame();
  EXPECT_EQ(lesson()->phase(), LessonPhase::open);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_TRUE(lessonEvents("count").empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, QuantityScreens,
                         ::testing::Values(Screen{800, 480}, Screen{1024, 768}, Screen{1920, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// ---- refused taps

TEST_F(Quantity, ATapOnAThingInFlightOrAlreadyTakenDoesNothing) {
  auto* q = openWith(3);
  untilOpen();
  const engine::Point wasAt = item(0)->screenBounds().centre();
  tapObject(item(0));
  rt->advance(100);
  // During the flight: neither the flying thing nor another one.
  tapObject(item(0));
  tapObject(item(1));
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  untilOpen();
  EXPECT_EQ(q->taken(), 1);
  EXPECT_TRUE(item(1)->visible);
  // Where it stood, and the thing itself: nothing acts.
  touchBegan(3, wasAt.x, wasAt.y);
  touchEnded(3, wasAt.x, wasAt.y);
  tapObject(item(0));
  rt->runFrame();
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(lesson()->phase(), LessonPhase::open);
  EXPECT_EQ(numbersSaid(), std::vector<std::string>{"1"});
  // The next thing says 2.
  takeAndWait(1);
  EXPECT_EQ(numbersSaid(), (std::vector<std::string>{"1", "2"}));
}

TEST_F(Quantity, TheSameThingOnTwoSlotsIsTakenTwiceEachOnItsOwn) {
  auto* q = openWhere<ChoiceQuantity>(kScene, [](const ChoiceQuantity& c) {
    if (c.n() < 2) return false;
    std::set<std::string> names;
    for (const auto& it : c.items()) names.insert(it.name);
    return names.size() < c.items().size();
  });
  ASSERT_NE(q, nullptr);
  size_t a = 0, b = 0;
  for (size_t i = 0; i < 24 && !b; ++i)
    for (size_t j = i + 1; j < 24; ++j)
      if (q->items()[i].name == q->items()[j].name) {
        a = i, b = j;
        break;
      }
  ASSERT_NE(b, 0u);
  untilOpen();
  const size_t copies = INIT.cart->itemList.size();
  takeAndWait(a);
  EXPECT_TRUE(item(b)->visible);
  EXPECT_TRUE(q->isClick(b));
  takeAndWait(b);
  EXPECT_FALSE(item(a)->visible);
  EXPECT_FALSE(item(b)->visible);
  EXPECT_EQ(q->taken(), 2);
  ASSERT_EQ(INIT.cart->itemList.size(), copies + 2);
  EXPECT_EQ(INIT.cart->itemList[copies]->path(), INIT.cart->itemList[copies + 1]->path());
  EXPECT_EQ(numbersSaid(), (std::vector<std::string>{"1", "2"}));
}

TEST_F(Quantity, WithoutTheNumbersVoiceAFlightTakesHalfASecond) {
  for (int n = 0; n <= 10; ++n) setSoundLength("numbers/" + std::to_string(n), 0);
  auto* q = openWith(2);
  untilOpen();
  const double tapped = rt->now();
  tapObject(item(4));
  ASSERT_TRUE(advanceUntil([&] { return !item(4)->visible; }, 2000));
  EXPECT_NEAR(rt->now(), tapped + 500, 17);
  untilOpen();
  EXPECT_EQ(q->taken(), 1);
}

// ---- the demonstration

TEST_F(Quantity, TheDemonstrationGoesOnFromTheChildsCountWithTheLowestSlotsLeftAndIsNotCounted) {
  auto* q = openWith(5);
  untilOpen();
  // The child takes the things of slots 3 and 7.
  takeAndWait(2);
  takeAndWait(6);
  const size_t clicks = lessonEvents("click").size();
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::demonstrating; }, 42000));
  // No click, and hearts every 200 ms.
  rt->advance(250);
  EXPECT_EQ(hearts(*q->shelf()->contentGroup).size(), 10u);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  EXPECT_EQ(lessonEvents("click").size(), clicks);
  EXPECT_EQ(numbersSaid(), counting(1, 5));
  std::vector<size_t> gone;
  for (size_t i = 0; i < 24; ++i)
    if (!item(i)->visible) gone.push_back(i);
  EXPECT_EQ(gone, (std::vector<size_t>{0, 1, 2, 3, 6}));
  EXPECT_EQ(q->taken(), 5);
  const auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 2000, 0.5);
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

// ---- the cart keeps what it was given

TEST_F(Quantity, TheCopiesStayInTheCartAfterTheLessonHasGone) {
  openWith(2);
  untilOpen();
  const size_t copies = INIT.cart->itemList.size();
  takeAndWait(0);
  takeAndWait(1);
  ASSERT_TRUE(advanceUntil([&] { return engine::scenes().currentSceneName() != kScene; }, 20000));
  ASSERT_TRUE(advanceUntil([&] { return engine::scenes().instance(kScene) == nullptr; }, 5000));
  ASSERT_EQ(INIT.cart->itemList.size(), copies + 2);
  for (size_t k = copies; k < copies + 2; ++k) {
    EXPECT_EQ(INIT.cart->itemList[k]->parent(), INIT.cart->groupContent.get());
    EXPECT_TRUE(INIT.cart->itemList[k]->effectivelyVisible());
  }
}

}  // namespace
