// A bitmap the renderer turns into a texture: a picture file, a rendered text, a placeholder or a mask.
//
// An Image knows its pixel size from the start but makes its pixels only when a renderer first needs them,
// so building a scene headless never decodes a picture. Renderers cache one texture per Image (by id) and
// let it go once the last holder of the Image is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

class Image {
 public:
  // Makes the pixels as a new ARGB8888 surface owned by the caller, or null when it cannot.
  using Producer = std::function<SDL_Surface*()>;

  Image(int width, int height, Producer producer, std::string label);
  // An image whose pixels are already made (the surface is adopted).
  Image(SDL_Surface* ready, std::string label);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // Unique for the run; never reused.
  uint64_t id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // What the image shows, for logs ("images/bg/sky.png", "text 'Hello'").
  const std::string& label() const { return label_; }
  // A new ARGB8888 surface of the pixels, owned by the caller; null when they cannot be made.
  SDL_Surface* makeSurface() const;

 private:
  uint64_t id_;
  int width_, height_;
  Producer producer_;
  mutable SDL_Surface* ready_ = nullptr;
  std::string label_;
};

// The longest side of any picture file the game takes; none of ours comes near it.
inline constexpr int kLargestPictureSide = 4096;

// The picture file at fullPath, cached by path while anything holds it; null when the file is missing, of a
// format the game does not read (engine/render/picture_header.hpp), or longer than kLargestPictureSide on a
// side. Only the header is read here; the pixels are decoded when first drawn.
std::shared_ptr<const Image> imageFromFile(const std::string& fullPath);
// Decodes the picture file at fullPath into a new ARGB8888 surface owned by the caller, but only once its
// header has shown a format the game reads and sides of at most maxWidth x maxHeight; null otherwise, and
// when it does not decode. Nothing is decoded before the sides are known.
SDL_Surface* decodePicture(const std::string& fullPath, int maxWidth, int maxHeight);
// The pixel size of the picture file at fullPath when decodePicture decodes the whole of it with neither side
// longer than maxSide; nothing otherwise. Reads the file afresh, past any cache: for checking a file that has
// just arrived.
std::optional<std::pair<int, int>> decodedPictureSize(const std::string& fullPath, int maxSide);
// The alpha of the picture file at fullPath, one byte a pixel row by row, with its size; nothing when the file
// is missing, does not decode, or is longer than kLargestPictureSide on a side. Reads the file afresh.
struct AlphaPlane {
  int width = 0, height = 0;
  std::vector<uint8_t> alpha;
};
std::optional<AlphaPlane> decodedAlpha(const std::string& fullPath);
// A labelled stand-in picture of w x h pixels for something that failed to load.
std::shared_ptr<const Image> placeholderImage(const std::string& label, int w, int h);
// The picture's shape in white: every pixel white with the picture's own alpha, made from its pixels when a
// renderer first asks. The same picture gives the same silhouette while anything holds it; null for null.
std::shared_ptr<const Image> silhouetteOf(const std::shared_ptr<const Image>& picture);

}  // namespace engine
