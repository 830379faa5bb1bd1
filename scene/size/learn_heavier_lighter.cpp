// A piece's step: the hearts, its voice (t) and the hop; it dims to 0.7 over 500 + t, which ends the step. The
// demonstration explains the pieces not yet heard, piece 1 first: its dimming lasts only t, and piece 2 follows
// t + 500 after the start (at once when piece 1 had been heard); the praise comes no sooner than
// that, and the step on piece 2 lowers the lock as it ends, as the child's does.
#include "scene/size/learn_heavier_lighter.hpp"

namespace {
constexpr double kExplained = 0.7, kTail = 500;
}

const LessonRow LearnHeavierLighterRow{.scene = "scene.size.learn_heavier_lighter",
                                       .solveChild = 1500,
                                       .solveDemo = 1500,
                                       .lowerLockAfterSolve = true};

LearnHeavierLighter::LearnHeavierLighter(weightBalance::Draw draw)
    : WeightLesson(LearnHeavierLighterRow, weightBalance::Kind::teaching, draw) {}

void LearnHeavierLighter::buildLesson() {
  taps.setOptions({.pace = TapEach::Pace::timed,
                   .timedGap = kTail,
                   .stepTail = kTail,
                   .demoLastUnlocks = true,
                   .step = [this](size_t i, Solver who, TapEach::Done done) { return step(i, who, done); }});
  for (const auto& p : pieces) taps.add(p.picture);
  question.text = "Let's compare the weight.";
  question.file = "voice_learn_heavier_lighter";
}

double LearnHeavierLighter::step(size_t i, Solver who, TapEach::Done done) {
  const double t = explain(i);
  move(pieces[i].picture, {.alpha = kExplained}, {.time = taps.length(i, who, t), .onComplete = [this, done] {
         stopBurst();
         done(true);
       }});
  return t;
}

void LearnHeavierLighter::demonstrate() { taps.demonstrate(); }

std::optional<Move> LearnHeavierLighter::nextMove() const { return taps.nextMove(); }

LessonFrame::Sight LearnHeavierLighter::sight() const {
  Sight s;
  for (const auto& p : pieces) s.judged.push_back(p.picture);
  return s;
}

std::unique_ptr<LessonFrame> makeLearnHeavierLighter() { return std::make_unique<LearnHeavierLighter>(); }
