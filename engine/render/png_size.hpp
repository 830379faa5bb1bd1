// Reads a picture file's pixel size from its header without decoding it.
#pragma once

#include <optional>
#include <string>

namespace engine {

struct PixelSize {
  int width = 0, height = 0;
  bool operator==(const PixelSize&) const = default;
};

// The size in a PNG file's IHDR chunk; nothing when the file is missing or not a well-formed PNG header.
std::optional<PixelSize> pngSize(const std::string& path);

}  // namespace engine
