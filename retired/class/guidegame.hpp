// guidegame: the guide balloon, a panel of wrapped text that grows out of a small button and shrinks back
// into it, whose words light up while the voice reads a short spoken guide (retired/class/narration.hpp).
// Nothing in the game opens it.
//
// Layout: one page; lines no wider than maxWidth - 30, each with its left edge at x 30, stacked down from
// y 0; behind them "images/bg/bg_guidegame.png" stretched to (widest line + 40) x (total height + 20),
// centred at ((widest line + 40) / 2, total height / 2). The button btShow ("images/button/bt_guidegame.png")
// stands at (0, 0) above the text.
//
// - play: the fade in, a reading, and the automatic hide audioLength + time_autoHide ms later: stop and
//   close.
// - A tap on the text (ended inside it, the text out, no move running, while isActive) starts a reading,
//   which arms no automatic hide, or stops the one running.
// - The button, when no move runs: grows the text back (500 ms), with no reading, when it is in; stops and
//   closes when it is out.
#pragma once

#include <memory>

#include "retired/class/narration.hpp"

namespace engine {
class Button;
}

class GuidePanel : public NarrationPanel {
 public:
  std::shared_ptr<engine::Button> btShow;

  // Shrinks the text into the button (to scale 0.0001 in 500 ms).
  void close();
  // Ends everything the balloon holds, releases the voice and removes it.
  void removeGuideGame() { removePanel(); }

  // Builds the balloon; nullptr when the narration's timing cannot be read.
  static std::shared_ptr<GuidePanel> create(const NarrationOptions& options);

 private:
  void build();
  void readFromPlay() override;
  void onButton();
};

namespace guidegame {
// newGuideGame: the balloon for the options, standing at y 400, transparent, text out; the caller inserts it.
inline std::shared_ptr<GuidePanel> newGuideGame(const NarrationOptions& options) { return GuidePanel::create(options); }
}  // namespace guidegame
