/*
 * Plays effects, voices and a self-continuing music chain through the engine's audio front.
 * Effects and voices check their switch, get the sound from the caller's cache, loading it if
 * needed, and turn AudioOptions into engine options. Music uses only tracks already in INIT.audio
 * and loads none itself.
 */
#include "class/classFunction/sound.hpp"

#include "class/classFunction/records.hpp"
#include "class/init.hpp"
#include "engine/random.hpp"

namespace classFunction {
namespace {

constexpr int kMusicChannel = 1;
constexpr int kVoiceChannel = 2;

// What both players hand the audio front: the channel, the loops, the owner, and a channel volume only
// when one other than 1 is asked for. onlyCompleted: the completion runs only for a sound that played to
// its end (voices), not when it was stopped (effects call it either way).
engine::PlayOptions playOptions(AudioOptions options, int channel, bool onlyCompleted) {
  engine::PlayOptions play;
  play.channel = channel;
  play.loops = options.loops;
  if (options.volume && *options.volume != 1) play.volume = options.volume;
  play.owner = std::move(options.owner);
  if (options.onComplete)
    play.onComplete = [fn = std::move(options.onComplete), onlyCompleted](const engine::AudioCompletion& c) {
      if (c.completed || !onlyCompleted) fn();
    };
  return play;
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
  // The length test stops the unsigned subtraction from wrapping; a name under 4 characters gives
  // an empty key. "numbers/3.mp3" has 13 characters, so the first 9 remain.
  return std::string(fileName.substr(0, fileName.size() >= 4 ? fileName.size() - 4 : 0));
}

engine::Sound cachedSound(SoundCache& cache, const std::string& fileName) {
  std::string key = cacheKey(fileName);
  engine::Audio& a = engine::audio();
  // Clean-up leaves disposed sounds under their names, so finding an entry is not enough; a dead
  // one is loaded again and replaced.
  if (const engine::Sound* held = cache.find(key); held && a.alive(*held)) return *held;
  engine::Sound s = a.load(INIT.audioPath + fileName);
  if (s) cache.set(key, s);
  else cache.erase(key);
  return s;
}

std::optional<int> playAudioEffect(SoundCache& cache, const std::string& fileName, AudioOptions options) {
  // With the switch off the options are dropped, and onComplete is not called.
  if (!isSwitchOn(INIT.options, "isAudioEffect")) return options.channel;
  engine::Sound s = cachedSound(cache, fileName);
  int channel = options.channel.value_or(0);
  return engine::audio().play(s, playOptions(std::move(options), channel, false));
}

int playAudioVoice(SoundCache& cache, const std::string& fileName, AudioOptions options) {
  int channel = options.channel.value_or(kVoiceChannel);
  if (!isSwitchOn(INIT.options, "isAudioVoice")) return channel;
  engine::Audio& a = engine::audio();
  // Comes after the switch test, so a muted voice leaves the channel alone, and before the load,
  // so the old sound stops even if the new file fails.
  a.stop(channel);
  engine::Sound s = cachedSound(cache, fileName);
  a.play(s, playOptions(std::move(options), channel, true));
  return channel;
}

bool stopOwnSound(int channel, std::initializer_list<engine::Sound> own) {
  engine::Audio& a = engine::audio();
  const engine::ChannelState c = a.channel(channel);
  if (!c.playing || !c.sound) return false;
  for (engine::Sound s : own)
    if (s && s == c.sound) {
      a.stop(channel);
      return true;
    }
  return false;
}

void playAudioMusic() {
  // The idle test keeps a repeated call from starting a second chain. The switch is read only
  // here, not between tracks, so a running chain goes on until channel 1 is stopped or a draw
  // finds no usable track.
  if (!isSwitchOn(INIT.options, "isAudioMusic") || engine::audio().isPlaying(kMusicChannel)) return;
  playMusicTrack();
}

}  // namespace classFunction
