// Shapes laid over pictures of things: the two different pictures and their outlines as each lesson's rule
// sizes them (a wide picture a wide rectangle, the square lesson its picture's proportions, the triangles
// from their corners, the high one lifted in either place), the board of the triangle lesson, a tap's name
// and fade, spent pictures, the lock through the praise, the demonstration that finishes only what is left
// and counts nothing, and a missing name voice.
#include "scene/shape/shape_outlines.hpp"

#include <set>

#include "class/init.hpp"
#include "scene/shape/shape_kit.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

// The entries point at the lesson objects themselves, not at copies, because the first test picks
// out the circle and rectangle lessons by comparing addresses.
const OutlineMember* const kMembers[] = {&kLearnCircle, &kLearnRectangle, &kLearnSquare, &kLearnTriangle};

class OutlinesOverPictures : public SingleLessonTest {
 protected:
  // The lesson's factory is registered under the scene's own name just before opening, so the
  // scene is built with these numbers. It holds m by reference, so m must outlive the
  // registration, as the kLearn objects do; numbers is copied. The result is null if the lesson on
  // screen is of another type.
  ShapeOutlines* openWith(const OutlineMember& m, std::optional<std::array<int, 2>> numbers) {
    const std::string scene(m.row.scene);
    engine::scenes().registerScene(scene, [&m, numbers] { return std::make_unique<ShapeOutlines>(m, numbers); });
    open(scene);
    return dynamic_cast<ShapeOutlines*>(lesson());
  }
  // Reseeding comes before opening, so that what the lesson draws while it is built follows from
  // the seed and a failing seed can be repeated.
  ShapeOutlines* openSeed(const OutlineMember& m, uint32_t seed) {
    rt->random().reseed(seed);
    return openWith(m, std::nullopt);
  }
  // Taps thing i and waits until the lesson takes taps again, or celebrates.
  void tapAndWait(ShapeOutlines& l, size_t i) {
    tapObject(l.things[i].picture);
    // A failed assertion here ends only this helper, not the calling test, so a test that depends
    // on the phase reached checks it again itself.
    ASSERT_TRUE(advanceUntil([&] { return l.phase() != LessonPhase::busy; }, 10000));
  }
  // An object that is not a direct child gives the number of children, one past the last index.
  static size_t indexIn(const engine::Group& g, const std::shared_ptr<engine::DisplayObject>& o) {
    const auto& c = g.children();
    return static_cast<size_t>(std::find(c.begin(), c.end(), o) - c.begin());
  }
};

// The outline's drawn width and height as the lesson's rule gives them for a picture w x h at 0.75.
struct Expected {
  double w, h;
};
Expected expectedSize(const OutlineMember& m, int number, double w, double h) {
  switch (m.outline) {
    case OutlineMember::Outline::circle:
      // The circle follows the picture's width alone. A picture 200 x 120 is shown 150 x 90, so
      // its circle is 146 across, while a rectangle would be 146 x 86, 2 px inside each edge.
      return {w * 0.75 - 4, w * 0.75 - 4};
    case OutlineMember::Outline::rectangle:
      return {w * 0.75 - 4, h * 0.75 - 4};
    case OutlineMember::Outline::triangle: {
      // The limits start inverted, so the first corner replaces all four of them.
      double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
      for (auto p : shapeKit::triangleCorners(number)) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      }
      // The corners are in the picture's unscaled measure, so their box is only scaled, with no 4
      // px taken off.
      return {(x1 - x0) * 0.75, (y1 - y0) * 0.75};
    }
  }
  return {0, 0};
}

}  // namespace

TEST_F(OutlinesOverPictures, TwoDifferentPicturesOfTheKindEachWithItsOwnUnseenOutlineSizedByTheLessonsRule) {
  for (const OutlineMember* m : kMembers) {
    SCOPED_TRACE(std::string(m->row.scene));
    // These sets and flags gather over all 30 seeds of one lesson and are judged after the loop,
    // since a single visit cannot show the whole range of draws.
    std::set<int> seen;
    std::set<int> leftNumbers;
    bool sameColour = false, otherColour = false, wide = false, tall = false;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      auto* l = openSeed(*m, seed);
      ASSERT_NE(l, nullptr);
      EXPECT_NE(l->things[0].number, l->things[1].number);
      leftNumbers.insert(l->things[0].number);
      if (m->board) {
        ASSERT_TRUE(l->board);
        // As the first child the board is drawn below everything else in the content.
        EXPECT_EQ(l->content->children().front(), l->board);
        EXPECT_EQ(l->board->path(), "images/scene/other/board.png");
        EXPECT_DOUBLE_EQ(l->board->x, 400);
        // A little lower and shorter than its picture, its frame clear of the question bar.
        EXPECT_DOUBLE_EQ(l->board->y, 241);
        EXPECT_DOUBLE_EQ(l->board->xScale, 1);
        EXPECT_DOUBLE_EQ(l->board->yScale, 0.95);
      } else {
        EXPECT_FALSE(l->board);
      }
      for (size_t i = 0; i < 2; ++i) {
        const auto& th = l->things[i];
        EXPECT_GE(th.number, 1);
        EXPECT_LE(th.number, m->pictures);
        seen.insert(th.number);
        EXPECT_EQ(th.picture->path(), shapeKit::thingPicture(m->kind, th.number));
        // The two places are x 250 and x 550, whichever pictures are drawn.
        EXPECT_DOUBLE_EQ(th.picture->x, 250 + 300.0 * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(th.picture->y, 220);
        EXPECT_DOUBLE_EQ(th.picture->xScale, 0.75);
        EXPECT_DOUBLE_EQ(th.picture->yScale, 0.75);
        // Just above its picture, unseen, black-edged 2 px.
        EXPECT_EQ(indexIn(*l->content, th.outline), indexIn(*l->content, th.picture) + 1);
        EXPECT_DOUBLE_EQ(th.outline->alpha(), 0);
        EXPECT_EQ(th.outline->stroke.color, (engine::Color{0, 0, 0, 1}));
        EXPECT_DOUBLE_EQ(th.outline->stroke.width, 2);
        // Drawn on screen (factors 1) where and as large as the rule says.
        const double pw = th.picture->width(), ph = th.picture->height();
        // The picture's size is passed unscaled; expectedSize applies the 0.75 itself.
        const Expected e = expectedSize(*m, th.number, pw, ph);
        const auto b = th.outline->screenBounds();
        EXPECT_NEAR(b.width(), e.w, 1e-6);
        EXPECT_NEAR(b.height(), e.h, 1e-6);
        // Only triangle picture 4 is lifted, so the middle of its outline is expected at y 210
        // instead of 220. Number 4 in the other lessons gets no lift.
        const double lift = (m->outline == OutlineMember::Outline::triangle && th.number == 4) ? 10 : 0;
        EXPECT_NEAR((b.xMin + b.xMax) / 2, th.picture->x, 1e-6);
        EXPECT_NEAR((b.yMin + b.yMax) / 2, 220 - lift, 1e-6);
        if (pw > ph) wide = true;
        if (ph > pw) tall = true;
      }
      const auto c0 = l->things[0].outline->fill, c1 = l->things[1].outline->fill;
      (c0 == c1 ? sameColour : otherColour) = true;
      EXPECT_EQ(l->bar->text, m->text);
      EXPECT_EQ(l->bar->file, "voice_learn_shape_like");
      ASSERT_TRUE(l->bar->file2);
      EXPECT_EQ(l->bar->file2->learn, m->kind);
      EXPECT_EQ(l->bar->file2->type, "shapes");
      EXPECT_DOUBLE_EQ(l->bar->txt->fontSize(), m->row.fontSize);
      leaveLesson();
    }
    // With each number already held between 1 and the number of pictures, a set of that size means
    // that none was left out.
    EXPECT_EQ(static_cast<int>(seen.size()), m->pictures) << "every picture of the folder is drawn";
    // More than one number on the left shows that the first place is not tied to one picture.
    EXPECT_GT(leftNumbers.size(), 1u);
    EXPECT_TRUE(otherColour);
    if (m == &kLearnCircle) {
      EXPECT_TRUE(sameColour) << "the two colours are drawn apart, so they may match";
    }
    // The rectangle lesson has wide and tall things, and its outlines follow them.
    if (m == &kLearnRectangle) {
      EXPECT_TRUE(wide && tall);
    }
  }
}

TEST_F(OutlinesOverPictures, TheHighTrianglesMiddleIsTenAboveItsPictureOnTheLeftAndOnTheRight) {
  // The pairs put picture 4 on the left, on the right and nowhere, and together they cover all
  // four triangles.
  for (const auto numbers : {std::array<int, 2>{4, 1}, std::array<int, 2>{2, 4}, std::array<int, 2>{3, 2}}) {
    auto* l = openWith(kLearnTriangle, numbers);
    ASSERT_NE(l, nullptr);
    for (const auto& th : l->things) {
      SCOPED_TRACE(th.number);
      auto poly = std::dynamic_pointer_cast<engine::Polygon>(th.outline);
      ASSERT_TRUE(poly);
      // The points stay as the corners were given; size on screen comes from the polygon's own
      // scale of 0.75.
      EXPECT_EQ(poly->points(), shapeKit::triangleCorners(th.number));
      EXPECT_DOUBLE_EQ(poly->x, th.picture->x);
      EXPECT_DOUBLE_EQ(poly->y, th.number == 4 ? 210 : 220);
      EXPECT_DOUBLE_EQ(poly->xScale, 0.75);
      EXPECT_DOUBLE_EQ(poly->yScale, 0.75);
    }
    leaveLesson();
  }
  // The corners of each triangle picture, and the middles of their boxes.
  const std::vector<std::pair<int, engine::Point>> middles{{1, {0, 0}}, {2, {0, 0}}, {3, {-2, -5.5}}, {4, {0.5, -12}}};
  // The corners of 3 and 4 are not centred on their origin, yet the first test finds the middle of
  // the box exactly at the polygon's position. For picture 4 that is y 210, not 210 - 12 * 0.75 =
  // 201, so a polygon's x and y place the middle of its box, and no offset may be added for it.
  for (const auto& [n, mid] : middles) {
    EXPECT_EQ(shapeKit::triangleCorners(n).size(), 3u);
    EXPECT_DOUBLE_EQ(shapeKit::middleOf(shapeKit::triangleCorners(n)).x, mid.x) << n;
    EXPECT_DOUBLE_EQ(shapeKit::middleOf(shapeKit::triangleCorners(n)).y, mid.y) << n;
  }
}

TEST_F(OutlinesOverPictures, ATapSaysTheShapeWhileItsOutlineFadesInThenOnlyTheOtherPictureAnswers) {
  setSoundLength("shapes/square", 700);
  auto* l = openWith(kLearnSquare, std::array<int, 2>{5, 2});
  untilOpen();
  // Frames of 1 ms let the checks stand right beside the moments when something changes.
  rt->setFrameStep(1);
  const double tapped = rt->now();
  tapObject(l->things[1].picture);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(lessonEvents("burst").size(), 1u);
  EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{"shapes/square"});
  EXPECT_EQ(hearts(*l->stage).size(), 5u);
  rt->advanceTo(tapped + 501);
  EXPECT_EQ(hearts(*l->stage).size(), 10u) << "five more hearts every 500 ms";
  rt->advanceTo(tapped + 600);
  // The fade lasts the name's 700 ms plus 500, so 1200 in all; halfway, at 600, the outline has
  // reached 0.4 of its final 0.8.
  EXPECT_NEAR(l->things[1].outline->alpha(), 0.8 * 600 / 1200, 0.01);
  EXPECT_DOUBLE_EQ(l->things[0].outline->alpha(), 0);
  EXPECT_DOUBLE_EQ(l->things[1].picture->alpha(), 1) << "the picture itself does not change";
  // This tap falls while the lesson is locked; the click count taken further down is still one.
  tapObject(l->things[1].picture);
  // The unlocking is caught between 1198 ms, still locked, and 1201 ms, open again.
  rt->advanceTo(tapped + 1200 - 2);
  EXPECT_TRUE(INIT.lockScene->visible);
  rt->advanceTo(tapped + 1200 + 1);
  EXPECT_DOUBLE_EQ(l->things[1].outline->alpha(), 0.8);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_EQ(lessonEvents("burstStop").size(), 1u);
  // A done picture stays silent.
  const double again = rt->now();
  tapObject(l->things[1].picture);
  EXPECT_TRUE(playedSince(3, again).empty());
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(l->taps.doneCount(), 1u);

  // The second: the lock stays on through the praise, and nothing answers then.
  tapAndWait(*l, 0);
  ASSERT_EQ(l->phase(), LessonPhase::celebrating);
  EXPECT_TRUE(INIT.lockScene->visible);
  ASSERT_EQ(lessonEvents("praise").size(), 1u);
  // Neither a spent picture nor the layer button may answer during the praise: the clicks stay at
  // two, one for each picture, and the button's layer stays closed.
  tapObject(l->things[0].picture);
  tapObject(INIT.layerButton->btShowView);
  EXPECT_EQ(lessonEvents("click").size(), 2u);
  EXPECT_FALSE(INIT.layerButton->isShow);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  const auto praise = lessonEvents("praise")[0];
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  // The visit is counted when the praise ends, and the scene changes 2000 ms after that.
  EXPECT_NEAR(lessonEvents("count")[0].t, endOf(praise), 0.5);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 2000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(OutlinesOverPictures, TheDemonstrationAfterOneTapDoesOnlyTheOtherWithQuickerHeartsAndCountsNothing) {
  setSoundLength("shapes/circle", 600);
  auto* l = openWith(kLearnCircle, std::array<int, 2>{3, 7});
  untilOpen();
  const double touched = rt->now();
  tapAndWait(*l, 0);
  // The demonstration comes 40000 ms after the child's last tap; the extra 17 ms leave room for
  // one frame.
  rt->advanceTo(touched + 40000 + 17);
  ASSERT_EQ(l->phase(), LessonPhase::demonstrating);
  rt->setFrameStep(1);
  const double started = rt->now();
  EXPECT_EQ(lessonEvents("burst").size(), 2u);
  // Hearts are compared with the number at this moment, so any left from the child's tap do not
  // disturb the check.
  const size_t before = hearts(*l->stage).size();
  rt->advanceTo(started + 201);
  EXPECT_EQ(hearts(*l->stage).size(), before + 5) << "five more hearts every 200 ms";
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  std::vector<std::string> said;
  // Starting 1 ms after the touch leaves out the name spoken for the child's own tap, and the
  // prefix leaves out clips that are not shape names.
  for (const auto& key : playedSince(3, touched + 1))
    if (key.rfind("shapes/", 0) == 0) said.push_back(key);
  EXPECT_EQ(said, (std::vector<std::string>{"shapes/circle"})) << "only the right one is said again";
  EXPECT_EQ(lessonEvents("click").size(), 1u);  // the child's only
  EXPECT_DOUBLE_EQ(l->things[1].outline->alpha(), 0.8);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  const auto praise = lessonEvents("praise")[0];
  // The demonstrated outline takes 600 ms of voice plus 500, so the praise is due 1100 ms after
  // the start, give or take a frame.
  EXPECT_NEAR(praise.t, started + 500 + 600, 17);
  // The scene changes 3000 ms after this praise, against 2000 when the child solves the lesson.
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 3000, 0.5);
}

TEST_F(OutlinesOverPictures, WithoutTheNameVoiceAnOutlineFadesInOver500Ms) {
  // A length of 0 stands for the missing voice, which leaves only the fixed 500 ms of the fade.
  setSoundLength("shapes/triangle", 0);
  auto* l = openWith(kLearnTriangle, std::array<int, 2>{1, 4});
  untilOpen();
  rt->setFrameStep(1);
  const double tapped = rt->now();
  tapAndWait(*l, 1);
  // The end of the burst marks the end of the fade, as in the tap test.
  EXPECT_NEAR(lessonEvents("burstStop")[0].t, tapped + 500, 1.5);
  EXPECT_DOUBLE_EQ(l->things[1].outline->alpha(), 0.8);
  EXPECT_EQ(l->phase(), LessonPhase::open);
}

TEST_F(OutlinesOverPictures, ATapDuringTheQuestionCutsItAndSaysTheShape) {
  setSoundLength("questions/voice_learn_shape_like", 3000);
  auto* l = openWith(kLearnRectangle, std::array<int, 2>{1, 2});
  const double did = sceneEventTime("scene.shape.learn_rectangle", "show", "did");
  // The test does not wait for the lesson to open, because the tap has to land while the question
  // is still playing on channel 2; the 3000 ms clip leaves time for that.
  rt->advanceTo(did + 2500 + 200);
  ASSERT_TRUE(audio().isPlaying(2));
  const double t = rt->now();
  tapObject(l->things[0].picture);
  // The question stops in the same moment as the tap, without a frame being run in between, and
  // the name starts on channel 3.
  EXPECT_FALSE(audio().isPlaying(2));
  EXPECT_EQ(playedSince(3, t), std::vector<std::string>{"shapes/rectangle"});
}

