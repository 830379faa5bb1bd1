#include "engine/render/png_size.hpp"

#include <cstdio>
#include <cstring>

namespace engine {
namespace {
uint32_t bigEndian(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
}  // namespace

std::optional<PixelSize> pngSize(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  // Signature (8), chunk length (4), "IHDR" (4), width (4), height (4).
  unsigned char head[24];
  size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (n != sizeof head || std::memcmp(head, sig, 8) != 0 || bigEndian(head + 8) != 13 ||
      std::memcmp(head + 12, "IHDR", 4) != 0)
    return std::nullopt;
  uint32_t w = bigEndian(head + 16), h = bigEndian(head + 20);
  // The format allows up to 2^31 - 1; anything past 32768 is no picture of ours and would not fit a texture.
  if (w == 0 || h == 0 || w > 32768 || h > 32768) return std::nullopt;
  return PixelSize{int(w), int(h)};
}

}  // namespace engine
