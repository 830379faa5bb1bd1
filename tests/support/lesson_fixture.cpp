#include "tests/support/lesson_fixture.hpp"

#include <filesystem>

#include "class/classCharacter.hpp"
#include "class/classCreate/cart.hpp"
#include "class/classFunction/sound.hpp"
#include "class/classLayerButton.hpp"
#include "class/init.hpp"
#include "engine/files.hpp"
#include "engine/headless/driver.hpp"
#include "engine/resources.hpp"
#include "scene/publisher.hpp"
#include "scene/registry.hpp"
#include "scene/title.hpp"
#include "source/dataMap.hpp"

namespace {

void silenceEverySound() {
  namespace fs = std::filesystem;
  const fs::path root = VENDARO_TEST_ASSETS;
  for (const auto& f : fs::recursive_directory_iterator(root)) {
    if (!f.is_regular_file()) continue;
    const auto ext = f.path().extension();
    if (ext != ".mp3" && ext != ".ogg" && ext != ".wav") continue;
    std::string key = fs::relative(f.path(), root).generic_string();
    engine::audio().setDuration(key.substr(0, key.size() - ext.string().size()), 0);
  }
}

}  // namespace

std::vector<std::string> everyLessonScene() {
  std::vector<std::string> all = lessonScenes();
  all.insert(all.end(), draftScenes().begin(), draftScenes().end());
  return all;
}

engine::RuntimeOptions LessonTest::runtimeOptions() {
  auto o = GameTest::runtimeOptions();
  o.seed = seed;
  return o;
}

void LessonTest::SetUp() {
  GameTest::SetUp();
  useGeneratedTree();
  lessonLog().clear();
  lessonLogging() = true;
  engine::clearResourceUses();
  if (silent) silenceEverySound();
  for (const auto& [name, ms] : soundLengths) setSoundLength(name, ms);
  registerScenes();
  publisher::loadStep();
  publisher::loadSounds();
  // The overlay where every lesson shows it, where Play's walk-in left it; not where the splash made it, a
  // place no lesson is seen in (there the mascot stands over the lower left of a lesson's stage).
  INIT.tolvoMother->x = TitleScene::kShopMotherX;
  INIT.tolvo->x = TitleScene::kShopMascotX;
  INIT.cart->x = TitleScene::shopCartX(*INIT.cart);
  engine::scenes().clearLog();
  engine::audio().clearLog();
}

void LessonTest::TearDown() {
  // Every picture and sound the game asked for exists in the generated tree.
  for (const auto& use : engine::resourceUses())
    if (!use.found) ADD_FAILURE() << "missing asset: " << use.path;
  lessonLogging() = false;
  lessonLog().clear();
  GameTest::TearDown();
}

void LessonTest::open(const std::string& scene) {
  // Hand the lesson out of the play queue, as the title or the walk would, so the queue knows it is current:
  // put at the head of the queue, with no shuffle. So the lesson's own draws start where the test left the
  // generator, whatever other lessons the queue would have held.
  if (INIT.dataMap) {
    DataMap& map = *INIT.dataMap;
    for (int position = 1; position <= static_cast<int>(map.data.size()); ++position) {
      if (map.data[static_cast<size_t>(position - 1)].scene != scene) continue;
      std::erase(map.load, position);
      map.load.insert(map.load.begin(), position);
      map.getData();
    }
  }
  engine::scenes().gotoScene(scene);
}

bool LessonTest::advanceUntil(const std::function<bool()>& pred, double limit) {
  double end = rt->now() + limit;
  while (!pred()) {
    if (rt->now() >= end) return false;
    rt->runFrame();
  }
  return true;
}

double LessonTest::sceneEventTime(const std::string& name, const std::string& event, const std::string& phase) const {
  double t = -1;
  for (const auto& e : engine::scenes().log())
    if (e.name == name && e.event == event && e.phase == phase) t = e.t;
  return t;
}

std::vector<LessonLogEntry> LessonTest::lessonEvents(const std::string& event) const {
  std::vector<LessonLogEntry> out;
  for (const auto& e : lessonLog())
    if (e.event == event) out.push_back(e);
  return out;
}

double LessonTest::phaseStart(const std::string& phase) const {
  double t = -1;
  for (const LessonLogEntry& e : lessonEvents("phase"))
    if (e.detail == phase) t = e.t;
  return t;
}

LessonFrame* LessonTest::lesson() const { return dynamic_cast<LessonFrame*>(engine::scenes().currentScene()); }

void LessonTest::tapObject(const std::shared_ptr<engine::DisplayObject>& o) { engine::headless::tapObject(*o); }

void LessonTest::menuNextOpensOneNextScene(const std::string& scene) {
  auto& menu = *INIT.layerButton;
  tapObject(menu.btShowView);
  rt->advance(1600);
  ASSERT_TRUE(menu.isShow);
  tapObject(menu.btNext);
  ASSERT_TRUE(advanceUntil([&] { return engine::scenes().currentSceneName() != scene; }, 20000));
  const std::string next = engine::scenes().currentSceneName();
  rt->advance(15000);
  EXPECT_EQ(engine::scenes().currentSceneName(), next);
  int opened = 0;
  for (const auto& e : engine::scenes().log())
    if (e.event == "show" && e.phase == "did" && e.name != scene) ++opened;
  EXPECT_EQ(opened, 1);
}

std::optional<Move> LessonTest::awaitMove(double limit) {
  std::optional<Move> m;
  advanceUntil([&] {
    auto* l = lesson();
    if (!l || l->phase() != LessonPhase::open) return true;
    m = l->nextMove();
    return m.has_value();
  }, limit);
  return m;
}

void LessonTest::play(const Move& m) {
  // The overlay lies above every lesson: a move that begins under its mascot or its menu button reaches them,
  // not the lesson.
  const engine::Point at = m.path.empty() ? m.object->screenBounds().centre() : m.path.front();
  for (const engine::DisplayObject* o : {static_cast<const engine::DisplayObject*>(INIT.tolvo.get()),
                                         static_cast<const engine::DisplayObject*>(
                                             INIT.layerButton ? INIT.layerButton->btShowView.get() : nullptr)})
    if (o && o->effectivelyVisible() && o->screenBounds().contains(at))
      ADD_FAILURE() << "a move of " << m.object->name << " begins under the overlay's " << o->name << " at ("
                    << at.x << ", " << at.y << ")";
  if (m.path.empty()) {
    tapObject(m.object);
    return;
  }
  engine::headless::drag(m.path);
}

bool LessonTest::solveOnScreen() {
  for (int step = 0; step < 60; ++step) {
    double end = rt->now() + 60000;
    LessonFrame* l = nullptr;
    while (rt->now() < end) {
      l = lesson();
      if (l && (l->phase() == LessonPhase::open || l->phase() == LessonPhase::celebrating)) break;
      rt->runFrame();
    }
    if (!l) return false;
    if (l->phase() == LessonPhase::celebrating) return true;
    if (l->phase() != LessonPhase::open) return false;
    auto m = awaitMove();
    if (!m) return false;
    if (m->path.empty()) tapObject(m->object);
    else engine::headless::drag(m->path);
    rt->runFrame();
  }
  return false;
}

double LessonTest::clipLength(const std::string& key) {
  auto s = classFunction::cachedSound(INIT.audio, key + INIT.fileNameAudio);
  return static_cast<double>(engine::audio().duration(s));
}
