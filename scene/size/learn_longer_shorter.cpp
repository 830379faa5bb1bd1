// The teaching lesson of length: the things fade in over 1000 ms once the scene is on screen. A tap spends
// the thing, clicks, bursts every 500 ms and says "this is the longer (shorter) item" (t); the thing goes to
// alpha 0.8 in 500 + t, then its burst stops and the lock is lowered, also after the second, while the
// mascot praises.
#include "scene/size/learn_longer_shorter.hpp"

using lengthThing::Kind;

const LessonRow LearnLongerShorterRow{.scene = "scene.size.learn_longer_shorter",
                                      .solveChild = 1500,
                                      .solveDemo = 1500,
                                      .lowerLockAfterSolve = true};

const lengthThing::PairRule LearnLongerShorter::kRule{
    .lengthFrom = 45, .lengthTo = 60, .shorterFrom = 10, .shorterTo = 25,
    .kinds = {Kind::ruler, Kind::pencil, Kind::bread, Kind::crayon, Kind::eraser}};

namespace {

constexpr double kFadeIn = 1000, kExplained = 0.8;
// A named thing fades in this + its voice; so does the demonstration's second, while its first takes only
// the voice.
constexpr double kFade = 500;
// The demonstration's second step (or its praise) comes this long after the first thing has faded.
constexpr double kDemoGap = 500;

}  // namespace

LearnLongerShorter::LearnLongerShorter(std::optional<lengthThing::PairDraw> pair)
    : LessonFrame(LearnLongerShorterRow), fixed_(pair) {}

void LearnLongerShorter::build() {
  things = lengthThing::lay(*content, fixed_ ? *fixed_ : lengthThing::drawPair(kRule));
  taps.setOptions({.burstGroup = stage,
                   .demoBurstDelay = 500,
                   .pace = TapEach::Pace::timed,
                   .timedGap = kDemoGap,
                   .stepTail = kFade,
                   .demoLastUnlocks = true,
                   .step = [this](size_t i, Solver who, TapEach::Done done) { return teach(i, who, done); }});
  for (const auto& t : things) taps.add(t.group);
  question.text = "Let's compare the length.";
  question.file = "voice_learn_longer_shorter";
}

void LearnLongerShorter::entrance(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::did) return;
  for (const auto& t : things) move(t.group, {.alpha = 1}, {.time = kFadeIn});
}

double LearnLongerShorter::teach(size_t i, Solver who, TapEach::Done done) {
  things[i].isClick = false;
  const double t = say("learns", "this_is_the_" + things[i].learn + "_item");
  move(things[i].group, {.alpha = kExplained}, {.time = taps.length(i, who, t), .onComplete = [done] { done(true); }});
  return t;
}

void LearnLongerShorter::demonstrate() { taps.demonstrate(); }

LessonFrame::Sight LearnLongerShorter::sight() const {
  Sight s;
  for (const auto& t : things) s.judged.push_back(t.group);
  return s;
}

void LearnLongerShorter::teardown() {
  for (auto& t : things) t.group->remove();
}

std::optional<Move> LearnLongerShorter::nextMove() const { return taps.nextMove(); }

std::unique_ptr<LessonFrame> makeLearnLongerShorter() { return std::make_unique<LearnLongerShorter>(); }
