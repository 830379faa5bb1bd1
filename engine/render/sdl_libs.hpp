// Starts the SDL image and font libraries once, on first need (headless runs never start video).
#pragma once

namespace engine::render {

// Starts SDL_image (PNG) and SDL_ttf if they are not running; true when both run.
bool ensureImageAndFontLibraries();

}  // namespace engine::render
