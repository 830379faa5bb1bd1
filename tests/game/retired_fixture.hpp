// A game test for the retired mini-games: plain pictures of chosen sizes written into the test's resource
// folder, and the retired scenes registered.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "scene/registry.hpp"
#include "tests/support/game_fixture.hpp"

class RetiredTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    soundsOn();
    registerRetiredScenes();
  }
  // A plain w x h picture (a JPEG when the name ends in ".jpg") in the resource folder.
  void writePicture(const std::string& name, int w, int h) {
    std::filesystem::path p = resources / name;
    std::filesystem::create_directories(p.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF3366CCu);
    const bool jpg = p.extension() == ".jpg";
    ASSERT_EQ(jpg ? IMG_SaveJPG(s, p.string().c_str(), 90) : IMG_SavePNG(s, p.string().c_str()), 0);
    SDL_FreeSurface(s);
  }
};
