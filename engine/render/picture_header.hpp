// Reads a picture file's format and the pixel size it declares, from its header, without decoding it.
//
// Only the formats the game decodes are read: PNG, JPEG, GIF and BMP, each by its own header (the PNG's IHDR,
// the JPEG's first frame marker, the GIF's first image, the BMP's info header). A file of any
// other format, or one whose header does not read as one of these, gives nothing, and such a file is never
// decoded: a picture is sized before it is decoded, so a file that declares more pixels than we take costs
// a few bytes of reading, never the memory of its pixels.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace engine {

enum class PictureFormat { png, jpeg, gif, bmp };

struct PictureHeader {
  PictureFormat format = PictureFormat::png;
  // The sides of the picture the decoder makes (for a GIF, its first image); never 0.
  uint32_t width = 0, height = 0;
  bool operator==(const PictureHeader&) const = default;
};

// The header of the picture file at path; nothing when it is missing, of another format, or malformed.
std::optional<PictureHeader> readPictureHeader(const std::string& path);
// The same for an open file, read from its start; the file is left at its start for the decoder.
std::optional<PictureHeader> readPictureHeader(std::FILE* file);

}  // namespace engine
