#include "engine/render/picture_header.hpp"

#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {
namespace {

// Sequential reads of a file; every read either gets all it asked for or fails.
class Reader {
 public:
  explicit Reader(std::FILE* f) : f_(f) {}
  bool read(unsigned char* out, size_t n) { return std::fread(out, 1, n, f_) == n; }
  bool byte(unsigned& out) {
    unsigned char b;
    if (!read(&b, 1)) return false;
    out = b;
    return true;
  }
  bool skip(long n) { return n >= 0 && std::fseek(f_, n, SEEK_CUR) == 0; }

 private:
  std::FILE* f_;
};

uint32_t bigEndian16(const unsigned char* p) { return (uint32_t(p[0]) << 8) | p[1]; }
uint32_t bigEndian32(const unsigned char* p) { return (bigEndian16(p) << 16) | bigEndian16(p + 2); }
uint32_t littleEndian16(const unsigned char* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
uint32_t littleEndian32(const unsigned char* p) { return littleEndian16(p) | (littleEndian16(p + 2) << 16); }

std::optional<PictureHeader> sized(PictureFormat format, uint32_t width, uint32_t height) {
  if (width == 0 || height == 0) return std::nullopt;
  return PictureHeader{format, width, height};
}

// After the signature: the first chunk must be IHDR, 13 bytes, width then height.
std::optional<PictureHeader> png(Reader& in) {
  unsigned char h[16];
  if (!in.read(h, sizeof h) || bigEndian32(h) != 13 || std::memcmp(h + 4, "IHDR", 4) != 0) return std::nullopt;
  uint32_t w = bigEndian32(h + 8), hgt = bigEndian32(h + 12);
  // The format's own limit; the decoder refuses more.
  if (w > 0x7fffffffu || hgt > 0x7fffffffu) return std::nullopt;
  return sized(PictureFormat::png, w, hgt);
}

// After the start marker: marker segments up to the first frame header (SOF0..SOF15 but for the table and
// reserved markers C4, C8 and CC), which gives the sides. The decoder reads the same segments in the same way
// and takes the first frame header it meets; anything but a marker where one must be is refused here, so the
// two never part ways.
std::optional<PictureHeader> jpeg(Reader& in) {
  for (;;) {
    unsigned b;
    if (!in.byte(b) || b != 0xFF) return std::nullopt;
    unsigned marker;
    do {
      if (!in.byte(marker)) return std::nullopt;
    } while (marker == 0xFF);  // fill bytes
    if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;  // no length
    // A second start, the end, or the first scan before any frame header: no picture.
    if (marker == 0x00 || marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return std::nullopt;
    unsigned char len[2];
    if (!in.read(len, 2) || bigEndian16(len) < 2) return std::nullopt;
    uint32_t length = bigEndian16(len);
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (!frame) {
      if (!in.skip(long(length) - 2)) return std::nullopt;
      continue;
    }
    // Precision, height, width.
    unsigned char f[5];
    if (length < 8 || !in.read(f, sizeof f)) return std::nullopt;
    return sized(PictureFormat::jpeg, bigEndian16(f + 3), bigEndian16(f + 1));
  }
}

// After the signature: the logical screen, its colour table, and the blocks up to the first image
// descriptor. The decoder makes a picture of that first image alone (the screen only says where it lies).
std::optional<PictureHeader> gif(Reader& in) {
  unsigned char screen[7];
  if (!in.read(screen, sizeof screen)) return std::nullopt;
  auto colourTable = [](unsigned flags) { return (flags & 0x80) ? 3L << ((flags & 7) + 1) : 0L; };
  if (!in.skip(colourTable(screen[4]))) return std::nullopt;
  for (;;) {
    unsigned block;
    if (!in.byte(block)) return std::nullopt;
    if (block == 0x21) {  // an extension: its label, then sub-blocks up to an empty one
      unsigned label, size;
      if (!in.byte(label)) return std::nullopt;
      do {
        if (!in.byte(size) || !in.skip(long(size))) return std::nullopt;
      } while (size != 0);
      continue;
    }
    if (block != 0x2C) return std::nullopt;  // the trailer before any image, or no block at all
    // Left, top, width, height.
    unsigned char d[8];
    if (!in.read(d, sizeof d)) return std::nullopt;
    return sized(PictureFormat::gif, littleEndian16(d + 4), littleEndian16(d + 6));
  }
}

// After "BM": the rest of the file header (12 bytes) and the info header's size, then 16-bit sides in the
// oldest info header and signed 32-bit ones in every later one (a negative height stores the rows top down).
std::optional<PictureHeader> bmp(Reader& in) {
  unsigned char h[16], s[8];
  if (!in.read(h, sizeof h)) return std::nullopt;
  uint32_t infoSize = littleEndian32(h + 12);
  if (infoSize == 12) {
    if (!in.read(s, 4)) return std::nullopt;
    return sized(PictureFormat::bmp, littleEndian16(s), littleEndian16(s + 2));
  }
  if (infoSize < 40 || !in.read(s, 8)) return std::nullopt;
  auto w = int32_t(littleEndian32(s)), hgt = int32_t(littleEndian32(s + 4));
  if (w <= 0 || hgt == INT32_MIN) return std::nullopt;
  return sized(PictureFormat::bmp, uint32_t(w), uint32_t(hgt < 0 ? -hgt : hgt));
}

}  // namespace

std::optional<PictureHeader> readPictureHeader(std::FILE* file) {
  if (!file || std::fseek(file, 0, SEEK_SET) != 0) return std::nullopt;
  Reader in(file);
  std::optional<PictureHeader> header;
  unsigned char sig[8];
  static const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!in.read(sig, 2)) header = std::nullopt;
  else if (sig[0] == 0xFF && sig[1] == 0xD8) header = jpeg(in);
  else if (sig[0] == 'B' && sig[1] == 'M') header = bmp(in);
  else if (!in.read(sig + 2, 4)) header = std::nullopt;
  else if (std::memcmp(sig, "GIF87a", 6) == 0 || std::memcmp(sig, "GIF89a", 6) == 0) header = gif(in);
  else if (in.read(sig + 6, 2) && std::memcmp(sig, pngSignature, 8) == 0) header = png(in);
  std::clearerr(file);
  std::fseek(file, 0, SEEK_SET);
  return header;
}

std::optional<PictureHeader> readPictureHeader(const std::string& path) {
  std::unique_ptr<std::FILE, decltype(&std::fclose)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  return readPictureHeader(f.get());
}

}  // namespace engine
