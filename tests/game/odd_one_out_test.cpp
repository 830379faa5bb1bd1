// The odd-one-out lessons: the draws (the odd good of another category, the three alike one catalogue item;
// the one fruit among goods that are not, or the reverse, repeats allowed), the two cabinets and where the
// goods and check marks stand, the odd good growing and flying into the cart, wrong goods answering again
// after every comfort, the marks counted once each, the demonstration marking only what is left in creation
// order, silent names, and the sentence about the good found with its article.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "class/classCreate/cart.hpp"
#include "class/init.hpp"
#include "scene/different/choice_different_same.hpp"
#include "scene/different/choice_one_is_not.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

// The full names are registry keys. Each INSTANTIATE block in this file cuts off everything up to
// the last dot and uses the rest, here choice_different_item, as a test-name suffix, so that tail
// may hold nothing but letters, digits and underscores.
const std::string kDifferent = "scene.different.choice_different_item";
const std::string kSame = "scene.different.choice_same_item";
const std::string kOneIs = "scene.different.choice_one_is_item";
const std::string kOneNot = "scene.different.choice_one_not_item";

using Names = std::vector<std::string>;

// Holds the helpers shared by the parametrised fixtures below. Goods are addressed by creation
// index throughout: index 0 is the odd good, the later ones are its companions, and the slot a
// good stands on is a separate, drawn number.
class OddOneOutTest : public SingleLessonTest {
 protected:
  // Opens the scene with the goods fixed by name in creation order (the slots still drawn).
  OddOneOut* openNamed(const std::string& scene, const Names& names) {
    // The factory runs when open() asks for the scene, so it has to be registered first. It
    // captures the scene name and the goods by copy and so does not depend on the lifetime of the
    // arguments. The last return serves any name that is not one of the first three.
    engine::scenes().registerScene(scene, [scene, names]() -> std::unique_ptr<LessonFrame> {
      if (scene == kDifferent) return std::make_unique<ChoiceDifferentItem>(names);
      if (scene == kSame) return std::make_unique<ChoiceSameItem>(names);
      if (scene == kOneIs) return std::make_unique<ChoiceOneIsItem>(names);
      return std::make_unique<ChoiceOneNotItem>(names);
    });
    open(scene);
    return l();
  }
  // Looks the lesson up afresh on each call, so it follows the lesson that is open now. The cast
  // gives null for a lesson of another type; pic() therefore needs an odd-one-out lesson to be
  // open.
  OddOneOut* l() const { return dynamic_cast<OddOneOut*>(lesson()); }
  // Returns a reference into the lesson's own item list. It must not be kept beyond that lesson;
  // tests that need something later, such as an image path, copy it first.
  const std::shared_ptr<engine::Picture>& pic(size_t i) const { return l()->items()[i].picture; }
  // Taps good i and waits until the lesson is open again or celebrates.
  void tapAndWait(size_t i) {
    tapObject(pic(i));
    // A failed ASSERT inside a helper leaves the helper but not the test that called it, which is
    // why some callers check the phase again afterwards. The phase may also be celebrating here,
    // so a caller that needs an open lesson has to ask for it.
    ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() != LessonPhase::busy; }, 15000));
  }
  std::vector<std::string> saidSince(int channel, double t) const { return playedSince(channel, t); }
};

// The goods each scene is opened with where a test needs them fixed.
const Names kFour{"hat", "pen", "pen", "pen"};
// Good 0 is the lone fruit and none of the other seven is one. "pen" stands twice, so the scene is
// also exercised with a repeated companion. Index 2, the hat, is the wrong good that the
// wrong-goods test taps.
const Names kFruitAmongOthers{"apple", "pen", "hat", "ball", "carrot", "bread", "pen", "corn"};
const Names kOneAmongFruits{"ball", "apple", "pear", "apple", "kiwi", "lemon", "mango", "peach"};

// Both four-good scenes share one list, because the same goods serve either question: the hat is
// the answer in the first and the wrong good in the second.
Names namesFor(const std::string& scene) {
  if (scene == kDifferent || scene == kSame) return kFour;
  return scene == kOneIs ? kFruitAmongOthers : kOneAmongFruits;
}

// ---- the draws

TEST_F(OddOneOutTest, TheOddGoodIsOfAnotherCategoryThanTheThreeAlikeWhichAreOneCatalogueItem) {
  std::set<std::string> oddCategories, alikeCategories;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    // Reseeding before each draw makes it depend on the seed alone, so a failure that prints its
    // seed can be repeated by itself.
    rt->random().reseed(seed);
    const auto drawn = oddOneOut::drawDifferent();
    ASSERT_EQ(drawn.size(), 4u);
    // The category may be absent, so its presence is asserted before it is dereferenced; an EXPECT
    // would let the test run on into an empty value.
    ASSERT_TRUE(drawn[0].cate && drawn[1].cate);
    EXPECT_NE(*drawn[0].cate, *drawn[1].cate) << "seed " << seed;
    for (size_t i = 2; i < 4; ++i) {
      EXPECT_EQ(drawn[i].name, drawn[1].name);
      EXPECT_EQ(drawn[i].cate, drawn[1].cate);
    }
    // The category carried by the draw must agree with the one looked up by name, otherwise the
    // comparisons above could pass on wrongly labelled goods.
    for (const auto& d : drawn) EXPECT_EQ(oddOneOut::categoryOf(d.name), d.cate) << d.name;
    oddCategories.insert(*drawn[0].cate);
    alikeCategories.insert(*drawn[1].cate);
  }
  // Every category can be the odd one and the alike.
  EXPECT_EQ(oddCategories.size(), 6u);
  // Checked apart from the odd ones, since a draw could reach all six categories in one role and
  // leave some out in the other.
  EXPECT_EQ(alikeCategories.size(), 6u);
}

TEST_F(OddOneOutTest, TheKindOfFruitDrawsOneGoodUnlikeSevenThatMayRepeat) {
  for (bool oneIsFruit : {true, false}) {
    bool repeats = false;
    std::set<std::string> otherCategories;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
      rt->random().reseed(seed);
      const auto drawn = oddOneOut::drawKindOfFruit(oneIsFruit);
      ASSERT_EQ(drawn.size(), 8u);
      // The same flag is tested in opposite senses: with oneIsFruit true, good 0 must be a fruit
      // and goods 1 to 7 must not; with false, the two conditions swap.
      EXPECT_EQ(drawn[0].cate == "fruits", oneIsFruit);
      std::set<std::string> names;
      for (size_t i = 1; i < 8; ++i) {
        EXPECT_EQ(drawn[i].cate == "fruits", !oneIsFruit) << drawn[i].name;
        names.insert(drawn[i].name);
        if (oneIsFruit) otherCategories.insert(*drawn[i].cate);
      }
      if (!oneIsFruit) otherCategories.insert(*drawn[0].cate);
      // The set drops duplicates, so seven goods with one pair give six names. One such draw among
      // the 200 seeds is enough; repeats are allowed, not required in each draw.
      repeats = repeats || names.size() < 7;
    }
    EXPECT_TRUE(repeats) << "the seven are drawn with repeats allowed";
    // Five is the six categories less fruits. They are gathered from the seven companions when the
    // odd good is the fruit, and from good 0 alone when the companions are fruits.
    EXPECT_EQ(otherCategories.size(), 5u) << "every category but fruit is drawn";
  }
}

// ---- the cabinets

struct LayoutCase {
  std::string scene;
  std::vector<engine::Point> slots;  // slot centres in the content's design units
  // cellHeight is unscaled and measures the slot from top to bottom about its centre; itemScale is
  // the scale a good has at rest, before any tap.
  double cellHeight, itemScale;
  std::string text, voice;
};

// GoogleTest finds this overload by the parameter's type and uses it to describe the case in its
// output; without it the struct would be shown as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.scene; }

class OddOneOutLayout : public OddOneOutTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(OddOneOutLayout, EveryGoodStandsOnTheFloorOfItsOwnSlotAndTheBarAsksTheQuestion) {
  const LayoutCase& c = GetParam();
  std::set<int> oddSlots;
  // Stops as soon as the odd good has been seen on each slot, so 200 is an upper bound on the
  // seeds tried. If a slot is still missing by then, the check after the loop fails.
  for (uint32_t seed = 1; seed <= 200 && oddSlots.size() < c.slots.size(); ++seed) {
    auto* q = openSeeded<OddOneOut>(c.scene, seed);
    ASSERT_NE(q, nullptr);
    untilOpen();
    const auto& slots = *q->shelf()->slot;
    ASSERT_EQ(slots.size(), c.slots.size());
    ASSERT_EQ(q->items().size(), c.slots.size());
    std::set<int> used;
    for (size_t k = 0; k < slots.size(); ++k) {
      EXPECT_NEAR(slots[k].x, c.slots[k].x, 1e-9) << "slot " << k + 1;
      EXPECT_NEAR(slots[k].y, c.slots[k].y, 1e-9) << "slot " << k + 1;
    }
    for (const auto& it : q->items()) {
      used.insert(it.slot);
      // Slot numbers on the goods start at 1 and the shelf's vector at 0, hence the subtraction.
      const auto& s = slots[size_t(it.slot - 1)];
      EXPECT_EQ(it.picture->parent(), q->shelf()->contentGroup.get());
      EXPECT_DOUBLE_EQ(it.picture->xScale, c.itemScale);
      EXPECT_DOUBLE_EQ(it.picture->x, s.x);
      // The picture is placed by its centre and must rest on the slot's floor. With a slot at y
      // 157, a cell of 110 and a good 200 high at scale 0.3, the floor is 157 + 55 = 212 and the
      // centre 212 - 30 = 182.
      EXPECT_NEAR(it.picture->y, s.y + c.cellHeight / 2 - it.dheight * c.itemScale / 2, 1e-9) << it.name;
      EXPECT_TRUE(it.isClick);
      EXPECT_EQ(it.picture->path(), dataImage::getItemFromName(it.name)->image);
    }
    // Two goods sharing a slot would leave the set smaller than the number of slots, and as there
    // are as many goods as slots, a full set also means that no slot is empty.
    EXPECT_EQ(used.size(), c.slots.size()) << "one good on every slot";
    oddSlots.insert(q->items()[0].slot);
    EXPECT_EQ(q->bar->text, c.text);
    EXPECT_EQ(q->bar->file, c.voice);
    EXPECT_FALSE(q->bar->file2);
    leaveLesson();
  }
  EXPECT_EQ(oddSlots.size(), c.slots.size()) << "the odd good may stand on any slot";
}

// Slots are listed row by row from the top left, the order in which the shelf numbers them. The
// small cabinet steps 140 across and 128 down, the wide one 145 across and 160 down.
INSTANTIATE_TEST_SUITE_P(
    Scenes, OddOneOutLayout,
    ::testing::Values(
        LayoutCase{kDifferent, {{360, 157}, {500, 157}, {360, 285}, {500, 285}}, 110, 0.3,
                   "Which one is different from the others?", "voice_choice_different_item"},
        LayoutCase{kSame, {{360, 157}, {500, 157}, {360, 285}, {500, 285}}, 110, 0.3,
                   "Tap the items that are the same.", "voice_choice_same_item"},
        // The wide cabinet stands 8 below the screen's middle, its top clear of the question bar.
        LayoutCase{kOneIs,
                   {{210, 170.5}, {355, 170.5}, {500, 170.5}, {645, 170.5},
                    {210, 330.5}, {355, 330.5}, {500, 330.5}, {645, 330.5}},
                   110, 0.36, "Which one is a fruit?", "voice_choice_one_is_item"},
        LayoutCase{kOneNot,
                   {{210, 170.5}, {355, 170.5}, {500, 170.5}, {645, 170.5},
                    {210, 330.5}, {355, 330.5}, {500, 330.5}, {645, 330.5}},
                   110, 0.36, "Which one is not a fruit?", "voice_choice_one_not_item"}),
    [](const auto& info) { return info.param.scene.substr(info.param.scene.rfind('.') + 1); });

TEST_F(OddOneOutTest, TheThreeAlikeCarryUnseenCheckMarksAboveTheCabinetAndTheGoods) {
  auto* q = openNamed(kSame, kFour);
  untilOpen();
  EXPECT_FALSE(q->items()[0].choice) << "the odd good has no mark";
  int lastIndex = -1;
  for (size_t i = 1; i < 4; ++i) {
    const auto& mark = q->items()[i].choice;
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->path(), "images/scene/other/choice1.png");
    EXPECT_EQ(mark->parent(), q->content.get());
    // A higher child index is drawn later and so in front. The marks are siblings of the cabinet
    // and the goods are inside it, so being above the cabinet also puts a mark above its good.
    EXPECT_GT(q->content->indexOf(mark.get()), q->content->indexOf(q->shelf().get()));
    EXPECT_GT(q->content->indexOf(mark.get()), lastIndex);
    lastIndex = q->content->indexOf(mark.get());
    EXPECT_DOUBLE_EQ(mark->xScale, 0.3);
    EXPECT_DOUBLE_EQ(mark->alpha(), 0);
    // Mark and good have different parents, so their x and y cannot be compared directly; the
    // centres are taken on the screen instead.
    const auto onScreen = mark->screenBounds().centre(), good = pic(i)->screenBounds().centre();
    EXPECT_NEAR(onScreen.x, good.x, 1e-6);
    EXPECT_NEAR(onScreen.y, good.y, 1e-6);
  }
}

// ---- the odd good into the cart

struct CartCase {
  std::string scene;
  int w, h;  // the screen, for factors 1, (1, 0.8) and (0.9375, 1)
};

void PrintTo(const CartCase& c, std::ostream* os) { *os << c.scene << " on " << c.w << "x" << c.h; }

class OddOneOutIntoCart : public OddOneOutTest, public ::testing::WithParamInterface<CartCase> {
 public:
  // The constructor runs before SetUp, so the size is in place by the time the fixture's set-up
  // begins; the parameter can already be read here.
  OddOneOutIntoCart() { screen = {GetParam().w, GetParam().h}; }
};

TEST_P(OddOneOutIntoCart, TheOddGoodGrowsWhileNamedThenFliesASecondIntoTheCartsOpeningAndStaysThere) {
  const std::string scene = GetParam().scene;
  auto* q = openNamed(scene, namesFor(scene));
  untilOpen();
  // One-millisecond frames make the tight tolerances below possible. At 60 frames a second an
  // event could be noticed almost 17 ms late.
  rt->setFrameStep(1);
  const size_t copies = INIT.cart->itemList.size();
  const auto& odd = q->items()[0];
  const double t = clipLength(odd.cate + "/" + odd.name);
  // A missing clip would give length 0, and the checks on the growth would then no longer show
  // that it waits for the name.
  ASSERT_GT(t, 0);
  const double tapped = rt->now();
  tapObject(odd.picture);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(saidSince(3, tapped), std::vector<std::string>{odd.cate + "/" + odd.name});
  const auto& shelfContent = *q->shelf()->contentGroup;
  EXPECT_EQ(shelfContent.indexOf(odd.picture.get()), int(shelfContent.numChildren()) - 1) << "in front";
  rt->advance(250);
  EXPECT_EQ(hearts(*q->stage).size(), 5u);
  // Growing to 0.4 in 500 ms + the name, standing where it stood.
  const engine::Point stood{odd.picture->x, odd.picture->y};
  // Moves to 3 ms before the growth should end, whatever time has passed since the tap. With a
  // name of 700 ms the end is at 1200, so the clock is taken to 1197. The scale must be close to
  // 0.4 by then, which rules out a jump in the last frame.
  rt->advance(tapped + 500 + t - 3 - rt->now());
  EXPECT_LT(odd.picture->xScale, 0.4);
  EXPECT_GT(odd.picture->xScale, 0.39);
  EXPECT_DOUBLE_EQ(odd.picture->x, stood.x);
  ASSERT_TRUE(advanceUntil([&] { return odd.picture->yScale >= 0.4; }, 100));
  const double grown = rt->now();
  EXPECT_NEAR(grown, tapped + 500 + t, 2);
  EXPECT_DOUBLE_EQ(odd.picture->yScale, 0.4);
  // Watched every millisecond of its flight: its last step on screen lies at the landing point.
  engine::Point lastSeen = odd.picture->screenBounds().centre();
  // The centre is read before each frame runs, so when the loop ends lastSeen holds the last
  // position at which the good was visible. The time limit ends the loop if the good is not
  // hidden.
  while (odd.picture->visible && rt->now() < grown + 1100) {
    lastSeen = odd.picture->screenBounds().centre();
    rt->runFrame();
  }
  EXPECT_FALSE(odd.picture->visible);
  EXPECT_NEAR(rt->now(), grown + 1000, 3);
  EXPECT_NEAR(lastSeen.x, odd.picture->x, 2) << "missed the opening across";
  EXPECT_NEAR(lastSeen.y, odd.picture->y, 2) << "missed the opening down";
  EXPECT_DOUBLE_EQ(odd.picture->xScale, 0.11);
  const engine::Point centre = INIT.cart->screenBounds().centre();
  const engine::Bounds opening = INIT.cart->getRealBounds();
  EXPECT_GE(odd.picture->x, centre.x + opening.xMin);
  EXPECT_LE(odd.picture->x, centre.x + opening.xMax);
  // getRealBounds is relative to the cart's centre, so the centre is added back. The good lands
  // above the opening's lower edge by 16 divided by the vertical content scale; where that scale
  // is 0.8 the distance is 20.
  EXPECT_NEAR(odd.picture->y, centre.y + opening.yMax - 16 / INIT.contentScaleY, 1e-9);
  ASSERT_EQ(INIT.cart->itemList.size(), copies + 1);
  EXPECT_EQ(INIT.cart->itemList.back()->path(), odd.picture->path());
  EXPECT_EQ(lessonEvents("burstStop").size(), 1u);
  EXPECT_TRUE(lessonEvents("comfort").empty());
  // The praise, the count at its end and the walk 2000 ms later; the lock raised until then.
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  const auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_NEAR(lessonEvents("count")[0].t, endOf(praise[0]), 1);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 2000, 1);
  // The log is read after the walk has begun, so any lock event between the first millisecond
  // after the tap and the scene change fails here.
  for (const auto& e : lessonEvents("lock")) EXPECT_LT(e.t, tapped + 1) << "the lock moved at " << e.t;
  // The cart keeps its copy after the lesson has gone.
  ASSERT_TRUE(advanceUntil([&] { return engine::scenes().instance(scene) == nullptr; }, 15000));
  ASSERT_EQ(INIT.cart->itemList.size(), copies + 1);
  EXPECT_TRUE(INIT.cart->itemList.back()->effectivelyVisible());
}

// The screen size is part of the name because two scenes appear twice, and test names within a
// suite must be unique.
INSTANTIATE_TEST_SUITE_P(Scenes, OddOneOutIntoCart,
                         ::testing::Values(CartCase{kDifferent, 800, 480}, CartCase{kDifferent, 1024, 768},
                                           CartCase{kOneIs, 800, 480}, CartCase{kOneIs, 1920, 1080},
                                           CartCase{kOneNot, 800, 480}),
                         [](const auto& info) {
                           return info.param.scene.substr(info.param.scene.rfind('.') + 1) + "_" +
                                  std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

TEST_F(OddOneOutTest, EveryOddGoodStaysInTheCartAfterSeveralLessons) {
  const size_t copies = INIT.cart->itemList.size();
  Names paths;
  for (const std::string& scene : {kDifferent, kOneNot, kOneIs}) {
    auto* q = openNamed(scene, namesFor(scene));
    untilOpen();
    // Copied while the lesson is still open, because the pictures are compared after all three
    // lessons have been left.
    paths.push_back(q->items()[0].picture->path());
    tapObject(pic(0));
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
    leaveLesson();
    // Without this the gotoScene entry of the lesson just left would satisfy the next wait at
    // once, and the lesson would be left before its good had landed.
    lessonLog().clear();
  }
  ASSERT_EQ(INIT.cart->itemList.size(), copies + 3);
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(INIT.cart->itemList[copies + k]->path(), paths[k]);
}

// ---- wrong goods

class OddOneOutWrong : public OddOneOutTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(OddOneOutWrong, AWrongGoodStaysStillIsComfortedAndAnswersAgainAsOftenAsTapped) {
  const std::string scene = GetParam();
  auto* q = openNamed(scene, namesFor(scene));
  untilOpen();
  // The odd good is wrong where the alike are asked for.
  const size_t w = scene == kSame ? 0 : 2;
  const auto& it = q->items()[w];
  const double t = clipLength(it.cate + "/" + it.name);
  const engine::Point stood{it.picture->x, it.picture->y};
  // The log is not cleared between rounds, so the comfort and burstStop counts must equal the
  // round number; a second comfort for one tap would show as well.
  for (int round = 1; round <= 3; ++round) {
    const double tapped = rt->now();
    tapObject(it.picture);
    EXPECT_FALSE(q->items()[w].isClick);
    EXPECT_TRUE(INIT.lockScene->visible);
    ASSERT_TRUE(advanceUntil([&] { return lessonEvents("comfort").size() == size_t(round); }, 5000));
    // The name is heard out before the comfort: 500 ms plus the clip's length after the tap. The
    // 17 ms allow for one frame at 60 frames a second.
    EXPECT_NEAR(lessonEvents("comfort").back().t, tapped + 500 + t, 17);
    EXPECT_EQ(lessonEvents("burstStop").size(), size_t(round));
    EXPECT_FALSE(q->items()[w].isClick) << "not before the comfort has passed";
    ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::open; }, 5000));
    EXPECT_NEAR(rt->now(), endOf(lessonEvents("comfort").back()), 17);
    EXPECT_TRUE(q->items()[w].isClick);
    EXPECT_FALSE(INIT.lockScene->visible);
    EXPECT_DOUBLE_EQ(it.picture->x, stood.x);
    EXPECT_DOUBLE_EQ(it.picture->y, stood.y);
    EXPECT_DOUBLE_EQ(it.picture->xScale, scene == kDifferent || scene == kSame ? 0.3 : 0.36);
    EXPECT_TRUE(it.picture->visible);
  }
  EXPECT_EQ(lessonEvents("click").size(), 3u);
  EXPECT_TRUE(lessonEvents("praise").empty());
  EXPECT_EQ(q->found(), 0);
  // Still solvable.
  while (lesson()->phase() == LessonPhase::open) {
    // Lets the lesson name its own next move and plays it until the phase leaves open. That takes
    // three moves where the alike are asked for and one in the other scenes.
    auto m = lesson()->nextMove();
    ASSERT_TRUE(m);
    play(*m);
    ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() != LessonPhase::busy; }, 15000));
  }
  EXPECT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
}

INSTANTIATE_TEST_SUITE_P(Scenes, OddOneOutWrong, ::testing::Values(kDifferent, kSame, kOneIs, kOneNot),
                         [](const auto& info) { return info.param.substr(info.param.rfind('.') + 1); });

// ---- the three alike

TEST_F(OddOneOutTest, EachAlikeGoodIsMarkedOnceTheOddOneBetweenKeepsTheCountAndTheThirdSolves) {
  auto* q = openNamed(kSame, kFour);
  untilOpen();
  const double t = clipLength("schools/pen");
  const double tapped = rt->now();
  tapObject(pic(3));
  EXPECT_EQ(q->found(), 0);
  // Half of the fade, which lasts 500 ms plus the name: with a name of 700 ms this is 600 of 1200.
  // The wide range around 0.5 accepts any frame near the middle but not a mark that appears at
  // once.
  rt->advance((500 + t) / 2);
  EXPECT_GT(q->items()[3].choice->alpha(), 0.3);
  EXPECT_LT(q->items()[3].choice->alpha(), 0.7);
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::open; }, 5000));
  EXPECT_NEAR(rt->now(), tapped + 500 + t, 17);
  EXPECT_DOUBLE_EQ(q->items()[3].choice->alpha(), 1);
  EXPECT_EQ(q->found(), 1);
  EXPECT_TRUE(lessonEvents("comfort").empty());
  // The odd one: comforted, the count kept.
  tapAndWait(0);
  // Asked for explicitly, since the helper also accepts a celebrating lesson; the next taps count
  // only if the wrong good has left the lesson unsolved.
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::open; }, 5000));
  EXPECT_EQ(lessonEvents("comfort").size(), 1u);
  EXPECT_EQ(q->found(), 1);
  // The marked one never answers again.
  const size_t clicks = lessonEvents("click").size();
  tapObject(pic(3));
  rt->advance(100);
  EXPECT_EQ(lessonEvents("click").size(), clicks);
  EXPECT_EQ(lesson()->phase(), LessonPhase::open);
  tapAndWait(1);
  EXPECT_EQ(q->found(), 2);
  EXPECT_TRUE(lessonEvents("praise").empty());
  tapAndWait(2);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  const auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_EQ(q->found(), 3);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 2000, 1);
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(pic(i)->visible) << "nothing leaves the cabinet";
}

TEST_F(OddOneOutTest, TheDemonstrationMarksOnlyWhatIsLeftInCreationOrderAndIsNotCounted) {
  // Three is left out because a third mark solves the lesson and nothing would remain to
  // demonstrate.
  for (size_t childMarks : {0u, 1u, 2u}) {
    SCOPED_TRACE(childMarks);
    auto* q = openNamed(kSame, kFour);
    untilOpen();
    // The child marks goods 4 and then 3, from the back.
    for (size_t k = 0; k < childMarks; ++k) tapAndWait(3 - k);
    // The child's own taps have already made bursts, so the demonstration's share is measured as a
    // difference.
    const size_t bursts = lessonEvents("burst").size();
    ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::demonstrating; }, 42000));
    // The marks the demonstration makes come one after another, lowest creation number first.
    std::vector<size_t> order;
    // The condition doubles as a recorder: at each check it notes a mark that has begun to show
    // and is not yet listed. Marks made by the child are skipped; after two of them only good 1
    // can be recorded.
    ASSERT_TRUE(advanceUntil(
        [&] {
          for (size_t i = 1; i < 4; ++i)
            if (q->items()[i].choice->alpha() > 0 &&
                std::find(order.begin(), order.end(), i) == order.end() && i < 4 - childMarks)
              order.push_back(i);
          return !lessonEvents("gotoScene").empty();
        },
        30000));
    std::vector<size_t> expected;
    for (size_t i = 1; i < 4 - childMarks; ++i) expected.push_back(i);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(lessonEvents("burst").size() - bursts, 3 - childMarks);
    EXPECT_EQ(q->found(), 3);
    for (size_t i = 1; i < 4; ++i) EXPECT_DOUBLE_EQ(q->items()[i].choice->alpha(), 1);
    EXPECT_EQ(lessonEvents("praise").size(), 1u);
    EXPECT_TRUE(lessonEvents("count").empty());
    EXPECT_EQ(INIT.numberPlayedScene, 0);
    leaveLesson();
    lessonLog().clear();
  }
}

// ---- silent names

TEST_F(OddOneOutTest, WithoutTheNamesVoiceTheGrowAndTheMarksFadeLastHalfASecond) {
  wordClips(0);
  for (const std::string& scene : {kDifferent, kSame}) {
    auto* q = openNamed(scene, kFour);
    untilOpen();
    rt->setFrameStep(1);
    const double tapped = rt->now();
    tapObject(pic(1));
    // The pair 499 and then 2 brackets the half second: nothing may have happened at 499 ms and it
    // must have happened by 501. Good 1 is wrong in the first scene and right in the second, so
    // one tap serves both branches.
    rt->advance(499);
    if (scene == kDifferent) {
      EXPECT_TRUE(lessonEvents("comfort").empty());
      rt->advance(2);
      EXPECT_EQ(lessonEvents("comfort").size(), 1u) << "the wrong good's comfort 500 ms after the tap";
      ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::open; }, 5000));
      const double again = rt->now();
      tapObject(pic(0));
      ASSERT_TRUE(advanceUntil([&] { return q->items()[0].picture->xScale >= 0.4; }, 3000));
      EXPECT_NEAR(rt->now(), again + 500, 2);
    } else {
      EXPECT_LT(q->items()[1].choice->alpha(), 1);
      rt->advance(2);
      EXPECT_DOUBLE_EQ(q->items()[1].choice->alpha(), 1);
      EXPECT_NEAR(rt->now(), tapped + 501, 1e-6);
    }
    // The ordinary frame rate is restored so that opening and leaving the next lesson do not run
    // in single milliseconds.
    rt->setFrameStep(1000.0 / 60);
    leaveLesson();
  }
}

// ---- the sentence about the good found

struct SentenceCase {
  std::string scene;
  Names names;
  std::vector<std::string> sentence;
};

void PrintTo(const SentenceCase& c, std::ostream* os) { *os << c.scene << " finding " << c.names[0]; }

class OddOneOutSentence : public OddOneOutTest, public ::testing::WithParamInterface<SentenceCase> {};

TEST_P(OddOneOutSentence, OnceInTheCartTheGoodIsSaidToBeOrNotBeAFruitAndThePraiseFollowsTheSentence) {
  const SentenceCase& c = GetParam();
  auto* q = openNamed(c.scene, c.names);
  untilOpen();
  const double tapped = rt->now();
  tapObject(pic(0));
  ASSERT_TRUE(advanceUntil([&] { return !pic(0)->visible; }, 5000));
  const double landed = rt->now();
  EXPECT_TRUE(lessonEvents("praise").empty());
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 10000));
  // Channel 3: the name at the tap, then the three pieces of the sentence from the landing on.
  std::vector<std::string> said = saidSince(3, tapped);
  std::vector<std::string> expected{q->items()[0].cate + "/" + q->items()[0].name};
  expected.insert(expected.end(), c.sentence.begin(), c.sentence.end());
  EXPECT_EQ(said, expected);
  // The sentence begins as the good lands.
  for (const auto& e : audioLog(3)) {
    // The sequence has already been compared, so the first piece is known to have been played and
    // this loop cannot pass for want of a matching entry.
    if (e.event == engine::AudioEvent::play && e.key == c.sentence[0]) {
      EXPECT_NEAR(e.t, landed, 17);
    }
  }
  double s = 0;
  for (const auto& piece : c.sentence) s += clipLength(piece);
  // The pieces follow one another without gaps: clips of 300, 600 and 900 ms would put the praise
  // 1800 ms after the landing.
  EXPECT_NEAR(lessonEvents("praise")[0].t, landed + s, 20);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(lessonEvents("praise")[0]) + 2000, 1);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  // The demonstration says the same sentence.
  leaveLesson();
  lessonLog().clear();
  openNamed(c.scene, c.names);
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::demonstrating; }, 45000));
  // The sound log stamps a play with the start of its frame.
  const double demo = rt->now() - 20;
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 15000));
  const auto demoSaid = saidSince(3, demo);
  ASSERT_EQ(demoSaid.size(), 4u);
  // The first of the four sounds is the good's name, said as the demonstration takes it; the other
  // three must be the sentence heard after the child's own tap.
  EXPECT_EQ(std::vector<std::string>(demoSaid.begin() + 1, demoSaid.end()), c.sentence);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_TRUE(lessonEvents("count").empty());
}

// Both articles are tried with each question. The found good's name is the test-name suffix, so
// the same good cannot head two cases in this list.
INSTANTIATE_TEST_SUITE_P(
    Articles, OddOneOutSentence,
    ::testing::Values(
        SentenceCase{kOneIs, {"apple", "pen", "hat", "ball", "carrot", "bread", "pen", "corn"},
                     {"learns/an", "fruits/apple", "learns/is_a_kind_of_fruit"}},
        SentenceCase{kOneIs, {"avocado", "pen", "hat", "ball", "carrot", "bread", "pen", "corn"},
                     {"learns/an", "fruits/avocado", "learns/is_a_kind_of_fruit"}},
        SentenceCase{kOneIs, {"orange", "pen", "hat", "ball", "carrot", "bread", "pen", "corn"},
                     {"learns/an", "fruits/orange", "learns/is_a_kind_of_fruit"}},
        SentenceCase{kOneIs, {"grapes", "pen", "hat", "ball", "carrot", "bread", "pen", "corn"},
                     {"learns/a", "fruits/grapes", "learns/is_a_kind_of_fruit"}},
        SentenceCase{kOneNot, {"ball", "apple", "pear", "apple", "kiwi", "lemon", "mango", "peach"},
                     {"learns/a", "toys/ball", "learns/is_not_a_kind_of_fruit"}},
        SentenceCase{kOneNot, {"eggplant", "apple", "pear", "apple", "kiwi", "lemon", "mango", "peach"},
                     {"learns/an", "vegetables/eggplant", "learns/is_not_a_kind_of_fruit"}}),
    [](const auto& info) { return info.param.names[0]; });

TEST_F(OddOneOutTest, ASentenceThatCannotBeHeardLetsThePraiseFollowTheFlightAtOnce) {
  // The second key is also the name said at the tap, so silencing it shortens the growth to 500 ms
  // as well. The landing is therefore timed from the picture's disappearance and not calculated.
  setSoundLength("learns/an", 0);
  setSoundLength("fruits/apple", 0);
  setSoundLength("learns/is_a_kind_of_fruit", 0);
  openNamed(kOneIs, kFruitAmongOthers);
  untilOpen();
  rt->setFrameStep(1);
  tapObject(pic(0));
  ASSERT_TRUE(advanceUntil([&] { return !pic(0)->visible; }, 5000));
  const double landed = rt->now();
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
  EXPECT_NEAR(lessonEvents("praise")[0].t, landed, 1);
}

// ---- pictures

}  // namespace
