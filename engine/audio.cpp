/*
 * Runs the channel model on the engine clock and tells the backend when to make or cut sound. load
 * files a clip in sounds_ under a rising id; play puts a share of it in a Channel slot and
 * schedules the end. A play leaves its slot through finish at its due time or through stop, and
 * both halt the device, call release to empty the slot, and only then run the report. A play that
 * cannot sound goes through playSilent and takes no slot.
 */
#include "engine/audio.hpp"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>

#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/system_lifetime.hpp"

namespace engine {
namespace {

std::atomic<int64_t> g_clips{0};

// A stop report that starts another sound on the same channel is stopped in turn; chains are finite, so
// this many rounds means a fault in the caller.
constexpr int kMaxStopRounds = 64;

// Tells a pointer that was never set from one whose object has died, which expired() cannot: only
// a pointer that never had an object orders equal to an empty one.
template <class T>
bool weakIsSet(const std::weak_ptr<T>& w) {
  return w.owner_before(std::weak_ptr<T>{}) || std::weak_ptr<T>{}.owner_before(w);
}

bool ownerGone(const Owner& o, bool hasOwner) {
  if (!hasOwner) return false;
  auto p = o.lock();
  return !p || p->removed();
}

}  // namespace

Clip::Clip(double ms) : ms_(ms) { ++g_clips; }
Clip::~Clip() { --g_clips; }
int64_t Clip::liveCount() { return g_clips.load(); }

const char* audioEventName(AudioEvent e) {
  switch (e) {
    case AudioEvent::play: return "play";
    case AudioEvent::stop: return "stop";
    case AudioEvent::complete: return "complete";
    case AudioEvent::fail: return "fail";
  }
  return "?";
}

// "audio/common/3.mp3" gives "audio/common/3"; in "a.b/c" the dot belongs to a folder, so the path
// stays whole.
std::string Audio::keyOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

// The suspend listener captures this, so the destructor has to remove it.
Audio::Audio(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  volumes_.fill(1);
  if (Runtime::exists()) {
    logging_ = Runtime::current().virtualClock();
    systemListener_ = Runtime::current().addSystemListener([this](const SystemEvent& e) {
      if (e.type == "applicationSuspend") pauseAll();
      else if (e.type == "applicationResume") resumeAll();
    });
  }
}

// Clearing alive_ first makes timer callbacks still queued return without touching this object.
// Playing channels are halted with no log entry and no completion report.
Audio::~Audio() {
  *alive_ = false;
  bool rt = Runtime::exists();
  for (int ch = 1; ch <= kChannels; ++ch) {
    Channel& c = slot(ch);
    if (!c.playId) continue;
    if (rt) Runtime::current().cancel(c.endItem);
    backend_->halt(ch);
    c = Channel{};
  }
  if (rt) Runtime::current().removeSystemListener(systemListener_);
  sounds_.clear();
}

// ---------------------------------------------------------------- channels

void Audio::reserveChannels(int n) {
  reserved_ = std::clamp(n, 0, kChannels);
  backend_->reserve(reserved_);
}

bool Audio::isPlaying(int channel) const { return valid(channel) && slot(channel).playId != 0; }

// The channel must already be checked. The exact value is kept for getVolume while the device gets
// a whole number: 0.5 becomes 64.
void Audio::applyVolume(int channel, double v) {
  volumes_[static_cast<size_t>(channel - 1)] = v;
  backend_->setVolume(channel, static_cast<int>(std::lround(v * 128)));
}

void Audio::setVolume(double v, int channel) {
  // NaN would pass through clamp unchanged, so it is turned into silence first.
  v = std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0);
  if (channel == 0) {
    for (int ch = 1; ch <= kChannels; ++ch) applyVolume(ch, v);
  } else if (valid(channel)) {
    applyVolume(channel, v);
  }
}

double Audio::getVolume(int channel) const {
  if (channel == 0) {
    double sum = 0;
    for (double v : volumes_) sum += v;
    return sum / kChannels;
  }
  return valid(channel) ? volumes_[static_cast<size_t>(channel - 1)] : 0;
}

// With all 32 channels reserved the loop never runs, and the answer is 0, as when every open
// channel is busy.
int Audio::freeChannel() const {
  for (int ch = reserved_ + 1; ch <= kChannels; ++ch)
    if (!slot(ch).playId) return ch;
  return 0;
}

ChannelState Audio::channel(int channel) const {
  ChannelState s;
  if (!valid(channel) || !slot(channel).playId) return s;
  const Channel& c = slot(channel);
  s.playing = true;
  s.paused = c.paused;
  s.sound = c.sound;
  s.key = c.key;
  s.start = c.start;
  if (!c.endless) s.dueEnd = c.dueEnd;
  s.loops = c.loops;
  return s;
}

Audio::Counts Audio::counts() const {
  Counts n;
  // Disposed sounds keep their entry, so entries are counted by their clip and not by the map's
  // size.
  for (auto& [id, e] : sounds_) n.sounds += e.clip ? 1 : 0;
  for (auto& c : channels_) n.playing += c.playId ? 1 : 0;
  n.completions = pendingCompletions_;
  return n;
}

// ---------------------------------------------------------------- sounds

void Audio::setDuration(const std::string& key, double ms) { setLengths_[key] = std::max(0.0, ms); }

Sound Audio::load(const std::string& path, files::Base base) {
  std::string key = keyOf(path);
  std::shared_ptr<const Clip> clip;
  // A set length wins over the file: nothing is read and no resource use is noted.
  if (auto set = setLengths_.find(key); set != setLengths_.end()) {
    clip = std::make_shared<Clip>(set->second);
  } else {
    if (auto file = files::pathIn(base, path)) clip = backend_->load(*file);
    if (base == files::Base::resources) noteResourceUse(path, clip != nullptr);
  }
  if (!clip) {
    record(0, key, AudioEvent::fail, 0);
    return {};
  }
  // Ids start at 1, since 0 is the null sound. Loading the same path twice gives two sounds,
  // disposed separately.
  Sound s{++lastSound_};
  sounds_.emplace(s.id, Entry{std::move(clip), std::move(key)});
  return s;
}

std::vector<Sound> Audio::aliveAfter(uint64_t mark) const {
  std::vector<Sound> out;
  // Ids rise with each load and the map is sorted by them, so all later sounds follow this point;
  // mark itself is left out.
  for (auto it = sounds_.upper_bound(mark); it != sounds_.end(); ++it)
    if (it->second.clip) out.push_back(Sound{it->first});
  return out;
}

int64_t Audio::duration(Sound s) const {
  auto it = sounds_.find(s.id);
  if (it == sounds_.end() || !it->second.clip) return 0;
  return static_cast<int64_t>(std::floor(it->second.clip->ms()));
}

bool Audio::alive(Sound s) const {
  auto it = sounds_.find(s.id);
  return it != sounds_.end() && it->second.clip;
}

void Audio::dispose(Sound s) {
  // The entry keeps its key for the log; the channel playing it holds its own share of the data.
  auto it = sounds_.find(s.id);
  if (it != sounds_.end()) it->second.clip.reset();
}

// ---------------------------------------------------------------- playing

void Audio::record(int channel, const std::string& key, AudioEvent event, int loops) {
  // The entry carries the channel's volume at this moment, so play sets its volume before
  // recording and release restores the old one after.
  if (!logging_) return;
  double volume = valid(channel) ? volumes_[static_cast<size_t>(channel - 1)] : 1;
  log_.push_back({Runtime::exists() ? Runtime::current().now() : 0, channel, key, event, loops, volume});
}

// ch ends up positive for a usable channel, 0 when none is free and -1 when refused; the last two
// both return 0. A dead sound that names a valid channel still stops what plays there and returns
// that number.
int Audio::play(Sound s, PlayOptions options) {
  int ch = options.channel;
  if (ch != 0 && !valid(ch)) {
    engine::log("audio: no channel " + std::to_string(ch));
    ch = -1;
  } else if (ch == 0) {
    // A dead sound named no channel, so it takes none.
    ch = alive(s) ? freeChannel() : -1;
  }
  if (ch > 0) {
    // What plays there is stopped first; if its stop report starts another sound here, that one too.
    for (int round = 0; slot(ch).playId; ++round) {
      if (round == kMaxStopRounds) {
        assert(!"a stop report keeps restarting its channel");
        engine::log("audio: channel " + std::to_string(ch) + " keeps restarting from its stop report; halted");
        backend_->halt(ch);
        // The report handed back is dropped on purpose: running it could start yet another sound
        // here.
        release(ch, AudioEvent::stop);
        break;
      }
      stop(ch);
    }
  }
  // Looked up only after the stops, because a stop report may have disposed s.
  auto it = sounds_.find(s.id);
  std::string key = it != sounds_.end() ? it->second.key : "";
  if (ch <= 0 || it == sounds_.end() || !it->second.clip) return playSilent(std::max(ch, 0), key, options);

  Channel& c = slot(ch);
  // A fresh number marks the slot busy and lets finish recognise an end item left from an earlier
  // play.
  c.playId = ++lastPlay_;
  c.clip = it->second.clip;
  c.sound = s;
  c.key = key;
  c.start = runtime().now();
  c.loops = options.loops;
  c.endless = options.loops < 0;
  c.onComplete = std::move(options.onComplete);
  // Must be read before the next line moves the owner away.
  c.hasOwner = weakIsSet(options.owner);
  c.owner = std::move(options.owner);
  if (options.volume) {
    // Whatever played here before has already put its own volume back, so this saves the channel's
    // lasting volume.
    c.restoreVolume = volumes_[static_cast<size_t>(ch - 1)];
    applyVolume(ch, std::isnan(*options.volume) ? 0 : std::clamp(*options.volume, 0.0, 1.0));
  }
  backend_->start(ch, *c.clip, c.loops);
  record(ch, key, AudioEvent::play, c.loops);
  if (!c.endless) {
    // A clip of 1500.7 ms with loops = 2 started at 1000 ends at 1000 + 1500 x 3 = 5500; the floor
    // agrees with duration().
    c.dueEnd = c.start + std::floor(c.clip->ms()) * (c.loops + 1);
    scheduleEnd(ch);
  }
  return ch;
}

// The report is deferred even though nothing plays, so the caller has its channel number before
// onComplete runs. No slot is taken: isPlaying stays as it was and stop cannot cut the report
// short.
int Audio::playSilent(int channel, const std::string& key, const PlayOptions& options) {
  record(channel, key, AudioEvent::fail, options.loops);
  ++pendingCompletions_;
  bool hasOwner = weakIsSet(options.owner);
  // The owner is checked here rather than handed to the runtime, so the count above always comes down.
  runtime().at(runtime().now(), [this, alive = alive_, channel, key, fn = options.onComplete,
                                 owner = options.owner, hasOwner, loops = options.loops] {
    // Tested before any member is used, since this may be gone by now.
    if (!*alive) return;
    --pendingCompletions_;
    record(channel, key, AudioEvent::complete, loops);
    if (fn && !ownerGone(owner, hasOwner)) fn({channel, true});
  });
  return channel;
}

void Audio::scheduleEnd(int channel) {
  Channel& c = slot(channel);
  c.endItem = runtime().at(c.dueEnd, [this, alive = alive_, channel, id = c.playId] {
    if (*alive) finish(channel, id);
  });
}

void Audio::finish(int channel, uint64_t playId) {
  // The slot is idle or holds a newer play, so this end item no longer concerns it.
  if (slot(channel).playId != playId) return;
  // The mixer may still be sounding its last samples; the engine clock decides the end.
  backend_->halt(channel);
  if (auto report = release(channel, AudioEvent::complete)) report();
}

// The report is returned, not run, because it may start a new sound on this channel; clearing the
// slot afterwards would wipe that play. The owner is checked here, and an empty function comes
// back when there is nobody to tell.
std::function<void()> Audio::release(int channel, AudioEvent event) {
  Channel& c = slot(channel);
  if (Runtime::exists()) Runtime::current().cancel(c.endItem);
  record(channel, c.key, event, c.loops);
  if (c.restoreVolume) applyVolume(channel, *c.restoreVolume);
  std::function<void()> report;
  if (c.onComplete && !ownerGone(c.owner, c.hasOwner))
    report = [fn = std::move(c.onComplete), channel, completed = event == AudioEvent::complete] {
      fn({channel, completed});
    };
  c = Channel{};
  return report;
}

void Audio::stop(int channel) {
  if (!isPlaying(channel)) return;
  backend_->halt(channel);
  if (auto report = release(channel, AudioEvent::stop)) report();
}

void Audio::stopAll() {
  for (int ch = 1; ch <= kChannels; ++ch) stop(ch);
}

void Audio::pauseAll() {
  // One reading for all channels, so they are shifted equally. Channels already paused are skipped
  // below and keep their first pausedAt.
  double t = runtime().now();
  for (int ch = 1; ch <= kChannels; ++ch) {
    Channel& c = slot(ch);
    if (!c.playId || c.paused) continue;
    c.paused = true;
    c.pausedAt = t;
    runtime().cancel(c.endItem);
    backend_->pause(ch);
  }
}

void Audio::resumeAll() {
  double t = runtime().now();
  for (int ch = 1; ch <= kChannels; ++ch) {
    Channel& c = slot(ch);
    if (!c.playId || !c.paused) continue;
    // Paused at 2000 and resumed at 10000, a play with start 1000 and dueEnd 5500 moves by 8000 to
    // 9000 and 13500, with 3500 ms left as before.
    double away = t - c.pausedAt;
    c.paused = false;
    c.start += away;
    c.dueEnd += away;
    backend_->resume(ch);
    // The playId is unchanged, so finish accepts the new end item.
    if (!c.endless) scheduleEnd(ch);
  }
}

// ---------------------------------------------------------------- the current runtime's audio

namespace {
// Built on the first call, so it does not depend on the order in which globals are initialised.
PerRuntime<Audio>& current() {
  static PerRuntime<Audio> a;
  return a;
}
std::unique_ptr<Audio> makeDefault() {
  return std::make_unique<Audio>(Runtime::current().virtualClock() ? makeVirtualAudioBackend()
                                                                    : makeMixerAudioBackend());
}
}  // namespace

Audio& audio() { return current().get(makeDefault); }

Audio& useAudioBackend(std::unique_ptr<AudioBackend> backend) {
  // The lambda moves backend out of the parameter, so it is good for one call.
  return current().replace([&] { return std::make_unique<Audio>(std::move(backend)); });
}

}  // namespace engine
