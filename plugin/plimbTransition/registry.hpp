// The motion registry: which effect runs on which object. An object has at most one running step in its
// slot; starting a new effect cancels what is there, so the old effect ends where it stands.
//
// Index: Slot · Step and StepMaker · Registry (enrolling, slots, stop / remove / removeAll, numbers) ·
// runSteps (steps in cycles, on a slot).
//
// Entries are keyed by the object itself (held weakly), never by its number alone: after removeAll a new
// object may get the number an old one had, yet the two never share a slot.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/runtime.hpp"

namespace plimbTransition {

// One entry of the registry: the running step and the running repeat timer of one object.
struct Slot {
  std::weak_ptr<engine::DisplayObject> object;
  int number = 0;  // 0: an entry that holds a slot but no number (the puzzle effects)
  engine::TweenId tween;
  engine::TimerId timer;
};

// One step of an effect: the values it ends at, its length and its easing.
struct Step {
  engine::Props to;
  double time = 0;
  engine::Ease easing = engine::Ease::linear;
};
// Makes a step from the object as it stands when the step starts (offsets such as y - 10 are measured then).
using StepMaker = std::function<Step(engine::DisplayObject&)>;

class Registry {
 public:
  // The object's entry, registering it under the next number (the list's length + 1) when it has none.
  std::shared_ptr<Slot> enroll(const std::shared_ptr<engine::DisplayObject>& obj);
  // A new entry under a new number at every call; an effect running under the old entry goes on, and stop
  // then reaches only the new one.
  std::shared_ptr<Slot> enrollAfresh(const std::shared_ptr<engine::DisplayObject>& obj);
  // The object's entry if it has one, else an entry without a number (not in the object list).
  std::shared_ptr<Slot> slotWithoutNumber(const std::shared_ptr<engine::DisplayObject>& obj);
  // The object's current entry, if any.
  std::shared_ptr<Slot> find(const engine::DisplayObject& obj) const;

  // Cancels the step in the slot (its completion does not run) and clears it.
  static void cancelStep(Slot& slot);
  // Cancels the repeat timer in the slot and clears it.
  static void cancelTimer(Slot& slot);

  // Ends obj's effect and timer and leaves obj where it stands; obj stays registered.
  void stop(const engine::DisplayObject& obj);
  // For an object that has a number: stop, drop its entry from the list and remove it from the screen.
  void remove(const std::shared_ptr<engine::DisplayObject>& obj);
  // Ends every effect and timer and empties the registry; numbering starts again at 1. Objects stay put.
  void removeAll();

  // The number the object was last given (kept through removeAll), if any.
  std::optional<int> objectID(const engine::DisplayObject& obj) const;
  // The length of the object list (emptied entries included).
  int listLength() const { return static_cast<int>(list_.size()); }
  // Entries holding a running step or timer, for tests that check nothing is left.
  int runningCount() const;

 private:
  using Key = std::weak_ptr<engine::DisplayObject>;
  static Key keyOf(const engine::DisplayObject& obj);
  std::shared_ptr<Slot> append(const std::shared_ptr<engine::DisplayObject>& obj);
  void forgetExpired();

  std::vector<std::shared_ptr<Slot>> list_;  // by number - 1; null where remove emptied an entry
  std::vector<std::shared_ptr<Slot>> unnumbered_;
  std::map<Key, std::shared_ptr<Slot>, std::owner_less<Key>> current_;
  std::map<Key, int, std::owner_less<Key>> numbers_;
};

// The cycles of an effect: `steps` run in turn, each in the slot; after the last step of cycle n, the effect
// completes when n equals `loops` (the slot is cleared, then onComplete runs), else cycle n + 1 starts. A
// `loops` that is no positive whole number matches no cycle, so the effect runs until it is cancelled.
// The slot's previous step is cancelled first. Returns the first step's transition.
engine::TweenId runSteps(const std::shared_ptr<Slot>& slot, const std::shared_ptr<engine::DisplayObject>& obj,
                         std::vector<StepMaker> steps, double loops, std::function<void()> onComplete);

// A step maker that ignores the object: fixed end values.
StepMaker fixedStep(engine::Props to, double time, engine::Ease easing = engine::Ease::linear);

}  // namespace plimbTransition
