// Two cabinets of foods to compare: the draw of the two counts, the cabinets and the slots their foods stand
// on, the think buttons' counts (also on a 4:3 screen), a quiz tap's true sentence and its judgement, wrong
// taps again and again, blinks started over blinks, the demonstrations' hearts, and the teaching lesson's two
// hearings, its demonstration after none, one or the other cabinet, its celebration under the lock, and its
// steps without sentences.
#include "scene/compare/more_fewer_shelves.hpp"

#include <map>

#include "class/classFunction/aspect.hpp"
#include "class/classLayerButton.hpp"
#include "class/init.hpp"
#include "source/dataImage.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

using Kind = MoreFewerShelves::Kind;

std::string sceneOf(Kind kind) {
  switch (kind) {
    case Kind::findMore: return "scene.compare.find_more";
    case Kind::findFewer: return "scene.compare.find_fewer";
    case Kind::learn: break;
  }
  return "scene.compare.learn_more_fewer";
}

class Shelves : public SingleLessonTest {
 protected:
  MoreFewerShelves* openWith(Kind kind, int left, int right) {
    const std::string scene = sceneOf(kind);
    engine::scenes().registerScene(
        scene, [kind, left, right] { return std::make_unique<MoreFewerShelves>(kind, std::pair{left, right}); });
    open(scene);
    return dynamic_cast<MoreFewerShelves*>(lesson());
  }
  // The sentence a cabinet says.
  static std::string sentenceOf(const MoreFewerShelves& l, size_t s) {
    return l.kind() == Kind::learn ? "learns/this_group_has_" + l.sides[s].learn
                                   : "learns/this_shelf_has_" + l.sides[s].learn + "_items";
  }
  double sentence(const MoreFewerShelves& l, size_t s) { return clipLength(sentenceOf(l, s)); }
  // The sentences said on channel 3 since t.
  std::vector<std::string> sentencesSince(double t) const {
    std::vector<std::string> out;
    for (const auto& key : playedSince(3, t))
      if (key.rfind("learns/", 0) == 0) out.push_back(key);
    return out;
  }
  // Taps cabinet s of the open lesson and waits until it is open again; how long that took.
  double openAgainAfterTapping(MoreFewerShelves& l, size_t s) {
    const double tapped = rt->now();
    tapObject(l.sides[s].shelf);
    EXPECT_TRUE(advanceUntil([&] { return l.phase() == LessonPhase::open; }, 5000));
    return rt->now() - tapped;
  }
  static double minAlpha(const MoreFewerShelves::Side& side) {
    double a = 1;
    for (const auto& f : side.object) a = std::min(a, f->alpha());
    return a;
  }
  double only(const std::string& event) {
    auto e = lessonEvents(event);
    EXPECT_EQ(e.size(), 1u) << event;
    return e.empty() ? -1 : e[0].t;
  }
};

TEST_F(Shelves, TheTwoCountsAreNeverEqualAndEveryOrderedPairIsAsLikely) {
  std::map<std::pair<int, int>, int> pairs;
  std::map<int, int> lefts;
  const int draws = 18000;
  for (int i = 0; i < draws; ++i) {
    const auto p = MoreFewerShelves::drawCounts();
    ASSERT_NE(p.first, p.second);
    ASSERT_GE(std::min(p.first, p.second), 1);
    ASSERT_LE(std::max(p.first, p.second), 10);
    ++pairs[p];
    ++lefts[p.first];
  }
  // 90 ordered pairs, 200 each expected; the left count 1800 times each.
  EXPECT_EQ(pairs.size(), 90u);
  for (const auto& [p, n] : pairs) {
    EXPECT_GT(n, 140) << p.first << "," << p.second;
    EXPECT_LT(n, 260) << p.first << "," << p.second;
  }
  for (const auto& [v, n] : lefts) {
    EXPECT_GT(n, 1650) << v;
    EXPECT_LT(n, 1950) << v;
  }
  // A visit draws its counts so, and stands that many foods on each cabinet.
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    auto* l = openSeeded<MoreFewerShelves>("scene.compare.find_more", seed);
    ASSERT_NE(l, nullptr);
    EXPECT_NE(l->sides[0].number, l->sides[1].number);
    for (const auto& side : l->sides) EXPECT_EQ(side.object.size(), static_cast<size_t>(side.number));
    leaveLesson();
  }
}

struct LayoutCase {
  Kind kind;
  int left, right;
};

class ShelvesLayout : public Shelves, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ShelvesLayout, FoodsStandOnTheFloorsOfSlotsOneToNAndTheBottomCompartmentStaysEmpty) {
  const auto c = GetParam();
  auto* l = openWith(c.kind, c.left, c.right);
  ASSERT_NE(l, nullptr);
  const double scale = c.kind == Kind::learn ? 0.17 : 0.2;
  const double xs[2][5] = {{63.5, 125.5, 187.5, 249.5, 311.5}, {483.5, 545.5, 607.5, 669.5, 731.5}};
  const double rows[3] = {142.75, 239.5, 336.25};
  const std::string fewer = c.kind == Kind::learn ? "less" : "fewer";
  for (size_t s = 0; s < 2; ++s) {
    const auto& side = l->sides[s];
    const int n = s == 0 ? c.left : c.right, other = s == 0 ? c.right : c.left;
    ASSERT_EQ(side.number, n);
    EXPECT_EQ(side.learn, n > other ? "more" : fewer);
    ASSERT_TRUE(side.shelf->slot);
    ASSERT_EQ(side.shelf->slot->size(), 15u);
    for (size_t k = 0; k < 15; ++k) {
      const auto& slot = (*side.shelf->slot)[k];
      EXPECT_DOUBLE_EQ(slot.x, xs[s][k % 5]) << s << " slot " << k + 1;
      EXPECT_DOUBLE_EQ(slot.y, rows[k / 5]) << s << " slot " << k + 1;
      EXPECT_EQ(slot.isSet, static_cast<int>(k) < n) << s << " slot " << k + 1;
    }
    ASSERT_EQ(side.object.size(), static_cast<size_t>(n));
    for (int k = 1; k <= n; ++k) {
      const auto& food = side.object[static_cast<size_t>(k - 1)];
      auto data = dataImage::getFood(food->name);
      ASSERT_TRUE(data) << food->name;
      EXPECT_EQ(food->path(), data->image);
      EXPECT_EQ(food->parent(), side.shelf->contentGroup.get());
      EXPECT_EQ(side.shelf->isShelfSlot(*food), k);
      EXPECT_DOUBLE_EQ(food->xScale, scale);
      EXPECT_DOUBLE_EQ(food->yScale, scale);
      const auto& slot = (*side.shelf->slot)[static_cast<size_t>(k - 1)];
      EXPECT_DOUBLE_EQ(food->x, slot.x);
      // Its bottom edge on the slot's floor, 27.5 below the slot's centre.
      EXPECT_NEAR(food->y + data->height * scale / 2, slot.y + 27.5, 1e-9);
    }
    // The think button counts at the slots of the foods, in slot order.
    ASSERT_TRUE(side.help);
    EXPECT_EQ(side.help->parent(), l->stage.get());
    // It stands in the middle of the cabinet's bottom compartment (slot 13), which the foods leave empty, where
    // the content shows it.
    const auto& middle = (*side.shelf->slot)[12];
    const engine::Point at = l->content->toStage({middle.x, middle.y});
    EXPECT_DOUBLE_EQ(side.help->btHelp->x, at.x);
    EXPECT_DOUBLE_EQ(side.help->btHelp->y, at.y);
    ASSERT_EQ(side.hintPoints->size(), static_cast<size_t>(n));
    for (size_t k = 0; k < side.hintPoints->size(); ++k) {
      EXPECT_DOUBLE_EQ((*side.hintPoints)[k].x(), xs[s][k % 5]);
      EXPECT_DOUBLE_EQ((*side.hintPoints)[k].y(), rows[k / 5]);
    }
  }
  EXPECT_EQ(l->sides[0].shelf->parent(), l->content.get());
  EXPECT_DOUBLE_EQ(l->sides[0].shelf->image->x, 190);
  EXPECT_DOUBLE_EQ(l->sides[1].shelf->image->x, 610);
}

INSTANTIATE_TEST_SUITE_P(Counts, ShelvesLayout,
                         ::testing::Values(LayoutCase{Kind::findMore, 5, 6}, LayoutCase{Kind::findFewer, 10, 1},
                                           LayoutCase{Kind::findMore, 1, 10}, LayoutCase{Kind::learn, 6, 9},
                                           LayoutCase{Kind::learn, 10, 5}));

struct TapCase {
  Kind kind;
  bool right;
};

class ShelvesTap : public Shelves, public ::testing::WithParamInterface<TapCase> {};

TEST_P(ShelvesTap, TheTappedCabinetSaysItsOwnTrueSentenceWhileItsFoodsBlinkThenTheAnswerIsJudged) {
  const auto c = GetParam();
  auto* l = openWith(c.kind, 4, 9);
  untilOpen();
  rt->setFrameStep(1);
  const size_t s = c.right ? l->rightSide() : 1 - l->rightSide();
  EXPECT_EQ(l->rightSide(), c.kind == Kind::findMore ? 1u : 0u);
  const double tapped = rt->now();
  tapObject(l->sides[s].shelf);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(sentencesSince(tapped),
            std::vector<std::string>{s == 1 ? "learns/this_shelf_has_more_items" : "learns/this_shelf_has_fewer_items"});
  // Five hearts at once and five more every 500 ms; only the tapped cabinet's foods blink, twice in a second.
  rt->advanceTo(tapped + 250);
  EXPECT_LT(minAlpha(l->sides[s]), 0.05);
  EXPECT_DOUBLE_EQ(minAlpha(l->sides[1 - s]), 1);
  rt->advanceTo(tapped + 900);
  EXPECT_EQ(hearts(*l->stage).size(), 10u);
  rt->advanceTo(tapped + 1100);
  EXPECT_DOUBLE_EQ(minAlpha(l->sides[s]), 1);

  const double t = sentence(*l, s);
  ASSERT_GT(t, 1100);
  rt->advanceTo(tapped + t - 2);
  EXPECT_TRUE(lessonEvents("praise").empty());
  EXPECT_TRUE(lessonEvents("comfort").empty());
  if (c.right) {
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
    const auto praise = lessonEvents("praise")[0];
    EXPECT_NEAR(praise.t, tapped + t, 1.5);
    // The hearts go on through the praise; the count at its end, the scene change 2000 ms later.
    EXPECT_NEAR(only("burstStop"), endOf(praise), 1.5);
    EXPECT_NEAR(only("count"), endOf(praise), 1.5);
    EXPECT_NEAR(only("gotoScene"), endOf(praise) + 2000, 1.5);
    EXPECT_TRUE(INIT.lockScene->visible);
    EXPECT_EQ(INIT.numberPlayedScene, 1);
  } else {
    ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 20000));
    const auto comfort = lessonEvents("comfort");
    ASSERT_EQ(comfort.size(), 1u);
    EXPECT_NEAR(comfort[0].t, tapped + t, 1.5);
    EXPECT_NEAR(rt->now(), endOf(comfort[0]), 1.5);
    EXPECT_NEAR(only("burstStop"), endOf(comfort[0]), 1.5);
    EXPECT_FALSE(INIT.lockScene->visible);
    EXPECT_TRUE(lessonEvents("count").empty());
    EXPECT_TRUE(l->sides[s].isClick);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ShelvesTap,
                         ::testing::Values(TapCase{Kind::findMore, true}, TapCase{Kind::findMore, false},
                                           TapCase{Kind::findFewer, true}, TapCase{Kind::findFewer, false}));

TEST_F(Shelves, AWrongCabinetMayBeTappedAgainAndAgainAndEachTapSaysItsSentenceFirst) {
  auto* l = openWith(Kind::findFewer, 2, 8);
  untilOpen();
  const double start = rt->now();
  for (int i = 0; i < 3; ++i) {
    tapObject(l->sides[1].shelf);
    ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 20000));
  }
  EXPECT_EQ(lessonEvents("comfort").size(), 3u);
  tapObject(l->sides[0].shelf);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  const std::string more = "learns/this_shelf_has_more_items", fewer = "learns/this_shelf_has_fewer_items";
  EXPECT_EQ(sentencesSince(start), (std::vector<std::string>{more, more, more, fewer}));
  EXPECT_EQ(lessonEvents("praise").size(), 1u);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

// The shortest comfort, whether the mascot shakes its head with a word or only buzzes.
class ShelvesShortComfort : public Shelves {
 protected:
  ShelvesShortComfort() { comfortsLast(0); }
};

TEST_F(ShelvesShortComfort, ABlinkStartedOverAnUnfinishedOneStillEndsWithTheFoodsFullyShown) {
  // Without a sentence and with the shortest comfort the cabinet answers again 500 ms after a tap, while its
  // foods are still blinking.
  setSoundLength("learns/this_shelf_has_more_items", 0);
  auto* l = openWith(Kind::findFewer, 3, 7);
  untilOpen();
  rt->setFrameStep(1);
  const double tapped = rt->now();
  EXPECT_NEAR(openAgainAfterTapping(*l, 1), 500, 1.5);
  rt->advanceTo(tapped + 600);
  ASSERT_LT(minAlpha(l->sides[1]), 0.9);
  tapObject(l->sides[1].shelf);
  ASSERT_EQ(lessonEvents("click").size(), 2u);
  rt->advance(1500);
  for (const auto& food : l->sides[1].object) EXPECT_DOUBLE_EQ(food->alpha(), 1) << food->name;
}

class ShelvesQuizDemo : public Shelves, public ::testing::WithParamInterface<Kind> {};

TEST_P(ShelvesQuizDemo, TheDemonstrationExplainsTheRightCabinetWithDenserHeartsAndCountsNothing) {
  auto* l = openWith(GetParam(), 7, 3);
  rt->setFrameStep(1);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  const double began = rt->now();
  EXPECT_NEAR(began, sceneEventTime(sceneOf(GetParam()), "show", "did") + 41500, 1.5);
  const size_t s = GetParam() == Kind::findMore ? 0 : 1;
  EXPECT_EQ(sentencesSince(began), std::vector<std::string>{sentenceOf(*l, s)});
  rt->advanceTo(began + 250);
  EXPECT_LT(minAlpha(l->sides[s]), 0.05);
  EXPECT_DOUBLE_EQ(minAlpha(l->sides[1 - s]), 1);
  // Five hearts at once and five more every 200 ms.
  rt->advanceTo(began + 900);
  EXPECT_EQ(hearts(*l->stage).size(), 25u);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  const auto praise = lessonEvents("praise")[0];
  EXPECT_NEAR(praise.t, began + sentence(*l, s), 1.5);
  EXPECT_NEAR(only("burstStop"), endOf(praise), 1.5);
  EXPECT_NEAR(only("gotoScene"), endOf(praise) + 2000, 1.5);
  EXPECT_TRUE(lessonEvents("click").empty());
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  EXPECT_TRUE(INIT.lockScene->visible);
}

INSTANTIATE_TEST_SUITE_P(Quizzes, ShelvesQuizDemo, ::testing::Values(Kind::findMore, Kind::findFewer));

class ShelvesHint : public Shelves {
 protected:
  ShelvesHint() { screen = {1024, 768}; }
};

TEST_F(ShelvesHint, OnA4To3ScreenEachThinkButtonCountsItsOwnFoodsWhereTheyStand) {
  auto* l = openWith(Kind::findMore, 7, 2);
  ASSERT_NE(classFunction::dyPosition, 0);
  untilOpen();
  const auto& side = l->sides[0];
  const double pressed = rt->now();
  tapObject(side.help->btHelp);
  // Each number appears on its food, above the floor it stands on, then the next once its clip has ended.
  for (size_t k = 1; k <= 7; ++k) {
    ASSERT_TRUE(advanceUntil([&] { return side.help->txtNumber.size() >= k; }, 5000)) << k;
    const auto at = side.help->txtNumber[k - 1]->screenBounds().centre();
    const auto food = side.object[k - 1]->screenBounds();
    EXPECT_NEAR(at.x, food.centre().x, 1e-6) << k;
    EXPECT_NEAR(at.y, food.yMax - 27.5 * INIT.contentScaleY, 1e-6) << k;
  }
  ASSERT_TRUE(advanceUntil([&] { return !side.help->running(); }, 10000));
  std::vector<std::string> said;
  for (int k = 1; k <= 7; ++k) said.push_back("numbers/" + std::to_string(k));
  EXPECT_EQ(playedSince(4, pressed), said);
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_TRUE(lessonEvents("click").empty());
}

class ShelvesLearnOrder : public Shelves, public ::testing::WithParamInterface<size_t> {};

TEST_P(ShelvesLearnOrder, EachCabinetIsHeardOnceAndTheSecondSolvesUnderTheLock) {
  const size_t first = GetParam(), second = 1 - first;
  auto* l = openWith(Kind::learn, 8, 3);
  untilOpen();
  rt->setFrameStep(1);
  const double tapped = rt->now();
  tapObject(l->sides[first].shelf);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(sentencesSince(tapped), std::vector<std::string>{first == 0 ? "learns/this_group_has_more"
                                                                         : "learns/this_group_has_less"});
  EXPECT_FALSE(l->sides[first].isClick);
  EXPECT_EQ(l->heard, 1);
  const double t1 = sentence(*l, first);
  rt->advanceTo(tapped + 500 + t1 - 2);
  EXPECT_TRUE(INIT.lockScene->visible);
  rt->advanceTo(tapped + 500 + t1 + 1);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_NEAR(only("burstStop"), tapped + 500 + t1, 1.5);

  // The heard cabinet answers no more.
  const double again = rt->now();
  tapObject(l->sides[first].shelf);
  EXPECT_TRUE(sentencesSince(again).empty());
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_FALSE(INIT.lockScene->visible);

  const double tapped2 = rt->now();
  tapObject(l->sides[second].shelf);
  EXPECT_EQ(l->heard, 2);
  const double t2 = sentence(*l, second);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 20000));
  const auto praise = lessonEvents("praise")[0];
  EXPECT_NEAR(praise.t, tapped2 + 500 + t2, 1.5);
  EXPECT_EQ(lessonEvents("burstStop").size(), 2u);

  // Through the celebration the lock holds: neither a think button nor the menu answers.
  EXPECT_TRUE(INIT.lockScene->visible);
  const double celebrating = rt->now();
  tapObject(l->sides[0].help->btHelp);
  tapObject(INIT.layerButton->btShowView);
  rt->advance(600);
  EXPECT_TRUE(playedSince(4, celebrating).empty());
  EXPECT_FALSE(INIT.layerButton->isShow);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_NEAR(only("gotoScene"), endOf(praise) + 1500, 1.5);
  EXPECT_NEAR(only("count"), endOf(praise), 1.5);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  ASSERT_TRUE(advanceUntil([&] { return engine::scenes().currentSceneName() != "scene.compare.learn_more_fewer"; },
                           20000));
  rt->advance(10000);
  int opened = 0;
  for (const auto& e : engine::scenes().log())
    if (e.event == "show" && e.phase == "did" && e.name != "scene.compare.learn_more_fewer") ++opened;
  EXPECT_EQ(opened, 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, ShelvesLearnOrder, ::testing::Values(0u, 1u));

struct LearnDemoCase {
  std::optional<size_t> heardBefore;  // the cabinet the child heard, if any
};

class ShelvesLearnDemo : public Shelves, public ::testing::WithParamInterface<LearnDemoCase> {};

TEST_P(ShelvesLearnDemo, TheDemonstrationHearsWhatIsLeftLeftFirstWithTheLockShown) {
  const auto c = GetParam();
  auto* l = openWith(Kind::learn, 2, 6);
  untilOpen();
  rt->setFrameStep(1);
  if (c.heardBefore) {
    tapObject(l->sides[*c.heardBefore].shelf);
    ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 20000));
  }
  lessonLog().clear();
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  const double began = rt->now();
  const double t1 = sentence(*l, 0), t2 = sentence(*l, 1);
  std::vector<std::string> expected;
  double praiseAt = began;
  if (c.heardBefore != 0u) {
    expected.push_back("learns/this_group_has_less");
    praiseAt += t1 + 500;
  }
  if (c.heardBefore != 1u) {
    expected.push_back("learns/this_group_has_more");
    praiseAt += 500 + t2;
  }
  // Hearts every 500 ms, as a child's tap gives them.
  rt->advanceTo(began + 900);
  EXPECT_EQ(hearts(*l->stage).size(), 10u);
  // The lock stays shown from the start to the scene change.
  bool unlocked = false;
  ASSERT_TRUE(advanceUntil([&] {
    unlocked = unlocked || !INIT.lockScene->visible;
    return !lessonEvents("gotoScene").empty();
  }, 30000));
  EXPECT_FALSE(unlocked);
  EXPECT_EQ(sentencesSince(began), expected);
  const auto bursts = lessonEvents("burst");
  ASSERT_EQ(bursts.size(), expected.size());
  EXPECT_NEAR(bursts[0].t, began, 1.5);
  // The left cabinet's hearts stop with its sentence; the right one is heard 500 ms after it ended.
  if (!c.heardBefore) {
    EXPECT_NEAR(lessonEvents("burstStop")[0].t, began + t1, 1.5);
    EXPECT_NEAR(bursts[1].t, began + t1 + 500, 1.5);
  }
  const auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_NEAR(praise[0].t, praiseAt, 1.5);
  EXPECT_NEAR(only("gotoScene"), endOf(praise[0]) + 1500, 1.5);
  EXPECT_EQ(l->heard, 2);
  EXPECT_TRUE(lessonEvents("click").empty());
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

INSTANTIATE_TEST_SUITE_P(Heard, ShelvesLearnDemo,
                         ::testing::Values(LearnDemoCase{}, LearnDemoCase{0u}, LearnDemoCase{1u}));

class ShelvesSilent : public Shelves {
 protected:
  ShelvesSilent() { silent = true; }
};

// (A child's step without its sentence lasts 500 ms: a row of the lesson table.)
TEST_F(ShelvesSilent, WithoutSentencesTheTeachingDemonstrationsFirstStepTakesNoTime) {
  auto* l = openWith(Kind::learn, 5, 4);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  const double began = rt->now();
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
  const auto bursts = lessonEvents("burst");
  ASSERT_EQ(bursts.size(), 2u);
  EXPECT_NEAR(bursts[1].t, began + 500, 1.5);
  EXPECT_NEAR(lessonEvents("praise")[0].t, began + 1000, 1.5);
}

}  // namespace
