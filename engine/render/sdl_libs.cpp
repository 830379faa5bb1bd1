/*
 * Keeps SDL_image's success in a static flag and asks SDL_ttf for its own state, so a library that
 * failed to start is tried again next call.
 */
#include "engine/render/sdl_libs.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/log.hpp"

namespace engine::render {

bool ensureImageAndFontLibraries() {
  static bool image = false;
  if (!image) {
    image = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!image) log(std::string("SDL_image could not start: ") + IMG_GetError());
  }
  if (!TTF_WasInit() && TTF_Init() != 0) {
    log(std::string("SDL_ttf could not start: ") + TTF_GetError());
    return false;
  }
  return image;
}

}  // namespace engine::render
