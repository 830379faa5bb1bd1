// The generated pictures of the tracing plug-in fit its figures: every figure's mask shows wherever the
// brush paints along its segments and hides the rest, and its outline is a visible white border around the
// same pen, clear inside so the paint shows through.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "plugin/plimbTraceLetter/figures.hpp"

namespace fs = std::filesystem;
using namespace plimbTraceLetter;

namespace {

const fs::path kTree = VENDARO_TEST_ASSETS;

// A decoded picture as straight RGBA.
struct Pixels {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  bool ok() const { return w > 0; }
  const uint8_t* at(double x, double y) const {
    int ix = std::clamp(int(std::floor(x)), 0, w - 1), iy = std::clamp(int(std::floor(y)), 0, h - 1);
    return &rgba[(size_t(iy) * size_t(w) + size_t(ix)) * 4];
  }
  int luminance(double x, double y) const {
    const uint8_t* p = at(x, y);
    return (p[0] * 30 + p[1] * 59 + p[2] * 11) / 100 * p[3] / 255;
  }
  int alpha(double x, double y) const { return at(x, y)[3]; }
};

Pixels load(const std::string& path) {
  Pixels pic;
  SDL_Surface* s = IMG_Load((kTree / path).string().c_str());
  if (!s) return pic;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  pic.w = c->w;
  pic.h = c->h;
  for (int y = 0; y < c->h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(c->pixels) + y * c->pitch;
    pic.rgba.insert(pic.rgba.end(), row, row + c->w * 4);
  }
  SDL_FreeSurface(c);
  return pic;
}

// Passes when the picture loaded at the size of every figure picture.
::testing::AssertionResult atFigureSize(const Pixels& p, const std::string& path) {
  if (p.w == kFigureWidth && p.h == kFigureHeight) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << path << " is " << p.w << " x " << p.h;
}

// The dot centres the brush lays on the figure: every stroke start and the dot path of every segment.
std::vector<engine::Point> brushCentres(const Figure& f) {
  std::vector<engine::Point> out;
  for (size_t i = 0; i < f.size(); ++i) {
    if (i == 0 || f[i].mark == Mark::start) {
      out.push_back(f[i].point());
      continue;
    }
    for (auto p : dotPath(f[i - 1].point(), f[i].point())) out.push_back(p);
  }
  return out;
}

// The distance from p to the figure's segments and points, leaving out the segment into point `skip` (none
// left out by default).
double distanceToFigure(const Figure& f, engine::Point p, size_t skip = 0) {
  double best = 1e9;
  for (size_t i = 0; i < f.size(); ++i) {
    engine::Point b = f[i].point();
    best = std::min(best, std::hypot(p.x - b.x, p.y - b.y));
    if (i == 0 || f[i].mark == Mark::start || i == skip) continue;
    engine::Point a = f[i - 1].point();
    double vx = b.x - a.x, vy = b.y - a.y;
    double t = std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
    best = std::min(best, std::hypot(p.x - a.x - t * vx, p.y - a.y - t * vy));
  }
  return best;
}

class FigurePictures : public ::testing::TestWithParam<std::string_view> {};

TEST_P(FigurePictures, TheMaskShowsAroundEveryBrushDotAndHidesWhatIsFarFromTheStrokes) {
  const Figure& f = *defaults::pointTrace(GetParam());
  Pixels mask = load(maskPicture(GetParam()));
  ASSERT_TRUE(atFigureSize(mask, maskPicture(GetParam())));
  for (auto c : brushCentres(f)) {
    EXPECT_GT(mask.luminance(c.x, c.y), 240) << "dot at " << c.x << ", " << c.y;
    // Most of a grown dot (radius 16.5) lies inside: the pen reaches 12 px around the centre every way.
    for (int k = 0; k < 8; ++k) {
      double a = k * M_PI / 4;
      EXPECT_GT(mask.luminance(c.x + 12 * std::cos(a), c.y + 12 * std::sin(a)), 200)
          << "around the dot at " << c.x << ", " << c.y << ", direction " << k;
    }
  }
  // Pixels well away from every segment are hidden.
  int far = 0, hidden = 0;
  for (int y = 2; y < mask.h; y += 6)
    for (int x = 2; x < mask.w; x += 6)
      if (distanceToFigure(f, {double(x), double(y)}) > 32) {
        ++far;
        hidden += mask.luminance(x, y) < 10;
      }
  EXPECT_GT(far, 0);
  EXPECT_EQ(hidden, far);
}

TEST_P(FigurePictures, TheOutlineIsAWhiteBorderAroundThePenAndClearInside) {
  const Figure& f = *defaults::pointTrace(GetParam());
  Pixels outline = load(strokePicture(GetParam()));
  ASSERT_TRUE(atFigureSize(outline, strokePicture(GetParam())));
  int clear = 0, centres = 0;
  for (auto c : brushCentres(f)) {
    ++centres;
    clear += outline.alpha(c.x, c.y) < 20;
  }
  EXPECT_EQ(clear, centres) << "the paint under the outline must show";
  // Across the middle of every segment, the border is met on both sides: a bright, opaque pixel within
  // 28 px of the centre line.
  int sides = 0;
  for (size_t i = 1; i < f.size(); ++i) {
    if (f[i].mark == Mark::start) continue;
    engine::Point a = f[i - 1].point(), b = f[i].point();
    double len = std::hypot(b.x - a.x, b.y - a.y);
    double nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
    engine::Point m{(a.x + b.x) / 2, (a.y + b.y) / 2};
    for (int side : {-1, 1}) {
      int brightest = 0;
      bool joined = false;
      for (double d = 8; d <= 28; d += 0.5) {
        engine::Point p{m.x + side * d * nx, m.y + side * d * ny};
        // Where another part of the figure (the inside of a bend, a crossing stroke) passes closer, the pens
        // join and the border lies elsewhere.
        joined = joined || distanceToFigure(f, p, i) < d + 2;
        brightest = std::max(brightest, outline.luminance(p.x, p.y));
      }
      if (joined) continue;
      ++sides;
      EXPECT_GT(brightest, 200) << "segment into point " << i + 1 << ", side " << side;
    }
  }
  EXPECT_GT(sides, int(segmentCount(f)) / 2) << "most segments have a free side to check";
}

INSTANTIATE_TEST_SUITE_P(AllKeys, FigurePictures,
                         ::testing::ValuesIn(defaults::traceKeys().begin(), defaults::traceKeys().end()),
                         [](const auto& info) { return std::string(info.param); });

TEST(TracePictures, TheBrushIsAWhiteDotOfThirtyPixels) {
  Pixels brush = load(brushPicture());
  ASSERT_TRUE(brush.ok());
  double cx = brush.w / 2.0, cy = brush.h / 2.0;
  EXPECT_GT(brush.luminance(cx, cy), 250);
  EXPECT_GT(brush.alpha(cx + 13.5, cy), 200);
  EXPECT_LT(brush.alpha(cx + 16.5, cy), 30);
  EXPECT_LT(brush.alpha(0, 0), 5);
}

TEST(TracePictures, TheStartArrowIsWhiteSoItsTintShowsAndBothArrowsPointAlongPlusX) {
  Pixels start = load(startArrowPicture());
  Pixels arrow = load(arrowPicture());
  ASSERT_TRUE(start.ok());
  ASSERT_TRUE(arrow.ok());
  double cx = start.w / 2.0, cy = start.h / 2.0;
  const uint8_t* mid = start.at(cx, cy);
  EXPECT_GT(mid[0], 240);
  EXPECT_GT(mid[1], 240);
  EXPECT_GT(mid[2], 240);
  // The head is on the right: more ink right of the centre than left of it, and the picture is symmetric
  // about its horizontal middle.
  auto ink = [](const Pixels& p, int x0, int x1) {
    int n = 0;
    for (int y = 0; y < p.h; ++y)
      for (int x = x0; x < x1; ++x) n += p.alpha(x, y) > 128;
    return n;
  };
  EXPECT_GT(ink(start, start.w / 2, start.w), ink(start, 0, start.w / 2));
  for (int x = 0; x < start.w; x += 3)
    for (int y = 0; y < start.h / 2; y += 3) EXPECT_NEAR(start.alpha(x, y), start.alpha(x, start.h - 1 - y), 40);
  // The moving arrow's white glyph also points right on its knob.
  auto white = [](const Pixels& p, double x, double y) { return p.luminance(x, y) > 235; };
  EXPECT_TRUE(white(arrow, arrow.w * 0.5 + 8, arrow.h * 0.5 + 4));
  EXPECT_FALSE(white(arrow, arrow.w * 0.5 - 8, arrow.h * 0.5 + 8));
}

}  // namespace
