// What the child sees of the screen, read from the pixels the renderer draws (the 800 x 480 stage that the
// screen stretches over itself), beside the display-tree checks of lesson_sight:
// - every text on the screen lies whole on the screen and inside its frame (the question bar's inner panel
//   for a question; otherwise the plate it is written on: the picture or shape drawn under its middle in its
//   own group), no drawing laid over its letters (the lesson menu's button, say), and it stands out from
//   what lies around its letters by a contrast of at least 4.5:1, or 3:1 for large text (24 screen pixels
//   high and up, or 18.66 and up in a bold font). The text's colour is read from the pixels inside its
//   letters, what lies around them from a thin ring just outside them, so that an outline drawn around the
//   letters counts and a picture behind them counts where it shows. Texts wholly off the screen (a menu slid
//   away) and texts behind a dimming layer over the whole screen (an open dialog) are not being shown;
// - every thing the child judges by its look (a colour, a size, a number) shows nothing of what lies behind
//   it: the pixels inside its outline are the same when everything drawn before it is taken away.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "class/lesson/lesson_frame.hpp"
#include "engine/display.hpp"
#include "engine/runtime.hpp"

namespace lessonPixels {

inline constexpr int kWidth = 800, kHeight = 480;
// The contrasts a text needs against what lies around its letters.
inline constexpr double kTextContrast = 4.5, kLargeTextContrast = 3;
// The smallest large text in screen pixels, in any font and in a bold one.
inline constexpr double kLargeText = 24, kLargeBoldText = 18.66;

// The stage as the renderer draws it, 0xAARRGGBB row by row; empty when nothing could draw.
struct Shot {
  std::vector<uint32_t> px;
  uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)]; }
};
Shot drawStage(const engine::Runtime& rt);

// The relative luminance of a colour (0xRRGGBB in the low bytes), 0 for black to 1 for white, and the
// contrast ratio of two luminances (1 to 21).
double luminance(uint32_t rgb);
double contrast(double a, double b);

// Whole stage pixels [x0, x1) x [y0, y1); they may lie past the screen's edges.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};
// The pixels a box touches, widened by margin on every side.
PixelBox pixelsOf(const engine::Bounds& b, int margin = 0);

// How much of each pixel of a box an object covers, 0 to 1, drawn alone with its subtree and cut by the masks
// of its ancestors. `faded` counts the fading of the object and its ancestors; otherwise only the pixels' own
// opacity counts (the shape of a text's letters, whatever its alpha). The box is cut to within a screen's width
// and height of the screen.
class Coverage {
 public:
  Coverage(const engine::DisplayObject& o, PixelBox box, bool faded);
  float at(int x, int y) const;
  const PixelBox& box() const { return box_; }
  // The box of the pixels covered at least this much, in stage units; empty when none is.
  engine::Bounds inked(float atLeast) const;

 private:
  PixelBox box_;
  std::vector<float> v_;
};

// The problems of every text on the stage now, one line each.
std::vector<std::string> checkTexts(engine::Runtime& rt, const Shot& shot);
// The problems of the things whose look the child judges: what shows through each of them.
std::vector<std::string> checkJudged(engine::Runtime& rt, const Shot& shot,
                                     const std::vector<std::shared_ptr<engine::DisplayObject>>& things);
// Both for a lesson as it stands, with the things its sight declares judged; the stage is drawn once.
std::vector<std::string> checkPixels(engine::Runtime& rt, const LessonFrame& lesson);
// The texts of a scene as it stands.
std::vector<std::string> checkScreenTexts(engine::Runtime& rt);

}  // namespace lessonPixels
