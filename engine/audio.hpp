// Audio channels: 32 numbered channels (1..32), reserved channels, per-channel volume, whole sounds loaded
// into memory, and plays that report how they ended.
//
// Index: Sound · PlayOptions and AudioCompletion · the log and channel state · Audio (loading, playing,
// stopping, volume, disposing, suspend, test hooks) · audio() and useAudioBackend().
//
// Rules every backend keeps:
// - A natural end is a due item at start + duration x (loops + 1) on the engine clock; its completion
//   (completed = true) runs there, on the event thread.
// - stop(channel) reports completed = false at once, inside the call. Playing on a busy channel first stops
//   what plays there, reported as stopped.
// - A null, failed or disposed sound plays as a sound of length 0: nothing is heard and completed = true comes
//   at the next frame. A play that finds no free channel does the same and returns 0.
// - dispose(s) marks the sound dead for every holder; a channel playing it keeps the data to its end.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/backend.hpp"
#include "engine/files.hpp"
#include "engine/runtime.hpp"

namespace engine {

// A loaded sound. Copies name the same sound; a disposed or never-loaded sound is dead for every holder.
struct Sound {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const Sound&) const = default;
};

// How a play ended: on which channel, and whether it played to its end (false: stopped).
struct AudioCompletion {
  int channel = 0;
  bool completed = false;
};

struct PlayOptions {
  int channel = 0;  // 1..32; 0 takes the lowest idle channel above the reserved ones
  int loops = 0;    // n plays n + 1 times; -1 plays without end
  // The channel's volume while this sound plays; the earlier volume comes back when it ends or is stopped.
  std::optional<double> volume;
  std::function<void(const AudioCompletion&)> onComplete;
  Owner owner;  // once removed, onComplete never runs (the sound plays on)
};

enum class AudioEvent { play, stop, complete, fail };
const char* audioEventName(AudioEvent e);

// One line of the audio log: what happened at time t on a channel (0: none) to the sound with this key
// (its path without the extension).
struct AudioLogEntry {
  double t = 0;
  int channel = 0;
  std::string key;
  AudioEvent event = AudioEvent::play;
  int loops = 0;
  double volume = 1;
  bool operator==(const AudioLogEntry&) const = default;
};

// What a channel is doing, for tests.
struct ChannelState {
  bool playing = false;
  bool paused = false;
  Sound sound;
  std::string key;
  double start = 0;
  std::optional<double> dueEnd;  // none for an endless loop
  int loops = 0;
};

class Audio {
 public:
  static constexpr int kChannels = 32;

  explicit Audio(std::unique_ptr<AudioBackend> backend);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // ---- channels
  // Takes channels 1..n out of the free choice (0..32); a play naming a reserved channel still works.
  void reserveChannels(int n);
  int reservedChannels() const { return reserved_; }
  // True while a sound occupies the channel (a paused one included).
  bool isPlaying(int channel) const;
  // Sets a channel's volume, clamped to 0..1; channel 0 sets every channel. The device gets round(v x 128).
  void setVolume(double v, int channel);
  // Exactly the value set (1 until set); channel 0 gives the mean of all channels.
  double getVolume(int channel) const;

  // ---- sounds
  // Decodes a whole file (mp3, ogg, wav) into memory; a null sound on failure (logged as "fail").
  Sound load(const std::string& path, files::Base base = files::Base::resources);
  // The length in whole ms (floor), known before it plays; 0 for a null or disposed sound.
  int64_t duration(Sound s) const;
  // True until the sound is disposed.
  bool alive(Sound s) const;
  // Marks the sound dead for every holder; a channel playing it plays on to its end. Idempotent.
  void dispose(Sound s);

  // ---- playing
  // Plays s and returns the channel used, or 0 when none could be used (see the rules above).
  int play(Sound s, PlayOptions options = {});
  // Stops the channel and reports completed = false before returning; an idle channel is left alone.
  void stop(int channel);
  // Stops every channel, in channel order.
  void stopAll();
  // "applicationSuspend" pauses every channel and "applicationResume" resumes them; their ends move on by
  // the time they were paused.
  void pauseAll();
  void resumeAll();

  // ---- for tests and the headless run
  // Sounds loaded under this key (path without extension) get this length, without reading the file.
  void setDuration(const std::string& key, double ms);
  // The log is kept on the virtual clock, and on the real one once turned on.
  void setLogging(bool on) { logging_ = on; }
  const std::vector<AudioLogEntry>& log() const { return log_; }
  void clearLog() { log_.clear(); }
  ChannelState channel(int channel) const;
  struct Counts {
    int64_t sounds = 0;        // loaded and not disposed
    int64_t playing = 0;       // channels occupied
    int64_t completions = 0;   // completion reports still to come (length-0 plays)
    bool operator==(const Counts&) const = default;
  };
  Counts counts() const;
  // Sounds are numbered in the order loaded: the last number given.
  uint64_t lastSoundId() const { return lastSound_; }
  // The sounds alive now that were loaded after number `mark`.
  std::vector<Sound> aliveAfter(uint64_t mark) const;
  const AudioBackend& backend() const { return *backend_; }

  // The key of a sound path: the path without its extension ("audio/common/numbers/3").
  static std::string keyOf(const std::string& path);

 private:
  struct Entry {
    std::shared_ptr<const Clip> clip;  // null once disposed
    std::string key;
  };
  struct Channel {
    uint64_t playId = 0;  // 0 while idle
    std::shared_ptr<const Clip> clip;
    Sound sound;
    std::string key;
    double start = 0;
    double dueEnd = 0;
    bool endless = false;
    int loops = 0;
    bool paused = false;
    double pausedAt = 0;
    TimerId endItem;
    std::optional<double> restoreVolume;
    std::function<void(const AudioCompletion&)> onComplete;
    Owner owner;
    bool hasOwner = false;
  };

  bool valid(int channel) const { return channel >= 1 && channel <= kChannels; }
  Channel& slot(int channel) { return channels_[static_cast<size_t>(channel - 1)]; }
  const Channel& slot(int channel) const { return channels_[static_cast<size_t>(channel - 1)]; }
  int freeChannel() const;
  int playSilent(int channel, const std::string& key, const PlayOptions& options);
  void scheduleEnd(int channel);
  void finish(int channel, uint64_t playId);
  // Frees the channel and hands back its completion report, to be run by the caller.
  std::function<void()> release(int channel, AudioEvent event);
  void record(int channel, const std::string& key, AudioEvent event, int loops);
  void applyVolume(int channel, double v);

  std::unique_ptr<AudioBackend> backend_;
  std::array<Channel, kChannels> channels_;
  std::array<double, kChannels> volumes_;
  int reserved_ = 0;
  uint64_t lastSound_ = 0, lastPlay_ = 0;
  std::map<uint64_t, Entry> sounds_;
  std::map<std::string, double> setLengths_;
  std::vector<AudioLogEntry> log_;
  bool logging_ = true;
  int64_t pendingCompletions_ = 0;
  ListenerId systemListener_;
  // Ends pending completions quietly when the audio goes away first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The current runtime's audio, made on first use: the virtual backend on the virtual clock, SDL_mixer on the
// real one.
Audio& audio();
// Replaces the current runtime's audio with one on this backend.
Audio& useAudioBackend(std::unique_ptr<AudioBackend> backend);

}  // namespace engine
