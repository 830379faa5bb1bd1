// A game test for the lesson kit: a 1 ms frame step, every sound switch on, the channels reserved as the
// splash does, plain pictures of given sizes in the resource folder, other voices to put on a channel, and
// the mascot on request.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "class/classCharacter.hpp"
#include "class/init.hpp"
#include "tests/support/game_fixture.hpp"

class KitTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    rt->setFrameStep(1);
    soundsOn();
    audioLikeSplash();
  }
  // Writes an opaque w x h PNG at path in the resource folder, so that layouts see real natural sizes.
  void picture(const std::string& path, int w, int h) {
    std::filesystem::path p = resources.path() / path;
    std::filesystem::create_directories(p.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF808080u);
    IMG_SavePNG(s, p.string().c_str());
    SDL_FreeSurface(s);
  }
  // The sound audioPath + key, loaded straight from the engine (outside the shared cache).
  engine::Sound load(const std::string& key) {
    return audio().load(INIT.audioPath + key + INIT.fileNameAudio);
  }
  // Builds the mascot INIT.tolvo as the splash does (its own clips are missing, so the log starts afresh).
  void withMascot() {
    CharacterOptions o = classCharacter::mascotOptions();
    o.groupParent = &rt->stage();
    o.x = 70;
    o.y = 350;
    INIT.tolvo = classCharacter::newCharacter(o);
    audio().clearLog();
  }
  // The mascot's sequence now: "noichuyen" while it talks, "default" at rest.
  std::string pose() const { return INIT.tolvo->sprite->sequence(); }
  // Another part of the game speaking key on a channel (the mascot's praise on channel 2, say).
  void playOn(int channel, const std::string& key) {
    engine::PlayOptions p;
    p.channel = channel;
    audio().play(load(key), p);
  }
};
