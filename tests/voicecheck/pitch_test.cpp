// The voice check's pitch: what counts as a voiced frame, and the median and spread of many frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "assets/check/pitch.hpp"

using namespace voicecheck;

namespace {

constexpr unsigned kRate = 16000;
constexpr double kPi = 3.14159265358979323846;

// A voice-like buzz: the first ten harmonics of hz, falling off as a voice's do, at the given peak level.
std::vector<int16_t> buzz(double hz, double seconds, double level = 0.5) {
  std::vector<int16_t> out(static_cast<size_t>(seconds * kRate));
  double norm = 0;
  for (int k = 1; k <= 10; ++k) norm += 1.0 / k;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate, v = 0;
    for (int k = 1; k <= 10; ++k) v += std::sin(2 * kPi * hz * k * t) / k;
    out[i] = static_cast<int16_t>(std::lround(32767 * level * v / norm));
  }
  return out;
}

std::vector<int16_t> operator+(std::vector<int16_t> a, const std::vector<int16_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

double medianOf(const std::vector<int16_t>& samples) { return pitchFigures(voicedPitches(samples, kRate)).median; }

}  // namespace

TEST(VoicePitch, AVoicedSoundIsHeardAtItsPitch) {
  for (double hz : {90.0, 118.0, 165.0, 192.0, 240.0, 330.0}) {
    std::vector<float> p = voicedPitches(buzz(hz, 1.0), kRate);
    EXPECT_GT(p.size(), 50u) << hz << " Hz: most of a second's frames are voiced";
    EXPECT_NEAR(pitchFigures(p).median, hz, hz * 0.02) << hz << " Hz";
  }
}

TEST(VoicePitch, SilenceHissAndSoundsOutsideAVoicesRangeAreNotVoiced) {
  std::mt19937 rng(7);
  std::normal_distribution<double> noise(0, 0.15);
  std::vector<int16_t> hiss(kRate);
  for (int16_t& s : hiss) s = static_cast<int16_t>(std::lround(32767 * std::clamp(noise(rng), -1.0, 1.0)));
  struct Case {
    const char* what;
    std::vector<int16_t> samples;
  } cases[] = {
      {"silence", std::vector<int16_t>(kRate, 0)},
      {"a voice too quiet to count (under -40 dB)", buzz(200, 1.0, 0.012)},
      {"hiss", hiss},
      {"a hum below any voice", buzz(40, 1.0)},
      {"a whistle above any voice", buzz(900, 1.0)},
  };
  for (const Case& c : cases) EXPECT_LT(voicedPitches(c.samples, kRate).size(), 4u) << c.what;
}

TEST(VoicePitch, TheMedianIsOfTheVoicedFramesAlone) {
  // A high voice for most of the clip, a low one for less, with pauses longer than either between: the pauses
  // do not pull the median down, and the low voice shows in the lower tenth.
  std::vector<int16_t> pause(static_cast<size_t>(2 * kRate), 0);
  std::vector<int16_t> clip = pause + buzz(200, 1.2) + pause + buzz(120, 0.5) + pause;
  PitchFigures f = pitchFigures(voicedPitches(clip, kRate));
  EXPECT_NEAR(f.median, 200, 4);
  EXPECT_NEAR(f.low, 120, 4);
  EXPECT_NEAR(f.high, 200, 4);
  EXPECT_LT(medianOf(buzz(120, 1.2) + buzz(200, 0.5)), 125) << "the larger share sets the median either way";
}

TEST(VoicePitch, FiguresOfAFewFrames) {
  struct Case {
    std::vector<float> pitches;
    PitchFigures want;
  } cases[] = {
      {{}, {0, 0, 0, 0}},
      {{150}, {1, 150, 150, 150}},
      {{300, 100, 200}, {3, 200, 120, 280}},
      {{100, 200}, {2, 150, 110, 190}},
      {{400, 100, 300, 200}, {4, 250, 130, 370}},
  };
  for (const Case& c : cases) {
    PitchFigures f = pitchFigures(c.pitches);
    EXPECT_EQ(f.frames, c.want.frames);
    EXPECT_DOUBLE_EQ(f.median, c.want.median) << c.pitches.size() << " frames";
    EXPECT_NEAR(f.low, c.want.low, 1e-3) << c.pitches.size() << " frames";
    EXPECT_NEAR(f.high, c.want.high, 1e-3) << c.pitches.size() << " frames";
  }
}
