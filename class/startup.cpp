/*
 * Takes the app from launch to its first scene, and handles the back key, leaving and screenshots.
 * startUp chooses the scenes and runs the set-up steps in a fixed order: INIT is created before
 * m_function reads its platform name, and the dialog state is reset before the key handler that
 * uses it is installed. That handler closes an open dialog or opens the exit dialog, whose OK
 * button leads to exitApp.
 */
#include "class/startup.hpp"

#include <cstdio>

#include "class/classFunction/aspect.hpp"
#include "class/classFunction/records.hpp"
#include "class/init.hpp"
#include "class/script.hpp"
#include "engine/device.hpp"
#include "engine/files.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene_manager.hpp"
#include "engine/shapes.hpp"
#include "engine/system_lifetime.hpp"
#include "engine/text.hpp"

namespace app {
namespace {

// The runtime the back-key handler was installed for, so a second start-up does not install it twice.
uint64_t g_keysInstalledFor = 0;

// Written by startUp and read through sceneAfterSplash; it holds the title scene until a launch
// names another.
engine::RuntimeScoped<std::string>& afterSplash() {
  static engine::RuntimeScoped<std::string> s{kTitleScene};
  return s;
}

std::shared_ptr<engine::Text> overlayText(engine::Group& overlay, const std::string& text, double y) {
  auto t = engine::newText(&overlay, text, 10, y, engine::kSystemFont, 20);
  t->anchorX = 0;  // the left edge stays at x 10 whatever the text
  t->setFillColor({1, 0, 0, 1});
  return t;
}

// Three red lines of figures, refreshed every frame: script memory (none here), texture memory, seconds on.
void buildPerformanceOverlay() {
  auto overlay = engine::newGroup(&engine::stage());
  overlay->name = "performanceOverlay";
  auto memory = overlayText(*overlay, "MemUsage: ", 15);
  auto texture = overlayText(*overlay, "TexMem:   ", 35);
  auto onTime = overlayText(*overlay, "OnTime:   ", 55);
  engine::runtime().onFrame(
      [memory, texture, onTime](double time) {
        char line[64];
        std::snprintf(line, sizeof line, "MEMORY= %.4f KB", 0.0);
        memory->setText(line);
        engine::render::Renderer* r = engine::render::screenRenderer();
        // Without a screen renderer the figure is 0. Bytes are divided by 1048576, so 3145728
        // shows as 3.000000.
        double bytes = r ? static_cast<double>(r->stats().textureBytes) : 0;
        std::snprintf(line, sizeof line, "TEXTURE= %f", bytes / 1048576);
        texture->setText(line);
        // The cast drops the fraction: 65500 ms shows as 65.
        std::snprintf(line, sizeof line, "ON TIME= %u", static_cast<unsigned>(time / 1000));
        onTime->setText(line);
      },
      overlay);
}

void buildGrid() {
  auto grid = engine::newGroup(&engine::stage());
  grid->name = "debugGrid";
  auto line = [&](engine::Point a, engine::Point b) {
    engine::newLine(grid.get(), {a, b})->setStrokeColor({1, 0, 0, 1});
  };
  for (int x = 100; x <= 700; x += 100) line({double(x), 0}, {double(x), 480});
  for (int y = 100; y <= 400; y += 100) line({0, double(y)}, {800, double(y)});
}

}  // namespace

void m_debug() {
  if (DEBUG) buildPerformanceOverlay();
  if (DEBUGLINE) buildGrid();
}

void m_init(const engine::LaunchOptions& launch) { createINIT(launch.seed); }

void m_script() { resetScript(); }

void m_function() {
  engine::Runtime& rt = engine::runtime();
  // Comparing serials lets a new runtime get its own key listener and shutdown hook, while a
  // repeated call in the same one adds neither again.
  if (g_keysInstalledFor != rt.serial()) {
    g_keysInstalledFor = rt.serial();
    rt.addKeyListener(onKeyEvent);
    // INIT and the dialog live as long as the run: their objects go before the engine does.
    rt.onShutdown([] {
      resetScript();
      resetINIT();
    });
  }
  // The first load of the utility module fixes the aspect factors for the run.
  classFunction::loadAspect();
  engine::device::hideStatusBar();
  if (INIT.platformName == "Android") engine::device::setImmersive();
}

void startUp(const engine::LaunchOptions& launch) {
  std::string first = kFirstScene;
  // Set on every start, so a scene named by an earlier launch does not carry over.
  afterSplash().edit() = kTitleScene;
  // Only the two splash scenes can be opened directly. Any other name is kept for after the
  // splash, and an empty one leaves the default first scene and the title scene.
  if (launch.scene == kFirstScene || launch.scene == kTestSplash) first = launch.scene;
  else if (!launch.scene.empty()) afterSplash().edit() = launch.scene;

  engine::device::mixWithOtherAudio();
  m_debug();
  m_init(launch);
  m_script();
  m_function();
  // Comes last, so that the scene finds INIT, the dialog state and the aspect factors ready.
  engine::scenes().gotoScene(first);
}

const std::string& sceneAfterSplash() { return afterSplash().get(); }

void exitApp() {
  classFunction::addOnlineTime();
  engine::device::setIdleTimer(true);
  engine::device::quit();
}

bool onKeyEvent(const engine::KeyEvent& event) {
  // Acting only on the release gives one action per press; the other phases are left unhandled.
  if ((event.name != "back" && event.name != "escape") || event.phase != "up") return false;
  // This must come before the exit question: showAlert ignores a request while a dialog is open,
  // so the key closes that dialog instead, whichever it is.
  if (script.params.showAlert) {
    script.closeAlert();
    return true;
  }
  const std::string& scene = engine::scenes().currentSceneName();
  // Before any scene, and during the first one, the key is taken but asks nothing.
  if (scene.empty() || scene == kFirstScene) return true;
  script.showAlert(INIT.projectName, "Do you want to exit?", {"OK", "Cancel"}, [](const AlertEvent& e) {
    // Index 1 is OK. Cancel, index 2, needs no code here, since the dialog closes itself after the
    // handler returns.
    if (e.index == 1) exitApp();
  });
  return true;
}

std::string captureFileName(const std::string& kind) {
  engine::Runtime& rt = engine::runtime();
  // Height comes before width: 480 high and 800 wide gives "480x800".
  return INIT.projectName + kind + std::to_string(rt.pixelHeight()) + "x" + std::to_string(rt.pixelWidth()) + "_" +
         engine::scenes().currentSceneName() + ".png";
}

bool captureScreen(const std::string& kind) {
  if (!CAPTURE) return false;
  auto path = engine::files::pathIn(engine::files::Base::documents, captureFileName(kind));
  // False when no path can be formed, and otherwise whatever the save reports.
  return path && engine::saveScreenshot(path->string());
}

}  // namespace app
