/*
 * Plays a counting question as a choice of three numeral cards, with the derived lesson supplying
 * the things, the demonstration's voice and the celebration. k has to be set before buildBoard and
 * buildCards, which take the hidden numeral and the right card from it. Tapped or demonstrated, a
 * card goes to the board through the one flight member; card 1 ends in right, which hands over to
 * celebrate, and a wrong card is sent home.
 */
#include "scene/count/answer_cards.hpp"

#include "class/lesson/answer_row.hpp"
#include "source/dataImage.hpp"

namespace {

const std::vector<double> kCardPlaces{260, 460, 660};
// The row stands low, on small plates that reach below the screen's foot, so that it leaves the shelf's
// bottom level in view; each numeral stands whole above the foot.
const answerRow::Layout kCardRow{.cardY = 428, .cardScale = 0.3, .plate = "images/scene/other/bg_choice1.png",
                                 .plateY = 458, .plateScale = 0.65};
constexpr double kControlsFade = 1000;
// A wrong card rests on the board 1000 ms, the mascot comforts, and 1000 ms later it flies home in 500 ms.
const SendBack kWrongWay{.rest = 1000, .pause = 1000, .time = 500};

}  // namespace

AnswerCardLesson::AnswerCardLesson(const LessonRow& row, double flightMargin, HintPlace hint)
    : LessonFrame(row), flightMargin_(flightMargin), hint_(hint) {}

void AnswerCardLesson::buildBoard(double boardX) {
  board = countKit::newCountBoard(*content, boardX);
  countKit::setAnswer(board, k);
}

// The right card is cards[0], with idx 1, wherever it stands: deal gives out the three places
// separately, so the order of cards says nothing about left and right.
void AnswerCardLesson::buildCards() {
  const std::vector<int> values = answerRow::values(k, answerRow::range(1, 10));
  const std::vector<double> xs = answerRow::deal(kCardPlaces, values.size());

  controls = sideGroup(SidePlacement::origin);
  controls->name = "controls";
  cards = answerRow::numeralCards<Card>(*controls, dataImage::getSetNumber(), values, xs, kCardRow,
                                        countKit::kAnswerScale, &plates);
  for (size_t i = 0; i < cards.size(); ++i) onTap(cards[i].group, [this, i] { tapped(i); }, [this] { return !busy(); });
}

void AnswerCardLesson::buildExtras() {
  auto points = std::make_shared<classHelp::CountList>();
  for (const auto& p : hintPoints()) points->emplace_back(p);
  help = classHelp::addHelpCount(points);
  stage->add(help);
  // The button is moved only when there is a shelf with the hint slot; otherwise it keeps the
  // place it was made with.
  if (const auto* slot = shelf ? shelf->getSlotXY(hint_.slot) : nullptr)
    placeAt(*help->btHelp, {slot->x, slot->y + hint_.dy});
}

void AnswerCardLesson::tapped(size_t i) {
  Card& c = cards[i];
  acknowledge(c.group, {.burstGroup = stage});
  const double t = say("numbers", std::to_string(c.value));
  // The flight lasts as long as the spoken number plus the margin: 600 ms of voice and a margin of
  // 200 make 800. The target scale takes in the zoom, so a maxScale of 0.4 at a zoom of 1.5 gives
  // 0.6.
  flight.fly(c.group, {.target = board.numeral, .time = t + flightMargin_, .scale = c.maxScale * zoom->xScale},
             [this, i] {
               if (cards[i].idx == 1) right(Solver::child);
               else flight.sendBack(cards[i].group, cards[i].home, kWrongWay);
             });
}

void AnswerCardLesson::demonstrate() {
  Card& c = cards[0];
  const double time = sayForDemonstration(c.value);
  flight.fly(c.group, {.target = board.numeral, .time = time, .scale = c.maxScale * zoom->xScale,
                       .burstGroup = controls},
             [this] { right(Solver::demo); });
}

void AnswerCardLesson::right(Solver who) {
  Card& c = cards[0];
  c.isFlag = false;
  // The board's own numeral takes over from the card. It belongs to the board and not to controls,
  // so that group can fade as a whole while the number stays in view.
  Flight::swapIn(*c.group, c.home, *board.numeral);
  board.numeral->setAlpha(1);
  move(controls, {.alpha = 0}, {.time = kControlsFade});
  stopIdle();
  celebrate(who);
}

// buildExtras put the button on the stage itself rather than in content, so it is removed here; a
// second call finds help empty and does nothing.
void AnswerCardLesson::teardown() {
  if (help) help->removeObject();
  help.reset();
}

std::optional<Move> AnswerCardLesson::nextMove() const { return tapWhileOpen(answerRow::cardGroup(cards, 0), board.numeral); }

std::optional<Move> AnswerCardLesson::wrongMove() const { return tapWhileOpen(answerRow::cardGroup(cards, 1)); }

LessonFrame::Sight AnswerCardLesson::sight() const {
  Sight s;
  for (const auto& c : cards) s.shown.push_back(c.group);
  s.plates.insert(s.plates.end(), plates.begin(), plates.end());
  if (board.picture) s.hanging.emplace_back(board.picture, countKit::kBoardStrings);
  if (shelf) s.shown.push_back(shelf->image);
  if (shelf && help) s.hints.push_back({.button = help->btHelp, .shelf = shelf->image});
  return s;
}

std::vector<std::shared_ptr<engine::DisplayObject>> AnswerCardLesson::sideTaps() const {
  if (!help || !help->btHelp) return {};
  return {help->btHelp};
}
