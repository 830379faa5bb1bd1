// The scenes around the lessons: the splash and its loader, the title, the reward shelf and the name entry.
#include "class/classAutoRun.hpp"
#include "class/classCharacter.hpp"
#include "class/classDisplay.hpp"
#include "class/classFunction/records.hpp"
#include "class/classGotoScene.hpp"
#include "class/classLayerButton.hpp"
#include "class/init.hpp"
#include "class/script.hpp"
#include "class/startup.hpp"
#include "engine/files.hpp"
#include "engine/headless/driver.hpp"
#include "engine/picture.hpp"
#include "engine/resources.hpp"
#include "scene/achivement.hpp"
#include "scene/entername.hpp"
#include "scene/registry.hpp"
#include "scene/title.hpp"
#include "source/dataImage.hpp"
#include "source/dataMap.hpp"
#include "tests/support/lesson_fixture.hpp"

using namespace engine::headless;

namespace {

// The game from launch: nothing loaded yet, the splash first.
class FromLaunch : public LessonTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    useGeneratedTree();
    lessonLogging() = true;
    registerScenes();
  }
};

TEST_F(FromLaunch, TheSplashLoadsEverythingAndFadesToTheTitleAtThreeSeconds) {
  app::startUp({});
  EXPECT_EQ(engine::scenes().currentSceneName(), "scene.publisher");
  auto tolvo = find(rt->stage(), "publisherTolvo");
  ASSERT_TRUE(tolvo);
  EXPECT_DOUBLE_EQ(tolvo->maskX, -512);
  rt->advanceTo(1500 + 17);  // 30 of the 60 steps
  EXPECT_NEAR(tolvo->maskX, -256, 0.001);
  // At 1000 ms: both files written with defaults, the overlay built and hidden, four channels reserved.
  EXPECT_TRUE(readDocument("options.txt"));
  EXPECT_TRUE(readDocument("data.txt"));
  ASSERT_TRUE(INIT.layerControl);
  EXPECT_FALSE(INIT.layerControl->visible);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_EQ(audio().reservedChannels(), 4);
  EXPECT_DOUBLE_EQ(audio().getVolume(1), 0.3);
  EXPECT_DOUBLE_EQ(INIT.tolvo->x, 70);
  EXPECT_FALSE(INIT.audio.find("au_e_click"));
  rt->advanceTo(2000 + 17);
  EXPECT_TRUE(INIT.audio.find("au_e_click"));
  EXPECT_TRUE(INIT.audio.find("reward_collect_as_many_items_as_you_can"));
  rt->advanceTo(3000 + 250 + 17);
  EXPECT_DOUBLE_EQ(tolvo->maskX, 0);
  rt->advanceTo(3600);
  EXPECT_EQ(engine::scenes().currentSceneName(), "scene.title");
  EXPECT_FALSE(INIT.layerControl->visible);
  // The splash removed itself once it had left the screen.
  EXPECT_EQ(engine::scenes().instance("scene.publisher"), nullptr);
}

TEST_F(FromLaunch, TheBackKeyDoesNothingOnTheSplashAndOpensTheExitDialogOnTheTitle) {
  app::startUp({});
  rt->key("back", "up");
  EXPECT_FALSE(script.params.showAlert);
  rt->advanceTo(4000);
  rt->key("back", "up");
  EXPECT_TRUE(script.params.showAlert);
  rt->key("escape", "up");
  EXPECT_FALSE(script.params.showAlert);
}

TEST_F(FromLaunch, BrokenSettingsStillStartTheGameAndAreWrittenAnew) {
  writeDocument("options.txt", "{\"isAudioMusic\": tru");
  writeDocument("data.txt", "[1, 2, 3]");
  app::startUp({});
  rt->advanceTo(4000);
  EXPECT_EQ(engine::scenes().currentSceneName(), "scene.title");
  auto options = readDocument("options.txt");
  ASSERT_TRUE(options);
  EXPECT_TRUE((*options)["isAudioMusic"].get<bool>());
  auto data = readDocument("data.txt");
  ASSERT_TRUE(data);
  EXPECT_EQ((*data)["achivement"]["achi4"].get<int>(), 0);
}

// The catalogue's "category/name" of the item drawn by a picture, as its voice is filed; empty for none.
std::string itemDrawnBy(const std::string& picture) {
  for (const auto& cate : dataImage::getCategory())
    for (const auto& [name, row] : *dataImage::table(cate))
      if (row.image == picture) return cate + "/" + name;
  return "";
}

class Front : public LessonTest {
 protected:
  void SetUp() override {
    LessonTest::SetUp();
    soundsOn();
  }
  TitleScene* title() const { return dynamic_cast<TitleScene*>(engine::scenes().currentScene()); }
  AchivementScene* reward() const { return dynamic_cast<AchivementScene*>(engine::scenes().currentScene()); }
  void openTitle() {
    engine::scenes().gotoScene("scene.title");
    rt->advance(100);
  }
};

TEST_F(Front, TheTitleSetsVoicesOnHidesTheOverlayAndStartsTheMusic) {
  INIT.options["isAudioVoice"] = false;
  INIT.layerControl->visible = true;
  openTitle();
  EXPECT_TRUE(INIT.options["isAudioVoice"].get<bool>());
  EXPECT_FALSE(INIT.layerControl->visible);
  EXPECT_TRUE(audio().isPlaying(1));
}

TEST_F(Front, PlayStartsOneWalkInAndTheFirstLessonWithTheCountAtZero) {
  INIT.numberPlayedScene = 5;
  openTitle();
  auto* t = title();
  tapObject(t->btPlay);
  tapObject(t->btPlay);  // a second press changes nothing
  tapObject(t->btPlay2);
  EXPECT_TRUE(t->playStarted());
  EXPECT_FALSE(t->btPlay->enabled());
  EXPECT_TRUE(INIT.lockScene->visible);
  // The walk-in: 2000 + 1500 + 500 ms, then a 200 ms fade into the lesson.
  rt->advance(3900);
  EXPECT_EQ(engine::scenes().currentSceneName(), "scene.title");
  rt->advance(500);
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  EXPECT_TRUE(lesson());
  int creates = 0;
  for (const auto& e : engine::scenes().log()) creates += e.event == "create" && e.name != "scene.title";
  EXPECT_EQ(creates, 1);
  // The mother, the mascot and the cart walk in from the left.
  rt->advance(1600);
  EXPECT_DOUBLE_EQ(INIT.tolvo->x, 60);
  EXPECT_DOUBLE_EQ(INIT.tolvoMother->x, 60);
}

TEST_F(Front, TheTitleSwitchesSaveAndKeepTheMenuInStep) {
  openTitle();
  auto* t = title();
  tapObject(t->btMusic);
  EXPECT_FALSE(audio().isPlaying(1));
  EXPECT_FALSE(INIT.layerButton->btMusic->isOn());
  EXPECT_FALSE((*readDocument("options.txt"))["isAudioMusic"].get<bool>());
  ASSERT_TRUE(t->notice);
  tapObject(t->btSoundEffect);  // a second notice replaces the first at once
  EXPECT_FALSE(INIT.layerButton->btSoundEffect->isOn());
  EXPECT_FALSE((*readDocument("options.txt"))["isAudioEffect"].get<bool>());
  rt->advance(1600);
  EXPECT_FALSE(t->notice && !t->notice->removed());
  tapObject(t->btMusic);
  EXPECT_TRUE(audio().isPlaying(1));
}

TEST_F(Front, TheBoardSaysItsItemAndTheAchievementsButtonOpensTheShelfInViewMode) {
  openTitle();
  auto* t = title();
  // The voice of the board's glass names the item drawn behind it, the first one and a later one.
  auto shown = [&] {
    auto pic = std::dynamic_pointer_cast<engine::Picture>(t->boardItem);
    return pic ? itemDrawnBy(pic->path()) : "";
  };
  auto said = [&] {
    tapObject(t->glass);
    std::string key;
    for (const auto& e : audioLog(3))
      if (e.event == engine::AudioEvent::play) key = e.key;
    return key;
  };
  const std::string first = shown();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(said(), first);
  // Every 4 s the board swaps its item for a random one (500 ms away, 500 ms in): until another one shows.
  ASSERT_TRUE(advanceUntil([&] { return shown() != first; }, 80000));
  rt->advance(500);
  EXPECT_EQ(said(), shown());
  tapObject(t->btAchivement);
  rt->advance(600);
  ASSERT_TRUE(reward());
  EXPECT_TRUE(reward()->viewMode());
  EXPECT_FALSE(reward()->giftBox->visible);
  ASSERT_TRUE(reward()->btHome);
  tapObject(reward()->btHome);
  rt->advance(600);
  EXPECT_EQ(engine::scenes().currentSceneName(), "scene.title");
}

TEST_F(Front, TheGiftBoxGivesItsItemOnceTheCountIsSavedAndTheWalkGoesOnThreeSecondsLater) {
  engine::scenes().gotoScene("scene.achivement");
  auto* r = reward();
  int won = r->wonItem();
  rt->advance(2000);  // the shelf and the box have faded in
  tapObject(r->giftBox);
  const double tapped = rt->now();
  tapObject(r->giftBox);
  EXPECT_TRUE(r->busy());
  rt->advance(2100);  // 500 ms up, 1000 ms wait, 500 ms down
  auto saved = readDocument("data.txt");
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)["achivement"]["achi" + std::to_string(won)].get<int>(), 1);
  EXPECT_EQ(r->counts[static_cast<size_t>(won - 1)]->text(), "1");
  for (int i = 1; i <= 10; ++i) {
    if (i == won) continue;
    EXPECT_EQ((*saved)["achivement"]["achi" + std::to_string(i)].get<int>(), 0);
  }
  // 3000 ms after the landing (2000 ms after the tap) the scene changer takes over, whatever the mascot still
  // says; not a frame before.
  const double walk = tapped + 2000 + 3000;
  rt->advanceTo(walk - 1);
  EXPECT_FALSE(classGotoScene::changing());
  EXPECT_EQ(engine::scenes().currentSceneName(), "scene.achivement");
  rt->advanceTo(walk + 17);
  EXPECT_TRUE(classGotoScene::changing());
}

TEST_F(Front, TheDemonstrationGivesTheBoxsItemAndTheCountSurvivesARestart) {
  engine::scenes().gotoScene("scene.achivement");
  int won = reward()->wonItem();
  rt->advance(1500 + 40000 + 100);
  EXPECT_TRUE(reward()->busy());
  EXPECT_FALSE(INIT.lockScene->visible);  // the demonstration leaves the lock down
  EXPECT_FALSE(INIT.layerAutoRun->armed());
  rt->advance(2100);
  EXPECT_EQ((*readDocument("data.txt"))["achivement"]["achi" + std::to_string(won)].get<int>(), 1);
  // A new run reads the count back and shows it on the shelf.
  TearDown();
  SetUp();
  engine::scenes().gotoScene("scene.achivement", {.params = true});
  EXPECT_EQ(reward()->counts[static_cast<size_t>(won - 1)]->text(), "1");
}

TEST_F(Front, AShelfItemWinsItselfWhicheverItemTheBoxHeld) {
  engine::scenes().gotoScene("scene.achivement");
  auto* r = reward();
  rt->advance(2000);
  int pick = r->wonItem() % 10 + 1;  // not the box's item
  tapObject(r->items[static_cast<size_t>(pick - 1)]);
  EXPECT_EQ(r->wonItem(), pick);
  rt->advance(2100);
  EXPECT_EQ((*readDocument("data.txt"))["achivement"]["achi" + std::to_string(pick)].get<int>(), 1);
}

}  // namespace

namespace {

class NameEntry : public Front {
 protected:
  EnterNameScene* entry() const { return dynamic_cast<EnterNameScene*>(engine::scenes().currentScene()); }
  void press(const std::string& key) {
    for (const auto& k : entry()->keys)
      if (k.name == key) tapObject(k.object);
  }
};

TEST_F(NameEntry, LettersAdvanceByTheirWidthsTheEleventhIsIgnoredAndOkSavesTheName) {
  engine::scenes().gotoScene("scene.entername");
  press("w");
  EXPECT_DOUBLE_EQ(entry()->dx(), 66 + 9);
  press("i");
  EXPECT_DOUBLE_EQ(entry()->dx(), 66 + 9 + 26 + 9);
  auto voices = audioLog(2);
  ASSERT_FALSE(voices.empty());
  EXPECT_EQ(voices.back().key, "letters/i");
  for (int i = 0; i < 9; ++i) press("a");
  EXPECT_EQ(entry()->count(), 10);
  EXPECT_EQ(entry()->typedName(), "wiaaaaaaaa");
  press("back");
  EXPECT_EQ(entry()->count(), 9);
  tapObject(entry()->btNext);
  auto saved = readDocument("options.txt");
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)["playerName"].get<std::string>(), "wiaaaaaaa");
  rt->advance(600);
  EXPECT_EQ(engine::scenes().currentSceneName(), "scene.title");
}

// The stage's leaves that draw something now, in drawing order. The idle timer's layer over the whole screen
// draws a clear picture: it only watches touches.
void drawnLeaves(const engine::DisplayObject& o, std::vector<const engine::DisplayObject*>& out) {
  if (!o.visible || &o == INIT.layerAutoRun.get()) return;
  if (o.isGroup()) {
    for (const auto& c : static_cast<const engine::Group&>(o).children()) drawnLeaves(*c, out);
    return;
  }
  const bool draws = o.kind() == engine::Kind::picture ? static_cast<const engine::Picture&>(o).path() != INIT.imgEmpty
                     : o.kind() == engine::Kind::rect || o.kind() == engine::Kind::circle ||
                             o.kind() == engine::Kind::polygon
                         ? o.fill.a > 0
                         : true;
  if (draws && o.effectiveAlpha() > 0) out.push_back(&o);
}

struct ScreenShape {
  int width, height;
};

class NameEntryOnShapes : public NameEntry, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  NameEntryOnShapes() { screen = {GetParam().width, GetParam().height}; }
};

TEST_P(NameEntryOnShapes, TheWordmarkIsWholeOnScreenAndNothingLiesOverIt) {
  engine::scenes().gotoScene("scene.entername");
  rt->advance(600);
  // The widest name there is fills the field.
  for (int i = 0; i < 10; ++i) press("w");
  ASSERT_TRUE(entry() && entry()->wordmark);
  const auto& mark = *entry()->wordmark;
  ASSERT_TRUE(mark.effectivelyVisible());
  EXPECT_GT(mark.effectiveAlpha(), 0);
  const engine::Bounds b = mark.screenBounds();
  EXPECT_GE(b.xMin, 0);
  EXPECT_GE(b.yMin, 0);
  EXPECT_LE(b.xMax, 800);
  EXPECT_LE(b.yMax, 480);
  // It keeps its proportions: the picture's own shape on the stretched screen.
  const double drawn = b.width() / INIT.contentScaleX / (b.height() / INIT.contentScaleY);
  EXPECT_NEAR(drawn, mark.width() / mark.height(), 0.01);
  std::vector<const engine::DisplayObject*> leaves;
  drawnLeaves(rt->stage(), leaves);
  const auto at = std::find(leaves.begin(), leaves.end(), &mark);
  ASSERT_NE(at, leaves.end()) << "the wordmark is not drawn";
  for (auto it = at + 1; it != leaves.end(); ++it) {
    const engine::Bounds o = (*it)->screenBounds();
    const double w = std::min(b.xMax, o.xMax) - std::max(b.xMin, o.xMin);
    const double h = std::min(b.yMax, o.yMax) - std::max(b.yMin, o.yMin);
    EXPECT_FALSE(w > 0 && h > 0) << ((*it)->name.empty() ? engine::kindName((*it)->kind()) : (*it)->name)
                                 << " is drawn over the wordmark";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, NameEntryOnShapes,
                         ::testing::Values(ScreenShape{800, 480}, ScreenShape{1024, 768}, ScreenShape{1920, 1080},
                                           ScreenShape{2400, 1080}),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(NameEntry, BackAndOkWithNoLettersDoNothing) {
  engine::scenes().gotoScene("scene.entername");
  press("back");
  EXPECT_EQ(entry()->count(), 0);
  tapObject(entry()->btNext);
  rt->advance(600);
  EXPECT_EQ(engine::scenes().currentSceneName(), "scene.entername");
  auto saved = readDocument("options.txt");
  EXPECT_TRUE(!saved || !saved->contains("playerName"));
}

}  // namespace

namespace {

class MainRoad : public Front {};

TEST_F(MainRoad, TenCountedSolvesBringTheRewardWhoseCountIsSavedAndSurvivesARestart) {
  INIT.numberPlayedScene = 0;
  auto first = INIT.dataMap->getData();
  engine::scenes().gotoScene(first.scene);
  for (int solved = 1; solved <= 10; ++solved) {
    std::string scene = engine::scenes().currentSceneName();
    ASSERT_TRUE(solveOnScreen()) << "lesson " << solved << " (" << scene << ") was not solved";
    ASSERT_TRUE(advanceUntil([&] { return engine::scenes().currentSceneName() != scene; }, 30000));
    if (solved < 10) {
      EXPECT_EQ(INIT.numberPlayedScene, solved);
    }
  }
  ASSERT_EQ(engine::scenes().currentSceneName(), "scene.achivement");
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  auto* r = reward();
  ASSERT_TRUE(r);
  int won = r->wonItem();
  rt->advance(2000);
  tapObject(r->giftBox);
  rt->advance(2100);
  EXPECT_EQ((*readDocument("data.txt"))["achivement"]["achi" + std::to_string(won)].get<int>(), 1);
  // The walk goes on to the next lesson.
  ASSERT_TRUE(advanceUntil([&] { return lesson() != nullptr; }, 15000));
  TearDown();
  SetUp();
  EXPECT_EQ(classFunction::achivementCount(INIT.localData, won), 1);
}

}  // namespace

namespace {

TEST_F(Front, TheAchievementsButtonDuringTheFadeIntoTheFirstLessonIsRefused) {
  openTitle();
  auto* t = title();
  auto achievements = t->btAchivement;
  tapObject(t->btPlay);
  // The walk-in ends after 4000 ms; the fade into the lesson takes 200.
  ASSERT_TRUE(advanceUntil([] { return engine::scenes().changing(); }, 6000));
  tapObject(achievements);
  rt->advance(1500);
  EXPECT_TRUE(lesson());
  for (const auto& e : engine::scenes().log()) EXPECT_NE(e.name, "scene.achivement");
}

TEST_F(Front, TheRewardShelfEnteredAgainBeforeItsRemovalIsBuiltAfreshAndStays) {
  openTitle();
  tapObject(title()->btAchivement);
  rt->advance(600);
  ASSERT_TRUE(reward());
  tapObject(reward()->btHome);
  rt->advance(520);  // the title is on screen; the shelf's removal is still pending
  ASSERT_TRUE(title());
  tapObject(title()->btAchivement);
  rt->advance(2000);
  ASSERT_TRUE(reward());
  EXPECT_FALSE(reward()->view->removed());
  EXPECT_TRUE(reward()->btHome);
}

}  // namespace
