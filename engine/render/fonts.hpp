// The game's font names and the font files that stand for them, and text rendered to pixels.
#pragma once

#include <string>
#include <string_view>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// The name of the platform's own font.
inline constexpr const char* kSystemFont = "native.systemFont";

// The font file for a game font name: "GosmickSansBold" is Comic Neue Bold, "Valken" DejaVu Sans Bold,
// "RobotoFont" and the system font DejaVu Sans. "Valken.ttf#Valken" is cut to its family "Valken";
// an unknown name gives the system font's file.
std::string fontFileFor(std::string_view fontName);

namespace render {

enum class TextAlign { left, center, right };

// The font file at this point size, opened once and kept; null when it cannot be opened (the system
// font's file is tried next).
TTF_Font* openFont(const std::string& file, int pointSize);
// Text in white on transparent, ARGB8888, one line (wrapWidth 0) or wrapped to wrapWidth pixels.
// Null for empty text or on failure. The caller owns the surface.
SDL_Surface* renderText(TTF_Font* font, const std::string& text, int wrapWidth, TextAlign align);

}  // namespace render
}  // namespace engine
