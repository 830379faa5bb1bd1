// Turns SDL's events into the runtime's touches, keys and system events (step 3 of a frame).
//
// The left mouse button is touch 0 and fingers are touches 1 and up; positions arrive in stage units.
// SDL's mouse events made from touches (and touches made from the mouse) are dropped, every motion event
// is delivered, and auto-repeated keys are ignored. Keys: AC_BACK is "back", Escape "escape", others SDL's
// key name in lower case. Closing the window or SDL_QUIT raises "applicationExit" and ends the loop;
// minimising raises "applicationSuspend" and restoring "applicationResume"; losing focus cancels every
// held touch.
#pragma once

#include <SDL_events.h>

#include <functional>
#include <map>
#include <string>

#include "engine/geometry.hpp"

namespace engine {
class Runtime;
}

namespace engine::sdl {

class Window;

class EventPump {
 public:
  // Maps window points to stage units; windowId picks the window events that concern us.
  using ToStage = std::function<Point(double x, double y)>;
  EventPump(Runtime& rt, ToStage toStage, unsigned windowId)
      : rt_(rt), toStage_(std::move(toStage)), windowId_(windowId) {}
  // For the game's window.
  EventPump(Runtime& rt, const Window& window);

  // Delivers every waiting SDL event.
  void pump();
  // Delivers one event.
  void handle(const SDL_Event& e);
  // True between "applicationSuspend" and "applicationResume".
  bool suspended() const { return suspended_; }

  // The game's name of a key.
  static std::string keyName(SDL_Keycode sym, SDL_Scancode scancode);

 private:
  void exit();
  void suspend();
  void resume();
  int fingerTouch(SDL_FingerID f, bool down);

  void dropHeldInput();

  Runtime& rt_;
  ToStage toStage_;
  unsigned windowId_;
  bool suspended_ = false, mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine::sdl
