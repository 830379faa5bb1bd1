// A tap locks, clicks and explains the piece (t); t + 500 later the hearts stop and the piece is judged. The
// demonstration explains the asked piece without the click and, 500 + t later, fades the other (to 0.5 with
// the same produce, away with two kinds) and praises; it never counts.
#include "scene/size/find_heavier_lighter.hpp"

using weightBalance::Kind;

namespace {

constexpr double kJudgeAfter = 500, kDimTime = 500, kDim = 0.5;

constexpr LessonRow weightQuizRow(std::string_view scene) {
  return {.scene = scene, .solveChild = 1500, .solveDemo = 1500};
}

struct Question {
  const char* text;
  const char* file;
};
// By the asked number: 1 the heavier, 2 the lighter.
constexpr Question kSame[2] = {{"Which is heavier?", "voice_find_heavier_lighter1"},
                               {"Which is lighter?", "voice_find_heavier_lighter2"}};
constexpr Question kTwo[2] = {{"Let's find the heavier item.", "voice_find_more_heavier_lighter1"},
                              {"Let's find the lighter item.", "voice_find_more_heavier_lighter2"}};

}  // namespace

const LessonRow FindHeavierLighterRow = weightQuizRow("scene.size.find_heavier_lighter");
const LessonRow FindMoreHeavierLighterRow = weightQuizRow("scene.size.find_more_heavier_lighter");

FindHeavierLighter::FindHeavierLighter(Kind kind, weightBalance::Draw draw)
    : WeightLesson(kind == Kind::twoQuiz ? FindMoreHeavierLighterRow : FindHeavierLighterRow, kind, draw) {}

void FindHeavierLighter::buildLesson() {
  for (size_t i = 0; i < pieces.size(); ++i) onTap(pieces[i].picture, [this, i] { tapped(i); });
  const Question& q = (kind() == Kind::twoQuiz ? kTwo : kSame)[asked - 1];
  question.text = q.text;
  question.file = q.file;
}

void FindHeavierLighter::tapped(size_t i) {
  acknowledge(pieces[i].picture, {});
  const double t = explain(i);
  judgeAfter(t + kJudgeAfter, pieces[i].isCorrect,
             [this, i] { move(pieces[1 - i].picture, {.alpha = kDim}, {.time = kDimTime}); });
}

void FindHeavierLighter::demonstrate() {
  const size_t i = right();
  const double t = explain(i);
  answerAfter(kJudgeAfter + t, [this, i] {
    move(pieces[1 - i].picture, {.alpha = kind() == Kind::twoQuiz ? 0.0 : kDim}, {.time = kDimTime});
  });
}

std::optional<Move> FindHeavierLighter::nextMove() const { return tapWhileOpen(pieces[right()].picture); }

std::optional<Move> FindHeavierLighter::wrongMove() const { return tapWhileOpen(pieces[1 - right()].picture); }

std::unique_ptr<LessonFrame> makeFindHeavierLighter() { return std::make_unique<FindHeavierLighter>(Kind::sameQuiz); }
std::unique_ptr<LessonFrame> makeFindMoreHeavierLighter() {
  return std::make_unique<FindHeavierLighter>(Kind::twoQuiz);
}
