// The whole game booted with a scene named on the command line (--scene) and a server (--server): the splash
// loads everything and then opens that scene in place of the title; the splash's developer variant named
// there is the first scene itself; the outreach services take the server's address.
#include <gtest/gtest.h>

#include <algorithm>

#include "class/classAutoRun.hpp"
#include "class/init.hpp"
#include "engine/scene_manager.hpp"
#include "module/server.hpp"
#include "tests/proving/boot_fixture.hpp"

namespace {

const char* kLesson = "scene.number.choice_number";

class NamedScene : public BootTest {
 protected:
  void start(const std::string& scene, const std::vector<StandIn>& lessons = {{kLesson}}) {
    engine::LaunchOptions launch;
    launch.scene = scene;
    boot(lessons, launch);
  }
  // The scenes created, in order.
  std::vector<std::string> created() const {
    std::vector<std::string> out;
    for (const auto& e : engine::scenes().log())
      if (e.event == "create") out.push_back(e.name);
    return out;
  }
};

class NamedSceneOfEachKind : public NamedScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(NamedSceneOfEachKind, TheSplashLoadsEverythingThenOpensTheNamedSceneInPlaceOfTheTitle) {
  std::string name = GetParam();
  start(name);
  runFor(2900);
  EXPECT_EQ(engine::scenes().currentSceneName(), "scene.publisher");
  ASSERT_TRUE(INIT.layerControl) << "the splash has loaded the overlay";
  runFor(1000);
  EXPECT_EQ(engine::scenes().currentSceneName(), name);
  EXPECT_EQ(created(), (std::vector<std::string>{"scene.publisher", name}));
}

// A lesson, and a scene that no screen opens.
INSTANTIATE_TEST_SUITE_P(LessonAndFrontScene, NamedSceneOfEachKind, ::testing::Values(kLesson, "scene.entername"));

TEST_F(NamedScene, ANamedLessonPlaysOnThroughTheSceneChanger) {
  start(kLesson, {{kLesson}, {"scene.number.learn_numbers"}});
  // Its demonstration solves it 41.5 s after it is on screen; then its praise, and the walk to the next shop (or
  // a fade, when the play queue hands out the same lesson again), lead to the next lesson, however long the
  // voices on the way are.
  runFor(3500 + 41500);
  for (int waited = 0; waited < 20000 && created().size() < 3; waited += 100) runFor(100);
  auto c = created();
  EXPECT_EQ(std::count(c.begin(), c.end(), "scene.title"), 0);
  ASSERT_GE(c.size(), 3u);
  EXPECT_EQ(c[1], kLesson);
  EXPECT_EQ(INIT.totalSceen, 1) << "the scene changer took it on";
}

TEST_F(NamedScene, TheSplashsDeveloperVariantNamedIsTheFirstSceneAndOpensItsLesson) {
  start("scene.publisherTest", {{"scene.number.write_number"}});
  runFor(1000);
  EXPECT_EQ(created(), (std::vector<std::string>{"scene.publisherTest", "scene.number.write_number"}));
  EXPECT_EQ(engine::scenes().currentSceneName(), "scene.number.write_number");
}

TEST_F(NamedScene, NoSceneNamedMeansTheTitleAndTheBuildsServer) {
  boot({{kLesson}}, 1);
  runFor(4000);
  EXPECT_EQ(engine::scenes().currentSceneName(), "scene.title");
  EXPECT_EQ(outreach::serverAddress(), outreach::defaultServerAddress());
  EXPECT_TRUE(outreach::defaultServerAddress().ends_with(".invalid")) << outreach::defaultServerAddress();
}

TEST_F(NamedScene, TheServerOfTheLaunchIsTheOutreachServicesAddress) {
  engine::LaunchOptions launch;
  launch.server = "http://127.0.0.1:8080";
  boot({{kLesson}}, launch);
  EXPECT_EQ(outreach::serverURL("/serverapis/moreapps/update.php?version=1"),
            "http://127.0.0.1:8080/serverapis/moreapps/update.php?version=1");
}

}  // namespace
