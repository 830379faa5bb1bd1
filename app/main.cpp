// vendaro: the game's executable. Reads the command line, sets up the engine's folders and services,
// and runs the app in a window on the real clock, or headless on the virtual clock.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/autoplay.hpp"
#include "app/config.hpp"
#include "app/monkey.hpp"
#include "app/run_log.hpp"
#include "app/start.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "engine/audio.hpp"
#include "engine/device.hpp"
#include "engine/files.hpp"
#include "engine/launch.hpp"
#include "engine/log.hpp"
#include "engine/net/curl_http.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screenshot_series.hpp"
#include "engine/resources.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_manager.hpp"
#include "engine/sdl/real_loop.hpp"
#include "engine/sdl/window.hpp"
#include "engine/stop_signals.hpp"
#include "scene/registry.hpp"

#ifndef VENDARO_DEFAULT_ASSETS
#define VENDARO_DEFAULT_ASSETS ""
#endif
// Where `cmake --install` puts the asset tree, from the installed executable's folder.
#ifndef VENDARO_INSTALLED_ASSETS
#define VENDARO_INSTALLED_ASSETS ""
#endif

namespace {

// True when the game registers a scene of this name (asked of a runtime of its own, made for the question).
bool sceneExists(const std::string& name) {
  engine::RuntimeOptions probe;
  probe.virtualClock = true;
  engine::Runtime rt(probe);
  registerScenes();
  return engine::scenes().isRegistered(name);
}

std::string executableDir() {
  char* base = SDL_GetBasePath();
  std::string dir = base ? base : ".";
  SDL_free(base);
  return dir;
}

// A headless run ends this long after the scene named by --scene is on screen, when no --seconds bound it and
// nothing plays on there.
constexpr double kNamedSceneEndsAfter = 5000;
// The longest a headless run waits for an answer of the network (longer than the client's own time-out).
constexpr std::chrono::milliseconds kNetworkWait{40000};

// Runs frames as fast as possible until the end time or a quit; beforeFrame (when given) runs before each.
void runHeadless(engine::Runtime& rt, const engine::LaunchOptions& o, const std::function<void()>& beforeFrame) {
  auto wallStart = std::chrono::steady_clock::now();
  double end = o.seconds ? *o.seconds * 1000 : 0;
  while (!rt.quitRequested() && (!o.seconds || rt.nextFrameTime() <= end + 1e-9)) {
    if (engine::endRunOnStopSignal(rt)) break;
    if (beforeFrame) {
      beforeFrame();
      if (rt.quitRequested()) break;
    }
    rt.runFrame();
  }
  double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
  std::printf("ran %lld frames, %.2f s of game time, in %.0f ms\n", static_cast<long long>(rt.frame()),
              rt.now() / 1000, wallMs);
}

}  // namespace

int main(int argc, char** argv) {
  // Before SDL starts anything, so that SIGTERM and SIGINT end the run as a quit does.
  engine::catchStopSignals();
  engine::LaunchParse parsed = engine::parseLaunchOptions(argc, argv);
  if (!parsed.ok()) {
    std::fprintf(stderr, "vendaro: %s\n%s", parsed.error.c_str(), engine::launchUsage("vendaro").c_str());
    return 2;
  }
  const engine::LaunchOptions& o = parsed.options;
  if (o.help) {
    std::printf("%s", engine::launchUsage("vendaro").c_str());
    return 0;
  }

  // A scene named on the command line must be one of the game's, before a window opens or a run starts.
  if (!o.scene.empty() && !sceneExists(o.scene)) {
    std::fprintf(stderr, "vendaro: --scene: the game has no scene named \"%s\"\n", o.scene.c_str());
    return 2;
  }

  // Folders and names, before anything loads.
  engine::setResourceDir(o.assetsDir.empty() ? engine::defaultAssetsDir(VENDARO_DEFAULT_ASSETS, executableDir(),
                                                                         VENDARO_INSTALLED_ASSETS)
                                             : o.assetsDir);
  if (!o.documentsDir.empty()) engine::files::setFolder(engine::files::Base::documents, o.documentsDir);
  if (std::string why; !engine::files::prepareDocuments(&why)) {
    // A folder named on the command line is a bad argument; with none named, the environment gives no usable
    // folder (no home, and the private temporary one refused).
    std::fprintf(stderr, "vendaro: %s%s\n", o.documentsDir.empty() ? "" : "--documents: ", why.c_str());
    if (o.documentsDir.empty()) std::fprintf(stderr, "vendaro: name a documents folder with --documents DIR\n");
    return o.documentsDir.empty() ? 1 : 2;
  }
  if (!o.platform.empty()) engine::device::setPlatformName(o.platform);
  engine::render::ScreenshotSeries shots(o.screenshotsDir);
  auto shoot = [&shots](const std::string& name) {
    if (std::string file = shots.save(name); !file.empty()) std::printf("screenshot %s\n", file.c_str());
  };

  // The window opens first, so that a missing display is told before anything else happens.
  std::unique_ptr<engine::sdl::Window> window;
  if (!o.headless) {
    engine::sdl::WindowOptions wo;
    if (o.pixelWidth) wo.width = *o.pixelWidth;
    if (o.pixelHeight) wo.height = *o.pixelHeight;
    std::string why;
    window = engine::sdl::Window::open(wo, &why);
    if (!window) {
      std::fprintf(stderr, "vendaro: %s\n", why.c_str());
      return 1;
    }
  }

  engine::RuntimeOptions ro;
  ro.virtualClock = o.headless;
  ro.frameStep = config::frameStep();
  ro.seed = o.seed.value_or(0);
  ro.pixelWidth = o.pixelWidth.value_or(window ? window->width() : 800);
  ro.pixelHeight = o.pixelHeight.value_or(window ? window->height() : 480);
  int status = 0;
  {
    engine::Runtime rt(ro);
    if (!o.seed) rt.random().reseed(static_cast<uint32_t>(engine::device::calendarSeconds()));
    // The sound device opens now rather than at the first sound: the mixer on the real clock (silent when
    // the machine has none), the virtual channels headless.
    engine::device::mixWithOtherAudio();
    engine::audio();

    // A screenshot at every scene change, a second one of a lesson once it opens to the child (its things
    // in place and the question up), and one at the end.
    bool lessonShot = true;
    if (shots.on()) {
      engine::scenes().addDidShowObserver([&](const std::string& name) {
        shoot(name);
        lessonShot = false;
      });
      rt.onFrame([&](double) {
        if (lessonShot) return;
        auto* lesson = dynamic_cast<LessonFrame*>(engine::scenes().currentScene());
        if (lesson && lesson->phase() == LessonPhase::open) {
          lessonShot = true;
          shoot(lesson->name() + "-open");
        }
      });
    }
    registerScenes();
    // A lesson opened by name plays on under the autoplay; any other scene waits for a person.
    bool namedLesson = !o.scene.empty() && !lessonRow(o.scene).scene.empty();
    if (o.autoplay) app::startAutoplay(o.headless && !o.seconds && !o.monkey, namedLesson ? "" : o.scene);
    std::unique_ptr<app::Monkey> monkey;
    if (o.monkey) monkey = std::make_unique<app::Monkey>(o.seed.value_or(0));
    if (!o.logFile.empty()) app::startRunLog();
    if (o.headless && !o.seconds && !o.monkey && !o.scene.empty() && !(o.autoplay && namedLesson)) {
      engine::scenes().addDidShowObserver([&o, ended = false](const std::string& name) mutable {
        if (name != o.scene || ended) return;
        ended = true;
        engine::after(kNamedSceneEndsAfter, [] { engine::runtime().quit(); });
      });
    }

    // Pointed at a server, the outreach services really ask it, even headless (plain http only to a
    // loopback one). A headless run then waits for each answer before its next frame, so on the virtual
    // clock the network takes no time.
    engine::net::CurlHttpClient* network = nullptr;
    if (!o.server.empty()) {
      auto client = std::make_unique<engine::net::CurlHttpClient>(engine::net::CurlOptions{.allowLoopbackHttp = true});
      network = client.get();
      engine::net::useHttpClient(std::move(client));
    }
    auto beforeFrame = [&] {
      if (network && network->inFlight() > 0) network->waitForFinished(kNetworkWait);
      if (monkey) monkey->step();
    };

    // INIT, the alert dialog and the back key, and the splash.
    app::startGame(o);

    rt.systemEvent("applicationStart");
    if (o.headless) runHeadless(rt, o, beforeFrame);
    else engine::sdl::runWindowed(rt, *window, o.seconds);
    shoot("end");
    if (o.autoplay) {
      auto report = app::finishAutoplay();
      std::printf("autoplay: %d lessons, %d rewards, %zu stuck, %zu assets missing\n", report.lessons,
                  report.rewards, report.stuck.size(), report.missing.size());
      if (!report.ok()) status = 1;
    }
    if (monkey) {
      auto report = monkey->finish();
      for (const auto& line : report.countsDiffered) std::printf("counts differed: %s\n", line.c_str());
      for (const auto& path : report.missing) std::printf("missing asset: %s\n", path.c_str());
      for (const auto& name : report.unvisited) std::printf("not visited: %s\n", name.c_str());
      std::printf("%s\n", report.summary().c_str());
      if (!report.ok()) status = 1;
    }
    if (!o.logFile.empty() && !app::writeRunLog(o.logFile)) {
      std::fprintf(stderr, "vendaro: cannot write the log %s\n", o.logFile.c_str());
      status = 1;
    }
  }
  window.reset();
  engine::render::releaseOffscreenRenderer();
  SDL_Quit();
  return status;
}
