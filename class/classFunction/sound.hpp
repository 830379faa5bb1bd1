// The sound players: effects, voices and the endless music. They are the way game code plays sounds, and
// they obey the three sound switches of INIT.options ("isAudioEffect", "isAudioVoice", "isAudioMusic"; a
// switch is on only when it is exactly true).
//
// Channels: 1 music, 2 the question bar and the mascot, 3 explanations and tap-to-hear words, 4 the counting
// hint (the splash reserves 1 to 4); effects take any free channel above the reserved ones.
//
// A sound is loaded at its first use from INIT.audioPath + the file name and kept in the cache passed in
// (the shared INIT.audio, or a scene's own table) under its key: the file name less its last 4 characters,
// the extension ("numbers/3.mp3" is kept as "numbers/3"). A file that cannot be loaded leaves no entry, plays
// as a sound of length 0 (its completion comes at the next frame) and is tried again at the next call.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "class/classFunction/handle_table.hpp"
#include "engine/audio.hpp"
#include "engine/runtime.hpp"

namespace classFunction {

struct AudioOptions {
  // The channel's volume while the sound plays (it comes back when the sound ends or is stopped); 1 when
  // absent, which leaves the channel's volume alone.
  std::optional<double> volume;
  // Effects: called when the sound ends or is stopped. Voices: called only when it played to its end.
  std::function<void()> onComplete;
  int loops = 0;  // repeats: 0 plays once, -1 without end
  // Effects: a free channel above the reserved ones when absent. Voices: 2 when absent.
  std::optional<int> channel;
  engine::Owner owner;  // once it is removed, onComplete never runs
};

// The cache key of a sound file name: the name less its last 4 characters.
std::string cacheKey(std::string_view fileName);
// The sound of the file from the cache, loaded from INIT.audioPath + fileName and stored under its key when
// the cache holds none (or only a disposed one); a null sound, and no entry, when it cannot be loaded.
engine::Sound cachedSound(SoundCache& cache, const std::string& fileName);

// Plays a sound effect when effects are on. Returns the channel used (0 when none could be used); with
// effects off it loads nothing and returns the channel given, or nothing when none was given.
std::optional<int> playAudioEffect(SoundCache& cache, const std::string& fileName, AudioOptions options = {});
// Plays a voice when voices are on, first stopping what plays on its channel (that sound is reported as
// stopped). Returns the channel (2 unless one was given), also when voices are off; then nothing is loaded
// or stopped.
int playAudioVoice(SoundCache& cache, const std::string& fileName, AudioOptions options = {});
// Stops the channel only while it plays one of these sounds (null ones are skipped): a channel that has gone on
// to another part's sound, or to the next scene's, is left alone. True when it stopped.
bool stopOwnSound(int channel, std::initializer_list<engine::Sound> own);
// Starts the endless music on channel 1 when music is on and channel 1 is idle: a track drawn from
// "au_music1" to "au_music4" of INIT.audio, then, each time one plays to its end, another drawn the same way
// (it may be the same). A stopped track ends the chain; so does a drawn track that is missing or empty,
// rather than spinning on it.
void playAudioMusic();

}  // namespace classFunction
