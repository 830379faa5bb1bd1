// The length quizzes: the things fade in over 1000 ms once the scene is on screen. A tap locks, clicks, says
// the thing's sentence (t) and bursts every 500 ms; t later the burst stops and the tap is judged. The
// demonstration explains the asked thing without the click and, 500 + t later, fades the other out and
// praises; it never counts.
#include "scene/size/find_longer_shorter.hpp"

#include "class/classFunction/names.hpp"
#include "engine/random.hpp"

using lengthThing::Kind;

namespace {

constexpr LessonRow lengthQuizRow(std::string_view scene) {
  return {.scene = scene, .solveChild = 1500, .solveDemo = 1500};
}

// Times are in milliseconds. fadeOther uses kFade for both endings: the child's right tap takes
// the other thing to kDim, the demonstration takes it to 0.
constexpr double kFadeIn = 1000, kDim = 0.5, kFade = 500, kDemoPause = 500;

}  // namespace

const LessonRow FindLongerShorterRow = lengthQuizRow("scene.size.find_longer_shorter");
const LessonRow FindMoreLongerShorterRow = lengthQuizRow("scene.size.find_more_longer_shorter");

// Lengths count in tens of pixels: a longer thing of 45 is 450 px, and a difference of 20 leaves
// the shorter one 250 px.
const LengthQuizSet kFindLongerShorter{
    .row = &FindLongerShorterRow,
    .rule = {.lengthFrom = 45, .lengthTo = 60, .shorterFrom = 10, .shorterTo = 20,
             .kinds = {Kind::ruler, Kind::pencil, Kind::bread, Kind::crayon, Kind::eraser}, .rowsDrawn = true},
    .text = {"Which one is longer?", "Which one is shorter?"},
    .file = {"voice_find_longer_shorter1", "voice_find_longer_shorter2"}};

// twoKinds goes together with namesThings: the sentence says each thing's name, where the other
// quiz says "one".
const LengthQuizSet kFindMoreLongerShorter{
    .row = &FindMoreLongerShorterRow,
    .rule = {.lengthFrom = 40, .lengthTo = 50, .shorterFrom = 10, .shorterTo = 20,
             .kinds = {Kind::ruler, Kind::pencil, Kind::bread, Kind::crayon}, .twoKinds = true,
             .rowsDrawn = true},
    .namesThings = true,
    .text = {"Find the longer item.", "Find the shorter item."},
    .file = {"voice_find_more_longer_shorter1", "voice_find_more_longer_shorter2"}};

// The set is kept by reference and its row is read at once, so row must be non-null and the set
// must outlive the lesson.
FindLongerShorter::FindLongerShorter(const LengthQuizSet& set, std::optional<lengthThing::PairDraw> pair,
                                     std::optional<int> asked)
    : LessonFrame(*set.row), set_(set), fixedPair_(pair), fixedAsk_(asked) {}

void FindLongerShorter::build() {
  things = lengthThing::lay(*content, fixedPair_ ? *fixedPair_ : lengthThing::drawPair(set_.rule));
  // The draw is made even when the question is fixed, and is then overwritten.
  asked = int(engine::random(1, 2));
  if (fixedAsk_) asked = *fixedAsk_;
  for (size_t i = 0; i < things.size(); ++i) {
    // Correctness goes by position, so things must hold the longer first and the shorter second.
    // With asked = 2, index 0 gives 1 == 2, false, and index 1 gives 2 == 2, true.
    things[i].isCorrect = int(i) + 1 == asked;
    onTap(things[i].group, [this, i] { tapped(i); });
  }
  question.text = set_.text[asked - 1];
  question.file = set_.file[asked - 1];
}

void FindLongerShorter::entrance(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::did) return;
  for (const auto& t : things) move(t.group, {.alpha = 1}, {.time = kFadeIn});
}

std::vector<classLearn::Piece> FindLongerShorter::explanation(const lengthThing::Thing& t) const {
  if (set_.namesThings)
    return {{"learns", "this"}, {t.cate, classFunction::changeSingularPluralNameAudio(t.name)},
            {"learns", "is_" + t.learn}};
  return {{"learns", "this"}, {"learns", "one"}, {"learns", "is_" + t.learn}};
}

void FindLongerShorter::tapped(size_t i) {
  acknowledge(things[i].group, {.burstGroup = stage});
  // The sentence's length is the whole wait before judging: a sentence of 2000 ms is judged at
  // 2000, while the demonstration answers at 2500.
  const double t = say(explanation(things[i]));
  judgeAfter(t, things[i].isCorrect, [this, i] { fadeOther(i, kDim); });
}

void FindLongerShorter::fadeOther(size_t i, double alpha) {
  for (size_t j = 0; j < things.size(); ++j)
    if (j != i) move(things[j].group, {.alpha = alpha}, {.time = kFade});
}

void FindLongerShorter::demonstrate() {
  // asked counts from 1 and things from 0, hence the subtraction.
  const size_t i = size_t(asked) - 1;
  burst(things[i].group, stage);
  const double t = say(explanation(things[i]));
  answerAfter(kDemoPause + t, [this, i] { fadeOther(i, 0); });
}

std::optional<Move> FindLongerShorter::nextMove() const { return tapWhileOpen(things[size_t(asked) - 1].group); }

std::optional<Move> FindLongerShorter::wrongMove() const {
  // The search below looks at correctness alone, so the phase is tested first and no move is
  // offered while the lesson is locked.
  if (phase() != LessonPhase::open) return std::nullopt;
  for (const auto& t : things)
    if (!t.isCorrect) return Move{t.group, {}};
  return std::nullopt;
}

// No pair or question is passed, so each visit draws its own. The set is a namespace-scope
// constant, which keeps the lesson's reference valid.
std::unique_ptr<LessonFrame> makeFindLongerShorter() { return std::make_unique<FindLongerShorter>(kFindLongerShorter); }
std::unique_ptr<LessonFrame> makeFindMoreLongerShorter() {
  return std::make_unique<FindLongerShorter>(kFindMoreLongerShorter);
}
