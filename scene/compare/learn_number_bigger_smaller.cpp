#include "scene/compare/learn_number_bigger_smaller.hpp"

const LessonRow LearnNumberBiggerSmallerRow{.scene = "scene.compare.learn_number_bigger_smaller",
                                            .solveChild = 1500,
                                            .solveDemo = 1500};

namespace {

const std::vector<int> kSlots{1, 3};
constexpr double kDim = 0.6, kFadeIn = 1000;
// A tapped numeral lights up in this + its sentence.
constexpr double kLightUp = 500;
// The demonstration's second step (or its praise) comes this long after the first numeral has lit up.
constexpr double kDemoGap = 500;

}  // namespace

LearnNumberBiggerSmaller::LearnNumberBiggerSmaller(std::optional<std::vector<int>> values)
    : NumeralLesson(LearnNumberBiggerSmallerRow, Roles::pair, kSlots, std::move(values)) {}

void LearnNumberBiggerSmaller::build() {
  buildNumerals(0);
  taps.setOptions({.burstGroup = stage,
                   .pace = TapEach::Pace::timed,
                   .timedGap = kDemoGap,
                   .stepTail = kLightUp,
                   .step = [this](size_t i, Solver who, TapEach::Done done) { return teach(i, who, done); }});
  for (const auto& n : numerals) taps.add(n.picture);
  question.text = "Let's compare 2 numbers.";
  question.file = "voice_learn_number_bigger_smaller";
}

void LearnNumberBiggerSmaller::entrance(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::did) fadeNumerals(kDim, kFadeIn);
}

double LearnNumberBiggerSmaller::teach(size_t i, Solver who, TapEach::Done done) {
  const double t = explain(i);
  // The demonstration lights the left numeral in the sentence's length alone; every other lighting-up takes
  // 500 ms more.
  move(numerals[i].picture, {.alpha = 1}, {.time = taps.length(i, who, t), .onComplete = [done] { done(true); }});
  return t;
}

void LearnNumberBiggerSmaller::demonstrate() { taps.demonstrate(); }

std::optional<Move> LearnNumberBiggerSmaller::nextMove() const { return taps.nextMove(); }

std::unique_ptr<LessonFrame> makeLearnNumberBiggerSmaller() { return std::make_unique<LearnNumberBiggerSmaller>(); }
