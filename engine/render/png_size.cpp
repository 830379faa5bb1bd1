#include "engine/render/png_size.hpp"

#include "engine/render/picture_header.hpp"

namespace engine {

std::optional<PixelSize> pngSize(const std::string& path) {
  std::optional<PictureHeader> header = readPictureHeader(path);
  if (!header || header->format != PictureFormat::png) return std::nullopt;
  // Anything past 32768 is no picture of ours and would not fit a texture.
  if (header->width > 32768 || header->height > 32768) return std::nullopt;
  return PixelSize{int(header->width), int(header->height)};
}

}  // namespace engine
