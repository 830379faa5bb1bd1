// The position teaching scenes: the things fade in over 1000 ms once the scene is on screen. A tap on a thing
// not yet heard locks, clicks and bursts every 500 ms; the panel says the position (t); the thing bobs over
// 500 + t or blinks, and fades to full alpha in 500 + t, which ends the step. After the last thing the mascot
// praises, the solve counts and 1500 ms later the walk begins.
//
// The demonstration teaches the things not yet heard, in the order they stand in the list. Chained: each step
// on the end of the one before, with the click. Timed: the first thing's step (shorter, no click), and the
// second's t + 500 after the demonstration began, or on the next frame when the first had been heard; the
// praise comes no sooner than that moment.
#include "scene/position/learn_position.hpp"

#include "class/classFunction/aspect.hpp"

namespace {

constexpr LessonRow positionLessonRow(std::string_view scene) {
  return {.scene = scene, .solveChild = 1500, .solveDemo = 1500};
}

constexpr double kFadeIn = 1000, kStepTail = 500, kTimedGap = 500;

}  // namespace

const LessonRow LearnAboveBelowRow = positionLessonRow("scene.position.learn_above_below");
const LessonRow LearnLeftRightRow = positionLessonRow("scene.position.learn_left_right");
const LessonRow LearnLeftRightMiddleRow = positionLessonRow("scene.position.learn_left_right_middle");
const LessonRow LearnTopBottomMiddleRow = positionLessonRow("scene.position.learn_top_bottom_middle");
const LessonRow LearnInsideOutsideRow = positionLessonRow("scene.position.learn_inside_outside");
// At the bookcase nothing answers a touch once the fifth thing has been heard, so the lock goes as the mascot
// praises and the lesson menu can be opened; the panels' motion is the plug-in's, ended as the scene hides.
const LessonRow LearnBookcasePositionRow{.scene = "scene.position.z_learn_position", .solveChild = 1500,
                                         .solveDemo = 1500, .lowerLockAfterSolve = true, .removeAllOnHide = true};

const LearnPositionSet kLearnAboveBelow{.row = &LearnAboveBelowRow,
                                        .topic = positionStage::Topic::aboveBelow,
                                        .panelAt = {700, 210},
                                        .demoPanelAt = engine::Point{250, 210},
                                        .demoPanelMargin = {1, 0}};
const LearnPositionSet kLearnLeftRight{.row = &LearnLeftRightRow,
                                       .topic = positionStage::Topic::leftRight,
                                       .panelAt = {400, 300},
                                       .pace = TapEach::Pace::timed,
                                       .demoBurstDelay = 0,
                                       .demoPanelAt = engine::Point{435, 190}};
const LearnPositionSet kLearnLeftRightMiddle{.row = &LearnLeftRightMiddleRow,
                                             .topic = positionStage::Topic::leftRightMiddle,
                                             .panelAt = {400, 300}};
const LearnPositionSet kLearnTopBottomMiddle{.row = &LearnTopBottomMiddleRow,
                                             .topic = positionStage::Topic::topBottomMiddle,
                                             .panelAt = {550, 230},
                                             .fadeTo = 0.8};
const LearnPositionSet kLearnInsideOutside{.row = &LearnInsideOutsideRow,
                                           .topic = positionStage::Topic::insideOutside,
                                           .panelAt = {435, 170},
                                           .panelScale = 0.5,
                                           .pace = TapEach::Pace::timed,
                                           .demoFirstFade = 200,
                                           .demoFirstBobOverSentence = true};
const LearnPositionSet kLearnBookcasePosition{.row = &LearnBookcasePositionRow,
                                              .topic = positionStage::Topic::bookcase,
                                              .panelAt = {250, 240},
                                              .fadeTo = 0.6,
                                              .demoPanelAt = engine::Point{250, 240},
                                              .demoPanelMargin = {1, 1}};

LearnPosition::LearnPosition(const LearnPositionSet& set) : LessonFrame(*set.row), set_(set) {}

void LearnPosition::buildBackdrop() {
  if (spec().bookcase()) positionStage::buildHouse(*backdrop);
  else LessonFrame::buildBackdrop();
}

void LearnPosition::build() {
  scenery = positionStage::build(*content, set_.topic, positionStage::Side::teaching);
  const bool chained = set_.pace == TapEach::Pace::chained;
  taps.setOptions({.burstGroup = stage,
                   .demoClick = chained,
                   .demoBurstDelay = set_.demoBurstDelay,
                   .pace = set_.pace,
                   .timedGap = kTimedGap,
                   .stepTail = kStepTail,
                   .demoFirstTail = set_.demoFirstFade,
                   .step = [this](size_t i, Solver who, TapEach::Done done) { return teach(i, who, done); }});
  for (const auto& t : scenery.things) taps.add(t.object);
  question.text = std::string(positionStage::kLearnQuestion);
  question.file = std::string(spec().learnFile);
}

void LearnPosition::entrance(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::did) return;
  for (const auto& t : scenery.things) move(t.object, {.alpha = set_.fadeTo}, {.time = kFadeIn});
}

void LearnPosition::onEntranceStep() {
  if (scenery.table) speaker_ = classSpeaker::addSpeaker(scenery.table, "table");
}

double LearnPosition::teach(size_t i, Solver who, TapEach::Done done) {
  const positionStage::Thing& thing = scenery.things[i];
  const bool timedFirst = taps.timedFirst(i, who);
  const bool chainedDemo = who == Solver::demo && set_.pace == TapEach::Pace::chained;

  engine::Point at = set_.panelAt;
  if ((timedFirst || chainedDemo) && set_.demoPanelAt) {
    at = *set_.demoPanelAt;
    at.x += set_.demoPanelMargin.x * classFunction::dxPosition;
    at.y += set_.demoPanelMargin.y * classFunction::dyPosition;
  }
  const std::string kind = spec().panelKind.empty() ? thing.learn : std::string(spec().panelKind);
  panel = classLearn::learnPosition(thing.learn, kind, at, set_.panelScale);
  stage->add(panel);
  const double t = panel->time;

  const double step = taps.length(i, who, t);
  // The fade starts before the blink, so the blink, which takes the alpha over, shows whole; the step's
  // length is the fade's either way.
  move(thing.tools, {.alpha = 1}, {.time = step, .onComplete = [done] { done(true); }});
  const double motion = timedFirst && set_.demoFirstBobOverSentence ? t : kStepTail + t;
  positionStage::animate(thing, spec().motion, motion);
  return t;
}

void LearnPosition::demonstrate() {
  // A timed demonstration whose first thing was heard begins with the second on the next frame.
  if (set_.pace == TapEach::Pace::timed && taps.spent(0)) later(0, [this] { taps.demonstrate(); });
  else taps.demonstrate();
}

void LearnPosition::teardown() { scenery.remove(); }

std::optional<Move> LearnPosition::nextMove() const { return taps.nextMove(); }

std::vector<std::shared_ptr<engine::DisplayObject>> LearnPosition::sideTaps() const {
  if (scenery.table) return {scenery.table};
  return {};
}

LessonFrame::Sight LearnPosition::sight() const {
  Sight s;
  if (scenery.shelf) s.shown.push_back(scenery.shelf->image);
  return s;
}

std::unique_ptr<LessonFrame> makeLearnAboveBelow() { return std::make_unique<LearnPosition>(kLearnAboveBelow); }
std::unique_ptr<LessonFrame> makeLearnLeftRight() { return std::make_unique<LearnPosition>(kLearnLeftRight); }
std::unique_ptr<LessonFrame> makeLearnLeftRightMiddle() {
  return std::make_unique<LearnPosition>(kLearnLeftRightMiddle);
}
std::unique_ptr<LessonFrame> makeLearnTopBottomMiddle() {
  return std::make_unique<LearnPosition>(kLearnTopBottomMiddle);
}
std::unique_ptr<LessonFrame> makeLearnInsideOutside() { return std::make_unique<LearnPosition>(kLearnInsideOutside); }
std::unique_ptr<LessonFrame> makeLearnBookcasePosition() {
  return std::make_unique<LearnPosition>(kLearnBookcasePosition);
}
