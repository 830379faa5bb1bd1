// Reading generated pictures back in the asset tests.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testpics {

// A picture's pixels as straight RGBA bytes.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  bool ok() const { return w > 0; }
  const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
  uint8_t alpha(int x, int y) const { return at(x, y)[3]; }
  // Share of the box's pixels whose alpha is above the level (0..255).
  double coverage(int x0, int y0, int x1, int y1, int level = 128) const {
    int n = 0, in = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++n) in += alpha(x, y) > level;
    return n ? static_cast<double>(in) / n : 0;
  }
};

inline const std::filesystem::path& tree() {
  static const std::filesystem::path root = VENDARO_TEST_ASSETS;
  return root;
}

// Loads a picture of the generated tree (empty when missing).
inline Picture load(const std::string& relative) {
  Picture pic;
  SDL_Surface* s = IMG_Load((tree() / relative).string().c_str());
  if (!s) return pic;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return pic;
  pic.w = rgba->w;
  pic.h = rgba->h;
  pic.rgba.resize(static_cast<size_t>(pic.w) * pic.h * 4);
  for (int y = 0; y < pic.h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::copy(row, row + pic.w * 4, pic.rgba.begin() + static_cast<size_t>(y) * pic.w * 4);
  }
  SDL_FreeSurface(rgba);
  return pic;
}

}  // namespace testpics
