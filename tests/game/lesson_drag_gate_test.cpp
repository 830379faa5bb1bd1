// The drag gate on a small lesson of three cards and two targets: the touch-down acts at once, the card
// follows the finger, a release near the touch-down is a tap, any other a drop judged by the card's centre,
// refused drops glide home over the comfort, a system cancel leaves the card where it is, and the idle
// demonstration cuts a held drag short.
#include <cmath>

#include "class/classEffect.hpp"
#include "class/init.hpp"
#include "class/lesson/drag_gate.hpp"
#include "engine/headless/driver.hpp"
#include "engine/shapes.hpp"
#include "tests/support/lesson_fixture.hpp"

using namespace engine::headless;

namespace {

constexpr LessonRow kDragRow{.scene = "scene.test.drag"};

// Cards 0 and 1 belong to targets 0 and 1; card 2 to none. A card is held in the front group, a side group
// at the origin, so its numbers change while its place on screen does not.
class DragLesson : public LessonFrame {
 public:
  DragLesson() : LessonFrame(kDragRow) {}
  std::vector<std::shared_ptr<engine::Rect>> cards, targets;
  std::vector<bool> placed = {false, false, false};
  std::vector<int> taps;
  std::vector<std::pair<int, engine::Point>> drops;
  std::shared_ptr<engine::Group> front;
  int demonstrations = 0;

  DragGate& gate() { return drags(); }
  std::optional<Move> nextMove() const override {
    for (int i = 0; i < 2; ++i)
      if (!placed[size_t(i)]) return Move{cards[size_t(i)], {}};
    return std::nullopt;
  }

 protected:
  void build() override {
    for (int i = 0; i < 2; ++i) {
      auto t = engine::newRect(content.get(), 200 + 400 * i, 150, 120, 120);
      t->name = "target" + std::to_string(i);
      targets.push_back(t);
    }
    front = sideGroup(SidePlacement::origin);
    for (int i = 0; i < 3; ++i) {
      auto c = engine::newRect(content.get(), 200 + 200 * i, 400, 60, 60);
      c->name = "card" + std::to_string(i);
      cards.push_back(c);
      size_t k = size_t(i);
      drags().add(c, {.radius = 5,
                      .front = front,
                      .burstGroup = front,
                      .allowed = [this, k] { return !placed[k]; },
                      .onDown = [this, i] { say("numbers", std::to_string(i + 1)); },
                      .onTap = [this, i] {
                        taps.push_back(i);
                        place(i, [this] { reopen(); });
                      },
                      .onDrop = [this, i](engine::Point centre) {
                        drops.emplace_back(i, centre);
                        if (i < 2 && DragGate::over(centre, *targets[size_t(i)])) place(i, [this] { reopen(); });
                        else drags().refuse(cards[size_t(i)]);
                      }});
    }
    question.text = "Drag the cards.";
    question.file = "voice_match_number_item";
  }
  void place(int i, std::function<void()> then) {
    placed[size_t(i)] = true;
    if (i == 2) {
      then();
      return;
    }
    engine::Point to = aimInto(*cards[size_t(i)]->parent(), screenCentre(*targets[size_t(i)]));
    move(cards[size_t(i)], {.x = to.x, .y = to.y}, {.time = 500, .onComplete = [this, then] {
           if (placed[0] && placed[1]) solve(Solver::child);
           else then();
         }});
  }
  void demonstrate() override {
    ++demonstrations;
    demoFrom(0);
  }
  void demoFrom(int i) {
    if (i >= 2) {
      solve(Solver::demo);
      return;
    }
    if (placed[size_t(i)]) return demoFrom(i + 1);
    placed[size_t(i)] = true;
    engine::Point to = aimInto(*cards[size_t(i)]->parent(), screenCentre(*targets[size_t(i)]));
    move(cards[size_t(i)], {.x = to.x, .y = to.y}, {.time = 500, .onComplete = [this, i] { demoFrom(i + 1); }});
  }
};

class DragGateTest : public LessonTest {
 protected:
  void SetUp() override {
    LessonTest::SetUp();
    soundsOn();
    INIT.options["isAudioMusic"] = false;
    engine::scenes().registerScene(std::string(kDragRow.scene), [] { return std::make_unique<DragLesson>(); });
    open(std::string(kDragRow.scene));
    ASSERT_TRUE(advanceUntil([&] { return lesson() && lesson()->phase() == LessonPhase::open; }, 5000));
  }
  DragLesson& drag() const { return *dynamic_cast<DragLesson*>(lesson()); }
  engine::Point centreOf(int card) const { return drag().cards[size_t(card)]->screenBounds().centre(); }
  static void expectNear(engine::Point a, engine::Point b, double tol = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
  }
};

TEST_F(DragGateTest, ATouchDownActsAtOnceAndHoldsTheCardInTheFrontGroupAtTheSamePlaceOnScreen) {
  auto card = drag().cards[1];
  engine::Bounds before = card->screenBounds();
  size_t clicks = lessonEvents("click").size();
  touchBegan(3, before.centre().x + 10, before.centre().y - 8);
  EXPECT_EQ(lesson()->phase(), LessonPhase::holding);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(lessonEvents("click").size(), clicks + 1);
  EXPECT_EQ(lessonEvents("burst").size(), 1u);
  EXPECT_TRUE(classEffect::repeatRunning());
  EXPECT_EQ(card->parent(), drag().front.get());
  EXPECT_EQ(drag().front->child(drag().front->numChildren() - 1), card);
  engine::Bounds after = card->screenBounds();
  EXPECT_NEAR(after.xMin, before.xMin, 1e-9);
  EXPECT_NEAR(after.xMax, before.xMax, 1e-9);
  EXPECT_NEAR(after.yMin, before.yMin, 1e-9);
  EXPECT_NEAR(after.yMax, before.yMax, 1e-9);
  // The card's numeral is said at the touch-down.
  bool said = false;
  for (const auto& e : audioLog(3)) said |= e.key == "numbers/2" && e.event == engine::AudioEvent::play;
  EXPECT_TRUE(said);
  // The home is the touch-down place and scale in the front group.
  auto home = drag().gate().home(*card);
  ASSERT_TRUE(home);
  EXPECT_DOUBLE_EQ(home->x, card->x);
  EXPECT_DOUBLE_EQ(home->yScale, card->yScale);
}

TEST_F(DragGateTest, TheCardFollowsTheFingerKeepingItsOffset) {
  engine::Point c = centreOf(0);
  touchBegan(3, c.x + 12, c.y + 7);
  touchMoved(3, c.x + 112, c.y - 43);
  expectNear(centreOf(0), {c.x + 100, c.y - 50});
  touchMoved(3, c.x - 88, c.y + 7);
  expectNear(centreOf(0), {c.x - 100, c.y});
}

TEST_F(DragGateTest, ADropIsJudgedByTheCardsCentreNotTheFinger) {
  // Taken by its lower right corner: the finger reaches the target before the card's centre does.
  engine::Point c = centreOf(0);
  engine::Bounds target = drag().targets[0]->screenBounds();
  touchBegan(3, c.x + 25, c.y + 25);
  touchMoved(3, target.centre().x, target.yMax + 20);
  touchEnded(3, target.centre().x, target.yMax + 20);
  ASSERT_EQ(drag().drops.size(), 1u);
  expectNear(drag().drops[0].second, {target.centre().x - 25, target.yMax - 5});
  EXPECT_TRUE(drag().placed[0]) << "the centre lay inside the target";
  EXPECT_TRUE(lessonEvents("comfort").empty());
  EXPECT_FALSE(classEffect::repeatRunning());
}

TEST_F(DragGateTest, AFingerLiftedAwayFromItsLastMoveDropsTheCardWhereItIsLifted) {
  // The last move left the card off its target; the finger comes up over it.
  engine::Point c = centreOf(0);
  engine::Point target = drag().targets[0]->screenBounds().centre();
  touchBegan(3, c.x, c.y);
  touchMoved(3, (c.x + target.x) / 2, c.y - 10);
  touchEnded(3, target.x, target.y);
  ASSERT_EQ(drag().drops.size(), 1u);
  expectNear(drag().drops[0].second, target);
  EXPECT_TRUE(drag().placed[0]);
  EXPECT_TRUE(lessonEvents("comfort").empty());
}

TEST_F(DragGateTest, ARefusedDropComfortsAndGlidesHomeOverTheComfortThenOpens) {
  engine::Point c = centreOf(1);
  touchBegan(3, c.x, c.y);
  auto home = *drag().gate().home(*drag().cards[1]);
  touchMoved(3, c.x, c.y - 120);
  touchEnded(3, c.x, c.y - 120);
  ASSERT_EQ(lessonEvents("comfort").size(), 1u);
  double d = std::stod(lessonEvents("comfort")[0].detail);
  double from = rt->now();
  EXPECT_FALSE(drag().placed[1]);
  rt->advanceTo(from + d / 2);
  EXPECT_LT(drag().cards[1]->y, home.y);
  EXPECT_EQ(lesson()->phase(), LessonPhase::busy);
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::open; }, d + 100));
  EXPECT_NEAR(rt->now(), from + d, 17);
  EXPECT_DOUBLE_EQ(drag().cards[1]->x, home.x);
  EXPECT_DOUBLE_EQ(drag().cards[1]->y, home.y);
  EXPECT_FALSE(INIT.lockScene->visible);
}

TEST_F(DragGateTest, ASystemCancelLeavesTheCardWhereItWasLetGoAndOpensTheLesson) {
  engine::Point c = centreOf(2);
  touchBegan(3, c.x, c.y);
  touchMoved(3, c.x - 60, c.y - 90);
  touchCancelled(3, c.x - 60, c.y - 90);
  EXPECT_EQ(lesson()->phase(), LessonPhase::open);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_FALSE(classEffect::repeatRunning());
  rt->advance(1000);
  expectNear(centreOf(2), {c.x - 60, c.y - 90});
  EXPECT_TRUE(drag().taps.empty());
  EXPECT_TRUE(drag().drops.empty());
  // Still draggable.
  touchBegan(4, c.x - 60, c.y - 90);
  EXPECT_EQ(lesson()->phase(), LessonPhase::holding);
}

TEST_F(DragGateTest, ATouchTheLessonsGuardRefusesDoesNothing) {
  drag().placed[2] = true;  // as if it hung on its poster already
  engine::Point c = centreOf(2);
  touchBegan(3, c.x, c.y);
  EXPECT_EQ(lesson()->phase(), LessonPhase::open);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_TRUE(lessonEvents("click").empty());
  touchMoved(3, c.x + 50, c.y);
  touchEnded(3, c.x + 50, c.y);
  expectNear(centreOf(2), c);
  EXPECT_TRUE(drag().drops.empty());
}

TEST_F(DragGateTest, TheDemonstrationCutsAHeldDragShortAndTheCardGlidesBackToItsTouchDownPlace) {
  // Card 1 is held; the demonstration flies card 0 first, while card 1 goes home.
  engine::Point c = centreOf(1);
  touchBegan(3, c.x, c.y);
  auto home = *drag().gate().home(*drag().cards[1]);
  touchMoved(3, c.x + 40, c.y - 120);
  ASSERT_TRUE(advanceUntil([&] { return drag().demonstrations == 1; }, 41000));
  EXPECT_EQ(lesson()->phase(), LessonPhase::demonstrating);
  double start = rt->now();
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(engine::runtime().focusOf(3), nullptr);
  EXPECT_FALSE(classEffect::repeatRunning()) << "the held card's hearts stop";
  // Later phases of that touch are dropped.
  touchMoved(3, c.x + 200, c.y - 200);
  rt->advanceTo(start + 250);
  EXPECT_GT(drag().cards[1]->y, home.y - 120);
  EXPECT_LT(drag().cards[1]->y, home.y);
  rt->advanceTo(start + 500 + 1);
  EXPECT_DOUBLE_EQ(drag().cards[1]->x, home.x);
  EXPECT_DOUBLE_EQ(drag().cards[1]->y, home.y);
  touchEnded(3, c.x + 200, c.y - 200);
  EXPECT_TRUE(drag().taps.empty());
  EXPECT_TRUE(drag().drops.empty());
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  // Each card landed on its own target.
  expectNear(centreOf(0), drag().targets[0]->screenBounds().centre());
  expectNear(centreOf(1), drag().targets[1]->screenBounds().centre());
  rt->advance(10000);
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
  EXPECT_TRUE(lessonEvents("count").empty());
}

TEST_F(DragGateTest, OnlyTheFingerThatHoldsTheDragMovesDropsOrCancelsIt) {
  // In the game the raised lock catches every other finger; the gate keeps to the holding one by itself
  // too, so here the lock goes up without catching anything.
  INIT.layerControl->visible = false;
  const engine::Point c0 = centreOf(0), c1 = centreOf(1);
  touchBegan(3, c0.x, c0.y);
  ASSERT_EQ(lesson()->phase(), LessonPhase::holding);
  // A second finger on card 1 takes nothing, and its moves, its release and its cancel move nothing.
  touchBegan(4, c1.x, c1.y);
  touchMoved(4, c1.x + 20, c1.y - 20);
  expectNear(centreOf(0), c0);
  expectNear(centreOf(1), c1);
  touchEnded(4, c1.x + 20, c1.y - 20);
  touchBegan(6, c1.x, c1.y);
  touchCancelled(6, c1.x, c1.y);
  EXPECT_TRUE(drag().taps.empty());
  EXPECT_TRUE(drag().drops.empty());
  EXPECT_EQ(lesson()->phase(), LessonPhase::holding);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  // The holding finger still carries card 0 and drops it.
  touchMoved(3, c0.x + 30, c0.y - 150);
  expectNear(centreOf(0), {c0.x + 30, c0.y - 150});
  touchEnded(3, c0.x + 30, c0.y - 150);
  ASSERT_EQ(drag().drops.size(), 1u);
  EXPECT_EQ(drag().drops[0].first, 0);
}

TEST(DragGateOver, TheTargetsBoxWidenedByTheMarginIncludesItsEdges) {
  engine::Runtime rt;
  auto r = engine::newRect(&rt.stage(), 100, 100, 40, 20);  // x 80..120, y 90..110
  EXPECT_TRUE(DragGate::over({120, 110}, *r));
  EXPECT_FALSE(DragGate::over({120.5, 100}, *r));
  EXPECT_TRUE(DragGate::over({145, 65}, *r, 25));
  EXPECT_FALSE(DragGate::over({146, 100}, *r, 25));
  EXPECT_FALSE(DragGate::over({100, 64}, *r, 25));
}

// An object handed over to another group keeps its place and its size on screen, each axis by its own scale,
// whatever the two groups' places and scales.
TEST(DragGateMoveInto, TheObjectKeepsItsPlaceAndSizeOnScreenEachAxisByItsOwnScale) {
  struct Groups {
    const char* what;
    engine::Point fromAt, fromScale, toAt, toScale;
  };
  const Groups cases[] = {
      {"both unscaled, the new one moved", {0, 0}, {1, 1}, {120, -40}, {1, 1}},
      {"squeezed across into squeezed down", {30, 20}, {0.5, 1}, {-10, 60}, {1, 0.8}},
      {"stretched down into stretched across", {0, 0}, {1, 2}, {200, 100}, {3, 1}},
      {"the same scale both ways", {50, 50}, {0.75, 0.75}, {0, 0}, {0.75, 0.75}},
  };
  for (const Groups& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Runtime rt;
    auto from = engine::newGroup(&rt.stage()), to = engine::newGroup(&rt.stage());
    from->setPosition(c.fromAt.x, c.fromAt.y);
    from->setScale(c.fromScale.x, c.fromScale.y);
    to->setPosition(c.toAt.x, c.toAt.y);
    to->setScale(c.toScale.x, c.toScale.y);
    auto card = engine::newRect(from.get(), 300, 200, 60, 40);
    card->setScale(1.5, 0.5);
    engine::newRect(to.get(), 0, 0, 10, 10);  // something already in the new group, which the card goes over
    const engine::Bounds before = card->screenBounds();
    DragGate::moveInto(*card, to);
    EXPECT_EQ(card->parent(), to.get());
    EXPECT_EQ(to->child(to->numChildren() - 1), card);
    const engine::Bounds after = card->screenBounds();
    EXPECT_NEAR(after.xMin, before.xMin, 1e-9);
    EXPECT_NEAR(after.xMax, before.xMax, 1e-9);
    EXPECT_NEAR(after.yMin, before.yMin, 1e-9);
    EXPECT_NEAR(after.yMax, before.yMax, 1e-9);
  }
}

// ---- the tap rule: a release within the radius on both axes is a tap, however far the finger wandered.
struct ReleaseCase {
  double dx, dy;
  bool tap;
};

class DragRadius : public DragGateTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(DragRadius, AReleaseNearTheTouchDownIsATapAfterAnyWandering) {
  const ReleaseCase& k = GetParam();
  engine::Point c = centreOf(2);  // card 2 has no target: any drop is refused
  touchBegan(3, c.x, c.y);
  touchMoved(3, c.x + 90, c.y - 140);
  touchMoved(3, c.x + k.dx, c.y + k.dy);
  touchEnded(3, c.x + k.dx, c.y + k.dy);
  EXPECT_EQ(drag().taps.size(), k.tap ? 1u : 0u);
  EXPECT_EQ(drag().drops.size(), k.tap ? 0u : 1u);
  EXPECT_EQ(lessonEvents("comfort").size(), k.tap ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Releases, DragRadius,
                         ::testing::Values(ReleaseCase{0, 0, true}, ReleaseCase{5, 5, true},
                                           ReleaseCase{-5, 5, true}, ReleaseCase{5, -5, true},
                                           ReleaseCase{6, 0, false}, ReleaseCase{0, -6, false},
                                           ReleaseCase{-6, -6, false}));

}  // namespace
