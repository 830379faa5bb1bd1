/*
 * Maps the game's font names to installed font files, opens them through SDL_ttf and renders text
 * with them. A name goes through fontFileFor, the resulting file and a size through openFont, and
 * the font into renderText. Open fonts are shared by all callers with the same file and size, so
 * no caller may close one.
 */
#include "engine/render/fonts.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <utility>

#include "engine/log.hpp"
#include "engine/render/sdl_libs.hpp"

namespace engine {
namespace {

constexpr const char* kComicNeueBold = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";
constexpr const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// "Valken.ttf#Valken" -> "Valken"; "fonts/Valken.ttf" -> "Valken".
std::string_view familyOf(std::string_view name) {
  // The part after "#" wins over path and extension: "fonts/a.ttf#Valken" gives "Valken".
  if (size_t hash = name.find('#'); hash != std::string_view::npos) return name.substr(hash + 1);
  if (size_t slash = name.rfind('/'); slash != std::string_view::npos) name = name.substr(slash + 1);
  for (std::string_view ext : {".ttf", ".otf", ".TTF", ".OTF"})
    if (name.size() > ext.size() && name.substr(name.size() - ext.size()) == ext)
      return name.substr(0, name.size() - ext.size());
  return name;
}

}  // namespace

std::string fontFileFor(std::string_view fontName) {
  std::string_view family = familyOf(fontName);
  if (family == "GosmickSansBold") return kComicNeueBold;
  if (family == "Valken") return kDejaVuSansBold;
  return kDejaVuSans;  // "RobotoFont", the system font and every unknown name
}

namespace render {

TTF_Font* openFont(const std::string& file, int pointSize) {
  // Fonts stay open for the whole run; the table is never destroyed, so they stay reachable to the end.
  static auto& open = *new std::map<std::pair<std::string, int>, TTF_Font*>;
  // Clamped before the key is built, so sizes 0 and -3 share the entry for 1.
  pointSize = std::max(1, pointSize);
  auto key = std::make_pair(file, pointSize);
  if (auto it = open.find(key); it != open.end()) return it->second;
  // This return stores nothing, so a later call tries the libraries again, whereas a font that
  // fails to open, fallback included, is stored as null and not retried.
  if (!ensureImageAndFontLibraries()) return nullptr;
  TTF_Font* f = TTF_OpenFont(file.c_str(), pointSize);
  // The file test ends the recursion when the system font itself fails. When the fallback
  // succeeds, both keys hold the same TTF_Font.
  if (!f && file != kDejaVuSans) {
    log("font " + file + " could not be opened (" + TTF_GetError() + "); using the system font");
    f = openFont(kDejaVuSans, pointSize);
  }
  open[key] = f;
  return f;
}

SDL_Surface* renderText(TTF_Font* font, const std::string& text, int wrapWidth, TextAlign align) {
  if (!font || text.empty()) return nullptr;
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = nullptr;
  if (wrapWidth > 0) {
    // Alignment is a setting of the shared font, so it is set again before every wrapped render.
    TTF_SetFontWrappedAlign(font, align == TextAlign::center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == TextAlign::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT);
    s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth));
  } else {
    s = TTF_RenderUTF8_Blended(font, text.c_str(), white);
  }
  if (!s) return nullptr;
  if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

}  // namespace render
}  // namespace engine
