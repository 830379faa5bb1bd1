// What the audio channels need from a sound device: decoding whole files and starting, halting, pausing
// and mixing numbered channels. The channel model itself (free choice, reserved channels, ends on the engine
// clock, completion reports, the log) lives in engine::Audio, the same for every backend.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A decoded sound in memory. Backends derive from it to hold their samples.
class Clip {
 public:
  explicit Clip(double ms);
  virtual ~Clip();
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;
  // The decoded length in ms.
  double ms() const { return ms_; }
  // Decoded clips alive right now, in every backend.
  static int64_t liveCount();

 private:
  double ms_;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // "virtual", "sdl_mixer" or "silent".
  virtual std::string name() const = 0;
  // Decodes a whole file into memory; nullptr when it cannot.
  virtual std::shared_ptr<const Clip> load(const std::filesystem::path& file) = 0;
  // Starts clip on channel 1..32, looping `loops` times more (-1 without end). A clip the backend did not
  // make (a silent one of a set length) plays nothing.
  virtual void start(int channel, const Clip& clip, int loops) = 0;
  // Halts the channel; nothing is reported back.
  virtual void halt(int channel) = 0;
  virtual void pause(int channel) = 0;
  virtual void resume(int channel) = 0;
  // volume128 is 0..128.
  virtual void setVolume(int channel, int volume128) = 0;
  // Channels 1..n are kept out of the device's own free-channel choice.
  virtual void reserve(int n) = 0;
};

// A backend with no device: a sound "plays" for its decoded length on the engine clock. Durations are
// decoded once per file (SDL_mixer on its silent driver) and remembered.
std::unique_ptr<AudioBackend> makeVirtualAudioBackend();
// SDL_mixer on the machine's sound device, or on SDL's silent driver when the machine has none.
std::unique_ptr<AudioBackend> makeMixerAudioBackend();

}  // namespace engine
