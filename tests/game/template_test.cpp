// The lesson template on the whole game: its stage, its entrance, an answer's road and its leaving.
#include "scene/template.hpp"

#include "class/classAutoRun.hpp"
#include "class/classCharacter.hpp"
#include "class/classEffect.hpp"
#include "class/classQuestion.hpp"
#include "class/classVocabulary.hpp"
#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "engine/picture.hpp"
#include "engine/shapes.hpp"
#include "source/dataMap.hpp"
#include "tests/support/lesson_fixture.hpp"

namespace {

class TemplateTest : public LessonTest {
 protected:
  void SetUp() override {
    LessonTest::SetUp();
    soundsOn();
    open(TemplateScene::kName);
    did = sceneEventTime(TemplateScene::kName, "show", "did");
  }
  TemplateScene* scene() const { return dynamic_cast<TemplateScene*>(engine::scenes().currentScene()); }
  // An answer card in the control group.
  std::shared_ptr<engine::Rect> card(int idx, double x, double scale = 1) {
    auto r = engine::newRect(scene()->control.get(), x, -100, 80, 80);
    r->setScale(scale);
    scene()->addAnswer({.object = r, .idx = idx});
    return r;
  }
  // Lets the entrance run: the bar arrives 2000 ms after the scene is on screen.
  void entered() { rt->advanceTo(did + 2000 + 1); }
  double did = -1;
};

}  // namespace

TEST_F(TemplateTest, TheStageHasTheStreetAShelfOfOneFruitAndTheBarAboveTheScreen) {
  TemplateScene* s = scene();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->view->child(0), s->zoom);
  ASSERT_EQ(s->background->numChildren(), 2u);
  auto street = std::dynamic_pointer_cast<engine::Picture>(s->background->child(0));
  auto shop = std::dynamic_pointer_cast<engine::Picture>(s->background->child(1));
  EXPECT_EQ(street->path(), INIT.dataMap->linkImage + "bg_map" + std::to_string(INIT.dataMap->background.number) + ".png");
  EXPECT_EQ(street->xScale, 0.5);
  EXPECT_EQ(shop->xScale, 1);
  EXPECT_EQ(shop->x, 400);
  const std::string stem = INIT.dataMap->linkImage + "bg_view";
  ASSERT_EQ(shop->path().substr(0, stem.size()), stem);
  EXPECT_GE(shop->path()[stem.size()], '1');
  EXPECT_LE(shop->path()[stem.size()], '4');
  // The container: the content (shelf and fruit), the control group, the bar.
  EXPECT_EQ(s->container->child(0), s->content);
  EXPECT_EQ(s->container->child(1), s->control);
  EXPECT_EQ(s->container->child(2).get(), s->bar.get());
  auto shelf = std::dynamic_pointer_cast<engine::Picture>(s->content->child(0));
  EXPECT_EQ(shelf->path(), "images/shelf/shelf4.png");
  EXPECT_EQ(shelf->y, 331);
  ASSERT_GE(s->fruit.size(), 1u);
  ASSERT_LE(s->fruit.size(), 10u);
  for (size_t i = 0; i < s->fruit.size(); ++i) {
    EXPECT_EQ(s->fruit[i]->x, 265 + 75.0 * double(i));
    EXPECT_EQ(s->fruit[i]->y, 400);
    EXPECT_EQ(s->fruit[i]->xScale, 0.25);
    EXPECT_EQ(s->fruit[i]->path(), s->fruit[0]->path());
  }
  EXPECT_EQ(s->groupQuestion.get(), s->bar.get());
  EXPECT_EQ(s->bar->y, -60);
  ASSERT_NE(s->emitter, nullptr);
  EXPECT_EQ(s->emitter->name, "effect2");
  EXPECT_TRUE(s->answers.empty());
  // The template is in no record of the lesson map.
  for (const auto& e : INIT.dataMap->data) EXPECT_NE(e.scene, TemplateScene::kName);
}

TEST_F(TemplateTest, TheBarAndTheControlsSlideInAndTheQuestionIsSaid) {
  const bool lockBefore = INIT.lockScene->visible;
  EXPECT_TRUE(INIT.layerControl->visible);
  EXPECT_EQ(INIT.lockScene->visible, lockBefore);  // the skeleton sets no lock at show
  rt->advanceTo(did + 1500 + 250);
  EXPECT_NEAR(scene()->bar->y, -30, 1);
  EXPECT_NEAR(scene()->control->y, 415.0 / 2, 5);
  EXPECT_TRUE(INIT.layerAutoRun->armed());
  rt->advanceTo(did + 2000 + 1);
  EXPECT_EQ(scene()->bar->y, 0);
  EXPECT_EQ(scene()->control->y, 415);
  rt->advanceTo(did + 2500 + 1);
  // The question's clip is asked for and played on channel 2 (the generated tree has no such clip: it plays
  // as a clip of no length).
  bool asked = false, played = false;
  for (const auto& e : audioLog()) {
    asked |= e.key == "questions/voice_alphabet2_1";
    played |= e.channel == 2 && e.t == did + 2500;
  }
  EXPECT_TRUE(asked);
  EXPECT_TRUE(played);
}

TEST_F(TemplateTest, ARightAnswerFliesToTheTargetAndTheLessonIsCounted) {
  entered();
  INIT.lockScene->visible = false;
  const int before = INIT.numberPlayedScene;
  auto target = engine::newRect(&rt->stage(), 600, 100, 40, 40);
  target->visible = false;
  scene()->miss = target;
  auto right = card(1, 200);
  scene()->answers[0].maxScale = 1.2;
  engine::headless::tapObject(*right);
  EXPECT_TRUE(scene()->isTrans);
  EXPECT_TRUE(INIT.lockScene->visible);
  bool clicked = false;
  for (const auto& e : audioLog()) clicked |= e.key == "au_e_click";
  EXPECT_TRUE(clicked);
  // A second answer is refused while one is on its way.
  auto other = card(2, 400);
  engine::headless::tapObject(*other);
  rt->advance(250);
  EXPECT_EQ(other->x, 400);
  // Halfway to the target, measured from the control group's corner as the skeleton measures it.
  const double x = 600 - (scene()->control->x - 342.5), y = 100 - (scene()->control->y - 65);
  EXPECT_NEAR(right->x, (200 + x) / 2, 1e-6);
  EXPECT_NEAR(right->y, (-100 + y) / 2, 1e-6);
  EXPECT_NEAR(right->xScale, 1.1, 1e-9);
  rt->advance(260);
  EXPECT_TRUE(target->visible);
  EXPECT_FALSE(right->visible);
  EXPECT_EQ(right->x, 200);
  EXPECT_EQ(right->y, -100);
  EXPECT_FALSE(INIT.layerAutoRun->armed());
  ASSERT_TRUE(advanceUntil([&] { return INIT.numberPlayedScene == before + 1; }, 10000));
  // The colour card (empty without a colour) and the word "vase" come into the content.
  std::shared_ptr<classVocabulary::SpelledWord> word;
  for (auto& c : scene()->content->children())
    if (auto w = std::dynamic_pointer_cast<classVocabulary::SpelledWord>(c)) word = w;
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(word->x, 170);
  EXPECT_EQ(word->y, 160);
  const double counted = rt->now();
  const int changes = INIT.totalSceen;
  // The scene changer is asked for the next scene once, 2000 ms after the count.
  ASSERT_TRUE(advanceUntil([&] { return INIT.totalSceen == changes + 1; }, 5000));
  EXPECT_NEAR(rt->now() - counted, 2000, 20);
}

TEST_F(TemplateTest, AWrongAnswerGoesBackAndTheChildTriesAgain) {
  entered();
  INIT.lockScene->visible = false;
  const int before = INIT.numberPlayedScene;
  auto wrong = card(2, 300, 0.7);
  engine::headless::tapObject(*wrong);
  rt->advance(600);
  EXPECT_NE(wrong->x, 300);
  EXPECT_TRUE(wrong->visible);
  rt->advance(1000);
  EXPECT_TRUE(scene()->isTrans);
  rt->advance(500);
  EXPECT_FALSE(scene()->isTrans);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_EQ(wrong->x, 300);
  EXPECT_DOUBLE_EQ(wrong->xScale, 0.7);
  EXPECT_EQ(INIT.numberPlayedScene, before);
  EXPECT_TRUE(INIT.layerAutoRun->armed());
}

TEST_F(TemplateTest, TheIdleDemonstrationSolvesWithTheFirstAnswerAndCounts) {
  entered();
  const int before = INIT.numberPlayedScene;
  card(2, 200);
  card(1, 400);
  audio().clearLog();
  rt->advanceTo(did + 1500 + 40000 + 1);
  EXPECT_TRUE(scene()->isTrans);
  EXPECT_TRUE(INIT.lockScene->visible);
  ASSERT_TRUE(advanceUntil([&] { return INIT.numberPlayedScene == before + 1; }, 10000));
  EXPECT_FALSE(scene()->answers[0].object->visible);
  for (const auto& e : audioLog()) EXPECT_NE(e.key, "au_e_click");
}

TEST_F(TemplateTest, WithoutAnswersTheIdleDemonstrationLeavesTheLockAlone) {
  entered();
  INIT.lockScene->visible = false;
  rt->advanceTo(did + 1500 + 40000 + 100);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_FALSE(scene()->isTrans);
}

TEST_F(TemplateTest, LeavingClearsItsTablesAndTheSceneIsRemovedASecondLater) {
  entered();
  auto* s = scene();
  EXPECT_FALSE(s->timers.empty());
  engine::scenes().gotoScene("scene.title");
  const double hidden = sceneEventTime(TemplateScene::kName, "hide", "did");
  ASSERT_GE(hidden, 0);
  auto* hiddenScene = dynamic_cast<TemplateScene*>(engine::scenes().instance(TemplateScene::kName));
  ASSERT_EQ(hiddenScene, s);
  EXPECT_TRUE(s->timers.empty());
  EXPECT_TRUE(s->transitions.empty());
  rt->advanceTo(hidden + 1000 + 1);
  EXPECT_EQ(engine::scenes().instance(TemplateScene::kName), nullptr);
}
