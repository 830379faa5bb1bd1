// Find every thing of a kind: N objects must be taken out of many. A right tap takes one (the lesson's take
// step); a wrong tap gets the lesson's wrong step and the object stays where it is, still to be tapped.
// After the N-th the lesson celebrates, after a step of its own where it has one. The demonstration visits
// the objects in creation order and takes the right ones left, one after another, until N is reached.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "class/lesson/lesson_helper.hpp"

class FindEvery : public LessonHelper {
 public:
  struct Rules {
    int n = 1;                                 // how many to take
    std::function<bool(size_t)> isRight;       // whether object i is of the kind (none: every object is)
    // Takes object i for the child or the demonstration; calls `taken` when its step has ended.
    std::function<void(size_t i, Solver who, std::function<void()> taken)> take;
    // The wrong step of object i; it ends by opening the lesson again (reopen).
    std::function<void(size_t i)> wrong;
    // Before the praise (a pause, a sentence); calls `praise` when done. None: the praise comes at once.
    std::function<void(Solver who, std::function<void()> praise)> beforePraise;
    // When the praise has been said, before the count (a word spelled out); none: nothing more.
    std::function<void()> atPraiseEnd;
  };

  FindEvery(LessonFrame& frame, size_t objects, Rules rules);

  // The child tapped object i (the tap gate let it through): take it, or the wrong step.
  void tap(size_t i);
  // The idle demonstration: takes the right objects left, in order, until N; then the demonstration's solve.
  void demonstrate();

  // Objects taken so far (their steps ended).
  int count() const { return count_; }
  int n() const { return rules_.n; }
  // Whether object i has been taken, or is being taken.
  bool taken(size_t i) const { return i < taken_.size() && taken_[i]; }
  bool isRight(size_t i) const { return !rules_.isRight || rules_.isRight(i); }
  // The object the demonstration would take next: the first right one not taken.
  std::optional<size_t> nextRight() const;
  // The first object not taken that is not of the kind.
  std::optional<size_t> firstWrong() const;

  // The test oracle's moves, read off these fields: a tap on the object the demonstration would take next
  // (flying into the mascot's cart where the lesson's take does), or on the first wrong one; nothing unless
  // the lesson is open. at(i) is the display object the child taps for object i.
  using ObjectAt = std::function<std::shared_ptr<engine::DisplayObject>(size_t)>;
  std::optional<Move> nextMove(const ObjectAt& at, bool intoCart = false) const;
  std::optional<Move> wrongMove(const ObjectAt& at) const;

 private:
  void visit(size_t from);
  void finish(Solver who);

  Rules rules_;
  std::vector<bool> taken_;
  int count_ = 0;
};
