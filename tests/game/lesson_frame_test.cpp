// The lesson frame's timeline, counting, leaving and clean-up, on a small lesson of three boxes.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "class/classAutoRun.hpp"
#include "class/classCharacter.hpp"
#include "class/classCreate/cart.hpp"
#include "class/classGotoScene.hpp"
#include "class/older/classGotoScene2.hpp"
#include "class/classLayerButton.hpp"
#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "engine/picture.hpp"
#include "engine/shapes.hpp"
#include "source/dataMap.hpp"
#include "tests/support/lesson_fixture.hpp"

using namespace engine::headless;

namespace {

// Three boxes; the middle one is right.
class BoxesLesson : public LessonFrame {
 public:
  explicit BoxesLesson(const LessonRow& row) : LessonFrame(row) {}
  std::vector<std::shared_ptr<engine::Rect>> boxes;
  int right = 1;
  int demonstrations = 0;
  int solvesPerRightTap = 1;  // more: a late second solve, as a celebration that praises twice might make
  bool lateReopen = false;    // a step of the right tap still ends (and reopens) while the mascot praises

  std::optional<Move> nextMove() const override { return Move{boxes[static_cast<size_t>(right)], {}}; }
  std::optional<Move> wrongMove() const override { return Move{boxes[0], {}}; }

 protected:
  void build() override {
    for (int i = 0; i < 3; ++i) {
      auto b = engine::newRect(content.get(), 200 + 200 * i, 300, 120, 120);
      b->name = "box" + std::to_string(i);
      boxes.push_back(b);
      onTap(b, [this, i] { tapped(i); });
    }
    question.text = "Which box?";
    question.file = "voice_choice_number";
  }
  void tapped(int i) {
    acknowledge(boxes[static_cast<size_t>(i)], {.burstGroup = content});
    double t = say("numbers", std::to_string(i + 1));
    later(500 + t, [this, i] {
      stopBurst();
      if (i == right) {
        for (int k = 0; k < solvesPerRightTap; ++k) solve(Solver::child);
        if (lateReopen) later(100, [this] { reopen(); });
      } else {
        double d = comfort();
        // The third box keeps the lesson busy for a long while (longer than the idle countdown).
        later(i == 2 ? 45000 : d, [this] { reopen(); });
      }
    });
  }
  void demonstrate() override {
    ++demonstrations;
    burst(boxes[static_cast<size_t>(right)], content);
    double t = say("numbers", std::to_string(right + 1));
    later(500 + t, [this] {
      stopBurst();
      solve(Solver::demo);
    });
  }
};

constexpr LessonRow kFirst{.scene = "scene.number.choice_number"};
constexpr LessonRow kSecond{.scene = "scene.number.learn_numbers", .demoCounts = true};

class LessonFrameTest : public LessonTest {
 protected:
  void SetUp() override {
    LessonTest::SetUp();
    soundsOn();
    // Only the two test lessons are played.
    auto& sm = engine::scenes();
    sm.registerScene(std::string(kFirst.scene), [] { return std::make_unique<BoxesLesson>(kFirst); });
    sm.registerScene(std::string(kSecond.scene), [] { return std::make_unique<BoxesLesson>(kSecond); });
    INIT.dataMap->setPlayable([](const LessonEntry& e) {
      return e.scene == kFirst.scene || e.scene == kSecond.scene;
    });
    INIT.dataMap->load.clear();
  }
  BoxesLesson* boxes() const { return dynamic_cast<BoxesLesson*>(lesson()); }
  double didShow(const std::string& scene) const { return sceneEventTime(scene, "show", "did"); }
  // The first lesson open to the child, its menu opened all the way.
  LayerButton& openFirstWithItsMenu() {
    open(first);
    rt->advanceTo(didShow(first) + 2100);
    auto& menu = *INIT.layerButton;
    tapObject(menu.btShowView);
    rt->advance(1600);
    EXPECT_TRUE(menu.isShow);
    return menu;
  }
  std::string first = std::string(kFirst.scene);
};

TEST_F(LessonFrameTest, AnUntouchedVisitKeepsTheEntranceRhythmAndDemonstratesAt41500) {
  open(first);
  double did = didShow(first);
  ASSERT_GE(did, 0);
  EXPECT_TRUE(INIT.layerControl->visible);
  EXPECT_TRUE(INIT.lockScene->visible);
  auto bar = lesson()->bar;
  EXPECT_DOUBLE_EQ(bar->y, -60);
  rt->advanceTo(did + 1500 + 250);
  EXPECT_GT(bar->y, -60);
  EXPECT_LT(bar->y, 0);
  rt->advanceTo(did + 2000 + 1);
  EXPECT_DOUBLE_EQ(bar->y, 0);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_EQ(lesson()->phase(), LessonPhase::open);
  // The question on channel 2, 500 ms after the bar arrived.
  rt->advanceTo(did + 2500 + 1);
  auto played = audioLog(2);
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.front().key, "questions/voice_choice_number");
  EXPECT_DOUBLE_EQ(played.front().t, did + 2500);

  rt->advanceTo(did + 41500 - 20);
  EXPECT_EQ(boxes()->demonstrations, 0);
  rt->advanceTo(did + 41500 + 1);
  EXPECT_EQ(boxes()->demonstrations, 1);
  EXPECT_TRUE(INIT.lockScene->visible);
  // One scene change, the praise's length + 2000 after the praise; a plain lesson's demonstration does not count.
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }));
  auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  double d = std::stod(praise[0].detail);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, praise[0].t + d + 2000, 0.001);
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  rt->advance(20000);
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
}

TEST_F(LessonFrameTest, AChildsSolveCountsOnceBeforeTheWalkAndTheNextLessonDrawsTheWalkedStreet) {
  open(first);
  rt->advanceTo(didShow(first) + 2100);
  tapObject(boxes()->boxes[1]);
  EXPECT_EQ(lesson()->phase(), LessonPhase::busy);
  EXPECT_TRUE(INIT.lockScene->visible);
  ASSERT_FALSE(lessonEvents("click").empty());
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }));
  auto counts = lessonEvents("count");
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_LT(counts[0].t, lessonEvents("gotoScene")[0].t);
  EXPECT_EQ(INIT.numberPlayedScene, 1);

  // The walk: the bar goes up in 500 ms, then the view slides 800 px in 5000 ms with the mascot pushing.
  double go = lessonEvents("gotoScene")[0].t;
  auto* current = lesson();
  auto streetAhead = INIT.dataMap->background;
  constexpr double frame = 1000.0 / 60;
  rt->advanceTo(go + 500 + frame);
  EXPECT_DOUBLE_EQ(current->bar->y, -60);
  EXPECT_EQ(INIT.tolvo->sprite->sequence(), "dayxe");
  EXPECT_EQ(INIT.tolvoMother->sprite->sequence(), "di");
  rt->advanceTo(go + 500 + 2500);
  EXPECT_NEAR(current->view->x, -400, 2);
  rt->advanceTo(go + 5500 + frame);
  EXPECT_DOUBLE_EQ(current->view->x, -800);
  EXPECT_EQ(INIT.tolvo->sprite->sequence(), "default");
  ASSERT_TRUE(advanceUntil([&] { return engine::scenes().currentSceneName() != first; }, 1000));
  EXPECT_NEAR(rt->now(), go + 6000, 17);
  EXPECT_EQ(engine::scenes().currentSceneName(), std::string(kSecond.scene));
  // The next lesson draws the street the walk brought in.
  EXPECT_EQ(INIT.dataMap->background, streetAhead);
  EXPECT_NE(INIT.dataMap->background.number, 1);
}

TEST_F(LessonFrameTest, ALessonThatSolvesTwiceCountsOnceAndLeavesOnce) {
  open(first);
  rt->advanceTo(didShow(first) + 2100);
  boxes()->solvesPerRightTap = 2;
  tapObject(boxes()->boxes[1]);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }));
  EXPECT_EQ(lessonEvents("praise").size(), 2u);
  rt->advance(10000);
  EXPECT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
}

TEST_F(LessonFrameTest, AStepEndingDuringThePraiseDoesNotOpenTheLessonAgain) {
  open(first);
  rt->advanceTo(didShow(first) + 2100);
  boxes()->lateReopen = true;
  tapObject(boxes()->boxes[1]);
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::celebrating; }));
  rt->advance(200);
  EXPECT_EQ(lesson()->phase(), LessonPhase::celebrating);
  EXPECT_TRUE(INIT.lockScene->visible);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }));
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(LessonFrameTest, AWrongAnswerComfortsCountsNothingAndOpensAgain) {
  open(first);
  rt->advanceTo(didShow(first) + 2100);
  tapObject(boxes()->boxes[0]);
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::open; }, 10000));
  EXPECT_EQ(lessonEvents("comfort").size(), 1u);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_TRUE(lessonEvents("count").empty());
  tapObject(boxes()->boxes[1]);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }));
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(LessonFrameTest, TheTenthCountedSolveLeadsToTheRewardWithTheCountReset) {
  INIT.numberPlayedScene = 9;
  open(first);
  rt->advanceTo(didShow(first) + 2100);
  tapObject(boxes()->boxes[1]);
  ASSERT_TRUE(advanceUntil([&] { return engine::scenes().currentSceneName() == "scene.achivement"; }, 20000));
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

TEST_F(LessonFrameTest, ACountingDemonstrationCountsAndADemonstrationNeverRunsTwice) {
  open(std::string(kSecond.scene));
  double did = didShow(std::string(kSecond.scene));
  rt->advanceTo(did + 41600);
  EXPECT_EQ(boxes()->demonstrations, 1);
  tap(10, 10);  // a touch-down during the demonstration arms nothing
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }));
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  EXPECT_EQ(boxes()->demonstrations, 1);
}

TEST_F(LessonFrameTest, TheDemonstrationWaitsWhileATapIsHandledAndRunsInsteadOfReopening) {
  open(first);
  rt->advanceTo(didShow(first) + 2100);
  tapObject(boxes()->boxes[2]);
  double tapped = rt->now();
  rt->advanceTo(tapped + 40000 + 100);  // the countdown ran out while the tap is handled
  EXPECT_EQ(boxes()->demonstrations, 0);
  EXPECT_EQ(lesson()->phase(), LessonPhase::busy);
  // The step ends: the demonstration runs instead of the lock lowering.
  ASSERT_TRUE(advanceUntil([&] { return boxes()->demonstrations == 1; }, 10000));
  EXPECT_GT(rt->now(), tapped + 45000);
  EXPECT_TRUE(INIT.lockScene->visible);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }));
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
}

TEST_F(LessonFrameTest, ASecondSceneChangeDuringTheWalkIsIgnored) {
  open(first);
  rt->advanceTo(didShow(first) + 2100);
  tapObject(boxes()->boxes[1]);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }));
  auto queued = INIT.dataMap->load;
  rt->advance(1000);
  classGotoScene::gotoScene();  // as the menu's next would, during the walk
  EXPECT_EQ(INIT.dataMap->load, queued) << "the second call took a lesson from the queue";
  ASSERT_TRUE(advanceUntil([&] { return engine::scenes().currentSceneName() != first; }, 8000));
  rt->advance(7000);
  EXPECT_EQ(engine::scenes().currentSceneName(), std::string(kSecond.scene));
  int opened = 0;
  for (const auto& e : engine::scenes().log()) opened += e.event == "create";
  EXPECT_EQ(opened, 2);
}

TEST_F(LessonFrameTest, TheOlderChangerWalksPastOneShopFrontAndLeavesTheLockToTheNextLesson) {
  INIT.dataMap->background.number = 1;
  auto stats = [&] {
    struct Seen {
      std::string street, front;
      double frontX = 0, frontY = 0, frontScale = 0;
    } seen;
    for (auto& o : lesson()->view->children()) {
      auto* picture = dynamic_cast<engine::Picture*>(o.get());
      if (!picture) continue;
      if (o->name == "street" && o->x == 1200) seen.street = picture->path();
      if (o->name == "view2") {
        seen.front = picture->path();
        seen.frontX = o->x, seen.frontY = o->y, seen.frontScale = o->xScale;
      }
    }
    return seen;
  };
  std::vector<std::string> streets;
  for (int walk = 0; walk < 4; ++walk) {
    open(first);
    rt->advanceTo(didShow(first) + 2100);
    double cartX = INIT.cart->x;
    auto* current = lesson();
    classGotoScene2::gotoScene();
    EXPECT_TRUE(classGotoScene2::changing());
    auto seen = stats();
    streets.push_back(seen.street);
    if (seen.street == "images/bg/map1/bg_map1.jpg") {
      EXPECT_EQ(seen.front, "images/bg/map1/bg_view4.png");
      EXPECT_DOUBLE_EQ(seen.frontX, 800 + 393);
      EXPECT_DOUBLE_EQ(seen.frontY, 52);
    } else {
      EXPECT_THAT(seen.front, ::testing::MatchesRegex("images/bg/map1/bg_view[1-5]\\.png"));
      EXPECT_GE(seen.frontX, 800 + 150);
    }
    EXPECT_DOUBLE_EQ(seen.frontScale, 1);
    double go = rt->now();
    rt->advanceTo(go + 500 + 17);
    EXPECT_DOUBLE_EQ(current->bar->y, -50);
    EXPECT_EQ(INIT.tolvo->sprite->sequence(), "di");
    rt->advanceTo(go + 3000);
    EXPECT_DOUBLE_EQ(INIT.cart->x, cartX) << "the cart stays in the older walk";
    ASSERT_TRUE(advanceUntil([&] { return engine::scenes().currentSceneName() == std::string(kSecond.scene); }, 7000));
    EXPECT_NEAR(rt->now(), go + 6000, 17);
    EXPECT_TRUE(INIT.lockScene->visible) << "the older changer never lowers the lock";
    EXPECT_FALSE(classGotoScene2::changing());
    rt->advance(2100);
    EXPECT_FALSE(INIT.lockScene->visible) << "the next lesson's entrance lowers it";
  }
  EXPECT_EQ(streets, (std::vector<std::string>{"images/bg/map1/bg_map2.jpg", "images/bg/map1/bg_map3.jpg",
                                               "images/bg/map1/bg_map1.jpg", "images/bg/map1/bg_map2.jpg"}));
  EXPECT_EQ(classGotoScene2::inCate("scene.boat"), "lake");
}

TEST_F(LessonFrameTest, TheOlderChangersClearEndsTheWalkAndRestsBothCharacters) {
  open(first);
  rt->advanceTo(didShow(first) + 2100);
  classGotoScene2::gotoScene();
  rt->advance(2000);
  classGotoScene2::clear();
  EXPECT_EQ(INIT.tolvo->sprite->sequence(), "default");
  EXPECT_EQ(INIT.tolvoMother->sprite->sequence(), "default");
  for (auto& o : lesson()->view->children()) EXPECT_NE(o->name, "view2");
  double x = lesson()->view->x;
  rt->advance(8000);
  EXPECT_EQ(engine::scenes().currentSceneName(), first) << "a cleared walk opens nothing";
  EXPECT_DOUBLE_EQ(lesson()->view->x, x);
}

// With the capture switch on, the screen is saved each time the idle demonstration fires on the countdown the
// lesson armed, and each time the changer is asked for the next scene; never in the shipped build.
TEST_F(LessonFrameTest, CaptureSavesTheScreenAtTheArmedDemonstrationAndAtEverySceneChange) {
  auto shots = [&] {
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(documents.path()))
      if (f.path().extension() == ".png") names.push_back(f.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  EXPECT_FALSE(CAPTURE);
  open(first);
  rt->advanceTo(didShow(first) + 41500 + 100);
  ASSERT_EQ(boxes()->demonstrations, 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }));
  EXPECT_TRUE(shots().empty()) << "nothing is captured as shipped";

  CAPTURE = true;
  ASSERT_TRUE(advanceUntil([&] { return engine::scenes().currentSceneName() == std::string(kSecond.scene); }, 8000));
  double did = didShow(std::string(kSecond.scene));
  // A countdown restarted by a touch takes no screenshot when it runs out.
  rt->advanceTo(did + 20000);
  touchBegan(5, 400, 220);
  touchEnded(5, 400, 220);
  rt->advanceTo(did + 20000 + 40000 + 100);
  ASSERT_EQ(boxes()->demonstrations, 1);
  EXPECT_TRUE(shots().empty());
  ASSERT_TRUE(advanceUntil([&] { return lessonEvents("gotoScene").size() == 2; }));
  EXPECT_EQ(shots(), std::vector<std::string>{"Vendaro_2_480x800_scene.number.learn_numbers.png"});

  ASSERT_TRUE(advanceUntil([&] { return engine::scenes().currentSceneName() == first; }, 8000));
  rt->advanceTo(didShow(first) + 41500 + 100);
  EXPECT_EQ(shots(), (std::vector<std::string>{"Vendaro_1_480x800_scene.number.choice_number.png",
                                               "Vendaro_2_480x800_scene.number.learn_numbers.png"}));
  CAPTURE = false;
}

TEST_F(LessonFrameTest, TheIdleCountdownRestartsOnEveryTouchDownAndNeverSwallowsIt) {
  open(first);
  double did = didShow(first);
  rt->advanceTo(did + 30000);
  touchBegan(5, 400, 220);  // nothing there but the street
  double down = rt->now();
  rt->advanceTo(did + 41500 + 100);
  EXPECT_EQ(boxes()->demonstrations, 0);
  touchEnded(5, 400, 220);
  // The touch-down on a box still reaches it: the idle layer above passes it on.
  rt->advanceTo(down + 20000);
  tapObject(boxes()->boxes[1]);
  EXPECT_EQ(lesson()->phase(), LessonPhase::busy);
}

TEST_F(LessonFrameTest, TheMenuSkipsWithoutCountingAndSwitchesSaveTheSettings) {
  auto& menu = openFirstWithItsMenu();
  ASSERT_TRUE(menu.isShow);
  INIT.numberPlayedScene = 3;
  tapObject(menu.btMusic);
  EXPECT_FALSE(INIT.options["isAudioMusic"].get<bool>());
  auto saved = readDocument("options.txt");
  ASSERT_TRUE(saved);
  EXPECT_FALSE((*saved)["isAudioMusic"].get<bool>());
  tapObject(menu.btNext);
  ASSERT_TRUE(advanceUntil([&] { return engine::scenes().currentSceneName() != first; }, 10000));
  EXPECT_EQ(INIT.numberPlayedScene, 3);
  EXPECT_FALSE(menu.isShow);
}

TEST_F(LessonFrameTest, WillHideCancelsEverythingAndTheSceneLeavesNothingBehind) {
  INIT.options["isAudioMusic"] = false;
  // A scene whose visits are all alike, as the yardstick.
  engine::scenes().gotoScene("scene.entername");
  rt->advance(2000);
  auto before = rt->counts();
  auto audioBefore = audio().counts();

  open(first);
  rt->advanceTo(didShow(first) + 2100);
  tapObject(boxes()->boxes[1]);  // a step under way
  rt->advance(300);
  // Leave through the menu's home.
  INIT.layerButton->isShow = true;
  INIT.layerButton->homePressed();
  ASSERT_TRUE(advanceUntil([&] { return engine::scenes().currentSceneName() == "scene.title"; }, 5000));
  EXPECT_TRUE(lessonEvents("gotoScene").empty());
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  // Removed 1000 ms after its did-hide.
  rt->advance(1100);
  EXPECT_EQ(engine::scenes().instance(first), nullptr);

  engine::scenes().gotoScene("scene.entername");
  rt->advance(2000);
  EXPECT_EQ(engine::scenes().instance("scene.title"), nullptr);
  EXPECT_EQ(rt->counts(), before);
  EXPECT_EQ(audio().counts().playing, audioBefore.playing);
}

}  // namespace

namespace {

TEST_F(LessonFrameTest, AnOpenDuringACloseEndsTheCloseSoTheMenuOpensFully) {
  auto& menu = openFirstWithItsMenu();
  ASSERT_TRUE(menu.isShow);
  menu.closeMenu();  // the scene changer's close sets no moving flag
  rt->advance(210);  // the open button is back, the panel still on its way up
  ASSERT_TRUE(menu.btShowView->visible);
  menu.openPressed();  // as its release does (the panel's buttons sweep over it just then)
  EXPECT_TRUE(menu.moving()) << "the open did not start";
  rt->advance(1600);
  EXPECT_TRUE(menu.isShow);
  EXPECT_DOUBLE_EQ(menu.groupView->y, 0);
}

}  // namespace

namespace {

// Home or next pressed, and the open button tapped while the menu slides away: the press still leads on, and
// the lesson is not left with its menu open and (after home) its idle timer stopped for good.
TEST_F(LessonFrameTest, AnOpenWhileHomeOrNextSlidesTheMenuAwayIsRefused) {
  for (bool home : {true, false}) {
    SCOPED_TRACE(home ? "home" : "next");
    auto& menu = openFirstWithItsMenu();
    ASSERT_TRUE(menu.isShow);
    tapObject(home ? menu.btMenu : menu.btNext);
    rt->advance(210);  // the open button is back, the panel still on its way up
    ASSERT_TRUE(menu.btShowView->visible);
    menu.openPressed();
    EXPECT_TRUE(advanceUntil([&] { return engine::scenes().currentSceneName() != first; }, 10000))
        << "the press was lost; the menu is " << (menu.isShow ? "open" : "closed");
    if (home) {
      EXPECT_EQ(engine::scenes().currentSceneName(), "scene.title");
    }
    EXPECT_FALSE(menu.isShow);
    rt->advance(2000);
  }
}

}  // namespace

namespace {

// The design y of the bar's foot lies, through the corrected content, on the foot of the bar as it shows on
// every screen shape: what a lesson stands below it stands clear of the bar.
class LessonFrameScreens : public LessonFrameTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  LessonFrameScreens() { screen = {GetParam().first, GetParam().second}; }
};

TEST_P(LessonFrameScreens, TheBarsFootInDesignUnitsIsTheFootOfTheBarOnScreen) {
  open(first);
  ASSERT_TRUE(advanceUntil([&] { return lesson() && lesson()->phase() == LessonPhase::open; }, 5000));
  const double foot = lesson()->bar->bg->screenBounds().yMax;
  EXPECT_NEAR(foot, classQuestion::kBarHeight, 1e-9);
  EXPECT_NEAR(lesson()->screenPoint({400, LessonFrame::barFoot()}).y, foot, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LessonFrameScreens,
                         ::testing::Values(std::pair{800, 480}, std::pair{1024, 768}, std::pair{1280, 1024},
                                           std::pair{1920, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
