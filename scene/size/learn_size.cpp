// The teaching lessons of height and size: the things fade in over 1000 ms once the scene is on screen. A tap
// spends the thing, clicks, bursts every 500 ms and says "this is the taller item" (T) while the thing turns to
// its step alpha over 500 + T; then the lesson opens again, or after the second the mascot praises with the
// lock lowered. The demonstration explains the left thing over T and the right one T + 500 later over 500 + T;
// it never counts.
#include "scene/size/learn_size.hpp"

#include <string>
#include <vector>

#include "class/lesson/backing.hpp"
#include "class/lesson/draw.hpp"

namespace {

constexpr LessonRow teachingRow(std::string_view scene) {
  return {.scene = scene, .solveChild = 1500, .solveDemo = 1500,
          .lowerLockAfterSolve = true};
}

constexpr double kFadeIn = 1000;
// A child's step turns the thing over this + T; so does the demonstration's step on the right thing.
constexpr double kTurn = 500;
// The demonstration's next step comes this long after the length of the one before.
constexpr double kDemoGap = 500;

constexpr double kLeft = 250, kRight = 550;
constexpr double kBaseLine = 400, kCentreY = 280;
constexpr double kSmall = 0.5, kBig = 0.7;
const std::vector<std::string> kSizeCategories{"clothes", "toys"};

}  // namespace

const LessonRow LearnTallerShorterRow = teachingRow("scene.size.learn_taller_shorter");
const LessonRow LearnSmallerBiggerRow = teachingRow("scene.size.learn_smaller_bigger");

const LearnSizeSet kLearnTallerShorter{.row = &LearnTallerShorterRow, .height = true,
                                       .text = "Let's compare the height.", .file = "voice_learn_taller_shorter",
                                       .entranceAlpha = 1, .stepAlpha = 0.8};
const LearnSizeSet kLearnSmallerBigger{.row = &LearnSmallerBiggerRow, .height = false,
                                       .text = "Let's compare the size.", .file = "voice_learn_smaller_bigger",
                                       .entranceAlpha = 0.8, .stepAlpha = 1};

LearnSize::LearnSize(const LearnSizeSet& set) : LessonFrame(*set.row), set_(set) {}

void LearnSize::build() {
  if (set_.height) {
    std::vector<sizeThings::HeightKind> kinds = sizeThings::heightKinds();
    const sizeThings::HeightKind kind = lessonDraw::takeRandom(kinds);
    things[0] = sizeThings::newHeightPicture(*content, kind, true, kLeft, kBaseLine);
    things[0].learn = "taller";
    things[1] = sizeThings::newHeightPicture(*content, kind, false, kRight, kBaseLine);
    things[1].learn = "shorter";
  } else {
    std::vector<std::string> categories = kSizeCategories;
    const std::string cate = lessonDraw::takeRandom(categories);
    const auto item = dataImage::getItemFromCate(cate);
    things[0] = sizeThings::newSizeCopy(*content, *item, kSmall, kLeft, kCentreY);
    things[0].learn = "smaller";
    things[1] = sizeThings::newSizeCopy(*content, *item, kBig, kRight, kCentreY);
    things[1].learn = "bigger";
  }
  for (auto& t : things) {
    t.object->setAlpha(0);
    lessonKit::backThing(t.object);
    taps.add(t.object);
  }
  taps.setOptions({.burstGroup = stage,
                   .pace = TapEach::Pace::timed,
                   .timedGap = kDemoGap,
                   .stepTail = kTurn,
                   .demoLastUnlocks = true,
                   .step = [this](size_t i, Solver who, TapEach::Done done) { return explain(i, who, done); }});
  question.text = std::string(set_.text);
  question.file = std::string(set_.file);
}

void LearnSize::entrance(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::did) return;
  for (const auto& t : things) move(t.object, {.alpha = set_.entranceAlpha}, {.time = kFadeIn});
}

double LearnSize::explain(size_t i, Solver who, TapEach::Done done) {
  things[i].isClick = false;
  const double t = say("learns", sizeThings::teachingVoice(things[i].learn));
  // The demonstration turns the left thing over the sentence alone.
  move(things[i].object, {.alpha = set_.stepAlpha},
       {.time = taps.length(i, who, t), .onComplete = [done = std::move(done)] { done(true); }});
  return t;
}

void LearnSize::teardown() {
  for (auto& t : things)
    if (t.object) t.object->remove();
}

std::optional<Move> LearnSize::nextMove() const { return taps.nextMove(); }

LessonFrame::Sight LearnSize::sight() const {
  Sight s;
  for (const auto& t : things)
    if (t.object) s.judged.push_back(t.object);
  return s;
}

std::unique_ptr<LessonFrame> makeLearnTallerShorter() { return std::make_unique<LearnSize>(kLearnTallerShorter); }
std::unique_ptr<LessonFrame> makeLearnSmallerBigger() { return std::make_unique<LearnSize>(kLearnSmallerBigger); }
