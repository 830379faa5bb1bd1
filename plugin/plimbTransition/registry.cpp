/*
 * Keeps one current slot per display object and plays lists of steps through it. Lookups go
 * through current_, so find and stop see just the newest slot, while list_ also holds older ones
 * for remove and removeAll to reach. runSteps puts its state in a shared Run, and startNext is
 * called again from each tween's completion, so the whole chain hangs on the tween id in the slot:
 * cancel that and no later step starts.
 */
#include "plugin/plimbTransition/registry.hpp"

#include <cmath>

namespace plimbTransition {

Registry::Key Registry::keyOf(const engine::DisplayObject& obj) {
  return const_cast<engine::DisplayObject&>(obj).weak_from_this();
}

// list_ is left out, since a slot's position there is its number. The maps stay in order even with
// expired keys, because owner_less compares the owner and not the object.
void Registry::forgetExpired() {
  std::erase_if(current_, [](const auto& kv) { return kv.first.expired(); });
  std::erase_if(numbers_, [](const auto& kv) { return kv.first.expired(); });
  std::erase_if(unnumbered_, [](const auto& s) { return s->object.expired(); });
}

std::shared_ptr<Slot> Registry::append(const std::shared_ptr<engine::DisplayObject>& obj) {
  forgetExpired();
  auto slot = std::make_shared<Slot>();
  slot->object = obj;
  list_.push_back(slot);
  // Read after the push, so the first object gets 1. Emptied entries still count: three entries
  // with one emptied give the next object 4.
  slot->number = static_cast<int>(list_.size());
  current_[obj] = slot;
  numbers_[obj] = slot->number;
  return slot;
}

std::shared_ptr<Slot> Registry::enroll(const std::shared_ptr<engine::DisplayObject>& obj) {
  // A slot with number 0 came from slotWithoutNumber and does not count as enrolled, so the object
  // gets a fresh, numbered slot.
  if (auto s = find(*obj); s && s->number != 0) return s;
  return append(obj);
}

std::shared_ptr<Slot> Registry::enrollAfresh(const std::shared_ptr<engine::DisplayObject>& obj) {
  return append(obj);
}

std::shared_ptr<Slot> Registry::slotWithoutNumber(const std::shared_ptr<engine::DisplayObject>& obj) {
  if (auto s = find(*obj)) return s;
  forgetExpired();
  auto slot = std::make_shared<Slot>();
  slot->object = obj;
  unnumbered_.push_back(slot);
  current_[obj] = slot;
  return slot;
}

std::shared_ptr<Slot> Registry::find(const engine::DisplayObject& obj) const {
  auto it = current_.find(keyOf(obj));
  return it == current_.end() ? nullptr : it->second;
}

void Registry::cancelStep(Slot& slot) {
  engine::TweenId t = slot.tween;
  // Cleared before the cancel: if cancelling runs code that puts a new tween in this slot, that id
  // is not wiped afterwards.
  slot.tween = {};
  engine::cancel(t);
}

void Registry::cancelTimer(Slot& slot) {
  engine::TimerId t = slot.timer;
  slot.timer = {};
  engine::cancel(t);
}

void Registry::stop(const engine::DisplayObject& obj) {
  if (auto s = find(obj)) {
    cancelStep(*s);
    cancelTimer(*s);
  }
}

void Registry::remove(const std::shared_ptr<engine::DisplayObject>& obj) {
  if (!obj || !objectID(*obj)) return;
  stop(*obj);
  // The whole list is searched because enrollAfresh can leave several slots for one object.
  // Entries are set to null, not erased, so the numbers after them stay right.
  for (auto& s : list_)
    if (s && s->object.lock() == obj) {
      cancelStep(*s);
      cancelTimer(*s);
      s = nullptr;
    }
  std::erase_if(unnumbered_, [&](const auto& s) { return s->object.lock() == obj; });
  current_.erase(Key(obj));
  obj->remove();
}

void Registry::removeAll() {
  // Take everything out first: a cancel may run code that starts new effects, which then register afresh.
  std::vector<std::shared_ptr<Slot>> all = std::move(list_);
  all.insert(all.end(), unnumbered_.begin(), unnumbered_.end());
  list_.clear();
  unnumbered_.clear();
  // numbers_ is kept, so remove still accepts an object enrolled before this call.
  current_.clear();
  for (auto& s : all)
    if (s) {
      cancelStep(*s);
      cancelTimer(*s);
    }
}

std::optional<int> Registry::objectID(const engine::DisplayObject& obj) const {
  auto it = numbers_.find(keyOf(obj));
  if (it == numbers_.end()) return std::nullopt;
  return it->second;
}

int Registry::runningCount() const {
  auto& rt = engine::Runtime::current();
  int n = 0;
  // A slot with both a tween and a timer active counts once. Ids left over from finished work do
  // not count, as the runtime is asked.
  auto counts = [&](const std::shared_ptr<Slot>& s) {
    return s && ((s->tween && rt.running(s->tween)) || (s->timer && rt.pending(s->timer)));
  };
  for (auto& s : list_) n += counts(s);
  for (auto& s : unnumbered_) n += counts(s);
  return n;
}

// ---------------------------------------------------------------- steps in cycles

namespace {

struct Run {
  std::shared_ptr<Slot> slot;
  std::weak_ptr<engine::DisplayObject> object;
  std::vector<StepMaker> steps;
  double loops = 0;
  int cycle = 1;
  size_t index = 0;
  std::function<void()> onComplete;
};

// With two steps and loops 2, index reaches 2 in cycle 1, so cycle becomes 2 and index 0; at index
// 2 again, cycle equals loops and onComplete runs. An object that is gone or removed ends the
// chain without onComplete.
engine::TweenId startNext(const std::shared_ptr<Run>& run) {
  auto obj = run->object.lock();
  if (!obj || obj->removed()) return {};
  if (run->index == run->steps.size()) {
    if (static_cast<double>(run->cycle) == run->loops) {
      if (run->onComplete) run->onComplete();
      return {};
    }
    ++run->cycle;
    run->index = 0;
  }
  Step step = run->steps[run->index++](*obj);
  engine::TweenOptions opt;
  opt.time = step.time;
  opt.easing = step.easing;
  // The callback holds the Run, which keeps it alive between steps. The slot is cleared before
  // startNext, since clearing it later would wipe the id of the next step.
  opt.onComplete = [run] {
    run->slot->tween = {};
    startNext(run);
  };
  engine::TweenId id = engine::tween(obj, step.to, std::move(opt));
  run->slot->tween = id;
  return id;
}

}  // namespace

engine::TweenId runSteps(const std::shared_ptr<Slot>& slot, const std::shared_ptr<engine::DisplayObject>& obj,
                         std::vector<StepMaker> steps, double loops, std::function<void()> onComplete) {
  Registry::cancelStep(*slot);
  // An empty list still cancels the previous step, but onComplete is not called.
  if (steps.empty()) return {};
  auto run = std::make_shared<Run>();
  run->slot = slot;
  run->object = obj;
  run->steps = std::move(steps);
  run->loops = loops;
  run->onComplete = std::move(onComplete);
  return startNext(run);
}

StepMaker fixedStep(engine::Props to, double time, engine::Ease easing) {
  return [to, time, easing](engine::DisplayObject&) { return Step{to, time, easing}; };
}

}  // namespace plimbTransition
