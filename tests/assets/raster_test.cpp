/*
 * Checks path filling and canvas operations against values that can be worked out by hand. Most
 * tests fill a simple shape, then compare single pixels, and often the summed alpha, with the
 * shape's geometry. Pixel x spans x to x + 1, so a partly covered pixel holds the covered share as
 * alpha. Channels read through px are premultiplied by alpha, while at gives the straight colour.
 */
#include "assets/generator/raster.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace gen;

namespace {
// With an opaque paint on an empty canvas this sum is the covered area in pixels; a translucent
// paint would scale it down.
double totalAlpha(const Canvas& c) {
  double sum = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) sum += c.px(x, y)[3];
  return sum;
}
}  // namespace

TEST(Raster, CircleCoverageMatchesItsArea) {
  Canvas c(64, 64);
  Path p;
  p.circle(31.3, 30.7, 20);
  c.fill(p, Rgba{1, 0, 0, 1});
  // The area is pi x 20 x 20, about 1257, with half a percent of slack; the centre lies off the
  // pixel grid on purpose of no symmetry helping the sum.
  EXPECT_NEAR(totalAlpha(c), M_PI * 400, M_PI * 400 * 0.005);
  EXPECT_FLOAT_EQ(c.px(31, 30)[3], 1.f);
  EXPECT_FLOAT_EQ(c.px(2, 2)[3], 0.f);
}

TEST(Raster, EdgesGetPartialCoverage) {
  Canvas c(20, 10);
  Path p;
  // The box runs from x = 5.5 to 13.75, so column 5 is half covered and column 13 three quarters.
  p.rect(5.5, 2, 8.25, 6);
  c.fill(p, Rgba{1, 1, 1, 1});
  EXPECT_NEAR(c.px(5, 4)[3], 0.5f, 1e-4);
  EXPECT_NEAR(c.px(13, 4)[3], 0.75f, 1e-4);
  EXPECT_FLOAT_EQ(c.px(9, 4)[3], 1.f);
  EXPECT_FLOAT_EQ(c.px(4, 4)[3], 0.f);
  EXPECT_NEAR(totalAlpha(c), 8.25 * 6, 1e-3);
}

TEST(Raster, SameWindingMergesAndHolesCut) {
  Canvas merged(40, 20);
  Path two;
  two.rect(2, 2, 20, 10).rect(12, 2, 20, 10);  // overlapping by 10 x 10
  merged.fill(two, Rgba{1, 1, 1, 1});
  // The union spans x = 2 to 32, 10 high, which is 300; counting the overlap twice would give 400.
  EXPECT_NEAR(totalAlpha(merged), 30 * 10, 1e-3);
  EXPECT_FLOAT_EQ(merged.px(16, 6)[3], 1.f) << "the overlap is covered once, not twice";

  Canvas ring(40, 40);
  Path outer;
  outer.rect(5, 5, 30, 30);
  Path hole;
  hole.rect(15, 15, 10, 10).asHoles();
  outer.add(hole);
  ring.fill(outer, Rgba{1, 1, 1, 1});
  EXPECT_FLOAT_EQ(ring.px(20, 20)[3], 0.f);
  EXPECT_FLOAT_EQ(ring.px(8, 8)[3], 1.f);
  EXPECT_NEAR(totalAlpha(ring), 900 - 100, 1e-3);
}

TEST(Raster, ShapesOverTheBorderFillOnlyWhatIsInside) {
  Canvas c(30, 30);
  Path p;
  // Both upright sides lie outside the canvas, so column 0 must start out covered although no edge
  // is crossed inside.
  p.polygon({{-50, 5}, {80, 5}, {80, 25}, {-50, 25}});
  c.fill(p, Rgba{0, 0, 1, 1});
  EXPECT_NEAR(totalAlpha(c), 30 * 20, 1e-3);
  EXPECT_FLOAT_EQ(c.px(0, 10)[3], 1.f);
  EXPECT_FLOAT_EQ(c.px(29, 10)[3], 1.f);
  Canvas slanted(30, 30);
  Path tri;
  tri.polygon({{-30, 0}, {60, 0}, {-30, 30}});  // its long edge y = (60 - x) / 3 crosses the picture
  slanted.fill(tri, Rgba{1, 1, 1, 1});
  // At x = 0 the edge is at y = 20 and at x = 30 it is at y = 10, a mean height of 15 over 30
  // columns. Pixel (0, 18) lies wholly above the edge and (29, 12) wholly below it.
  EXPECT_NEAR(totalAlpha(slanted), 450, 0.05) << "the area under y = (60 - x) / 3 for x in 0..30";
  EXPECT_FLOAT_EQ(slanted.px(0, 18)[3], 1.f);
  EXPECT_FLOAT_EQ(slanted.px(29, 12)[3], 0.f);
}

TEST(Raster, GradientsRunBetweenTheirColours) {
  Canvas c(100, 4);
  Path p;
  p.rect(0, 0, 100, 4);
  c.fill(p, Paint::linear({0, 0}, Rgba{0, 0, 0, 1}, {100, 0}, Rgba{1, 1, 1, 1}));
  // Colours are taken at pixel centres: column 0 is 0.5 / 100 = 0.005, column 50 is 0.505.
  EXPECT_NEAR(c.at(0, 1).r, 0.005f, 0.01f);
  EXPECT_NEAR(c.at(50, 1).r, 0.505f, 0.01f);
  EXPECT_NEAR(c.at(99, 1).r, 0.995f, 0.01f);
}

TEST(Raster, ResizingKeepsTheAverageColourAndAlpha) {
  Canvas c(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      if ((x / 4 + y / 4) % 2) c.blendPixel(x, y, 0.8f, 0.2f, 0.1f, 0.8f);
  auto mean = [](const Canvas& k) {
    double r = 0, a = 0;
    for (int y = 0; y < k.height(); ++y)
      for (int x = 0; x < k.width(); ++x) r += k.px(x, y)[0], a += k.px(x, y)[3];
    double n = static_cast<double>(k.width()) * k.height();
    return std::make_pair(r / n, a / n);
  };
  auto [r0, a0] = mean(c);
  // An even reduction, an enlargement and a reduction by uneven ratios.
  for (auto [w, h] : {std::pair{16, 12}, std::pair{150, 100}, std::pair{37, 29}}) {
    Canvas s = c.resized(w, h);
    ASSERT_EQ(s.width(), w);
    ASSERT_EQ(s.height(), h);
    auto [r1, a1] = mean(s);
    EXPECT_NEAR(r1, r0, 0.02) << w << "x" << h;
    EXPECT_NEAR(a1, a0, 0.02) << w << "x" << h;
  }
}

TEST(Raster, OpaqueBoxAndCrop) {
  Canvas c(50, 40);
  Path p;
  p.rect(10, 12, 20, 8);
  c.fill(p, Rgba{0, 1, 0, 1});
  Canvas::Box b = c.opaqueBox();
  EXPECT_EQ(b.x0, 10);
  EXPECT_EQ(b.y0, 12);
  // The box's far corner is inclusive: 10 + 20 - 1 = 29, so the crop is x1 - x0 + 1 = 20 wide.
  EXPECT_EQ(b.x1, 29);
  EXPECT_EQ(b.y1, 19);
  Canvas k = c.crop(b);
  EXPECT_EQ(k.width(), 20);
  EXPECT_EQ(k.height(), 8);
  EXPECT_FLOAT_EQ(k.px(0, 0)[3], 1.f);
  Canvas none(5, 5);
  // An empty canvas gives an inverted box, which is how a caller can tell there is nothing to
  // crop.
  EXPECT_GT(none.opaqueBox().x0, none.opaqueBox().x1);
}

TEST(Raster, StraightColourSurvivesSaving) {
  Canvas c(8, 8);
  c.clear(Rgba{0.2f, 0.4f, 0.6f, 0.5f});
  std::vector<uint8_t> bytes = c.toRgba8();
  // The bytes are straight colour, 0.2 x 255 = 51, not halved by the alpha; 0.5 x 255 = 127.5
  // rounds up to 128.
  EXPECT_EQ(bytes[0], 51);
  EXPECT_EQ(bytes[1], 102);
  EXPECT_EQ(bytes[2], 153);
  EXPECT_EQ(bytes[3], 128);
  // The last argument is the length of a row in bytes, 8 pixels x 4.
  Canvas back = Canvas::fromRgba8(bytes.data(), 8, 8, 32);
  EXPECT_NEAR(back.at(3, 3).g, 0.4f, 0.003f);
}

TEST(Raster, MaskingKeepsOnlyWhatLiesInsideTheShape) {
  Canvas c(20, 20);
  c.clear(Rgba{1, 0, 0, 1});
  Path left;
  left.rect(0, 0, 10, 20);
  // Inside the shape all channels are scaled by 0.5; scaling alpha alone would leave red larger
  // than alpha.
  c.maskBy(left, 0.5f);
  EXPECT_FLOAT_EQ(c.px(3, 5)[3], 0.5f);
  EXPECT_FLOAT_EQ(c.px(3, 5)[0], 0.5f) << "colour stays premultiplied";
  EXPECT_FLOAT_EQ(c.px(15, 5)[3], 0.f);
}

// A pale blue shirt with a darker fold, made red: it reads as the red asked for, not a paler one, its fold still
// darker than the rest; grey and white stay as they are.
TEST(Raster, RecolouringGivesTheColourItselfAndKeepsTheShading) {
  Canvas c(40, 10);
  Path pale, fold, grey;
  pale.rect(0, 0, 20, 10);
  fold.rect(20, 0, 10, 10);
  grey.rect(30, 0, 10, 10);
  c.fill(pale, Rgba{0.55f, 0.75f, 0.95f, 1});
  c.fill(fold, Rgba{0.25f, 0.45f, 0.75f, 1});
  c.fill(grey, Rgba{0.6f, 0.6f, 0.6f, 1});
  const Rgba red{229 / 255.f, 57 / 255.f, 53 / 255.f, 1};
  c.recolour(red);
  double mean[3] = {0, 0, 0};
  // Only the 30 coloured columns are averaged, the pale part weighing twice the fold; one row is
  // enough as the bands run the full height.
  for (int x = 0; x < 30; ++x)
    for (int k = 0; k < 3; ++k) mean[k] += c.px(x, 5)[k] / 30;
  EXPECT_NEAR(mean[0], red.r, 0.04);
  EXPECT_NEAR(mean[1], red.g, 0.04);
  EXPECT_NEAR(mean[2], red.b, 0.04);
  EXPECT_GT(c.px(5, 5)[0], c.px(25, 5)[0] + 0.05) << "the fold stays darker";
  EXPECT_GT(c.px(5, 5)[0], c.px(5, 5)[1] * 2) << "red, not pink";
  // Equal channels carry no hue, so the grey band passes through unchanged.
  EXPECT_FLOAT_EQ(c.px(35, 5)[0], 0.6f);
  EXPECT_FLOAT_EQ(c.px(35, 5)[2], 0.6f);
}
