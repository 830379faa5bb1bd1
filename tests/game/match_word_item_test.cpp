// Matching words to items: the draws and the layout (items on plates, labels dealt below, baskets for fruits
// and vegetables), a tap that places a label wherever it lies, drops judged by the own plate with 25 px to
// spare or the own item, a neighbour's plate refused, a system cancel, placed labels that no longer answer,
// the third placement ending the lesson, the item shown large, the drawn hint, and the demonstration that
// places only what is left.
#include "scene/letter/match_word_item.hpp"

#include <cmath>
#include <set>

#include "class/classAutoRun.hpp"
#include "class/classCreate/tray.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

// Drives the lesson through simulated touches and a simulated clock, then compares its public
// state, the screen bounds of its objects and the logged events with what is expected. The
// fixture's helpers share one pattern: open a seeded lesson, wait until it accepts touches, drag
// or tap a label, advance time until the phase changes, and check where the label ended up. Times
// are in milliseconds from a touch-down or a logged event. Event counts are usually taken before
// an action and compared afterwards, so that earlier entries in the log do not matter.
const std::string kScene = "scene.letter.match_word_item";

class WordsToItems : public SingleLessonTest {
 protected:
  MatchWordItem* openWith(uint32_t seed) { return openSeeded<MatchWordItem>(kScene, seed); }
  MatchWordItem* openReady(uint32_t seed) {
    // A null lesson is handed back without waiting, so that the caller's ASSERT_NE reports it.
    auto* l = openWith(seed);
    if (l) untilOpen();
    return l;
  }
  static engine::Point centre(const engine::DisplayObject& o) { return o.screenBounds().centre(); }
  // Touches label i at its centre, moves it to p and lets go there.
  void dropAt(MatchWordItem& l, size_t i, engine::Point p) {
    // The centre is read before the touch because the label moves with the finger. The drag goes
    // by way of the halfway point, and the release is at the last moved position, so p alone
    // decides the judgement.
    const engine::Point c = centre(*l.labels[i].label);
    touchBegan(3, c.x, c.y);
    touchMoved(3, (c.x + p.x) / 2, (c.y + p.y) / 2);
    touchMoved(3, p.x, p.y);
    touchEnded(3, p.x, p.y);
  }
  // Taps label i and waits until the lesson is open again (or celebrates).
  void place(MatchWordItem& l, size_t i) {
    // The third placement does not lead back to the open phase, so celebrating or a logged praise
    // also ends the wait. A timeout is not reported here; the caller has to assert the state it
    // relies on.
    tapObject(l.labels[i].label);
    advanceUntil([&] { return l.phase() == LessonPhase::open || l.phase() == LessonPhase::celebrating ||
                              !lessonEvents("praise").empty(); }, 5000);
  }
  // Label i lies on its plate: centred on it on screen, at 0.4, in the content group under its item.
  void expectOnPlate(const MatchWordItem& l, size_t i) {
    const auto& lab = l.labels[i];
    // idx counts from 1 while the vector counts from 0, so a label with idx 3 belongs to items[2].
    const auto& item = l.items[size_t(lab.idx) - 1];
    EXPECT_FALSE(lab.isClick);
    // A label starts in answerGroup and changes parent when it is placed. Its position is
    // therefore compared in screen coordinates, which do not depend on the parent.
    EXPECT_EQ(lab.label->parent(), l.content.get());
    EXPECT_NEAR(centre(*lab.label).x, centre(*item.plate).x, 1e-6);
    EXPECT_NEAR(centre(*lab.label).y, centre(*item.plate).y, 1e-6);
    EXPECT_DOUBLE_EQ(lab.label->xScale, 0.4);
  }
  // The detail of a praise or comfort event is its length in milliseconds, stored as text. back()
  // needs at least one such event, so call this only after checking that one was logged.
  double lastDetail(const std::string& event) const { return std::stod(lessonEvents(event).back().detail); }
};

class WordsToItemsOn1024x768 : public WordsToItems {
 public:
  // The size is set in the constructor because GoogleTest runs it before SetUp and before the test
  // body opens a lesson.
  WordsToItemsOn1024x768() { screen = {1024, 768}; }
};

}  // namespace

TEST_F(WordsToItems, ThreeItemsOfOneCategoryStandOnPlatesAndTheirLabelsLieDealtBelow) {
  std::set<std::string> categories;
  bool sawBasket = false, sawStand = false;
  // One seed shows a single category, so many are opened to meet several categories and both kinds
  // of look.
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    auto* l = openReady(seed);
    ASSERT_NE(l, nullptr);
    categories.insert(l->cate);
    const auto* names = dataImage::nameList(l->cate);
    ASSERT_NE(names, nullptr);
    ASSERT_EQ(l->items.size(), 3u);
    ASSERT_EQ(l->labels.size(), 3u);
    // Sets drop duplicates: three entries in drawn prove three different items, and slots must
    // equal the full set of three places whatever order the labels were dealt in.
    std::set<std::string> drawn;
    std::set<double> slots;
    for (size_t i = 0; i < 3; ++i) {
      const auto& item = l->items[i];
      const double x = 200.0 + 200.0 * double(i);
      drawn.insert(item.name);
      EXPECT_NE(std::find(names->begin(), names->end(), item.name), names->end()) << item.name;
      EXPECT_EQ(item.cate, l->cate);
      if (letterKit::showsAsBasket(l->cate)) {
        // The cast gives null if the look is of another class, so the assertion also proves which
        // kind of look was built.
        auto tray = std::dynamic_pointer_cast<classCreate::Tray>(item.look);
        ASSERT_NE(tray, nullptr);
        EXPECT_EQ(tray->name, item.name);
        EXPECT_FALSE(tray->number);
        sawBasket = true;
      } else {
        auto stand = std::dynamic_pointer_cast<letterKit::ItemStand>(item.look);
        ASSERT_NE(stand, nullptr);
        EXPECT_EQ(stand->itemName, item.name);
        EXPECT_DOUBLE_EQ(item.look->height(), l->items[0].look->height());
        sawStand = true;
      }
      // The item at 0.12 on x, its bottom edge on 265; its plate at 0.3 on x, the top edge on 260.
      EXPECT_DOUBLE_EQ(item.look->x, x);
      EXPECT_DOUBLE_EQ(item.look->xScale, 0.12);
      // y is the centre, so half the scaled height is added to reach the bottom edge. A look 500
      // high, for instance, is 60 high at 0.12 and has to stand at y 235 to end on 265.
      EXPECT_NEAR(item.look->y + item.look->height() * 0.12 / 2, 265, 1e-9);
      EXPECT_EQ(item.plate->path(), "images/scene/other/poster_600x250.png");
      EXPECT_DOUBLE_EQ(item.plate->x, x);
      EXPECT_DOUBLE_EQ(item.plate->xScale, 0.3);
      // Here half the height is subtracted to reach the top edge. With a height of 250 the plate
      // is 75 high at 0.3, so its centre lies at 297.5. The item's bottom edge at 265 thus
      // overlaps the plate by 5, which is why their drawing order matters.
      EXPECT_NEAR(item.plate->y - item.plate->height() * 0.3 / 2, 260, 1e-9);
      // The item stands in front of its plate.
      EXPECT_GT(l->content->indexOf(item.look.get()), l->content->indexOf(item.plate.get()));

      // Label i names item i and lies on y 420 at 0.4; its picture is then exactly as large as a plate.
      const auto& lab = l->labels[i];
      EXPECT_EQ(lab.idx, int(i) + 1);
      EXPECT_EQ(lab.name, item.name);
      EXPECT_EQ(lab.cate, l->cate);
      EXPECT_TRUE(lab.isClick);
      EXPECT_DOUBLE_EQ(lab.maxScale, 0.4);
      EXPECT_EQ(lab.label->parent(), l->answerGroup.get());
      EXPECT_DOUBLE_EQ(lab.label->y, 420);
      EXPECT_DOUBLE_EQ(lab.label->xScale, 0.4);
      EXPECT_NEAR(lab.label->bg->screenBounds().width(), item.plate->screenBounds().width(), 1e-9);
      EXPECT_NEAR(lab.label->bg->screenBounds().height(), item.plate->screenBounds().height(), 1e-9);
      slots.insert(lab.label->x);
    }
    EXPECT_EQ(drawn.size(), 3u);
    // Label i belongs to item i, but its x may be any of the three slots, so only the set as a
    // whole is compared.
    EXPECT_EQ(slots, (std::set<double>{250, 450, 650}));
    EXPECT_DOUBLE_EQ(l->help->btHelp->x, 40);
    EXPECT_DOUBLE_EQ(l->help->btHelp->y, 240);
    EXPECT_EQ(l->bar->text, "Match the words to the correct items.");
    leaveLesson();
  }
  EXPECT_GE(categories.size(), 5u);
  // Both flags must be set, or one branch of the look checks would have passed without ever
  // running.
  EXPECT_TRUE(sawBasket && sawStand);
}

TEST_F(WordsToItems, ATouchSaysTheWordAtOnceAndATapPlacesTheLabelOnItsOwnPlateWhereverItLies) {
  // The clips last longer than the 500 ms a placement takes, so the timing below also shows that
  // the lesson opens again without waiting for the word to end.
  wordClips(900);
  const size_t comforts = lessonEvents("comfort").size();
  for (uint32_t seed : {2u, 3u, 4u}) {
    auto* l = openReady(seed);
    ASSERT_NE(l, nullptr);
    // Two labels only: a third placement would end the lesson, and the wait for the open phase
    // would fail.
    for (size_t i = 0; i < 2; ++i) {
      const auto& lab = l->labels[i];
      const engine::Point c = centre(*lab.label);
      const double down = rt->now();
      const size_t clicks = lessonEvents("click").size();
      touchBegan(3, c.x, c.y);
      EXPECT_TRUE(INIT.lockScene->visible);
      EXPECT_EQ(lessonEvents("click").size(), clicks + 1);
      EXPECT_EQ(playedSince(3, down), std::vector<std::string>{lab.cate + "/" + lab.name});
      // Wandering far off and back to within 5 px is still a tap.
      touchMoved(3, c.x + 200, c.y - 150);
      touchEnded(3, c.x + 5, c.y - 5);
      // Halfway through the 500 ms placement the lesson must still be busy.
      rt->advanceTo(down + 250);
      EXPECT_EQ(l->busy(), true);
      ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 5000));
      EXPECT_NEAR(rt->now(), down + 500, 17);
      expectOnPlate(*l, i);
      // The item is brought in front of the label that now lies on its plate.
      const auto& item = l->items[size_t(lab.idx) - 1];
      // A higher index in the group is drawn later and so lies in front.
      EXPECT_GT(l->content->indexOf(item.look.get()), l->content->indexOf(lab.label.get()));
      EXPECT_FALSE(INIT.lockScene->visible);
      EXPECT_FALSE(l->busy());
      EXPECT_EQ(l->placed, int(i) + 1);
    }
    EXPECT_EQ(lessonEvents("comfort").size(), comforts);
    leaveLesson();
  }
}

// Drops judged by where the label's centre is let go, as offsets from the own plate's edges or centres.
struct DropCase {
  // This text also selects the drop point in the test's if chain. Text that matches no branch
  // falls through to the 6 px case, so a new case needs its own branch.
  const char* what;
  bool accepted;
};

TEST_F(WordsToItems, ADropIsJudgedByTheOwnPlateWith25PxToSpareOrTheOwnItemAndANeighboursPlateIsRefused) {
  const std::vector<DropCase> cases = {{"25 px below the own plate", true},  {"26 px below the own plate", false},
                                       {"25 px right of the own plate", true}, {"over the own item", true},
                                       {"on the neighbour's plate", false},    {"on the neighbour's item", false},
                                       {"6 px from the touch-down", false}};
  // Each case opens the same seed afresh, so all of them start from the same draw with no label
  // placed.
  for (const auto& c : cases) {
    auto* l = openReady(5);
    ASSERT_NE(l, nullptr);
    // Label of item 1 (at the left), so right of its plate is the gap before the middle plate.
    const size_t i = 0;
    const auto& own = l->items[0];
    const auto& next = l->items[1];
    const engine::Bounds plate = own.plate->screenBounds();
    const engine::Point from = centre(*l->labels[i].label);
    engine::Point p;
    const std::string what = c.what;
    // The pair of 25 and 26 px fixes the limit as inclusive. The point over the own item is 2 px
    // inside its top edge, as far above the plate as the item reaches, to try the item rather than
    // the plate's margin. The 6 px case lies just past the 5 px that still counts as a tap, so it
    // is judged as a drop and refused.
    if (what == "25 px below the own plate") p = {plate.centre().x, plate.yMax + 25};
    else if (what == "26 px below the own plate") p = {plate.centre().x, plate.yMax + 26};
    else if (what == "25 px right of the own plate") p = {plate.xMax + 25, plate.centre().y};
    else if (what == "over the own item") p = {own.look->screenBounds().centre().x, own.look->screenBounds().yMin + 2};
    else if (what == "on the neighbour's plate") p = centre(*next.plate);
    else if (what == "on the neighbour's item") p = centre(*next.look);
    else p = {from.x + 6, from.y};
    // The home position is recorded before the drag, since a refused label has to return to
    // exactly this place.
    const Home home = Home::of(*l->labels[i].label);
    const double down = rt->now();
    const size_t comforts = lessonEvents("comfort").size();
    dropAt(*l, i, p);
    ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 10000)) << c.what;
    if (c.accepted) {
      EXPECT_EQ(lessonEvents("comfort").size(), comforts) << c.what;
      expectOnPlate(*l, i);
      EXPECT_EQ(l->placed, 1) << c.what;
    } else {
      // This has to be an ASSERT: lastDetail below reads the last comfort event, which must exist.
      ASSERT_EQ(lessonEvents("comfort").size(), comforts + 1) << c.what;
      // Back over the comfort's length to where it was touched, at the size it had.
      EXPECT_NEAR(rt->now(), down + lastDetail("comfort"), 17) << c.what;
      EXPECT_DOUBLE_EQ(l->labels[i].label->x, home.x) << c.what;
      EXPECT_DOUBLE_EQ(l->labels[i].label->y, home.y) << c.what;
      EXPECT_DOUBLE_EQ(l->labels[i].label->xScale, 0.4) << c.what;
      // A refused label stays clickable, so the child can try it again.
      EXPECT_TRUE(l->labels[i].isClick);
      EXPECT_EQ(l->placed, 0);
    }
    EXPECT_FALSE(INIT.lockScene->visible);
    leaveLesson();
  }
}

TEST_F(WordsToItems, ACancelledDragLeavesTheLabelWhereTheFingerLeftItStillDraggable) {
  auto* l = openReady(6);
  ASSERT_NE(l, nullptr);
  const auto& lab = l->labels[1];
  const engine::Point c = centre(*lab.label);
  touchBegan(4, c.x, c.y);
  touchMoved(4, c.x - 80, c.y - 40);
  touchCancelled(4, c.x - 80, c.y - 40);
  rt->runFrame();
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_FALSE(l->busy());
  EXPECT_NEAR(centre(*lab.label).x, c.x - 80, 1e-6);
  EXPECT_NEAR(centre(*lab.label).y, c.y - 40, 1e-6);
  EXPECT_TRUE(lab.isClick);
  // The second look after two seconds rules out a delayed return or a late judgement of the
  // cancelled drag.
  rt->advance(2000);
  EXPECT_NEAR(centre(*lab.label).x, c.x - 80, 1e-6);
  EXPECT_TRUE(lessonEvents("comfort").empty());
  // Taken up again, a tap sends it onto its plate.
  place(*l, 1);
  expectOnPlate(*l, 1);
}

TEST_F(WordsToItems, APlacedLabelNoLongerAnswersAndTheThirdPlacementEndsTheLesson) {
  auto* l = openReady(7);
  ASSERT_NE(l, nullptr);
  // The last label goes first, which shows that placements need not follow label order.
  place(*l, 2);
  ASSERT_EQ(l->phase(), LessonPhase::open);
  const size_t clicks = lessonEvents("click").size();
  const engine::Point on = centre(*l->labels[2].label);
  touchBegan(5, on.x, on.y);
  EXPECT_FALSE(INIT.lockScene->visible);
  touchMoved(5, on.x + 100, on.y + 100);
  touchEnded(5, on.x + 100, on.y + 100);
  // 600 ms is longer than a placement takes, so any movement or click wrongly started by this
  // touch would have shown by now.
  rt->advance(600);
  EXPECT_EQ(lessonEvents("click").size(), clicks);
  expectOnPlate(*l, 2);
  EXPECT_EQ(l->placed, 1);

  place(*l, 0);
  ASSERT_EQ(l->phase(), LessonPhase::open);
  const double down = rt->now();
  tapObject(l->labels[1].label);
  // The wait is for the count of placements because the lesson does not open again after the
  // third. The lock therefore stays shown and the demonstration's countdown stays disarmed.
  ASSERT_TRUE(advanceUntil([&] { return l->placed == 3; }, 5000));
  const double landed = rt->now();
  EXPECT_NEAR(landed, down + 500, 17);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_TRUE(l->busy());
  EXPECT_FALSE(INIT.layerAutoRun->armed());
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
  EXPECT_NEAR(lessonEvents("praise")[0].t, down + 500 + 500, 0.5);
  const double d = lastDetail("praise");
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  // Praise starts 500 ms after the landing, the visit is counted when the praise ends, and the
  // scene changes 2000 ms later. With a praise of 1500 ms these fall at 1000, 2500 and 4500 ms
  // after the touch-down.
  EXPECT_NEAR(lessonEvents("count")[0].t, down + 1000 + d, 0.5);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, down + 1000 + d + 2000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  for (size_t i = 0; i < 3; ++i) expectOnPlate(*l, i);
}

TEST_F(WordsToItems, ATappedItemIsShownLargeWhileItsNameIsSaid) {
  wordClips(700);
  auto* l = openReady(8);
  ASSERT_NE(l, nullptr);
  const auto& item = l->items[0];
  const Home home = Home::of(*item.look);
  const double tapped = rt->now();
  tapObject(item.look);
  EXPECT_TRUE(INIT.lockScene->visible);
  // The last child is drawn on top, so the enlarged item covers its neighbours and the plates.
  EXPECT_EQ(l->content->children().back(), item.look);
  EXPECT_TRUE(lessonEvents("click").empty());
  // One millisecond past the 500 ms growth, so the item has reached its full size and place.
  rt->advanceTo(tapped + 500 + 1);
  EXPECT_DOUBLE_EQ(item.look->x, 400);
  EXPECT_DOUBLE_EQ(item.look->y, 240);
  EXPECT_DOUBLE_EQ(item.look->xScale, 0.4);
  EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{item.cate + "/" + item.name});
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 5000));
  // 500 ms to grow, 700 ms for the word and 500 ms to return make 1700 ms. Unlike a label's
  // placement, this does wait for the clip.
  EXPECT_NEAR(rt->now(), tapped + 500 + 700 + 500, 17);
  EXPECT_DOUBLE_EQ(item.look->x, home.x);
  EXPECT_DOUBLE_EQ(item.look->y, home.y);
  EXPECT_DOUBLE_EQ(item.look->xScale, home.xScale);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_EQ(l->placed, 0);
}

TEST_F(WordsToItems, TheHintButtonPlaysTheDrawnHintAndTheLessonOpensAgainAfterIt) {
  auto* l = openReady(9);
  ASSERT_NE(l, nullptr);
  const double pressed = rt->now();
  tapObject(l->help->btHelp);
  EXPECT_TRUE(classHelp::busy());
  EXPECT_TRUE(l->help->view->visible);
  EXPECT_TRUE(INIT.lockScene->visible);
  ASSERT_TRUE(advanceUntil([&] { return !classHelp::busy(); }, 10000));
  // The tolerance is about two frames, as the end of the hint is seen by polling frame by frame.
  EXPECT_NEAR(rt->now(), pressed + 2500, 34);
  EXPECT_FALSE(l->help->view->visible);
  EXPECT_FALSE(INIT.lockScene->visible);
  // A placement after the hint proves that touches get through again, beyond the lock merely being
  // hidden.
  place(*l, 0);
  expectOnPlate(*l, 0);
}

TEST_F(WordsToItems, TheDemonstrationAfterOnePlacementPlacesOnlyTheRestInLabelOrderAndCountsNothing) {
  const double t = 400;
  wordClips(t);
  auto* l = openReady(10);
  ASSERT_NE(l, nullptr);
  place(*l, 1);
  const double lastTouch = rt->now() - 500;  // the touch-down that armed the countdown again
  // The countdown runs for 40 s from the last touch-down, not from the end of the placement. The
  // placement took 500 ms, which is subtracted from the present time above.
  const double start = lastTouch + 40000;
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  EXPECT_NEAR(rt->now(), start, 17);
  const double began = rt->now();
  const size_t clicks = lessonEvents("click").size();
  // Label 1 first, with hearts every 200 ms, on its plate 500 + t later; then label 3.
  EXPECT_EQ(playedSince(3, began), std::vector<std::string>{l->labels[0].cate + "/" + l->labels[0].name});
  rt->advance(200);
  // Five hearts come at once and five more after 200 ms.
  EXPECT_EQ(hearts(*l->stage).size(), 10u);
  ASSERT_TRUE(advanceUntil([&] { return l->placed == 2; }, 5000));
  EXPECT_NEAR(rt->now(), began + 500 + t, 17);
  expectOnPlate(*l, 0);
  ASSERT_TRUE(advanceUntil([&] { return l->placed == 3; }, 5000));
  // Each step takes 500 + 400 = 900 ms, so the second label lands at 1800 ms. The tolerance is
  // doubled because each of the two steps can run over by a frame.
  EXPECT_NEAR(rt->now(), began + 2 * (500 + t), 34);
  expectOnPlate(*l, 2);
  // The label placed by the child is missing from the list, so its word is not said again.
  EXPECT_EQ(playedSince(3, began), (std::vector<std::string>{l->labels[0].cate + "/" + l->labels[0].name,
                                                             l->labels[2].cate + "/" + l->labels[2].name}));
  EXPECT_EQ(lessonEvents("click").size(), clicks);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  const auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, praise[0].t + lastDetail("praise") + 2000, 0.5);
  // A lesson finished by the demonstration does not raise the number of played scenes, whereas one
  // finished by the child raises it to 1.
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

TEST_F(WordsToItemsOn1024x768, OnAnotherScreenShapeATapLandsOnThePlateAndTheMarginIsCountedOnScreen) {
  // The scale must differ from 1 for this test to tell screen pixels from content units. At 0.8, a
  // margin of 25 content units would be only 20 px on screen, and the drop 25 px below the plate
  // would be refused.
  ASSERT_DOUBLE_EQ(INIT.contentScaleY, 0.8);
  auto* l = openReady(11);
  ASSERT_NE(l, nullptr);
  place(*l, 0);
  expectOnPlate(*l, 0);
  const auto& own = l->items[size_t(l->labels[1].idx) - 1];
  const engine::Bounds plate = own.plate->screenBounds();
  const size_t comforts = lessonEvents("comfort").size();
  dropAt(*l, 1, {plate.centre().x, plate.yMax + 25});
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 10000));
  EXPECT_EQ(lessonEvents("comfort").size(), comforts);
  expectOnPlate(*l, 1);
}

TEST_F(WordsToItems, ALabelHeldWhenTheDemonstrationBeginsIsPlacedOnceAndItsReleaseDoesNothing) {
  auto* l = openReady(12);
  ASSERT_NE(l, nullptr);
  place(*l, 0);
  const auto& held = l->labels[2];
  const engine::Point c = centre(*held.label);
  touchBegan(6, c.x, c.y);
  touchMoved(6, c.x - 100, c.y - 60);
  // The finger stays down while the 40 s countdown runs out, so holding a label does not hold off
  // the demonstration.
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  // The demonstration takes over: the held label stops following the finger.
  touchMoved(6, c.x + 150, c.y - 150);
  rt->runFrame();
  // The finger jumped to a new place; a label still following it would be centred there, so a
  // distance above 20 px shows that it was let go.
  EXPECT_GT(std::abs(centre(*held.label).x - (c.x + 150)), 20);
  ASSERT_TRUE(advanceUntil([&] { return l->placed == 3; }, 10000));
  touchEnded(6, c.x, c.y);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  // The late release must not add a fourth placement or pull the label off its plate.
  EXPECT_EQ(l->placed, 3);
  for (size_t i = 0; i < 3; ++i) expectOnPlate(*l, i);
  // The extra time would reveal a second ending set off by the release, as another scene change in
  // the log.
  rt->advance(20000);
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

