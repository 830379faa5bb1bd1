// A luminance mask picture: white shows, black hides, grey fades, and everything outside the picture is
// hidden. Set on a picture, a sprite or a group with DisplayObject::setMask; it is placed on the object's
// centre (leaves) or origin (groups), moved by maskX, maskY and scaled by maskScaleX, maskScaleY, in the
// object's own units, so it moves, scales and turns with the object. Masks clip drawing only: touches and
// bounds ignore them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Image;

// The largest side of a mask, in pixels: far more than any object of ours spans, and a bound on what one
// mask may cost to decode and hold. A larger picture counts as missing.
inline constexpr int kMaxMaskSide = 4096;

class MaskImage {
 public:
  // The mask picture at path inside baseDir (the resource folder when empty). Only its header is read here.
  explicit MaskImage(const std::string& path, const std::string& baseDir = {});
  // A mask made in memory, named for the log: width x height luminance values, row by row. One of no size,
  // larger than kMaxMaskSide or with the wrong count of values counts as missing.
  MaskImage(std::string name, int width, int height, std::vector<uint8_t> luminance);
  MaskImage(const MaskImage&) = delete;
  MaskImage& operator=(const MaskImage&) = delete;

  // False when the picture is missing; such a mask clips nothing.
  bool loaded() const { return coverage_ != nullptr; }
  // The picture's path, or the name of a mask made in memory.
  const std::string& path() const { return path_; }
  // The picture's size in pixels, which is its size in the masked object's units.
  int width() const { return width_; }
  int height() const { return height_; }
  // Luminance 0..255 per pixel, row by row, made on first use; transparent pixels count as black.
  const std::vector<uint8_t>& luminance() const;
  // The same coverage as a white picture whose alpha is the luminance (for renderers that blend it).
  const std::shared_ptr<const Image>& coverage() const { return coverage_; }

 private:
  void makeCoverage();
  std::string path_, file_;
  int width_ = 0, height_ = 0;
  std::shared_ptr<const Image> coverage_;
  mutable std::vector<uint8_t> luminance_;
  mutable bool decoded_ = false;
};

// Makes a mask from a picture file (see MaskImage).
std::shared_ptr<MaskImage> newMask(const std::string& path, const std::string& baseDir = {});
// Makes a mask in memory (see MaskImage).
std::shared_ptr<MaskImage> newMask(std::string name, int width, int height, std::vector<uint8_t> luminance);

}  // namespace engine
