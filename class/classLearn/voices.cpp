#include "class/classLearn/voices.hpp"

#include <map>
#include <memory>
#include <set>

#include "class/classFunction/cleanup.hpp"
#include "class/classFunction/records.hpp"
#include "class/classFunction/sound.hpp"
#include "class/classCharacter.hpp"
#include "class/init.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_manager.hpp"

namespace classLearn {

namespace {

constexpr int kQuestionChannel = 2;
constexpr int kExplanationChannel = 3;

// The module's state for the runtime now in use.
struct ModuleState {
  uint64_t runtime = 0;
  classFunction::TransitionTable transitions;
  classFunction::TimerTable timers;
  std::map<uint64_t, int> holds;     // sound id -> sentences holding it
  std::set<uint64_t> toFree;         // out of the cache, freed when the last hold goes
  int sentences = 0;
};

ModuleState& state() {
  static ModuleState s;
  uint64_t current = engine::runtime().serial();
  if (s.runtime != current) s = ModuleState{current, {}, {}, {}, {}, 0};
  return s;
}

std::string keyOf(const std::string& folder, const std::string& name) { return folder + "/" + name; }

// The file of a clip below the sound folder; its cache key is folder + "/" + name.
std::string fileOf(const std::string& key) { return key + INIT.fileNameAudio; }

// The cached clip under key, loaded and stored when absent; a null sound when it does not load.
engine::Sound cachedClip(const std::string& key) { return classFunction::cachedSound(INIT.audio, fileOf(key)); }

void freeIfUnheld(ModuleState& st, uint64_t id) {
  if (!st.toFree.count(id) || st.holds.count(id)) return;
  st.toFree.erase(id);
  engine::audio().dispose(engine::Sound{id});
}

// A sentence being said: its pieces in order, the clips it holds, the piece now playing, and the scene that says
// it.
struct Sentence {
  std::vector<std::string> keys;
  std::vector<engine::Sound> clips;
  size_t next = 0;
  const engine::Scene* scene = nullptr;
  std::string sceneName;
};

// Whether the scene that began the sentence is still the one on screen.
bool saidInItsScene(const Sentence& s) {
  const auto& sm = engine::scenes();
  return sm.currentScene() == s.scene && sm.currentSceneName() == s.sceneName;
}

void finishSentence(const std::shared_ptr<Sentence>& sentence) {
  mascotAction("default");
  for (const std::string& key : sentence->keys) dropClip(key);
  for (engine::Sound s : sentence->clips) releaseClip(s);
  state().sentences -= 1;
}

// Plays the sentence's next piece on channel 3; every end, played out or stopped, moves on to the next, but a
// piece stopped once another scene has taken over ends the sentence: a leaving lesson says nothing over the next.
void sayNextPiece(const std::shared_ptr<Sentence>& sentence) {
  if (sentence->next >= sentence->clips.size()) {
    finishSentence(sentence);
    return;
  }
  engine::Sound clip = sentence->clips[sentence->next++];
  engine::PlayOptions o;
  o.channel = kExplanationChannel;
  o.onComplete = [sentence](const engine::AudioCompletion& end) {
    if (!end.completed && !saidInItsScene(*sentence)) sentence->next = sentence->clips.size();
    sayNextPiece(sentence);
  };
  engine::audio().play(clip, std::move(o));
}

}  // namespace

bool voicesOn() { return classFunction::isSwitchOn(INIT.options, "isAudioVoice"); }

void mascotAction(std::string_view name) {
  if (INIT.tolvo) INIT.tolvo->action(std::string(name));
}

void stopQuestionThenTalk() {
  // Channel 2 first: the question's own end report rests the mascot, so talking must come after it.
  if (engine::audio().isPlaying(kQuestionChannel)) engine::audio().stop(kQuestionChannel);
  mascotAction("noichuyen");
}

std::optional<double> sayVoice(const std::string& folder, const std::string& name) {
  stopQuestionThenTalk();
  std::string key = keyOf(folder, name);
  engine::Sound clip = cachedClip(key);
  classFunction::AudioOptions o;
  o.channel = kExplanationChannel;
  // The player reports only a clip that has played to its end (one that did not load ends at once).
  o.onComplete = [] { mascotAction("default"); };
  classFunction::playAudioVoice(INIT.audio, fileOf(key), std::move(o));
  if (!clip) return std::nullopt;
  return static_cast<double>(engine::audio().duration(clip));
}

VoiceTime learnVoice(std::optional<std::string> name, const std::string& folder) {
  if (!name || !voicesOn()) return {};
  return {sayVoice(folder, *name).value_or(0)};
}

VoiceTime learnVoice(int name, const std::string& folder) { return learnVoice(std::to_string(name), folder); }

VoiceTime learnCompare(std::optional<std::string> name) { return learnVoice(std::move(name), "compare"); }

VoiceTime learnMultiVoice(const std::vector<Piece>& pieces) {
  if (!voicesOn()) return {};
  auto sentence = std::make_shared<Sentence>();
  sentence->scene = engine::scenes().currentScene();
  sentence->sceneName = engine::scenes().currentSceneName();
  double time = 0;
  for (const Piece& p : pieces) {
    std::string key = keyOf(p.type, p.learn);
    engine::Sound clip = cachedClip(key);
    if (clip) {
      time += static_cast<double>(engine::audio().duration(clip));
      holdClip(clip);
    }
    sentence->keys.push_back(std::move(key));
    sentence->clips.push_back(clip);
  }
  state().sentences += 1;
  stopQuestionThenTalk();
  sayNextPiece(sentence);
  return {time};
}

void removeAll() {
  ModuleState& s = state();
  classFunction::dropAll(s.transitions, s.timers);
  engine::audio().stop(kQuestionChannel);
}

classFunction::TransitionTable& transitions() { return state().transitions; }
classFunction::TimerTable& timers() { return state().timers; }

void holdClip(engine::Sound s) {
  if (s) state().holds[s.id] += 1;
}

void releaseClip(engine::Sound s) {
  if (!s) return;
  ModuleState& st = state();
  auto it = st.holds.find(s.id);
  if (it == st.holds.end()) return;
  if (--it->second == 0) st.holds.erase(it);
  freeIfUnheld(st, s.id);
}

void dropClip(const std::string& key) {
  const engine::Sound* cached = INIT.audio.find(key);
  if (!cached) return;
  engine::Sound s = *cached;
  INIT.audio.erase(key);
  ModuleState& st = state();
  st.toFree.insert(s.id);
  freeIfUnheld(st, s.id);
}

int runningSentences() { return state().sentences; }

}  // namespace classLearn
