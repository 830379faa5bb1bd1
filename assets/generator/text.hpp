// Text and colour emoji rendered through SDL_ttf into canvases.
//
// FreeType faces are not safe to share between threads, so every call here takes one lock; text is a small
// part of the work and the lock keeps it simple.
#pragma once

#include <string>

#include "assets/generator/raster.hpp"

namespace gen {

enum class Font { rounded, roundedRegular, sans };

// The font files used for labels (rounded: the game's bold rounded hand, sans: a plain bold face).
std::string fontFile(Font f);

// One line of text at a pixel size, in a colour, optionally with an outline of `outline` px around it.
Canvas renderText(const std::string& utf8, Font font, int pxSize, const Rgba& color, int outline = 0,
                  const Rgba& outlineColor = {0, 0, 0, 1});
// One line of text with where its baseline and its pen's end lie in the picture, for setting glyphs exactly.
struct TextLine {
  Canvas picture;
  int baseline = 0;  // y of the baseline
  int advance = 0;   // x where the next character would begin, from the pen's start
  int penX = 0;      // x of the pen's start (the outline's width)
};
TextLine renderLine(const std::string& utf8, Font font, int pxSize, const Rgba& color, int outline = 0);

// Text made to fit a box: the largest size up to maxPx whose line fits w x h.
Canvas renderTextFit(const std::string& utf8, Font font, int maxPx, double w, double h, const Rgba& color,
                     int outline = 0, const Rgba& outlineColor = {0, 0, 0, 1});
// Draws text centred on (cx, cy), fitted to w x h.
void drawLabel(Canvas& c, const std::string& utf8, double cx, double cy, double w, double h, const Rgba& color,
               Font font = Font::rounded, int outline = 0, const Rgba& outlineColor = {0, 0, 0, 1});

// A colour emoji (its single bitmap strike, about 136 x 128), cropped to its visible pixels; empty when the
// font has no glyph for it.
Canvas renderEmoji(const std::string& utf8);

}  // namespace gen
