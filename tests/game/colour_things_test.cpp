// The things the colour lessons count by their colour are drawn in that colour: most of the coloured pixels
// of each thing's picture have its colour's hue.
#include "scene/count/colour_things.hpp"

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

TEST(ColourThings, EveryThingIsMostlyOfItsColour) {
  const std::map<std::string, double> hues{{"red", 0},     {"yellow", 50}, {"pink", 340}, {"green", 120},
                                           {"blue", 210},  {"orange", 30}, {"purple", 280}};
  ASSERT_EQ(colourThings::colourOrder().size(), 7u);
  for (const auto& colour : colourThings::colourOrder()) {
    ASSERT_FALSE(colourThings::thingsOf(colour).empty()) << colour;
    for (const auto& thing : colourThings::thingsOf(colour)) {
      const testpics::Picture pic = testpics::load(thing.image);
      ASSERT_TRUE(pic.ok()) << thing.image;
      int coloured = 0, near = 0;
      for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
          if (pic.alpha(x, y) < 200) continue;
          const double h = hueOf(pic.at(x, y));
          if (h < 0) continue;
          ++coloured;
          const double off = std::abs(h - hues.at(colour));
          near += std::min(off, 360 - off) <= 25;
        }
      ASSERT_GT(coloured, 0) << thing.name;
      EXPECT_GT(static_cast<double>(near) / coloured, 0.5) << colour << " " << thing.name;
    }
  }
}

}  // namespace
