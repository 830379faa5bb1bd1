// Things of a shape into the cart: twenty things on slots 1 to 20 of the wide shelf, pictures of the four
// shapes, the shape asked for always present; a right thing flying into the cart's opening on every screen
// shape and leaving a copy there that outlives the lesson; a wrong one bobbing in whole cycles for its name
// and 200 ms, then comforted and sent back; a target of one; the demonstration taking only what is left.
#include "scene/shape/choice_shape_object.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "class/classCreate/cart.hpp"
#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"
#include "tests/support/case_name.hpp"

using namespace engine::headless;

namespace {

const std::string kScene = "scene.shape.choice_shape_object";

class ShapeObject : public SingleLessonTest {
 protected:
  ChoiceShapeObject* openWith(std::optional<ChoiceShapeObject::Fixed> fixed) {
    engine::scenes().registerScene(kScene, [fixed] { return std::make_unique<ChoiceShapeObject>(fixed); });
    open(kScene);
    return dynamic_cast<ChoiceShapeObject*>(lesson());
  }
  // Twenty things: those at the given draw numbers (from 0) of the shape asked for, the others alternating
  // between two other shapes; the asked one is the first of them.
  static ChoiceShapeObject::Fixed fixedWith(const std::string& kind, std::vector<size_t> at) {
    ChoiceShapeObject::Fixed f;
    std::vector<std::string> others;
    for (const auto& k : ChoiceShapeObject::kinds())
      if (k != kind) others.push_back(k);
    for (size_t i = 0; i < 20; ++i)
      f.shapes.push_back(std::find(at.begin(), at.end(), i) != at.end() ? kind : others[i % 2]);
    f.target = at.front();
    return f;
  }
  double clip(const std::string& shape) { return clipLength("shapes/" + shape); }
  // Taps thing i and waits until the lesson is open again or celebrates.
  void tapAndWait(ChoiceShapeObject& l, size_t i) {
    tapObject(l.things[i].picture);
    ASSERT_TRUE(advanceUntil([&] {
      return l.phase() == LessonPhase::open || l.phase() == LessonPhase::celebrating;
    }, 15000));
  }
};

TEST_F(ShapeObject, TwentyThingsOfTheFourShapesStandOnSlotsOneToTwentyAndTheShapeAskedForIsAlwaysThere) {
  std::map<std::string, int> kindsAsked;
  std::set<std::string> pictures;
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    auto* l = openSeeded<ChoiceShapeObject>(kScene, seed);
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->things.size(), 20u);
    // Three levels of eight slots, 81 apart.
    const auto& slots = *l->shelf->slot;
    ASSERT_EQ(slots.size(), 24u);
    // The shelf stands 8 below the screen's middle, its top clear of the question bar.
    const double levelY[] = {133, 240.5, 348};
    for (size_t k = 0; k < 24; ++k) {
      EXPECT_NEAR(slots[k].x, 135.5 + 81.0 * static_cast<double>(k % 8), 1e-9);
      EXPECT_NEAR(slots[k].y, levelY[k / 8], 1e-9);
      EXPECT_EQ(slots[k].isSet, k < 20) << "slot " << k + 1;
    }
    std::set<int> used;
    int ofTarget = 0;
    for (const auto& t : l->things) {
      used.insert(t.slot);
      ofTarget += t.shape == l->targetKind ? 1 : 0;
      EXPECT_DOUBLE_EQ(t.picture->xScale, 0.25);
      EXPECT_EQ(t.dataItem.image, t.picture->path());
      const auto& rows = ChoiceShapeObject::rows(t.shape);
      const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.image == t.picture->path(); });
      ASSERT_NE(row, rows.end()) << t.shape << " " << t.picture->path();
      pictures.insert(row->image);
      // Standing on the slot's floor: by the height the row gives, else by the picture's own.
      const auto& s = slots[static_cast<size_t>(t.slot - 1)];
      const double half = (row->height > 0 ? row->height : t.picture->height()) * 0.25 / 2;
      EXPECT_DOUBLE_EQ(t.picture->x, s.x);
      EXPECT_NEAR(t.picture->y + half, s.y + 75.0 / 2, 1e-9);
    }
    EXPECT_EQ(used.size(), 20u);
    EXPECT_EQ(*used.rbegin(), 20);
    EXPECT_GE(ofTarget, 1);
    EXPECT_EQ(l->targetCount, ofTarget);
    ++kindsAsked[l->targetKind];
    leaveLesson();
  }
  EXPECT_EQ(kindsAsked.size(), 4u);
  EXPECT_GT(pictures.size(), 10u);
}

TEST_F(ShapeObject, TheQuestionNamesTheShape) {
  auto* l = openWith(fixedWith("triangle", {3, 9}));
  EXPECT_EQ(l->targetKind, "triangle");
  EXPECT_EQ(l->targetCount, 2);
  untilOpen();
  EXPECT_EQ(l->bar->text, "Tap all of the items shaped like a triangle. ");
  ASSERT_TRUE(advanceUntil([&] { return playedSince(2, 0).size() >= 2; }, 8000));
  EXPECT_EQ(playedSince(2, 0), (std::vector<std::string>{"questions/voice_choice_shape_object", "shapes/triangle"}));
}

struct Screen {
  int w, h;
};

class ShapeObjectScreens : public ShapeObject, public ::testing::WithParamInterface<Screen> {
 public:
  ShapeObjectScreens() { screen = {GetParam().w, GetParam().h}; }
};

TEST_P(ShapeObjectScreens, ARightThingSaysItsShapeAndFliesInFrontIntoTheCartsOpeningLeavingACopy) {
  auto* l = openWith(fixedWith("circle", {2, 5, 11}));
  untilOpen();
  rt->setFrameStep(1);
  const size_t copies = INIT.cart->itemList.size();
  const auto& pic = l->things[5].picture;
  const double tapped = rt->now();
  tapObject(pic);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_FALSE(l->isClick(5));
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{"shapes/circle"});
  const auto& group = *l->shelf->contentGroup;
  EXPECT_EQ(group.indexOf(pic.get()), static_cast<int>(group.numChildren()) - 1);
  rt->advance(250);
  EXPECT_EQ(hearts(*l->stage).size(), 5u) << "five hearts at once, five more every 500 ms";
  rt->advance(300);
  EXPECT_EQ(hearts(*l->stage).size(), 10u);

  const double flight = 500 + clip("circle");
  const engine::Point lastSeen = lastSeenWhileShown(*pic, tapped + flight + 100);
  EXPECT_NEAR(rt->now(), tapped + flight, 2);
  // It lands on the point it hands the cart for its copy, in the cart's opening.
  const engine::Point landing{pic->x, pic->y};
  expectOnCartLandingLine(landing);
  EXPECT_NEAR(lastSeen.x, landing.x, 1.5);
  EXPECT_NEAR(lastSeen.y, landing.y, 1.5);
  ASSERT_EQ(INIT.cart->itemList.size(), copies + 1);
  const auto& copy = INIT.cart->itemList.back();
  EXPECT_EQ(copy->path(), pic->path());
  EXPECT_DOUBLE_EQ(pic->xScale, 0.11);
  EXPECT_EQ(lessonEvents("burstStop").size(), 1u);
  EXPECT_EQ(l->found(), 1);
  rt->runFrame();
  EXPECT_EQ(l->phase(), LessonPhase::open);
  // Once in the cart it takes no more taps.
  const size_t clicks = lessonEvents("click").size();
  tapObject(pic);
  EXPECT_EQ(lessonEvents("click").size(), clicks);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShapeObjectScreens,
                         ::testing::Values(Screen{800, 480}, Screen{1024, 768}, Screen{1920, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// A wrong thing's bob, by the length of its shape's name: whole cycles of at least one filling t + 200 ms.
struct BobCase {
  double t;
  int cycles;
};

class ShapeObjectBob : public ShapeObject, public ::testing::WithParamInterface<BobCase> {
 public:
  ShapeObjectBob() {
    for (const auto& k : ChoiceShapeObject::kinds()) soundLengths.emplace_back("shapes/" + k, GetParam().t);
  }
};

TEST_P(ShapeObjectBob, AWrongThingBobsInWholeCyclesThenTheComfortThenItGoesBackAndCanBeTappedAgain) {
  const BobCase& c = GetParam();
  auto* l = openWith(fixedWith("square", {0}));
  untilOpen();
  const size_t i = 1;  // another shape
  const auto& pic = l->things[i].picture;
  const Home home = Home::of(*pic);
  rt->setFrameStep(1);
  const double tapped = rt->now();
  tapObject(pic);
  EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{"shapes/" + l->things[i].shape});
  // The bob goes up and back once per cycle.
  expectHopThenComfortAndBack(*l, *pic, home, tapped, c.t + 200, c.cycles);
  EXPECT_DOUBLE_EQ(pic->xScale, 0.25);
  EXPECT_TRUE(l->isClick(i));
  EXPECT_EQ(l->found(), 0);
  tapObject(pic);
  EXPECT_EQ(l->phase(), LessonPhase::busy);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ShapeObjectBob,
                         ::testing::Values(BobCase{0, 1}, BobCase{150, 1}, BobCase{600, 2}, BobCase{1100, 3}),
                         [](const auto& info) { return caseName("t", static_cast<int>(info.param.t)); });

TEST_F(ShapeObject, WithOneThingOfTheShapeTheFirstRightTapSolves) {
  auto* l = openWith(fixedWith("rectangle", {13}));
  ASSERT_EQ(l->targetCount, 1);
  untilOpen();
  const double tapped = rt->now();
  tapObject(l->things[13].picture);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  const auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_NEAR(praise[0].t, tapped + 500 + clip("rectangle"), 17.5);
  EXPECT_NEAR(lessonEvents("count")[0].t, endOf(praise[0]), 0.5);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 2000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(ShapeObject, EveryCopyOfTheShapeGoesIntoTheCartAndTheCopiesOutliveTheLesson) {
  ChoiceShapeObject::Fixed f;
  f.shapes.assign(20, "circle");
  f.target = 0;
  auto* l = openWith(f);
  ASSERT_EQ(l->targetCount, 20);
  untilOpen();
  const size_t copies = INIT.cart->itemList.size();
  std::vector<std::string> paths;
  for (size_t i = 0; i < 20; ++i) {
    paths.push_back(l->things[i].picture->path());
    tapAndWait(*l, i);
  }
  ASSERT_TRUE(advanceUntil([&] { return engine::scenes().currentSceneName() != kScene; }, 30000));
  rt->advance(8000);
  ASSERT_EQ(INIT.cart->itemList.size(), copies + 20);
  for (size_t i = 0; i < 20; ++i) EXPECT_EQ(INIT.cart->itemList[copies + i]->path(), paths[i]);
  EXPECT_TRUE(INIT.cart->itemList.back()->parent() != nullptr);
}

TEST_F(ShapeObject, TheDemonstrationTakesOnlyTheThingsLeftInDrawOrderQuickerAndUncounted) {
  auto* l = openWith(fixedWith("square", {1, 4, 7, 16}));
  untilOpen();
  tapAndWait(*l, 7);
  tapAndWait(*l, 0);  // wrong
  const size_t clicks = lessonEvents("click").size();
  const size_t copies = INIT.cart->itemList.size();
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  const double start = phaseStart("demonstrating");
  const auto& group = *l->shelf->contentGroup;
  const int placeOfFirst = group.indexOf(l->things[1].picture.get());
  rt->advance(250);
  EXPECT_EQ(hearts(*l->stage).size(), 10u) << "hearts every 200 ms";
  // Not brought to the front.
  EXPECT_EQ(group.indexOf(l->things[1].picture.get()), placeOfFirst);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  EXPECT_EQ(lessonEvents("click").size(), clicks);
  EXPECT_EQ(playedSince(3, start), (std::vector<std::string>{"shapes/square", "shapes/square", "shapes/square"}));
  // Each flight 200 ms + the name, one after another.
  const double each = 200 + clip("square");
  ASSERT_EQ(INIT.cart->itemList.size(), copies + 3);
  for (size_t i : {1, 4, 16}) EXPECT_FALSE(l->things[i].picture->visible);
  EXPECT_TRUE(l->things[0].picture->visible);
  const auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_NEAR(praise[0].t, start + 3 * each, 20);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 2000, 0.5);
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

}  // namespace
