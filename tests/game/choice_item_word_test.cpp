// Choosing the named item: the draws (three different items of one category, the word naming the first),
// the look by category, the layout on the table, the label that comes forward and says its word, the right
// item moving to the middle from any slot, a wrong item's hop, comfort and way back, the hint button that
// takes no taps, and the demonstration.
#include "scene/letter/choice_item_word.hpp"

#include <algorithm>
#include <set>

#include "class/classAutoRun.hpp"
#include "class/classCreate/tray.hpp"
#include "class/lesson/flight.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

const std::string kScene = "scene.letter.choice_item_word";

class NamedItem : public SingleLessonTest {
 protected:
  ChoiceItemWord* openWith(uint32_t seed) { return openSeeded<ChoiceItemWord>(kScene, seed); }
  // The drawn height of an answer at its scale, in design units.
  static double drawnHeight(const ChoiceItemWord::Answer& a) { return a.group->height() * a.group->yScale; }
  double lastDetail(const std::string& event) const { return std::stod(lessonEvents(event).back().detail); }
};

}  // namespace

TEST_F(NamedItem, ThreeDifferentItemsOfOneCategoryStandOnTheTableAndTheWordNamesTheFirst) {
  std::set<std::string> categories;
  bool sawBasket = false, sawStand = false, sawWhole = false;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    auto* l = openWith(seed);
    ASSERT_NE(l, nullptr);
    untilOpen();  // the entrance has put everything in its place
    categories.insert(l->cate);
    const auto* names = dataImage::nameList(l->cate);
    ASSERT_NE(names, nullptr) << l->cate;
    ASSERT_EQ(l->answers.size(), 3u);
    EXPECT_EQ(l->word, l->answers[0].name);
    std::set<std::string> drawn;
    std::set<double> slots;
    std::vector<double> standHeights;
    for (const auto& a : l->answers) {
      drawn.insert(a.name);
      EXPECT_NE(std::find(names->begin(), names->end(), a.name), names->end()) << a.name;
      EXPECT_EQ(a.cate, l->cate);
      EXPECT_EQ(a.name == l->word, a.idx == 1);
      EXPECT_TRUE(a.isClick);
      EXPECT_EQ(a.group->parent(), l->answerGroup.get());
      // Fruits and vegetables are baskets heaped with the item, the rest single items on stands.
      if (letterKit::showsAsBasket(l->cate)) {
        auto tray = std::dynamic_pointer_cast<classCreate::Tray>(a.group);
        ASSERT_NE(tray, nullptr) << a.name;
        EXPECT_EQ(tray->name, a.name);
        EXPECT_FALSE(tray->number);
        EXPECT_FALSE(tray->object.empty());
        sawBasket = true;
      } else {
        auto stand = std::dynamic_pointer_cast<letterKit::ItemStand>(a.group);
        ASSERT_NE(stand, nullptr) << a.name;
        EXPECT_EQ(stand->itemName, a.name);
        standHeights.push_back(drawnHeight(a));
        sawStand = true;
      }
      // At 0.12, the bottom edge on the table's line y 270.
      EXPECT_DOUBLE_EQ(a.group->xScale, 0.12);
      EXPECT_DOUBLE_EQ(a.maxScale, 0.12);
      EXPECT_NEAR(a.group->y + drawnHeight(a) / 2, 270, 1e-9);
      EXPECT_DOUBLE_EQ(a.group->x, a.slot);
      slots.insert(a.slot);
    }
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_EQ(slots, (std::set<double>{200, 400, 600}));
    // Every stand takes the same room, whatever it holds.
    for (double h : standHeights) EXPECT_DOUBLE_EQ(h, standHeights.front());

    // The label: at 0.35 on x 400, its top edge on y 260; a word wider than 580 shrunk to exactly 580.
    EXPECT_DOUBLE_EQ(l->label->xScale, 0.35);
    EXPECT_DOUBLE_EQ(l->label->x, 400);
    EXPECT_NEAR(l->label->y - l->label->height() * 0.35 / 2, 260, 1e-9);
    const double w = l->label->word->width();
    if (w > 580) {
      EXPECT_NEAR(w * l->label->word->xScale, 580, 1e-9) << l->word;
      EXPECT_DOUBLE_EQ(l->label->word->yScale, l->label->word->xScale);
    } else {
      EXPECT_DOUBLE_EQ(l->label->word->xScale, 1) << l->word;
      sawWhole = true;
    }
    EXPECT_EQ(l->label->word->imageChar.size(), l->word.size());

    EXPECT_DOUBLE_EQ(l->table->x, 400);
    EXPECT_DOUBLE_EQ(l->table->y, 300);
    EXPECT_DOUBLE_EQ(l->table->xScale, 0.5);
    EXPECT_DOUBLE_EQ(l->table->yScale, 0.4);
    EXPECT_EQ(l->bar->text, "Find the correct item for this word.");
    leaveLesson();
  }
  EXPECT_EQ(categories.size(), 6u);
  EXPECT_TRUE(sawBasket && sawStand);
  EXPECT_TRUE(sawWhole);
}

TEST_F(NamedItem, TheLabelComesForwardSaysItsWordForItsLengthAndGoesBack) {
  wordClips(800);
  auto* l = openWith(3);
  untilOpen();
  const engine::Point home{l->label->x, l->label->y};
  const double tapped = rt->now();
  tapObject(l->label);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(l->content->children().back(), l->label);
  EXPECT_TRUE(lessonEvents("click").empty());
  EXPECT_TRUE(lessonEvents("burst").empty());
  rt->advanceTo(tapped + 500 + 1);
  EXPECT_DOUBLE_EQ(l->label->x, 400);
  EXPECT_DOUBLE_EQ(l->label->y, 350);
  EXPECT_DOUBLE_EQ(l->label->xScale, 0.4);
  EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{l->cate + "/" + l->word});
  rt->advanceTo(tapped + 500 + 800 - 1);
  EXPECT_DOUBLE_EQ(l->label->y, 350);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 5000));
  EXPECT_NEAR(rt->now(), tapped + 500 + 800 + 500, 17);
  EXPECT_DOUBLE_EQ(l->label->x, home.x);
  EXPECT_DOUBLE_EQ(l->label->y, home.y);
  EXPECT_DOUBLE_EQ(l->label->xScale, 0.35);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_TRUE(lessonEvents("count").empty());
}

// The right item moves to the middle from whichever slot it stands on; in the middle it stays put.
class NamedItemRightFromSlot : public NamedItem, public ::testing::WithParamInterface<double> {};

TEST_P(NamedItemRightFromSlot, TheRightItemMovesToTheMiddleWhileTheOthersFadeAndIsPraisedOnArrival) {
  const double slot = GetParam(), t = 600;
  wordClips(t);
  auto* l = openWhere<ChoiceItemWord>(kScene, [&](const ChoiceItemWord& c) { return c.answers[0].slot == slot; });
  ASSERT_NE(l, nullptr);
  untilOpen();
  const auto& right = l->answers[0];
  const double y0 = right.group->y;
  const double tapped = rt->now();
  tapObject(right.group);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(hearts(*l->answerGroup).size(), 5u);
  EXPECT_FALSE(right.isClick);
  EXPECT_FALSE(INIT.layerAutoRun->armed());
  EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{l->cate + "/" + right.name});
  rt->advanceTo(tapped + 400);
  if (slot == 400) EXPECT_DOUBLE_EQ(right.group->x, 400);
  else EXPECT_NE(right.group->x, slot);
  rt->advanceTo(tapped + 500 + 1);
  EXPECT_DOUBLE_EQ(l->answers[1].group->alpha(), 0);
  EXPECT_DOUBLE_EQ(l->answers[2].group->alpha(), 0);
  EXPECT_DOUBLE_EQ(right.group->alpha(), 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
  EXPECT_NEAR(lessonEvents("praise")[0].t, tapped + 200 + t, 0.5);
  EXPECT_NEAR(lessonEvents("burstStop").back().t, tapped + 200 + t, 0.5);
  EXPECT_DOUBLE_EQ(right.group->x, 400);
  EXPECT_DOUBLE_EQ(right.group->y, y0);
  EXPECT_DOUBLE_EQ(right.group->xScale, 0.12);
  EXPECT_TRUE(INIT.lockScene->visible);
  const double d = lastDetail("praise");
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_NEAR(lessonEvents("count")[0].t, tapped + 200 + t + d, 0.5);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, tapped + 200 + t + d + 2000, 0.5);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

INSTANTIATE_TEST_SUITE_P(Slots, NamedItemRightFromSlot, ::testing::Values(200.0, 400.0, 600.0));

// A wrong item hops for its name's length (one 400 ms hop when the name is missing), the comfort comes 200 ms
// after that, and the item goes back only when the comfort has been said.
class NamedItemWrong : public NamedItem, public ::testing::WithParamInterface<double> {};

TEST_P(NamedItemWrong, AWrongItemHopsIsComfortedAndComesBackToItsPlaceBeforeTheLessonOpens) {
  const double t = GetParam();
  wordClips(t);
  auto* l = openWith(5);
  untilOpen();
  const auto& wrong = l->answers[1];
  const Home home = Home::of(*wrong.group);
  const double tapped = rt->now();
  tapObject(wrong.group);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{l->cate + "/" + wrong.name});
  // Mid-hop it is off its place; the others stay.
  rt->advanceTo(tapped + 100);
  EXPECT_TRUE(wrong.group->y != home.y || wrong.group->rotation != 0);
  EXPECT_DOUBLE_EQ(l->answers[2].group->alpha(), 1);
  const double hop = t > 0 ? t : 400;
  rt->advanceTo(tapped + hop + 17);
  EXPECT_NEAR(wrong.group->y, home.y, 1e-9);
  EXPECT_NEAR(wrong.group->rotation, 0, 1e-9);

  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("comfort").empty(); }, 5000));
  EXPECT_NEAR(lessonEvents("comfort")[0].t, tapped + t + 200, 0.5);
  EXPECT_NEAR(lessonEvents("burstStop").back().t, tapped + t + 200, 0.5);
  const double d = lastDetail("comfort");
  // Still locked through the comfort and the way back.
  rt->advanceTo(tapped + t + 200 + d + 500 - 17);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_NE(l->phase(), LessonPhase::open);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 5000));
  EXPECT_NEAR(rt->now(), tapped + t + 200 + d + 500, 17);
  EXPECT_DOUBLE_EQ(wrong.group->x, home.x);
  EXPECT_DOUBLE_EQ(wrong.group->y, home.y);
  EXPECT_DOUBLE_EQ(wrong.group->xScale, home.xScale);
  EXPECT_DOUBLE_EQ(wrong.group->rotation, 0);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_TRUE(wrong.isClick);
  EXPECT_TRUE(lessonEvents("count").empty());

  // It can be chosen again.
  tapObject(wrong.group);
  ASSERT_TRUE(advanceUntil([&] { return lessonEvents("comfort").size() == 2; }, 5000));
}

INSTANTIATE_TEST_SUITE_P(NameLengths, NamedItemWrong, ::testing::Values(1000.0, 0.0));

TEST_F(NamedItem, TheHintButtonIsNeverSeenAndTakesNoTaps) {
  auto* l = openWith(7);
  untilOpen();
  ASSERT_NE(l->help, nullptr);
  EXPECT_DOUBLE_EQ(l->help->btHelp->alpha(), 0);
  EXPECT_DOUBLE_EQ(l->help->btHelp->x, 40);
  EXPECT_DOUBLE_EQ(l->help->btHelp->y, 240);
  tapObject(l->help->btHelp);
  rt->advance(100);
  EXPECT_FALSE(classHelp::busy());
  EXPECT_FALSE(l->help->view->visible);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_EQ(l->phase(), LessonPhase::open);
}

TEST_F(NamedItem, TheDemonstrationMovesTheRightItemWithoutAClickAndCountsNothing) {
  const double t = 700;
  wordClips(t);
  auto* l = openWith(8);
  const double did = sceneEventTime(kScene, "show", "did");
  const double start = did + 41500;
  rt->advanceTo(start + 1);
  ASSERT_EQ(l->phase(), LessonPhase::demonstrating);
  EXPECT_TRUE(lessonEvents("click").empty());
  EXPECT_EQ(hearts(*l->answerGroup).size(), 5u);
  rt->advanceTo(start + 500 + 1);
  EXPECT_EQ(hearts(*l->answerGroup).size(), 10u);
  EXPECT_DOUBLE_EQ(l->answers[1].group->alpha(), 0);
  EXPECT_DOUBLE_EQ(l->answers[2].group->alpha(), 0);
  EXPECT_TRUE(l->answers[0].isClick);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
  EXPECT_NEAR(lessonEvents("praise")[0].t, start + 500 + t, 0.5);
  EXPECT_DOUBLE_EQ(l->answers[0].group->x, 400);
  EXPECT_FALSE(l->answers[0].isClick);
  const double d = lastDetail("praise");
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, start + 500 + t + d + 2000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

