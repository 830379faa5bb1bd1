/*
 * Opens the SDL window together with its renderer and converts window points to stage units. open
 * takes the steps that can fail in order and builds a Window only once both parts exist, so
 * callers need no check for a missing renderer; a failed step returns null with a reason. While
 * the Window lives, its renderer is registered with the render code.
 */
#include "engine/sdl/window.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include "engine/log.hpp"
#include "engine/render/renderer.hpp"

namespace engine::sdl {
namespace {

// SDL quietly falls back to drivers that show nothing when no display is there; only a driver asked for
// by name may be one of those.
bool showsNothing(const char* driver) {
  std::string d = driver ? driver : "";
  if (d != "offscreen" && d != "dummy") return false;
  // With SDL_VIDEODRIVER unset, "dummy" can only be a fallback and gives true; with it set to
  // "dummy", the driver was asked for and is accepted.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return !asked || d != asked;
}

}  // namespace

Window::Window(SDL_Window* w, std::unique_ptr<render::Renderer> r) : window_(w), renderer_(std::move(r)) {
  render::setWindowRenderer(renderer_.get());
}

Window::~Window() {
  // The order matters: the registered pointer is cleared before its renderer goes, and the
  // renderer goes before the window it was made for.
  render::setWindowRenderer(nullptr);
  renderer_.reset();
  SDL_DestroyWindow(window_);
}

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
    if (error) *error = why;
    return nullptr;
  };
  // Mouse clicks must not come back as touches too; the phone's back button comes to us as a key.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("no display: ") + SDL_GetError() + ". Run with --headless to play without a window.");
  if (showsNothing(SDL_GetCurrentVideoDriver())) {
    // Copied, because the message still needs the name once the video subsystem is shut down.
    std::string d = SDL_GetCurrentVideoDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("no display found (SDL fell back to its \"" + d +
                "\" video driver). Run with --headless to play without a window.");
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                   o.height, flags);
  if (!w) return fail(std::string("the window could not open: ") + SDL_GetError());
  std::unique_ptr<render::Renderer> r;
  // The first driver that works is taken. One asked for by name is tried alone, so its failure is
  // reported and not covered by another.
  if (o.driver.empty()) {
    for (const char* d : {"opengl", "opengles2", "software"})
      if ((r = render::Renderer::forWindow(w, d))) break;
  } else {
    r = render::Renderer::forWindow(w, o.driver);
  }
  if (!r) {
    SDL_DestroyWindow(w);
    return fail("no renderer for the window: " + std::string(SDL_GetError()));
  }
  log("window " + std::to_string(o.width) + "x" + std::to_string(o.height) + " on " +
      SDL_GetCurrentVideoDriver() + ", renderer " + r->driverName());
  return std::unique_ptr<Window>(new Window(w, std::move(r)));
}

unsigned Window::id() const { return SDL_GetWindowID(window_); }

int Window::width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

Point Window::toStage(double wx, double wy) const {
  int w = width(), h = height();
  // A window without area would mean a division by zero, so the point passes unchanged. Otherwise,
  // in a 1600 x 960 window the point (400, 240) becomes (200, 120).
  if (w <= 0 || h <= 0) return {wx, wy};
  return {wx * render::kStageWidth / w, wy * render::kStageHeight / h};
}

void Window::resize(int w, int h) { SDL_SetWindowSize(window_, w, h); }

unsigned long Window::x11Window() const {
  SDL_SysWMinfo info;
  // SDL reads the version from the struct to know which layout the caller was built with, so it
  // must be set before the query.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_, &info)) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return static_cast<unsigned long>(info.info.x11.window);
#endif
  return 0;
}

}  // namespace engine::sdl
