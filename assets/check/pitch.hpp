// The pitch of the voices, as the voice check measures it: aubio's pitch tracker over each clip, and the
// median of every voiced frame of the clips heard.
//
// Index: voicedPitches (one clip's voiced frames) · PitchFigures and pitchFigures (their median and spread).
//
// A frame is voiced when the tracker finds a period in it, it is louder than kSilenceDb and its pitch lies
// within a speaking voice's range (kLowestHz to kHighestHz); the rest (silence, hiss, a tracker's octave slip
// into the thousands) says nothing of how high the voice is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace voicecheck {

constexpr double kLowestHz = 60, kHighestHz = 500;
constexpr double kSilenceDb = -40;

// The pitch in Hz of each voiced frame of mono samples at the given rate, in order.
std::vector<float> voicedPitches(const std::vector<int16_t>& samples, unsigned rate = 16000);

// The median and the 10th and 90th percentiles of voiced frames' pitches (zeros when there are none).
struct PitchFigures {
  size_t frames = 0;
  double median = 0, low = 0, high = 0;
};
PitchFigures pitchFigures(std::vector<float> pitches);

}  // namespace voicecheck
