// The engine's content settings, fixed at build time and read before the game starts: the logical screen,
// how it fills the device's screen, and the frame rate. They also carry the build's version and mode, which
// nothing in the game reads.
#pragma once

#include "engine/render/renderer.hpp"

namespace config {

struct Content {
  // Declared in the device's upright terms; the game is held in landscape, so the logical screen is 800 wide
  // and 480 high, centre (400, 240).
  int width = 480, height = 800;
  // Each axis stretched by its own factor to fill the screen: no bars, no cropping.
  const char* scale = "zoomStretch";
  int fps = 60;
};
inline constexpr Content content{};

struct Build {
  const char* version = "1.0.8";
  const char* mode = "release";
};
inline constexpr Build build{};

// The engine's stage is the landscape form of the content.
static_assert(content.height == engine::render::kStageWidth && content.width == engine::render::kStageHeight);

// Milliseconds from one frame to the next.
inline constexpr double frameStep() { return 1000.0 / content.fps; }

}  // namespace config
