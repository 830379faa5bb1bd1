/*
 * Runs a row of tap-once objects for both child and demonstration. A tap or a demonstration step
 * spends the object's flag and starts the lesson's step, whose callback leads to finish(); that
 * counts the object and reopens the lesson, moves the walk on or tries the finale.
 */
#include "class/lesson/tap_each.hpp"

void TapEach::add(const std::shared_ptr<engine::DisplayObject>& object) {
  const size_t i = objects_.size();
  objects_.push_back(object);
  spent_.push_back(false);
  // The index is captured, not a reference, because later adds may reallocate the vectors.
  onTap(object, [this, i] { tapped(i); }, [this, i] { return !spent_[i]; });
}

std::optional<size_t> TapEach::next() const {
  for (size_t i = 0; i < objects_.size(); ++i)
    if (!spent_[i]) return i;
  return std::nullopt;
}

std::optional<Move> TapEach::nextMove() const {
  const auto i = next();
  if (phase() != LessonPhase::open || !i) return std::nullopt;
  return Move{objects_[*i], {}};
}

bool TapEach::timedFirst(size_t i, Solver who) const {
  return who == Solver::demo && options_.pace == Pace::timed && i == 0;
}

double TapEach::length(size_t i, Solver who, double voice) const {
  return voice + (timedFirst(i, who) ? options_.demoFirstTail : options_.stepTail);
}

void TapEach::tapped(size_t i) {
  spent_[i] = true;
  acknowledge(objects_[i], {.click = options_.click, .burstGroup = options_.burstGroup,
                            .burstDelay = options_.burstDelay});
  if (options_.step) options_.step(i, Solver::child, [this, i](bool done) { finish(i, Solver::child, done); });
}

void TapEach::finish(size_t i, Solver who, bool done) {
  if (options_.burstGroup) stopBurst();
  if (!done) spent_[i] = false;
  else ++done_;
  if (who == Solver::child) {
    if (done_ == objects_.size()) finishIfDone(who);
    else reopen();
    return;
  }
  if (done && i + 1 == objects_.size() && options_.demoLastUnlocks) unlockTouch();
  if (options_.pace == Pace::chained) demoFrom(i + 1);
  else finishIfDone(who);
}

// In a timed walk the last step's end and the walk's end can come in either order. Both call here,
// and the later one passes the checks; finished_ keeps the finale to one run.
void TapEach::finishIfDone(Solver who) {
  if (finished_ || done_ != objects_.size()) return;
  if (who == Solver::demo && !walkEnded_) return;
  finished_ = true;
  if (options_.finale) options_.finale(who);
  else solve(who);
}

void TapEach::demonstrate() { demoFrom(0); }

void TapEach::demoFrom(size_t from) {
  if (options_.pace == Pace::chained) {
    size_t j = from;
    while (j < objects_.size() && spent_[j]) ++j;
    if (j < objects_.size()) {
      demoStep(j);
      return;
    }
  } else if (from < objects_.size()) {
    // A spent object passes its turn on at once, without the gap.
    if (spent_[from]) demoFrom(from + 1);
    else demoStep(from);
    return;
  }
  walkEnded_ = true;
  finishIfDone(Solver::demo);
}

void TapEach::demoStep(size_t j) {
  // Spent before the step starts, so neither a tap nor the walk can take the object again.
  spent_[j] = true;
  if (options_.demoClick) click();
  if (options_.burstGroup) burst(objects_[j], options_.burstGroup, options_.demoBurstDelay);
  const double voice =
      options_.step ? options_.step(j, Solver::demo, [this, j](bool done) { finish(j, Solver::demo, done); }) : 0;
  // Counted from the step's start: a voice of 800 and a gap of 500 give the next turn at 1300 ms,
  // whether or not this step has ended.
  if (options_.pace == Pace::timed) later(voice + options_.timedGap, [this, j] { demoFrom(j + 1); });
}
