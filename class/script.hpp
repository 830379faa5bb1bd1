// The app's modal alert dialog, `script.showAlert` / `script.closeAlert`: a dimmed screen that swallows
// every touch, a panel with a title and a message, and one button per label. One dialog at a time.
// The back key's exit dialog (class/startup.hpp) is one of these.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/input.hpp"

namespace engine {
class Button;
class Picture;
class Rect;
class Text;
}  // namespace engine

// What a dialog's click handler gets: the button's release event, with action "clicked" and the number of
// the button pressed (1 for the first label).
struct AlertEvent {
  engine::TouchEvent event;
  std::string action;
  int index = 0;
};
using AlertClickHandler = std::function<void(const AlertEvent&)>;

// The dialog, bottom to top: lock, bg, title, message, then the buttons. Drawn on the stage above
// everything that is there when it opens; removed whole when it closes.
class AlertDialog : public engine::Group {
 public:
  std::shared_ptr<engine::Rect> lock;      // black, 800 x 480 at alpha 0.5; swallows every touch
  std::shared_ptr<engine::Picture> bg;     // "images/bg/bg_alert.png" at (400, 240)
  std::shared_ptr<engine::Text> title;     // the game's font, 30, left edge x 250 (270 on "WinPhone"), top y 130
  std::shared_ptr<engine::Text> message;   // the game's font, 30, wrapped at 450, light red, left x 250/270, top y 170
  std::vector<std::shared_ptr<engine::Button>> button;  // button i at (270 + (i - 1) * 240, 330), id "button" + i
  std::function<void()> cancelFunction;
};

struct Script {
  struct Params {
    bool showAlert = false;  // true while a dialog is open
  } params;
  struct Object {
    std::shared_ptr<AlertDialog> showAlert;  // the open dialog
  } object;

  // Opens a dialog unless one is open (then nothing changes). Returns true either way. Releasing button i
  // calls onClick with index i while the dialog is still open (so a dialog asked for from inside the
  // handler is not shown), then closes it; the cancel function is not called then.
  bool showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& labels,
                 AlertClickHandler onClick = {}, std::function<void()> cancelFunction = {});
  // Closes the open dialog as cancelled: its cancel function (when given) runs, then it is removed. Nothing
  // when none is open.
  void closeAlert();
};

inline Script script;

// Closes any open dialog without calling anything and starts afresh (start-up, tests).
void resetScript();
