// The real audio backend: SDL_mixer channels. Channel n of the game is mixer channel n - 1.
//
// Ends are decided on the engine clock by engine::Audio, so the mixer's own "finished" report only marks the
// channel as quiet. That report runs on the audio thread (or inside Mix_HaltChannel), so it only sets a flag
// and makes no Mix_* call.
#include <array>
#include <atomic>
#include <unordered_map>

#include "engine/audio/backend.hpp"
#include "engine/audio/mixer_device.hpp"

namespace engine {
namespace {

constexpr int kChannels = 32;
std::array<std::atomic<bool>, kChannels> g_quiet;

void SDLCALL onChannelFinished(int mixerChannel) {
  if (mixerChannel >= 0 && mixerChannel < kChannels) g_quiet[static_cast<size_t>(mixerChannel)] = true;
}

class MixerClip : public Clip {
 public:
  MixerClip(Mix_Chunk* chunk, double ms) : Clip(ms), chunk_(chunk) {}
  ~MixerClip() override { Mix_FreeChunk(chunk_); }
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  Mix_Chunk* chunk_;
};

class MixerBackend : public AudioBackend {
 public:
  MixerBackend() : open_(mixer::open(false)) {
    for (auto& q : g_quiet) q = true;
    if (open_) Mix_ChannelFinished(onChannelFinished);
  }
  ~MixerBackend() override {
    if (!open_) return;
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    cache_.clear();
    mixer::close();
  }

  std::string name() const override { return open_ && mixer::driver() != "dummy" ? "sdl_mixer" : "silent"; }

  std::shared_ptr<const Clip> load(const std::filesystem::path& file) override {
    if (!open_) return nullptr;
    auto& slot = cache_[file.string()];
    if (auto shared = slot.lock()) return shared;
    Mix_Chunk* chunk = mixer::decode(file);
    if (!chunk) return nullptr;
    auto clip = std::make_shared<MixerClip>(chunk, mixer::chunkMs(*chunk));
    slot = clip;
    return clip;
  }

  void start(int channel, const Clip& clip, int loops) override {
    auto* mc = dynamic_cast<const MixerClip*>(&clip);
    if (!open_ || !mc) return;
    // Marked after the start: a stale "finished" of the sound before must not mark the new one quiet. A halt of
    // a channel that already went quiet does no harm.
    if (Mix_PlayChannel(channel - 1, mc->chunk(), loops) >= 0) g_quiet[static_cast<size_t>(channel - 1)] = false;
  }

  void halt(int channel) override {
    if (open_ && !g_quiet[static_cast<size_t>(channel - 1)]) Mix_HaltChannel(channel - 1);
  }
  void pause(int channel) override {
    if (open_) Mix_Pause(channel - 1);
  }
  void resume(int channel) override {
    if (open_) Mix_Resume(channel - 1);
  }
  void setVolume(int channel, int volume128) override {
    if (open_) Mix_Volume(channel - 1, volume128);
  }
  void reserve(int n) override {
    if (open_) Mix_ReserveChannels(n);
  }

 private:
  bool open_;
  std::unordered_map<std::string, std::weak_ptr<MixerClip>> cache_;
};

}  // namespace

std::unique_ptr<AudioBackend> makeMixerAudioBackend() { return std::make_unique<MixerBackend>(); }

}  // namespace engine
