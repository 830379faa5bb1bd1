// Voices, effects and music, made with flite, sox and lame as child processes.
//
// Index: Made (result) · makeVoice · makeSound (effects and music) · loadWav, readWav, speechSpan and keptSpan.
//
// A voice is spoken by flite in a woman's voice a speech recogniser follows well (assets/check measures it),
// made a little deeper and its consonants clearer, trimmed of its leading and trailing silence, brought to a
// steady level by sox and encoded by lame. Effects are sox chords and sweeps; each music track is a
// short, seeded, looping tune of plucked melody, bass and soft chords, sequenced note by note with sox.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assets/generator/manifest.hpp"

namespace gen {

struct Made {
  bool ok = false;
  double ms = 0;    // the clip's length
  double peak = 0;  // its loudest sample, 0..1
  std::string error;
};

// Speaks the entry's words into outPath (an .mp3), using tmpDir for the working files.
Made makeVoice(const Entry& e, const std::string& outPath, const std::string& tmpDir);
// Synthesises the entry's effect or music ("synth": click, chime, buzz, music) into outPath.
Made makeSound(const Entry& e, const std::string& outPath, const std::string& tmpDir);
// Encodes a WAV clip to outPath (.mp3 through lame, anything else through sox) by way of a temporary file,
// and fills made with the clip's length and peak; false (and made.error) on failure.
bool encodeClip(const std::string& wav, const std::string& outPath, Made& made);
// The samples of a 16- or 32-bit PCM WAV file, each frame's channels in turn, from -1 to 1; a rate of 0 and no
// samples when it cannot be read.
struct WavSamples {
  unsigned rate = 0, channels = 0;
  std::vector<float> samples;
  double seconds() const { return rate && channels ? static_cast<double>(samples.size() / channels) / rate : 0; }
};
WavSamples loadWav(const std::string& path);
// The length (ms) and peak level (0..1) of such a file; zeros when it cannot be read.
struct WavStats {
  double ms = 0, peak = 0;
};
WavStats readWav(const std::string& path);
// Where the sound of a clip lies, in seconds from its start: from the first 20 ms louder than `quiet` (a share
// of full scale) throughout to the end of the last such 20 ms. Nothing when no 20 ms are.
std::optional<std::pair<double, double>> speechSpan(const WavSamples& clip, double quiet = 0.005);
// The part of a spoken clip a voice keeps: its speech span and a tenth of a second either side, within the clip.
// The soft start of a first consonant (the burst of a "p", the hiss of an "f") and the end of a last one are
// quieter than the span is found by, and are kept so.
std::optional<std::pair<double, double>> keptSpan(const WavSamples& spoken);
// The tools the sound recipes need, missing from PATH.
std::string missingSoundTools();

}  // namespace gen
