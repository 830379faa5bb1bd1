// The position quizzes: the things fade in over 1000 ms once the scene is on screen. A tap locks, clicks,
// says the thing's sentence (t), bursts every 500 ms and bobs over t or blinks; t later the burst stops and the
// tap is judged. The demonstration explains the asked thing without the click and, 500 + t later, dims the
// others and praises; it never counts. At the bookcase the hearts come every 200 ms, and the demonstration
// clicks and keeps its thing still.
#include "scene/position/find_position.hpp"

#include "engine/random.hpp"

namespace {

// Being constexpr and given literals, it lets the rows below be initialised before any dynamic
// initialiser runs. They differ in the scene name alone.
constexpr LessonRow positionQuizRow(std::string_view scene) {
  return {.scene = scene, .solveChild = 1500, .solveDemo = 1500};
}

constexpr double kFadeIn = 1000, kDim = 0.5, kDimTime = 500, kDemoPause = 500;

}  // namespace

const LessonRow FindAboveBelowRow = positionQuizRow("scene.position.find_above_below");
const LessonRow FindLeftRightRow = positionQuizRow("scene.position.find_left_right");
const LessonRow FindLeftRightMiddleRow = positionQuizRow("scene.position.find_left_right_middle");
const LessonRow FindTopBottomMiddleRow = positionQuizRow("scene.position.find_top_bottom_middle");
const LessonRow FindInsideOutsideRow = positionQuizRow("scene.position.find_inside_outside");
const LessonRow FindBookcasePositionRow = positionQuizRow("scene.position.z_find_position_chualam");

// A set names only what departs from the struct's defaults: this one keeps the 500 ms burst delay
// for tap and demonstration, the full sentence, and a demonstration that moves without a click.
const FindPositionSet kFindAboveBelow{.row = &FindAboveBelowRow, .topic = positionStage::Topic::aboveBelow};
const FindPositionSet kFindLeftRight{.row = &FindLeftRightRow, .topic = positionStage::Topic::leftRight};
const FindPositionSet kFindLeftRightMiddle{.row = &FindLeftRightMiddleRow,
                                           .topic = positionStage::Topic::leftRightMiddle};
const FindPositionSet kFindTopBottomMiddle{.row = &FindTopBottomMiddleRow,
                                           .topic = positionStage::Topic::topBottomMiddle};
const FindPositionSet kFindInsideOutside{.row = &FindInsideOutsideRow, .topic = positionStage::Topic::insideOutside,
                                         .demoBurstDelay = 0};
const FindPositionSet kFindBookcasePosition{.row = &FindBookcasePositionRow,
                                            .topic = positionStage::Topic::bookcase,
                                            .burstDelay = 0,
                                            .demoBurstDelay = 0,
                                            .saysPlaceOnly = true,
                                            .demoClicks = true,
                                            .demoMoves = false};

// set_ is a reference, so the set must outlive the lesson, as the constants above do. The row
// comes from the same set, which keeps a topic and its scene paired.
FindPosition::FindPosition(const FindPositionSet& set, std::optional<int> asked)
    : LessonFrame(*set.row), set_(set), fixedAsk_(asked) {}

void FindPosition::buildBackdrop() {
  if (spec().bookcase()) positionStage::buildHouse(*backdrop);
  else LessonFrame::buildBackdrop();
}

void FindPosition::build() {
  scenery = positionStage::build(*content, set_.topic, positionStage::Side::quiz);
  // The draw is made even when fixedAsk_ then replaces it. A fixed index is used unchecked, so the
  // caller must keep it between 1 and the number of things.
  asked = int(engine::random(1, int64_t(scenery.things.size())));
  if (fixedAsk_) asked = *fixedAsk_;
  for (size_t i = 0; i < scenery.things.size(); ++i) {
    // asked counts from 1 and i from 0: with asked 3, things[2] is the one right answer. The tap
    // handler captures the index, not the thing.
    scenery.things[i].isCorrect = int(i) + 1 == asked;
    onTap(scenery.things[i].object, [this, i] { tapped(i); });
  }
  // The places and the things must share one order, because the same index picks the question here
  // and the thing it asks about.
  const positionStage::Place& place = spec().places[size_t(asked) - 1];
  question.text = std::string(place.question);
  question.file = std::string(place.file);
}

void FindPosition::entrance(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::did) return;
  for (const auto& t : scenery.things) move(t.object, {.alpha = 1}, {.time = kFadeIn});
}

void FindPosition::onEntranceStep() {
  if (scenery.table) speaker_ = classSpeaker::addSpeaker(scenery.table, "table");
}

// The returned length paces the whole answer: callers time the motion and what follows by it, so
// the sentence has to start before either is set up.
double FindPosition::explain(const positionStage::Thing& thing) {
  if (set_.saysPlaceOnly) return say("position", thing.learn);
  return say(positionStage::quizSentence(thing));
}

// Right and wrong things take the same path up to judgeAfter. A sentence of 1200 ms gives 1200 ms
// to the motion and puts the judgement 1200 ms later; dimOthers is handed over for a right answer.
void FindPosition::tapped(size_t i) {
  const positionStage::Thing& thing = scenery.things[i];
  acknowledge(thing.object, {.burstGroup = stage, .burstDelay = set_.burstDelay});
  sentence = explain(thing);
  positionStage::animate(thing, motion(), sentence);
  judgeAfter(sentence, thing.isCorrect, [this, i] { dimOthers(i); });
}

void FindPosition::dimOthers(size_t i) {
  for (size_t j = 0; j < scenery.things.size(); ++j)
    if (j != i) move(scenery.things[j].object, {.alpha = kDim}, {.time = kDimTime});
}

// Goes to answerAfter without judging, since the thing is picked through asked. A 1200 ms sentence
// puts the dimming at 500 + 1200 = 1700 ms.
void FindPosition::demonstrate() {
  const size_t i = size_t(asked) - 1;
  const positionStage::Thing& thing = scenery.things[i];
  if (set_.demoClicks) click();
  burst(thing.object, stage, set_.demoBurstDelay);
  sentence = explain(thing);
  if (set_.demoMoves) positionStage::animate(thing, motion(), sentence);
  answerAfter(kDemoPause + sentence, [this, i] { dimOthers(i); });
}

void FindPosition::teardown() { scenery.remove(); }

// The thing is indexed before tapWhileOpen is entered, so build must have filled the list even
// when no move is open.
std::optional<Move> FindPosition::nextMove() const { return tapWhileOpen(scenery.things[size_t(asked) - 1].object); }

// Takes the first thing that was not asked: the second one when asked is 1, otherwise the first.
std::optional<Move> FindPosition::wrongMove() const {
  if (phase() != LessonPhase::open) return std::nullopt;
  for (const auto& t : scenery.things)
    if (!t.isCorrect) return Move{t.object, {}};
  return std::nullopt;
}

std::vector<std::shared_ptr<engine::DisplayObject>> FindPosition::sideTaps() const {
  if (scenery.table) return {scenery.table};
  return {};
}

// judged is left empty, and a topic whose scenery has no shelf reports nothing at all.
LessonFrame::Sight FindPosition::sight() const {
  Sight s;
  if (scenery.shelf) s.shown.push_back(scenery.shelf->image);
  return s;
}

std::unique_ptr<LessonFrame> makeFindAboveBelow() { return std::make_unique<FindPosition>(kFindAboveBelow); }
std::unique_ptr<LessonFrame> makeFindLeftRight() { return std::make_unique<FindPosition>(kFindLeftRight); }
std::unique_ptr<LessonFrame> makeFindLeftRightMiddle() {
  return std::make_unique<FindPosition>(kFindLeftRightMiddle);
}
std::unique_ptr<LessonFrame> makeFindTopBottomMiddle() {
  return std::make_unique<FindPosition>(kFindTopBottomMiddle);
}
std::unique_ptr<LessonFrame> makeFindInsideOutside() { return std::make_unique<FindPosition>(kFindInsideOutside); }
std::unique_ptr<LessonFrame> makeFindBookcasePosition() {
  return std::make_unique<FindPosition>(kFindBookcasePosition);
}
