// The loop of a windowed run: frames at 60 per second on the real clock, input pumped in step 3, the stage
// drawn and shown in step 5, nothing run while the app is suspended.
#pragma once

#include <functional>
#include <optional>

namespace engine {
class Runtime;
}

namespace engine::sdl {

class Window;

// Runs until the runtime quits (window closed, quit()), or, when given, `seconds` of game time have passed or
// `until` holds after a frame. The game time goes on from where the runtime stands.
void runWindowed(Runtime& rt, Window& window, std::optional<double> seconds = std::nullopt,
                 const std::function<bool()>& until = {});

}  // namespace engine::sdl
