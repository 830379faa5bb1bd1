#include "assets/check/pitch.hpp"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>

namespace voicecheck {

namespace {

// A window long enough to hold two periods of the lowest voice at 16 kHz, stepped a quarter of it.
constexpr unsigned kWindow = 1024, kHop = 256;

}  // namespace

std::vector<float> voicedPitches(const std::vector<int16_t>& samples, unsigned rate) {
  std::vector<float> pitches;
  aubio_pitch_t* tracker = new_aubio_pitch("yinfft", kWindow, kHop, rate);
  fvec_t* in = new_fvec(kHop);
  fvec_t* out = new_fvec(1);
  if (tracker && in && out) {
    aubio_pitch_set_unit(tracker, "Hz");
    aubio_pitch_set_silence(tracker, static_cast<smpl_t>(kSilenceDb));
    for (size_t at = 0; at < samples.size(); at += kHop) {
      for (unsigned i = 0; i < kHop; ++i)
        in->data[i] = at + i < samples.size() ? static_cast<smpl_t>(samples[at + i] / 32768.0) : 0;
      aubio_pitch_do(tracker, in, out);
      double hz = out->data[0];
      if (hz >= kLowestHz && hz <= kHighestHz) pitches.push_back(static_cast<float>(hz));
    }
  }
  if (out) del_fvec(out);
  if (in) del_fvec(in);
  if (tracker) del_aubio_pitch(tracker);
  return pitches;
}

PitchFigures pitchFigures(std::vector<float> pitches) {
  PitchFigures f;
  f.frames = pitches.size();
  if (pitches.empty()) return f;
  std::sort(pitches.begin(), pitches.end());
  // The pitch at that share of the sorted frames, between the two frames it falls between.
  auto at = [&](double share) {
    double pos = share * static_cast<double>(pitches.size() - 1);
    size_t lo = static_cast<size_t>(std::floor(pos));
    size_t hi = std::min(lo + 1, pitches.size() - 1);
    return pitches[lo] + (pos - static_cast<double>(lo)) * (pitches[hi] - pitches[lo]);
  };
  f.median = at(0.5);
  f.low = at(0.1);
  f.high = at(0.9);
  return f;
}

}  // namespace voicecheck
