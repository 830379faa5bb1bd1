// The two groups on the table: the grid of a group of every size (one, two or three rows, a short last row
// starting at the left), the two counts never equal and the smaller on either side, the tablecloth halves;
// a tapped group's word and its judgement 500 ms after it, the fading of the larger group while the mascot
// praises; the demonstration; the think buttons counting their own group; the table's word.
#include "scene/compare/find_group_less.hpp"

#include <set>

#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

constexpr const char* kScene = "scene.compare.z_find_group_less";

class GroupLess : public SingleLessonTest {
 protected:
  FindGroupLess* openCounts(std::optional<std::pair<int, int>> counts, uint32_t seed = 1) {
    engine::scenes().registerScene(kScene, [counts] { return std::make_unique<FindGroupLess>(counts); });
    return openSeeded<FindGroupLess>(kScene, seed);
  }
  void wordClips(double more, double less) {
    setSoundLength("compare/group_more", more);
    setSoundLength("compare/group_less", less);
  }
};

}  // namespace

TEST_F(GroupLess, AGroupLaysItsObjectsFiveToARowCentredWhenItFillsLessThanThreeRows) {
  struct Case {
    int n, i;
    double x, y;
  };
  const Case cases[] = {
      {1, 1, 787.5, 472.5},                    // alone in the middle
      {4, 1, 315, 472.5},   {4, 4, 1260, 472.5},  // one short row, centred
      {5, 1, 157.5, 472.5}, {5, 5, 1417.5, 472.5},
      {6, 1, 157.5, 315},   {6, 6, 157.5, 630},   // two rows centred top to bottom, the second from the left
      {10, 10, 1417.5, 630},
      {11, 1, 157.5, 157.5}, {11, 11, 157.5, 787.5},  // three rows fill the area
      {15, 15, 1417.5, 787.5},
  };
  for (const Case& c : cases) {
    const engine::Point p = FindGroupLess::cellOf(c.i, c.n);
    EXPECT_DOUBLE_EQ(p.x, c.x) << c.i << " of " << c.n;
    EXPECT_DOUBLE_EQ(p.y, c.y) << c.i << " of " << c.n;
  }
  auto* l = openCounts(std::pair{13, 2});
  ASSERT_NE(l, nullptr);
  const auto& g = l->groups[FindGroupLess::kLeft];
  ASSERT_EQ(g.object.size(), 13u);
  for (int i = 1; i <= 13; ++i) {
    EXPECT_DOUBLE_EQ(g.object[size_t(i - 1)]->x, FindGroupLess::cellOf(i, 13).x);
    EXPECT_DOUBLE_EQ(g.object[size_t(i - 1)]->xScale, 1);
  }
  // The group's touch area, at 0.15, centred on its side of the table, hidden until the scene is on screen.
  EXPECT_DOUBLE_EQ(g.group->xScale, 0.15);
  EXPECT_NEAR(g.group->screenBounds().width(), 1575 * 0.15, 1e-9);
  EXPECT_NEAR(g.group->screenBounds().centre().x, 235, 1e-9);
  EXPECT_NEAR(g.group->screenBounds().centre().y, 265, 1e-9);
  EXPECT_NEAR(l->groups[1].group->screenBounds().centre().x, 565, 1e-9);
  EXPECT_DOUBLE_EQ(g.group->alpha(), 0);
  EXPECT_EQ(g.learn, "group_more");
  EXPECT_EQ(l->groups[1].learn, "group_less");
  EXPECT_EQ(l->bar->text, "Which group has less?");
  EXPECT_EQ(l->bar->file, std::optional<std::string>("voice_find_group_less"));
  untilOpen();
  EXPECT_DOUBLE_EQ(g.group->alpha(), 1);
}

TEST_F(GroupLess, TheCountsNeverMatchEitherSideMayHaveLessAndTheClothIsOneOfSeven) {
  std::set<size_t> smaller;
  std::set<int> cloths;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    auto* l = openCounts(std::nullopt, seed);
    ASSERT_NE(l, nullptr);
    const int a = l->groups[0].number, b = l->groups[1].number;
    EXPECT_NE(a, b);
    for (int n : {a, b}) {
      EXPECT_GE(n, 1);
      EXPECT_LE(n, 15);
    }
    smaller.insert(l->smaller());
    cloths.insert(l->cloth);
    // One cloth picture in two halves, the left one mirrored.
    EXPECT_EQ(l->cloths[0]->path(), "images/scene/other/tablecloths/" + std::to_string(l->cloth) + ".png");
    EXPECT_EQ(l->cloths[1]->path(), l->cloths[0]->path());
    EXPECT_DOUBLE_EQ(l->cloths[0]->xScale, -1);
    EXPECT_DOUBLE_EQ(l->cloths[1]->xScale, 1);
    leaveLesson();
  }
  EXPECT_EQ(smaller.size(), 2u);
  for (int k : cloths) {
    EXPECT_GE(k, 1);
    EXPECT_LE(k, 7);
  }
  EXPECT_GT(cloths.size(), 3u);
}

TEST_F(GroupLess, ATappedGroupSaysItsWordAndIsJudgedHalfASecondLater) {
  wordClips(700, 900);
  comfortsLast(600);
  auto* l = openCounts(std::pair{9, 4});
  ASSERT_NE(l, nullptr);
  untilOpen();
  // The larger group: its word, then the comfort 500 ms after it, then open again.
  double tapped = rt->now();
  tapObject(l->groups[0].group);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(playedSince(3, tapped), (std::vector<std::string>{"compare/group_more"}));
  rt->advanceTo(tapped + 700 + 500 - 17);
  EXPECT_TRUE(lessonEvents("comfort").empty());
  rt->advanceTo(tapped + 700 + 500 + 1);
  ASSERT_EQ(lessonEvents("comfort").size(), 1u);
  expectComfortedAt(tapped + 1200);
  EXPECT_DOUBLE_EQ(l->groups[0].group->alpha(), 1);
  // The smaller: the praise 500 ms after its word, the larger fading out while the mascot praises.
  tapped = rt->now();
  tapObject(l->groups[1].group);
  EXPECT_EQ(playedSince(3, tapped), (std::vector<std::string>{"compare/group_less"}));
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 3000));
  const auto praise = lessonEvents("praise")[0];
  EXPECT_NEAR(praise.t, tapped + 900 + 500, 1);
  const double d = std::stod(praise.detail);
  rt->advanceTo(praise.t + d / 2);
  EXPECT_NEAR(l->groups[0].group->alpha(), 0.5, 0.05);
  EXPECT_DOUBLE_EQ(l->groups[1].group->alpha(), 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  EXPECT_DOUBLE_EQ(l->groups[0].group->alpha(), 0);
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_NEAR(lessonEvents("count")[0].t, endOf(praise), 1);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 2000, 1);
}

TEST_F(GroupLess, TheDemonstrationSaysTheSmallerGroupsWordAndLeavesThreeSecondsAfterThePraise) {
  wordClips(700, 900);
  auto* l = openCounts(std::pair{2, 12});
  ASSERT_NE(l, nullptr);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  const double start = rt->now();
  EXPECT_TRUE(lessonEvents("click").empty());
  EXPECT_EQ(playedSince(3, start), (std::vector<std::string>{"compare/group_less"}));
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 3000));
  const auto praise = lessonEvents("praise")[0];
  EXPECT_NEAR(praise.t, start + 900 + 500, 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 3000, 1);
  EXPECT_DOUBLE_EQ(l->groups[1].group->alpha(), 0);
  EXPECT_DOUBLE_EQ(l->groups[0].group->alpha(), 1);
  EXPECT_TRUE(lessonEvents("count").empty());
}

TEST_F(GroupLess, EachThinkButtonCountsItsOwnGroupTopRowFirstAndTheTableSaysItsWord) {
  for (int n = 1; n <= 12; ++n) setSoundLength("numbers/" + std::to_string(n), 300);
  auto* l = openCounts(std::pair{7, 12});
  ASSERT_NE(l, nullptr);
  untilOpen();
  const auto& right = l->groups[1];
  EXPECT_NEAR(right.help->btHelp->x, 565, 1e-9);
  EXPECT_NEAR(right.help->btHelp->y, 150, 1e-9);
  tapObject(right.help->btHelp);
  std::vector<engine::Point> numbers;
  ASSERT_TRUE(advanceUntil([&] {
    if (right.help->txtNumber.size() > numbers.size())
      numbers.push_back({right.help->txtNumber.back()->x, right.help->txtNumber.back()->y});
    return numbers.size() == 12;
  }, 10000));
  for (int i = 1; i <= 12; ++i) {
    const engine::Point at = right.object[size_t(i - 1)]->screenBounds().centre();
    EXPECT_NEAR(numbers[size_t(i - 1)].x, at.x, 1e-6) << i;
    EXPECT_NEAR(numbers[size_t(i - 1)].y, at.y, 1e-6) << i;
  }
  rt->advance(2000);
  const double tapped = rt->now();
  tapObject(l->table);
  EXPECT_EQ(playedSince(3, tapped), (std::vector<std::string>{"vocabulary/table"}));
  EXPECT_TRUE(lessonEvents("click").empty());
  EXPECT_EQ(l->phase(), LessonPhase::open);
}
