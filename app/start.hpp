// The executable's start of the game: the outreach services take the server the command line named (the
// build's own when none), then the game's start-up runs and the splash opens.
#pragma once

#include "engine/launch.hpp"

namespace app {

void startGame(const engine::LaunchOptions& launch);

}  // namespace app
