// The missing letter of the alphabet: a chosen letter flies onto the gap in 500 ms + its name; the right one
// fills the gap, the answers fade out in 1000 ms and the mascot praises 1000 ms after the landing; a wrong
// one rests 1000 ms, the mascot comforts, and 1000 ms later it flies home in 500 ms. A board letter holds the
// lock for its name + 100 ms. The idle timer is left to the scene changer.
#include "scene/letter/find_miss_alphabet.hpp"

#include "class/classFunction/aspect.hpp"
#include "class/lesson/answer_row.hpp"
#include "engine/random.hpp"
#include "scene/letter/letter_kit.hpp"

const LessonRow FindMissAlphabetRow{.scene = "scene.letter.find_miss_alphabet",
                                    .stopIdleOnSolve = false};

namespace {

// The board and its letters, in design coordinates: nine to a row, 75 apart from x 145, rows standing on
// y 150, 240 and 330. The board stands a little lower and a twentieth shorter than its picture, so that its
// frame clears the question bar while the letters keep their places.
constexpr double kBoardX = 440, kBoardY = 241, kBoardXScale = 1.1, kBoardYScale = 0.95;
constexpr double kLetterScale = 0.38;
constexpr double kFirstX = 145, kPitch = 75, kFirstBase = 150, kRowGap = 90;
constexpr size_t kPerRow = 9;
constexpr double kFaintAlpha = 0.1;
// The answers on their backings.
const answerRow::Layout kAnswers{.cardY = 395, .cardScale = 0.48, .plate = "images/scene/other/bg_choice1.png",
                                 .plateY = 420, .plateScale = 0.8};
const std::vector<double> kSlots{260, 460, 660};
constexpr double kFlight = 500, kAfterLanding = 1000, kFadeAnswers = 1000;
const SendBack kSendBack{.rest = 1000, .pause = 1000, .time = 500};
constexpr double kSpeakerMargin = 100;

}  // namespace

FindMissAlphabet::FindMissAlphabet() : LessonFrame(FindMissAlphabetRow) {}

engine::Point FindMissAlphabet::boardPlace(size_t i) {
  return {kFirstX + kPitch * double(i % kPerRow), kFirstBase + kRowGap * double(i / kPerRow)};
}

void FindMissAlphabet::build() {
  board = engine::newImage(content.get(), "images/scene/other/board.png");
  board->setPosition(kBoardX, kBoardY);
  board->setScale(kBoardXScale, kBoardYScale);
  for (size_t i = 0; i < letters.size(); ++i) {
    BoardLetter& b = letters[i];
    b.letter = letterKit::allLetters[i];
    b.picture = engine::newImage(content.get(), "images/vocabulary/lower/" + std::string(1, b.letter) + ".png");
    b.picture->name = std::string("board_") + b.letter;
    b.picture->setScale(kLetterScale);
    // The bottom on the row's base line; the tailed letters hang below it by their drop.
    const engine::Point p = boardPlace(i);
    b.picture->setPosition(p.x, p.y - b.picture->height() * kLetterScale / 2 +
                                    letterKit::descenderDrop(b.letter) * kLetterScale);
    speakers.add(b.picture, "letters", std::string(1, b.letter), kSpeakerMargin, true);
  }

  faint = size_t(engine::random(1, 26)) - 1;
  letters[faint].picture->setAlpha(kFaintAlpha);

  const std::vector<char> values =
      answerRow::values(letters[faint].letter, std::vector<char>(letterKit::allLetters.begin(),
                                                                 letterKit::allLetters.end()));
  const std::vector<double> xs = answerRow::deal(kSlots, values.size());
  answerGroup = sideGroup(SidePlacement::origin);
  std::vector<std::shared_ptr<engine::DisplayObject>> cards;
  for (size_t a = 0; a < values.size(); ++a) {
    auto g = engine::newGroup();
    g->name = std::string("answer_") + values[a];
    auto pic = engine::newImage(g.get(), "images/vocabulary/lower/" + std::string(1, values[a]) + ".png");
    pic->anchorX = pic->anchorY = 0;
    g->centreOnContent();
    answers.push_back({.idx = int(a) + 1, .value = values[a], .group = g});
    cards.push_back(g);
  }
  const answerRow::Row row = answerRow::lay(*answerGroup, cards, xs, kAnswers);
  backings = row.plates;
  for (size_t a = 0; a < answers.size(); ++a) {
    answers[a].home = Home::of(*answers[a].group);
    onTap(answers[a].group, [this, a] { chosen(a, Solver::child); }, [this] { return !busy(); });
  }

  question.text = "Which letter is missing?";
  question.file = "voice_find_miss_alphabet";
}

void FindMissAlphabet::chosen(size_t a, Solver who) {
  const Answer& answer = answers[a];
  if (who == Solver::child) acknowledge(answer.group, {.burstGroup = answerGroup});
  else burst(answer.group, answerGroup, 0);
  const double t = say("letters", std::string(1, answer.value));
  flight.fly(answer.group, {.target = letters[faint].picture, .time = kFlight + t, .scale = answer.maxScale},
             [this, a, who] { landed(a, who); });
}

void FindMissAlphabet::landed(size_t a, Solver who) {
  Answer& answer = answers[a];
  if (!flight.settle(answer.idx == 1, answer.group, answer.home, *letters[faint].picture, kSendBack)) return;
  letters[faint].picture->setAlpha(1);
  move(answerGroup, {.alpha = 0}, {.time = kFadeAnswers});
  later(kAfterLanding, [this, who] { solve(who); });
}

void FindMissAlphabet::demonstrate() { chosen(0, Solver::demo); }

std::optional<Move> FindMissAlphabet::nextMove() const { return tapWhileOpen(answerRow::cardGroup(answers, 0), letters[faint].picture); }

std::optional<Move> FindMissAlphabet::wrongMove() const { return tapWhileOpen(answerRow::cardGroup(answers, 1)); }

std::vector<std::shared_ptr<engine::DisplayObject>> FindMissAlphabet::sideTaps() const {
  std::vector<std::shared_ptr<engine::DisplayObject>> out;
  for (const auto& b : letters) out.push_back(b.picture);
  return out;
}

LessonFrame::Sight FindMissAlphabet::sight() const {
  Sight s;
  if (board) s.shown.push_back(board);
  for (const auto& a : answers) s.shown.push_back(a.group);
  s.plates.insert(s.plates.end(), backings.begin(), backings.end());
  return s;
}

std::unique_ptr<LessonFrame> makeFindMissAlphabet() { return std::make_unique<FindMissAlphabet>(); }
