#include "engine/render/image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <map>

#include "engine/log.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/png_size.hpp"
#include "engine/render/sdl_libs.hpp"

namespace engine {
namespace {

std::atomic<uint64_t> g_imageIds{0};

SDL_Surface* toArgb(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

SDL_Surface* decodeFile(const std::string& path) {
  render::ensureImageAndFontLibraries();
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) log("picture " + path + " could not be decoded: " + IMG_GetError());
  return toArgb(s);
}

// A see-through violet box with a dark frame, a cross and the missing file's name.
SDL_Surface* drawPlaceholder(const std::string& label, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, 0xB0C050C0u);
  auto* px = static_cast<uint32_t*>(s->pixels);
  int pitch = s->pitch / 4;
  const uint32_t ink = 0xFF301030u;
  int frame = std::max(1, std::min(w, h) / 32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool edge = x < frame || y < frame || x >= w - frame || y >= h - frame;
      // The two diagonals, about one frame thick.
      double fx = double(x) / std::max(1, w - 1), fy = double(y) / std::max(1, h - 1);
      bool cross = std::abs(fx - fy) * std::min(w, h) < frame || std::abs(fx + fy - 1) * std::min(w, h) < frame;
      if (edge || cross) px[y * pitch + x] = ink;
    }
  size_t slash = label.rfind('/');
  std::string name = slash == std::string::npos ? label : label.substr(slash + 1);
  int pt = std::clamp(h / 6, 8, 18);
  if (SDL_Surface* t = render::renderText(render::openFont(fontFileFor(kSystemFont), pt), name, 0,
                                          render::TextAlign::left)) {
    SDL_SetSurfaceColorMod(t, 0, 0, 0);
    SDL_Rect dst{std::max(0, (w - t->w) / 2), std::max(0, (h - t->h) / 2), t->w, t->h};
    SDL_BlitSurface(t, nullptr, s, &dst);
    SDL_FreeSurface(t);
  }
  return s;
}

}  // namespace

Image::Image(int width, int height, Producer producer, std::string label)
    : id_(++g_imageIds), width_(width), height_(height), producer_(std::move(producer)), label_(std::move(label)) {}

Image::Image(SDL_Surface* ready, std::string label)
    : id_(++g_imageIds), width_(ready ? ready->w : 0), height_(ready ? ready->h : 0), ready_(toArgb(ready)),
      label_(std::move(label)) {}

Image::~Image() {
  if (ready_) SDL_FreeSurface(ready_);
}

SDL_Surface* Image::makeSurface() const {
  if (ready_) {
    // Keep our copy: another renderer (a screenshot after a window closed) may need the pixels again.
    return SDL_DuplicateSurface(ready_);
  }
  return producer_ ? producer_() : nullptr;
}

std::shared_ptr<const Image> imageFromFile(const std::string& fullPath) {
  static std::map<std::string, std::weak_ptr<const Image>> cache;
  if (auto it = cache.find(fullPath); it != cache.end())
    if (auto img = it->second.lock()) return img;
  std::optional<PixelSize> size = pngSize(fullPath);
  std::shared_ptr<const Image> img;
  if (size) {
    img = std::make_shared<const Image>(size->width, size->height, [fullPath] { return decodeFile(fullPath); },
                                        fullPath);
  } else if (SDL_RWops* rw = SDL_RWFromFile(fullPath.c_str(), "rb")) {
    // Not a PNG: only decoding tells the size of other formats.
    SDL_RWclose(rw);
    if (SDL_Surface* s = decodeFile(fullPath)) img = std::make_shared<const Image>(s, fullPath);
  }
  if (img) cache[fullPath] = img;
  else cache.erase(fullPath);
  // Keep the cache from growing with names of pictures long gone.
  if (cache.size() > 512) std::erase_if(cache, [](auto& e) { return e.second.expired(); });
  return img;
}

std::optional<std::pair<int, int>> decodedPictureSize(const std::string& fullPath, int maxSide) {
  if (auto header = pngSize(fullPath); header && (header->width > maxSide || header->height > maxSide))
    return std::nullopt;
  render::ensureImageAndFontLibraries();
  SDL_Surface* s = IMG_Load(fullPath.c_str());
  if (!s) return std::nullopt;
  std::pair<int, int> size{s->w, s->h};
  SDL_FreeSurface(s);
  if (size.first <= 0 || size.second <= 0 || size.first > maxSide || size.second > maxSide) return std::nullopt;
  return size;
}

std::optional<AlphaPlane> decodedAlpha(const std::string& fullPath) {
  SDL_Surface* s = decodeFile(fullPath);
  if (!s) return std::nullopt;
  AlphaPlane plane{s->w, s->h, std::vector<uint8_t>(size_t(s->w) * size_t(s->h))};
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) plane.alpha[size_t(y) * size_t(s->w) + size_t(x)] = uint8_t(row[x] >> 24);
  }
  SDL_FreeSurface(s);
  return plane;
}

std::shared_ptr<const Image> placeholderImage(const std::string& label, int w, int h) {
  w = std::clamp(w, 1, 4096);
  h = std::clamp(h, 1, 4096);
  return std::make_shared<const Image>(w, h, [label, w, h] { return drawPlaceholder(label, w, h); },
                                       "placeholder " + label);
}

}  // namespace engine
