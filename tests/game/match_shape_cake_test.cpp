// Cakes into pans: three different pans and one cake of each of six shapes; where a cake flies (its own pan
// while empty, else the leftmost empty one), the drop that fills a pan, the refusal and the return that does
// not wait for the comfort, the leftover cakes vanishing before the praise, and the demonstration that fills
// only the pans left, clicking, praising twice and uncounted.
#include "scene/shape/match_shape_cake.hpp"

#include <algorithm>
#include <set>

#include "class/classFunction/aspect.hpp"
#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

const std::string kScene = "scene.shape.match_shape_cake";
using Pans = std::array<int, 3>;

// The fixture gives the tests a lesson with chosen pans, a lookup of cakes by shape name and a tap
// that waits for its outcome. Times are in milliseconds on the runtime's clock.
class Cakes : public SingleLessonTest {
 protected:
  // Registers the scene anew under its name, with a factory that hands the wanted pans to the
  // lesson, then opens it. The lambda holds its own copy of pans, so it may run after this call
  // has returned. A lesson of another type comes back as null.
  MatchShapeCake* openWith(std::optional<Pans> pans) {
    engine::scenes().registerScene(kScene, [pans] { return std::make_unique<MatchShapeCake>(pans); });
    open(kScene);
    return dynamic_cast<MatchShapeCake*>(lesson());
  }
  double clip(const std::string& shape) { return clipLength("shapes/" + shape); }
  // ASSERT macros need a void function, so a missing name is reported with ADD_FAILURE and index 0
  // is returned; the test then goes on with the first cake and still ends as failed.
  static size_t cakeOf(const MatchShapeCake& l, const std::string& name) {
    for (size_t i = 0; i < l.cakes.size(); ++i)
      if (l.cakes[i].name == name) return i;
    ADD_FAILURE() << "no cake " << name;
    return 0;
  }
  // Taps the cake of that shape and waits until the lesson is open again or celebrates.
  void tapCake(MatchShapeCake& l, const std::string& name) {
    // Noted before the tap, because the tests measure flights and the idle time from this moment.
    lastTap = rt->now();
    tapObject(l.cakes[cakeOf(l, name)].picture);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(advanceUntil([&] {
      return l.phase() == LessonPhase::open || l.phase() == LessonPhase::celebrating;
    }, 10000));
  }
  // A pan's bottom edge and its middle across, on the design stage.
  static engine::Bounds panBox(const MatchShapeCake::Pan& p) {
    // Scales the distances from the pivot to each edge and adds them to the group's position: at
    // scale 0.3, an edge 100 left of the pivot lies 30 left of the group's x. xScale serves both
    // axes, so the result holds only for evenly scaled groups.
    const engine::Bounds b = p.group->localBox();
    const double s = p.group->xScale;
    return {p.group->x - (p.group->pivotX - b.xMin) * s, p.group->y - (p.group->pivotY - b.yMin) * s,
            p.group->x + (b.xMax - p.group->pivotX) * s, p.group->y + (b.yMax - p.group->pivotY) * s};
  }
  double lastTap = 0;
};

TEST_F(Cakes, ThreeDifferentPansOnTheTableAndOneCakeOfEachShapeInTheRow) {
  // Collects the row orders over all seeds; a set keeps equal orders once, so its size tells how
  // many differ.
  std::set<std::vector<int>> orders;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    auto* l = openSeeded<MatchShapeCake>(kScene, seed);
    ASSERT_NE(l, nullptr);
    untilOpen();
    EXPECT_EQ(l->row().fontSize, 28);
    EXPECT_EQ(l->content->child(0), l->table);
    EXPECT_EQ(l->table->path(), "images/scene/other/table2.png");
    EXPECT_DOUBLE_EQ(l->table->x, 400);
    EXPECT_DOUBLE_EQ(l->table->y, 300);
    EXPECT_DOUBLE_EQ(l->table->xScale, 0.5);
    EXPECT_DOUBLE_EQ(l->table->yScale, 0.4);

    ASSERT_EQ(l->pans.size(), 3u);
    std::set<int> panShapes;
    const double xs[] = {200, 400, 600};
    for (size_t i = 0; i < 3; ++i) {
      const auto& p = l->pans[i];
      panShapes.insert(p.shape);
      // Shapes are numbered from 1 but the names are indexed from 0, so shape 3 has its name at
      // index 2.
      EXPECT_EQ(p.name, MatchShapeCake::shapeNames()[static_cast<size_t>(p.shape - 1)]);
      EXPECT_FALSE(p.isCorrect);
      EXPECT_DOUBLE_EQ(p.group->xScale, 0.3);
      // The drawn box is measured rather than the group's own position, so pans of different
      // heights must share one bottom line at 250 and be centred on 200, 400 and 600.
      const engine::Bounds b = panBox(p);
      EXPECT_NEAR((b.xMin + b.xMax) / 2, xs[i], 1e-9);
      EXPECT_NEAR(b.yMax, 250, 1e-9);
      // Body, cake, rim and filled look, back to front; only the body and the rim show.
      ASSERT_EQ(p.group->numChildren(), 4u);
      EXPECT_EQ(p.group->child(0), p.body);
      EXPECT_EQ(p.group->child(1), p.cake);
      EXPECT_EQ(p.group->child(2), p.mold1);
      EXPECT_EQ(p.group->child(3), p.mold2);
      const std::string n = std::to_string(p.shape);
      EXPECT_EQ(p.body->path(), "images/scene/match_shape_cake/cake_mold" + n + ".png");
      EXPECT_EQ(p.cake->path(), "images/scene/match_shape_cake/cake_" + n + ".png");
      EXPECT_EQ(p.mold1->path(), "images/scene/match_shape_cake/cake_mold" + n + "a.png");
      EXPECT_EQ(p.mold2->path(), "images/scene/match_shape_cake/cake_mold" + n + "b.png");
      EXPECT_TRUE(p.body->visible && p.mold1->visible);
      EXPECT_FALSE(p.cake->visible || p.mold2->visible);
    }
    // A set drops duplicates, so three entries mean that no two pans share a shape.
    EXPECT_EQ(panShapes.size(), 3u);

    ASSERT_EQ(l->cakes.size(), 6u);
    std::vector<int> order;
    int fitting = 0;
    for (size_t i = 0; i < 6; ++i) {
      const auto& c = l->cakes[i];
      order.push_back(c.shape);
      // Counts the cakes that have a pan. With three different pans and one cake of each shape
      // this must come to 3, which leaves three cakes over.
      fitting += panShapes.count(c.shape) ? 1 : 0;
      EXPECT_EQ(c.idx, static_cast<int>(i) + 1);
      EXPECT_EQ(c.picture->path(), MatchShapeCake::cakePicture(c.shape));
      EXPECT_DOUBLE_EQ(c.maxScale, 0.3);
      EXPECT_TRUE(c.isChoice);
      EXPECT_EQ(c.picture->parent(), l->answers.get());
      // The offset is taken off to get back to plain design positions: 170 for the first cake,
      // then steps of 110 up to 720 for the sixth.
      EXPECT_DOUBLE_EQ(c.picture->x - classFunction::dxPosition, 170 + 110.0 * static_cast<double>(i));
      // Half the height at the resting scale of 0.25 is added to the middle to get the lower edge.
      // A picture 400 high reaches 50 below its middle, so its middle must be at 370 to stand on
      // 420.
      EXPECT_NEAR(c.picture->y - classFunction::dyPosition + c.picture->height() * 0.25 / 2, 420, 1e-9);
    }
    // Sorts a copy, since the unsorted order is still needed for the set of orders.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(fitting, 3);
    orders.insert(order);
    leaveLesson();
  }
  // Twelve seeds give at most twelve orders, and at least seven must differ; a row that ignored
  // the seed would give one.
  EXPECT_GT(orders.size(), 6u);
}

TEST_F(Cakes, TheRoundCakeStartsHigherInItsPan) {
  auto* l = openWith(Pans{2, 3, 6});
  // Shape 2 is the circle. It starts at 85 where the others start at 170, so on the way down to
  // 230 it falls 145 and they fall 60.
  EXPECT_DOUBLE_EQ(l->pans[0].cake->y, 85);
  for (const auto& p : l->pans) {
    EXPECT_DOUBLE_EQ(p.body->x, 500);
    EXPECT_DOUBLE_EQ(p.body->y, 230);
    EXPECT_DOUBLE_EQ(p.mold2->y, 230);
  }
  EXPECT_DOUBLE_EQ(l->pans[1].cake->y, 170);
  EXPECT_DOUBLE_EQ(l->pans[2].cake->y, 170);
}

TEST_F(Cakes, PansAndTheThreeLeftCakesPopInWhileTheRowFadesInOverTheFirstSecond) {
  auto* l = openWith(Pans{1, 4, 5});
  // Will-show: the pans and cakes 1 to 3 start 0.2 larger and unseen; cakes 4 to 6 keep their size.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(l->pans[i].group->xScale, 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(l->pans[i].group->alpha(), 0);
    EXPECT_NEAR(l->cakes[i].picture->xScale, 0.45, 1e-9);
    EXPECT_DOUBLE_EQ(l->cakes[i + 3].picture->xScale, 0.25);
    EXPECT_DOUBLE_EQ(l->cakes[i + 3].picture->alpha(), 1);
  }
  // Cakes 4 to 6 have an alpha of 1 themselves, so it is the group's zero that keeps them unseen
  // until the row fades in.
  EXPECT_DOUBLE_EQ(l->answers->alpha(), 0);
  const double did = sceneEventTime(kScene, "show", "did");
  ASSERT_GE(did, 0);
  // Steps of 1 ms are needed for the halfway check: a tolerance of 0.01 on a fade of 1000 ms is 10
  // ms, less than one frame at 60 per second.
  rt->setFrameStep(1);
  rt->advanceTo(did + 500);
  EXPECT_NEAR(l->answers->alpha(), 0.5, 0.01);
  rt->advanceTo(did + 1000);
  EXPECT_DOUBLE_EQ(l->answers->alpha(), 1);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(l->pans[i].group->xScale, 0.3);
    EXPECT_DOUBLE_EQ(l->pans[i].group->alpha(), 1);
    EXPECT_DOUBLE_EQ(l->cakes[i].picture->xScale, 0.25);
  }
}

// Where a cake of each shape goes, from the pans filled so far.
struct Aim {
  Pans pans;
  std::vector<size_t> filled;  // pans already full
  std::string cake;
  // The index into pans, counted from 0, that targetPan has to give.
  size_t pan;
};

class CakeAim : public Cakes, public ::testing::WithParamInterface<Aim> {};

TEST_P(CakeAim, ACakeGoesToItsOwnEmptyPanElseTheLeftmostEmptyOne) {
  const Aim& a = GetParam();
  auto* l = openWith(a.pans);
  // The pans are marked full by hand, with no cake flown, so the rule is tested apart from taps
  // and timing.
  for (size_t p : a.filled) l->pans[p].isCorrect = true;
  EXPECT_EQ(l->targetPan(a.cake), a.pan);
}

// The first row shows that the own pan comes before the leftmost: the square passes two empty pans
// to reach index 2. The triangle has no pan among 1, 2 and 3, so it goes to index 0, and to 1 once
// 0 is full. The last row has no empty pan left and falls back to 0.
INSTANTIATE_TEST_SUITE_P(
    Rule, CakeAim,
    ::testing::Values(Aim{{1, 2, 3}, {}, "square", 2}, Aim{{1, 2, 3}, {0, 1}, "square", 2},
                      Aim{{4, 5, 6}, {0}, "pentagon", 1}, Aim{{4, 5, 6}, {1, 2}, "hexagon", 0},
                      Aim{{1, 2, 3}, {}, "triangle", 0}, Aim{{1, 2, 3}, {0}, "triangle", 1},
                      Aim{{1, 2, 3}, {0, 1}, "hexagon", 2}, Aim{{3, 6, 2}, {1}, "heart", 0},
                      Aim{{1, 2, 3}, {0, 1, 2}, "star", 0}));

TEST_F(Cakes, AMatchedCakeFliesToItsPanAndDropsInFillingIt) {
  // The circle's pan stands in the middle with an empty one to its left, so a flight to the
  // leftmost pan would be noticed.
  auto* l = openWith(Pans{5, 2, 6});
  untilOpen();
  const size_t i = cakeOf(*l, "circle");
  auto& cake = l->cakes[i];
  auto& pan = l->pans[1];
  const double homeX = cake.picture->x, homeY = cake.picture->y;
  rt->setFrameStep(1);
  const double t0 = rt->now();
  tapObject(cake.picture);
  EXPECT_EQ(playedSince(3, t0), std::vector<std::string>{"shapes/circle"});
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  // Children are drawn back to front, so as the last child the cake flies over the rest of the
  // row.
  EXPECT_EQ(l->answers->child(l->answers->numChildren() - 1), cake.picture);
  // The landing comes one spoken name and 500 ms after the tap; a name of 800 ms puts it at 1300.
  const double landing = t0 + clip("circle") + 500;
  // Looks 1 ms before the landing, because at the landing the picture is hidden and put back at
  // its place in the row.
  rt->advanceTo(landing - 1);
  // The cake and the pan's cake sit in different groups, so their own x and y cannot be compared;
  // their centres on the screen can.
  const auto at = cake.picture->screenBounds().centre(), aim = pan.cake->screenBounds().centre();
  EXPECT_NEAR(at.x, aim.x, 1.5);
  EXPECT_NEAR(at.y, aim.y, 1.5);
  EXPECT_NEAR(cake.picture->xScale, 0.3, 0.002);
  EXPECT_FALSE(pan.cake->visible);
  rt->advanceTo(landing + 1);
  // The flying cake is put away at home; the pan's own cake shows and drops from 85 to 230 in 500 ms.
  EXPECT_FALSE(cake.picture->visible);
  EXPECT_FALSE(cake.isChoice);
  EXPECT_DOUBLE_EQ(cake.picture->x, homeX);
  EXPECT_DOUBLE_EQ(cake.picture->y, homeY);
  EXPECT_DOUBLE_EQ(cake.picture->xScale, 0.25);
  EXPECT_DOUBLE_EQ(cake.picture->yScale, 0.25);
  EXPECT_TRUE(pan.isCorrect);
  EXPECT_TRUE(pan.cake->visible);
  EXPECT_EQ(lessonEvents("burstStop").size(), 1u);
  rt->advanceTo(landing + 250);
  EXPECT_NEAR(pan.cake->y, 85 + (230 - 85) * 0.5, 1);
  // The pan is marked correct at the landing, but filled goes up only when the drop has ended. In
  // the 500 ms between, the two disagree and the screen stays locked.
  EXPECT_EQ(l->filled, 0);
  EXPECT_TRUE(INIT.lockScene->visible);
  rt->advanceTo(landing + 501);
  EXPECT_FALSE(pan.cake->visible);
  EXPECT_TRUE(pan.mold2->visible);
  EXPECT_EQ(l->filled, 1);
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_TRUE(lessonEvents("comfort").empty());
}

TEST_F(Cakes, ACakeWithoutAPanIsRefusedByTheLeftmostEmptyPanAndComesBackWithoutWaitingForTheComfort) {
  auto* l = openWith(Pans{3, 4, 1});
  untilOpen();
  // Fills the first pan, so that the leftmost empty pan is no longer simply the first one.
  tapCake(*l, "square");
  ASSERT_TRUE(l->pans[0].isCorrect);
  // The same cake is refused twice, which shows that a refusal leaves it in place and ready for
  // another tap.
  for (const std::string shape : {"circle", "circle"}) {
    auto& cake = l->cakes[cakeOf(*l, shape)];
    const double homeX = cake.picture->x, homeY = cake.picture->y;
    lessonLog().clear();
    rt->setFrameStep(1);
    const double t0 = rt->now();
    tapObject(cake.picture);
    const double landing = t0 + clip(shape) + 500;
    rt->advanceTo(landing - 1);
    // To pan 2, the leftmost still empty.
    const auto at = cake.picture->screenBounds().centre(), aim = l->pans[1].cake->screenBounds().centre();
    EXPECT_NEAR(at.x, aim.x, 1.5);
    EXPECT_NEAR(at.y, aim.y, 1.5);
    rt->advanceTo(landing + 1);
    ASSERT_EQ(lessonEvents("comfort").size(), 1u);
    EXPECT_NEAR(lessonEvents("comfort")[0].t, landing, 0.5);
    EXPECT_FALSE(l->pans[1].cake->visible);
    EXPECT_FALSE(l->pans[1].isCorrect);
    EXPECT_TRUE(cake.isChoice);
    // The cake stays at the pan for 1000 ms and then takes 500 ms to go home, so 1250 ms after the
    // landing it is halfway.
    rt->advanceTo(landing + 1000 + 250);
    // The aim was measured on the screen, so it is divided by the content scale before it is
    // averaged with the home position. An aim at 400 and a home at 280 would put the cake at 340.
    EXPECT_NEAR(cake.picture->x, (aim.x / INIT.contentScaleX + homeX) / 2, 2);
    EXPECT_TRUE(INIT.lockScene->visible);
    rt->advanceTo(landing + 1500 + 1);
    EXPECT_DOUBLE_EQ(cake.picture->x, homeX);
    EXPECT_DOUBLE_EQ(cake.picture->y, homeY);
    EXPECT_DOUBLE_EQ(cake.picture->xScale, 0.25);
    EXPECT_EQ(l->phase(), LessonPhase::open);
    EXPECT_FALSE(INIT.lockScene->visible);
    EXPECT_EQ(l->filled, 1);
    EXPECT_TRUE(lessonEvents("count").empty());
    rt->setFrameStep(1000.0 / 60);
  }
}

class CakesWithALongComfort : public Cakes {
 protected:
  // The comfort must outlast the 1500 ms that the refused cake needs to get home; a shorter one
  // could not show whether the lesson waits for it.
  CakesWithALongComfort() { comfortsLast(2500); }
};

TEST_F(CakesWithALongComfort, TheCakeIsBackAndTheLessonOpenWhileTheComfortStillSpeaks) {
  auto* l = openWith(Pans{1, 2, 3});
  untilOpen();
  // The mascot speaks its comfort only now and then: refuse the same cake until it does.
  for (int tries = 0; tries < 20; ++tries) {
    lessonLog().clear();
    tapCake(*l, "pentagon");
    ASSERT_EQ(lessonEvents("comfort").size(), 1u);
    const auto comfort = lessonEvents("comfort")[0];
    // The tolerance is a little more than one frame at 60 per second, 16.7 ms.
    EXPECT_NEAR(rt->now(), comfort.t + 1500, 17.5);
    // Asks for more than a second of comfort still to come, so that the open lesson is clearly
    // seen during the speech and not at its very end.
    if (endOf(comfort) > rt->now() + 1000) {
      EXPECT_EQ(l->phase(), LessonPhase::open);
      EXPECT_FALSE(INIT.lockScene->visible);
      return;
    }
  }
  ADD_FAILURE() << "the mascot never spoke its comfort";
}

TEST_F(Cakes, APanShapesCakeFindsItsOwnPanWhicheverAreFullAndTheThirdSolves) {
  auto* l = openWith(Pans{6, 1, 4});
  untilOpen();
  // The hexagon's pan is the third, and both pans to its left are still empty.
  tapCake(*l, "hexagon");
  EXPECT_TRUE(l->pans[2].isCorrect);
  tapCake(*l, "triangle");
  EXPECT_TRUE(l->pans[0].isCorrect);
  EXPECT_EQ(l->filled, 2);
  // Cakes already placed are hidden through visible, so until the lesson is solved each alpha
  // stays at 1.
  for (const auto& c : l->cakes) EXPECT_DOUBLE_EQ(c.picture->alpha(), 1);
  // The last cake is tapped without tapCake, so that the wait can stop at the praise itself, the
  // moment at which the leftovers must be gone.
  lastTap = rt->now();
  tapObject(l->cakes[cakeOf(*l, "heart")].picture);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 10000));
  // The three left over vanish at once as the praise begins.
  EXPECT_EQ(l->filled, 3);
  for (const auto& c : l->cakes) EXPECT_DOUBLE_EQ(c.picture->alpha(), 0);
  EXPECT_TRUE(INIT.lockScene->visible);
  const auto praise = lessonEvents("praise")[0];
  // The spoken name, 500 ms of flight and 500 ms of drop come before the praise; 20 ms allows for
  // one frame.
  EXPECT_NEAR(praise.t, lastTap + clip("heart") + 500 + 500, 20);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_NEAR(lessonEvents("count")[0].t, endOf(praise), 0.5);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 2000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  EXPECT_EQ(lessonEvents("praise").size(), 1u);
}

TEST_F(Cakes, TheDemonstrationFillsOnlyThePansLeftFromTheLeftClickingPraisingTwiceUncounted) {
  auto* l = openWith(Pans{2, 3, 5});
  untilOpen();
  tapCake(*l, "square");
  tapCake(*l, "heart");  // refused by pan 1
  // The wait for the demonstration runs from the last tap, even though that cake was refused.
  const double last = lastTap;
  // Forgets the clicks and the comfort of the two taps, so that the counts below belong to the
  // demonstration alone.
  lessonLog().clear();
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  EXPECT_NEAR(rt->now(), last + 40000, 20);
  // Starts 20 ms early, as the phase is seen up to a frame late and the first name may already
  // have begun.
  const double start = rt->now() - 20;
  ASSERT_TRUE(advanceUntil([&] { return lessonEvents("praise").size() == 2; }, 30000));
  // The square filled the middle pan, so the demonstration goes from the first pan to the third.
  EXPECT_EQ(playedSince(3, start), (std::vector<std::string>{"shapes/circle", "shapes/pentagon"}));
  EXPECT_EQ(lessonEvents("click").size(), 2u);
  EXPECT_EQ(lessonEvents("burst").size(), 2u);
  EXPECT_EQ(l->filled, 3);
  const auto first = lessonEvents("praise")[0], second = lessonEvents("praise")[1];
  EXPECT_NEAR(second.t, endOf(first), 0.5);
  for (const auto& c : l->cakes) EXPECT_DOUBLE_EQ(c.picture->alpha(), 0);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(second) + 2000, 0.5);
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

TEST_F(Cakes, TheLeftoverCakesStayUntilTheDemonstrationsFirstPraiseHasEnded) {
  auto* l = openWith(Pans{4, 6, 1});
  untilOpen();
  // Nothing is tapped here, so the limit must cover the idle wait of 40 seconds and then three
  // cakes.
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 60000));
  EXPECT_EQ(l->filled, 3);
  for (const auto& c : l->cakes) {
    // A cake that is still a choice was never placed. These stay visible through the first praise,
    // unlike after a child's solve, where they vanish as it begins.
    if (c.isChoice) {
      EXPECT_DOUBLE_EQ(c.picture->alpha(), 1);
    }
  }
  ASSERT_TRUE(advanceUntil([&] { return lessonEvents("praise").size() == 2; }, 20000));
  for (const auto& c : l->cakes) EXPECT_DOUBLE_EQ(c.picture->alpha(), 0);
}

class CakesOnATablet : public Cakes {
 protected:
  // GoogleTest runs the constructor before SetUp, so the screen has its size before a lesson is
  // opened.
  CakesOnATablet() { screen = {1024, 768}; }
};

// Where a cake lands on this screen the lesson table checks; here its size as it lands.
TEST_F(CakesOnATablet, ACakeLandsAtTheSizeOfItsPansCake) {
  auto* l = openWith(Pans{1, 5, 3});
  untilOpen();
  auto& cake = l->cakes[cakeOf(*l, "square")];
  rt->setFrameStep(1);
  const double t0 = rt->now();
  tapObject(cake.picture);
  // Measured just before the landing, since the picture then shrinks back to its size in the row.
  rt->advanceTo(t0 + clip("square") + 500 - 1);
  // The same size on screen as the pan's own cake it turns into.
  EXPECT_NEAR(cake.picture->screenBounds().width(), l->pans[2].cake->screenBounds().width(), 1);
}

}  // namespace
