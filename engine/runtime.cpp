/*
 * Runs one stage through time and input, frame by frame. Timers, one-shot calls and tweens live in
 * maps by id, while due_ holds timed entries that name them; an entry whose item was cancelled or
 * rescheduled is skipped when it surfaces. A frame first runs what is due up to its time, then
 * steps the tweens, pumps input, calls the frame listeners and draws. Touches go to the object
 * holding that finger's focus, else to the objects hit. Callbacks may change these collections, so
 * dispatch works from ids or copies.
 */
#include "engine/runtime.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_set>

#include "engine/log.hpp"

namespace engine {
namespace {

Runtime* g_current = nullptr;
uint64_t g_runtimes = 0;

// The order fixes both the bit in a tween's mask and the slot in its from and to arrays. A tween
// of y and alpha has bits 1 and 5, mask 34.
enum PropIndex { pX, pY, pXScale, pYScale, pRotation, pAlpha, pWidth, pHeight, pMaskX, pMaskY, pMaskSX, pMaskSY };

double getProp(const DisplayObject& o, int i) {
  switch (i) {
    case pX: return o.x;
    case pY: return o.y;
    case pXScale: return o.xScale;
    case pYScale: return o.yScale;
    case pRotation: return o.rotation;
    case pAlpha: return o.alpha();
    case pWidth: return o.width();
    case pHeight: return o.height();
    case pMaskX: return o.maskX;
    case pMaskY: return o.maskY;
    case pMaskSX: return o.maskScaleX;
    case pMaskSY: return o.maskScaleY;
  }
  return 0;
}

void setProp(DisplayObject& o, int i, double v) {
  switch (i) {
    case pX: o.x = v; break;
    case pY: o.y = v; break;
    case pXScale: o.xScale = v; break;
    case pYScale: o.yScale = v; break;
    case pRotation: o.rotation = v; break;
    case pAlpha: o.setAlpha(v); break;
    // setSize takes both dimensions, so the one not being driven is passed with its current value.
    case pWidth: o.setSize(v, o.height()); break;
    case pHeight: o.setSize(o.width(), v); break;
    case pMaskX: o.maskX = v; break;
    case pMaskY: o.maskY = v; break;
    case pMaskSX: o.maskScaleX = v; break;
    case pMaskSY: o.maskScaleY = v; break;
  }
}

const std::optional<double>& propOf(const Props& p, int i) {
  switch (i) {
    case pX: return p.x;
    case pY: return p.y;
    case pXScale: return p.xScale;
    case pYScale: return p.yScale;
    case pRotation: return p.rotation;
    case pAlpha: return p.alpha;
    case pWidth: return p.width;
    case pHeight: return p.height;
    case pMaskX: return p.maskX;
    case pMaskY: return p.maskY;
    case pMaskSX: return p.maskScaleX;
    default: return p.maskScaleY;
  }
}

// Tells a weak pointer that was never given an object from one whose object has died; lock()
// returns null for both. An item with a dead owner must be dropped, while one without an owner
// runs on.
template <class T>
bool weakIsSet(const std::weak_ptr<T>& w) {
  return w.owner_before(std::weak_ptr<T>{}) || std::weak_ptr<T>{}.owner_before(w);
}

// Calls each listener of the list that is admitted when the dispatch begins and still there when its turn
// comes, in order; one whose owner is gone is dropped instead. Listeners added meanwhile wait for the next.
template <class L, class Admit, class Call>
void callEach(std::vector<L>& list, Admit admit, Call call) {
  std::vector<uint64_t> ids;
  ids.reserve(list.size());
  for (auto& l : list)
    if (admit(l)) ids.push_back(l.id);
  for (uint64_t id : ids) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& l) { return l.id == id; });
    if (it == list.end()) continue;
    if (it->hasOwner) {
      auto o = it->owner.lock();
      if (!o || o->removed()) {
        list.erase(it);
        continue;
      }
    }
    // This copy of the shared pointer keeps the function alive if the listener removes itself.
    // After the call the iterator may no longer be valid, so the next id is searched afresh.
    auto fn = it->fn;
    call(*fn);
  }
}

// The root itself counts as within.
bool within(const DisplayObject* o, const DisplayObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : options_(options), serial_(++g_runtimes), step_(options.frameStep), random_(options.seed) {
  assert(!g_current && "one runtime at a time");
  g_current = this;
  stage_ = std::make_shared<Group>();
  stage_->name = "stage";
  sceneLayer_ = std::make_shared<Group>();
  sceneLayer_->name = "sceneLayer";
  stage_->add(sceneLayer_);
}

Runtime::~Runtime() {
  // Services first, newest first: they may still call on the runtime while they end.
  while (!shutdownHooks_.empty()) {
    // The hook leaves the list before it runs, so one that registers another during shutdown
    // leaves the loop in order and the new one runs next.
    auto hook = std::move(shutdownHooks_.back());
    shutdownHooks_.pop_back();
    if (hook) hook();
  }
  // Drop every callback first: they may hold display objects.
  timers_.clear();
  tweens_.clear();
  calls_.clear();
  frameListeners_.clear();
  touchObservers_.clear();
  keyListeners_.clear();
  systemListeners_.clear();
  focus_.clear();
  stage_->remove();
  stage_.reset();
  sceneLayer_.reset();
  // Cleared last, so that shutdown hooks and objects being removed can still reach
  // Runtime::current().
  g_current = nullptr;
}

Runtime& Runtime::current() {
  assert(g_current && "no runtime");
  return *g_current;
}
bool Runtime::exists() { return g_current != nullptr; }

Random& rng() { return Runtime::current().random(); }

// ---------------------------------------------------------------- clock

void Runtime::setFrameStep(double ms) {
  // The next virtual frame is counted from the latest one, so a new step doesn't shift the past.
  // After frame 5 at 100 ms, a step of 10 puts frame 6 at 100 + (6 - 5) * 10 = 110.
  if (ms <= 0) return;
  stepBaseTime_ = lastFrameTime_;
  stepBaseFrame_ = frame_;
  step_ = ms;
}

double Runtime::nextFrameTime() const {
  if (options_.virtualClock) return stepBaseTime_ + static_cast<double>(frame_ + 1 - stepBaseFrame_) * step_;
  return lastFrameTime_ + step_;
}

// A delay of zero or less waits for the next frame instead of running at once.
double Runtime::dueFor(double ms) const { return ms <= 0 ? nextFrameTime() : now_ + ms; }

void Runtime::setPixelSize(int w, int h) {
  if (w > 0 && h > 0) {
    options_.pixelWidth = w;
    options_.pixelHeight = h;
  }
}

bool Runtime::ownerGone(const Owner& o, bool hasOwner) {
  if (!hasOwner) return false;
  auto p = o.lock();
  return !p || p->removed();
}

// Entries are not taken out of the queue when their item is cancelled or paused. The epoch copied
// here lets stale() recognise them later.
void Runtime::push(double time, uint64_t order, uint64_t id, uint32_t epoch, ItemKind kind) {
  due_.push(Due{time, order, id, epoch, kind});
}

// ---------------------------------------------------------------- timers

TimerId Runtime::delay(double ms, std::function<void(int)> fn, int iterations, Owner owner) {
  uint64_t id = newId();
  Timer t;
  t.fn = std::make_shared<std::function<void(int)>>(std::move(fn));
  t.ms = ms;
  t.iterations = iterations;
  // This must come before the move on the next line, which empties the owner.
  t.hasOwner = weakIsSet(owner);
  t.owner = std::move(owner);
  t.nextDue = dueFor(ms);
  t.remaining = t.nextDue - now_;
  if (auto o = t.owner.lock()) o->tieItem(id);
  double due = t.nextDue;
  timers_.emplace(id, std::move(t));
  push(due, id, id, 0, ItemKind::timer);
  return TimerId{id};
}

// Ids from delay() and at() share this type, so both maps are tried. The queued entry stays behind
// and is skipped as stale.
void Runtime::cancel(TimerId id) {
  if (id.id == 0) return;
  timers_.erase(id.id);
  calls_.erase(id.id);
}

bool Runtime::pending(TimerId id) const { return timers_.count(id.id) || calls_.count(id.id); }

void Runtime::pause(TimerId id) {
  auto it = timers_.find(id.id);
  if (it == timers_.end() || it->second.paused) return;
  Timer& t = it->second;
  t.paused = true;
  // Only the time left is kept. A timer due at 500 and paused at 320 keeps 180, and resumed at
  // 1000 it fires at 1180. The new epoch voids the entry already queued.
  t.remaining = std::max(0.0, t.nextDue - now_);
  ++t.epoch;
}

void Runtime::resume(TimerId id) {
  auto it = timers_.find(id.id);
  if (it == timers_.end() || !it->second.paused) return;
  Timer& t = it->second;
  t.paused = false;
  t.nextDue = t.remaining <= 0 ? nextFrameTime() : now_ + t.remaining;
  ++t.epoch;
  push(t.nextDue, id.id, id.id, t.epoch, ItemKind::timer);
}

void Runtime::fireTimer(uint64_t id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  Timer& t = it->second;
  if (ownerGone(t.owner, t.hasOwner)) {
    timers_.erase(it);
    return;
  }
  int n = ++t.fired;
  // Zero or negative iterations repeat until the timer is cancelled or its owner goes.
  bool last = t.iterations > 0 && n >= t.iterations;
  double base = t.nextDue;
  auto fn = t.fn;
  if (last) {
    timers_.erase(it);
  } else {
    // Counted from the last due time and not from the frame, so the rhythm doesn't drift. A 5 ms
    // timer can fire at 5, 10 and 15 within one 16 ms frame.
    t.nextDue = t.ms <= 0 ? nextFrameTime() : base + t.ms;
    push(t.nextDue, id, id, t.epoch, ItemKind::timer);
  }
  // The timer is already rescheduled or erased here, so the callback may cancel or pause it. For
  // that reason t and the iterator are not used after the call.
  if (fn && *fn) (*fn)(n);
}

TimerId Runtime::at(double t, std::function<void()> fn, Owner owner) {
  uint64_t id = newId();
  bool hasOwner = weakIsSet(owner);
  if (auto o = owner.lock()) o->tieItem(id);
  calls_.emplace(id, std::move(fn));
  if (hasOwner) callOwners_.emplace(id, std::make_pair(std::move(owner), true));
  // A time that is not in the future moves to the next frame, so the call doesn't run inside at().
  double due = t > now_ ? t : nextFrameTime();
  push(due, id, id, 0, ItemKind::call);
  return TimerId{id};
}

// ---------------------------------------------------------------- transitions

TweenId Runtime::tween(const std::shared_ptr<DisplayObject>& target, const Props& to, TweenOptions opt) {
  if (!target || target->removed()) return {};
  uint64_t id = newId();
  Tween tw;
  tw.target = target;
  tw.hasTarget = true;
  for (int i = 0; i < kPropCount; ++i)
    if (const auto& v = propOf(to, i)) {
      // Only properties set in the Props get a bit; the others are neither read nor written by
      // this tween.
      tw.mask |= 1u << i;
      tw.to[i] = *v;
    }
  tw.time = opt.time;
  tw.easing = opt.easing;
  tw.onStart = std::move(opt.onStart);
  tw.onComplete = std::move(opt.onComplete);
  tw.onCancel = std::move(opt.onCancel);
  tw.tag = std::move(opt.tag);
  tw.hasOwner = weakIsSet(opt.owner);
  tw.owner = std::move(opt.owner);
  tw.order = id;
  target->tieItem(id);
  if (auto o = tw.owner.lock()) o->tieItem(id);
  tweens_.emplace(id, std::move(tw));
  // Without a delay the tween reads its start values and takes its properties over before this
  // returns. With one, both wait until the delay has passed.
  if (opt.delay > 0) push(now_ + opt.delay, id, id, 0, ItemKind::tweenStart);
  else startTween(id);
  return TweenId{id};
}

TweenId Runtime::tweenValue(double from, double to, TweenOptions opt, std::function<void(double)> set) {
  uint64_t id = newId();
  Tween tw;
  tw.setter = std::move(set);
  // A value tween uses slot 0 alone, with its start value given by the caller. Having no target,
  // it takes no part in the takeover in startTween.
  tw.mask = 1;
  tw.from[0] = from;
  tw.to[0] = to;
  tw.time = opt.time;
  tw.easing = opt.easing;
  tw.onStart = std::move(opt.onStart);
  tw.onComplete = std::move(opt.onComplete);
  tw.onCancel = std::move(opt.onCancel);
  tw.tag = std::move(opt.tag);
  tw.hasOwner = weakIsSet(opt.owner);
  tw.owner = std::move(opt.owner);
  tw.order = id;
  if (auto o = tw.owner.lock()) o->tieItem(id);
  tweens_.emplace(id, std::move(tw));
  if (opt.delay > 0) push(now_ + opt.delay, id, id, 0, ItemKind::tweenStart);
  else startTween(id);
  return TweenId{id};
}

bool Runtime::tweenTargetGone(const Tween& tw) const {
  if (ownerGone(tw.owner, tw.hasOwner)) return true;
  // A value tween has no target to lose; without this flag its empty pointer would look like a
  // dead object.
  if (!tw.hasTarget) return false;
  auto t = tw.target.lock();
  return !t || t->removed();
}

void Runtime::startTween(uint64_t id) {
  auto it = tweens_.find(id);
  if (it == tweens_.end()) return;
  Tween& tw = it->second;
  if (tw.state != TweenState::waiting) return;
  if (tweenTargetGone(tw)) {
    tweens_.erase(it);
    return;
  }
  // A tween paused during its delay stops here before reading any start values and without joining
  // active_. resume() sends it back through this method, so it starts from the values found then.
  if (tw.pausedBeforeStart) {
    tw.state = TweenState::paused;
    tw.elapsedAtPause = 0;
    return;
  }
  tw.state = TweenState::running;
  tw.start = now_;
  if (tw.hasTarget) {
    auto target = tw.target.lock();
    for (int i = 0; i < kPropCount; ++i)
      if (tw.mask & (1u << i)) tw.from[i] = getProp(*target, i);
    // Take the properties over from any transition already driving them.
    for (uint64_t other : active_) {
      if (other == id) continue;
      auto ot = tweens_.find(other);
      if (ot == tweens_.end() || !ot->second.hasTarget) continue;
      // The older tween loses just the shared bits: with x and y (mask 3) against a new tween of x
      // (mask 1), it goes on with y (mask 2). Even with no bits left it runs to its end and calls
      // onComplete.
      if (ot->second.target.lock() == target) ot->second.mask &= ~tw.mask;
    }
  }
  active_.push_back(id);
  // A tween with no duration holds its start values until the next frame, where endTween sets the
  // final ones.
  double end = tw.time <= 0 ? nextFrameTime() : tw.start + tw.time;
  push(end, tw.order, id, tw.epoch, ItemKind::tweenEnd);
  // The time is not later than now_, so at() puts onStart on the next frame, after the caller has
  // received the id. It is a separate call, which cancelling the tween doesn't withdraw.
  if (tw.onStart) at(now_, tw.onStart, tw.owner);
}

void Runtime::applyTween(Tween& tw, double t) {
  // Progress is held within 0 and 1. From 10 to 30 over 200 ms, started at 1000, time 1050 gives p
  // = 0.25, and without easing the value 15.
  double p = tw.time <= 0 ? 0 : std::clamp((t - tw.start) / tw.time, 0.0, 1.0);
  double e = ease(tw.easing, p);
  if (tw.setter) {
    tw.setter(tw.from[0] + (tw.to[0] - tw.from[0]) * e);
    return;
  }
  auto target = tw.target.lock();
  if (!target) return;
  for (int i = 0; i < kPropCount; ++i)
    if (tw.mask & (1u << i)) setProp(*target, i, tw.from[i] + (tw.to[i] - tw.from[i]) * e);
}

void Runtime::endTween(uint64_t id) {
  auto it = tweens_.find(id);
  if (it == tweens_.end()) return;
  Tween& tw = it->second;
  if (tweenTargetGone(tw)) {
    tweens_.erase(it);
    return;
  }
  // Exact end values.
  if (tw.setter) {
    tw.setter(tw.to[0]);
  } else if (auto target = tw.target.lock()) {
    for (int i = 0; i < kPropCount; ++i)
      if (tw.mask & (1u << i)) setProp(*target, i, tw.to[i]);
  }
  // The callback is moved out and the tween erased first, so inside onComplete running() is
  // already false and a follow-up tween can be started on the same object.
  std::function<void()> done = std::move(tw.onComplete);
  tweens_.erase(it);
  if (done) done();
}

void Runtime::stepTweens(double t) {
  // Compacts active_ in place while stepping: r reads, w writes back the ids to keep. Ended and
  // cancelled tweens are left in the list until this pass drops them.
  size_t w = 0;
  for (size_t r = 0; r < active_.size(); ++r) {
    uint64_t id = active_[r];
    auto it = tweens_.find(id);
    if (it == tweens_.end()) continue;
    Tween& tw = it->second;
    // Paused tweens keep their place but are not applied. Staying listed also lets startTween take
    // properties from them, so a resumed tween doesn't fight a newer one.
    if (tw.state == TweenState::paused) {
      active_[w++] = id;
      continue;
    }
    if (tw.state != TweenState::running) continue;
    if (tweenTargetGone(tw)) {
      tweens_.erase(it);
      continue;
    }
    applyTween(tw, t);
    active_[w++] = id;
  }
  active_.resize(w);
}

// Ends a tween early: onCancel runs and onComplete doesn't. A paused tween needs no update, since
// pause() has already applied its values.
void Runtime::cancel(TweenId id) {
  auto it = tweens_.find(id.id);
  if (it == tweens_.end()) return;
  // Values stay where the current time puts them.
  if (it->second.state == TweenState::running && !tweenTargetGone(it->second)) applyTween(it->second, now_);
  std::function<void()> onCancel = std::move(it->second.onCancel);
  tweens_.erase(it);
  if (onCancel) onCancel();
}

void Runtime::cancelTweensOf(const DisplayObject& target) {
  // Ids are gathered first because onCancel may add or remove tweens, which would upset a loop
  // over the map.
  std::vector<uint64_t> ids;
  for (auto& [id, tw] : tweens_)
    if (tw.hasTarget && tw.target.lock().get() == &target) ids.push_back(id);
  // Sorting by id makes the onCancel order independent of the map's own order.
  std::sort(ids.begin(), ids.end());
  for (uint64_t id : ids) cancel(TweenId{id});
}

void Runtime::cancelTag(std::string_view tag) {
  std::vector<uint64_t> ids;
  for (auto& [id, tw] : tweens_)
    if (tw.tag == tag) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  for (uint64_t id : ids) cancel(TweenId{id});
}

bool Runtime::running(TweenId id) const { return tweens_.count(id.id) != 0; }

void Runtime::pause(TweenId id) {
  auto it = tweens_.find(id.id);
  if (it == tweens_.end()) return;
  Tween& tw = it->second;
  // There is no progress to store yet. The delay keeps running, and startTween acts on the flag
  // once it is over.
  if (tw.state == TweenState::waiting) {
    tw.pausedBeforeStart = true;
    return;
  }
  if (tw.state != TweenState::running) return;
  applyTween(tw, now_);
  tw.elapsedAtPause = now_ - tw.start;
  tw.state = TweenState::paused;
  ++tw.epoch;
}

void Runtime::resume(TweenId id) {
  auto it = tweens_.find(id.id);
  if (it == tweens_.end()) return;
  Tween& tw = it->second;
  if (tw.state == TweenState::waiting) {
    tw.pausedBeforeStart = false;
    return;
  }
  if (tw.state != TweenState::paused) return;
  bool neverStarted = tw.pausedBeforeStart;
  tw.pausedBeforeStart = false;
  if (neverStarted) {
    tw.state = TweenState::waiting;
    startTween(id.id);
    return;
  }
  tw.state = TweenState::running;
  // The start is shifted as if the pause had not happened. A 400 ms tween begun at 1000 and paused
  // at 1100 has 100 elapsed; resumed at 2000 it gets start 1900 and ends at 2300.
  tw.start = now_ - tw.elapsedAtPause;
  ++tw.epoch;
  // The id is normally still listed from before the pause; a second copy would step the tween
  // twice per pass.
  if (std::find(active_.begin(), active_.end(), id.id) == active_.end()) active_.push_back(id.id);
  double end = tw.time <= 0 ? nextFrameTime() : std::max(now_, tw.start + tw.time);
  push(end, tw.order, id.id, tw.epoch, ItemKind::tweenEnd);
}

void Runtime::pauseTag(std::string_view tag) {
  for (auto& [id, tw] : tweens_)
    if (tw.tag == tag) pause(TweenId{id});
}

void Runtime::resumeTag(std::string_view tag) {
  // Gathered first because resume() can reach startTween, which erases a tween whose target has
  // gone.
  std::vector<uint64_t> ids;
  for (auto& [id, tw] : tweens_)
    if (tw.tag == tag) ids.push_back(id);
  for (uint64_t id : ids) resume(TweenId{id});
}

// ---------------------------------------------------------------- listeners and items

ListenerId Runtime::onFrame(std::function<void(double)> fn, Owner owner) {
  uint64_t id = newId();
  bool hasOwner = weakIsSet(owner);
  if (auto o = owner.lock()) o->tieItem(id);
  // The first call comes with the next frame, even when the listener is added during the current
  // one, since frame_ was raised at that frame's start.
  frameListeners_.push_back(
      {id, std::make_shared<std::function<void(double)>>(std::move(fn)), std::move(owner), hasOwner, frame_ + 1});
  return ListenerId{id};
}

void Runtime::removeFrameListener(ListenerId id) {
  std::erase_if(frameListeners_, [&](const FrameListener& l) { return l.id == id.id; });
}

bool Runtime::itemAlive(uint64_t id) const {
  if (timers_.count(id) || tweens_.count(id) || calls_.count(id)) return true;
  return std::any_of(frameListeners_.begin(), frameListeners_.end(), [&](auto& l) { return l.id == id; });
}

// Ends whatever kind of item has this id, without calling onCancel or onComplete. Ids without a
// match are ignored.
void Runtime::endItemSilently(uint64_t id) {
  timers_.erase(id);
  tweens_.erase(id);
  calls_.erase(id);
  callOwners_.erase(id);
  removeFrameListener(ListenerId{id});
}

void Runtime::dispatchFrameListeners(double t) {
  callEach(frameListeners_, [&](const FrameListener& l) { return l.firstFrame <= frame_; },
           [&](const auto& fn) { fn(t); });
}

// ---------------------------------------------------------------- due items

bool Runtime::stale(const Due& d) const {
  switch (d.kind) {
    case ItemKind::timer: {
      auto it = timers_.find(d.id);
      // The exact comparison of times works because the queue was given this very nextDue; any
      // other value belongs to an earlier schedule.
      return it == timers_.end() || it->second.paused || it->second.epoch != d.epoch || it->second.nextDue != d.time;
    }
    case ItemKind::tweenStart: {
      auto it = tweens_.find(d.id);
      return it == tweens_.end() || it->second.state != TweenState::waiting;
    }
    case ItemKind::tweenEnd: {
      auto it = tweens_.find(d.id);
      return it == tweens_.end() || it->second.state != TweenState::running || it->second.epoch != d.epoch;
    }
    case ItemKind::call: return calls_.count(d.id) == 0;
  }
  return true;
}

bool Runtime::popDue(double until, Due& out) {
  while (!due_.empty()) {
    const Due& top = due_.top();
    if (top.time > until) return false;
    // Copied because pop() destroys the entry that top refers to.
    Due d = top;
    due_.pop();
    if (!stale(d)) {
      out = d;
      return true;
    }
  }
  return false;
}

// Clears stale entries off the top first, so the time returned belongs to an item still pending.
std::optional<double> Runtime::nextDueTime() {
  while (!due_.empty() && stale(due_.top())) due_.pop();
  if (due_.empty()) return std::nullopt;
  return due_.top().time;
}

void Runtime::runDue(const Due& d) {
  switch (d.kind) {
    case ItemKind::timer: fireTimer(d.id); break;
    case ItemKind::tweenStart: startTween(d.id); break;
    case ItemKind::tweenEnd: endTween(d.id); break;
    case ItemKind::call: {
      auto it = calls_.find(d.id);
      // Moved out and erased before it runs, so the call can schedule others and pending() is
      // false for it meanwhile.
      std::function<void()> fn = std::move(it->second);
      calls_.erase(it);
      auto ow = callOwners_.find(d.id);
      bool gone = false;
      if (ow != callOwners_.end()) {
        // The owner is checked only now, as it may have gone since the call was scheduled.
        gone = ownerGone(ow->second.first, ow->second.second);
        callOwners_.erase(ow);
      }
      if (!gone && fn) fn();
      break;
    }
  }
}

void Runtime::processDue(double until) {
  Due d;
  double lastStepped = -1;
  // The queue is asked again after each item, so work scheduled by a callback can still run in
  // this frame. A 5 ms delay set at 20 fires at 25 when the frame lies at 32.
  while (popDue(until, d)) {
    // The clock moves to each item's own time but doesn't go back for one that is overdue.
    now_ = std::max(now_, d.time);
    // Tweens are brought to the item's time before it runs, once per distinct time. With frames at
    // 16 and 32, a timer at 20 sees objects where they are at 20.
    if (now_ != lastStepped) {
      stepTweens(now_);
      lastStepped = now_;
    }
    runDue(d);
  }
}

// ---------------------------------------------------------------- the loop

void Runtime::runFrame() {
  if (!options_.virtualClock) {
    runFrameAt(lastFrameTime_ + step_);
    return;
  }
  // Must be read before frame_ is raised, or a frame would be skipped. Once both are updated,
  // "next frame" in a callback means the one after this.
  double t = nextFrameTime();
  ++frame_;
  lastFrameTime_ = t;
  processDue(t);
  now_ = t;
  stepTweens(t);
  // Input comes after the tweens, so touches are tested against this frame's positions, and before
  // listeners and drawing, so both see its effects.
  if (inputPump_) inputPump_();
  dispatchFrameListeners(t);
  if (drawHook_) drawHook_();
}

void Runtime::runFrameAt(double realTime) {
  // A real clock reading earlier than the last frame is held at that frame's time.
  double t = std::max(realTime, lastFrameTime_);
  ++frame_;
  lastFrameTime_ = t;
  processDue(t);
  now_ = t;
  stepTweens(t);
  if (inputPump_) inputPump_();
  dispatchFrameListeners(t);
  if (drawHook_) drawHook_();
}

// Runs whole frames only: with a 16 ms step, advanceTo(70) from 32 runs frames at 48 and 64 and
// stops there. The tiny margin admits a frame whose time rounding put just past t.
void Runtime::advanceTo(double t) {
  // Frames are counted, not summed, so long runs do not drift.
  while (!quit_ && nextFrameTime() <= t + 1e-9) runFrame();
}

// Time short of a full step isn't carried over: at 32 with 16 ms steps, advance(10) runs no frame
// and leaves the clock at 32.
void Runtime::advance(double ms) { advanceTo(now_ + ms); }

void Runtime::runFrames(int n) {
  for (int i = 0; i < n && !quit_; ++i) runFrame();
}

// ---------------------------------------------------------------- input

void Runtime::takeFocus(const std::shared_ptr<DisplayObject>& o, int touchId) {
  if (!o || o->removed()) return;
  // Replaces any earlier holder of this touch. The reference is weak, so focus doesn't keep an
  // object alive.
  focus_[touchId] = o;
}

void Runtime::releaseFocus(int touchId) { focus_.erase(touchId); }

// The held entry stays, marked as dropped, so the finger's later moves and its release are
// swallowed instead of reaching whatever lies there.
void Runtime::dropTouch(int touchId) {
  focus_.erase(touchId);
  auto it = held_.find(touchId);
  if (it != held_.end()) it->second.dropped = true;
}

std::shared_ptr<DisplayObject> Runtime::focusOf(int touchId) const {
  auto it = focus_.find(touchId);
  return it == focus_.end() ? nullptr : it->second.lock();
}

void Runtime::forgetFocusOf(const DisplayObject* o) {
  for (auto it = focus_.begin(); it != focus_.end();) {
    auto p = it->second.lock();
    // Focuses whose object has already died are cleared along with those of o.
    if (!p || p.get() == o) {
      // The rest of that touch is dropped.
      auto h = held_.find(it->first);
      if (h != held_.end()) h->second.dropped = true;
      it = focus_.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<int> Runtime::heldTouches() const {
  std::vector<int> ids;
  for (auto& [id, h] : held_) ids.push_back(id);
  return ids;
}

void Runtime::cancelAllTouches() {
  // Copied first because each cancelled touch erases itself from held_.
  std::vector<std::pair<int, Point>> ids;
  for (auto& [id, h] : held_) ids.push_back({id, {h.x, h.y}});
  for (auto& [id, p] : ids) touch(Phase::cancelled, id, p.x, p.y);
}

void Runtime::deliver(const std::shared_ptr<DisplayObject>& o, TouchEvent& ev) {
  // A copy, so the listener may replace or clear itself while it runs. Its return value is ignored
  // here, as a focused touch is offered to nobody else.
  TouchListener fn = o->touchListener();
  if (!fn) return;
  ev.target = o;
  fn(ev);
}

void Runtime::collectHits(const std::shared_ptr<DisplayObject>& o, Point p, double parentAlpha,
                          std::vector<std::shared_ptr<DisplayObject>>& out) const {
  if (!o->visible || o->removed()) return;
  // Alpha multiplies down the tree, so a child of a fully faded group can't be hit, whatever its
  // own alpha.
  double a = parentAlpha * o->alpha();
  if (a <= 0) return;
  if (o->isGroup()) {
    auto* g = static_cast<Group*>(o.get());
    if (!g->admitsTouch(p)) return;
    const auto& kids = g->children();
    // Goes from the last child to the first, so later siblings are offered a touch earlier. Groups
    // are not listed themselves; dispatch reaches them through the parents of the leaves.
    for (size_t i = kids.size(); i-- > 0;) collectHits(kids[i], p, a, out);
  } else if (o->screenBounds().contains(p)) {
    out.push_back(o);
  }
}

std::shared_ptr<DisplayObject> Runtime::hitTest(double x, double y) const {
  std::vector<std::shared_ptr<DisplayObject>> hits;
  collectHits(stage_, {x, y}, 1, hits);
  for (auto& leaf : hits)
    for (DisplayObject* o = leaf.get(); o; o = o->parent())
      if (o->touchListener()) return o->shared_from_this();
  // With no listener on any hit object or its parents, the first leaf hit is still reported.
  return hits.empty() ? nullptr : hits.front();
}

void Runtime::hitDispatch(TouchEvent& ev) {
  std::vector<std::shared_ptr<DisplayObject>> hits;
  collectHits(stage_, {ev.x, ev.y}, 1, hits);
  // Several leaves can share a parent; the set makes sure each object is offered the event once.
  std::unordered_set<const DisplayObject*> offered;
  for (auto& leaf : hits) {
    for (DisplayObject* o = leaf.get(); o; o = o->parent()) {
      if (!offered.insert(o).second) continue;
      // Checked at each step because a listener called earlier may have removed this object.
      if (o->removed() || !o->touchListener()) continue;
      auto self = o->shared_from_this();
      TouchListener fn = o->touchListener();
      ev.target = self;
      // A listener that returns true claims the event; otherwise it climbs on to the parents and
      // then to the next leaf.
      if (fn(ev)) return;
    }
  }
}

void Runtime::touch(Phase phase, int id, double x, double y) {
  auto it = held_.find(id);
  if (phase == Phase::began) {
    if (it != held_.end()) {
      // A new press of a finger we thought still down: end the old one first.
      touch(Phase::cancelled, id, it->second.x, it->second.y);
    }
    // A press made while new touches are refused is still recorded, as dropped, so its moves and
    // release are ignored even if touches are admitted again meanwhile.
    HeldTouch h{x, y, x, y, refuseNewTouches_};
    held_[id] = h;
    focus_.erase(id);
    if (h.dropped) return;
  } else if (it == held_.end()) {
    return;  // a touch that never began here
  }
  HeldTouch& h = held_[id];
  h.x = x;
  h.y = y;
  bool finished = phase == Phase::ended || phase == Phase::cancelled;
  if (h.dropped) {
    if (finished) held_.erase(id);
    return;
  }
  TouchEvent ev{phase, x, y, h.xStart, h.yStart, id, now_, nullptr};
  // Observers come before any display object and return nothing, so they can't claim the event.
  // Dropped touches don't reach them.
  if (!touchObservers_.empty()) observeTouch(ev);
  auto f = focus_.find(id);
  if (f != focus_.end()) {
    auto holder = f->second.lock();
    // When the holder has gone, the rest of the touch is dropped rather than passed to whatever
    // lies beneath.
    if (!holder || holder->removed()) {
      focus_.erase(f);
      if (finished) held_.erase(id);
      else held_[id].dropped = true;
      return;
    }
    deliver(holder, ev);
  } else {
    hitDispatch(ev);
  }
  // Erased by id because the listeners may have changed both maps, leaving f and it out of date.
  if (finished) {
    focus_.erase(id);
    held_.erase(id);
  }
}

ListenerId Runtime::addTouchObserver(std::function<void(const TouchEvent&)> fn, Owner owner) {
  uint64_t id = newId();
  bool hasOwner = weakIsSet(owner);
  touchObservers_.push_back(
      {id, std::make_shared<std::function<void(const TouchEvent&)>>(std::move(fn)), std::move(owner), hasOwner});
  return ListenerId{id};
}

void Runtime::removeTouchObserver(ListenerId id) {
  std::erase_if(touchObservers_, [&](const TouchObserver& o) { return o.id == id.id; });
}

void Runtime::observeTouch(const TouchEvent& ev) {
  callEach(touchObservers_, [](const TouchObserver&) { return true; }, [&](const auto& fn) { fn(ev); });
}

ListenerId Runtime::addKeyListener(std::function<bool(const KeyEvent&)> fn) {
  uint64_t id = newId();
  keyListeners_.emplace_back(id, std::move(fn));
  return ListenerId{id};
}

void Runtime::removeKeyListener(ListenerId id) {
  std::erase_if(keyListeners_, [&](auto& l) { return l.first == id.id; });
}

bool Runtime::key(const std::string& name, const std::string& phase) {
  KeyEvent ev{name, phase};
  // Listeners are asked in the order they were added until one returns true. Working from ids lets
  // a listener add or remove others: a removed one is skipped, and a new one waits for the next
  // key.
  std::vector<uint64_t> ids;
  for (auto& l : keyListeners_) ids.push_back(l.first);
  for (uint64_t id : ids) {
    auto it = std::find_if(keyListeners_.begin(), keyListeners_.end(), [&](auto& l) { return l.first == id; });
    if (it == keyListeners_.end()) continue;
    auto fn = it->second;
    if (fn(ev)) return true;
  }
  return false;
}

ListenerId Runtime::addSystemListener(std::function<void(const SystemEvent&)> fn) {
  uint64_t id = newId();
  systemListeners_.emplace_back(id, std::move(fn));
  return ListenerId{id};
}

void Runtime::removeSystemListener(ListenerId id) {
  std::erase_if(systemListeners_, [&](auto& l) { return l.first == id.id; });
}

void Runtime::systemEvent(const std::string& type) {
  if (type == "applicationExit") {
    // The exit event is delivered once, however many times it is reported.
    if (exitDelivered_) return;
    exitDelivered_ = true;
  }
  SystemEvent ev{type};
  // Works from a copy, so unlike the frame and touch dispatch, a listener removed during the event
  // still receives it.
  auto copy = systemListeners_;
  for (auto& [id, fn] : copy) fn(ev);
}

// ---------------------------------------------------------------- counts

Runtime::Counts Runtime::counts() const {
  Counts c;
  c.displayObjects = DisplayObject::liveCount();
  // Pending at() calls are kept in another map and are not included here.
  c.timers = static_cast<int64_t>(timers_.size());
  c.tweens = static_cast<int64_t>(tweens_.size());
  c.frameListeners = static_cast<int64_t>(frameListeners_.size());
  c.focuses = static_cast<int64_t>(focus_.size());
  return c;
}

Runtime::Counts Runtime::countsWithin(const DisplayObject& root) const {
  Counts c;
  for (auto& [id, t] : timers_)
    if (auto o = t.owner.lock(); o && within(o.get(), root)) ++c.timers;
  for (auto& [id, tw] : tweens_) {
    auto t = tw.target.lock();
    auto o = tw.owner.lock();
    // A tween counts once even when both its target and its owner lie under root. Items with
    // neither an owner nor a target there are left out, and displayObjects isn't filled in.
    if ((t && within(t.get(), root)) || (o && within(o.get(), root))) ++c.tweens;
  }
  for (auto& l : frameListeners_)
    if (auto o = l.owner.lock(); o && within(o.get(), root)) ++c.frameListeners;
  for (auto& [id, w] : focus_)
    if (auto o = w.lock(); o && within(o.get(), root)) ++c.focuses;
  return c;
}

}  // namespace engine
