/*
 * Takes the right objects one by one, for the child in tap order or for the demonstration by
 * index. An object is marked in taken_ before its take step starts, so it cannot be taken twice,
 * while count_ rises only when that step calls back. Reaching n leads through finish to the
 * frame's solve.
 */
#include "class/lesson/find_every.hpp"

FindEvery::FindEvery(LessonFrame& frame, size_t objects, Rules rules)
    : LessonHelper(frame), rules_(std::move(rules)), taken_(objects, false) {}

void FindEvery::tap(size_t i) {
  if (i >= taken_.size() || taken_[i] || count_ >= rules_.n) return;
  if (!isRight(i)) {
    if (rules_.wrong) rules_.wrong(i);
    else reopen();
    return;
  }
  taken_[i] = true;
  rules_.take(i, Solver::child, [this] {
    ++count_;
    if (count_ >= rules_.n) finish(Solver::child);
    else reopen();
  });
}

void FindEvery::demonstrate() { visit(0); }

void FindEvery::visit(size_t from) {
  size_t i = from;
  while (count_ < rules_.n && i < taken_.size() && (taken_[i] || !isRight(i))) ++i;
  if (count_ >= rules_.n || i >= taken_.size()) {
    // Reached also when the right objects run out before n, so the demonstration still ends the
    // lesson.
    finish(Solver::demo);
    return;
  }
  taken_[i] = true;
  rules_.take(i, Solver::demo, [this, i] {
    ++count_;
    // Continuing at i + 1 misses nothing: the objects up to i are taken or not right.
    visit(i + 1);
  });
}

void FindEvery::finish(Solver who) {
  if (rules_.beforePraise) rules_.beforePraise(who, [this, who] { solve(who, rules_.atPraiseEnd); });
  else solve(who, rules_.atPraiseEnd);
}

std::optional<size_t> FindEvery::nextRight() const {
  for (size_t i = 0; i < taken_.size(); ++i)
    if (!taken_[i] && isRight(i)) return i;
  return std::nullopt;
}

std::optional<size_t> FindEvery::firstWrong() const {
  for (size_t i = 0; i < taken_.size(); ++i)
    if (!taken_[i] && !isRight(i)) return i;
  return std::nullopt;
}

std::optional<Move> FindEvery::nextMove(const ObjectAt& at, bool intoCart) const {
  const auto i = nextRight();
  if (phase() != LessonPhase::open || !i) return std::nullopt;
  return Move{at(*i), {}, intoCart};
}

std::optional<Move> FindEvery::wrongMove(const ObjectAt& at) const {
  const auto i = firstWrong();
  if (phase() != LessonPhase::open || !i) return std::nullopt;
  return Move{at(*i), {}};
}
