#include "class/classFunction/sound.hpp"

#include "class/classFunction/records.hpp"
#include "class/init.hpp"
#include "engine/random.hpp"

namespace classFunction {
namespace {

constexpr int kMusicChannel = 1;
constexpr int kVoiceChannel = 2;

// The channel volume a player asks for: only a volume other than 1 changes the channel.
std::optional<double> volumeFor(const AudioOptions& options) {
  if (options.volume && *options.volume != 1) return options.volume;
  return std::nullopt;
}

void playMusicTrack() {
  std::string key = "au_music" + std::to_string(engine::random(1, 4));
  const engine::Sound* track = INIT.audio.find(key);
  engine::Audio& a = engine::audio();
  if (!track || !a.alive(*track) || a.duration(*track) <= 0) {
    print("playAudioMusic: no track", key, "- the music stops");
    return;
  }
  engine::PlayOptions play;
  play.channel = kMusicChannel;
  play.onComplete = [](const engine::AudioCompletion& c) {
    if (c.completed) playMusicTrack();
  };
  a.play(*track, std::move(play));
}

}  // namespace

std::string cacheKey(std::string_view fileName) {
  return std::string(fileName.substr(0, fileName.size() >= 4 ? fileName.size() - 4 : 0));
}

engine::Sound cachedSound(SoundCache& cache, const std::string& fileName) {
  std::string key = cacheKey(fileName);
  engine::Audio& a = engine::audio();
  if (const engine::Sound* held = cache.find(key); held && a.alive(*held)) return *held;
  engine::Sound s = a.load(INIT.audioPath + fileName);
  if (s) cache.set(key, s);
  else cache.erase(key);
  return s;
}

std::optional<int> playAudioEffect(SoundCache& cache, const std::string& fileName, AudioOptions options) {
  if (!isSwitchOn(INIT.options, "isAudioEffect")) return options.channel;
  engine::Sound s = cachedSound(cache, fileName);
  engine::PlayOptions play;
  play.channel = options.channel.value_or(0);
  play.loops = options.loops;
  play.volume = volumeFor(options);
  play.owner = options.owner;
  if (options.onComplete)
    play.onComplete = [fn = std::move(options.onComplete)](const engine::AudioCompletion&) { fn(); };
  return engine::audio().play(s, std::move(play));
}

int playAudioVoice(SoundCache& cache, const std::string& fileName, AudioOptions options) {
  int channel = options.channel.value_or(kVoiceChannel);
  if (!isSwitchOn(INIT.options, "isAudioVoice")) return channel;
  engine::Audio& a = engine::audio();
  a.stop(channel);
  engine::Sound s = cachedSound(cache, fileName);
  engine::PlayOptions play;
  play.channel = channel;
  play.loops = options.loops;
  play.volume = volumeFor(options);
  play.owner = options.owner;
  if (options.onComplete)
    play.onComplete = [fn = std::move(options.onComplete)](const engine::AudioCompletion& c) {
      if (c.completed) fn();
    };
  a.play(s, std::move(play));
  return channel;
}

void playAudioMusic() {
  if (!isSwitchOn(INIT.options, "isAudioMusic") || engine::audio().isPlaying(kMusicChannel)) return;
  playMusicTrack();
}

}  // namespace classFunction
