// Touch, key and system events as the game sees them.
#pragma once

#include <memory>
#include <string>

namespace engine {

class DisplayObject;

enum class Phase { began, moved, ended, cancelled };
const char* phaseName(Phase p);

// A touch in stage units. xStart and yStart are where the finger went down.
struct TouchEvent {
  Phase phase = Phase::began;
  double x = 0, y = 0;
  double xStart = 0, yStart = 0;
  int id = 0;  // 0 is the left mouse button; fingers are 1 and up
  double time = 0;
  // The object whose listener is being called.
  std::shared_ptr<DisplayObject> target;
};

// name is "back", "escape" or SDL's key name in lower case; phase is "down" or "up".
struct KeyEvent {
  std::string name;
  std::string phase;
};

// "applicationStart", "applicationSuspend", "applicationResume" or "applicationExit".
struct SystemEvent {
  std::string type;
};

}  // namespace engine
