/*
 * Runs four number comparison quizzes with one class; what sets them apart is held in the constant
 * NumeralQuizSet given to the constructor. build lays out the numerals and the question, and
 * entrance brings them into view. A tap and the demonstration then take the same path: hearts and
 * a sentence from explain, a timed call to judge, and from there either praised or a comfort and
 * another try. The Solver value carried along tells solve whose answer it was.
 */
#include "scene/compare/numeral_quiz.hpp"

#include "plugin/plimbTransition/plimbTransition.hpp"

const LessonRow FindNumberBiggerRow{.scene = "scene.compare.find_number_bigger"};
const LessonRow FindNumberSmallerRow{.scene = "scene.compare.find_number_smaller"};
const LessonRow FindNumberBiggestRow{.scene = "scene.compare.find_number_biggest", .removeAllOnHide = true};
const LessonRow FindNumberSmallestRow{.scene = "scene.compare.find_number_smallest", .removeAllOnHide = true};

namespace {

// Two numerals stand on the upper level's ends, three on its middle and the lower level's ends.
const std::vector<int> kPairSlots{1, 3}, kTrioSlots{2, 4, 6};
constexpr double kFadeIn = 1000, kPopIn = 1000;
// Three numerals are judged this long after the sentence.
constexpr double kTrioPause = 500;

}  // namespace

// The sets copy their slot lists during static initialisation, so kPairSlots and kTrioSlots have
// to be defined above them in this file.
const NumeralQuizSet kFindNumberBigger{.row = FindNumberBiggerRow, .roles = NumeralLesson::Roles::pair,
                                       .askBigger = true, .slots = kPairSlots,
                                       .text = "Touch the bigger number.", .file = "voice_find_number_bigger"};
const NumeralQuizSet kFindNumberSmaller{.row = FindNumberSmallerRow, .roles = NumeralLesson::Roles::pair,
                                        .askBigger = false, .slots = kPairSlots,
                                        .text = "Touch the smaller number.", .file = "voice_find_number_smaller"};
const NumeralQuizSet kFindNumberBiggest{.row = FindNumberBiggestRow, .roles = NumeralLesson::Roles::biggest,
                                        .askBigger = true, .slots = kTrioSlots, .judgeAfter = kTrioPause,
                                        .popIn = true, .burstEndsAtJudgement = true, .othersFade = true,
                                        .text = "Which number is biggest?", .file = "voice_find_number_biggest"};
const NumeralQuizSet kFindNumberSmallest{.row = FindNumberSmallestRow, .roles = NumeralLesson::Roles::smallest,
                                         .askBigger = false, .slots = kTrioSlots, .judgeAfter = kTrioPause,
                                         .popIn = true, .burstEndsAtJudgement = true, .othersFade = true,
                                         .text = "Which number is smallest?", .file = "voice_find_number_smallest"};

// set_ is a reference, not a copy, so the set must outlive the lesson; the factories below pass
// constants that last as long as the program.
NumeralQuiz::NumeralQuiz(const NumeralQuizSet& set, std::optional<std::vector<int>> values)
    : NumeralLesson(set.row, set.roles, set.slots, std::move(values)), set_(set) {}

// smallest and largest are positions in numerals, not the values shown.
size_t NumeralQuiz::right() const { return set_.askBigger ? largest : smallest; }

// With three numerals the loop finds the one that is neither extreme: smallest 2 and largest 0
// give 1. With two it finds none, and the extreme that was not asked for is returned.
size_t NumeralQuiz::wrong() const {
  for (size_t i = 0; i < numerals.size(); ++i)
    if (i != smallest && i != largest) return i;
  return right() == largest ? smallest : largest;
}

void NumeralQuiz::build() {
  // Numerals that pop in are whole from the start; the others fade in from nothing.
  buildNumerals(set_.popIn ? 1 : 0);
  for (size_t i = 0; i < numerals.size(); ++i) onTap(numerals[i].picture, [this, i] { tapped(i); });
  question.text = set_.text;
  question.file = set_.file;
}

// Each way in answers to one phase only, the pop-in to will and the fade to did; a call for any
// other phase does nothing.
void NumeralQuiz::entrance(engine::ScenePhase phase) {
  if (set_.popIn && phase == engine::ScenePhase::will) {
    for (const auto& n : numerals)
      keep(plimbTransition::showAlpha(n.picture, {.time = kPopIn, .transition = engine::Ease::outBounce}));
  }
  if (!set_.popIn && phase == engine::ScenePhase::did) fadeNumerals(1, kFadeIn);
}

void NumeralQuiz::tapped(size_t i) {
  acknowledge(numerals[i].picture, {.burstGroup = stage});
  const double t = explain(i);
  // explain returns the time its sentence takes, and judgeAfter is added to it: a 2000 ms sentence
  // is judged at 2000 for two numerals and at 2500 for three.
  later(t + set_.judgeAfter, [this, i] { judge(i, Solver::child); });
}

void NumeralQuiz::demonstrate() {
  const size_t i = right();
  // No click; the hearts every 200 ms.
  burst(numerals[i].picture, stage, 0);
  const double t = explain(i);
  later(t + set_.judgeAfter, [this, i] { judge(i, Solver::demo); });
}

void NumeralQuiz::judge(size_t i, Solver who) {
  if (set_.burstEndsAtJudgement) stopBurst();
  if (i == right()) {
    praised(i, who);
    return;
  }
  const double d = comfort();
  // The numerals open again only when the comfort has run its time. The hearts of a pair fly until
  // then too; those of three were stopped on entry.
  later(d, [this] {
    if (!set_.burstEndsAtJudgement) stopBurst();
    reopen();
  });
}

// The time returned by solve serves twice: it ends the hearts of a pair, and it is the fade time
// of the other numerals of three, which are therefore gone just as the praise ends.
void NumeralQuiz::praised(size_t i, Solver who) {
  const double d = solve(who);
  if (!set_.burstEndsAtJudgement) later(d, [this] { stopBurst(); });
  if (set_.othersFade)
    for (size_t j = 0; j < numerals.size(); ++j)
      if (j != i) move(numerals[j].picture, {.alpha = 0}, {.time = d});
}

std::optional<Move> NumeralQuiz::nextMove() const { return tapWhileOpen(numerals[right()].picture); }

std::optional<Move> NumeralQuiz::wrongMove() const { return tapWhileOpen(numerals[wrong()].picture); }

std::unique_ptr<LessonFrame> makeFindNumberBigger() { return std::make_unique<NumeralQuiz>(kFindNumberBigger); }
std::unique_ptr<LessonFrame> makeFindNumberSmaller() { return std::make_unique<NumeralQuiz>(kFindNumberSmaller); }
std::unique_ptr<LessonFrame> makeFindNumberBiggest() { return std::make_unique<NumeralQuiz>(kFindNumberBiggest); }
std::unique_ptr<LessonFrame> makeFindNumberSmallest() { return std::make_unique<NumeralQuiz>(kFindNumberSmallest); }
