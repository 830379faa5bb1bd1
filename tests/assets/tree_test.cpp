// The generated asset tree itself: every output the manifest names exists, at its size or with a sound in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "assets/generator/manifest.hpp"
#include "source/dataImage.hpp"
#include "tests/assets/item_voices.hpp"
#include "tests/assets/picture.hpp"

namespace fs = std::filesystem;
using namespace gen;

namespace {
const fs::path kTree = VENDARO_TEST_ASSETS;

using testpics::load;
using testpics::Picture;

std::vector<Entry> manifest() {
  std::vector<std::string> errors;
  return loadManifest(VENDARO_MANIFEST_DIR, errors);
}

Json index() {
  std::ifstream in(kTree / "index.json");
  return Json::parse(in, nullptr, false);
}
}  // namespace

TEST(GeneratedTree, EveryPictureHasItsStatedSize) {
  Json idx = index();
  std::set<std::string> checked;
  for (const Entry& e : manifest()) {
    if (e.kind != OutputKind::picture) continue;
    Picture p = load(e.output);
    ASSERT_TRUE(p.ok()) << e.output << " is missing or unreadable";
    if (e.width) {
      EXPECT_EQ(p.w, e.width) << e.output;
    }
    if (e.height) {
      EXPECT_EQ(p.h, e.height) << e.output;
    }
    // What the index says is what the file holds (the game's fallbacks use it for missing files).
    Json info = idx[e.output];
    EXPECT_EQ(info.value("w", 0), p.w) << e.output;
    EXPECT_EQ(info.value("h", 0), p.h) << e.output;
    checked.insert(e.output);
  }
  // The catalogue's pictures among them.
  for (const std::string& cate : dataImage::getCategory())
    for (const auto& [name, row] : *dataImage::table(cate)) EXPECT_TRUE(checked.count(row.image)) << row.image;
}

TEST(GeneratedTree, EveryItemIsDrawnAndStandsOnTheFloor) {
  for (const std::string& cate : dataImage::getCategory())
    for (const auto& [name, row] : *dataImage::table(cate)) {
      Picture p = load(row.image);
      ASSERT_TRUE(p.ok()) << row.image;
      int covered = 0, bottom = 0;
      for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
          if (p.alpha(x, y) > 128) {
            ++covered;
            if (y >= p.h - 1 - p.h / 25) ++bottom;
          }
      EXPECT_GT(covered, p.w * p.h / 6) << name << " is nearly empty";
      EXPECT_GT(bottom, 0) << name << " floats above the bottom edge";
    }
}

TEST(GeneratedTree, EverySoundHasAPlausibleLength) {
  Json idx = index();
  ASSERT_TRUE(idx.is_object()) << "index.json is missing";
  std::set<std::string> voices;
  for (const Entry& e : manifest()) {
    if (e.kind == OutputKind::picture) continue;
    ASSERT_TRUE(idx.contains(e.output)) << e.output;
    double ms = idx[e.output].value("ms", 0.0);
    // Something is heard: voices are brought up to full level, effects and music to a quieter one.
    EXPECT_GT(idx[e.output].value("peak", 0.0), 0.2) << e.output << " is silent";
    ASSERT_TRUE(fs::exists(kTree / e.output)) << e.output;
    EXPECT_GT(fs::file_size(kTree / e.output), 500u) << e.output;
    if (e.kind == OutputKind::voice) {
      voices.insert(e.output);
      // About 60 ms of speech per letter at the slow, friendly rate, plus a breath at each end; a number
      // written in digits is counted as a long word.
      double letters = std::max(8.0, static_cast<double>(e.str("words").size()));
      EXPECT_GT(ms, 150) << e.output;
      EXPECT_LT(ms, 600 + 110 * letters) << e.output;
    } else if (e.kind == OutputKind::narration) {
      // A narration lasts a little past the end of its last timed word, and the timing list lies beside it.
      std::string timing = idx[e.output].value("timing", "");
      ASSERT_TRUE(fs::exists(kTree / timing)) << e.output;
      std::ifstream in(kTree / timing);
      Json words = Json::parse(in, nullptr, false);
      ASSERT_TRUE(words.is_array() && !words.empty()) << timing;
      double lastOut = words.back().value("out", 0.0) * 1000;
      EXPECT_GT(ms, lastOut) << e.output;
      EXPECT_LT(ms, lastOut + 200) << e.output;
    } else if (e.str("synth") == "music") {
      EXPECT_GE(ms, 20000) << e.output;
      EXPECT_LE(ms, 60000) << e.output;
    } else {
      EXPECT_GE(ms, 40) << e.output;
      EXPECT_LE(ms, 1200) << e.output;
    }
  }
  // The things the game names among them.
  for (const std::string& file : testvoices::itemVoiceFiles()) EXPECT_TRUE(voices.count(file)) << file;
}
