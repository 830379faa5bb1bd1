// Voices, effects and music, made with flite, sox and lame as child processes.
//
// Index: Made (result) · makeVoice · makeSound (effects and music) · readWav.
//
// A voice is spoken by flite in the speaker a speech recogniser follows best (assets/check measures it), a
// little higher than its own pitch, trimmed of its leading and trailing silence, brought to a steady level by
// sox and encoded by lame. Effects are sox chords and sweeps; each music track is a
// short, seeded, looping tune of plucked melody, bass and soft chords, sequenced note by note with sox.
#pragma once

#include <string>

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
// The length (ms) and peak level (0..1) of a 16- or 32-bit PCM WAV file; zeros when it cannot be read.
struct WavStats {
  double ms = 0, peak = 0;
};
WavStats readWav(const std::string& path);
// The tools the sound recipes need, missing from PATH.
std::string missingSoundTools();

}  // namespace gen
