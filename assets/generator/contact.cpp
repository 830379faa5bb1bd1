/*
 * Walks the asset tree below the root, keeps the PNG and JPEG files whose relative path starts
 * with a wanted prefix and draws them in path order into a grid, with a label strip under every
 * row. The sheet's size follows from the number of files, so collecting them comes before any
 * drawing. No match gives false and writes nothing; otherwise the result is that of saving the
 * sheet.
 */
#include "assets/generator/contact.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "assets/generator/raster.hpp"
#include "assets/generator/text.hpp"

namespace gen {
namespace fs = std::filesystem;

namespace {
// Gives an empty Canvas when decoding or conversion fails. The conversion fixes the byte order as
// R, G, B, A whatever the file holds, and the pitch goes along because rows may be padded.
Canvas load(const fs::path& p) {
  SDL_Surface* s = IMG_Load(p.string().c_str());
  if (!s) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return {};
  Canvas c = Canvas::fromRgba8(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
  SDL_FreeSurface(rgba);
  return c;
}
}  // namespace

bool contactSheet(const ContactOptions& opt) {
  std::vector<fs::path> files;
  std::error_code ec;
  // With ec, a root that can't be opened gives an empty walk instead of an exception and ends in
  // the no-match branch.
  for (const auto& f : fs::recursive_directory_iterator(opt.root, ec)) {
    if (!f.is_regular_file()) continue;
    std::string ext = f.path().extension().string();
    if (ext != ".png" && ext != ".jpg") continue;
    if (f.path().filename().string()[0] == '.') continue;
    std::string rel = f.path().lexically_relative(opt.root).generic_string();
    for (const std::string& p : opt.prefixes)
      if (rel.rfind(p, 0) == 0) {
        files.push_back(f.path());
        // A file matching two prefixes is listed once.
        break;
      }
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "contact: no pictures match\n");
    return false;
  }
  int n = static_cast<int>(files.size());
  // Ten pictures without a column count: the root 3.16 rounds up to 4 columns, and (10 + 3) / 4
  // gives 3 rows.
  int cols = opt.cols > 0 ? opt.cols : std::max(1, static_cast<int>(std::ceil(std::sqrt(n))));
  int rows = (n + cols - 1) / cols;
  int label = 16, cell = opt.cell;
  Canvas sheet(cols * cell, rows * (cell + label));
  sheet.clear(Rgba::hex(0xffffff));
  for (int i = 0; i < n; ++i) {
    int cx = (i % cols) * cell, cy = (i / cols) * (cell + label);
    // A checkerboard shows what is transparent.
    for (int y = 0; y < cell; y += 8)
      for (int x = 0; x < cell; x += 8) {
        Path sq;
        sq.rect(cx + x, cy + y, 8, 8);
        sheet.fill(sq, ((x + y) / 8) % 2 ? Rgba::hex(0xd8d8d8) : Rgba::hex(0xf4f4f4));
      }
    Canvas pic = load(files[static_cast<size_t>(i)]);
    sheet.drawImageFit(pic, cx + 2, cy + 2, cell - 4, cell - 4);
    std::string name = files[static_cast<size_t>(i)].lexically_relative(opt.root).generic_string();
    drawLabel(sheet, name.substr(name.find_last_of('/') + 1), cx + cell / 2.0, cy + cell + label / 2.0, cell - 4,
              label - 2, Rgba::hex(0x202020), Font::sans);
  }
  return sheet.save(opt.out);
}

}  // namespace gen
