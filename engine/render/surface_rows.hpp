// Rows of a picture in memory, by their byte offset: row y starts y * pitch bytes in. The product is taken in
// size_t, since in int it overflows once a picture passes 2 GiB (a 23,200-pixel square).
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::render {

constexpr size_t rowOffset(int y, int pitch) { return size_t(y) * size_t(pitch); }

inline uint32_t* pixelRow(void* pixels, int pitch, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + rowOffset(y, pitch));
}
inline const uint32_t* pixelRow(const void* pixels, int pitch, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + rowOffset(y, pitch));
}

}  // namespace engine::render
