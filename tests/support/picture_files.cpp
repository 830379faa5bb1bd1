/*
 * Builds picture bytes in two ways: PNG, JPEG and BMP pictures are drawn by SDL, saved to a
 * temporary file and read back, while GIFs and the files in other formats are put together byte by
 * byte. A PNG, JPEG or GIF bomb starts as a small real picture whose size fields are overwritten
 * in place, so the offsets used there depend on the layout written before. The allocation watch
 * swaps SDL's memory functions for wrappers that note the size asked for, then pass the call on or
 * refuse it. The original functions and the largest size are shared globals, so two watches must
 * not overlap.
 */
#include "tests/support/picture_files.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/support/temp_folder.hpp"

namespace picture_files {
namespace {

// The low byte goes first and bits above the sixteenth are dropped: 20000 is 0x4E20 and is written
// as 20 4E.
void put16le(std::string& s, uint32_t v) {
  s += char(v & 0xFF);
  s += char((v >> 8) & 0xFF);
}
void put32le(std::string& s, uint32_t v) {
  put16le(s, v & 0xFFFF);
  put16le(s, v >> 16);
}
void put32be(std::string& s, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 0xFF);
}

uint32_t crc32(const std::string& bytes, size_t from, size_t count) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = from; i < from + count; ++i) {
    // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed, and
    // would spoil the upper bits of the sum.
    c ^= uint8_t(bytes[i]);
    // The subtraction gives a mask of ones when the low bit is set and zero otherwise, so the
    // polynomial is applied without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A w x h surface saved by the picture library in a format it writes.
std::string saved(Format f, int w, int h) {
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  TempFolder tmp;
  std::string path = (tmp / "p").string();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) throw std::runtime_error("no surface");
  SDL_FillRect(s, nullptr, 0xFF3060C0u);
  // Stays -1 for a format with no branch below, such as gif, so the check before the return
  // throws.
  int result = -1;
  if (f == Format::png) result = IMG_SavePNG(s, path.c_str());
  if (f == Format::jpeg) result = IMG_SaveJPG(s, path.c_str(), 90);
  if (f == Format::bmp) {
    // 24 bits: the oldest decoders read it, and the file is as long as its pixels say.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_BGR24, 0);
    result = SDL_SaveBMP(rgb, path.c_str());
    SDL_FreeSurface(rgb);
  }
  SDL_FreeSurface(s);
  if (result != 0) throw std::runtime_error(std::string("could not save a picture: ") + SDL_GetError());
  // The bytes are in memory before tmp goes out of scope and deletes the folder.
  return readFile(path);
}

// A GIF of w x h whose pixels are all colour 1 of two: LZW with a minimum code size of 2, so codes of three
// bits, a clear code before every two pixels keeping them at three bits.
std::string gif(int w, int h) {
  std::string g = "GIF89a";
  put16le(g, uint32_t(w));
  put16le(g, uint32_t(h));
  g += "\x80";  // a global colour table of two colours
  g += std::string("\0\0", 2);
  g += std::string("\x00\x00\x00\xff\xff\xff", 6);
  g += ',';
  put32le(g, 0);  // left, top
  put16le(g, uint32_t(w));
  put16le(g, uint32_t(h));
  g += '\0';
  g += '\x02';
  std::string data;
  uint32_t bits = 0;
  int count = 0;
  // Packs codes from the lowest bit up and emits each full byte; the remainder is flushed after
  // the end code. A 1 x 1 picture sends 4, 1, 5, which is 0x14C in nine bits: bytes 4C and 01.
  auto code = [&](uint32_t c) {
    bits |= c << count;
    count += 3;
    while (count >= 8) {
      data += char(bits & 0xFF);
      bits >>= 8;
      count -= 8;
    }
  };
  long pixels = long(w) * h;
  for (long i = 0; i < pixels; ++i) {
    // The first pixel after a clear adds no table entry and the second adds code 6. A third would
    // add code 7, and the decoder would then read four bits.
    if (i % 2 == 0) code(4);  // clear
    code(1);
  }
  code(5);  // end
  if (count > 0) data += char(bits & 0xFF);
  // A block's length is a single byte, hence the limit of 255; the zero after the loop is the
  // empty block that ends the data.
  for (size_t at = 0; at < data.size(); at += 255) {
    std::string block = data.substr(at, 255);
    g += char(block.size());
    g += block;
  }
  g += '\0';
  g += ';';
  return g;
}

// The offset of the first frame header's height in a JPEG.
size_t jpegFrameSides(const std::string& j) {
  size_t at = 2;
  while (at + 4 < j.size()) {
    auto marker = uint8_t(j[at + 1]);
    size_t length = (size_t(uint8_t(j[at + 2])) << 8) | uint8_t(j[at + 3]);
    if (marker >= 0xC0 && marker <= 0xC2) return at + 5;
    // A segment's length counts its own two bytes but not the two of the marker.
    at += 2 + length;
  }
  throw std::runtime_error("no frame header in the JPEG");
}

}  // namespace

const char* extension(Format f) {
  switch (f) {
    case Format::png: return "png";
    case Format::jpeg: return "jpg";
    case Format::gif: return "gif";
    case Format::bmp: return "bmp";
  }
  return "";
}

std::string picture(Format f, int w, int h) { return f == Format::gif ? gif(w, h) : saved(f, w, h); }

std::string bomb(Format f, int w, int h) {
  switch (f) {
    case Format::png: {
      // A small PNG with its header's sides, and that chunk's check sum, made over.
      std::string p = saved(Format::png, 4, 4);
      std::string sides;
      put32be(sides, uint32_t(w));
      put32be(sides, uint32_t(h));
      p.replace(16, 8, sides);
      std::string sum;
      // The sum covers the chunk's type and its thirteen bytes of data, 4 + 13 = 17 from offset
      // 12, so it is taken after the sides are replaced.
      put32be(sum, crc32(p, 12, 17));
      p.replace(29, 4, sum);
      return p;
    }
    case Format::jpeg: {
      std::string j = saved(Format::jpeg, 8, 8);
      size_t at = jpegFrameSides(j);
      // A JPEG holds the height before the width, high byte first, in two bytes each, so neither
      // side can exceed 65535.
      j[at] = char((h >> 8) & 0xFF);
      j[at + 1] = char(h & 0xFF);
      j[at + 2] = char((w >> 8) & 0xFF);
      j[at + 3] = char(w & 0xFF);
      return j;
    }
    case Format::gif: {
      std::string g = gif(1, 1);
      std::string sides;
      put16le(sides, uint32_t(w));
      put16le(sides, uint32_t(h));
      g.replace(6, 4, sides);   // the screen
      // 24 follows from what gif() writes: 13 bytes of header, 6 of colours, the separator and 4
      // of position.
      g.replace(24, 4, sides);  // the first image
      return g;
    }
    case Format::bmp: {
      std::string b = "BM";
      // The declared file size matches the real one: 14 + 40 bytes of headers, then 64 of pixels.
      put32le(b, 54 + 64);
      put32le(b, 0);
      put32le(b, 54);
      put32le(b, 40);
      put32le(b, uint32_t(w));
      put32le(b, uint32_t(h));
      put16le(b, 1);
      put16le(b, 24);
      for (int i = 0; i < 6; ++i) put32le(b, 0);
      return b + std::string(64, '\x7f');
    }
  }
  return {};
}

std::string brokenPng(int w, int h) {
  std::string p = saved(Format::png, w, h);
  // The signature and the header chunk, then a data chunk that is not one.
  return p.substr(0, 33) + std::string("\0\0\0\x10IDAT", 8) + std::string(20, '\x55');
}

std::vector<Named> otherFormatBombs() {
  std::vector<Named> out;
  out.push_back({"bomb.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="20000">)"
                             R"(<rect width="20000" height="20000" fill="#c03060"/></svg>)"});
  out.push_back({"bomb.pnm", "P6\n20000 20000\n255\n" + std::string(64, '\x40')});
  out.push_back({"bomb.xpm", "/* XPM */\nstatic char *bomb[] = {\n\"20000 20000 1 1\",\n\"a c #C03060\",\n\"aaaa\"\n};\n"});
  std::string qoi = "qoif";
  put32be(qoi, 20000);
  put32be(qoi, 20000);
  qoi += std::string("\x04\x00", 2) + std::string(32, '\xfe') + std::string("\0\0\0\0\0\0\0\x01", 8);
  out.push_back({"bomb.qoi", qoi});
  std::string tga(18, '\0');
  tga[2] = 2;  // true colour
  tga[12] = char(20000 & 0xFF);
  tga[13] = char(20000 >> 8);
  tga[14] = char(20000 & 0xFF);
  tga[15] = char(20000 >> 8);
  tga[16] = 32;
  tga[17] = 8;
  out.push_back({"bomb.tga", tga + std::string(64, '\x20')});
  std::string pcx(128, '\0');
  pcx[0] = 0x0A;
  pcx[1] = 5;
  pcx[2] = 1;
  pcx[3] = 8;
  // PCX gives the last column and row, counted from 0, so 19999 means 20000 pixels.
  pcx[8] = char(19999 & 0xFF);
  pcx[9] = char(19999 >> 8);
  pcx[10] = char(19999 & 0xFF);
  pcx[11] = char(19999 >> 8);
  pcx[65] = 3;  // planes
  pcx[66] = char(20000 & 0xFF);
  pcx[67] = char(20000 >> 8);
  out.push_back({"bomb.pcx", pcx + std::string(64, '\xc1')});
  std::string webp = "RIFF";
  put32le(webp, 4 + 18);
  webp += "WEBPVP8X";
  put32le(webp, 10);
  put32le(webp, 0);
  // The canvas sides are stored less one, in three bytes each.
  for (uint32_t side : {19999u, 19999u}) {
    webp += char(side & 0xFF);
    webp += char((side >> 8) & 0xFF);
    webp += char((side >> 16) & 0xFF);
  }
  out.push_back({"bomb.webp", webp});
  std::string tif = "II*";
  tif += '\0';
  put32le(tif, 8);
  const uint32_t entries[][3] = {{256, 4, 20000}, {257, 4, 20000}, {258, 3, 8},  {259, 3, 1},
                                 {262, 3, 1},     {273, 4, 8},     {278, 4, 20000}, {279, 4, 64}};
  put16le(tif, uint32_t(std::size(entries)));
  for (auto& e : entries) {
    put16le(tif, e[0]);
    put16le(tif, e[1]);
    put32le(tif, 1);
    // A type 3 value is two bytes wide and sits at the start of the four-byte field, so zeros pad
    // it.
    if (e[1] == 3) {
      put16le(tif, e[2]);
      put16le(tif, 0);
    } else {
      put32le(tif, e[2]);
    }
  }
  put32le(tif, 0);
  out.push_back({"bomb.tif", tif + std::string(64, '\x11')});
  std::string ico = std::string("\0\0\1\0\1\0", 6);
  ico += std::string("\0\0\0\0", 4);  // 256 x 256 in the directory, no palette
  put16le(ico, 1);
  put16le(ico, 32);
  put32le(ico, 40 + 64);
  put32le(ico, 22);
  put32le(ico, 40);
  put32le(ico, 20000);
  put32le(ico, 40000);  // twice the height: the picture and its mask
  put16le(ico, 1);
  put16le(ico, 32);
  for (int i = 0; i < 6; ++i) put32le(ico, 0);
  out.push_back({"bomb.ico", ico + std::string(64, '\x33')});
  return out;
}

// ---------------------------------------------------------------- the allocation watch

namespace {

SDL_malloc_func originalMalloc;
SDL_calloc_func originalCalloc;
SDL_realloc_func originalRealloc;
SDL_free_func originalFree;
std::atomic<size_t> largestSeen{0};

// Anything this large is refused outright, so that a test whose rule is broken fails without the machine
// ever lending it the memory.
constexpr size_t kRefusedAbove = 512u * 1024 * 1024;

// Raises the maximum even for a request it then refuses, so largest() still shows it. A failed
// exchange reloads seen, and the loop ends once another thread has recorded as much. A 20000 x
// 20000 picture at four bytes a pixel asks for 1.6 billion bytes, over the limit.
bool note(size_t bytes) {
  size_t seen = largestSeen.load();
  while (bytes > seen && !largestSeen.compare_exchange_weak(seen, bytes)) {
  }
  return bytes <= kRefusedAbove;
}

void* SDLCALL watchMalloc(size_t n) { return note(n) ? originalMalloc(n) : nullptr; }
void* SDLCALL watchCalloc(size_t count, size_t size) {
  // A product that would overflow counts as SIZE_MAX and is refused, instead of wrapping round to
  // a small number; the test of count avoids dividing by zero.
  size_t total = count && size > SIZE_MAX / count ? SIZE_MAX : count * size;
  return note(total) ? originalCalloc(count, size) : nullptr;
}
void* SDLCALL watchRealloc(void* p, size_t n) { return note(n) ? originalRealloc(p, n) : nullptr; }
void SDLCALL watchFree(void* p) { originalFree(p); }

}  // namespace

AllocationWatch::AllocationWatch() {
  // The originals are fetched before the wrappers go in, because the wrappers call through them.
  SDL_GetMemoryFunctions(&originalMalloc, &originalCalloc, &originalRealloc, &originalFree);
  largestSeen = 0;
  SDL_SetMemoryFunctions(watchMalloc, watchCalloc, watchRealloc, watchFree);
}

AllocationWatch::~AllocationWatch() {
  // Blocks obtained during the watch can be freed after it, since the wrappers hand out the
  // original functions' pointers unchanged.
  SDL_SetMemoryFunctions(originalMalloc, originalCalloc, originalRealloc, originalFree);
}

size_t AllocationWatch::largest() const { return largestSeen.load(); }

}  // namespace picture_files
