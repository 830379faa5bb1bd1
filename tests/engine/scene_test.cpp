// Scene changes: the order of the handlers and their phases, fades, removal and rebuilding.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene_manager.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace engine;
using namespace engine::headless;

namespace {

// A scene that lets each test hook its handlers and counts its builds.
struct Probe : Scene {
  // Each hook may stay empty, and the handlers below call it only when it is set, so a plain Probe
  // runs through a whole scene change doing nothing.
  std::function<void(Probe&, const std::any&)> onCreate;
  std::function<void(Probe&, const char*, ScenePhase)> onPhase;
  std::function<void(Probe&)> onDestroy;
  void create(const std::any& p) override {
    if (onCreate) onCreate(*this, p);
  }
  void show(ScenePhase ph) override {
    if (onPhase) onPhase(*this, "show", ph);
  }
  void hide(ScenePhase ph) override {
    if (onPhase) onPhase(*this, "hide", ph);
  }
  void destroy() override {
    if (onDestroy) onDestroy(*this);
  }
};

class Scenes : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    m = &scenes();
    for (const char* n : {"scene.title", "scene.count.count_item", "scene.achivement"}) add(n);
  }
  // Registers a probe scene; hook lets a test set its handlers on every build.
  void add(const std::string& name, std::function<void(Probe&)> hook = {}) {
    // The manager calls this factory for every build, long after add() has returned, so name and
    // hook are captured by value. The hook runs before the scene is handed over, which puts its
    // handlers in place before create().
    m->registerScene(name, [this, name, hook] {
      auto p = std::make_unique<Probe>();
      ++builds[name];
      if (hook) hook(*p);
      return p;
    });
  }
  // Flattens the log to "name event" or "name event phase", in the order logged, so a test can
  // compare a whole change with one list.
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (auto& e : m->log()) out.push_back(e.name + " " + e.event + (e.phase.empty() ? "" : " " + e.phase));
    return out;
  }
  // Gives the time of the first matching entry, so a scene visited twice reports its earlier visit
  // unless the log was cleared. The clock starts at 0, which leaves -1 free to mean "not logged".
  double at(const std::string& name, const std::string& event, const std::string& phase = "") const {
    for (auto& e : m->log())
      if (e.name == name && e.event == event && e.phase == phase) return e.t;
    return -1;
  }

  SceneManager* m = nullptr;
  // Reading a name that was never built through [] inserts it with 0, so tests can check for "no
  // build" directly.
  std::map<std::string, int> builds;
};

}  // namespace

// With no effect given, gotoScene finishes the change before it returns, so the log is complete
// without advancing the clock.
TEST_F(Scenes, AnInstantChangeRunsEveryStepInsideTheCallInOrder) {
  EXPECT_EQ(m->currentSceneName(), "");
  EXPECT_EQ(m->currentScene(), nullptr);
  ASSERT_TRUE(m->gotoScene("scene.title"));
  EXPECT_EQ(events(), (std::vector<std::string>{"scene.title create", "scene.title show will", "scene.title show did"}));
  m->clearLog();
  ASSERT_TRUE(m->gotoScene("scene.count.count_item"));
  EXPECT_EQ(events(), (std::vector<std::string>{"scene.title hide will", "scene.title hide did",
                                                "scene.count.count_item create", "scene.count.count_item show will",
                                                "scene.count.count_item show did"}));
  EXPECT_EQ(m->currentSceneName(), "scene.count.count_item");
  EXPECT_EQ(m->previousSceneName(), "scene.title");
  EXPECT_EQ(m->currentScene()->name(), "scene.count.count_item");
  EXPECT_FALSE(m->instance("scene.title")->view->visible) << "the hidden scene waits for its removal";
}

TEST_F(Scenes, NamesChangeJustBeforeTheNewSceneIsCreatedAndParamsReachIt) {
  struct Seen {
    std::string current, previous;
    bool isView = false;
  } seen;
  add("scene.reward", [&](Probe& p) {
    p.onCreate = [&](Probe&, const std::any& params) {
      // any_cast throws if params holds another type, so this also checks that the value arrives
      // as the bool that was passed in.
      seen = {m->currentSceneName(), m->previousSceneName(), std::any_cast<bool>(params)};
    };
  });
  std::string currentAtWillHide;
  add("scene.first", [&](Probe& p) {
    p.onPhase = [&](Probe&, const char* ev, ScenePhase ph) {
      // The did phase of hide is the old scene's last step before the new one is created, so this
      // pins the moment the names change from one side and onCreate above pins it from the other.
      if (std::string(ev) == "hide" && ph == ScenePhase::did) currentAtWillHide = m->currentSceneName();
    };
  });
  m->gotoScene("scene.first");
  m->gotoScene("scene.reward", {.params = true});
  EXPECT_EQ(currentAtWillHide, "scene.first");
  EXPECT_EQ(seen.current, "scene.reward");
  EXPECT_EQ(seen.previous, "scene.first");
  EXPECT_TRUE(seen.isView);
}

TEST_F(Scenes, AFadeHidesTheOldSceneInTheFirstHalfAndShowsTheNewOneInTheSecond) {
  m->gotoScene("scene.title");
  // A frame every millisecond lets the checks land exactly on the middle and the end of each half.
  // The 200 ms fade hides for 100 ms, then shows for 100 ms.
  rt->setFrameStep(1);
  rt->advance(100);
  double t0 = rt->now();
  ASSERT_TRUE(m->gotoScene("scene.count.count_item", {.effect = SceneEffect::fade, .time = 200}));
  // This reference is still used after the old scene has hidden. That works because hiding leaves
  // the instance and its view in place until the scene is removed or visited again.
  Group& oldView = *m->instance("scene.title")->view;
  EXPECT_EQ(at("scene.title", "hide", "will"), t0);
  EXPECT_EQ(m->instance("scene.count.count_item"), nullptr) << "not built before the old scene has hidden";
  rt->advance(50);
  EXPECT_NEAR(oldView.alpha(), 0.5, 1e-9);
  rt->advance(50);
  EXPECT_EQ(at("scene.title", "hide", "did"), t0 + 100);
  EXPECT_EQ(at("scene.count.count_item", "create"), t0 + 100);
  EXPECT_EQ(at("scene.count.count_item", "show", "will"), t0 + 100);
  EXPECT_FALSE(oldView.visible);
  // The new view can be fetched only from here on, since its scene did not exist until the old one
  // had finished hiding.
  Group& newView = *m->currentScene()->view;
  rt->advance(50);
  EXPECT_NEAR(newView.alpha(), 0.5, 1e-9);
  EXPECT_EQ(at("scene.count.count_item", "show", "did"), -1);
  rt->advance(50);
  EXPECT_EQ(at("scene.count.count_item", "show", "did"), t0 + 200);
  EXPECT_EQ(newView.alpha(), 1);
  EXPECT_FALSE(m->changing());
}

TEST_F(Scenes, AFadeGivenNoTimeLastsHalfASecond) {
  m->gotoScene("scene.title");
  ASSERT_TRUE(m->gotoScene("scene.achivement", {.effect = SceneEffect::fade}));
  rt->advance(1000);
  // The default of 500 ms is measured from the old scene's first step to the new scene's last, and
  // the old scene takes half of it, 250 ms.
  EXPECT_DOUBLE_EQ(at("scene.achivement", "show", "did") - at("scene.title", "hide", "will"), 500);
  EXPECT_DOUBLE_EQ(at("scene.title", "hide", "did") - at("scene.title", "hide", "will"), 250);
}

TEST_F(Scenes, ACrossFadeShowsBothAtOnceOverTheWholeTime) {
  m->gotoScene("scene.title");
  ASSERT_TRUE(m->gotoScene("scene.achivement", {.effect = sceneEffectFromName("crossFade"), .time = 400}));
  // Unlike a fade, a cross fade creates the new scene inside the call, so both scenes are alive
  // from the start.
  EXPECT_EQ(events().back(), "scene.achivement show will");
  rt->advance(200);
  // One alpha falls as the other rises, so they add up to about 1. The tolerance allows for a
  // frame that does not fall exactly on 200 ms.
  EXPECT_NEAR(m->instance("scene.title")->view->alpha() + m->currentScene()->view->alpha(), 1, 0.05);
  rt->advance(300);
  EXPECT_EQ(at("scene.title", "hide", "did"), 400);
  EXPECT_EQ(at("scene.achivement", "show", "did"), 400);
}

TEST_F(Scenes, WhileAChangeRunsNewTouchesAndFurtherChangesAreRefused) {
  m->gotoScene("scene.title");
  int touches = 0;
  // The button covers the screen and lies above the scenes, so each tap would count if touches
  // were let through. The taps come at 0, 300 and 600 ms of a 500 ms change: one in each half, and
  // one after the end.
  auto button = box(400, 240, 800, 480);
  button->setTouchListener([&](const TouchEvent& e) { touches += e.phase == Phase::began; return true; });
  m->gotoScene("scene.count.count_item", {.effect = SceneEffect::fade, .time = 500});
  tap(400, 240);
  EXPECT_FALSE(m->gotoScene("scene.achivement"));
  rt->advance(300);
  tap(400, 240);
  EXPECT_FALSE(m->gotoScene("scene.achivement", {.effect = SceneEffect::fade}));
  EXPECT_EQ(touches, 0);
  rt->advance(300);
  tap(400, 240);
  EXPECT_EQ(touches, 1);
  // A refused change is dropped, not queued: its scene is still unbuilt after the running change
  // has ended.
  EXPECT_EQ(builds["scene.achivement"], 0);
  EXPECT_EQ(m->currentSceneName(), "scene.count.count_item");
}

TEST_F(Scenes, AChangeAskedForFromTheHandlersOfAnInstantChangeOrToAnUnknownNameIsIgnored) {
  // create() runs while the change to scene.eager is still under way, so the inner gotoScene is
  // refused even though no time passes. The last check shows that the refusal ends with the
  // change.
  add("scene.eager", [&](Probe& p) { p.onCreate = [&](Probe&, const std::any&) { m->gotoScene("scene.title"); }; });
  EXPECT_FALSE(m->gotoScene("scene.no_such"));
  m->gotoScene("scene.eager");
  EXPECT_EQ(m->currentSceneName(), "scene.eager");
  EXPECT_EQ(builds["scene.title"], 0);
  EXPECT_TRUE(m->gotoScene("scene.title"));
}

TEST_F(Scenes, RemovalDestroysTheHiddenSceneAndTheNextVisitBuildsItAfresh) {
  std::vector<Probe*> made;
  // Records the address of each build. After a removal the earlier entries point to destroyed
  // scenes, so only back() is used, and only to compare.
  add("scene.lesson", [&](Probe& p) { made.push_back(&p); });
  m->gotoScene("scene.lesson");
  auto item = box(10, 10, 5, 5, m->currentScene()->view.get());
  bool timerFired = false;
  // The timer is tied to item, which lives in the scene's view. Destroying the scene removes the
  // view with its children, and the timer goes with them.
  rt->delay(5000, [&](int) { timerFired = true; }, 1, item);
  m->gotoScene("scene.title");
  m->removeScene("scene.lesson");
  EXPECT_EQ(events().back(), "scene.lesson destroy");
  EXPECT_EQ(m->instance("scene.lesson"), nullptr);
  EXPECT_TRUE(item->removed());
  rt->advance(6000);
  EXPECT_FALSE(timerFired);
  m->gotoScene("scene.lesson");
  EXPECT_EQ(builds["scene.lesson"], 2);
  EXPECT_EQ(m->currentScene(), made.back());
  // Unknown names and the current scene are left alone.
  m->removeScene("scene.compare.find_group_less");
  m->removeScene("scene.lesson", true);
  EXPECT_EQ(m->currentScene(), made.back());
}

TEST_F(Scenes, ARemovalAskedDuringTheFadeOutWaitsForTheDidHide) {
  m->gotoScene("scene.title");
  m->gotoScene("scene.achivement", {.effect = SceneEffect::fade, .time = 400});
  m->removeScene("scene.title");
  EXPECT_NE(m->instance("scene.title"), nullptr);
  // The hiding half of a 400 ms fade ends at 200 ms, so at 250 the postponed removal must have
  // been carried out.
  rt->advance(250);
  EXPECT_EQ(m->instance("scene.title"), nullptr);
  std::vector<std::string> e = events();
  auto did = std::find(e.begin(), e.end(), "scene.title hide did");
  ASSERT_NE(did, e.end());
  // The destroy must follow directly, before the new scene's create, so the two scenes never exist
  // together here.
  EXPECT_EQ(*(did + 1), "scene.title destroy");
}

TEST_F(Scenes, ASceneRemovingItselfFromItsOwnHandlerGoesWhenTheHandlerReturns) {
  bool viewThereInHandler = false;
  add("scene.publisher", [&](Probe& p) {
    p.onPhase = [&](Probe& self, const char* ev, ScenePhase ph) {
      if (std::string(ev) != "hide" || ph != ScenePhase::did) return;
      m->removeScene("scene.publisher");
      // self is used after the removal was asked for, so the scene must outlive its own handler.
      // Destroying it inside removeScene would leave this line with a dead object.
      viewThereInHandler = !self.view->removed() && m->instance("scene.publisher") == &self;
    };
  });
  m->gotoScene("scene.publisher");
  m->gotoScene("scene.title");
  EXPECT_TRUE(viewThereInHandler);
  EXPECT_EQ(m->instance("scene.publisher"), nullptr);
  EXPECT_EQ(events(), (std::vector<std::string>{
                          "scene.publisher create", "scene.publisher show will", "scene.publisher show did",
                          "scene.publisher hide will", "scene.publisher hide did", "scene.publisher destroy",
                          "scene.title create", "scene.title show will", "scene.title show did"}));
}

TEST_F(Scenes, APendingRemovalNeverDestroysTheSceneWhenItIsCurrentAgain) {
  // A lesson asks for its removal 1000 ms after it hid; the game comes back to it before that.
  add("scene.lesson", [&](Probe& p) {
    p.onPhase = [&](Probe&, const char* ev, ScenePhase ph) {
      // This timer has no target, so it survives the scene that started it and fires at 1000 ms,
      // when a new instance with the same name is on screen.
      if (std::string(ev) == "hide" && ph == ScenePhase::did)
        rt->delay(1000, [&](int) { m->removeScene("scene.lesson"); });
    };
  });
  m->gotoScene("scene.lesson");
  m->gotoScene("scene.title");
  rt->advance(500);
  m->gotoScene("scene.lesson");
  // Coming back at 500 ms did not reuse the hidden instance: it was destroyed and a second one
  // built. That is the single destroy counted at the end, and the late removal must add no other.
  EXPECT_EQ(builds["scene.lesson"], 2);
  Scene* fresh = m->currentScene();
  rt->advance(1000);
  EXPECT_EQ(m->currentScene(), fresh);
  EXPECT_FALSE(fresh->view->removed());
  std::vector<std::string> e = events();
  EXPECT_EQ(std::count(e.begin(), e.end(), "scene.lesson destroy"), 1) << "only the stale instance";
}

TEST_F(Scenes, GoingToTheCurrentSceneHidesTheOldInstanceThenBuildsANewOne) {
  m->gotoScene("scene.title");
  // The serial is copied because the view is destroyed during the change. It also tells the two
  // views apart where an address could be reused.
  uint64_t firstView = m->currentScene()->view->serial();
  m->clearLog();
  m->gotoScene("scene.title", {.effect = SceneEffect::crossFade, .time = 200});
  rt->advance(300);
  // Both instances share one name, so even a cross fade cannot overlap them: the old one hides and
  // is destroyed before the new one is created.
  EXPECT_EQ(events(), (std::vector<std::string>{"scene.title hide will", "scene.title hide did", "scene.title destroy",
                                                "scene.title create", "scene.title show will",
                                                "scene.title show did"}));
  EXPECT_NE(m->currentScene()->view->serial(), firstView);
  EXPECT_EQ(builds["scene.title"], 2);
  EXPECT_EQ(m->previousSceneName(), "scene.title");
}

TEST_F(Scenes, SceneViewsLieBelowEverythingMadeOnTheStageLater) {
  auto overlay = box(400, 240, 100, 100);  // made before the scene, on the stage
  m->gotoScene("scene.title");
  auto content = box(400, 240, 50, 50, m->currentScene()->view.get());
  content->setTouchListener([](const TouchEvent&) { return true; });
  overlay->setTouchListener([](const TouchEvent&) { return true; });
  // The overlay wins although the scene's content was made later, because scene views go into
  // sceneLayer, which stays the stage's first and lowest child.
  EXPECT_EQ(rt->hitTest(400, 240), overlay);
  EXPECT_EQ(rt->stage().child(0).get(), &rt->sceneLayer());
  m->gotoScene("scene.achivement");
  EXPECT_EQ(rt->sceneLayer().children().back(), m->currentScene()->view) << "the new view is on top of the old";
}

TEST_F(Scenes, TheDidShowHookHearsEverySceneThatComesOnScreen) {
  std::vector<std::string> shown;
  m->addDidShowObserver([&](const std::string& n) { shown.push_back(n + "@" + std::to_string(int(rt->now()))); });
  m->gotoScene("scene.title");
  m->gotoScene("scene.achivement", {.effect = SceneEffect::fade, .time = 300});
  rt->advance(400);
  // The hook fires with the did phase of show: at once for the instant change, and at the end of
  // the 300 ms for the fade.
  EXPECT_EQ(shown, (std::vector<std::string>{"scene.title@0", "scene.achivement@300"}));
}
