/*
 * Reads SDL's queue and passes on what matters to the runtime: pointer input becomes numbered
 * touches in stage units, keys become names, and window or app events lead to suspend, resume or
 * exit. The held-mouse flag and the finger table record which touches have begun, so moves and
 * releases without a known press are dropped. dropHeldInput clears both along with the runtime's
 * touches, which keeps the two sides in step.
 */
#include "engine/sdl/event_pump.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/render/renderer.hpp"
#include "engine/runtime.hpp"
#include "engine/sdl/window.hpp"

namespace engine::sdl {

// The window is kept by reference and must outlive the pump. Its size is read at each conversion,
// so a resize takes effect at once.
EventPump::EventPump(Runtime& rt, const Window& window)
    : EventPump(rt, [&window](double x, double y) { return window.toStage(x, y); }, window.id()) {}

std::string EventPump::keyName(SDL_Keycode sym, SDL_Scancode scancode) {
  if (sym == SDLK_AC_BACK || scancode == SDL_SCANCODE_AC_BACK) return "back";
  if (sym == SDLK_ESCAPE) return "escape";
  std::string name = SDL_GetKeyName(sym);
  // tolower needs an unsigned char value; a negative char, as in a non-ASCII key name, would be
  // undefined behaviour.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return name;
}

// Quit is checked before each event, so whatever follows the event that ended the run stays in the
// queue.
void EventPump::pump() {
  SDL_Event e;
  while (!rt_.quitRequested() && SDL_PollEvent(&e)) handle(e);
}

void EventPump::exit() {
  rt_.systemEvent("applicationExit");
  rt_.quit();
}

void EventPump::dropHeldInput() {
  mouseDown_ = false;
  fingers_.clear();
  rt_.cancelAllTouches();
}

void EventPump::suspend() {
  if (suspended_) return;
  suspended_ = true;
  dropHeldInput();
  rt_.systemEvent("applicationSuspend");
}

void EventPump::resume() {
  if (!suspended_) return;
  suspended_ = false;
  rt_.systemEvent("applicationResume");
}

int EventPump::fingerTouch(SDL_FingerID f, bool down) {
  auto it = fingers_.find(f);
  if (it != fingers_.end()) return it->second;
  // A move or release of an unknown finger, such as one dropped by a focus loss, gets no number.
  if (!down) return -1;
  // The lowest touch number from 1 that no finger holds.
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& held) { return held.second == id; })) ++id;
  // With 1 and 3 held, the search stops at 2.
  fingers_[f] = id;
  return id;
}

void EventPump::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: exit(); break;
    case SDL_APP_WILLENTERBACKGROUND: suspend(); break;
    case SDL_APP_DIDENTERFOREGROUND: resume(); break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != windowId_) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: exit(); break;
        case SDL_WINDOWEVENT_MINIMIZED: suspend(); break;
        // Several of these can arrive for one return to the screen; resume acts on the first only.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: resume(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: dropHeldInput(); break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Point p = toStage_(e.button.x, e.button.y);
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // A release counts only if its press was delivered and has not been cancelled since.
      if (!down && !mouseDown_) break;
      mouseDown_ = down;
      rt_.touch(down ? Phase::began : Phase::ended, 0, p.x, p.y);
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      Point p = toStage_(e.motion.x, e.motion.y);
      rt_.touch(Phase::moved, 0, p.x, p.y);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      int id = fingerTouch(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      // Finger positions are fractions of the window.
      double x = e.tfinger.x * render::kStageWidth, y = e.tfinger.y * render::kStageHeight;
      Phase phase = e.type == SDL_FINGERDOWN ? Phase::began : e.type == SDL_FINGERUP ? Phase::ended : Phase::moved;
      // The number is already in id, so the entry can go and the next finger may take that number.
      if (phase == Phase::ended) fingers_.erase(e.tfinger.fingerId);
      rt_.touch(phase, id, x, y);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) break;
      rt_.key(keyName(e.key.keysym.sym, e.key.keysym.scancode), e.type == SDL_KEYDOWN ? "down" : "up");
      break;
    default: break;
  }
}

}  // namespace engine::sdl
