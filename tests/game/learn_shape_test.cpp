// Three shapes on a board: three different kinds on the three places, each shape's pictures stacked on one
// centre; a tap names the shape while its tap picture cross-fades into the finished one, and the lesson opens
// again; spent shapes stay silent; the praise after the third keeps the lock up; the demonstration names only
// what is left, in the order drawn, and counts nothing.
#include "scene/shape/learn_shape.hpp"

#include <set>

#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"
#include "tests/game/shape_entry_checks.hpp"

using namespace engine::headless;

namespace {

const std::string kScene = "scene.shape.learn_shape";

class ShapesToLearn : public SingleLessonTest {
 protected:
  LearnShape* openSeed(uint32_t seed) { return openSeeded<LearnShape>(kScene, seed); }
  // Opens the first seed whose draw pleases pred and waits until the child may tap.
  template <class Pred>
  LearnShape* openOpen(Pred pred) {
    auto* l = openWhere<LearnShape>(kScene, pred);
    if (l) untilOpen();
    return l;
  }
  void tapAndWait(LearnShape& l, size_t i) {
    tapObject(l.shapes[i].tap);
    ASSERT_TRUE(advanceUntil([&] { return l.phase() != LessonPhase::busy; }, 10000));
  }
  // The shape names said on channel 3 since t.
  std::vector<std::string> namesSince(double t) const {
    std::vector<std::string> out;
    for (const auto& key : playedSince(3, t))
      if (key.rfind("shapes/", 0) == 0) out.push_back(key.substr(7));
    return out;
  }
};

}  // namespace

TEST_F(ShapesToLearn, ThreeDifferentKindsStandOnTheThreePlacesEachAsThreePicturesOnOneCentre) {
  std::set<std::string> kinds;
  std::set<double> firstDrawnAt;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    auto* l = openSeed(seed);
    ASSERT_NE(l, nullptr);
    expectShapeBoard(*l->content, l->board, 0.45, 0.4);
    ASSERT_EQ(l->shapes.size(), 3u);
    expectShapesAsDrawn(*l->content, l->shapes.all(), 0.5);
    std::set<std::string> mine;
    std::set<double> xs;
    for (const auto& e : l->shapes.all()) {
      mine.insert(e.shape);
      kinds.insert(e.shape);
      xs.insert(e.tap->x);
      EXPECT_DOUBLE_EQ(e.tap->y, 220);
    }
    EXPECT_EQ(mine.size(), 3u);
    EXPECT_EQ(xs, (std::set<double>{200, 400, 600}));
    firstDrawnAt.insert(l->shapes[0].tap->x);
    leaveLesson();
  }
  // Every kind comes up, and the first drawn is not always in one place.
  EXPECT_EQ(kinds, (std::set<std::string>{"circle", "rectangle", "square", "triangle", "hexagon", "pentagon",
                                          "star", "heart"}));
  EXPECT_EQ(firstDrawnAt.size(), 3u);
}

TEST_F(ShapesToLearn, ATapNamesTheShapeWhileItsTapPictureCrossFadesIntoTheFinishedOne) {
  setSoundLength("questions/voice_learn_shape", 4000);
  auto* l = openSeed(3);
  ASSERT_NE(l, nullptr);
  const std::string kind = l->shapes[1].shape;
  setSoundLength("shapes/" + kind, 700);
  const double did = sceneEventTime(kScene, "show", "did");
  rt->advanceTo(did + 2500 + 300);
  ASSERT_EQ(l->phase(), LessonPhase::open);
  ASSERT_TRUE(audio().isPlaying(2));
  rt->setFrameStep(1);
  const double tapped = rt->now();
  tapObject(l->shapes[1].tap);
  // The name cuts the question off.
  EXPECT_FALSE(audio().isPlaying(2));
  EXPECT_EQ(namesSince(tapped), std::vector<std::string>{kind});
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(hearts(*l->stage).size(), 5u);
  rt->advanceTo(tapped + 501);
  EXPECT_EQ(hearts(*l->stage).size(), 10u) << "five more every 500 ms";
  rt->advanceTo(tapped + 600);
  EXPECT_NEAR(l->shapes[1].tap->alpha(), 1 - 600.0 / 1200, 0.01);
  EXPECT_NEAR(l->shapes[1].finished->alpha(), 600.0 / 1200, 0.01);
  // No picture is tinted: the colours are the finished picture's own.
  EXPECT_EQ(l->shapes[1].finished->fill, (engine::Color{1, 1, 1, 1}));
  // While it turns, taps on it or on another shape reach nothing.
  tapObject(l->shapes[1].tap);
  tapObject(l->shapes[0].tap);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  rt->advanceTo(tapped + 1200 - 2);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_TRUE(l->shapes[1].tap->visible);
  rt->advanceTo(tapped + 1200 + 1);
  EXPECT_DOUBLE_EQ(l->shapes[1].finished->alpha(), 1);
  EXPECT_FALSE(l->shapes[1].tap->visible);
  EXPECT_DOUBLE_EQ(l->shapes[1].base->alpha(), 1);
  EXPECT_TRUE(l->shapes[1].base->visible);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_EQ(lessonEvents("burstStop").size(), 1u);
  // Once done it stays silent, and stays done.
  const double again = rt->now();
  tapObject(l->shapes[1].tap);
  rt->advance(100);
  EXPECT_TRUE(playedSince(3, again).empty());
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_FALSE(l->shapes[1].tap->visible);
  EXPECT_EQ(l->taps.doneCount(), 1u);
}

TEST_F(ShapesToLearn, DuringThePraiseAfterTheThirdTheLockStaysUpAndTheWalkComes3000MsAfterIt) {
  auto* l = openOpen([](const LearnShape&) { return true; });
  ASSERT_NE(l, nullptr);
  tapAndWait(*l, 2);
  tapAndWait(*l, 0);
  EXPECT_TRUE(lessonEvents("praise").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  tapAndWait(*l, 1);
  ASSERT_EQ(l->phase(), LessonPhase::celebrating);
  ASSERT_EQ(lessonEvents("praise").size(), 1u);
  EXPECT_TRUE(INIT.lockScene->visible);
  // The shapes and the lesson menu do nothing now.
  tapObject(l->shapes[0].base);
  tapObject(INIT.layerButton->btShowView);
  rt->advance(1600);
  EXPECT_FALSE(INIT.layerButton->isShow);
  EXPECT_EQ(lessonEvents("click").size(), 3u);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  const auto praise = lessonEvents("praise")[0];
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_NEAR(lessonEvents("count")[0].t, endOf(praise), 0.5);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 3000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

// The demonstration goes by the order drawn, so it is tried on a draw whose order on the board is another.
TEST_F(ShapesToLearn, TheDemonstrationNamesOnlyTheShapesLeftInTheOrderDrawnAndCountsNothing) {
  auto* l = openOpen([](const LearnShape& s) { return s.shapes[0].tap->x > s.shapes[2].tap->x; });
  ASSERT_NE(l, nullptr);
  const double touched = rt->now();
  tapAndWait(*l, 1);
  rt->advanceTo(touched + 40000 - 17);
  EXPECT_EQ(l->phase(), LessonPhase::open);
  rt->advanceTo(touched + 40000 + 17);
  ASSERT_EQ(l->phase(), LessonPhase::demonstrating);
  EXPECT_TRUE(INIT.lockScene->visible);
  // Its hearts come every 200 ms.
  const size_t before = hearts(*l->stage).size();
  rt->advance(201);
  EXPECT_EQ(hearts(*l->stage).size(), before + 5);
  rt->advance(200);
  EXPECT_EQ(hearts(*l->stage).size(), before + 10);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 20000));
  // The lock stayed up between the shapes.
  for (const auto& e : lessonEvents("lock")) EXPECT_FALSE(e.t > touched + 40000 && e.detail == "hidden");
  EXPECT_EQ(namesSince(touched + 1), (std::vector<std::string>{l->shapes[0].shape, l->shapes[2].shape}));
  EXPECT_EQ(lessonEvents("click").size(), 1u);  // the child's only
  const auto bursts = lessonEvents("burst");
  ASSERT_EQ(bursts.size(), 3u);
  EXPECT_NEAR(bursts[2].t - bursts[1].t, 500 + clipLength("shapes/" + l->shapes[0].shape), 0.5);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  for (const auto& e : l->shapes.all()) {
    EXPECT_DOUBLE_EQ(e.finished->alpha(), 1);
    EXPECT_FALSE(e.tap->visible);
  }
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(lessonEvents("praise")[0]) + 3000, 0.5);
}

