// Making two equal groups: the placement rule's starts, the cabinets, labels and count numerals, every kind
// of release of a thing (the 5 px tap rule after wandering, drops on the other, own or a full cabinet or
// away from both), a system cancel, a cabinet emptied, the closing sentence, the demonstration moving the
// fuller cabinet's first things, and drops judged where the thing is seen on other screen shapes.
#include "scene/compare/make_equal_group.hpp"

#include <cctype>
#include <functional>
#include <map>

#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

const std::string kScene = "scene.compare.make_equal_group";
using L = MakeEqualGroup;

class MakeEqualGroupTest : public SingleLessonTest {
 public:
  L* openWith(std::vector<int> startOn) {
    engine::scenes().registerScene(kScene, [startOn] { return std::make_unique<L>(startOn); });
    open(kScene);
    return dynamic_cast<L*>(lesson());
  }
  static engine::Point centre(const std::shared_ptr<engine::DisplayObject>& o) { return o->screenBounds().centre(); }
  // Touches thing i down at its centre, wanders through `via` (offsets from the touch-down) and lets go at
  // the offset `at`.
  void release(L& l, size_t i, engine::Point at, std::vector<engine::Point> via = {}) {
    releaseOn(l.things[i].picture, at, via);
  }
  // Drags thing i so that its centre ends at a stage point.
  void dropAt(L& l, size_t i, engine::Point to) { dropCentreAt(l.things[i].picture, to); }
  bool untilOpenAgain(L& l) {
    return advanceUntil([&] { return l.phase() == LessonPhase::open; }, 20000);
  }
  // Thing i stands on slot s of cabinet k: in that cabinet, its centre over the slot, its lower edge on the
  // slot's floor.
  static void expectSeated(const L& l, size_t i, int k, int s) {
    const auto& t = l.things[i];
    EXPECT_EQ(t.pos, k) << i;
    EXPECT_EQ(t.picture->parent(), l.shelf(k).contentGroup.get()) << i;
    EXPECT_EQ(l.slotOf(i), s) << i;
    const auto* slot = l.shelf(k).getSlotXY(s);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->isSet);
    EXPECT_NEAR(t.picture->x, slot->x, 1e-9) << i;
    EXPECT_NEAR(t.picture->y + t.dataImage->height * 0.2 / 2, slot->y + 25, 1e-9) << i;
  }
  static std::string numeral(const L& l, int k) { return l.numerals[static_cast<size_t>(k - 1)]->path(); }
  static std::string small(int n) { return "images/number/small/" + std::to_string(n) + ".png"; }
};

// Every start the placement rule can make, over every throw of the coins: unequal by at least 2, neither
// cabinet empty or above 10, the first thing on the right and the second on the left, 4 things 3 and 1.
TEST_F(MakeEqualGroupTest, EveryStartOfThePlacementRuleIsUnequalAndWithinTheCabinets) {
  for (int n = 4; n <= 18; n += 2) {
    const int throws = n - 2;  // the first two things are placed whatever the coin says
    std::map<int, int> differences;
    for (uint32_t coins = 0; coins < (1u << throws); ++coins) {
      int c1 = 0, c2 = 0;
      for (int i = 0; i < n; ++i) {
        const int coin = i < 2 ? 1 + (i % 2) : 1 + static_cast<int>((coins >> (i - 2)) & 1u);
        const int k = L::placeOn(c1, c2, n, coin);
        if (i == 0) {
          ASSERT_EQ(k, 2);
        } else if (i == 1) {
          ASSERT_EQ(k, 1);
        }
        (k == 1 ? c1 : c2) += 1;
        ASSERT_LE(c1, 10);
        ASSERT_LE(c2, 10);
      }
      ASSERT_GE(std::abs(c1 - c2), 2) << n << " " << c1 << "/" << c2;
      ASSERT_GT(c1, 0);
      ASSERT_GT(c2, 0);
      ++differences[std::abs(c1 - c2)];
    }
    if (n == 4) {
      EXPECT_EQ(differences, (std::map<int, int>{{2, 4}}));
    }
  }
  // The coin decides whenever no rule applies.
  EXPECT_EQ(L::placeOn(3, 2, 10, 2), 2);
  EXPECT_EQ(L::placeOn(3, 2, 10, 1), 1);
  EXPECT_EQ(L::placeOn(3, 2, 6, 2), 1);  // the last of six, one apart: the fuller takes it
  EXPECT_EQ(L::placeOn(10, 4, 18, 1), 2);
  EXPECT_EQ(L::placeOn(4, 10, 18, 2), 1);
  std::map<int, int> counts;
  for (int i = 0; i < 8000; ++i) ++counts[L::drawCount()];
  ASSERT_EQ(counts.size(), 8u);
  for (int n = 4; n <= 18; n += 2) EXPECT_NEAR(counts[n], 1000, 150) << n;
}

TEST_F(MakeEqualGroupTest, CabinetsLabelsAndCountsStandAsLaidOut) {
  auto* l = openWith({2, 1, 1, 1, 1, 1, 1, 2});
  ASSERT_NE(l, nullptr);
  for (int k = 1; k <= 2; ++k) {
    const auto& s = l->shelf(k);
    EXPECT_EQ(s.row().type, 800);
    ASSERT_EQ(s.slot->size(), 15u);
    EXPECT_NEAR((*s.slot)[0].x, k == 1 ? 72.5 : 482.5, 1e-9);  // the left one 10 right, clear of the figures
    EXPECT_NEAR((*s.slot)[5].y, 253, 1e-9);  // 8 below the middle, the tops clear of the question bar
    EXPECT_EQ(s.parent(), l->content.get());
  }
  // Left: things 2 to 7 on slots 1 to 6; right: things 1 and 8 on slots 1 and 2.
  for (size_t i = 1; i <= 6; ++i) expectSeated(*l, i, 1, static_cast<int>(i));
  expectSeated(*l, 0, 2, 1);
  expectSeated(*l, 7, 2, 2);
  for (const auto& t : l->things) {
    EXPECT_EQ(t.picture->path(), t.dataImage->image);
    EXPECT_DOUBLE_EQ(t.picture->xScale, 0.2);
  }
  const std::array<double, 2> labelX{230, 650}, numeralX{293, 713};
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(l->labels[k]->x, labelX[k]);
    EXPECT_EQ(l->labels[k]->y, 270);
    EXPECT_EQ(l->labels[k]->xScale, 0.5);
    ASSERT_EQ(l->labels[k]->numChildren(), 2u);
    EXPECT_EQ(l->labels[k]->child(0)->x, 127);
    EXPECT_EQ(l->labels[k]->child(0)->y, 195);
    EXPECT_EQ(l->labels[k]->child(1)->x, 71);
    EXPECT_EQ(l->labels[k]->child(1)->y, 23.5);
    EXPECT_EQ(l->numerals[k]->x, numeralX[k]);
    EXPECT_EQ(l->numerals[k]->y, 400);
    EXPECT_EQ(l->numerals[k]->xScale, 0.5);
  }
  EXPECT_EQ(numeral(*l, 1), small(6));
  EXPECT_EQ(numeral(*l, 2), small(2));
  EXPECT_EQ(l->bar->text, "Let's make these groups equal.");
}

// Every kind of release of thing 2 (left cabinet, slot 1) with six things on the left and two on the right.
struct ReleaseCase {
  const char* what;
  std::function<void(MakeEqualGroupTest&, L&)> act;
  bool moves;        // it went to the right cabinet
  bool comforted;
  bool toTouchDown;  // back where it was touched, not on its slot
};

class MakeEqualGroupRelease : public MakeEqualGroupTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(MakeEqualGroupRelease, ATapOrADropOnTheOtherCabinetMovesTheThingAndAnyOtherDropIsComforted) {
  const ReleaseCase& c = GetParam();
  auto* l = openWith({2, 1, 1, 1, 1, 1, 1, 2});
  ASSERT_NE(l, nullptr);
  untilOpen();
  const auto home = l->things[1].picture->screenBounds().centre();
  c.act(*this, *l);
  EXPECT_TRUE(INIT.lockScene->visible) << c.what;
  ASSERT_TRUE(untilOpenAgain(*l)) << c.what;
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_EQ(lessonEvents("comfort").size(), c.comforted ? 1u : 0u) << c.what;
  if (c.moves) {
    expectSeated(*l, 1, 2, 3);
    EXPECT_FALSE((*l->shelf(1).slot)[0].isSet);
    EXPECT_EQ(numeral(*l, 1), small(5));
    EXPECT_EQ(numeral(*l, 2), small(3));
  } else if (c.toTouchDown) {
    EXPECT_EQ(l->things[1].pos, 1);
    EXPECT_EQ(l->slotOf(1), 1);
    EXPECT_EQ(l->things[1].picture->parent(), l->content.get()) << c.what;
    EXPECT_NEAR(centre(l->things[1].picture).x, home.x, 1e-6) << c.what;
    EXPECT_NEAR(centre(l->things[1].picture).y, home.y, 1e-6) << c.what;
    EXPECT_EQ(numeral(*l, 1), small(6));
  } else {
    expectSeated(*l, 1, 1, 1);
    EXPECT_EQ(numeral(*l, 1), small(6));
    EXPECT_EQ(numeral(*l, 2), small(2));
  }
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(lessonEvents("burst").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MakeEqualGroupRelease,
    ::testing::Values(
        ReleaseCase{"a plain tap", [](MakeEqualGroupTest& t, L& l) { t.release(l, 1, {0, 0}); }, true, false, false},
        ReleaseCase{"5 px off after wandering far",
                    [](MakeEqualGroupTest& t, L& l) { t.release(l, 1, {5, -5}, {{120, 90}, {300, 40}}); }, true,
                    false, false},
        // 6 px off is a drop, and the thing's centre still lies over its own cabinet.
        ReleaseCase{"6 px off", [](MakeEqualGroupTest& t, L& l) { t.release(l, 1, {6, 0}, {{120, 90}}); }, false,
                    true, false},
        ReleaseCase{"a drop on the other cabinet",
                    [](MakeEqualGroupTest& t, L& l) { t.dropAt(l, 1, l.emptyPlaceOn(2)); }, true, false, false},
        ReleaseCase{"a drop on its own cabinet",
                    [](MakeEqualGroupTest& t, L& l) { t.dropAt(l, 1, l.emptyPlaceOn(1)); }, false, true, false},
        ReleaseCase{"a drop between the cabinets",
                    [](MakeEqualGroupTest& t, L& l) { t.dropAt(l, 1, l.screenPoint({400, 240})); }, false, true,
                    true},
        ReleaseCase{"a drop below the cabinets",
                    [](MakeEqualGroupTest& t, L& l) { t.dropAt(l, 1, l.screenPoint({610, 460})); }, false, true,
                    true}),
    [](const auto& info) {
      std::string s = info.param.what;
      for (auto& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return s;
    });

// A refused drop goes back over the comfort's length: to its slot from a cabinet, to where it was touched
// from elsewhere.
TEST_F(MakeEqualGroupTest, ARefusedThingGoesBackOverTheComfortsLength) {
  auto* l = openWith({2, 1, 1, 1, 1, 1, 1, 2});
  untilOpen();
  rt->setFrameStep(1);
  dropAt(*l, 3, l->emptyPlaceOn(1));
  const double t = rt->now();
  ASSERT_EQ(lessonEvents("comfort").size(), 1u);
  const double d = std::stod(lessonEvents("comfort")[0].detail);
  rt->advanceTo(t + d - 3);
  EXPECT_EQ(l->things[3].picture->parent(), l->content.get());
  rt->advanceTo(t + d + 3);
  expectSeated(*l, 3, 1, 3);
  EXPECT_EQ(l->phase(), LessonPhase::open);
}

// A full cabinet: a tap towards it only frees the lock; a drop on it is comforted and the thing reseated.
TEST_F(MakeEqualGroupTest, AFullCabinetRefusesATapSilentlyAndADropWithTheComfort) {
  auto* l = openWith({2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2});
  ASSERT_EQ(l->count(1), 10);
  untilOpen();
  const auto before = centre(l->things[12].picture);
  release(*l, 12, {3, 4}, {{-100, 0}});
  rt->runFrame();
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_TRUE(lessonEvents("comfort").empty());
  EXPECT_EQ(l->things[12].pos, 2);
  EXPECT_NEAR(centre(l->things[12].picture).x, before.x + 3, 1e-6);
  EXPECT_EQ(numeral(*l, 1), small(10));

  dropAt(*l, 12, l->emptyPlaceOn(1));
  ASSERT_TRUE(untilOpenAgain(*l));
  EXPECT_EQ(lessonEvents("comfort").size(), 1u);
  expectSeated(*l, 12, 2, 3);
  EXPECT_EQ(l->count(1), 10);
}

// A cancelled touch leaves the thing where it was dragged; a later tap still sends it across, and a drop on
// its own cabinet seats it again.
TEST_F(MakeEqualGroupTest, ACancelledDragLeavesTheThingWhereItWasAndItStillAnswers) {
  for (bool thenTap : {true, false}) {
    auto* l = openWith({2, 1, 1, 1, 1, 1, 1, 2});
    untilOpen();
    const auto from = centre(l->things[2].picture);
    touchBegan(6, from.x, from.y);
    touchMoved(6, from.x + 150, from.y + 200);
    rt->runFrame();
    touchCancelled(6, from.x + 150, from.y + 200);
    rt->runFrame();
    EXPECT_EQ(l->phase(), LessonPhase::open);
    EXPECT_FALSE(INIT.lockScene->visible);
    EXPECT_NEAR(centre(l->things[2].picture).x, from.x + 150, 1e-6);
    EXPECT_EQ(l->things[2].pos, 1);
    EXPECT_EQ(l->slotOf(2), 2);
    EXPECT_TRUE((*l->shelf(1).slot)[1].isSet);
    if (thenTap) {
      release(*l, 2, {0, 0});
      ASSERT_TRUE(untilOpenAgain(*l));
      expectSeated(*l, 2, 2, 3);
    } else {
      dropAt(*l, 2, l->emptyPlaceOn(1));
      ASSERT_TRUE(untilOpenAgain(*l));
      expectSeated(*l, 2, 1, 2);
    }
    leaveLesson();
  }
}

// Moves back and forth: a cabinet may be emptied (its numeral shows 0); the lesson ends on the move that
// makes the counts equal, with the sentence, the praise, the count and the walk 2000 ms after the praise.
TEST_F(MakeEqualGroupTest, ACabinetCanBeEmptiedAndTheMoveThatEqualisesEndsTheLesson) {
  auto* l = openWith({2, 1, 1, 1, 1, 2});  // four on the left, two on the right
  untilOpen();
  for (size_t i : {size_t{0}, size_t{5}}) {
    release(*l, i, {0, 0});
    ASSERT_TRUE(untilOpenAgain(*l));
  }
  EXPECT_EQ(l->count(2), 0);
  EXPECT_EQ(numeral(*l, 2), small(0));
  EXPECT_EQ(numeral(*l, 1), small(6));
  for (size_t i : {size_t{0}, size_t{5}}) {
    release(*l, i, {0, 0});
    ASSERT_TRUE(untilOpenAgain(*l));
  }
  EXPECT_EQ(numeral(*l, 1), small(4));
  EXPECT_EQ(numeral(*l, 2), small(2));
  EXPECT_TRUE(lessonEvents("praise").empty());
  const double t = rt->now();
  release(*l, 1, {0, 0});
  rt->advance(520);
  EXPECT_EQ(playedSince(3, t), std::vector<std::string>{"learns/2_groups_are_equal_now"});
  EXPECT_TRUE(INIT.lockScene->visible);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_NEAR(lessonEvents("praise")[0].t, t + 500 + clipLength("learns/2_groups_are_equal_now"), 35);
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(lessonEvents("praise")[0]) + 2000, 17.5);
}

// The demonstration moves the fuller cabinet's first things, in creation order, one by one, each in front
// of its destination, until the counts are equal; it does not count.
TEST_F(MakeEqualGroupTest, TheDemonstrationMovesTheFullerCabinetsFirstThingsUntilEqual) {
  auto* l = openWith({2, 1, 1, 1, 2, 1, 1, 1, 1, 1});  // eight on the left, two on the right
  ASSERT_EQ(l->content->child(0), l->shelves[0]);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  EXPECT_EQ(l->content->child(0), l->shelves[1]);  // the right cabinet, the destination, at the back
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 20000));
  // Things 2, 3 and 4 went across, onto the right's slots 3, 4 and 5.
  expectSeated(*l, 1, 2, 3);
  expectSeated(*l, 2, 2, 4);
  expectSeated(*l, 3, 2, 5);
  for (size_t i : {5u, 6u, 7u, 8u, 9u}) EXPECT_EQ(l->things[i].pos, 1) << i;
  EXPECT_EQ(l->count(2), 5);
  EXPECT_EQ(numeral(*l, 1), small(5));
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_TRUE(lessonEvents("click").empty());
}

struct ScreenSize {
  int w, h;
};

class MakeEqualGroupScreens : public MakeEqualGroupTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  MakeEqualGroupScreens() { screen = {GetParam().w, GetParam().h}; }
};

// Off the 5:3 shape a drop is judged by where the thing is seen: just inside the right cabinet's edge on
// screen moves it, just outside it is a drop away from both.
TEST_P(MakeEqualGroupScreens, ADropIsJudgedOverTheCabinetAsSeen) {
  for (double margin : {2.0, -2.0}) {
    auto* l = openWith({2, 1, 1, 1, 1, 1, 1, 2});
    untilOpen();
    const auto box = l->shelf(2).screenBounds();
    dropAt(*l, 1, {box.xMin + margin, (box.yMin + box.yMax) / 2});
    ASSERT_TRUE(untilOpenAgain(*l));
    EXPECT_EQ(l->things[1].pos, margin > 0 ? 2 : 1) << margin;
    EXPECT_EQ(lessonEvents("comfort").size(), margin > 0 ? 0u : 1u) << margin;
    leaveLesson();
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MakeEqualGroupScreens,
                         ::testing::Values(ScreenSize{800, 480}, ScreenSize{1024, 768}, ScreenSize{1920, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
