// The headless audio backend: no device, no samples kept; a clip is only its decoded length.
#include <unordered_map>

#include "engine/audio/backend.hpp"
#include "engine/audio/mixer_device.hpp"

namespace engine {
namespace {

class VirtualBackend : public AudioBackend {
 public:
  ~VirtualBackend() override {
    if (mixerOpen_) mixer::close();
  }

  std::string name() const override { return "virtual"; }

  std::shared_ptr<const Clip> load(const std::filesystem::path& file) override {
    auto known = lengths_.find(file.string());
    if (known != lengths_.end()) return std::make_shared<Clip>(known->second);
    // Decoding needs the mixer's output format; its silent driver gives that without a device.
    if (!mixerOpen_) mixerOpen_ = mixer::open(true);
    Mix_Chunk* chunk = mixer::decode(file);
    if (!chunk) return nullptr;
    double ms = mixer::chunkMs(*chunk);
    Mix_FreeChunk(chunk);
    lengths_.emplace(file.string(), ms);
    return std::make_shared<Clip>(ms);
  }

  void start(int, const Clip&, int) override {}
  void halt(int) override {}
  void pause(int) override {}
  void resume(int) override {}
  void setVolume(int, int) override {}
  void reserve(int) override {}

 private:
  bool mixerOpen_ = false;
  std::unordered_map<std::string, double> lengths_;
};

}  // namespace

std::unique_ptr<AudioBackend> makeVirtualAudioBackend() { return std::make_unique<VirtualBackend>(); }

}  // namespace engine
