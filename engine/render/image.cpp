/*
 * Makes images whose pixels are produced on demand: an Image knows its size at once, while
 * makeSurface runs its producer, or copies a ready surface, each time pixels are asked for.
 * imageFromFile reads just the header and leaves decodePicture for later; placeholderImage and
 * silhouetteOf plug in producers that draw or recolour. The pixel loops treat a pixel as one
 * 32-bit ARGB8888 value, so surfaces are brought to that format first. The file and silhouette
 * caches hold weak pointers and keep no image alive.
 */
#include "engine/render/image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>

#include "engine/log.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/picture_header.hpp"
#include "engine/render/sdl_libs.hpp"

namespace engine {
namespace {

// Ids start at 1 and are not handed out twice, so a cache keyed by id cannot confuse a new image
// with a destroyed one, as an address could.
std::atomic<uint64_t> g_imageIds{0};

// Takes over s: it comes back as it is or is freed after conversion, so callers must go on with
// the result alone. Null passes through, and a failed conversion gives null.
SDL_Surface* toArgb(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

// The decoder of each format the header reader knows; the header decides which one runs, so no other
// decoder (one that would have to decode a file to learn its size) ever sees a file.
SDL_Surface* decodeAs(PictureFormat format, SDL_RWops* rw) {
  switch (format) {
    case PictureFormat::png: return IMG_LoadPNG_RW(rw);
    case PictureFormat::jpeg: return IMG_LoadJPG_RW(rw);
    case PictureFormat::gif: return IMG_LoadGIF_RW(rw);
    case PictureFormat::bmp: return IMG_LoadBMP_RW(rw);
  }
  return nullptr;
}

// A see-through violet box with a dark frame, a cross and the missing file's name.
SDL_Surface* drawPlaceholder(const std::string& label, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, 0xB0C050C0u);
  auto* px = static_cast<uint32_t*>(s->pixels);
  // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4 pixels, not by
  // w.
  int pitch = s->pitch / 4;
  const uint32_t ink = 0xFF301030u;
  // A 64 x 64 box gets a frame of 64 / 32 = 2 pixels; anything under 32 would get 0 and is raised
  // to 1.
  int frame = std::max(1, std::min(w, h) / 32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool edge = x < frame || y < frame || x >= w - frame || y >= h - frame;
      // The two diagonals, about one frame thick.
      double fx = double(x) / std::max(1, w - 1), fy = double(y) / std::max(1, h - 1);
      // fx and fy run from 0 to 1, so one diagonal is where they are equal and the other where
      // they add up to 1. Scaling by the shorter side turns the distance into pixels to compare
      // with the frame.
      bool cross = std::abs(fx - fy) * std::min(w, h) < frame || std::abs(fx + fy - 1) * std::min(w, h) < frame;
      if (edge || cross) px[y * pitch + x] = ink;
    }
  size_t slash = label.rfind('/');
  std::string name = slash == std::string::npos ? label : label.substr(slash + 1);
  // A height of 64 gives 64 / 6 = 10 points; 120 would give 20 and is held at 18.
  int pt = std::clamp(h / 6, 8, 18);
  if (SDL_Surface* t = render::renderText(render::openFont(fontFileFor(kSystemFont), pt), name, 0,
                                          render::TextAlign::left)) {
    // renderText gives white text; a colour factor of 0 turns it black and leaves its alpha for
    // the blend.
    SDL_SetSurfaceColorMod(t, 0, 0, 0);
    // A name wider than the box starts at the left edge, and the blit clips the rest.
    SDL_Rect dst{std::max(0, (w - t->w) / 2), std::max(0, (h - t->h) / 2), t->w, t->h};
    SDL_BlitSurface(t, nullptr, s, &dst);
    SDL_FreeSurface(t);
  }
  return s;
}

}  // namespace

Image::Image(int width, int height, Producer producer, std::string label)
    : id_(++g_imageIds), width_(width), height_(height), producer_(std::move(producer)), label_(std::move(label)) {}

// Members are initialised in the order the class declares them, so width_ and height_ must stay
// declared ahead of ready_: toArgb may free the surface they are read from.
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
  // The producer runs anew on each call, so a file picture is decoded again every time its surface
  // is made.
  return producer_ ? producer_() : nullptr;
}

std::shared_ptr<const Image> imageFromFile(const std::string& fullPath) {
  // While anyone still holds the image, the same one is returned without looking at the file
  // again.
  static std::map<std::string, std::weak_ptr<const Image>> cache;
  if (auto it = cache.find(fullPath); it != cache.end())
    if (auto img = it->second.lock()) return img;
  std::optional<PictureHeader> header = readPictureHeader(fullPath);
  std::shared_ptr<const Image> img;
  if (header && header->width <= kLargestPictureSide && header->height <= kLargestPictureSide) {
    int w = int(header->width), h = int(header->height);
    // Decoded when first drawn, and then only if the file still declares no more than it did now.
    img = std::make_shared<const Image>(w, h, [fullPath, w, h] { return decodePicture(fullPath, w, h); }, fullPath);
  } else if (header) {
    log("picture " + fullPath + " is refused: " + std::to_string(header->width) + " x " +
        std::to_string(header->height) + " pixels");
  }
  if (img) cache[fullPath] = img;
  else cache.erase(fullPath);
  // Keep the cache from growing with names of pictures long gone.
  if (cache.size() > 512) std::erase_if(cache, [](auto& e) { return e.second.expired(); });
  return img;
}

SDL_Surface* decodePicture(const std::string& fullPath, int maxWidth, int maxHeight) {
  std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(fullPath.c_str(), "rb"), &std::fclose);
  if (!file) return nullptr;
  // Sized and decoded from the one open file, so what is decoded is what was sized.
  std::optional<PictureHeader> header = readPictureHeader(file.get());
  // Negative limits are raised to 0 first: cast straight to unsigned, -1 would become the largest
  // value and let every picture through.
  if (!header || header->width > uint32_t(std::max(0, maxWidth)) || header->height > uint32_t(std::max(0, maxHeight))) {
    log("picture " + fullPath + " is refused before decoding: " +
        (header ? std::to_string(header->width) + " x " + std::to_string(header->height) + " pixels"
                : std::string("no format the game reads")));
    return nullptr;
  }
  render::ensureImageAndFontLibraries();
  // SDL_FALSE leaves the FILE open when the SDL_RWops is closed; the unique_ptr closes it, on
  // every way out.
  SDL_RWops* rw = SDL_RWFromFP(file.get(), SDL_FALSE);
  SDL_Surface* s = rw ? decodeAs(header->format, rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  // The header was only a claim, so the decoded surface is held to the same limits. Setting the
  // error text lets the log line below give this reason.
  if (s && (s->w <= 0 || s->h <= 0 || s->w > maxWidth || s->h > maxHeight)) {
    SDL_FreeSurface(s);
    s = nullptr;
    SDL_SetError("its pixels are not the size its header gave");
  }
  if (!s) log("picture " + fullPath + " could not be decoded: " + IMG_GetError());
  return toArgb(s);
}

std::optional<std::pair<int, int>> decodedPictureSize(const std::string& fullPath, int maxSide) {
  // Decodes the whole picture, so the size is that of the real pixels and not the header's.
  SDL_Surface* s = decodePicture(fullPath, maxSide, maxSide);
  if (!s) return std::nullopt;
  std::pair<int, int> size{s->w, s->h};
  SDL_FreeSurface(s);
  return size;
}

std::optional<AlphaPlane> decodedAlpha(const std::string& fullPath) {
  SDL_Surface* s = decodePicture(fullPath, kLargestPictureSide, kLargestPictureSide);
  if (!s) return std::nullopt;
  AlphaPlane plane{s->w, s->h, std::vector<uint8_t>(size_t(s->w) * size_t(s->h))};
  for (int y = 0; y < s->h; ++y) {
    // Source rows are stepped by pitch in bytes, while the plane is packed without padding: at
    // width 10, pixel (3, 2) lands at index 2 * 10 + 3 = 23. The top byte of ARGB8888 is the
    // alpha.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) plane.alpha[size_t(y) * size_t(s->w) + size_t(x)] = uint8_t(row[x] >> 24);
  }
  SDL_FreeSurface(s);
  return plane;
}

std::shared_ptr<const Image> placeholderImage(const std::string& label, int w, int h) {
  // A side that was rounded down to 0 becomes 1, so there is at least one pixel to draw. The Image
  // reports the clamped size, not the one asked for.
  w = std::clamp(w, 1, 4096);
  h = std::clamp(h, 1, 4096);
  return std::make_shared<const Image>(w, h, [label, w, h] { return drawPlaceholder(label, w, h); },
                                       "placeholder " + label);
}

std::shared_ptr<const Image> silhouetteOf(const std::shared_ptr<const Image>& picture) {
  if (!picture) return nullptr;
  // The entries must be weak: each silhouette holds its picture, so a strong entry would keep both
  // alive for good.
  static std::map<uint64_t, std::weak_ptr<const Image>> cache;
  if (auto it = cache.find(picture->id()); it != cache.end())
    if (auto img = it->second.lock()) return img;
  // The silhouette holds its picture, so the picture's pixels can still be made when the silhouette's are.
  auto img = std::make_shared<const Image>(
      picture->width(), picture->height(),
      [picture]() -> SDL_Surface* {
        SDL_Surface* s = toArgb(picture->makeSurface());
        if (!s) return nullptr;
        for (int y = 0; y < s->h; ++y) {
          auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch);
          // Sets the three colour bytes to white and keeps the alpha: 0x80402010 becomes
          // 0x80FFFFFF. Writing in place does not touch the picture, since makeSurface gave a
          // surface of its own.
          for (int x = 0; x < s->w; ++x) row[x] |= 0x00FFFFFFu;
        }
        return s;
      },
      "silhouette of " + picture->label());
  cache[picture->id()] = img;
  if (cache.size() > 256) std::erase_if(cache, [](auto& e) { return e.second.expired(); });
  return img;
}

}  // namespace engine
