// A game test: a runtime on the virtual clock, a fresh INIT made for a platform, the aspect factors of the
// pixel size, the virtual audio, and temporary documents and resource folders (empty: pictures draw as
// placeholders and sounds are missing unless a test gives them a length).
//
// Set `screen` in a derived fixture's constructor for another pixel size; override runtimeOptions() for
// other runtime settings and platform() for the platform name.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/json.hpp"
#include "engine/runtime.hpp"
#include "tests/support/temp_folder.hpp"

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The screen's size in pixels, which fixes the aspect factors.
  struct Screen {
    int width = 800, height = 480;
  } screen;
  // Seed 1 and the screen's size unless overridden.
  virtual engine::RuntimeOptions runtimeOptions();
  // The platform INIT is made for.
  virtual std::string platform() { return "Linux"; }

  // Switches music, effects and voices on (the splash's defaults for a first run).
  void soundsOn();
  // Pictures and sounds come from the generated tree, as in the game, instead of the empty folder.
  void useGeneratedTree();
  // Reserves channels 1 to 4 and sets channel 1 to volume 0.3, as the splash does.
  void audioLikeSplash();
  // The overlay as the splash makes it: INIT.layerControl on the stage, hidden, with the touch lock
  // INIT.lockScene ("images/bg/lockscene.png" at (400, 240), consuming every touch, hidden) on top.
  void overlayLikeSplash();
  // The sound audioPath + name + extension then loads without a file and lasts ms.
  void setSoundLength(const std::string& name, double ms);
  // The audio log, of one channel or (0) of all; keys are shortened to the part below audioPath.
  std::vector<engine::AudioLogEntry> audioLog(int channel = 0) const;
  // "play ch2 answers/correct_cool @1000" lines of the log, for readable comparisons.
  std::vector<std::string> audioLines(int channel = 0) const;
  // The decoded documents file, or nothing.
  std::optional<engine::Json> readDocument(const std::string& name) const;
  // Writes a documents file as it stands (to plant broken files).
  void writeDocument(const std::string& name, const std::string& text) const;
  // Every line logged through engine::log since the test began.
  const std::vector<std::string>& logLines() const { return *logLines_; }

  engine::Audio& audio() { return engine::audio(); }

  std::unique_ptr<engine::Runtime> rt;
  TempFolder documents, resources;

 private:
  std::shared_ptr<std::vector<std::string>> logLines_ = std::make_shared<std::vector<std::string>>();
};
