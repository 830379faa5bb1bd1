// Twenty shapes on a board: the grid filled once, the kind asked for taken from one of the shapes; a right
// tap names the shape and turns it, a wrong one names it and brings the comfort before it answers again; the
// sentence about the kind before the praise; one shape of the kind solving at once; and a demonstration that
// turns only what is left, in the order drawn, and counts.
#include "scene/shape/choice_shape.hpp"

#include <set>

#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"
#include "tests/game/shape_entry_checks.hpp"

using namespace engine::headless;

namespace {

const std::string kScene = "scene.shape.choice_shape";

// Tests choose a draw by a predicate, pick shapes by index through ofKind, and compare times in
// the event log with the clock at the tap. Those indices follow the order of the lesson's list,
// not the place on the board.
class ShapesOfAKind : public SingleLessonTest {
 protected:
  template <class Pred>
  ChoiceShape* openOpen(Pred pred) {
    // A search that finds nothing gives null, which is passed on without waiting, so each caller
    // asserts the pointer before using it.
    auto* l = openWhere<ChoiceShape>(kScene, pred);
    if (l) untilOpen();
    return l;
  }
  // Comparing the match with the flag gives both lists from one loop: the shapes of the target
  // kind for true, all others for false.
  static std::vector<size_t> ofKind(const ChoiceShape& l, bool right) {
    std::vector<size_t> out;
    for (size_t i = 0; i < l.shapes.size(); ++i)
      if ((l.shapes[i].shape == l.target()) == right) out.push_back(i);
    return out;
  }
  // The clips of a folder said on channel 3 since t, without the folder.
  std::vector<std::string> saidSince(const std::string& folder, double t) const {
    std::vector<std::string> out;
    // The slash belongs to the prefix, so a folder whose name merely starts the same way does not
    // match. For the folder "shapes", "shapes/star" becomes "star".
    for (const auto& key : playedSince(3, t))
      if (key.rfind(folder + "/", 0) == 0) out.push_back(key.substr(folder.size() + 1));
    return out;
  }
  void tapAndWait(ChoiceShape& l, size_t i) {
    tapObject(l.shapes[i].tap);
    // Waits for the end of busy rather than for open, because the turn that solves the lesson
    // leads to celebrating. This relies on the tap having made the lesson busy at once.
    ASSERT_TRUE(advanceUntil([&] { return l.phase() != LessonPhase::busy; }, 20000));
  }
};

}  // namespace

// The star gets 0 like the circle and the heart, so 0 means that a kind carries no side count.
TEST(ShapeKinds, EachKindCarriesItsSideCountAndRoundOrPointedKindsNone) {
  const std::vector<std::pair<std::string, int>> kinds{{"rectangle", 4}, {"triangle", 3}, {"square", 4},
                                                       {"circle", 0},    {"pentagon", 5}, {"hexagon", 6},
                                                       {"star", 0},      {"heart", 0}};
  for (const auto& [kind, n] : kinds) EXPECT_EQ(shapes::sides(kind), n) << kind;
}

TEST_F(ShapesOfAKind, TwentyShapesFillTheGridAndTheKindAskedForIsOneOfThem) {
  const std::set<std::string> kinds{"rectangle", "triangle", "square", "circle",
                                    "pentagon",  "hexagon",  "star",   "heart"};
  // Counts and targets are gathered over all thirty seeds. The last two checks then fail if the
  // draw hardly varies, which no single board could show.
  std::set<int> counts;
  std::set<std::string> targets;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    auto* l = openSeeded<ChoiceShape>(kScene, seed);
    ASSERT_NE(l, nullptr);
    expectShapeBoard(*l->content, l->board, 0.5, 0.5);
    ASSERT_EQ(l->shapes.size(), 20u);
    expectShapesAsDrawn(*l->content, l->shapes.all(), 0.3);
    std::set<std::pair<double, double>> cells;
    int ofTarget = 0;
    for (const auto& e : l->shapes.all()) {
      EXPECT_TRUE(kinds.count(e.shape)) << e.shape;
      ofTarget += e.shape == l->target();
      cells.insert({e.tap->x, e.tap->y});
    }
    // Every cell of five columns and four rows once.
    std::set<std::pair<double, double>> grid;
    for (double y : {100, 190, 280, 370})
      for (double x : {160, 280, 400, 520, 640}) grid.insert({x, y});
    // Twenty shapes against twenty cells: a doubled position would leave some cell empty, so equal
    // sets prove that each cell is used once.
    EXPECT_EQ(cells, grid);
    EXPECT_GE(ofTarget, 1);
    EXPECT_EQ(l->targetCount(), ofTarget);
    counts.insert(ofTarget);
    targets.insert(l->target());
    // The question uses the plural in text and voice: for a star it reads "Please tap all of the
    // stars?" and plays shapes/stars, while a tap on a star plays shapes/star.
    EXPECT_EQ(l->bar->text, "Please tap all of the " + l->target() + "s?");
    EXPECT_EQ(l->bar->file, "voice_choice_shape");
    ASSERT_TRUE(l->bar->file2);
    EXPECT_EQ(l->bar->file2->type + "/" + l->bar->file2->learn, "shapes/" + l->target() + "s");
    EXPECT_FALSE(l->bar->file3);
    leaveLesson();
  }
  EXPECT_GE(counts.size(), 3u);
  EXPECT_GE(targets.size(), 4u);
}

TEST_F(ShapesOfAKind, ARightShapeIsNamedAndTurnsAndCannotBeTappedAgain) {
  // The long question is still playing when the lesson opens, and without that the check that the
  // name cuts it off would prove nothing.
  setSoundLength("questions/voice_choice_shape", 4000);
  // A second shape of the kind keeps the first right tap from solving, so the lesson can be seen
  // to open again.
  auto* l = openWhere<ChoiceShape>(kScene, [](const ChoiceShape& s) { return s.targetCount() >= 2; });
  ASSERT_NE(l, nullptr);
  // The name's length can be set only after the draw has fixed the target. A turn lasts 500 ms
  // plus the name, here 500 + 600 = 1100 ms, and the times below build on that.
  setSoundLength("shapes/" + l->target(), 600);
  rt->advanceTo(sceneEventTime(kScene, "show", "did") + 2500 + 300);
  ASSERT_EQ(l->phase(), LessonPhase::open);
  ASSERT_TRUE(audio().isPlaying(2));
  // Steps of 1 ms let the checks fall 2 ms before and 1 ms after the end of the turn.
  rt->setFrameStep(1);
  const size_t i = ofKind(*l, true)[1];
  const double tapped = rt->now();
  tapObject(l->shapes[i].tap);
  EXPECT_FALSE(audio().isPlaying(2)) << "the name cuts the question off";
  EXPECT_EQ(saidSince("shapes", tapped), std::vector<std::string>{l->target()});
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(hearts(*l->stage).size(), 5u);
  // Just past the second group of hearts: five came with the tap and five more at 500 ms.
  rt->advanceTo(tapped + 501);
  EXPECT_EQ(hearts(*l->stage).size(), 10u);
  // Halfway through the 1100 ms the two pictures cross, one fading out as the other fades in, so
  // both are at 0.5.
  rt->advanceTo(tapped + 550);
  EXPECT_NEAR(l->shapes[i].tap->alpha(), 0.5, 0.01);
  EXPECT_NEAR(l->shapes[i].finished->alpha(), 0.5, 0.01);
  rt->advanceTo(tapped + 1100 - 2);
  // The shape is counted when its turn ends, not when it is tapped.
  EXPECT_EQ(l->found(), 0);
  EXPECT_TRUE(INIT.lockScene->visible);
  rt->advanceTo(tapped + 1100 + 1);
  EXPECT_EQ(l->found(), 1);
  EXPECT_DOUBLE_EQ(l->shapes[i].tap->alpha(), 0);
  EXPECT_DOUBLE_EQ(l->shapes[i].finished->alpha(), 1);
  EXPECT_DOUBLE_EQ(l->shapes[i].base->alpha(), 1);
  EXPECT_EQ(lessonEvents("burstStop").size(), 1u);
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_TRUE(lessonEvents("comfort").empty());
  // A shape that has turned takes no touch.
  const double again = rt->now();
  tapObject(l->shapes[i].tap);
  rt->advance(100);
  EXPECT_TRUE(playedSince(3, again).empty());
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(l->found(), 1);
}

TEST_F(ShapesOfAKind, AWrongShapeIsNamedThenComfortedStaysAsItWasAndAnswersAgainAfterTheComfort) {
  // At most 18 of the kind leaves two or more wrong shapes, so w and other are different shapes.
  auto* l = openOpen([](const ChoiceShape& s) { return s.targetCount() <= 18; });
  ASSERT_NE(l, nullptr);
  const size_t w = ofKind(*l, false)[0];
  const size_t other = ofKind(*l, false).back();
  const std::string kind = l->shapes[w].shape;
  // Each kind gets the same length, so the comfort is due at 500 + 400 = 900 ms whichever wrong
  // shape was drawn.
  for (const char* k : {"rectangle", "triangle", "square", "circle", "pentagon", "hexagon", "star", "heart"})
    setSoundLength(std::string("shapes/") + k, 400);
  // The second round proves that the shape answers again. The log runs on, so each total equals
  // the round number.
  for (size_t time = 1; time <= 2; ++time) {
    const double tapped = rt->now();
    tapObject(l->shapes[w].tap);
    EXPECT_EQ(lessonEvents("click").size(), time);
    EXPECT_EQ(saidSince("shapes", tapped), std::vector<std::string>{kind});
    // The comfort comes 500 ms + the name after the tap; until the comfort has passed no shape answers.
    rt->advanceTo(tapped + 900 - 17);
    EXPECT_EQ(lessonEvents("comfort").size(), time - 1);
    ASSERT_TRUE(advanceUntil([&] { return lessonEvents("comfort").size() == time; }, 100));
    EXPECT_NEAR(lessonEvents("comfort").back().t, tapped + 900, 17);
    EXPECT_EQ(lessonEvents("burstStop").size(), time);
    // Tapped while the comfort runs: neither the same shape nor another one may add a click.
    tapObject(l->shapes[w].tap);
    tapObject(l->shapes[other].tap);
    EXPECT_EQ(lessonEvents("click").size(), time);
    const double d = std::stod(lessonEvents("comfort").back().detail);
    ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, d + 100));
    EXPECT_NEAR(rt->now(), endOf(lessonEvents("comfort").back()), 17);
    EXPECT_FALSE(INIT.lockScene->visible);
    // Nothing on the board changed.
    EXPECT_DOUBLE_EQ(l->shapes[w].tap->alpha(), 1);
    EXPECT_DOUBLE_EQ(l->shapes[w].finished->alpha(), 0);
    EXPECT_TRUE(l->shapes[w].tap->visible);
    EXPECT_EQ(l->found(), 0);
  }
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_TRUE(lessonEvents("praise").empty());
}

TEST_F(ShapesOfAKind, WithOneShapeOfTheKindItsTurnSolvesAndTheSentenceAboutTheKindComesBeforeThePraise) {
  auto* l = openOpen([](const ChoiceShape& s) { return s.targetCount() == 1; });
  ASSERT_NE(l, nullptr);
  const double t2 = clipLength("learns/learn_" + l->target());
  ASSERT_GT(t2, 0);
  const double tapped = rt->now();
  tapAndWait(*l, ofKind(*l, true)[0]);
  ASSERT_EQ(l->phase(), LessonPhase::celebrating);
  EXPECT_TRUE(INIT.lockScene->visible);
  // The end of the burst marks the end of the turn, and the sentence is timed from there.
  const double turned = lessonEvents("burstStop")[0].t;
  EXPECT_EQ(saidSince("learns", tapped), std::vector<std::string>{"learn_" + l->target()});
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  ASSERT_EQ(lessonEvents("praise").size(), 1u);
  const auto praise = lessonEvents("praise")[0];
  // The steps follow one another without gaps: the sentence fills t2 after the turn, then comes
  // the praise, the count falls at the end of the praise, and the next scene follows 2000 ms
  // later.
  EXPECT_NEAR(praise.t, turned + t2, 0.5);
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_NEAR(lessonEvents("count")[0].t, endOf(praise), 0.5);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 2000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  // The lock never came down after the turn.
  for (const auto& e : lessonEvents("lock")) EXPECT_FALSE(e.t > tapped && e.detail == "hidden");
}

TEST_F(ShapesOfAKind, WithoutTheSentenceThePraiseFollowsTheLastTurnAtOnce) {
  // The target is not known before the scene opens, so the sentence is given length 0 for all
  // eight kinds.
  for (const char* k : {"rectangle", "triangle", "square", "circle", "pentagon", "hexagon", "star", "heart"})
    setSoundLength(std::string("learns/learn_") + k, 0);
  auto* l = openOpen([](const ChoiceShape& s) { return s.targetCount() == 1; });
  ASSERT_NE(l, nullptr);
  tapAndWait(*l, ofKind(*l, true)[0]);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 1000));
  EXPECT_NEAR(lessonEvents("praise")[0].t, lessonEvents("burstStop")[0].t, 0.5);
}

// The demonstration goes by the order drawn, which says nothing of the place on the board.
TEST_F(ShapesOfAKind, TheDemonstrationTurnsOnlyTheShapesLeftInTheOrderDrawnAndItsSolveCounts) {
  // At least three of the kind leaves two or more for the demonstration, enough to measure a gap
  // between turns, and at most five keeps the run short.
  auto* l = openOpen([](const ChoiceShape& s) { return s.targetCount() >= 3 && s.targetCount() <= 5; });
  ASSERT_NE(l, nullptr);
  const auto right = ofKind(*l, true);
  const double touched = rt->now();
  tapAndWait(*l, right[1]);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 41000));
  // The 40 seconds run from the child's tap, not from the end of the turn it started.
  EXPECT_NEAR(rt->now(), touched + 40000, 17);
  const double began = rt->now();
  EXPECT_TRUE(INIT.lockScene->visible);
  // The demonstration's hearts come every 200 ms.
  const size_t before = hearts(*l->stage).size();
  ASSERT_GE(before, 5u);
  // One millisecond past the next 200 ms step, so exactly one more group of five has appeared.
  rt->advance(201);
  EXPECT_EQ(hearts(*l->stage).size(), before + 5);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 60000));
  EXPECT_EQ(lessonEvents("click").size(), 1u) << "the demonstration does not click";
  for (const auto& e : lessonEvents("lock")) EXPECT_FALSE(e.t >= began && e.detail == "hidden");
  // Named in the order drawn, the child's shape left out; then the sentence.
  std::vector<std::string> names(right.size() - 1, l->target());
  EXPECT_EQ(saidSince("shapes", began), names);
  EXPECT_EQ(saidSince("learns", began), std::vector<std::string>{"learn_" + l->target()});
  const auto bursts = lessonEvents("burst");
  ASSERT_EQ(bursts.size(), right.size());
  // Burst 0 is the child's and burst 1 the first of the demonstration. Starting at 2 compares only
  // demonstration turns with each other and leaves out the long idle wait between 0 and 1.
  for (size_t k = 2; k < bursts.size(); ++k)
    EXPECT_NEAR(bursts[k].t - bursts[k - 1].t, 500 + clipLength("shapes/" + l->target()), 0.5);
  for (size_t i : right) {
    EXPECT_DOUBLE_EQ(l->shapes[i].finished->alpha(), 1);
    EXPECT_DOUBLE_EQ(l->shapes[i].tap->alpha(), 0);
  }
  for (size_t i : ofKind(*l, false)) EXPECT_DOUBLE_EQ(l->shapes[i].finished->alpha(), 0);
  EXPECT_EQ(l->found(), l->targetCount());
  // Here a solve by the demonstration does count as played, and the count comes at the end of the
  // praise just as after the child's own solve.
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  const auto praise = lessonEvents("praise")[0];
  EXPECT_NEAR(lessonEvents("count")[0].t, endOf(praise), 0.5);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 2000, 0.5);
}

