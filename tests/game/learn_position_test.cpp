// The position teaching scenes: the stages and questions, a child's step (panel, sentence, motion, fade,
// lock), spent things, any order, the chained and the timed demonstrations after some taps, the untapped
// things standing paler in the top, bottom and middle scene, a missing sentence, and the panel's shift on a
// wide screen.
#include "scene/position/learn_position.hpp"

#include "class/classFunction/aspect.hpp"
#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

const char* kSentences[] = {"this_item_is_above", "this_item_is_below", "this_is_on_the_left",
                            "this_is_on_the_right", "this_is_on_the_top", "this_is_on_the_bottom",
                            "this_is_in_the_middle", "this_is_inside_the_tray", "this_is_outside_the_tray"};

class PositionLesson : public SingleLessonTest {
 protected:
  LearnPosition* openSet(const LearnPositionSet& set, uint32_t seed = 1) {
    const std::string scene(set.row->scene);
    engine::scenes().registerScene(scene, [&set] { return std::make_unique<LearnPosition>(set); });
    return openSeeded<LearnPosition>(scene, seed);
  }
  // Every teaching sentence lasts ms.
  void sentences(double ms) {
    for (const char* s : kSentences) setSoundLength(std::string("learns/") + s, ms);
  }
  // Taps thing i and waits until the lesson takes taps again (or celebrates).
  void tapAndWait(LearnPosition& l, size_t i) {
    tapObject(l.scenery.things[i].object);
    ASSERT_TRUE(advanceUntil([&] { return l.phase() != LessonPhase::busy; }, 10000));
  }
  void untilDemonstration(LearnPosition& l) {
    ASSERT_TRUE(advanceUntil([&] { return l.phase() == LessonPhase::demonstrating; }, 45000));
  }
  static constexpr double kT = 1000;
};

class PositionLessonWide : public PositionLesson {
 protected:
  PositionLessonWide() { screen = {1920, 1080}; }
};

}  // namespace

TEST_F(PositionLesson, EachSceneBuildsItsTopicsStageAsksToLearnAndFadesItsThingsIn) {
  struct Case {
    const LearnPositionSet* set;
    std::vector<std::string> learn;
    const char* file;
    double fadeTo;
  };
  const Case cases[] = {
      {&kLearnAboveBelow, {"above", "below"}, "voice_learn_above_below", 1},
      {&kLearnLeftRight, {"left", "right"}, "voice_learn_left_right", 1},
      {&kLearnLeftRightMiddle, {"left", "right", "middle"}, "voice_learn_left_right_middle", 1},
      {&kLearnTopBottomMiddle, {"top", "bottom", "middle"}, "voice_learn_top_bottom_middle", 0.8},
      {&kLearnInsideOutside, {"inside", "outside"}, "voice_learn_inside_outside", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.set->row->scene));
    auto* l = openSet(*c.set);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->bar->text, "Let's learn about positions.");
    EXPECT_EQ(l->bar->file, std::optional<std::string>(c.file));
    ASSERT_EQ(l->scenery.things.size(), c.learn.size());
    for (size_t i = 0; i < c.learn.size(); ++i) {
      EXPECT_EQ(l->scenery.things[i].learn, c.learn[i]);
      EXPECT_FALSE(l->taps.spent(i));
      EXPECT_DOUBLE_EQ(l->scenery.things[i].object->alpha(), 0);
    }
    untilOpen();
    for (const auto& t : l->scenery.things) EXPECT_DOUBLE_EQ(t.object->alpha(), c.fadeTo);
    leaveLesson();
  }
  // The baskets swap sides against the quiz: inside on the left, outside on the right, the same item in both.
  auto* l = openSet(kLearnInsideOutside);
  EXPECT_DOUBLE_EQ(l->scenery.things[0].object->x, 250);
  EXPECT_DOUBLE_EQ(l->scenery.things[1].object->x, 550);
  EXPECT_EQ(l->scenery.things[0].tools->path(), l->scenery.things[1].tools->path());
}

TEST_F(PositionLesson, ATapShowsThePanelSaysThePositionAndEndsWhenTheThingIsFullyShown) {
  sentences(kT);
  auto* l = openSet(kLearnTopBottomMiddle);
  untilOpen();
  rt->setFrameStep(1);
  const auto& bottom = l->scenery.things[1];
  const double rest = bottom.tools->y, tapped = rt->now();
  tapObject(bottom.object);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(lessonEvents("burst").size(), 1u);
  EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{"learns/this_is_on_the_bottom"});
  // The panel stands over everything in the main group, at (550, 230) at 0.8, the bottom tile lit.
  ASSERT_NE(l->panel, nullptr);
  EXPECT_EQ(l->panel->parent(), l->stage.get());
  EXPECT_EQ(l->stage->children().back(), l->panel);
  ASSERT_NE(l->panel->bg[3], nullptr);
  EXPECT_DOUBLE_EQ(l->panel->bg[3]->x, 550);
  EXPECT_DOUBLE_EQ(l->panel->bg[3]->y, 230 + 140 * 0.8);
  EXPECT_EQ(l->panel->choice->path(), "images/learn/position/bottom2.png");
  // The thing rises from 0.8 to 1 over 500 + t while it bobs four cycles in that time.
  rt->advanceTo(tapped + (500 + kT) / 16);
  EXPECT_NEAR(bottom.tools->y, rest - 10, 0.2);
  rt->advanceTo(tapped + (500 + kT) / 2);
  EXPECT_NEAR(bottom.tools->alpha(), 0.9, 0.01);
  rt->advanceTo(tapped + 500 + kT - 2);
  EXPECT_TRUE(INIT.lockScene->visible);
  rt->advanceTo(tapped + 500 + kT + 2);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_DOUBLE_EQ(bottom.tools->alpha(), 1);
  EXPECT_DOUBLE_EQ(bottom.tools->y, rest);
  EXPECT_EQ(lessonEvents("burstStop").size(), 1u);
  // The untapped things still stand paler.
  EXPECT_DOUBLE_EQ(l->scenery.things[0].tools->alpha(), 0.8);
  EXPECT_DOUBLE_EQ(l->scenery.things[2].tools->alpha(), 0.8);
  // A spent thing: no click, no panel, no hearts.
  const auto panel = l->panel;
  const double again = rt->now();
  tapObject(bottom.object);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(lessonEvents("burst").size(), 1u);
  EXPECT_EQ(l->panel, panel);
  EXPECT_TRUE(playedSince(3, again).empty());
  EXPECT_EQ(l->phase(), LessonPhase::open);
}

TEST_F(PositionLesson, TheThingsMayBeTappedInAnyOrderAndTheLastDifferentOneSolves) {
  sentences(kT);
  auto* l = openSet(kLearnLeftRightMiddle);
  untilOpen();
  tapAndWait(*l, 2);
  tapAndWait(*l, 2);
  tapAndWait(*l, 0);
  EXPECT_TRUE(lessonEvents("praise").empty());
  const double last = rt->now();
  tapAndWait(*l, 1);
  ASSERT_EQ(l->phase(), LessonPhase::celebrating);
  ASSERT_EQ(lessonEvents("praise").size(), 1u);
  EXPECT_NEAR(lessonEvents("praise")[0].t, last + 500 + kT, 20);
  EXPECT_TRUE(INIT.lockScene->visible);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(lessonEvents("praise")[0]) + 1500, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  EXPECT_EQ(lessonEvents("click").size(), 3u);
}

TEST_F(PositionLesson, AChainedDemonstrationTeachesTheRestInOrderWithTheClickAndCountsNothing) {
  sentences(kT);
  auto* l = openSet(kLearnLeftRightMiddle);
  untilOpen();
  tapAndWait(*l, 1);
  rt->setFrameStep(1);
  untilDemonstration(*l);
  const double began = rt->now();
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  EXPECT_EQ(playedSince(3, began),
            (std::vector<std::string>{"learns/this_is_on_the_left", "learns/this_is_in_the_middle"}));
  EXPECT_EQ(lessonEvents("click").size(), 3u);  // the child's and the two steps'
  const auto bursts = lessonEvents("burst");
  ASSERT_EQ(bursts.size(), 3u);
  EXPECT_NEAR(bursts[1].t, began, 0.5);
  EXPECT_NEAR(bursts[2].t, began + 500 + kT, 0.5);
  EXPECT_NEAR(lessonEvents("praise")[0].t, began + 2 * (500 + kT), 0.5);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(lessonEvents("praise")[0]) + 1500, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  EXPECT_TRUE(INIT.lockScene->visible);
}

TEST_F(PositionLesson, TheTimedDemonstrationsFirstStepIsShorterAndTheSecondFollowsItsSentenceBy500Ms) {
  sentences(kT);
  // Inside and outside: hearts every 500 ms; the item bobs over t and fades over 200 + t.
  auto* io = openSet(kLearnInsideOutside);
  untilOpen();
  rt->setFrameStep(1);
  untilDemonstration(*io);
  double began = rt->now();
  ASSERT_NE(io->panel, nullptr);
  EXPECT_DOUBLE_EQ(io->panel->bg[0]->x, 435);
  EXPECT_DOUBLE_EQ(io->panel->bg[0]->xScale, 0.5);
  const size_t before = hearts(*io->stage).size();
  rt->advance(210);
  EXPECT_EQ(hearts(*io->stage).size(), before);
  rt->advance(300);
  EXPECT_EQ(hearts(*io->stage).size(), before + 5);
  rt->advanceTo(began + 200 + kT + 1);
  EXPECT_NEAR(lessonEvents("burstStop").back().t, began + 200 + kT, 0.5);
  EXPECT_DOUBLE_EQ(io->scenery.things[0].tools->y, io->scenery.things[0].restY);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 10000));
  auto bursts = lessonEvents("burst");
  EXPECT_NEAR(bursts.back().t, began + kT + 500, 0.5);
  EXPECT_NEAR(lessonEvents("praise")[0].t, began + kT + 500 + 500 + kT, 0.5);
  EXPECT_TRUE(lessonEvents("click").empty());
  // The lock stays up from the demonstration's start until the scene changer takes over.
  EXPECT_TRUE(INIT.lockScene->visible);
  leaveLesson();

  // Left and right: the first panel at (435, 190), hearts every 200 ms, the fade as long as the sentence.
  auto* lr = openSet(kLearnLeftRight);
  untilOpen();
  untilDemonstration(*lr);
  began = rt->now();
  EXPECT_DOUBLE_EQ(lr->panel->bg[0]->x, 435 - 70 * 0.8);
  EXPECT_DOUBLE_EQ(lr->panel->bg[0]->y, 190);
  const size_t lrBefore = hearts(*lr->stage).size();
  rt->advance(210);
  EXPECT_EQ(hearts(*lr->stage).size(), lrBefore + 5);
  rt->advanceTo(began + kT + 1);
  EXPECT_NEAR(lessonEvents("burstStop").back().t, began + kT, 0.5);
  rt->advanceTo(began + kT + 501);
  EXPECT_DOUBLE_EQ(lr->panel->bg[1]->x, 400 + 70 * 0.8);
  EXPECT_DOUBLE_EQ(lr->panel->bg[1]->y, 300);
}

TEST_F(PositionLesson, ATimedDemonstrationWithOneThingLeftStepsItOrPraisesWhenTheSecondStepWasDue) {
  sentences(kT);
  // Only the first untapped: its step, then the praise t + 500 after the demonstration began.
  auto* l = openSet(kLearnLeftRight);
  untilOpen();
  tapAndWait(*l, 1);
  rt->setFrameStep(1);
  untilDemonstration(*l);
  double began = rt->now();
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 10000));
  EXPECT_NEAR(lessonEvents("praise").back().t, began + kT + 500, 0.5);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(playedSince(3, began), std::vector<std::string>{"learns/this_is_on_the_left"});
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  leaveLesson();

  // Only the second untapped: its step on the next frame.
  auto* io = openSet(kLearnInsideOutside);
  untilOpen();
  tapAndWait(*io, 0);
  const size_t burstsBefore = lessonEvents("burst").size();
  untilDemonstration(*io);
  began = rt->now();
  EXPECT_EQ(lessonEvents("burst").size(), burstsBefore);
  rt->advance(1);
  ASSERT_EQ(lessonEvents("burst").size(), burstsBefore + 1);
  EXPECT_GT(lessonEvents("burst").back().t, began);
  EXPECT_EQ(playedSince(3, began), std::vector<std::string>{"learns/this_is_outside_the_tray"});
  const size_t praisesBefore = lessonEvents("praise").size();
  ASSERT_TRUE(advanceUntil([&] { return lessonEvents("praise").size() > praisesBefore; }, 10000));
  EXPECT_NEAR(lessonEvents("praise").back().t, lessonEvents("burst").back().t + 500 + kT, 0.5);
  EXPECT_TRUE(INIT.lockScene->visible);
}

TEST_F(PositionLesson, ABlinkingThingBlinksWholeWhileItsStepLasts500MsPastTheSentence) {
  sentences(kT);
  auto* l = openSet(kLearnLeftRight);
  untilOpen();
  rt->setFrameStep(1);
  const auto& left = l->scenery.things[0];
  const double tapped = rt->now();
  tapObject(left.object);
  rt->advanceTo(tapped + 250);
  EXPECT_NEAR(left.tools->alpha(), 0, 0.01);
  rt->advanceTo(tapped + 750);
  EXPECT_NEAR(left.tools->alpha(), 0, 0.01);
  rt->advanceTo(tapped + 1001);
  EXPECT_DOUBLE_EQ(left.tools->alpha(), 1);
  EXPECT_TRUE(INIT.lockScene->visible);
  rt->advanceTo(tapped + 500 + kT + 1);
  EXPECT_FALSE(INIT.lockScene->visible);
}

// (A step with its sentence silent lasts 500 ms: a row of the lesson table.)
TEST_F(PositionLesson, WithASilentSentenceTheNextStepHasItsOwnPanel) {
  sentences(0);
  auto* l = openSet(kLearnAboveBelow);
  untilOpen();
  rt->setFrameStep(1);
  tapObject(l->scenery.things[0].object);
  const auto first = l->panel;
  ASSERT_NE(first, nullptr);
  EXPECT_DOUBLE_EQ(first->time, 0);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 2000));
  rt->runFrame();
  const double second = rt->now();
  tapObject(l->scenery.things[1].object);
  EXPECT_NE(l->panel, first);
  EXPECT_EQ(l->panel->parent(), l->stage.get());
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
  EXPECT_NEAR(lessonEvents("praise")[0].t, second + 500, 3);
}

TEST_F(PositionLessonWide, TheAboveAndBelowDemonstrationsPanelStandsOnTheLeftShiftedByTheSideMargin) {
  ASSERT_NEAR(classFunction::dxPosition, 25, 1e-9);
  sentences(kT);
  auto* l = openSet(kLearnAboveBelow);
  untilOpen();
  tapAndWait(*l, 0);
  // The child's panel stood at (700, 210).
  EXPECT_DOUBLE_EQ(l->panel->bg[2]->x, 700);
  untilDemonstration(*l);
  EXPECT_NEAR(l->panel->bg[3]->x, 275, 1e-9);
  EXPECT_DOUBLE_EQ(l->panel->bg[3]->y, 210 + 70 * 0.8);
  EXPECT_DOUBLE_EQ(l->panel->xScale, INIT.contentScaleX);
  EXPECT_EQ(lessonEvents("click").size(), 2u);
}

