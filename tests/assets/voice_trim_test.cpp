// Where a clip's speech lies, and the breath a spoken clip keeps around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unistd.h>

#include <optional>

#include "assets/generator/audio.hpp"
#include "assets/generator/manifest.hpp"

namespace fs = std::filesystem;
using namespace gen;

namespace {

// Builds clips whose loud and quiet stretches are known to the millisecond, compares the spans
// that speechSpan and keptSpan find with the times built in, then has makeVoice write one real
// clip and measures that. The built clips live in memory and share the rate below. The written
// clip goes through a temporary directory and is measured at the rate stored in its own file.
constexpr unsigned kRate = 22050;

// Mono samples built from stretches of a level: each a (seconds, level) pair, a 300 Hz tone at that peak.
WavSamples clip(std::initializer_list<std::pair<double, double>> parts, unsigned channels = 1, unsigned loudOn = 0) {
  WavSamples w;
  w.rate = kRate;
  w.channels = channels;
  // Counts frames over all the parts, not within one, so the sine keeps its phase where the level
  // changes.
  size_t n = 0;
  for (const auto& [seconds, level] : parts) {
    // Rounded to whole frames: 0.3 s is 6615 frames, and 0.012 s is 264.6, so 265, still under the
    // 441 frames of 20 ms.
    size_t frames = static_cast<size_t>(std::lround(seconds * kRate));
    // Each frame pushes one value per channel, so the samples are interleaved.
    for (size_t i = 0; i < frames; ++i, ++n)
      for (unsigned c = 0; c < channels; ++c)
        w.samples.push_back(c == loudOn ? static_cast<float>(level * std::sin(2 * 3.14159265 * 300 * n / kRate)) : 0);
  }
  return w;
}

}  // namespace

// The wanted times are running sums of the parts. The two words start at 0.25 and end at 0.25 +
// 0.2 + 0.15 + 0.3 = 0.9, so the 0.15 s pause does not split the span.
TEST(VoiceTrim, TheSpeechSpanIsFromTheFirstLoudStretchToTheEndOfTheLast) {
  struct Case {
    const char* what;
    WavSamples samples;
    std::optional<std::pair<double, double>> want;
  } cases[] = {
      {"silence", clip({{1.0, 0}}), std::nullopt},
      {"a hum below the quiet level", clip({{1.0, 0.004}}), std::nullopt},
      {"a click shorter than 20 ms", clip({{0.3, 0}, {0.012, 0.9}, {0.3, 0}}), std::nullopt},
      {"a word", clip({{0.3, 0}, {0.5, 0.3}, {0.2, 0}}), std::make_pair(0.3, 0.8)},
      {"two words and a pause", clip({{0.25, 0}, {0.2, 0.3}, {0.15, 0}, {0.3, 0.2}, {0.4, 0}}),
       std::make_pair(0.25, 0.9)},
      {"a word from the very start to the very end", clip({{0.4, 0.5}}), std::make_pair(0.0, 0.4)},
      {"a word on the second of two channels", clip({{0.3, 0}, {0.5, 0.3}, {0.2, 0}}, 2, 1),
       std::make_pair(0.3, 0.8)},
  };
  for (const Case& c : cases) {
    auto got = speechSpan(c.samples);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.what;
    if (!got) continue;
    // Found to the 5 ms block, and a tone's zero crossings may leave its first block quiet.
    EXPECT_NEAR(got->first, c.want->first, 0.011) << c.what;
    // The margin is two 5 ms blocks and a little for rounding.
    EXPECT_NEAR(got->second, c.want->second, 0.011) << c.what;
  }
}

TEST(VoiceTrim, AClipKeepsTheSoftStartOfItsFirstConsonantAndTheEndOfItsLastButNotTheSilence) {
  // Silence, a "p" (a burst, its closure, a breath of air), a vowel, a fading "s", silence.
  WavSamples word = clip({{0.4, 0}, {0.004, 0.03}, {0.03, 0.001}, {0.04, 0.004}, {0.3, 0.4}, {0.08, 0.003}, {0.5, 0}});
  // Running sums again: the vowel starts at 0.4 + 0.004 + 0.03 + 0.04 = 0.474, and the hiss ends
  // 0.3 + 0.08 later, at 0.854.
  const double burst = 0.4, vowel = 0.474, hissEnd = 0.854;
  auto kept = keptSpan(word);
  ASSERT_TRUE(kept);
  EXPECT_LT(kept->first, burst) << "the burst and the breath after it are kept";
  EXPECT_GT(kept->second, hissEnd) << "so is the fading hiss";
  EXPECT_GT(kept->first, burst - 0.1) << "the silence before is trimmed to a breath";
  EXPECT_LT(kept->second, hissEnd + 0.1) << "and so is the silence after";
  EXPECT_LT(speechSpan(word)->first, vowel + 0.011) << "the loud part alone starts at the vowel";

  // The quiet here is shorter than the breath on both sides, so the span is held to the clip: 0 to
  // 0.05 + 0.3 + 0.02 = 0.37.
  auto whole = keptSpan(clip({{0.05, 0}, {0.3, 0.4}, {0.02, 0}}));
  ASSERT_TRUE(whole);
  EXPECT_DOUBLE_EQ(whole->first, 0) << "never before the clip's start";
  EXPECT_NEAR(whole->second, 0.37, 1e-3) << "nor past its end";
  EXPECT_FALSE(keptSpan(clip({{1.0, 0.002}}))) << "a clip with nothing said keeps nothing";
}

TEST(VoiceTrim, ASpokenClipStartsAndEndsOnABreathOfQuiet) {
  // The process id in the name keeps test runs at the same time out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("vendaro-trim-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  Entry e;
  e.recipe = {{"voice", "audio/common/test.mp3"}, {"words", "pairs of socks"}};
  Made made = makeVoice(e, (dir / "clip.wav").string(), dir.string());
  ASSERT_TRUE(made.ok) << made.error;
  WavSamples w = loadWav((dir / "clip.wav").string());
  fs::remove_all(dir);
  ASSERT_EQ(w.channels, 1u);
  auto loud = speechSpan(w, 0.05);
  ASSERT_TRUE(loud);
  // Seconds become sample indexes directly, which holds only for the one channel asserted above.
  // The end is capped at the sample count, so a window may reach the clip's end.
  auto loudest = [&](double from, double to) {
    float peak = 0;
    size_t a = static_cast<size_t>(from * w.rate), b = std::min(w.samples.size(), static_cast<size_t>(to * w.rate));
    for (size_t i = a; i < b; ++i) peak = std::max(peak, std::abs(w.samples[i]));
    return peak;
  };
  const double length = w.seconds();
  EXPECT_LT(loudest(0, 0.02), 0.01) << "the clip does not begin in the middle of a sound";
  EXPECT_LT(loudest(length - 0.02, length), 0.01) << "nor end in one";
  EXPECT_GT(loud->first, 0.06) << "a breath before its loud part";
  EXPECT_GT(length - loud->second, 0.06) << "and after it";
  EXPECT_LT(loud->first, 0.25) << "but not the synthesiser's silence";
  EXPECT_LT(length - loud->second, 0.25);
}
