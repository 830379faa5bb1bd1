/*
 * Holds a mask's luminance and offers it again as a white picture with that luminance as alpha. A
 * mask from a file reads only the size at first; the coverage picture's callback goes through
 * luminance(), which decodes the file once and keeps the result. A mask made in memory starts out
 * decoded. A mask refused by its constructor gets no coverage, and that null pointer is what
 * loaded() reports.
 */
#include "engine/mask.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/log.hpp"
#include "engine/render/image.hpp"
#include "engine/render/png_size.hpp"
#include "engine/render/sdl_libs.hpp"
#include "engine/render/surface_rows.hpp"
#include "engine/resources.hpp"

namespace engine {
namespace {

// The mask file's luminance, or nothing when it cannot be decoded.
std::vector<uint8_t> decodeLuminance(const std::string& file, int w, int h) {
  render::ensureImageAndFontLibraries();
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) return {};
  // One fixed 32-bit layout lets the loop below read every file format alike.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return {};
  std::vector<uint8_t> lum;
  // The caller's size came from the header earlier; a picture that decodes to another size yields
  // an empty result, as a failed decode does.
  if (s->w == w && s->h == h) {
    lum.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
      const uint32_t* row = render::pixelRow(s->pixels, s->pitch, y);
      for (int x = 0; x < w; ++x) {
        uint32_t p = row[x];
        uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        // The weights add up to 1000 and the 500 rounds to nearest: pure red gives (76245 + 500) /
        // 1000 = 76. At alpha 128 the next line makes that 38.
        uint32_t l = (299 * r + 587 * g + 114 * b + 500) / 1000;
        lum[size_t(y) * size_t(w) + size_t(x)] = uint8_t((l * a + 127) / 255);
      }
    }
  }
  SDL_FreeSurface(s);
  return lum;
}

}  // namespace

MaskImage::MaskImage(const std::string& path, const std::string& baseDir) : path_(path) {
  std::optional<std::string> file = resourcePath(path, baseDir);
  std::optional<PixelSize> size = file ? pngSize(*file) : std::nullopt;
  if (baseDir.empty()) noteResourceUse(path, size.has_value());
  if (!size) {
    if (logMissingResources()) log("mask picture " + path + " is missing; the object is drawn unmasked");
    return;
  }
  // Tested on the header's numbers, before any pixel is decoded.
  if (size->width > kMaxMaskSide || size->height > kMaxMaskSide) {
    log("mask picture " + path + " is larger than " + std::to_string(kMaxMaskSide) +
        " pixels on a side; the object is drawn unmasked");
    return;
  }
  file_ = *file;
  width_ = size->width;
  height_ = size->height;
  makeCoverage();
}

MaskImage::MaskImage(std::string name, int width, int height, std::vector<uint8_t> luminance)
    : path_(std::move(name)), width_(width), height_(height), luminance_(std::move(luminance)), decoded_(true) {
  // The signs are tested first, so the casts to size_t only see positive sizes; a 2 x 3 mask needs
  // exactly 6 values.
  if (width <= 0 || height <= 0 || width > kMaxMaskSide || height > kMaxMaskSide ||
      luminance_.size() != size_t(width) * size_t(height)) {
    log("mask " + path_ + ": no picture of that size; the object is drawn unmasked");
    width_ = height_ = 0;
    luminance_.clear();
    return;
  }
  makeCoverage();
}

void MaskImage::makeCoverage() {
  // The callback reads the mask through this, so the mask must stay at its address; the deleted
  // copy operations keep it there.
  coverage_ = std::make_shared<const Image>(
      width_, height_,
      [this]() -> SDL_Surface* {
        const std::vector<uint8_t>& lum = luminance();
        if (lum.empty()) return nullptr;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return nullptr;
        for (int y = 0; y < height_; ++y) {
          uint32_t* row = render::pixelRow(s->pixels, s->pitch, y);
          // Luminance 128 becomes 0x80FFFFFF.
          for (int x = 0; x < width_; ++x) row[x] = (uint32_t(lum[size_t(y) * size_t(width_) + size_t(x)]) << 24) | 0xFFFFFFu;
        }
        return s;
      },
      "mask " + path_);
}

const std::vector<uint8_t>& MaskImage::luminance() const {
  if (!decoded_) {
    // Set before decoding, so a failed file is neither tried nor logged again. The mask then stays
    // loaded() with an empty luminance.
    decoded_ = true;
    luminance_ = decodeLuminance(file_, width_, height_);
    if (luminance_.empty()) log("mask picture " + path_ + " could not be decoded; it hides everything");
  }
  return luminance_;
}

std::shared_ptr<MaskImage> newMask(const std::string& path, const std::string& baseDir) {
  return std::make_shared<MaskImage>(path, baseDir);
}

std::shared_ptr<MaskImage> newMask(std::string name, int width, int height, std::vector<uint8_t> luminance) {
  return std::make_shared<MaskImage>(std::move(name), width, height, std::move(luminance));
}

}  // namespace engine
