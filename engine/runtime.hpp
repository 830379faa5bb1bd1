// The single event loop: the clock, frames, timers, transitions, frame listeners and input dispatch.
//
// Index: handles · Props and TweenOptions · Runtime (clock, timers, tweens, listeners, stage, input, loop,
// counts) · free shorthands.
//
// Everything runs on one thread. Work in one frame, in order: due items (timer firings, tween ends, sound
// and sprite ends) in due-time order, ties in creation order; running tweens brought to the frame's time;
// input; frame listeners; drawing. Inside a due item's callback now() is that item's exact due time.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/display.hpp"
#include "engine/easing.hpp"
#include "engine/input.hpp"
#include "engine/random.hpp"

namespace engine {

// Handles never repeat within a run, so a stale handle can never reach a newer item.
struct TimerId {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const TimerId&) const = default;
};
struct TweenId {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const TweenId&) const = default;
};
struct ListenerId {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const ListenerId&) const = default;
};

// An object that a callback belongs to; once it is removed, the callback never runs.
using Owner = std::weak_ptr<DisplayObject>;

// The end values of a transition; absent fields are left alone.
struct Props {
  std::optional<double> x, y, xScale, yScale, rotation, alpha, width, height;
  std::optional<double> maskX, maskY, maskScaleX, maskScaleY;
};

struct TweenOptions {
  double time = 500;  // ms; 0 or less ends at the next frame
  double delay = 0;   // ms before the start values are read
  Ease easing = Ease::linear;
  std::function<void()> onStart;
  std::function<void()> onComplete;  // after the exact end values are written
  std::function<void()> onCancel;
  std::string tag;
  Owner owner;  // besides the target
};

struct RuntimeOptions {
  bool virtualClock = true;           // headless: frames advance as fast as asked
  double frameStep = 1000.0 / 60.0;   // ms per frame on the virtual clock
  uint32_t seed = 0;
  int pixelWidth = 800, pixelHeight = 480;  // the screen's size in pixels
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime in use; there is one at a time.
  static Runtime& current();
  static bool exists();
  // A number unique to this runtime within the process; runtimes made later have larger ones.
  uint64_t serial() const { return serial_; }
  // Runs fn when this runtime is destroyed, before anything else is torn down; the last added runs first.
  // Services that live as long as one runtime (audio, scenes) end here.
  void onShutdown(std::function<void()> fn) { shutdownHooks_.push_back(std::move(fn)); }

  // ---- clock
  // ms since start; inside a due item's callback, that item's due time.
  double now() const { return now_; }
  // The number of frames run so far.
  int64_t frame() const { return frame_; }
  double frameStep() const { return step_; }
  // Changes the virtual frame step from the next frame on (1 ms is allowed).
  void setFrameStep(double ms);
  // When the next frame runs (an estimate on the real clock).
  double nextFrameTime() const;
  bool virtualClock() const { return options_.virtualClock; }

  // ---- timers
  // Calls fn(n) for firing n = 1.., due at start + n x ms; iterations <= 0 means endless.
  // With ms <= 0 each firing waits for a following frame.
  TimerId delay(double ms, std::function<void(int count)> fn, int iterations = 1, Owner owner = {});
  // Idempotent; from inside its own callback it stops every later firing.
  void cancel(TimerId id);
  // True until the last firing has run or the timer was cancelled.
  bool pending(TimerId id) const;
  void pause(TimerId id);
  void resume(TimerId id);

  // ---- transitions
  // Moves target's properties to `to`. Start values are read when it starts, after its delay.
  // A property already driven by another running transition of the same object is taken over for good.
  TweenId tween(const std::shared_ptr<DisplayObject>& target, const Props& to, TweenOptions options = {});
  // Drives a value that is not a display field by the same rules.
  TweenId tweenValue(double from, double to, TweenOptions options, std::function<void(double)> set);
  // Keeps the values reached; runs onCancel, never onComplete. Idempotent.
  void cancel(TweenId id);
  void cancelTweensOf(const DisplayObject& target);
  void cancelTag(std::string_view tag);
  bool running(TweenId id) const;
  void pause(TweenId id);
  void resume(TweenId id);
  void pauseTag(std::string_view tag);
  void resumeTag(std::string_view tag);

  // ---- frame listeners
  // Called every frame with the frame's time; one added during dispatch first runs at the next frame.
  ListenerId onFrame(std::function<void(double time)> fn, Owner owner = {});
  void removeFrameListener(ListenerId id);

  // ---- engine-internal due items (sound ends, sprite-sequence ends)
  // Runs fn at time t (at the next frame when t is not after now).
  TimerId at(double t, std::function<void()> fn, Owner owner = {});

  // True while the timer, transition or listener with this number still lives.
  bool itemAlive(uint64_t id) const;
  // Ends an item without running any of its callbacks.
  void endItemSilently(uint64_t id);

  // ---- stage
  Group& stage() { return *stage_; }
  const Group& stage() const { return *stage_; }
  std::shared_ptr<Group> stagePtr() const { return stage_; }
  // Child 0 of the stage; scene views live here, below everything added to the stage later.
  Group& sceneLayer() { return *sceneLayer_; }
  std::shared_ptr<Group> sceneLayerPtr() const { return sceneLayer_; }

  // ---- input
  // Dispatches a touch at once, at the time of the last frame.
  void touch(Phase phase, int id, double x, double y);
  // Sends every later phase of touch id to o's listener alone, wherever the finger is.
  void takeFocus(const std::shared_ptr<DisplayObject>& o, int touchId);
  void releaseFocus(int touchId);
  // Later phases of this touch are dropped until it ends.
  void dropTouch(int touchId);
  std::shared_ptr<DisplayObject> focusOf(int touchId) const;
  void forgetFocusOf(const DisplayObject* o);
  // Every held touch gets "cancelled" (window focus lost, app suspended).
  void cancelAllTouches();
  std::vector<int> heldTouches() const;
  // While set, new touches ("began") are dropped; touches already held go on.
  void setRefuseNewTouches(bool refuse) { refuseNewTouches_ = refuse; }
  bool refusesNewTouches() const { return refuseNewTouches_; }
  // The first object a touch at (x, y) would reach.
  std::shared_ptr<DisplayObject> hitTest(double x, double y) const;
  // Observers see every touch event about to be dispatched, in the order added, and may move its focus
  // (a scroll view taking a drag over from a child). One whose owner was removed is dropped.
  ListenerId addTouchObserver(std::function<void(const TouchEvent&)> fn, Owner owner = {});
  void removeTouchObserver(ListenerId id);

  // Key listeners run in the order added until one returns true; returns whether one did.
  ListenerId addKeyListener(std::function<bool(const KeyEvent&)> fn);
  void removeKeyListener(ListenerId id);
  bool key(const std::string& name, const std::string& phase);
  ListenerId addSystemListener(std::function<void(const SystemEvent&)> fn);
  void removeSystemListener(ListenerId id);
  // "applicationExit" is delivered once.
  void systemEvent(const std::string& type);

  // ---- the loop
  // Runs the next frame: on the virtual clock at its exact time, on the real clock at realTime.
  void runFrame();
  void runFrameAt(double realTime);
  // Virtual clock: runs every frame due up to now + ms / up to t.
  void advance(double ms);
  void advanceTo(double t);
  void runFrames(int n);
  // The due time of the next timer, transition end or sound end, if any.
  std::optional<double> nextDueTime();
  // The backend's hooks: pumping its events (step 3 of a frame) and drawing (step 5).
  void setInputPump(std::function<void()> fn) { inputPump_ = std::move(fn); }
  void setDrawHook(std::function<void()> fn) { drawHook_ = std::move(fn); }
  // Ends the loop after the current dispatch; raises no "applicationExit".
  void quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // ---- screen
  int pixelWidth() const { return options_.pixelWidth; }
  int pixelHeight() const { return options_.pixelHeight; }
  void setPixelSize(int w, int h);
  // Content units per screen pixel on each axis (800 / width, 480 / height).
  double contentScaleX() const { return 800.0 / options_.pixelWidth; }
  double contentScaleY() const { return 480.0 / options_.pixelHeight; }

  Random& random() { return random_; }

  // ---- counts, for tests that check that nothing is left behind
  struct Counts {
    int64_t displayObjects = 0, timers = 0, tweens = 0, frameListeners = 0, focuses = 0;
    bool operator==(const Counts&) const = default;
  };
  Counts counts() const;
  // Timers, transitions and listeners tied to objects inside root's subtree.
  Counts countsWithin(const DisplayObject& root) const;

 private:
  enum class ItemKind : uint8_t { timer, tweenStart, tweenEnd, call };
  struct Due {
    double time;
    uint64_t order;  // creation order of the item, for ties
    uint64_t id;
    uint32_t epoch;
    ItemKind kind;
  };
  struct DueLater {
    bool operator()(const Due& a, const Due& b) const {
      return a.time != b.time ? a.time > b.time : a.order > b.order;
    }
  };
  // Callbacks are shared, not copied, at each call: a callback keeps its own state from call to call, and
  // survives being cancelled from inside itself.
  struct Timer {
    std::shared_ptr<std::function<void(int)>> fn;
    double ms = 0;
    int iterations = 1, fired = 0;
    Owner owner;
    bool hasOwner = false;
    bool paused = false;
    double nextDue = 0, remaining = 0;
    uint32_t epoch = 0;
  };
  enum class TweenState : uint8_t { waiting, running, paused };
  static constexpr int kPropCount = 12;
  struct Tween {
    std::weak_ptr<DisplayObject> target;
    bool hasTarget = false;
    Owner owner;
    bool hasOwner = false;
    std::function<void(double)> setter;
    uint32_t mask = 0;
    double from[kPropCount] = {}, to[kPropCount] = {};
    double start = 0, time = 0, elapsedAtPause = 0;
    Ease easing = Ease::linear;
    std::function<void()> onStart, onComplete, onCancel;
    std::string tag;
    TweenState state = TweenState::waiting;
    bool pausedBeforeStart = false;
    uint32_t epoch = 0;
    uint64_t order = 0;
  };
  struct FrameListener {
    uint64_t id;
    std::shared_ptr<std::function<void(double)>> fn;
    Owner owner;
    bool hasOwner;
    int64_t firstFrame;
  };
  struct TouchObserver {
    uint64_t id;
    std::shared_ptr<std::function<void(const TouchEvent&)>> fn;
    Owner owner;
    bool hasOwner;
  };
  struct HeldTouch {
    double x, y, xStart, yStart;
    bool dropped = false;
  };

  uint64_t newId() { return ++lastId_; }
  void push(double time, uint64_t order, uint64_t id, uint32_t epoch, ItemKind kind);
  double dueFor(double ms) const;
  void processDue(double until);
  bool popDue(double until, Due& out);
  bool stale(const Due& d) const;
  void runDue(const Due& d);
  void fireTimer(uint64_t id);
  void startTween(uint64_t id);
  void endTween(uint64_t id);
  void stepTweens(double t);
  void applyTween(Tween& tw, double t);
  bool tweenTargetGone(const Tween& tw) const;
  void dispatchFrameListeners(double t);
  void deliver(const std::shared_ptr<DisplayObject>& o, TouchEvent& ev);
  void hitDispatch(TouchEvent& ev);
  void observeTouch(const TouchEvent& ev);
  void collectHits(const std::shared_ptr<DisplayObject>& o, Point p, double parentAlpha,
                   std::vector<std::shared_ptr<DisplayObject>>& out) const;
  static bool ownerGone(const Owner& o, bool hasOwner);

  RuntimeOptions options_;
  uint64_t serial_;
  std::vector<std::function<void()>> shutdownHooks_;
  double now_ = 0;
  int64_t frame_ = 0;
  double step_;
  double stepBaseTime_ = 0;
  int64_t stepBaseFrame_ = 0;
  double lastFrameTime_ = 0;
  uint64_t lastId_ = 0;
  bool quit_ = false;
  bool refuseNewTouches_ = false;
  bool exitDelivered_ = false;

  std::priority_queue<Due, std::vector<Due>, DueLater> due_;
  std::unordered_map<uint64_t, Timer> timers_;
  std::unordered_map<uint64_t, Tween> tweens_;
  std::unordered_map<uint64_t, std::function<void()>> calls_;
  std::unordered_map<uint64_t, std::pair<Owner, bool>> callOwners_;
  std::vector<uint64_t> active_;  // running tweens, in start order
  std::vector<FrameListener> frameListeners_;
  std::vector<TouchObserver> touchObservers_;
  std::vector<std::pair<uint64_t, std::function<bool(const KeyEvent&)>>> keyListeners_;
  std::vector<std::pair<uint64_t, std::function<void(const SystemEvent&)>>> systemListeners_;
  std::map<int, std::weak_ptr<DisplayObject>> focus_;
  std::map<int, HeldTouch> held_;

  std::shared_ptr<Group> stage_;
  std::shared_ptr<Group> sceneLayer_;
  Random random_;
  std::function<void()> inputPump_, drawHook_;
};

// ---- shorthands on the current runtime
inline Runtime& runtime() { return Runtime::current(); }
inline double now() { return Runtime::current().now(); }
inline TimerId delay(double ms, std::function<void(int)> fn, int iterations = 1, Owner owner = {}) {
  return Runtime::current().delay(ms, std::move(fn), iterations, std::move(owner));
}
// A one-shot timer whose callback takes no count.
inline TimerId after(double ms, std::function<void()> fn, Owner owner = {}) {
  return Runtime::current().delay(ms, [f = std::move(fn)](int) { f(); }, 1, std::move(owner));
}
inline TweenId tween(const std::shared_ptr<DisplayObject>& target, const Props& to, TweenOptions options = {}) {
  return Runtime::current().tween(target, to, std::move(options));
}
inline void cancel(TimerId id) {
  if (Runtime::exists()) Runtime::current().cancel(id);
}
inline void cancel(TweenId id) {
  if (Runtime::exists()) Runtime::current().cancel(id);
}
inline Group& stage() { return Runtime::current().stage(); }

}  // namespace engine
