// Pictures matched to silhouettes: the cabinet and the silhouettes on slots 2, 4 and 6 standing on the top
// level's floor, fitted to their thing's size with a grey edge (triangles at 0.3 with a black one), the hidden
// pictures over them, the answers in an order of their own in the controls group that fades in with the bar,
// twins that each fly to their own silhouette on every screen shape, spent answers and taps while busy, a
// missing name, the solve and the demonstration that places only what is left.
#include "scene/shape/match_shape.hpp"

#include <set>

#include "class/init.hpp"
#include "scene/shape/shape_kit.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

const std::string kScene = "scene.shape.match_shape";

class SilhouetteTest : public SingleLessonTest {
 protected:
  // Fixes the three things by their row numbers, counted from 1 and allowed to repeat; nullopt
  // leaves the choice to the lesson. The scene is registered again on each call so that the new
  // rows reach the constructor.
  MatchShape* openWith(std::optional<std::array<int, 3>> rows) {
    engine::scenes().registerScene(kScene, [rows] { return std::make_unique<MatchShape>(rows); });
    open(kScene);
    return dynamic_cast<MatchShape*>(lesson());
  }
  MatchShape* openSeed(uint32_t seed) {
    // The seed must be set before the scene is opened, because the lesson draws its things and the
    // order of its answers as it is built.
    rt->random().reseed(seed);
    return openWith(std::nullopt);
  }
  // Taps answer i and waits until the lesson takes taps again, or celebrates.
  void tapAndWait(MatchShape& l, size_t i) {
    tapObject(l.pairs[i].answer);
    // Relies on the tap making the lesson busy at once; if a tap were ignored, the phase would
    // already satisfy this wait.
    ASSERT_TRUE(advanceUntil([&] { return l.phase() != LessonPhase::busy; }, 10000));
  }
};

// GoogleTest does not let TEST_F and TEST_P share a suite, so the plain tests have a fixture class
// of their own.
class Silhouettes : public SilhouetteTest {};

class SilhouettesOnScreens : public SilhouetteTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 public:
  // The parameter can already be read in the constructor, which sets the screen before SetUp runs.
  SilhouettesOnScreens() { screen = {GetParam().first, GetParam().second}; }
};

}  // namespace

TEST_F(Silhouettes, ThreeSilhouettesStandOnTheTopLevelFittedToTheirThingsWithTheAnswersBelowInTheirOwnOrder) {
  // These gather results over all 60 seeds: which things were drawn, where the first answer stood,
  // and whether a thing came twice in one lesson.
  std::set<int> rows;
  std::set<double> firstAnswerAt;
  bool twins = false;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    auto* l = openSeed(seed);
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(l->shelf);
    EXPECT_EQ(l->shelf->row().type, 1400);
    ASSERT_TRUE(l->shelf->slot);
    EXPECT_EQ(l->shelf->slot->size(), 14u);
    EXPECT_EQ(l->matched, 0);
    std::set<int> mine;
    for (size_t i = 0; i < 3; ++i) {
      const auto& p = l->pairs[i];
      SCOPED_TRACE(p.row);
      rows.insert(p.row);
      mine.insert(p.row);
      const auto& row = MatchShape::things()[static_cast<size_t>(p.row - 1)];
      EXPECT_EQ(p.kind, row.kind);
      // On slot 2, 4 or 6, its lower edge on the top level's floor.
      EXPECT_EQ(l->shelf->isShelfSlot(*p.silhouette), 2 * static_cast<int>(i) + 2);
      // The silhouettes stand 180 apart, at 240, 420 and 600.
      EXPECT_DOUBLE_EQ(p.silhouette->x, 240 + 180.0 * static_cast<double>(i));
      const auto b = p.silhouette->screenBounds();
      EXPECT_NEAR(b.yMax, 225.5, 1e-6);  // the cabinet 8 below the middle, clear of the question bar
      EXPECT_DOUBLE_EQ(p.silhouette->stroke.width, 2);
      // Triangles are built from their corner points at a fixed scale of 0.3, so they are checked
      // by those points and not by a fitted size.
      if (row.kind == "triangle") {
        EXPECT_EQ(p.silhouette->stroke.color, (engine::Color{0, 0, 0, 1}));
        EXPECT_DOUBLE_EQ(p.silhouette->xScale, 0.3);
        EXPECT_DOUBLE_EQ(p.silhouette->yScale, 0.3);
        auto poly = std::dynamic_pointer_cast<engine::Polygon>(p.silhouette);
        ASSERT_TRUE(poly);
        EXPECT_EQ(poly->points(), shapeKit::triangleCorners(row.triangle));
      } else {
        EXPECT_EQ(p.silhouette->stroke.color, (engine::Color{0.5, 0.5, 0.5, 1}));
        // A row may give its own size; otherwise the picture's size counts. Scaled by 0.36, a
        // thing 200 wide gets a silhouette 72 wide on the screen.
        const double w = row.size ? row.size->first : p.picture->width();
        const double h = row.size ? row.size->second : p.picture->height();
        EXPECT_NEAR(b.width(), w * 0.36, 1e-6);
        EXPECT_NEAR(b.height(), h * 0.36, 1e-6);
        // Comparing the two answers checks both directions: a circle row has a circle, and a row
        // of another kind has none.
        EXPECT_EQ(p.silhouette->kind() == engine::Kind::circle, row.kind == "circle");
      }
      // The picture over it, unseen until matched, and the answer of the same file below.
      EXPECT_EQ(p.picture->path(), row.picture);
      EXPECT_EQ(p.answer->path(), row.picture);
      // The hidden picture belongs to the content and the answer to the controls, so fading the
      // controls does not touch the picture.
      EXPECT_EQ(p.picture->parent(), l->content.get());
      EXPECT_DOUBLE_EQ(p.picture->xScale, 0.36);
      EXPECT_DOUBLE_EQ(p.picture->alpha(), 0);
      EXPECT_DOUBLE_EQ(p.picture->x, p.silhouette->x);
      EXPECT_DOUBLE_EQ(p.picture->y, p.silhouette->y);
      EXPECT_EQ(p.answer->parent(), l->controls.get());
      EXPECT_DOUBLE_EQ(p.answer->xScale, 0.5);
      EXPECT_DOUBLE_EQ(p.answer->y, 390);
      EXPECT_TRUE(p.answer->x == 260 || p.answer->x == 460 || p.answer->x == 660) << p.answer->x;
    }
    // A higher index is drawn further in front, so the picture appears over the cabinet once it is
    // shown.
    EXPECT_GT(l->content->indexOf(l->pairs[0].picture.get()), l->content->indexOf(l->shelf.get()));
    // Three different values out of three allowed places mean that no two answers overlap.
    EXPECT_EQ((std::set<double>{l->pairs[0].answer->x, l->pairs[1].answer->x, l->pairs[2].answer->x}).size(), 3u);
    firstAnswerAt.insert(l->pairs[0].answer->x);
    // Fewer than three different rows means that one thing was drawn for at least two pairs.
    if (mine.size() < 3) twins = true;
    EXPECT_DOUBLE_EQ(l->controls->alpha(), 0);
    leaveLesson();
  }
  EXPECT_EQ(rows.size(), 13u) << "every thing can be drawn";
  EXPECT_EQ(firstAnswerAt.size(), 3u) << "the answers' order is not the silhouettes'";
  EXPECT_TRUE(twins) << "a thing can be drawn for two pairs";
}

TEST_F(Silhouettes, TheAnswersFadeInWithTheQuestionBarsSlide) {
  auto* l = openWith(std::array<int, 3>{1, 6, 11});
  const double did = sceneEventTime(kScene, "show", "did");
  // The fade runs from 1500 to 2000 ms after the show. The checks at its ends keep 20 ms away, a
  // little more than a frame, and 1750 is its middle.
  rt->advanceTo(did + 1500 - 20);
  EXPECT_DOUBLE_EQ(l->controls->alpha(), 0);
  rt->advanceTo(did + 1750);
  EXPECT_NEAR(l->controls->alpha(), 0.5, 0.05);
  rt->advanceTo(did + 2000 + 20);
  EXPECT_DOUBLE_EQ(l->controls->alpha(), 1);
}

TEST_P(SilhouettesOnScreens, TwinAnswersEachFlyOntoTheirOwnSilhouetteAndOnlyTheNextTapCounts) {
  setSoundLength("shapes/circle", 800);
  // All three answers show the same picture, so a lesson that told pairs apart by their file would
  // send an answer to the wrong silhouette.
  auto* l = openWith(std::array<int, 3>{3, 3, 3});
  ASSERT_NE(l, nullptr);
  untilOpen();
  rt->setFrameStep(1);
  // The taps do not follow the order of the pairs, so placing them simply from left to right would
  // fail.
  for (size_t i : {size_t{2}, size_t{0}, size_t{1}}) {
    SCOPED_TRACE(i);
    const auto& p = l->pairs[i];
    const double tapped = rt->now();
    const size_t clicks = lessonEvents("click").size();
    tapObject(p.answer);
    EXPECT_TRUE(INIT.lockScene->visible);
    EXPECT_EQ(lessonEvents("click").size(), clicks + 1);
    // Halfway through the 500 ms flight, with the tapped answer still visible and therefore tapped
    // again below.
    rt->advanceTo(tapped + 250);
    // A tap during the flight, on it or on another answer, does nothing.
    for (const auto& q : l->pairs)
      if (q.answer->visible) tapObject(q.answer);
    EXPECT_EQ(lessonEvents("click").size(), clicks + 1);
    rt->advanceTo(tapped + 500 + 1);
    EXPECT_DOUBLE_EQ(p.answer->xScale, 0.36);
    // The answer and the silhouette have different parents, so they are compared by their centres
    // on the screen.
    const auto landed = LessonFrame::screenCentre(*p.answer);
    const auto target = LessonFrame::screenCentre(*p.silhouette);
    EXPECT_NEAR(landed.x, target.x, 1e-6);
    EXPECT_NEAR(landed.y, target.y, 1e-6);
    EXPECT_FALSE(p.answer->visible);
    EXPECT_DOUBLE_EQ(p.picture->alpha(), 1);
    EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{"shapes/circle"});
    // The log is not cleared between rounds, so the clicks so far must equal the answers placed so
    // far.
    EXPECT_EQ(l->matched, static_cast<int>(lessonEvents("click").size()));
    // Its twins' pictures stay hidden until their own answers land.
    for (const auto& q : l->pairs)
      if (q.answer->visible) {
        EXPECT_DOUBLE_EQ(q.picture->alpha(), 0);
      }
    // The third match leads to the praise instead of opening the lesson again, so the checks below
    // do not apply to it.
    if (l->matched == 3) break;
    // The flight of 500 ms, the name of 800 and a pause of 200 keep the lesson locked until 1500
    // ms after the tap; it is checked 2 ms on either side.
    rt->advanceTo(tapped + 500 + 800 + 200 - 2);
    EXPECT_TRUE(INIT.lockScene->visible);
    rt->advanceTo(tapped + 500 + 800 + 200 + 2);
    EXPECT_EQ(l->phase(), LessonPhase::open);
    EXPECT_FALSE(INIT.lockScene->visible);
    // A placed answer cannot be tapped again (it is gone).
    EXPECT_FALSE(p.answer->visible);
  }
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  ASSERT_EQ(lessonEvents("praise").size(), 1u);
  const auto praise = lessonEvents("praise")[0];
  EXPECT_NEAR(praise.t, lessonEvents("click").back().t + 500 + 800 + 200, 1.5);
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_NEAR(lessonEvents("count")[0].t, endOf(praise), 1.5);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 3000, 1.5);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SilhouettesOnScreens,
                         ::testing::Values(std::pair{800, 480}, std::pair{1024, 768}, std::pair{1920, 1080}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the sizes are joined with an x, as in 800x480.
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

TEST_F(Silhouettes, WithoutTheNameTheNextTapIsTaken200MsAfterTheFlight) {
  // A length of 0 stands for the missing name, which leaves just the flight and the pause: 500 +
  // 200 = 700 ms.
  setSoundLength("shapes/rectangle", 0);
  auto* l = openWith(std::array<int, 3>{4, 9, 2});
  untilOpen();
  rt->setFrameStep(1);
  const double tapped = rt->now();
  tapAndWait(*l, 1);
  EXPECT_NEAR(rt->now(), tapped + 500 + 200, 1.5);
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_DOUBLE_EQ(l->pairs[1].picture->alpha(), 1);
}

TEST_F(Silhouettes, TheDemonstrationPlacesOnlyTheAnswersLeftInPairOrderAndCountsNothing) {
  setSoundLength("shapes/square", 500);
  setSoundLength("shapes/triangle", 700);
  setSoundLength("shapes/circle", 600);
  auto* l = openWith(std::array<int, 3>{2, 7, 13});
  untilOpen();
  const double touched = rt->now();
  // The middle answer, a triangle, is placed by the child, so the demonstration has to skip over
  // it from the first pair to the third.
  tapAndWait(*l, 1);
  rt->advanceTo(touched + 40000 + 17);
  ASSERT_EQ(l->phase(), LessonPhase::demonstrating);
  const double started = rt->now();
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  std::vector<std::string> said;
  // Keeps only the keys that begin with shapes/, so that other sounds do not upset the order of
  // the names.
  for (const auto& key : playedSince(3, touched + 1))
    if (key.rfind("shapes/", 0) == 0) said.push_back(key);
  EXPECT_EQ(said, (std::vector<std::string>{"shapes/triangle", "shapes/square", "shapes/circle"}));
  EXPECT_EQ(lessonEvents("click").size(), 1u);  // the child's only
  for (const auto& p : l->pairs) {
    EXPECT_DOUBLE_EQ(p.picture->alpha(), 1);
    EXPECT_FALSE(p.answer->visible);
  }
  EXPECT_EQ(l->matched, 3);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  const auto praise = lessonEvents("praise")[0];
  // Two flights, each followed by its name and 200 ms.
  EXPECT_NEAR(praise.t, started + (500 + 500 + 200) + (500 + 600 + 200), 20);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 2000, 0.5);
}

TEST_F(Silhouettes, ATapDuringTheQuestionCutsItOnlyWhenTheNameStartsAfterTheFlight) {
  // Long enough to be still speaking when the flight ends, so silence at that point means that it
  // was cut and not that it ran out.
  setSoundLength("questions/voice_match_shape", 4000);
  auto* l = openWith(std::array<int, 3>{5, 10, 12});
  const double did = sceneEventTime(kScene, "show", "did");
  rt->advanceTo(did + 2500 + 200);
  ASSERT_TRUE(audio().isPlaying(2));
  rt->setFrameStep(1);
  const double t = rt->now();
  tapObject(l->pairs[0].answer);
  // At 480 ms the flight is not over and the question still speaks; at 502 ms the name has taken
  // its place.
  rt->advanceTo(t + 480);
  EXPECT_TRUE(audio().isPlaying(2));
  rt->advanceTo(t + 502);
  EXPECT_FALSE(audio().isPlaying(2));
  EXPECT_EQ(playedSince(3, t), std::vector<std::string>{"shapes/square"});
}

