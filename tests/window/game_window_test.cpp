// The game in a real window under a display: from the splash to the title, a real click on Play starts the
// first lesson, Escape opens the exit dialog, and its "OK" saves this run's play time once and quits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "class/init.hpp"
#include "class/script.hpp"
#include "class/startup.hpp"
#include "engine/files.hpp"
#include "engine/json.hpp"
#include "engine/resources.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_manager.hpp"
#include "engine/sdl/real_loop.hpp"
#include "engine/sdl/window.hpp"
#include "scene/registry.hpp"
#include "source/dataMap.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

class GameWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    window = engine::sdl::Window::open({}, &why);
    ASSERT_NE(window, nullptr) << why;
    rt = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.virtualClock = false, .seed = 3});
    engine::setResourceDir(VENDARO_TEST_ASSETS);
    engine::files::setFolder(engine::files::Base::documents, documents.path());
    resetINIT();
    registerScenes();
    app::startUp({});
  }
  void TearDown() override {
    resetINIT();
    rt.reset();
    window.reset();
  }
  // Runs the real loop until pred holds (checked every frame) or seconds pass.
  bool runUntil(const std::function<bool()>& pred, double seconds) {
    engine::sdl::runWindowed(*rt, *window, rt->now() / 1000 + seconds, pred);
    return pred();
  }
  // Runs xdotool in the background; a pause between a move and a click lets the window see the move first.
  void xdotool(const std::string& what) {
    std::string cmd = "xdotool " + what + " >/dev/null 2>&1 &";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string current() const { return engine::scenes().currentSceneName(); }

  TempFolder documents;
  std::unique_ptr<engine::sdl::Window> window;
  std::unique_ptr<engine::Runtime> rt;
};

bool isLesson(const std::string& scene) {
  for (const auto& e : dataMap::lessonTable())
    if (e.scene == scene) return true;
  return false;
}

TEST_F(GameWindow, PlayStartsALessonAndTheExitDialogSavesThePlayTimeOnce) {
  ASSERT_TRUE(runUntil([&] { return current() == "scene.title" && !engine::scenes().changing(); }, 15));
  std::string win = std::to_string(window->x11Window());
  // The sign "Vendaro" at the top of the shop front.
  xdotool("mousemove --window " + win + " 422 67 sleep 0.3 click 1");
  ASSERT_TRUE(runUntil([&] { return isLesson(current()); }, 20)) << "no lesson after Play, still " << current();

  xdotool("key --window " + win + " Escape");
  ASSERT_TRUE(runUntil([&] { return script.params.showAlert; }, 5)) << "Escape opened no dialog";
  double before = INIT.options.value("onlineTime", 0.0);
  // "OK" is the first button of the dialog.
  xdotool("mousemove --window " + win + " 270 330 sleep 0.3 click 1");
  EXPECT_TRUE(runUntil([&] { return rt->quitRequested(); }, 5)) << "OK did not quit";
  auto saved = engine::readJson("options.txt", engine::files::Base::documents);
  ASSERT_TRUE(saved);
  double added = (*saved)["onlineTime"].get<double>() - before;
  EXPECT_GT(added, 5);
  EXPECT_LT(added, 60);
  // The exit event that may follow adds nothing more.
  rt->systemEvent("applicationExit");
  auto again = engine::readJson("options.txt", engine::files::Base::documents);
  EXPECT_DOUBLE_EQ((*again)["onlineTime"].get<double>(), (*saved)["onlineTime"].get<double>());
}

}  // namespace
