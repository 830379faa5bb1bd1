// The things the colour lessons count and teach by their colour, and the garments they teach colours by, are
// drawn in that colour: most of the coloured pixels of each picture have its colour's hue.
#include "scene/color/colour_things.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "tests/assets/picture.hpp"

namespace {

// The hue in degrees of a pixel that has a colour at all (not grey, black or white), else -1.
double hueOf(const uint8_t* p) {
  const double r = p[0] / 255.0, g = p[1] / 255.0, b = p[2] / 255.0;
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), l = (mx + mn) / 2, d = mx - mn;
  if (d < 1e-6 || l < 0.08 || l > 0.95) return -1;
  const double s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
  if (s < 0.2) return -1;
  double h = mx == r ? std::fmod((g - b) / d + 6, 6) : mx == g ? (b - r) / d + 2 : (r - g) / d + 4;
  return h * 60;
}

const std::map<std::string, double>& hues() {
  static const std::map<std::string, double> h{{"red", 0},    {"yellow", 50}, {"pink", 340}, {"green", 120},
                                               {"blue", 210}, {"orange", 30}, {"purple", 280}};
  return h;
}

// Most of the coloured pixels of the picture have the colour's hue.
void expectMostlyOf(const std::string& image, const std::string& colour) {
  const testpics::Picture pic = testpics::load(image);
  ASSERT_TRUE(pic.ok()) << image;
  int coloured = 0, near = 0;
  for (int y = 0; y < pic.h; ++y)
    for (int x = 0; x < pic.w; ++x) {
      if (pic.alpha(x, y) < 200) continue;
      const double h = hueOf(pic.at(x, y));
      if (h < 0) continue;
      ++coloured;
      const double off = std::abs(h - hues().at(colour));
      near += std::min(off, 360 - off) <= 25;
    }
  ASSERT_GT(coloured, 0) << image;
  EXPECT_GT(static_cast<double>(near) / coloured, 0.5) << colour << " " << image;
}

TEST(ColourThings, EveryThingIsMostlyOfItsColour) {
  ASSERT_EQ(colourThings::colourOrder().size(), 7u);
  for (const auto& colour : colourThings::colourOrder()) {
    ASSERT_FALSE(colourThings::thingsOf(colour).empty()) << colour;
    for (const auto& thing : colourThings::thingsOf(colour)) expectMostlyOf(thing.image, colour);
  }
}

// The garments the colours are learnt by are each of the colour they are named by.
TEST(ColourThings, EveryGarmentIsMostlyOfTheColourItIsNamedBy) {
  for (const auto& colour : colourThings::colourOrder())
    expectMostlyOf("images/scene/learn_color_clother/" + colour + ".png", colour);
}

}  // namespace
