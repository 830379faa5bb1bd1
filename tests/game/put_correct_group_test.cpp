// Sorting onto two cabinets: the draws and where the copies stand, the tags, a real drag onto the other
// cabinet (a move to the wrong one is never punished), the refused drops returning over the comfort, the
// 10 px tap rule after wandering, a system cancel, the praise a second after a sorting tap and at once after
// a sorting drop, and the demonstration (the school things first, and at once when the copies start sorted).
#include "scene/different/put_correct_group.hpp"

#include <set>

#include "class/classFunction/names.hpp"
#include "class/init.hpp"
#include "class/lesson/shelf_fill.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

const std::string kScene = "scene.different.put_correct_group";
using L = PutCorrectGroup;

class PutCorrectGroupTest : public SingleLessonTest {
 protected:
  void SetUp() override {
    SingleLessonTest::SetUp();
    comfortsLast(600);
    for (const char* w : {"correct_cool", "correct_good_job", "correct_great", "correct_smart", "correct_way_to_go",
                          "correct_well_done", "correct_wonderfull"})
      setSoundLength(std::string("answers/") + w, 700);
  }
  L* openWith(L::Start start) {
    engine::scenes().registerScene(kScene, [start] { return std::make_unique<L>(start); });
    open(kScene);
    return dynamic_cast<L*>(lesson());
  }
  L* openDrawn(uint32_t seed) { return openSeeded<L>(kScene, seed); }
  static engine::Point centre(const std::shared_ptr<engine::DisplayObject>& o) { return o->screenBounds().centre(); }
  void release(L& l, size_t i, engine::Point at, std::vector<engine::Point> via = {}) {
    releaseOn(l.copies[i].picture, at, via);
  }
  void dropAt(L& l, size_t i, engine::Point to) { dropCentreAt(l.copies[i].picture, to); }
  bool untilOpenAgain(L& l) { return advanceUntil([&] { return l.phase() == LessonPhase::open; }, 20000); }
  // Copy i stands on slot s of cabinet k: in that cabinet, its centre over the slot, its foot on its floor.
  static void expectSeated(const L& l, size_t i, int k, int s) {
    const auto& c = l.copies[i];
    EXPECT_EQ(c.pos, k) << i;
    EXPECT_EQ(c.picture->parent(), l.cabinets.shelf(k).contentGroup.get()) << i;
    EXPECT_EQ(l.slotOf(i), s) << i;
    const auto* slot = l.cabinets.shelf(k).getSlotXY(s);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->isSet);
    EXPECT_NEAR(c.picture->x, slot->x, 1e-9) << i;
    EXPECT_NEAR(c.picture->y + c.dataItem.height * 0.2 / 2, slot->y + 25, 1e-9) << i;
  }
  // The voice that says a copy's name, and its length.
  static std::string nameKey(const L::Copy& c) {
    return c.cate + "/" + classFunction::changeSingularPluralNameAudio(c.name);
  }
  double nameOf(const L::Copy& c) { return clipLength(nameKey(c)); }
};

// The slot the n-th copy to come to cabinet k takes: the next from slot 1, but the left cabinet fills its
// bottom level from the right, away from the figures standing at the screen's bottom left.
int nthSlot(int k, int n) { return k == 1 && n > 10 ? 26 - n : n; }

// Group 1's copies on the left except the first, group 2's on the right except its first.
const L::Start kUnsorted{.ones = 4, .on = {2, 1, 1, 1, 1, 2, 2, 2}};

TEST_F(PutCorrectGroupTest, SchoolThingsBelongLeftTheOtherKindRightAndEveryCopyTakesTheFirstFreeSlot) {
  std::set<std::string> rightCategories;
  std::set<int> countsSeen;
  int onLeft = 0, copiesMade = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    auto* l = openDrawn(seed);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->items[0].cate, std::optional<std::string>("schools"));
    ASSERT_TRUE(l->items[1].cate.has_value());
    EXPECT_NE(*l->items[1].cate, "schools");
    rightCategories.insert(*l->items[1].cate);
    int counts[2] = {0, 0}, standing[2] = {0, 0};
    for (size_t i = 0; i < l->copies.size(); ++i) {
      const auto& c = l->copies[i];
      ++counts[c.group - 1];
      // Group 1's copies come first; each stands on the next slot of the cabinet it went to.
      if (i > 0) {
        EXPECT_LE(l->copies[i - 1].group, c.group);
      }
      EXPECT_EQ(c.name, l->items[static_cast<size_t>(c.group - 1)].name);
      EXPECT_DOUBLE_EQ(c.picture->xScale, 0.2);
      expectSeated(*l, i, c.pos, nthSlot(c.pos, ++standing[c.pos - 1]));
      onLeft += c.pos == 1;
      ++copiesMade;
    }
    for (int n : counts) {
      EXPECT_GE(n, 4);
      EXPECT_LE(n, 7);
      countsSeen.insert(n);
    }
    leaveLesson();
  }
  EXPECT_EQ(rightCategories.size(), 5u);
  EXPECT_EQ(countsSeen, (std::set<int>{4, 5, 6, 7})) << "every count from 4 to 7 comes up";
  // Each copy goes to either cabinet with an even chance.
  EXPECT_NEAR(double(onLeft) / copiesMade, 0.5, 0.1) << onLeft << " of " << copiesMade;
}

TEST_F(PutCorrectGroupTest, AFullCabinetFillsItsBottomLevelTheLeftOneFromTheRight) {
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    // Thirteen copies on cabinet k, the last on the other one; then the last is tapped across.
    L::Start start{.ones = 7, .on = std::vector<int>(13, k)};
    start.on.push_back(3 - k);
    auto* l = openWith(start);
    ASSERT_NE(l, nullptr);
    for (size_t i = 0; i < 13; ++i) expectSeated(*l, i, k, nthSlot(k, int(i) + 1));
    untilOpen();
    tapObject(l->copies[13].picture);
    ASSERT_TRUE(untilOpenAgain(*l));
    expectSeated(*l, 13, k, k == 1 ? 12 : 14);
    // Slot 11 of the left cabinet stays free.
    if (k == 1) {
      EXPECT_FALSE((*l->cabinets.shelf(1).slot)[10].isSet);
    }
    leaveLesson();
  }
}

TEST_F(PutCorrectGroupTest, TheCabinetsAndTheTagsStandAsLaidOut) {
  auto* l = openWith(kUnsorted);
  ASSERT_NE(l, nullptr);
  const double xs[] = {62.5, 122.5, 182.5, 242.5, 302.5}, ys[] = {145.5, 253, 360.5};  // the cabinets stand clear of the question bar
  for (int k = 1; k <= 2; ++k) {
    const auto& s = l->cabinets.shelf(k);
    ASSERT_EQ(s.slot->size(), 15u);
    for (size_t n = 0; n < 15; ++n) {
      EXPECT_NEAR((*s.slot)[n].x, xs[n % 5] + (k == 1 ? 10 : 420), 1e-9) << k << " " << n;
      EXPECT_NEAR((*s.slot)[n].y, ys[n / 5], 1e-9) << k << " " << n;
    }
    // The tag shows its group's item over the right cabinet's lower right, and answers no touch.
    const auto& tag = l->tags[static_cast<size_t>(k - 1)];
    EXPECT_DOUBLE_EQ(tag->x, k == 1 ? 230 : 650);
    EXPECT_DOUBLE_EQ(tag->y, 270);
    EXPECT_DOUBLE_EQ(tag->xScale, 0.5);
    auto item = std::dynamic_pointer_cast<engine::Picture>(find(*tag, "tagItem"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->path(), l->items[static_cast<size_t>(k - 1)].image);
    EXPECT_DOUBLE_EQ(item->x, 126);
    EXPECT_DOUBLE_EQ(item->y, 262);
  }
  // Each tag hangs in front of its cabinet's picture but behind the copies on it, and is no part of the
  // cabinet's box: a point on its card below the picture lies over neither cabinet. The boxes do not overlap.
  for (int k = 1; k <= 2; ++k) {
    const auto& s = l->cabinets.shelf(k);
    const auto& tag = l->tags[static_cast<size_t>(k - 1)];
    ASSERT_EQ(tag->parent(), &s) << k;
    EXPECT_GT(s.indexOf(tag.get()), s.indexOf(s.image.get())) << k;
    EXPECT_LT(s.indexOf(tag.get()), s.indexOf(s.contentGroup.get())) << k;
    const engine::Bounds card = tag->screenBounds(), picture = s.image->screenBounds();
    ASSERT_GT(card.yMax, picture.yMax + 2) << k;
    EXPECT_EQ(l->cabinets.over({card.centre().x, card.yMax - 1}), 0) << k;
    EXPECT_EQ(l->cabinets.over({card.centre().x, picture.yMax - 1}), k) << k;
  }
  EXPECT_LT(l->cabinets.shelf(1).screenBounds().xMax, l->cabinets.shelf(2).screenBounds().xMin);
  EXPECT_EQ(l->bar->txt->text(), "Please put these items into the correct groups.");
}

// A cabinet's box on screen is its picture's: any item of the catalogue standing on any slot of either cabinet
// lies inside it, so a copy standing on a cabinet is always over that cabinet.
TEST_F(PutCorrectGroupTest, EveryItemStandingOnAnySlotLiesInsideItsCabinetsPicture) {
  auto* l = openWith(kUnsorted);
  ASSERT_NE(l, nullptr);
  TwoCabinets spare{*l};
  spare.build(*l->content);
  for (const auto& cate : dataImage::getCategory())
    for (const auto& [name, row] : *dataImage::table(cate)) {
      auto thing = engine::newImage(nullptr, row.image);
      thing->setScale(0.2);
      for (int k = 1; k <= 2; ++k) {
        const engine::Bounds picture = spare.shelf(k).image->screenBounds();
        for (int s = 1; s <= 15; ++s) {
          ASSERT_TRUE(shelfFill::standOnSlot(spare.shelf(k), thing, s, row.height * 0.2 / 2));
          const engine::Bounds b = thing->screenBounds();
          EXPECT_TRUE(b.xMin >= picture.xMin && b.xMax <= picture.xMax && b.yMin >= picture.yMin &&
                      b.yMax <= picture.yMax)
              << name << " on slot " << s << " of cabinet " << k;
          spare.shelf(k).clearObject(s);
        }
      }
      thing->remove();
    }
  spare.remove();
}

TEST_F(PutCorrectGroupTest, ACopyDraggedOntoTheOtherCabinetTakesItsFirstFreeSlotEvenTheWrongOne) {
  auto* l = openWith(kUnsorted);
  untilOpen();
  rt->advance(3000);
  // Copy 2 (a school thing, on the left cabinet's slot 1) onto the right cabinet: the wrong one, and no
  // comfort.
  const double down = rt->now();
  dropAt(*l, 1, l->cabinets.bottomMiddle(2));
  const double released = rt->now();
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(l->copies[1].pos, 2);
  EXPECT_FALSE(l->cabinets.shelf(1).getSlotXY(1)->isSet);  // its old slot freed at once
  ASSERT_TRUE(untilOpenAgain(*l));
  EXPECT_NEAR(rt->now(), released + 500, 17);
  expectSeated(*l, 1, 2, 5);
  EXPECT_TRUE(lessonEvents("comfort").empty());
  EXPECT_FALSE(INIT.lockScene->visible);
  // The touch-down clicked, said the copy's name and started its hearts; the release stopped them.
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(playedSince(3, down).front(), nameKey(l->copies[1]));
  EXPECT_EQ(lessonEvents("burst").size(), 1u);
  EXPECT_FALSE(hearts(*l->stage).empty());
  EXPECT_EQ(lessonEvents("burstStop").size(), 1u);
  // A later arrival fills the gap it left.
  dropAt(*l, 0, l->cabinets.bottomMiddle(1));
  ASSERT_TRUE(untilOpenAgain(*l));
  expectSeated(*l, 0, 1, 1);
}

TEST_F(PutCorrectGroupTest, ARefusedDropIsComfortedAndGoesBackOverTheComfort) {
  auto* l = openWith(kUnsorted);
  untilOpen();
  rt->setFrameStep(1);
  struct Case {
    const char* what;
    std::function<engine::Point(const L&)> to;
    bool backToSlot;  // else to where it was touched
  };
  const Case cases[] = {
      {"on its own cabinet", [](const L& m) { return m.cabinets.bottomMiddle(1); }, true},
      {"away from both", [](const L& m) { return m.screenPoint({400, 460}); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t comforts = lessonEvents("comfort").size();
    const engine::Point home = centre(l->copies[2].picture);
    dropAt(*l, 2, c.to(*l));
    ASSERT_EQ(lessonEvents("comfort").size(), comforts + 1);
    const double d = std::stod(lessonEvents("comfort").back().detail), at = lessonEvents("comfort").back().t;
    rt->advanceTo(at + d / 2);
    const engine::Point mid = centre(l->copies[2].picture);
    EXPECT_GT(std::hypot(mid.x - home.x, mid.y - home.y), 5);  // on its way back
    EXPECT_TRUE(INIT.lockScene->visible);
    rt->advanceTo(at + d + 2);
    EXPECT_EQ(l->phase(), LessonPhase::open);
    EXPECT_NEAR(centre(l->copies[2].picture).x, home.x, 1e-6);
    EXPECT_NEAR(centre(l->copies[2].picture).y, home.y, 1e-6);
    EXPECT_EQ(l->copies[2].pos, 1);
    if (c.backToSlot) {
      expectSeated(*l, 2, 1, 2);
    }
    EXPECT_EQ(l->slotOf(2), 2);
  }
  EXPECT_TRUE(lessonEvents("count").empty());
}

TEST_F(PutCorrectGroupTest, AReleaseWithin10PxOfTheTouchDownIsATapHoweverFarTheFingerWandered) {
  struct Case {
    const char* what;
    engine::Point at;
    bool tap;
  };
  const Case cases[] = {{"10 px across and down", {10, 10}, true},
                        {"10 px left and up", {-10, -10}, true},
                        {"11 px across", {11, 0}, false},
                        {"11 px up", {0, -11}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* l = openWith(kUnsorted);
    untilOpen();
    const size_t comforts = lessonEvents("comfort").size();
    release(*l, 3, c.at, {{200, -150}, {-300, 80}});
    ASSERT_TRUE(untilOpenAgain(*l));
    if (c.tap) {
      // Sent across from where it was let go.
      expectSeated(*l, 3, 2, 5);
      EXPECT_EQ(lessonEvents("comfort").size(), comforts);
    } else {
      // A drop on its own cabinet.
      expectSeated(*l, 3, 1, 3);
      EXPECT_EQ(lessonEvents("comfort").size(), comforts + 1);
    }
    leaveLesson();
    lessonLog().clear();
  }
}

TEST_F(PutCorrectGroupTest, ACancelledTouchLeavesTheCopyWhereItWasLetGoWithItsSlotAndItIsStillDraggable) {
  auto* l = openWith(kUnsorted);
  untilOpen();
  const engine::Point from = centre(l->copies[4].picture), away = l->screenPoint({400, 460});
  touchBegan(5, from.x, from.y);
  touchMoved(5, away.x, away.y);
  rt->runFrame();
  touchCancelled(5, away.x, away.y);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_NEAR(centre(l->copies[4].picture).x, away.x, 1e-6);
  EXPECT_EQ(l->copies[4].pos, 1);
  EXPECT_EQ(l->slotOf(4), 4);
  EXPECT_TRUE(lessonEvents("comfort").empty());
  // A tap on it over neither cabinet only lowers the lock again.
  tapObject(l->copies[4].picture);
  ASSERT_TRUE(untilOpenAgain(*l));
  EXPECT_NEAR(centre(l->copies[4].picture).x, away.x, 1e-6);
  EXPECT_EQ(l->copies[4].pos, 1);
  // Dropped away from both cabinets, it goes back to where it was touched, not to its slot.
  dropAt(*l, 4, l->screenPoint({400, 20}));
  ASSERT_TRUE(untilOpenAgain(*l));
  EXPECT_NEAR(centre(l->copies[4].picture).x, away.x, 1e-6);
  EXPECT_NEAR(centre(l->copies[4].picture).y, away.y, 1e-6);
  EXPECT_EQ(l->copies[4].pos, 1);
  EXPECT_EQ(l->slotOf(4), 4);
  // Dragged onto the right cabinet, it goes there.
  dropAt(*l, 4, l->cabinets.bottomMiddle(2));
  ASSERT_TRUE(untilOpenAgain(*l));
  expectSeated(*l, 4, 2, 5);
}

TEST_F(PutCorrectGroupTest, TheSortingTapPraisesASecondAfterItsMoveAndTheSortingDropAtOnce) {
  for (bool byTap : {true, false}) {
    SCOPED_TRACE(byTap ? "tap" : "drop");
    auto* l = openWith({.ones = 2, .on = {1, 1, 1, 2}});  // the last copy of group 2 on the wrong cabinet
    untilOpen();
    rt->setFrameStep(1);
    if (byTap) tapObject(l->copies[2].picture);
    else dropAt(*l, 2, l->cabinets.bottomMiddle(2));
    ASSERT_TRUE(advanceUntil([&] { return l->sorted() && l->copies[2].picture->parent() ==
                                                            l->cabinets.shelf(2).contentGroup.get(); }, 2000));
    const double arrived = rt->now();
    EXPECT_EQ(l->phase(), LessonPhase::celebrating);
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 3000));
    EXPECT_NEAR(lessonEvents("praise")[0].t, arrived + (byTap ? 1000 : 0), 2);
    EXPECT_TRUE(INIT.lockScene->visible);
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
    const auto praise = lessonEvents("praise")[0];
    ASSERT_EQ(lessonEvents("count").size(), 1u);
    EXPECT_NEAR(lessonEvents("count")[0].t, endOf(praise), 0.5);
    EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 2000, 0.5);
    EXPECT_TRUE(INIT.lockScene->visible);
    leaveLesson();
    lessonLog().clear();
    INIT.numberPlayedScene = 0;
  }
}

TEST_F(PutCorrectGroupTest, TheDemonstrationTakesTheWrongCopiesAcrossSchoolThingsFirstWithoutAClick) {
  auto* l = openWith(kUnsorted);
  untilOpen();
  rt->setFrameStep(1);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  const double began = rt->now();
  EXPECT_TRUE(INIT.lockScene->visible);
  // Copy 1 (a school thing on the right) first, over 500 ms and its name, hearts every 200 ms.
  const double t1 = nameOf(l->copies[0]);
  EXPECT_EQ(playedSince(3, began).front(), nameKey(l->copies[0]));
  const size_t hearts0 = hearts(*l->stage).size();
  rt->advance(201);
  EXPECT_EQ(hearts(*l->stage).size(), hearts0 + 5);
  // It glides in front of the cabinets and the tags, in the things' group.
  ASSERT_EQ(l->copies[0].picture->parent(), l->content.get());
  EXPECT_GT(l->content->indexOf(l->copies[0].picture.get()), l->content->indexOf(&l->cabinets.shelf(2)));
  rt->advanceTo(began + 500 + t1 + 1);
  expectSeated(*l, 0, 1, 5);
  // Then copy 5 (the first of group 2, on the left), into the gap copy 1 left; the others stand right already.
  const double t5 = nameOf(l->copies[4]);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 10000));
  EXPECT_NEAR(lessonEvents("praise")[0].t, began + 500 + t1 + 500 + t5, 1);
  expectSeated(*l, 4, 2, 1);
  EXPECT_TRUE(l->sorted());
  EXPECT_EQ(lessonEvents("burst").size(), 2u);
  EXPECT_EQ(lessonEvents("burstStop").size(), 2u) << "each copy's hearts stop as it lands";
  EXPECT_TRUE(lessonEvents("click").empty());
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(lessonEvents("praise")[0]) + 2000, 0.5);
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

TEST_F(PutCorrectGroupTest, CopiesThatStartSortedWaitForAMoveAndTheDemonstrationPraisesAtOnce) {
  auto* l = openWith({.ones = 4, .on = {1, 1, 1, 1, 2, 2, 2, 2}});
  untilOpen();
  EXPECT_TRUE(l->sorted());
  EXPECT_EQ(l->phase(), LessonPhase::open);
  rt->setFrameStep(1);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  const double began = rt->now();
  ASSERT_EQ(lessonEvents("praise").size(), 1u);
  EXPECT_NEAR(lessonEvents("praise")[0].t, began, 0.5);
  EXPECT_TRUE(lessonEvents("burst").empty());
  for (size_t i = 0; i < l->copies.size(); ++i) EXPECT_EQ(l->slotOf(i), static_cast<int>(i % 4) + 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  EXPECT_TRUE(lessonEvents("count").empty());
}

}  // namespace
