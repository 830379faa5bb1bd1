/*
 * Exercises the classFunction2 helpers against a headless runtime: screen scaling, the move to the
 * next lesson, display tree helpers, audio clean-up, random picks and logged players. The tests
 * share the global INIT, which they fill with just the fields a helper reads before calling it.
 * Results are then read back from INIT, the scene manager, the stage, the fake audio device or the
 * captured log. Most calls are checked with no frame run in between, so their effects have to be
 * complete when they return.
 */
#include <set>
#include <string>
#include <vector>

#include "class/older/classFunction2.hpp"
#include "class/classLayerButton.hpp"
#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "engine/picture.hpp"
#include "engine/scene_manager.hpp"
#include "engine/shapes.hpp"
#include "source/dataMap.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

class PlainScene : public engine::Scene {};

using OlderUtilities = GameTest;

}  // namespace

TEST_F(OlderUtilities, LoadingFixesTheSameAspectFactors) {
  rt->setPixelSize(1024, 768);
  // Both factors start at 0.5, a value neither should end with, so the checks prove that load()
  // wrote them.
  INIT.contentScaleX = INIT.contentScaleY = 0.5;
  classFunction2::load();
  EXPECT_DOUBLE_EQ(INIT.contentScaleX, 1);
  EXPECT_DOUBLE_EQ(INIT.contentScaleY, 0.8);
  EXPECT_NEAR(classFunction::dyPosition, 48, 1e-9);
}

TEST_F(OlderUtilities, TheTenthLessonGoesToTheRewardAtOnce) {
  // The target scene has to be registered before gotoScene() can enter it.
  engine::scenes().registerScene<PlainScene>("scene.achivement");
  INIT.arrowGuide = engine::newRect(&rt->stage(), 100, 100, 10, 10);
  INIT.options = classFunction::defaultOptions();
  INIT.layerButton = newLayerButton();
  rt->stage().add(INIT.layerButton);
  INIT.layerButton->isShow = true;  // the panel is open
  // Ten lessons played selects the reward scene; the count then restarts at 0. With 3, as in the
  // next test, a lesson follows and the count stays.
  INIT.numberPlayedScene = 10;
  classFunction2::gotoScene();
  EXPECT_EQ(engine::scenes().currentSceneName(), "scene.achivement");
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  EXPECT_FALSE(INIT.arrowGuide->visible);
  EXPECT_FALSE(INIT.layerButton->isShow);
  EXPECT_EQ(INIT.totalSceen, 0);
}

TEST_F(OlderUtilities, OtherwiseTheNextLessonAtOnce) {
  // Which lesson comes next is not fixed here, so every scene in the table is registered.
  for (const LessonEntry& e : dataMap::lessonTable()) engine::scenes().registerScene<PlainScene>(e.scene);
  INIT.dataMap = std::make_shared<DataMap>();
  INIT.numberPlayedScene = 3;
  classFunction2::gotoScene();
  ASSERT_TRUE(INIT.dataMap->current);
  EXPECT_EQ(engine::scenes().currentSceneName(), INIT.dataMap->current->scene);
  EXPECT_EQ(INIT.numberPlayedScene, 3);
  EXPECT_EQ(INIT.totalSceen, 0);
  // This is a copy, because the second gotoScene() moves current on to another lesson.
  std::string first = INIT.dataMap->current->scene;
  classFunction2::gotoScene();
  EXPECT_EQ(engine::scenes().currentSceneName(), INIT.dataMap->current->scene);
  EXPECT_NE(engine::scenes().currentSceneName(), first);
}

TEST_F(OlderUtilities, NoLessonMapNoChange) {
  // A count of 4 does not lead to the reward, and with no lesson map there is nothing to choose
  // from, so no scene is entered.
  INIT.numberPlayedScene = 4;
  classFunction2::gotoScene();
  EXPECT_EQ(engine::scenes().currentSceneName(), "");
}

TEST_F(OlderUtilities, GetRealXYOfARemovedObjectIsItsOwnPlace) {
  EXPECT_EQ(classFunction2::getRealXY(nullptr), (engine::Point{0, 0}));
  auto g = engine::newGroup(&rt->stage());
  g->setPosition(100, 0);
  auto r = engine::newRect(g.get(), 30, 40, 20, 20);
  // The group's offset is added to the rectangle's own place: 100 + 30 = 130 and 0 + 40 = 40.
  EXPECT_EQ(classFunction2::getRealXY(r.get()), (engine::Point{130, 40}));
  r->remove();
  // Once removed, the rectangle has no group to add, so the new x of 7 comes back as it is,
  // without the 100.
  r->x = 7;
  EXPECT_EQ(classFunction2::getRealXY(r.get()), (engine::Point{7, 40}));
}

TEST_F(OlderUtilities, PrintTableHasNoDepthLimit) {
  DEBUG = true;
  classFunction2::printTable(engine::Json::parse(R"({"a":{"b":{"c":{"d":{"e":{"f":"bottom"}}}}}})"));
  ASSERT_FALSE(logLines().empty());
  // The value lies under six nested keys, hence six tabs; ten lines for the outer levels precede
  // it.
  EXPECT_EQ(logLines()[10], "\t\t\t\t\t\t[f] = bottom");
}

TEST_F(OlderUtilities, ClearAudioIsOnePassThatEmptiesNoSlot) {
  setSoundLength("a", 100);
  setSoundLength("b", 100);
  classFunction::AudioTable t;
  engine::Sound a = audio().load(INIT.audioPath + "a.mp3");
  engine::Sound b = audio().load(INIT.audioPath + "b.mp3");
  // One sound is stored by position and one by name, so the pass has to reach both kinds of entry.
  t.add(a);
  t.set("b", b);
  classFunction2::clearAudio(&t);
  classFunction2::clearAudio(nullptr);
  EXPECT_FALSE(audio().alive(a));
  EXPECT_FALSE(audio().alive(b));
  // Only the positional entry counts towards size(), so 1 here and "b" below mean that both slots
  // still hold their disposed handles.
  EXPECT_EQ(t.size(), 1u);
  EXPECT_TRUE(t.contains("b"));
}

TEST_F(OlderUtilities, SixColourNamesNeverOrange) {
  std::set<std::string> seen;
  // With 300 draws from six names, missing one by chance is negligible; comparing whole sets also
  // catches an extra name.
  for (int i = 0; i < 300; ++i) seen.insert(classFunction2::getRandomColorName());
  EXPECT_EQ(seen, (std::set<std::string>{"red", "yellow", "blue", "green", "pink", "purple"}));
}

TEST_F(OlderUtilities, ClearDisplayEmptiesDepthFirst) {
  auto root = engine::newGroup(&rt->stage());
  auto inner = engine::newGroup(root.get());
  auto deep = engine::newRect(inner.get(), 0, 0, 5, 5);
  auto leaf = engine::newRect(root.get(), 0, 0, 5, 5);
  classFunction2::clearDisplay(root);
  EXPECT_EQ(root->numChildren(), 0u);
  EXPECT_FALSE(root->removed());
  EXPECT_TRUE(inner->removed());
  EXPECT_EQ(inner->numChildren(), 0u);  // emptied before it was removed
  EXPECT_TRUE(deep->removed());
  EXPECT_TRUE(leaf->removed());
  // An object that is not a group has nothing to empty, and like the root above it is not removed
  // itself.
  auto alone = engine::newRect(&rt->stage(), 0, 0, 5, 5);
  classFunction2::clearDisplay(alone);
  EXPECT_FALSE(alone->removed());
}

TEST_F(OlderUtilities, RandomImgObjectComesFromTheProgressList) {
  EXPECT_FALSE(classFunction2::randomImgObject());
  // A plain string is not a list, so it yields nothing, just like the absent entry before it.
  INIT.localData["imgObject"] = "apple";
  EXPECT_FALSE(classFunction2::randomImgObject());
  INIT.localData["imgObject"] = engine::Json::array({"apple", "kite", "drum"});
  std::set<std::string> seen;
  // With three equally likely names, 60 draws miss one about once in ten billion runs.
  for (int i = 0; i < 60; ++i) {
    std::optional<engine::Json> e = classFunction2::randomImgObject();
    ASSERT_TRUE(e);
    seen.insert(e->get<std::string>());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"apple", "kite", "drum"}));
}

TEST_F(OlderUtilities, GetAchivementPutsTheRewardPictureOnScreen) {
  // The old child count is also the index at which the new group lands.
  size_t before = rt->stage().numChildren();
  classFunction2::getAchivement();
  ASSERT_EQ(rt->stage().numChildren(), before + 1);
  auto g = std::dynamic_pointer_cast<engine::Group>(rt->stage().child(before));
  ASSERT_TRUE(g && g->numChildren() == 1);
  auto p = std::dynamic_pointer_cast<engine::Picture>(g->child(0));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->path(), "images/bg/bg_achi.png");
  EXPECT_EQ(p->screenBounds().centre(), (engine::Point{400, 240}));
}

TEST_F(OlderUtilities, ThePlayersPrintAsTheyRun) {
  soundsOn();
  setSoundLength("au_e_click", 60);
  DEBUG = true;
  EXPECT_EQ(classFunction2::playAudioVoice(INIT.audio, "au_e_click.mp3"), 2);
  // The effect takes whichever channel is free, so the expected log line is built from the
  // returned number.
  std::optional<int> ch = classFunction2::playAudioEffect(INIT.audio, "au_e_click.mp3");
  ASSERT_TRUE(ch);
  classFunction2::cancelAllTimers({});
  ASSERT_EQ(logLines().size(), 3u);
  EXPECT_EQ(logLines()[0], "classFunction2.playAudioVoice\tau_e_click.mp3\t2");
  EXPECT_EQ(logLines()[1], "classFunction2.playAudioEffect\tau_e_click.mp3\t" + std::to_string(*ch));
  EXPECT_EQ(logLines()[2], "classFunction2.cancelAllTimers\t0");
  // The voice still plays: the effect went to another channel, and cancelling an empty timer list
  // stops no sound.
  EXPECT_TRUE(audio().isPlaying(2));
}
