// The game's window: resizable, 800 x 480 at start, the stage stretched over it on each axis (no bars, no
// crop), drawn with the GL renderer where available and the software renderer otherwise.
#pragma once

#include <memory>
#include <string>

#include "engine/geometry.hpp"

struct SDL_Window;

namespace engine::render {
class Renderer;
}

namespace engine::sdl {

struct WindowOptions {
  int width = 800, height = 480;
  std::string title = "Vendaro";
  std::string driver;  // "opengl", "opengles2", "software"; empty tries GL, then software
  bool hidden = false;
};

class Window {
 public:
  // Starts SDL video and events and opens the window. Null, with a reason in *error, when there is no
  // display to open it on.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  render::Renderer& renderer() { return *renderer_; }
  SDL_Window* sdl() const { return window_; }
  unsigned id() const;
  // The window's size in the units its mouse events use.
  int width() const;
  int height() const;
  // A window point in stage units: x * 800 / width, y * 480 / height.
  Point toStage(double wx, double wy) const;
  // Resizes the window (the stage stretches with it).
  void resize(int w, int h);
  // The X11 window number, for tools that drive the window from outside (0 elsewhere).
  unsigned long x11Window() const;

 private:
  Window(SDL_Window* w, std::unique_ptr<render::Renderer> r);
  SDL_Window* window_;
  std::unique_ptr<render::Renderer> renderer_;
};

}  // namespace engine::sdl
