// The run log of a headless run, for determinism checks: every scene change, every sound started, every save
// and a hash of the display tree at each scene's did-show, one line each with its game time. Two runs with
// the same seed and command line write the same log, in any build.
//
//      1633.333 scene scene.title show did
//      1633.333 tree scene.title 9b1f0c2d44e1a7f3
//      4133.333 sound ch2 audio/questions/voice_choice_number loops=0 volume=1.000
//      9000.000 save data.txt {"level":1,...}
//   600000.000 end frames=36000 tree=... draw=...
//
// Lines are in time order; at one time, scene lines come first, then sounds, then saves.
#pragma once

#include <string>
#include <vector>

namespace app {

// Starts recording on the current runtime: the audio log on, the saves and the did-shows watched.
void startRunLog();
// Every line recorded so far, with an end line: the time, the frames run, the tree's hash and one draw of the
// run's generator (so two runs that drew a different number of times differ).
std::vector<std::string> runLogLines();
// Writes runLogLines() to the file; false when it cannot be written.
bool writeRunLog(const std::string& path);

}  // namespace app
