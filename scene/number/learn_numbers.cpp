// Three numerals on a board: a tapped numeral is said and turns from alpha 0.5 to solid in 500 ms + its clip.
// The demonstration says those not yet tapped, in the order they were made, with hearts every 200 ms.
#include "scene/number/learn_numbers.hpp"

#include <string>

#include "class/lesson/backing.hpp"
#include "class/lesson/draw.hpp"
#include "engine/random.hpp"

const LessonRow LearnNumbersRow{.scene = "scene.number.learn_numbers",
                                .solveChild = 3000,
                                .solveDemo = 3000,
                                .lowerLockAfterSolve = true};

namespace {

// The board stands a little lower and a twentieth shorter than its picture, so that its frame clears the question
// bar while the numerals keep their places.
constexpr double kBoardX = 400, kBoardY = 241, kBoardXScale = 1.1, kBoardYScale = 0.95;
const std::vector<engine::Point> kPlaces{{160, 220}, {400, 220}, {640, 220}};
constexpr double kPale = 0.5, kNumeralScale = 0.7;
// A numeral turns solid in this + its clip.
constexpr double kFade = 500;

}  // namespace

LearnNumbers::LearnNumbers(std::optional<std::array<int, 3>> values)
    : LessonFrame(LearnNumbersRow), values_(values) {}

void LearnNumbers::build() {
  board = engine::newImage(content.get(), "images/scene/other/board.png");
  board->name = "board";
  board->setPosition(kBoardX, kBoardY);
  board->setScale(kBoardXScale, kBoardYScale);

  std::vector<int> unused;
  for (int v = 0; v <= 10; ++v) unused.push_back(v);
  std::vector<engine::Point> places = kPlaces;
  for (size_t i = 0; i < numerals.size(); ++i) {
    Numeral& nm = numerals[i];
    nm.number = lessonDraw::takeRandom(unused);
    if (values_) nm.number = (*values_)[i];
    const engine::Point at = lessonDraw::takeRandom(places);
    nm.picture = engine::newImage(content.get(), "images/number/" + std::to_string(nm.number) + ".png");
    nm.picture->name = "numeral" + std::to_string(i + 1);
    nm.picture->setPosition(at.x, at.y);
    nm.picture->setScale(kNumeralScale);
    nm.picture->setAlpha(kPale);
    lessonKit::backThing(nm.picture);
  }

  taps.setOptions({.burstGroup = content,
                   .step = [this](size_t i, Solver, TapEach::Done done) { return teach(i, done); }});
  for (const auto& nm : numerals) taps.add(nm.picture);

  question.text = "Let's learn these numbers.";
  question.file = "voice_learn_numbers";
}

void LearnNumbers::onEntranceStep() { speaker_ = classSpeaker::addSpeaker(board, "board"); }

double LearnNumbers::teach(size_t i, TapEach::Done done) {
  const double t = say("numbers", std::to_string(numerals[i].number));
  move(numerals[i].picture, {.alpha = 1}, {.time = kFade + t, .onComplete = [done] { done(true); }});
  return t;
}

void LearnNumbers::demonstrate() { taps.demonstrate(); }

void LearnNumbers::teardown() {
  if (board) board->remove();
  for (const auto& nm : numerals)
    if (nm.picture) nm.picture->remove();
}

std::optional<Move> LearnNumbers::nextMove() const { return taps.nextMove(); }

LessonFrame::Sight LearnNumbers::sight() const {
  Sight s;
  if (board) s.shown.push_back(board);
  for (const auto& nm : numerals) s.shown.push_back(nm.picture);
  s.judged = s.shown;
  return s;
}

std::unique_ptr<LessonFrame> makeLearnNumbers() { return std::make_unique<LearnNumbers>(); }
