// A runtime with a resource folder of its own and the offscreen software renderer, for drawing tests:
// write small pictures, draw a frame, look at pixels with a tolerance.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/renderer.hpp"
#include "engine/resources.hpp"
#include "tests/support/engine_fixture.hpp"

struct Rgb {
  int r = 0, g = 0, b = 0;
};
inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// True when every channel is within tol of the expected one.
inline ::testing::AssertionResult near(Rgb got, Rgb want, int tol = 6) {
  if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << got << ", want " << want << " (tolerance " << tol << ")";
}

inline const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

class RenderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    char tmpl[] = "/tmp/vendaro-render-XXXXXX";
    dir = mkdtemp(tmpl);
    engine::setResourceDir(dir);
    engine::clearResourceUses();
    renderer = engine::render::screenRenderer();
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::setResourceDir("");
    engine::clearResourceUses();
    std::filesystem::remove_all(dir);
  }

  // Writes a w x h PNG under the resource folder; colour(x, y) gives 0xAARRGGBB.
  void writePng(const std::string& name, int w, int h, const std::function<uint32_t(int, int)>& colour) {
    std::filesystem::path p = std::filesystem::path(dir) / name;
    std::filesystem::create_directories(p.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = colour(x, y);
    ASSERT_EQ(IMG_SavePNG(s, p.c_str()), 0);
    SDL_FreeSurface(s);
  }
  void writeSolid(const std::string& name, int w, int h, uint32_t argb) {
    writePng(name, w, h, [argb](int, int) { return argb; });
  }

  // Draws the stage and keeps its pixels.
  void draw() {
    renderer->drawFrame(rt->stage());
    pixels = renderer->readPixels();
    ASSERT_EQ(pixels.size(), 800u * 480u);
  }
  Rgb at(int x, int y) const {
    uint32_t p = pixels[size_t(y) * 800 + size_t(x)];
    return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
  }
  // How many pixels inside the box [x0, x1) x [y0, y1) are not the background.
  int inked(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Rgb c = at(x, y);
        if (c.r + c.g + c.b > 30) ++n;
      }
    return n;
  }

  std::string dir;
  engine::render::Renderer* renderer = nullptr;
  std::vector<uint32_t> pixels;
};
