/*
 * Turns UTF-8 strings into canvases: a string is measured and rendered on a cached font face, and
 * the resulting surface is copied into a Canvas. The entry points that touch a face take gLock
 * once and hold it to the end, because the cache and the outline setting of each face are shared.
 * Code that sets an outline puts it back to 0 before releasing the lock, since later measurements
 * on the same face rely on that.
 */
#include "assets/generator/text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <mutex>
#include <utility>

namespace gen {
namespace {

// Not recursive: code already holding it must call renderLocked, as calling renderText would lock
// it a second time.
std::mutex gLock;

const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// Open faces by (file, size), kept for the run and closed at its end.
struct Faces {
  std::map<std::pair<std::string, int>, TTF_Font*> open;
  ~Faces() {
    for (auto& [key, f] : open)
      if (f) TTF_CloseFont(f);
  }
};

// The face of a file at a size; called under the lock.
TTF_Font* face(const std::string& file, int size) {
  static Faces faces;
  if (!TTF_WasInit()) TTF_Init();
  auto key = std::make_pair(file, size);
  auto it = faces.open.find(key);
  if (it != faces.open.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(file.c_str(), size);
  // A failed open is stored as null too, so the file is not tried again at that size and callers
  // must test for null. The cache owns the face; callers must not close it.
  faces.open[key] = f;
  return f;
}

// Takes ownership of the surface and frees it even when the conversion fails; null gives an empty
// canvas.
Canvas fromSurface(SDL_Surface* s) {
  if (!s) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return {};
  SDL_LockSurface(rgba);
  Canvas c = Canvas::fromRgba8(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return c;
}

// Clamps and rounds each channel, so 0.5 becomes 128; alpha is dropped and text comes out opaque.
SDL_Color sdl(const Rgba& c) {
  auto v = [](float f) { return static_cast<Uint8>(f <= 0 ? 0 : f >= 1 ? 255 : f * 255 + 0.5f); };
  return {v(c.r), v(c.g), v(c.b), 255};
}

// The caller must hold gLock. The outlined picture is larger by the outline on each side, so the
// plain text goes over it shifted by that much: with an outline of 3, at (3, 3).
Canvas renderLocked(const std::string& utf8, Font font, int pxSize, const Rgba& color, int outline,
                    const Rgba& outlineColor) {
  TTF_Font* f = face(fontFile(font), pxSize);
  if (!f || utf8.empty()) return {};
  TTF_SetFontOutline(f, 0);
  Canvas inner = fromSurface(TTF_RenderUTF8_Blended(f, utf8.c_str(), sdl(color)));
  if (inner.empty()) return {};
  if (outline <= 0) return inner;
  TTF_SetFontOutline(f, outline);
  Canvas outer = fromSurface(TTF_RenderUTF8_Blended(f, utf8.c_str(), sdl(outlineColor)));
  TTF_SetFontOutline(f, 0);
  if (outer.empty()) return inner;
  outer.drawImage(inner, outline, outline, inner.width(), inner.height());
  return outer;
}

}  // namespace

TextLine renderLine(const std::string& utf8, Font font, int pxSize, const Rgba& color, int outline) {
  std::lock_guard<std::mutex> lock(gLock);
  TextLine line;
  TTF_Font* f = face(fontFile(font), pxSize);
  if (!f || utf8.empty()) return line;
  TTF_SetFontOutline(f, outline);
  line.picture = fromSurface(TTF_RenderUTF8_Blended(f, utf8.c_str(), sdl(color)));
  // Reset before measuring, so that the advance leaves the outline out; the baseline adds it back:
  // an ascent of 40 with an outline of 3 gives 43.
  TTF_SetFontOutline(f, 0);
  int w = 0, h = 0;
  TTF_SizeUTF8(f, utf8.c_str(), &w, &h);
  line.baseline = TTF_FontAscent(f) + outline;
  line.advance = w;
  line.penX = outline;
  return line;
}

std::string fontFile(Font f) {
  switch (f) {
    case Font::rounded:
      return "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";
    case Font::roundedRegular:
      return "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf";
    case Font::sans:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  }
  return {};
}

Canvas renderText(const std::string& utf8, Font font, int pxSize, const Rgba& color, int outline,
                  const Rgba& outlineColor) {
  std::lock_guard<std::mutex> lock(gLock);
  return renderLocked(utf8, font, pxSize, color, outline, outlineColor);
}

Canvas renderTextFit(const std::string& utf8, Font font, int maxPx, double w, double h, const Rgba& color,
                     int outline, const Rgba& outlineColor) {
  std::lock_guard<std::mutex> lock(gLock);
  // Integer division still shrinks every size, as in 20, 18, 16, 14, and ends at 6. A maxPx below
  // 6 skips the loop.
  for (int size = maxPx; size >= 6; size = size * 9 / 10) {
    TTF_Font* f = face(fontFile(font), size);
    int tw = 0, th = 0;
    if (!f || TTF_SizeUTF8(f, utf8.c_str(), &tw, &th) != 0) return {};
    // The face has no outline here, so both sides are added by hand. Descent is negative, hence
    // the subtraction. Height may exceed the box by 15%: 46 passes for an h of 40.
    if (tw + 2 * outline <= w && TTF_FontAscent(f) - TTF_FontDescent(f) + 2 * outline <= h * 1.15)
      return renderLocked(utf8, font, size, color, outline, outlineColor);
  }
  // The smallest size is used even if the line overflows the box.
  return renderLocked(utf8, font, 6, color, outline, outlineColor);
}

void drawLabel(Canvas& c, const std::string& utf8, double cx, double cy, double w, double h, const Rgba& color,
               Font font, int outline, const Rgba& outlineColor) {
  // Takes no lock here, because renderTextFit does.
  Canvas t = renderTextFit(utf8, font, static_cast<int>(h * 1.2), w, h, color, outline, outlineColor);
  if (t.empty()) return;
  c.drawImage(t, cx - t.width() / 2.0, cy - t.height() / 2.0, t.width(), t.height());
}

Canvas renderEmoji(const std::string& utf8) {
  std::lock_guard<std::mutex> lock(gLock);
  TTF_Font* f = face(kEmojiFont, 109);
  if (!f) return {};
  // The first code point must be in the font, or SDL_ttf draws an empty box.
  const unsigned char* s = reinterpret_cast<const unsigned char*>(utf8.c_str());
  Uint32 cp = 0;
  // Decodes only the first code point, by the lead byte's length bits: F0 9F 8D 8E gives 0x1F34E.
  // Later ones, such as a variation selector, go unchecked.
  if (s[0] < 0x80) cp = s[0];
  else if ((s[0] & 0xE0) == 0xC0) cp = ((s[0] & 0x1F) << 6) | (s[1] & 0x3F);
  else if ((s[0] & 0xF0) == 0xE0) cp = ((s[0] & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F);
  else cp = ((s[0] & 0x07) << 18) | ((s[1] & 0x3F) << 12) | ((s[2] & 0x3F) << 6) | (s[3] & 0x3F);
  if (!TTF_GlyphIsProvided32(f, cp)) return {};
  Canvas c = fromSurface(TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
  if (c.empty()) return c;
  return c.crop(c.opaqueBox());
}

}  // namespace gen
