// Tap each object once; the demonstration finishes the rest. Every object takes one step: a tap spends its
// flag, raises the lock, clicks and starts the hearts, then the lesson's own step runs and reports at its end
// whether the object is done (a refused one gets its flag back). Each done object is counted; the lesson
// opens again after each, and after the last comes the lesson's finale (the solve unless the lesson gives
// another; a row that lowers the lock after the solve has the frame lower it there).
//
// The demonstration walks the objects in the order they were added, skips those done, and steps the rest
// without the click (unless the lesson plays it), with hearts every 200 ms unless the lesson gives a pace:
// - chained: each step starts when the one before has ended; the finale follows the last step's end;
// - timed: object k's turn comes a fixed gap after the end of the voice of the object before it (its step's
//   returned length), or at once when that object was already done; past the last object the walk has
//   ended. The finale comes once the walk has ended and every step has ended: so never sooner than the turn
//   the last object, done by the child, would have had.
// Where the lesson says so, the demonstration's step on the last object lowers the lock as it ends, as a
// child's step does (a demonstration that ends on an earlier object leaves it raised).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "class/lesson/lesson_helper.hpp"

class TapEach : public LessonHelper {
 public:
  // Ends a step: true when the object is done, false when it was refused and may be tapped again.
  using Done = std::function<void(bool done)>;
  // The lesson's step for object i: starts it, calls done when it has ended, and returns the length of its
  // voice (a timed demonstration gives the next object its turn the gap after it).
  using Step = std::function<double(size_t i, Solver who, Done done)>;

  enum class Pace { chained, timed };
  struct Options {
    std::shared_ptr<engine::Group> burstGroup;  // where the hearts fly; none: no hearts
    double burstDelay = 500;                    // ms between the child's bursts
    bool click = true;                          // the child's tap clicks
    bool demoClick = false;                     // the demonstration clicks too
    double demoBurstDelay = 0;                  // 0: every 200 ms
    Pace pace = Pace::chained;
    double timedGap = 500;  // timed: ms from the end of a step's voice to the next object's turn
    // How long a step lasts beyond its voice (what length() gives the lesson for its transition)...
    double stepTail = 500;
    // ...but a timed demonstration's first step, which lasts its voice and this.
    double demoFirstTail = 0;
    // The demonstration's step on the last object lowers the lock as it ends.
    bool demoLastUnlocks = false;
    Step step;
    // After the last object: solve(who) when none is given.
    std::function<void(Solver who)> finale;
  };

  using LessonHelper::LessonHelper;

  void setOptions(Options options) { options_ = std::move(options); }
  // Adds an object: a tap on it, while its flag is unspent, takes its step.
  void add(const std::shared_ptr<engine::DisplayObject>& object);
  // The idle demonstration: the objects not done, in the order they were added.
  void demonstrate();

  // The first object not yet done (nor under way), in the order added.
  std::optional<size_t> next() const;
  // The test oracle: a tap on that object while the lesson is open.
  std::optional<Move> nextMove() const;
  // How long the step on object i lasts, given its voice's length (see stepTail).
  double length(size_t i, Solver who, double voice) const;
  // Whether that step is a timed demonstration's first.
  bool timedFirst(size_t i, Solver who) const;
  size_t doneCount() const { return done_; }
  size_t size() const { return objects_.size(); }
  bool spent(size_t i) const { return spent_[i]; }
  const std::shared_ptr<engine::DisplayObject>& object(size_t i) const { return objects_[i]; }

 private:
  void tapped(size_t i);
  void finish(size_t i, Solver who, bool done);
  // Chained: steps the first object not done from `from` on. Timed: object `from`'s turn.
  void demoFrom(size_t from);
  void demoStep(size_t i);
  // The finale, once every object is done (and, in a demonstration, its walk has ended).
  void finishIfDone(Solver who);

  Options options_;
  std::vector<std::shared_ptr<engine::DisplayObject>> objects_;
  std::vector<bool> spent_;
  size_t done_ = 0;
  bool walkEnded_ = false;
  bool finished_ = false;
};
