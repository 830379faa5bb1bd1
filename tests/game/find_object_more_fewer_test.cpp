// Two kinds of things on the wide shelf: the draws, where the things stand, a tapped kind's word and blink
// before the judgement, the right kind's sentence, the demonstration's own timing, and the two hint buttons
// counting their own kind.
#include "scene/compare/find_object_more_fewer.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "class/init.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"
#include "tests/game/lesson_shots.hpp"

namespace {

const std::string kScene = "scene.compare.find_object_more_fewer";
using L = FindObjectMoreFewer;

class FindObjectMoreFewerTest : public SingleLessonTest {
 protected:
  template <class Pred>
  L* openWhere(Pred pred) {
    return SingleLessonTest::openWhere<L>(kScene, pred);
  }
  // More toys than school things, and the question asks for `asked`.
  static bool moreToys(const L& l, int asked) { return l.toys.size() > l.schools.size() && l.asked == asked; }
  // The pieces said on channel 3 from t on.
  std::vector<std::string> said(double t) const { return playedSince(3, t); }
  // Whether the thing is in the middle of a blink.
  static bool dimmed(const L::Thing& t) { return t.picture->alpha() < 0.99; }
};

TEST_F(FindObjectMoreFewerTest, TheCountIsOddFrom5To17AndBothKindsAreAlwaysOnTheShelf) {
  std::map<int, int> counts;
  for (int i = 0; i < 7000; ++i) ++counts[L::drawCount()];
  ASSERT_EQ(counts.size(), 7u);
  for (int n = 5; n <= 17; n += 2) {
    EXPECT_GT(counts[n], 850) << n;
    EXPECT_LT(counts[n], 1150) << n;
  }
  // Five things split 1/4, 2/3, 3/2 or 4/1, never 0/5; every slot's kind is a fair throw.
  std::map<int, int> splits;
  int schoolsOnFirst = 0;
  for (int i = 0; i < 4000; ++i) {
    const auto kinds = L::drawKinds(5);
    ASSERT_EQ(kinds.size(), 5u);
    ++splits[static_cast<int>(std::count(kinds.begin(), kinds.end(), int(L::school)))];
    schoolsOnFirst += kinds[0] == L::school;
  }
  EXPECT_EQ(splits.count(0), 0u);
  EXPECT_EQ(splits.count(5), 0u);
  for (int s = 1; s <= 4; ++s) EXPECT_GT(splits[s], 400) << s;
  EXPECT_NEAR(schoolsOnFirst, 2000, 200);
}

TEST_F(FindObjectMoreFewerTest, ThingsStandOnSlotsOneToNTheTopLevelFirstAndTheRightKindAnswersTheQuestion) {
  bool sawMiddle = false, sawTopOnly = false, sawMore = false, sawLess = false;
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    auto* l = openSeeded<L>(kScene, seed);
    ASSERT_NE(l, nullptr);
    const size_t n = l->things.size();
    ASSERT_TRUE(n >= 5 && n <= 17 && n % 2 == 1) << n;
    ASSERT_FALSE(l->schools.empty());
    ASSERT_FALSE(l->toys.empty());
    EXPECT_EQ(l->schools.size() + l->toys.size(), n);
    (n > 10 ? sawMiddle : sawTopOnly) = true;
    (l->asked == L::more ? sawMore : sawLess) = true;
    const int moreKind = l->schools.size() > l->toys.size() ? L::school : L::toy;
    for (size_t i = 0; i < n; ++i) {
      const auto& t = l->things[i];
      const std::string what = "seed " + std::to_string(seed) + " thing " + std::to_string(i + 1);
      EXPECT_EQ(t.slot, static_cast<int>(i) + 1) << what;
      EXPECT_NEAR(t.picture->x, 107.5 + 65 * static_cast<double>(i % 10), 1e-9) << what;
      // The lower edge on the level's floor: the top level up to ten things, then the middle from its left.
      const double floor = i < 10 ? 170.25 : 267;
      EXPECT_NEAR(t.picture->y + t.picture->height() * 0.2 / 2, floor, 1e-9) << what;
      EXPECT_DOUBLE_EQ(t.picture->xScale, 0.2) << what;
      const auto& item = t.typeObject == L::school ? l->schoolItem : l->toyItem;
      EXPECT_EQ(t.picture->path(), item->image) << what;
      EXPECT_EQ(t.name, item->name) << what;
      EXPECT_EQ(t.cate, t.typeObject == L::school ? "schools" : "toys") << what;
      EXPECT_EQ(t.learn, t.typeObject == moreKind ? "more" : "less") << what;
      EXPECT_EQ(t.isChoice, (t.learn == "more") == (l->asked == L::more)) << what;
      // Built invisible: they fade in once the lesson is on screen.
      EXPECT_EQ(t.picture->alpha(), 0) << what;
    }
    EXPECT_EQ(l->moreNamed, l->ofKind(moreKind).front());
    EXPECT_EQ(l->lessNamed, l->ofKind(moreKind == L::school ? L::toy : L::school).front());
    rt->advance(1000);
    EXPECT_EQ(l->things.back().picture->alpha(), 1);
    leaveLesson();
  }
  EXPECT_TRUE(sawMiddle && sawTopOnly && sawMore && sawLess);
}

// "Which type has more?" with more toys: a school thing is wrong and says "less" while the school things
// blink; a toy is right, the school things vanish and the toy is named first.
TEST_F(FindObjectMoreFewerTest, MoreAskedWithMoreToysASchoolThingIsWrongAndAToyRight) {
  auto* l = openWhere([](const L& l) { return moreToys(l, L::more); });
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->bar->text, "Which type has more?");
  untilOpen();
  const double t0 = rt->now();
  const auto& school = l->things[l->schools.back()];
  tapObject(school.picture);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(said(t0), std::vector<std::string>{"learns/this_type_has_less"});
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  const double word = clipLength("learns/this_type_has_less");
  rt->advance(word / 4);
  for (size_t i : l->schools) EXPECT_TRUE(dimmed(l->things[i])) << i;
  for (size_t i : l->toys) EXPECT_FALSE(dimmed(l->things[i])) << i;
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("comfort").empty(); }, 10000));
  EXPECT_NEAR(lessonEvents("comfort")[0].t, t0 + 500 + word, 17.5);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 10000));
  EXPECT_NEAR(rt->now(), endOf(lessonEvents("comfort")[0]), 17.5);
  for (const auto& t : l->things) {
    EXPECT_TRUE(t.picture->visible);
    EXPECT_EQ(t.picture->alpha(), 1);
  }
  EXPECT_TRUE(lessonEvents("count").empty());

  const double t1 = rt->now();
  tapObject(l->things[l->toys.back()].picture);
  const double toyWord = clipLength("learns/this_type_has_more");
  rt->advanceTo(t1 + 500 + toyWord - 20);
  for (size_t i : l->schools) EXPECT_TRUE(l->things[i].picture->visible);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 20000));
  for (size_t i : l->schools) EXPECT_FALSE(l->things[i].picture->visible);
  for (size_t i : l->toys) EXPECT_TRUE(l->things[i].picture->visible);
  const std::vector<std::string> sentence{"learns/there_are_more", "toys/" + l->toyItem->name, "learns/than",
                                          "schools/" + l->schoolItem->name};
  std::vector<std::string> expect{"learns/this_type_has_more"};
  expect.insert(expect.end(), sentence.begin(), sentence.end());
  EXPECT_EQ(said(t1), expect);
  double t2 = 0;
  for (const auto& p : sentence) t2 += clipLength(p);
  EXPECT_NEAR(lessonEvents("praise")[0].t, t1 + 500 + toyWord + t2, 35);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(lessonEvents("praise")[0]) + 2000, 17.5);
  EXPECT_TRUE(lessonEvents("burst").empty());
}

// "Which type has less?" with fewer school things... and with fewer toys: the right kind is named first.
TEST_F(FindObjectMoreFewerTest, LessAskedTheSmallerKindIsRightAndNamedFirst) {
  for (bool toysFewer : {true, false}) {
    auto* l = openWhere([&](const L& l) { return l.asked == L::less && (l.toys.size() < l.schools.size()) == toysFewer; });
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->bar->text, "Which type has less?");
    untilOpen();
    const auto& fewer = toysFewer ? l->toys : l->schools;
    const auto& right = l->things[fewer.front()];
    const auto& other = l->things[toysFewer ? l->schools.front() : l->toys.front()];
    EXPECT_TRUE(right.isChoice);
    EXPECT_EQ(right.learn, "less");
    const double t = rt->now();
    const size_t praised = lessonEvents("praise").size();
    tapObject(right.picture);
    ASSERT_TRUE(advanceUntil([&] { return lessonEvents("praise").size() > praised; }, 20000));
    EXPECT_EQ(said(t), (std::vector<std::string>{"learns/this_type_has_less", "learns/there_are_less",
                                                 right.cate + "/" + right.name, "learns/than",
                                                 other.cate + "/" + other.name}));
    leaveLesson();
  }
}

// The demonstration says the right kind's word, hides the other kind 200 ms after it, says the same
// sentence, and leaves 3000 ms after the praise without counting.
TEST_F(FindObjectMoreFewerTest, TheDemonstrationExplainsTheRightKindHidesTheOtherAndLeavesUncounted) {
  auto* l = openWhere([](const L& l) { return moreToys(l, L::less); });
  ASSERT_NE(l, nullptr);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  double t0 = rt->now();
  for (const auto& e : lessonEvents("phase"))
    if (e.detail == "demonstrating") t0 = e.t;
  const double word = clipLength("learns/this_type_has_less");
  rt->advance(word / 4);
  for (size_t i : l->schools) EXPECT_TRUE(dimmed(l->things[i]));
  rt->advanceTo(t0 + 200 + word - 20);
  for (size_t i : l->toys) EXPECT_TRUE(l->things[i].picture->visible);
  rt->advanceTo(t0 + 200 + word + 20);
  for (size_t i : l->toys) EXPECT_FALSE(l->things[i].picture->visible);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  EXPECT_EQ(said(t0 - 17), (std::vector<std::string>{"learns/this_type_has_less", "learns/there_are_less",
                                                "schools/" + l->schoolItem->name, "learns/than",
                                                "toys/" + l->toyItem->name}));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(lessonEvents("praise")[0]) + 3000, 17.5);
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_TRUE(lessonEvents("click").empty());
}

// A kind's word that did not load still gives one blink of 400 ms, which ends; the tap is judged 500 ms on.
TEST_F(FindObjectMoreFewerTest, AMissingWordStillBlinksOnceAndTheTapIsJudged500MsLater) {
  setSoundLength("learns/this_type_has_more", 0);
  setSoundLength("learns/this_type_has_less", 0);
  auto* l = openWhere([](const L& l) { return l.schools.size() >= 2; });
  ASSERT_NE(l, nullptr);
  untilOpen();
  rt->setFrameStep(5);
  const auto move = l->wrongMove();
  ASSERT_TRUE(move);
  const double t = rt->now();
  tapObject(move->object);
  const int kind = std::find_if(l->things.begin(), l->things.end(),
                                [&](const L::Thing& x) { return x.picture == move->object; })->typeObject;
  rt->advance(200);
  for (size_t i : l->ofKind(kind)) EXPECT_LT(l->things[i].picture->alpha(), 0.1);
  rt->advanceTo(t + 410);
  for (size_t i : l->ofKind(kind)) EXPECT_EQ(l->things[i].picture->alpha(), 1);
  EXPECT_EQ(plimbTransition::registry().runningCount(), 0);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("comfort").empty(); }, 5000));
  EXPECT_NEAR(lessonEvents("comfort")[0].t, t + 500, 5);
}

class FindObjectMoreFewerSquare : public FindObjectMoreFewerTest {
 protected:
  FindObjectMoreFewerSquare() { screen = {1024, 768}; }
};

// Each hint button counts its own kind, the numbers on the things as they are seen, along the top level
// from the left and then the middle level.
TEST_F(FindObjectMoreFewerSquare, EachHintButtonCountsItsOwnKindOnTheThingsAsSeen) {
  auto* l = openWhere([](const L& l) { return l.things.size() > 10 && l.schools.size() > 10 - 5; });
  ASSERT_NE(l, nullptr);
  ASSERT_NE(INIT.contentScaleY, 1);
  // The buttons stand on slots 23 and 28 of the bottom level, which no draw fills, where the content shows them.
  for (const auto& [help, slot] : {std::pair{l->schoolHelp, 23}, std::pair{l->toyHelp, 28}}) {
    const auto* s = l->shelf->getSlotXY(slot);
    ASSERT_TRUE(s);
    const engine::Point at = l->content->toStage({s->x, s->y});
    EXPECT_DOUBLE_EQ(help->btHelp->x, at.x) << slot;
    EXPECT_DOUBLE_EQ(help->btHelp->y, at.y) << slot;
  }
  untilOpen();
  for (auto* help : {&l->schoolHelp, &l->toyHelp}) {
    const auto& list = *help == l->schoolHelp ? l->schools : l->toys;
    const double t = rt->now();
    tapObject((*help)->btHelp);
    ASSERT_TRUE(advanceUntil([&] { return (*help)->txtNumber.size() == list.size(); }, 30000));
    for (size_t k = 0; k < list.size(); ++k) {
      const auto at = (*help)->txtNumber[k]->screenBounds().centre();
      const auto thing = l->things[list[k]].picture->screenBounds().centre();
      EXPECT_NEAR(at.x, thing.x, 1e-6) << k;
      EXPECT_NEAR(at.y, thing.y, 1e-6) << k;
    }
    ASSERT_TRUE(advanceUntil([&] { return !(*help)->running(); }, 30000));
    std::vector<std::string> numbers;
    for (size_t k = 1; k <= list.size(); ++k) numbers.push_back("numbers/" + std::to_string(k));
    EXPECT_EQ(playedSince(4, t), numbers);
    EXPECT_EQ(l->phase(), LessonPhase::open);
  }
}

}  // namespace
