// The explanation voices of the lessons: one recorded clip (learnVoice), a sentence joined from recorded word
// pieces (learnMultiVoice) or one comparison clip (learnCompare), said on channel 3 while the mascot talks.
// Every call returns at once a VoiceTime with the length of what it has just started to say, so the lesson can
// schedule its next step.
//
// Index: VoiceTime and Piece · learnVoice, learnMultiVoice, learnCompare, removeAll · the module's shared
// lists · mascotAction and sayVoice (shared with the question bar, speakers and spelled words) · clip holds.
//
// Clips live in the shared sound cache INIT.audio under folder + "/" + name. A single clip stays there for
// the run. A sentence's pieces leave the cache when the sentence ends, so the next call loads them again; a
// piece is freed only once nothing else still holds it (a sentence still being said) and no channel plays it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "class/classFunction/handle_table.hpp"
#include "engine/audio.hpp"

namespace classLearn {

// The length in ms of what a call has just started to say: one clip, or the sum of a sentence's pieces,
// with no pause between them; 0 when voices are off, no name was given or nothing loaded.
struct VoiceTime {
  double time = 0;
};

// A piece of a sentence: the clip type + "/" + learn (a folder and a name).
struct Piece {
  std::string type;
  std::string learn;
  Piece(std::string t, std::string l) : type(std::move(t)), learn(std::move(l)) {}
  // A number is written in decimal ({"numbers", 3}).
  Piece(std::string t, int n) : type(std::move(t)), learn(std::to_string(n)) {}
  Piece(std::string t, const char* l) : type(std::move(t)), learn(l) {}
};

// Says the clip folder/name on channel 3 after stopping channel 2, the mascot talking until it has played to
// its end. Nothing happens without a name or with voices off.
VoiceTime learnVoice(std::optional<std::string> name, const std::string& folder);
// The same for a number, written in decimal (0 counts as a name).
VoiceTime learnVoice(int name, const std::string& folder);
// Says the pieces one after another on channel 3, each as soon as the one before has ended (played out or
// stopped); after the last the mascot rests and the pieces leave the cache. Nothing happens with voices off.
VoiceTime learnMultiVoice(const std::vector<Piece>& pieces);
// learnVoice with the folder "compare".
VoiceTime learnCompare(std::optional<std::string> name);
// Cancels every transition and timer of the module's lists, empties them and stops channel 2.
void removeAll();

// The module's lists, shared by every panel of the module; removeAll empties them.
classFunction::TransitionTable& transitions();
classFunction::TimerTable& timers();

// Sets the mascot's animation: "noichuyen" (talking, endless) or "default" (resting). Every voice of the
// lesson kit goes through here.
void mascotAction(std::string_view name);
// What every voice of the kit does before it sounds: channel 2 (the question, or the mascot's own voice) is
// stopped if it plays, then the mascot talks; in that order, since the question's end report rests the mascot.
void stopQuestionThenTalk();

// How a voice of the kit sounds: channel 2 stopped if it plays, the mascot talking, the clip folder/name
// (cached, loaded under its key when absent) played through the voice player on channel 3, and the mascot
// resting when it has played to its end. Returns the clip's length, or nothing when it did not load.
// Voices must be on.
std::optional<double> sayVoice(const std::string& folder, const std::string& name);

// Whether the voice setting is on.
bool voicesOn();

// Clip holds: a sentence holds its pieces until it ends. dropClip takes a key out of the cache and frees its
// clip once no sentence holds it any more (a channel playing it plays on to its end).
void holdClip(engine::Sound s);
void releaseClip(engine::Sound s);
void dropClip(const std::string& key);
// Sentences being said now (for tests).
int runningSentences();

}  // namespace classLearn
