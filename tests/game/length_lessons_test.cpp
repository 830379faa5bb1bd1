// The length lessons: the ruler showing exactly its first L px, the pencil spanning L px in one colour, the
// long and short pictures; the draws of every lesson (lengths, kinds, rows); both left ends on one line and
// the first thing always the longer, also between two different kinds; the teaching lesson's steps in
// either order and its demonstration of what is left; the quizzes' sentences, judged only when said, the
// right tap dimming the other and the demonstration fading it out; the quiz that is built but never played.
#include <algorithm>
#include <map>
#include <set>

#include "class/init.hpp"
#include "engine/mask.hpp"
#include "engine/render/renderer.hpp"
#include "scene/registry.hpp"
#include "scene/size/find_longer_shorter.hpp"
#include "scene/size/learn_longer_shorter.hpp"
#include "source/dataMap.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;
using lengthThing::Kind;

namespace {

const std::string kLearn = "scene.size.learn_longer_shorter";
const std::string kFind = "scene.size.find_longer_shorter";
const std::string kFindMore = "scene.size.find_more_longer_shorter";

// Shared fixture: SetUp gives each voice a fixed length, and the open helpers register a factory
// with a chosen pair, so a test works on known lengths and rows instead of a random draw and can
// predict every time to the millisecond.
class LengthLessons : public SingleLessonTest {
 protected:
  void SetUp() override {
    SingleLessonTest::SetUp();
    // The lengths are chosen so that each sentence sums to its own duration. "this", "one" and
    // "is_longer" make 300 + 200 + 500 = 1000, with "is_shorter" 1100. Changing one here shifts
    // the expected times written out in the tests and the quiz cases below.
    setSoundLength("learns/this_is_the_longer_item", 1000);
    setSoundLength("learns/this_is_the_shorter_item", 800);
    setSoundLength("learns/this", 300);
    setSoundLength("learns/one", 200);
    setSoundLength("learns/is_longer", 500);
    setSoundLength("learns/is_shorter", 600);
    setSoundLength("schools/ruler", 400);
    setSoundLength("foods/loaves_of_bread", 700);
  }
  LearnLongerShorter* openLearn(lengthThing::PairDraw pair) {
    // The pair is captured by value because the factory runs when the scene is opened and stays in
    // the registry after this helper has returned.
    engine::scenes().registerScene(kLearn, [pair] { return std::make_unique<LearnLongerShorter>(pair); });
    open(kLearn);
    return dynamic_cast<LearnLongerShorter*>(lesson());
  }
  // Opens either quiz, since the scene name comes from the set's own row. asked counts from 1: 1
  // asks for the first, longer thing and 2 for the second, shorter one.
  FindLongerShorter* openFind(const LengthQuizSet& set, lengthThing::PairDraw pair, int asked) {
    const std::string scene(set.row->scene);
    // The set is captured by reference, so it must outlive the registered factory. The callers
    // pass the global sets; a local one would dangle at the next open.
    engine::scenes().registerScene(scene, [&set, pair, asked] {
      return std::make_unique<FindLongerShorter>(set, pair, asked);
    });
    open(scene);
    return dynamic_cast<FindLongerShorter*>(lesson());
  }
  // The pair of one kind as the lessons draw it: L long and L - shorter, or the long and the short picture.
  static lengthThing::PairDraw pairOf(Kind first, Kind second, double length, double shorter, bool swapRows = false) {
    // Sizes mean two things: px for a kind drawn to length, a picture number for the rest.
    // pairOf(ruler, bread, 450, 150) gives 450 and 1, while pairOf(bread, ruler, 450, 150) gives 2
    // and 300.
    lengthThing::PairDraw d{.first = first, .second = second};
    d.firstSize = lengthThing::drawnToLength(first) ? length : 2;
    d.secondSize = lengthThing::drawnToLength(second) ? length - shorter : 1;
    // The rows start from PairDraw's defaults, which put the first thing above; swapping them
    // moves only the rows, so the first thing stays the longer.
    if (swapRows) std::swap(d.firstRow, d.secondRow);
    return d;
  }
  // Suits taps that make the lesson busy at once: if the tap is ignored, the wait ends
  // immediately. A failed ASSERT here leaves just this helper, and the calling test goes on.
  void tapAndWait(LessonFrame& l, const std::shared_ptr<engine::DisplayObject>& o) {
    tapObject(o);
    ASSERT_TRUE(advanceUntil([&] { return l.phase() != LessonPhase::busy; }, 10000));
  }
  // A thing's ends on the stage and how far they lie from the design point x.
  static engine::Bounds box(const lengthThing::Thing& t) { return t.group->screenBounds(); }
};

// The row of the 800 x 480 target through y, as drawn: true where a pixel is not the black background.
std::vector<bool> drawnAlong(const engine::DisplayObject& root, int y) {
  auto r = engine::render::Renderer::offscreen();
  r->drawFrame(root);
  auto px = r->readPixels();
  std::vector<bool> row(800);
  // The mask drops the top byte, so only the colour decides. A black pixel of the thing itself
  // would count as background too, so the row has to be one that crosses no black.
  for (int x = 0; x < 800; ++x) row[size_t(x)] = (px[size_t(y) * 800 + size_t(x)] & 0xffffff) != 0;
  return row;
}

}  // namespace

TEST_F(LengthLessons, ARulerShowsExactlyItsFirstLPxFromItsLeftEnd) {
  // Each length is drawn afresh in its own root; the longest, 600, still fits in the 800 px row
  // with background to its right.
  for (double length : {200.0, 250.0, 450.0, 600.0}) {
    SCOPED_TRACE(length);
    auto root = engine::newGroup();
    auto ruler = lengthThing::build(Kind::ruler, length);
    root->add(ruler);
    // The group is placed by its centre: the ruler's left end at x 0 and its top at y 0 of the target.
    ruler->x = ruler->width() / 2;
    ruler->y = ruler->height() / 2;
    const auto row = drawnAlong(*root, 45);
    const int l = int(length);
    EXPECT_TRUE(row[1]);
    EXPECT_TRUE(row[size_t(l) / 2]);
    EXPECT_TRUE(row[size_t(l) - 2]);
    EXPECT_FALSE(row[size_t(l) + 1]) << "the ruler shows past its length";
    // The count catches what the single probes miss, such as a gap in the middle or one extra
    // column at the end: for 250 there must be exactly 250 drawn pixels.
    EXPECT_EQ(std::count(row.begin(), row.end(), true), l);
  }
}

TEST_F(LengthLessons, APencilSpansLPxAndItsBodyAndLeadTakeOneColourTheWoodNone) {
  for (double length : {200.0, 350.0, 600.0}) {
    SCOPED_TRACE(length);
    auto pencil = lengthThing::build(Kind::pencil, length);
    // The child order matters beyond this test: the colour test below reads the body as child(1).
    ASSERT_EQ(pencil->numChildren(), 3u);
    const engine::Bounds b = pencil->localBox();
    EXPECT_DOUBLE_EQ(b.xMin, 0);
    EXPECT_DOUBLE_EQ(b.xMax, length);
    EXPECT_DOUBLE_EQ(b.yMin, 0);
    auto wood = pencil->child(0), body = pencil->child(1), lead = pencil->child(2);
    EXPECT_EQ(wood->name, "wood");
    EXPECT_EQ(body->name, "body");
    EXPECT_EQ(lead->name, "lead");
    // The body is stretched by xScale, so its left end has to be worked out as scaled edge plus
    // position; it must land on 0, the pencil's own left end.
    EXPECT_DOUBLE_EQ(body->localBox().xMin * body->xScale + body->x, 0);
    // The body stops where the point begins. The point keeps one width for every length, so a
    // longer pencil gets a longer body, not a longer tip.
    EXPECT_DOUBLE_EQ(body->x + body->width() * body->xScale, length - lengthThing::kPencilPoint);
    // Wood and lead are placed rather than stretched, so position plus right edge is enough here,
    // and both must end at the full length.
    for (const auto& point : {wood, lead}) EXPECT_DOUBLE_EQ(point->x + point->localBox().xMax, length);
    EXPECT_EQ(body->fill, lead->fill);
    // A default Color is the untinted fill. The wood has to keep it, while the body must differ
    // from it, or the equality of body and lead would also hold for a pencil that was never
    // coloured.
    EXPECT_EQ(wood->fill, (engine::Color{}));
    EXPECT_NE(body->fill, (engine::Color{}));
  }
}

TEST_F(LengthLessons, TwoPencilsDrawTheirColoursEachFromTheTenColours) {
  std::set<std::tuple<double, double, double>> colours;
  int same = 0, differ = 0;
  // If the colours are equally likely, 400 draws miss one of the ten with negligible chance. About
  // 20 of the 200 pairs should match, so both counters being above zero shows that the two draws
  // neither copy nor avoid each other.
  for (int i = 0; i < 200; ++i) {
    auto a = lengthThing::build(Kind::pencil, 500)->child(1)->fill;
    auto b = lengthThing::build(Kind::pencil, 300)->child(1)->fill;
    colours.insert({a.r, a.g, a.b});
    colours.insert({b.r, b.g, b.b});
    (a == b ? same : differ) += 1;
  }
  EXPECT_EQ(colours.size(), 10u);
  EXPECT_GT(same, 0);
  EXPECT_GT(differ, 0);
}

TEST_F(LengthLessons, TheOtherKindsAreTheirLongOrShortPictureAtHalfSize) {
  for (Kind k : {Kind::bread, Kind::crayon, Kind::eraser})
    for (int size : {1, 2}) {
      // For these kinds the size is no length but the number in the file name: 2 is the long
      // picture and 1 the short one.
      auto g = lengthThing::build(k, size);
      ASSERT_EQ(g->numChildren(), 1u);
      auto p = std::dynamic_pointer_cast<engine::Picture>(g->child(0));
      ASSERT_TRUE(p);
      EXPECT_EQ(p->path(), "images/scene/compare/" + lengthThing::kindName(k) + std::to_string(size) + ".png");
      EXPECT_DOUBLE_EQ(p->xScale, 0.5);
      EXPECT_DOUBLE_EQ(p->yScale, 0.5);
    }
}

// What one lesson's rule should produce. The ranges are in px, inclusive, in steps of 10; kinds is
// how many kinds the rule draws from, and rowsDrawn tells whether the rows are random or the first
// thing stays above.
struct RuleCase {
  const char* name;
  const lengthThing::PairRule* rule;
  int lengthFrom, lengthTo, shorterFrom, shorterTo;
  size_t kinds;
  bool twoKinds, rowsDrawn;
};

TEST_F(LengthLessons, EachLessonDrawsItsLengthsKindsAndRows) {
  const RuleCase cases[] = {
      {"teaching", &LearnLongerShorter::kRule, 450, 600, 100, 250, 5, false, false},
      {"quiz", &kFindLongerShorter.rule, 450, 600, 100, 200, 5, false, true},
      {"quiz of two kinds", &kFindMoreLongerShorter.rule, 400, 500, 100, 200, 4, true, true},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<double> lengths, shorter;
    std::set<std::pair<Kind, Kind>> pairs;
    int upper = 0;
    // The draws are random, so the checks after the loop rely on 1500 of them being enough to show
    // both ends of each range and every value between.
    for (int i = 0; i < 1500; ++i) {
      const auto d = lengthThing::drawPair(*c.rule);
      pairs.insert({d.first, d.second});
      // A rule gives either two equal kinds or two different ones on every draw, never a mixture.
      EXPECT_EQ(d.first != d.second, c.twoKinds);
      for (auto [kind, size, isFirst] : {std::tuple{d.first, d.firstSize, true}, {d.second, d.secondSize, false}})
        if (!lengthThing::drawnToLength(kind)) {
          // A picture ignores the drawn length, so its size must say which of the two it is: long
          // for the first thing, short for the second.
          EXPECT_EQ(size, isFirst ? 2 : 1);
        }
      const bool firstDrawn = lengthThing::drawnToLength(d.first), secondDrawn = lengthThing::drawnToLength(d.second);
      if (firstDrawn) lengths.insert(d.firstSize);
      // The length L shows in thing 1 when it is a ruler or a pencil; D then in thing 2 of one kind.
      if (firstDrawn && secondDrawn) shorter.insert(d.firstSize - d.secondSize);
      // When the first thing is a picture, L cannot be read from the draw, so the second is held
      // to the widest range possible. For the quiz of one kind that is 450 - 200 = 250 up to 600 -
      // 100 = 500.
      if (secondDrawn) {
        EXPECT_GE(d.secondSize, c.lengthFrom - c.shorterTo);
        EXPECT_LE(d.secondSize, c.lengthTo - c.shorterFrom);
        EXPECT_EQ(std::fmod(d.secondSize, 10), 0);
      }
      EXPECT_NE(d.firstRow, d.secondRow);
      // The comparison adds 1 for each draw that puts the first thing in the upper row, at y 160.
      upper += d.firstRow == 160;
    }
    EXPECT_EQ(*lengths.begin(), c.lengthFrom);
    EXPECT_EQ(*lengths.rbegin(), c.lengthTo);
    // With both ends fixed above, the number of distinct values shows that none is left out: (600
    // - 450) / 10 + 1 = 16 lengths.
    EXPECT_EQ(lengths.size(), size_t((c.lengthTo - c.lengthFrom) / 10 + 1));
    EXPECT_EQ(*shorter.begin(), c.shorterFrom);
    EXPECT_EQ(*shorter.rbegin(), c.shorterTo);
    EXPECT_EQ(shorter.size(), size_t((c.shorterTo - c.shorterFrom) / 10 + 1));
    // Every kind, or every ordered pair of two different kinds, comes up.
    EXPECT_EQ(pairs.size(), c.twoKinds ? c.kinds * (c.kinds - 1) : c.kinds);
    if (c.rowsDrawn) {
      // Even odds give about 750 of 1500 with a standard deviation near 19, so these bounds lie
      // more than seven deviations away and a fair draw practically cannot fail.
      EXPECT_GT(upper, 600);
      EXPECT_LT(upper, 900);
    } else {
      EXPECT_EQ(upper, 1500);
    }
  }
}

TEST_F(LengthLessons, BothLeftEndsLieOnOneLineAndTheFirstThingIsAlwaysTheLonger) {
  // Every pair either quiz can draw, at the lengths that bring the two closest: the shortest L with the
  // smallest D, and the longest L with the smallest D.
  struct Extreme {
    double length, shorter;
  };
  // Binding the set to its own extremes keeps the lengths within what that quiz's rule can draw:
  // 450 to 600 for one kind, 400 to 500 for two.
  for (const auto& [set, extremes] : {std::pair{&kFindLongerShorter, std::vector<Extreme>{{450, 100}, {600, 100}}},
                                      std::pair{&kFindMoreLongerShorter, std::vector<Extreme>{{400, 100}, {500, 100}}}}) {
    for (Kind a : set->rule.kinds)
      for (Kind b : set->rule.kinds) {
        // Skips the pairs this quiz cannot draw: with twoKinds false those of different kinds,
        // with twoKinds true those of the same kind.
        if ((a == b) == set->rule.twoKinds) continue;
        for (const Extreme& e : extremes) {
          SCOPED_TRACE(lengthThing::kindName(a) + " over " + lengthThing::kindName(b) + " at " +
                       std::to_string(int(e.length)));
          auto* l = openFind(*set, pairOf(a, b, e.length, e.shorter), 1);
          ASSERT_NE(l, nullptr);
          // The left ends are fixed in design coordinates, at x 100, while the boxes are in stage
          // coordinates, so the point is converted through the lesson before comparing.
          const engine::Point leftEnd = l->screenPoint({100, 0});
          // A thing drawn to length counts by that length; a picture has one size whatever L is,
          // so its width is measured from its box.
          const double visible[] = {lengthThing::drawnToLength(a) ? e.length : box(l->things[0]).width(),
                                    lengthThing::drawnToLength(b) ? e.length - e.shorter : box(l->things[1]).width()};
          for (const auto& t : l->things) EXPECT_NEAR(box(t).xMin, leftEnd.x, 1e-6);
          // Two things drawn to length differ by D, here 100, and clear the 40 px easily. The
          // margin really tests the pairs with a picture, whose width does not follow L.
          EXPECT_GT(visible[0], visible[1] + 40) << "the first thing is not clearly the longer";
          leaveLesson();
        }
      }
  }
}

TEST_F(LengthLessons, TheTeachingLessonLaysTheLongerAboveAndItsThingsFadeIn) {
  auto* l = openLearn(pairOf(Kind::pencil, Kind::pencil, 520, 230));
  ASSERT_EQ(l->things.size(), 2u);
  EXPECT_EQ(l->things[0].learn, "longer");
  EXPECT_EQ(l->things[1].learn, "shorter");
  // y grows downwards, so the smaller centre is the upper row.
  EXPECT_LT(box(l->things[0]).centre().y, box(l->things[1]).centre().y);
  // The box is on the stage, so design lengths are multiplied by the content scale. The second is
  // 520 - 230 = 290 long.
  EXPECT_NEAR(box(l->things[0]).width(), 520 * INIT.contentScaleX, 1e-6);
  EXPECT_NEAR(box(l->things[1]).width(), 290 * INIT.contentScaleX, 1e-6);
  for (const auto& t : l->things) EXPECT_DOUBLE_EQ(t.group->alpha(), 0);
  const double did = sceneEventTime(kLearn, "show", "did");
  rt->advanceTo(did + 1017);
  for (const auto& t : l->things) EXPECT_DOUBLE_EQ(t.group->alpha(), 1);
  untilOpen();
  expectEverythingFound();
}

// The parameter is the index of the thing tapped first, 0 for the longer and 1 for the shorter;
// the other one is tapped second.
class LengthTeachingOrder : public LengthLessons, public ::testing::WithParamInterface<size_t> {};

TEST_P(LengthTeachingOrder, EachThingIsNamedOnceAndTheSecondSolvesWithTheLockLowered) {
  auto* l = openLearn(pairOf(Kind::ruler, Kind::ruler, 480, 150));
  untilOpen();
  const size_t first = GetParam(), second = 1 - first;
  // One-millisecond frames let the following checks pin times to within 1 or 2 ms.
  rt->setFrameStep(1);
  const double tapped = rt->now();
  tapObject(l->things[first].group);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_FALSE(l->things[first].isClick);
  // t is the voice of the tapped thing. The step lasts 500 ms plus the voice, 1500 for the longer
  // and 1300 for the shorter, and alpha falls evenly from 1 to 0.8 over all of it, hence 0.9 at
  // half time.
  const double t = first == 0 ? 1000 : 800;
  rt->advanceTo(tapped + (500 + t) / 2);
  EXPECT_NEAR(l->things[first].group->alpha(), 0.9, 0.01);
  rt->advanceTo(tapped + 500 + t - 2);
  // Two milliseconds before the end the lock must still be up; it comes down with the end of the
  // step, not with the end of the fade's visible part.
  EXPECT_TRUE(INIT.lockScene->visible);
  rt->advanceTo(tapped + 500 + t + 1);
  EXPECT_DOUBLE_EQ(l->things[first].group->alpha(), 0.8);
  EXPECT_EQ(playedSince(3, tapped), (std::vector<std::string>{"learns/this_is_the_" + l->things[first].learn + "_item"}));
  EXPECT_EQ(lessonEvents("burstStop").size(), 1u);
  EXPECT_FALSE(INIT.lockScene->visible);
  // Named once: a second tap does nothing, not even the click.
  tapObject(l->things[first].group);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_TRUE(lessonEvents("praise").empty());
  const double tapped2 = rt->now();
  tapObject(l->things[second].group);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 10000));
  const auto praise = lessonEvents("praise")[0];
  EXPECT_NEAR(praise.t, tapped2 + 500 + (second == 0 ? 1000 : 800), 1);
  // While the mascot praises, the lock is down: only the menu can be used, the things take no touch.
  EXPECT_FALSE(INIT.lockScene->visible);
  tapObject(l->things[0].group);
  // Two clicks are the two accepted taps. The tap during the praise adds none, although the lock
  // is no longer there to stop it.
  EXPECT_EQ(lessonEvents("click").size(), 2u);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  // The solved lesson is counted when the praise ends, and the next scene follows 1500 ms after
  // that.
  EXPECT_NEAR(lessonEvents("count")[0].t, endOf(praise), 1);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 1500, 1);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

INSTANTIATE_TEST_SUITE_P(EitherFirst, LengthTeachingOrder, ::testing::Values(0u, 1u));

TEST_F(LengthLessons, TheTeachingDemonstrationNamesTheUpperInItsVoiceThenTheLowerHalfASecondLater) {
  auto* l = openLearn(pairOf(Kind::crayon, Kind::crayon, 500, 100));
  // No tap is made, so the lesson starts its demonstration by itself after the idle time.
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  rt->setFrameStep(1);
  const double start = rt->now();
  // The upper thing's step lasts just its voice, 1000 ms, without the extra 500 a child's tap has.
  // So alpha is 0.9 at 500 and 0.8 at 1000.
  rt->advanceTo(start + 500);
  EXPECT_NEAR(l->things[0].group->alpha(), 0.9, 0.01);
  rt->advanceTo(start + 1001);
  EXPECT_DOUBLE_EQ(l->things[0].group->alpha(), 0.8);
  EXPECT_EQ(lessonEvents("burstStop").size(), 1u);
  EXPECT_TRUE(INIT.lockScene->visible);
  tapObject(l->things[1].group);  // swallowed by the lock
  EXPECT_TRUE(lessonEvents("click").empty());
  rt->advanceTo(start + 1500 + 1);
  ASSERT_EQ(lessonEvents("burst").size(), 2u);
  EXPECT_NEAR(lessonEvents("burst")[1].t, start + 1500, 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 10000));
  const auto praise = lessonEvents("praise")[0];
  // The lower thing starts after a pause of 500 ms, at 1500, and takes 500 plus its 800 ms voice,
  // which brings the praise at 2800.
  EXPECT_NEAR(praise.t, start + 1500 + 500 + 800, 1);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_EQ(playedSince(3, start),
            (std::vector<std::string>{"learns/this_is_the_longer_item", "learns/this_is_the_shorter_item"}));
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 1500, 1);
  // A lesson finished by the demonstration moves on as usual but is not counted as played.
  EXPECT_TRUE(lessonEvents("count").empty());
}

TEST_F(LengthLessons, AfterTheChildNamedOneTheTeachingDemonstrationNamesOnlyTheOther) {
  for (size_t done : {0u, 1u}) {
    SCOPED_TRACE(done);
    auto* l = openLearn(pairOf(Kind::eraser, Kind::eraser, 500, 100));
    untilOpen();
    tapAndWait(*l, l->things[done].group);
    ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 41000));
    rt->setFrameStep(1);
    const double start = rt->now();
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 10000));
    const std::string other = done == 0 ? "shorter" : "longer";
    EXPECT_EQ(playedSince(3, start), (std::vector<std::string>{"learns/this_is_the_" + other + "_item"}));
    // One burst belongs to the child's tap and one to the demonstration; a third would mean the
    // thing already named was shown again.
    EXPECT_EQ(lessonEvents("burst").size(), 2u);
    if (done == 0) {
      // The lower one at once, in 500 ms more than its voice; the lock then lowered.
      EXPECT_NEAR(lessonEvents("praise")[0].t, start + 500 + 800, 17);
      EXPECT_FALSE(INIT.lockScene->visible);
    } else {
      // The upper one in its voice alone, and the praise half a second later, the lock kept.
      EXPECT_NEAR(lessonEvents("praise")[0].t, start + 1000 + 500, 17);
      EXPECT_TRUE(INIT.lockScene->visible);
    }
    // Both steps are done however they were reached, by the child's tap or by the demonstration.
    EXPECT_EQ(l->steps(), 2u);
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
    EXPECT_TRUE(lessonEvents("count").empty());
    EXPECT_EQ(INIT.numberPlayedScene, 0);
    // Leaving and clearing the log keep the turns apart. Otherwise the second turn would find the
    // first one's praise at once and measure its time from the wrong start.
    leaveLesson();
    lessonLog().clear();
  }
}

// (A child's step without its voice takes 500 ms: a row of the lesson table.)
TEST_F(LengthLessons, WithoutItsVoiceTheTeachingDemonstrationsFirstStepTakesNoTime) {
  // With silent voices just the fixed times remain: the upper step ends at once, the lower starts
  // after the 500 ms pause, and its own 500 ms bring the praise at 1000.
  setSoundLength("learns/this_is_the_longer_item", 0);
  setSoundLength("learns/this_is_the_shorter_item", 0);
  auto* l = openLearn(pairOf(Kind::ruler, Kind::ruler, 500, 100));
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  const double start = rt->now();
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 10000));
  ASSERT_EQ(lessonEvents("burst").size(), 2u);
  EXPECT_NEAR(lessonEvents("burstStop")[0].t, start, 17);
  EXPECT_NEAR(lessonEvents("burst")[1].t, start + 500, 17);
  EXPECT_NEAR(lessonEvents("praise")[0].t, start + 1000, 17);
}

// One quiz question with all that is expected of it. text and file are the bar's sentence and its
// voice; rightT and wrongT are the summed sound lengths of the two spoken sentences.
struct QuizCase {
  const LengthQuizSet* set;
  Kind first, second;
  int asked;
  bool swapRows;
  const char* text;
  const char* file;
  std::vector<std::string> right, wrong;  // the sentences of the right and the wrong thing
  double rightT, wrongT;
};

class LengthQuiz : public LengthLessons, public ::testing::WithParamInterface<QuizCase> {};

TEST_P(LengthQuiz, ATapIsExplainedThenJudgedWrongOnesAgainAndAgainThenTheRightOneCountedOnce) {
  const QuizCase& c = GetParam();
  auto* l = openFind(*c.set, pairOf(c.first, c.second, 450, 150, c.swapRows), c.asked);
  EXPECT_EQ(l->bar->text, c.text);
  EXPECT_EQ(l->bar->file, std::optional<std::string>(c.file));
  // asked counts from 1 and the things from 0: asking for 2 makes things[1] right and things[0]
  // wrong.
  const size_t right = size_t(c.asked) - 1, wrong = 1 - right;
  EXPECT_TRUE(l->things[right].isCorrect);
  EXPECT_FALSE(l->things[wrong].isCorrect);
  // The rows: thing 1 above unless they were swapped.
  EXPECT_EQ(box(l->things[0]).centre().y < box(l->things[1]).centre().y, !c.swapRows);
  untilOpen();
  rt->setFrameStep(1);
  // Two wrong taps on the same thing show that a wrong answer does not use it up, unlike a named
  // thing in the teaching lesson.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const double tapped = rt->now();
    tapObject(l->things[wrong].group);
    EXPECT_TRUE(INIT.lockScene->visible);
    // Just before the sentence ends there may be no verdict yet, so the comfort count is still
    // that of the earlier attempts.
    rt->advanceTo(tapped + c.wrongT - 2);
    EXPECT_EQ(lessonEvents("comfort").size(), size_t(attempt));
    ASSERT_TRUE(advanceUntil([&] { return lessonEvents("comfort").size() == size_t(attempt) + 1; }, 100));
    EXPECT_NEAR(lessonEvents("comfort").back().t, tapped + c.wrongT, 1);
    EXPECT_EQ(playedSince(3, tapped), c.wrong);
    ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 10000));
    // The lesson opens again when the comfort sound ends, and the wrong tap leaves both things at
    // full alpha.
    EXPECT_NEAR(rt->now(), endOf(lessonEvents("comfort").back()), 2);
    for (const auto& t : l->things) EXPECT_DOUBLE_EQ(t.group->alpha(), 1);
  }
  const double tapped = rt->now();
  tapObject(l->things[right].group);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 10000));
  // The quiz judges as soon as the sentence is over, without the 500 ms that a teaching step adds
  // to its voice.
  EXPECT_NEAR(lessonEvents("praise")[0].t, tapped + c.rightT, 1);
  EXPECT_EQ(playedSince(3, tapped), c.right);
  rt->advance(600);
  EXPECT_DOUBLE_EQ(l->things[wrong].group->alpha(), 0.5);
  EXPECT_DOUBLE_EQ(l->things[right].group->alpha(), 1);
  // The lock is checked inside the condition so that it is tested at every frame up to the change
  // of scene; here it stays up during the praise, unlike after the teaching lesson's second tap.
  ASSERT_TRUE(advanceUntil([&] {
    EXPECT_TRUE(INIT.lockScene->visible);
    return !lessonEvents("gotoScene").empty();
  }, 10000));
  // The two wrong taps before add nothing to the count.
  EXPECT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  expectEverythingFound();
}

TEST_P(LengthQuiz, TheDemonstrationExplainsTheAskedThingAndFadesTheOtherOut) {
  const QuizCase& c = GetParam();
  auto* l = openFind(*c.set, pairOf(c.first, c.second, 450, 150, c.swapRows), c.asked);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  rt->setFrameStep(1);
  const double start = rt->now();
  const size_t right = size_t(c.asked) - 1, wrong = 1 - right;
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 10000));
  // The demonstration waits 500 ms before it speaks, so in the first case the praise comes at 500
  // + 1000 = 1500.
  EXPECT_NEAR(lessonEvents("praise")[0].t, start + 500 + c.rightT, 1);
  EXPECT_EQ(playedSince(3, start), c.right);
  // After 500 ms the other thing is gone completely, where a child's right tap would only dim it
  // to 0.5.
  rt->advance(501);
  EXPECT_DOUBLE_EQ(l->things[wrong].group->alpha(), 0);
  EXPECT_DOUBLE_EQ(l->things[right].group->alpha(), 1);
  EXPECT_TRUE(lessonEvents("click").empty());
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(lessonEvents("praise")[0]) + 1500, 1);
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

// The times follow from the fixture's sound lengths. For the bread over the ruler with the shorter
// asked, right is 300 + 400 + 600 = 1300 and wrong is 300 + 700 + 500 = 1500. The rows and the
// asked thing vary, so neither position nor the first thing can pass as the answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, LengthQuiz,
    ::testing::Values(
        QuizCase{&kFindLongerShorter, Kind::ruler, Kind::ruler, 1, false, "Which one is longer?",
                 "voice_find_longer_shorter1", {"learns/this", "learns/one", "learns/is_longer"},
                 {"learns/this", "learns/one", "learns/is_shorter"}, 1000, 1100},
        // The longer one in the lower row, the shorter asked.
        QuizCase{&kFindLongerShorter, Kind::eraser, Kind::eraser, 2, true, "Which one is shorter?",
                 "voice_find_longer_shorter2", {"learns/this", "learns/one", "learns/is_shorter"},
                 {"learns/this", "learns/one", "learns/is_longer"}, 1100, 1000},
        // Two kinds, each named: a loaf's name is its measure.
        QuizCase{&kFindMoreLongerShorter, Kind::bread, Kind::ruler, 2, false, "Find the shorter item.",
                 "voice_find_more_longer_shorter2", {"learns/this", "schools/ruler", "learns/is_shorter"},
                 {"learns/this", "foods/loaves_of_bread", "learns/is_longer"}, 1300, 1500},
        QuizCase{&kFindMoreLongerShorter, Kind::ruler, Kind::bread, 1, true, "Find the longer item.",
                 "voice_find_more_longer_shorter1", {"learns/this", "schools/ruler", "learns/is_longer"},
                 {"learns/this", "foods/loaves_of_bread", "learns/is_shorter"}, 1200, 1600}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(LengthLessons, WithoutItsVoiceAQuizTapIsJudgedAtOnceAndTheDemonstrationAfter500Ms) {
  // All four sounds of the one-kind sentences are silenced, so the tap's verdict has nothing to
  // wait for and the demonstration keeps just its 500 ms pause.
  for (const char* s : {"learns/this", "learns/one", "learns/is_longer", "learns/is_shorter"}) setSoundLength(s, 0);
  auto* l = openFind(kFindLongerShorter, pairOf(Kind::pencil, Kind::pencil, 500, 100), 2);
  untilOpen();
  rt->setFrameStep(1);
  const double tapped = rt->now();
  tapObject(l->things[1].group);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 1000));
  EXPECT_NEAR(lessonEvents("praise")[0].t, tapped, 1);
  leaveLesson();
  lessonLog().clear();
  l = openFind(kFindLongerShorter, pairOf(Kind::pencil, Kind::pencil, 500, 100), 2);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  const double start = rt->now();
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 2000));
  EXPECT_NEAR(lessonEvents("praise")[0].t, start + 500, 17);
}

TEST_F(LengthLessons, TheQuizOfTwoKindsOpensByNameButThePlayQueueNeverHandsItOut) {
  // The scene must be registered and listed as a draft, yet have no record in the lesson map, from
  // which the play queue takes its lessons.
  EXPECT_TRUE(engine::scenes().isRegistered(kFindMore));
  EXPECT_NE(std::find(draftScenes().begin(), draftScenes().end(), kFindMore), draftScenes().end());
  for (const auto& e : INIT.dataMap->data) EXPECT_NE(e.scene, kFindMore);
  for (const auto& name : lessonScenes())
    EXPECT_TRUE(std::any_of(INIT.dataMap->data.begin(), INIT.dataMap->data.end(),
                            [&](const LessonEntry& e) { return e.scene == name; }))
        << name << " is played but is no record of the lesson map";
  // getData hands out one record per call, so three times the number of records looks well beyond
  // a single round.
  for (int i = 0; i < 3 * int(INIT.dataMap->data.size()); ++i) EXPECT_NE(INIT.dataMap->getData().scene, kFindMore);
  open(kFindMore);
  untilOpen();
  EXPECT_EQ(engine::scenes().currentSceneName(), kFindMore);
  EXPECT_EQ(lesson()->row().scene, kFindMore);
}
