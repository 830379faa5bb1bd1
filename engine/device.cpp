/*
 * Answers questions about the device from one shared settings record, and passes requests on to
 * SDL, the renderer or the running Runtime. Setters write the record and getters read it back, so
 * a request such as hiding the status bar can be seen even where nothing else happens. Functions
 * that depend on the run fall back when no Runtime exists: the timer gives 0, the calendar gives
 * the system's time and quit does nothing.
 */
#include "engine/device.hpp"

#include <SDL.h>

#include <cmath>
#include <ctime>

#include "engine/files.hpp"
#include "engine/render/renderer.hpp"
#include "engine/runtime.hpp"
#include "engine/system_lifetime.hpp"

namespace engine::device {
namespace {

// 2024-01-01 00:00:00 UTC: a fixed start for headless calendars, so seeds drawn from the clock repeat.
constexpr int64_t kDefaultEpoch = 1704067200;

struct Settings {
  std::string platform;
  std::string environment = "device";
  int64_t epoch = kDefaultEpoch;
  bool allowSleep = true;
  bool statusBarHidden = false;
  bool immersive = false;
  std::function<bool(const std::string&)> opener;
};

RuntimeScoped<Settings>& settings() {
  static RuntimeScoped<Settings> s;
  return s;
}

}  // namespace

std::string platformName() {
  if (!settings().get().platform.empty()) return settings().get().platform;
  std::string sdl = SDL_GetPlatform();
  return sdl == "iOS" ? "iPhone OS" : sdl;
}

void setPlatformName(const std::string& name) { settings().edit().platform = name; }

std::string environment() { return settings().get().environment; }

void setEnvironment(const std::string& name) { settings().edit().environment = name.empty() ? "device" : name; }

double systemTimer() { return Runtime::exists() ? Runtime::current().now() : 0; }

int64_t calendarSeconds() {
  // Only the virtual clock counts from the epoch, and the floor drops the part second: at 2500 ms
  // the result is the epoch plus 2.
  if (Runtime::exists() && Runtime::current().virtualClock())
    return settings().get().epoch + static_cast<int64_t>(std::floor(Runtime::current().now() / 1000.0));
  return static_cast<int64_t>(std::time(nullptr));
}

void setCalendarEpoch(int64_t seconds) { settings().edit().epoch = seconds; }

void setIdleTimer(bool allowSleep) {
  settings().edit().allowSleep = allowSleep;
  if (allowSleep) SDL_EnableScreenSaver();
  else SDL_DisableScreenSaver();
}

bool idleTimerAllowed() { return settings().get().allowSleep; }

void hideStatusBar() {
  // On Android the window is full screen, which hides the bar; desktops have none.
  settings().edit().statusBarHidden = true;
}

bool statusBarHidden() { return settings().get().statusBarHidden; }

void setImmersive() {
  // SDL makes a full-screen Android window sticky-immersive; there is nothing to call elsewhere.
  settings().edit().immersive = true;
}

bool immersive() { return settings().get().immersive; }

void mixWithOtherAudio() { SDL_SetHint(SDL_HINT_AUDIO_CATEGORY, "ambient"); }

bool openURL(const std::string& url) {
  // An opener that was set takes over completely: its answer is returned and SDL is not asked.
  if (const auto& opener = settings().get().opener) return opener(url);
  return SDL_OpenURL(url.c_str()) == 0;
}

void setUrlOpener(std::function<bool(const std::string&)> opener) { settings().edit().opener = std::move(opener); }

bool saveScreenshot(const std::string& name) {
  auto path = files::pathIn(files::Base::documents, name);
  // The engine:: prefix is needed: without it the name would find this very function and call it
  // again with the full path.
  return path && engine::saveScreenshot(path->string());
}

void quit() {
  if (Runtime::exists()) Runtime::current().quit();
}

}  // namespace engine::device
