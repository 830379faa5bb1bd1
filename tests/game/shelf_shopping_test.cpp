// Shopping from the wide shelf into the cart: the full shelf of 27 goods with three to five copies of one
// item, and the shelf of 30 goods with a shopping list of three. Layout over many visits; the question's
// plural and its "the"; a right good flying into the cart's opening in its name and 200 ms; a wrong good
// hopping in whole cycles (one at least) for as long, comforted and sent back; the solve a second after the
// last flight with the idle timer left to the scene changer; the think button's blink leaving bought goods
// hidden and still working after a visit left during a blink; the list struck at the tap, topmost open line
// of a name first; the demonstration buying only what is still wanted.
#include "scene/market/shelf_shopping.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "class/classAutoRun.hpp"
#include "class/classCreate/cart.hpp"
#include "class/classFunction/names.hpp"
#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"
#include "tests/support/case_name.hpp"

using namespace engine::headless;

namespace {

const std::string kAll = "scene.market.select_all_item";
const std::string kThink = "scene.market.select_think_item";

class Shopping : public SingleLessonTest {
 protected:
  SelectAllItem* openAll(std::optional<SelectAllItem::Fixed> fixed) {
    engine::scenes().registerScene(kAll, [fixed] { return std::make_unique<SelectAllItem>(fixed); });
    open(kAll);
    return dynamic_cast<SelectAllItem*>(lesson());
  }
  SelectThinkItem* openThink(std::optional<SelectThinkItem::Fixed> fixed) {
    engine::scenes().registerScene(kThink, [fixed] { return std::make_unique<SelectThinkItem>(fixed); });
    open(kThink);
    return dynamic_cast<SelectThinkItem*>(lesson());
  }
  // Thirty fruits: apples at the given goods (numbers from 0), the rest alternating bananas and pears; the list
  // drawn from the given goods.
  static SelectThinkItem::Fixed fruitsWithApplesAt(std::vector<size_t> apples, std::array<size_t, 3> listed) {
    SelectThinkItem::Fixed f{.category = "fruits"};
    for (size_t i = 0; i < 30; ++i)
      f.names.push_back(std::ranges::count(apples, i) ? "apple" : (i % 2 ? "banana" : "pear"));
    f.listed = listed;
    return f;
  }
  double nameClip(const ShelfShopping::Good& g) {
    return clipLength(g.cate + "/" + classFunction::changeSingularPluralNameAudio(g.name));
  }
  // Taps good i and waits until the lesson is open again or celebrates.
  void tapAndWait(ShelfShopping& l, size_t i) {
    tapObject(l.goods[i].picture);
    ASSERT_TRUE(advanceUntil([&] {
      return l.phase() == LessonPhase::open || l.phase() == LessonPhase::celebrating;
    }, 15000));
  }
  // Presses the think button and runs frames of 10 ms for ms: the lowest alpha each good showed meanwhile,
  // and whether it was ever shown.
  struct Seen {
    std::vector<double> lowest;
    std::vector<bool> shown;
  };
  Seen whileHinting(const ShelfShopping& l, double ms) {
    rt->setFrameStep(10);
    const double pressed = rt->now();
    tapObject(l.hint->btHelp);
    Seen seen{std::vector<double>(l.goods.size(), 1), std::vector<bool>(l.goods.size(), false)};
    while (rt->now() < pressed + ms) {
      rt->runFrame();
      for (size_t i = 0; i < l.goods.size(); ++i) {
        seen.lowest[i] = std::min(seen.lowest[i], l.goods[i].picture->alpha());
        if (l.goods[i].picture->visible) seen.shown[i] = true;
      }
    }
    return seen;
  }
  // Three levels of perLevel slots, cellWidth apart; every good stands on its own slot's floor, every slot
  // holding one.
  static void expectFilled(const ShelfShopping& l, size_t perLevel, double cellWidth, double cellHeight) {
    const size_t slots = 3 * perLevel;
    ASSERT_EQ(l.goods.size(), slots);
    ASSERT_EQ(l.shelf->slot->size(), slots);
    const auto& cells = *l.shelf->slot;
    EXPECT_NEAR(cells[1].x - cells[0].x, cellWidth, 1e-9);
    EXPECT_NEAR(cells[perLevel].y - cells[0].y, cells[2 * perLevel].y - cells[perLevel].y, 1e-9);
    EXPECT_GT(cells[perLevel].y, cells[perLevel - 1].y);
    std::set<int> used;
    for (const auto& g : l.goods) {
      used.insert(g.slot);
      const auto& s = (*l.shelf->slot)[static_cast<size_t>(g.slot - 1)];
      const auto item = dataImage::getItemFromName(g.name);
      ASSERT_TRUE(item.has_value()) << g.name;
      EXPECT_EQ(g.cate, l.category);
      EXPECT_EQ(g.picture->path(), item->image);
      EXPECT_DOUBLE_EQ(g.picture->x, s.x);
      EXPECT_NEAR(g.picture->y + item->height * g.picture->yScale / 2, s.y + cellHeight / 2, 1e-9);
      EXPECT_TRUE(g.isCount);
    }
    EXPECT_EQ(used.size(), slots);
    for (const auto& s : *l.shelf->slot) EXPECT_TRUE(s.isSet);
  }
};

TEST_F(Shopping, TheFullShelfHoldsTwentySevenGoodsOfOneCategoryWithThreeToFiveCopiesFirst) {
  std::set<int> wants;
  std::set<std::string> categories;
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    auto* l = openSeeded<SelectAllItem>(kAll, seed);
    ASSERT_NE(l, nullptr);
    expectFilled(*l, 9, 70, 75);
    EXPECT_GE(l->wanted, 3);
    EXPECT_LE(l->wanted, 5);
    int copies = 0;
    for (size_t i = 0; i < l->goods.size(); ++i) {
      const auto& g = l->goods[i];
      const bool copy = g.name == l->target.name;
      copies += copy ? 1 : 0;
      EXPECT_EQ(copy, static_cast<int>(i) < l->wanted) << "the copies come first";
      const auto item = dataImage::getItemFromName(g.name);
      const auto* names = dataImage::nameList(l->category);
      EXPECT_TRUE(std::ranges::count(*names, g.name)) << g.name << " in " << l->category;
      // A quarter size, smaller for the smaller size classes: 0.15, 0.2, 0.25.
      EXPECT_NEAR(g.picture->xScale, 0.25 * (0.4 + 0.2 * item->size), 1e-9) << g.name;
    }
    EXPECT_EQ(copies, l->wanted);
    wants.insert(l->wanted);
    categories.insert(l->category);
    leaveLesson();
  }
  EXPECT_EQ(wants, (std::set<int>{3, 4, 5}));
  EXPECT_GE(categories.size(), 4u);
}

struct QuestionCase {
  std::string category, target;
  int wanted;
  std::string text, the, plural;
};

class ShoppingQuestion : public Shopping, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(ShoppingQuestion, TheQuestionNamesTheGoodsInThePluralWithTheFormOfTheThatFits) {
  const auto& c = GetParam();
  auto* l = openAll(SelectAllItem::Fixed{c.category, c.target, c.wanted});
  untilOpen();
  EXPECT_EQ(l->bar->text, c.text);
  ASSERT_TRUE(advanceUntil([&] { return playedSince(2, 0).size() >= 3; }, 10000));
  EXPECT_EQ(playedSince(2, 0), (std::vector<std::string>{"questions/voice_select_all_item", "learns/" + c.the,
                                                          c.category + "/" + c.plural}));
}

INSTANTIATE_TEST_SUITE_P(
    Items, ShoppingQuestion,
    ::testing::Values(QuestionCase{"fruits", "apple", 4, "Please tap all of the apples.", "the1", "apples"},
                      QuestionCase{"schools", "ink", 3, "Please tap all of the bottles of ink.", "the2",
                                   "bottles_of_ink"},
                      QuestionCase{"foods", "milk", 5, "Please tap all of the bottles of milk.", "the2",
                                   "bottles_of_milk"},
                      QuestionCase{"fruits", "cherry", 3, "Please tap all of the cherries.", "the2", "cherries"},
                      QuestionCase{"toys", "car", 4, "Please tap all of the cars.", "the2", "cars"}),
    [](const auto& info) { return info.param.target; });

TEST_F(Shopping, ARightGoodSaysItsNameAndFliesInFrontIntoTheCartThenNoLongerAnswers) {
  auto* l = openAll(SelectAllItem::Fixed{"fruits", "apple", 3});
  untilOpen();
  rt->setFrameStep(1);
  const size_t copies = INIT.cart->itemList.size();
  const auto& g = l->goods[1];
  const double tapped = rt->now();
  tapObject(g.picture);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{"fruits/apple"});
  const auto& group = *l->shelf->contentGroup;
  EXPECT_EQ(group.indexOf(g.picture.get()), static_cast<int>(group.numChildren()) - 1);
  EXPECT_TRUE(g.isCount) << "still on its way";

  const double flight = nameClip(g) + 200;
  const engine::Point lastSeen = lastSeenWhileShown(*g.picture, tapped + flight + 100);
  EXPECT_NEAR(rt->now(), tapped + flight, 2);
  const engine::Point landing{g.picture->x, g.picture->y};
  expectOnCartLandingLine(landing);
  EXPECT_NEAR(lastSeen.x, landing.x, 1.5);
  EXPECT_NEAR(lastSeen.y, landing.y, 1.5);
  EXPECT_DOUBLE_EQ(g.picture->xScale, 0.11);
  ASSERT_EQ(INIT.cart->itemList.size(), copies + 1);
  EXPECT_EQ(INIT.cart->itemList.back()->path(), g.picture->path());
  EXPECT_FALSE(g.isCount);
  EXPECT_EQ(lessonEvents("burstStop").size(), 1u);
  EXPECT_EQ(l->bought(), 1);
  rt->runFrame();
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_FALSE(INIT.lockScene->visible);
  const size_t clicks = lessonEvents("click").size();
  tapObject(g.picture);
  EXPECT_EQ(lessonEvents("click").size(), clicks);
}

// A wrong good's hop, by the length of its name: whole cycles of at least one filling t + 200 ms.
struct HopCase {
  double t;
  int cycles;
};

class ShoppingHop : public Shopping, public ::testing::WithParamInterface<HopCase> {
 public:
  ShoppingHop() {
    soundLengths.emplace_back("fruits/banana", GetParam().t);
    soundLengths.emplace_back("fruits/apple", GetParam().t);
  }
};

TEST_P(ShoppingHop, AWrongGoodHopsInWholeCyclesThenTheComfortThenItGoesBackAndTheLessonOpens) {
  const HopCase& c = GetParam();
  auto* l = openThink(fruitsWithApplesAt({0}, {0, 2, 4}));  // the list: apple, pear, pear
  untilOpen();
  const size_t i = 1;  // a banana
  const auto& pic = l->goods[i].picture;
  const Home home = Home::of(*pic);
  rt->setFrameStep(1);
  const double tapped = rt->now();
  tapObject(pic);
  EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{"fruits/banana"});
  expectHopThenComfortAndBack(*l, *pic, home, tapped, c.t + 200, c.cycles);
  EXPECT_TRUE(l->isClick(i));
  EXPECT_EQ(l->bought(), 0);
  for (const auto& line : l->list) EXPECT_FALSE(line.isChoice);
  tapObject(pic);
  EXPECT_EQ(l->phase(), LessonPhase::busy);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ShoppingHop,
                         ::testing::Values(HopCase{0, 1}, HopCase{150, 1}, HopCase{600, 2}, HopCase{1100, 3}),
                         [](const auto& info) { return caseName("t", static_cast<int>(info.param.t)); });

TEST_F(Shopping, TheLastCopyPraisesASecondAfterItLandsAndLeavesTheIdleTimerToTheSceneChanger) {
  auto* l = openAll(SelectAllItem::Fixed{"toys", "car", 3});
  untilOpen();
  tapAndWait(*l, 2);
  tapAndWait(*l, 0);
  const size_t copies = INIT.cart->itemList.size();
  const double tapped = rt->now();
  tapObject(l->goods[1].picture);
  const double landed = tapped + nameClip(l->goods[1]) + 200;
  rt->advanceTo(landed + 20);
  EXPECT_EQ(INIT.cart->itemList.size(), copies + 1);
  EXPECT_EQ(l->bought(), 3);
  EXPECT_TRUE(INIT.lockScene->visible) << "the lock stays raised after the solving purchase";
  EXPECT_TRUE(INIT.layerAutoRun->armed());
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  const auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_NEAR(praise[0].t, landed + 1000, 17.5);
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_NEAR(lessonEvents("count")[0].t, endOf(praise[0]), 0.5);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 2000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(Shopping, TheHintBlinksTheCopiesLeftAndABoughtOneStaysHidden) {
  auto* l = openAll(SelectAllItem::Fixed{"fruits", "orange", 4});
  untilOpen();
  tapAndWait(*l, 0);
  ASSERT_FALSE(l->goods[0].picture->visible);
  const auto seen = whileHinting(*l, 1300);
  const auto& lowest = seen.lowest;
  EXPECT_FALSE(seen.shown[0]);
  for (size_t i = 1; i < 4; ++i) EXPECT_LT(lowest[i], 0.2) << "copy " << i;
  for (size_t i = 4; i < l->goods.size(); ++i) EXPECT_EQ(lowest[i], 1) << "good " << i;
  for (size_t i = 1; i < 4; ++i) EXPECT_DOUBLE_EQ(l->goods[i].picture->alpha(), 1);
  // At the shelf's left side, where the content shows (66, 240).
  const engine::Point at = l->content->toStage({66, 240});
  EXPECT_DOUBLE_EQ(l->hint->btHelp->x, at.x);
  EXPECT_DOUBLE_EQ(l->hint->btHelp->y, at.y);
}

TEST_F(Shopping, AVisitLeftDuringABlinkLeavesTheThinkButtonWorkingOnTheNextVisit) {
  auto* l = openAll(SelectAllItem::Fixed{"fruits", "orange", 3});
  untilOpen();
  tapObject(l->hint->btHelp);
  rt->advance(300);
  ASSERT_LT(l->goods[0].picture->alpha(), 1);
  leaveLesson();
  auto* next = openThink(fruitsWithApplesAt({3}, {3, 4, 5}));
  untilOpen();
  const double lowest = whileHinting(*next, 600).lowest[3];
  EXPECT_LT(lowest, 0.2);
}

TEST_F(Shopping, TheDemonstrationFliesOnlyTheCopiesLeftAndPraisesAtOnceUncounted) {
  auto* l = openAll(SelectAllItem::Fixed{"vegetables", "carrot", 5});
  untilOpen();
  tapAndWait(*l, 3);
  tapAndWait(*l, 7);  // wrong
  const size_t copies = INIT.cart->itemList.size();
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  const double start = phaseStart("demonstrating");
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  EXPECT_EQ(playedSince(3, start), std::vector<std::string>(4, "vegetables/carrot"));
  ASSERT_EQ(INIT.cart->itemList.size(), copies + 4);
  for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(l->goods[i].picture->visible);
  EXPECT_TRUE(l->goods[7].picture->visible);
  const double each = nameClip(l->goods[0]) + 200;
  const auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_NEAR(praise[0].t, start + 4 * each, 20);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 2000, 0.5);
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

TEST_F(Shopping, TheListShelfHoldsThirtyGoodsAndABubbleWithThreeLinesOfDifferentGoods) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    auto* l = openSeeded<SelectThinkItem>(kThink, seed);
    ASSERT_NE(l, nullptr);
    expectFilled(*l, 10, 65, 70);
    for (const auto& g : l->goods) EXPECT_DOUBLE_EQ(g.picture->xScale, 0.2);
    EXPECT_DOUBLE_EQ(l->bubble->x, 53);  // whole inside the screen's left edge
    EXPECT_DOUBLE_EQ(l->bubble->y, 200);
    EXPECT_DOUBLE_EQ(l->bubble->xScale, 0.75);
    EXPECT_EQ(std::set<size_t>(l->listed.begin(), l->listed.end()).size(), 3u);
    ASSERT_EQ(l->list.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
      const auto& line = l->list[k];
      const auto& drawn = l->goods[l->listed[k]];
      EXPECT_EQ(line.name, drawn.name);
      EXPECT_EQ(line.picture->path(), drawn.imageFile);
      EXPECT_DOUBLE_EQ(line.picture->x, 53);
      EXPECT_DOUBLE_EQ(line.picture->y, 140 + 50.0 * static_cast<double>(k));
      EXPECT_DOUBLE_EQ(line.picture->xScale, 0.175);
      EXPECT_FALSE(line.isChoice);
      EXPECT_DOUBLE_EQ(line.imageChoice->x, 53);
      EXPECT_DOUBLE_EQ(line.imageChoice->y, line.picture->y);
      EXPECT_DOUBLE_EQ(line.imageChoice->xScale, 0.01);
      EXPECT_DOUBLE_EQ(line.imageChoice->yScale, 0.45);
      EXPECT_DOUBLE_EQ(line.imageChoice->alpha(), 0);
      // Drawn over the bubble.
      EXPECT_GT(l->content->indexOf(line.picture.get()), l->content->indexOf(l->bubble.get()));
    }
    // Under the middle of the shelf, where the content shows (440, 440).
    const engine::Point at = l->content->toStage({440, 440});
    EXPECT_DOUBLE_EQ(l->hint->btHelp->x, at.x);
    EXPECT_DOUBLE_EQ(l->hint->btHelp->y, at.y);
    leaveLesson();
  }
}

TEST_F(Shopping, TheListsQuestionIsOneClipAndAGoodWithAMeasureSaysItsPhrase) {
  SelectThinkItem::Fixed f{.category = "foods", .listed = {0, 1, 2}};
  for (size_t i = 0; i < 30; ++i) f.names.push_back(i % 2 ? "cake" : "milk");
  auto* l = openThink(f);
  untilOpen();
  EXPECT_EQ(l->bar->text, "Please tap the items that the tolvos need.");
  rt->advance(8000);
  EXPECT_EQ(playedSince(2, 0), std::vector<std::string>{"questions/voice_select_think_item"});
  const double tapped = rt->now();
  tapObject(l->goods[4].picture);
  EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{"foods/bottles_of_milk"});
  rt->advanceTo(tapped + clipLength("foods/bottles_of_milk") + 200 - 20);
  EXPECT_TRUE(l->goods[4].picture->visible);
  rt->advance(40);
  EXPECT_FALSE(l->goods[4].picture->visible);
}

TEST_F(Shopping, EachGoodOfAListedItemStrikesTheTopmostOpenLineAtTheTapAndOneTooManyIsWrong) {
  // Lines 1 and 3 ask for apples (drawn from goods 5 and 20), line 2 for a pear; apples stand at 5, 9, 20, 25.
  auto* l = openThink(fruitsWithApplesAt({5, 9, 20, 25}, {5, 2, 20}));
  ASSERT_EQ(l->list[0].name, "apple");
  ASSERT_EQ(l->list[1].name, "pear");
  ASSERT_EQ(l->list[2].name, "apple");
  untilOpen();
  const size_t copies = INIT.cart->itemList.size();
  // Another apple than either line's own: the top line is struck at once, while it flies.
  tapObject(l->goods[9].picture);
  EXPECT_TRUE(l->list[0].isChoice);
  EXPECT_FALSE(l->list[2].isChoice);
  EXPECT_DOUBLE_EQ(l->list[0].imageChoice->alpha(), 1);
  EXPECT_EQ(l->list[0].picture->fill, (engine::Color{0.75, 0.75, 0.75}));
  EXPECT_TRUE(l->goods[9].picture->visible);
  rt->advance(250);
  EXPECT_GT(l->list[0].imageChoice->xScale, 0.2);
  EXPECT_LT(l->list[0].imageChoice->xScale, 0.5);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 10000));
  EXPECT_DOUBLE_EQ(l->list[0].imageChoice->xScale, 0.65);
  EXPECT_EQ(l->bought(), 1);
  // The good line 1 was drawn from stays on the shelf.
  EXPECT_TRUE(l->goods[5].picture->visible);
  EXPECT_TRUE(l->isClick(5));
  // The second apple strikes the third line, the pear line staying open.
  tapAndWait(*l, 25);
  EXPECT_TRUE(l->list[2].isChoice);
  EXPECT_FALSE(l->list[1].isChoice);
  // A third apple: no open line names it, so it hops and is comforted.
  tapAndWait(*l, 5);
  EXPECT_EQ(lessonEvents("comfort").size(), 1u);
  EXPECT_TRUE(l->goods[5].picture->visible);
  EXPECT_EQ(l->bought(), 2);
  EXPECT_EQ(INIT.cart->itemList.size(), copies + 2);
  // Any pear solves.
  tapAndWait(*l, 0);
  EXPECT_TRUE(l->list[1].isChoice);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(Shopping, TheListsHintBlinksTheGoodsItWasDrawnFrom) {
  auto* l = openThink(fruitsWithApplesAt({6, 8}, {8, 3, 11}));
  untilOpen();
  tapAndWait(*l, 6);  // an apple, but not the drawn one
  const auto lowest = whileHinting(*l, 1300).lowest;
  for (size_t i = 0; i < l->goods.size(); ++i)
    EXPECT_EQ(lowest[i] < 0.2, i == 8 || i == 3 || i == 11) << "good " << i;
}

TEST_F(Shopping, TheListsDemonstrationBuysTheFirstMatchingGoodsInCreationOrder) {
  // The list: apple (from good 12), pear (from good 4), banana (from good 7); the first matches are 0, 1, 3.
  auto* l = openThink(fruitsWithApplesAt({3, 12}, {12, 4, 7}));
  untilOpen();
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  for (size_t i = 0; i < l->goods.size(); ++i)
    EXPECT_EQ(l->goods[i].picture->visible, !(i == 0 || i == 1 || i == 3)) << "good " << i;
  for (const auto& line : l->list) EXPECT_TRUE(line.isChoice);
  EXPECT_TRUE(lessonEvents("count").empty());
}

}  // namespace
