// The headless autoplay: from launch the splash and the title play as usual, Play is pressed on the title, and
// every lesson is left to its idle demonstration. One line is printed per lesson: its scene, how it ended and
// how long it took in game time. A lesson that stays on screen far longer than its demonstration and the walk
// allow counts as stuck.
#pragma once

#include <string>
#include <vector>

namespace app {

struct AutoplayReport {
  int lessons = 0;   // lessons that ended
  int rewards = 0;   // visits of the reward scene
  std::vector<std::string> stuck;    // scenes that stayed current too long
  std::vector<std::string> missing;  // pictures and sounds asked for and not found
  bool ok() const { return stuck.empty() && missing.empty(); }
};

// Starts watching the scene changes and pressing Play on the title (never on another scene); call before the
// run. With untilAllPlayed the run ends once every lesson of the map has ended at least once (a draft opened
// by name does not count towards them). waitingScene names a scene opened by name that waits for a person
// (no lesson): it is never reported stuck.
void startAutoplay(bool untilAllPlayed = false, const std::string& waitingScene = "");
// Checks for a scene that has stayed current too long; call once the run has ended.
AutoplayReport finishAutoplay();

}  // namespace app
