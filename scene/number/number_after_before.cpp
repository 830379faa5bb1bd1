/*
 * Teaches what comes after or before a number on a cabinet of ten places, where two neighbours N
 * and N + 1 belong and one of them is hidden as the gap. N, the lower of the pair, and the way
 * together settle the gap, the question, the ghosts and the count. A tapped card flies to the gap
 * and is judged on landing: a wrong one is sent home, the right one goes on to right(), where the
 * demonstration's flight ends too. From there the steps follow in a fixed order: the swap, the
 * spoken sentence, the count along the cabinet, then solve().
 */
#include "scene/number/number_after_before.hpp"

#include "class/lesson/answer_row.hpp"
#include "class/lesson/shelf_fill.hpp"
#include "engine/random.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"

const LessonRow ChoiceAfterNumberRow{.scene = "scene.number.choice_after_number",
                                     .removeAllOnHide = true};
const LessonRow ChoiceBeforeNumberRow{.scene = "scene.number.choice_before_number",
                                      .removeAllOnHide = true,
                                      .demoCounts = true};

namespace {

// The cabinet: two levels of five places, place n holding number n.
const shelfFill::ShelfSpec kCabinet{.type = 1400, .compartments = 1, .sx = 0.45, .sy = 0.4, .x = 430, .y = 220,
                                    .cellWidth = 115, .cellHeight = 110};
// Shelf items and ghosts stand at this scale; a card lands at it.
constexpr double kItemScale = 0.36;
constexpr double kMaxScale = 0.36;
// The cards, below the cabinet.
const std::vector<double> kCardPlaces{260, 460, 660};
const answerRow::Layout kCardRow{.cardY = 395, .cardScale = 0.5};
// Entrance: the neighbours pop in, the cards slide in from the right.
constexpr double kPopIn = 1000, kSlideIn = 500;
// A card flies for 500 ms + its number's length; the count starts 200 ms after the sentence.
constexpr double kFlight = 500, kBeforeCount = 200;
constexpr double kAnswersFade = 1000;

}  // namespace

// The way picks the lesson row as well as the direction. A first number given is used as it is,
// without the folding in drawFirstNumber(), so it must lie from 1 to 9 for both neighbours to have
// a place.
NumberAfterBefore::NumberAfterBefore(Way w, std::optional<int> firstNumber)
    : LessonFrame(w == Way::after ? ChoiceAfterNumberRow : ChoiceBeforeNumberRow), way(w),
      firstNumber_(firstNumber) {}

// A draw of 10 becomes 9, so that N + 1 never passes the tenth place; 9 therefore stands for two
// of the draws.
int NumberAfterBefore::drawFirstNumber() {
  const int n = static_cast<int>(engine::random(1, 10));
  return n == 10 ? 9 : n;
}

// Returns null for a number without a ghost: with N = 4 and the way after, the ghosts are 4 to 10,
// so 3 finds none. countSteps() asks just for numbers that build() gave a ghost.
std::shared_ptr<engine::DisplayObject> NumberAfterBefore::ghostOf(int n) const {
  for (const auto& g : ghosts)
    if (g.number == n) return g.group;
  return nullptr;
}

// N is the lower neighbour in both ways, so the number named differs: with N = 4 the child is
// asked what comes after 4, or what comes before 5.
std::string NumberAfterBefore::questionText(Way way, int N) {
  return way == Way::after ? "Which number comes after the number " + std::to_string(N) + "?"
                           : "Which number comes before the number " + std::to_string(N + 1) + "?";
}

void NumberAfterBefore::build() {
  // The draws.
  N = firstNumber_ ? *firstNumber_ : drawFirstNumber();
  item = dataImage::getItemFromCate(engine::random(1, 2) == 1 ? "foods" : "clothes");
  // The gap's number has to come first in values: card 0 is taken as the right answer by tapped(),
  // demonstrate(), right() and nextMove(). The shuffling is left to the places in xs.
  const std::vector<int> values = answerRow::values(gapNumber(), answerRow::range(1, 10));
  const std::vector<double> xs = answerRow::deal(kCardPlaces, values.size());
  const std::string picture = item ? item->image : std::string();

  // The cabinet, the two neighbours and the ghosts the count reveals, each standing on its own place.
  cabinet = shelfFill::build(*content, kCabinet);
  auto stand = [this](const NumberedItem& ni) {
    ni.group->setScale(kItemScale);
    shelfFill::standOnSlot(*cabinet, ni.group, ni.number, shelfFill::liftAtScale(*ni.bubble, kItemScale));
  };
  // The order matters later: shown[0] is N and shown[1] is N + 1.
  for (int n : {N, N + 1}) {
    shown.push_back(newNumberedItem(nullptr, picture, n));
    stand(shown.back());
  }
  // The ghosts cover the numbers the count will say, both neighbours included, since those are
  // handed over to ghosts. With N = 4 they run from 4 to 10 for after, and from 1 to 5 for before.
  const int firstGhost = way == Way::after ? N : 1, lastGhost = way == Way::after ? 10 : N + 1;
  for (int n = firstGhost; n <= lastGhost; ++n) {
    ghosts.push_back(newNumberedItem(nullptr, picture, n));
    ghosts.back().group->setAlpha(0);
    stand(ghosts.back());
  }
  hideNumber = way == Way::after ? shown[1].group : shown[0].group;
  speakerItem = way == Way::after ? shown[0].group : shown[1].group;
  // Hidden but still standing on its slot, the neighbour serves as the flight's target.
  hideNumber->visible = false;

  // The cards, in the answer group at the origin.
  answers = sideGroup(SidePlacement::origin);
  answers->name = "answers";
  std::vector<std::shared_ptr<engine::DisplayObject>> groups;
  for (size_t i = 0; i < values.size(); ++i) {
    cards.push_back({newNumberedItem(nullptr, picture, values[i]), static_cast<int>(i) + 1, values[i], {}});
    groups.push_back(cards.back().item.group);
  }
  answerRow::lay(*answers, groups, xs, kCardRow);
  for (size_t i = 0; i < cards.size(); ++i) {
    // Home is read after the row is laid, so that a refused card returns to its place in the row.
    cards[i].home = Home::of(*cards[i].item.group);
    cards[i].item.group->name = "card" + std::to_string(i + 1);
    onTap(cards[i].item.group, [this, i] { tapped(i); });
  }

  if (way == Way::after) {
    question.text = questionText(way, N);
    question.file = "voice_choice_after_number";
    question.file2 = classLearn::Piece("numbers", N);
  } else {
    question.text = questionText(way, N);
    question.file = "voice_choice_before_number";
    question.file2 = classLearn::Piece("numbers", N + 1);
  }
}

void NumberAfterBefore::entrance(engine::ScenePhase phase) {
  // Acting on one phase keeps the entrance from being started again by another.
  if (phase != engine::ScenePhase::will) return;
  for (const auto& s : shown)
    keep(plimbTransition::showAlpha(s.group, {.time = kPopIn, .transition = engine::Ease::outBounce}));
  for (const auto& c : cards)
    keep(plimbTransition::showLine(c.item.group, {.time = kSlideIn, .type = "fromRight"}));
}

void NumberAfterBefore::onEntranceStep() {
  const int n = speakerItem == shown[0].group ? N : N + 1;
  speaker_ = classSpeaker::addNumberSpeaker(speakerItem, n);
}

void NumberAfterBefore::tapped(size_t i) {
  Card& c = cards[i];
  acknowledge(c.item.group, {.burstGroup = answers});
  const double v = say("numbers", std::to_string(c.value));
  flight.fly(c.item.group, {.target = hideNumber, .time = kFlight + v, .scale = kMaxScale * zoom->xScale},
             [this, i] {
               // idx counts from 1, so this is card 0, the one holding the gap's number.
               if (cards[i].idx == 1) {
                 // The count and the praise take a while: touches no longer restart the idle timer.
                 stopIdle();
                 right(Solver::child);
               } else {
                 flight.sendBack(cards[i].item.group, cards[i].home, {});
               }
             });
}

// Flies the right card as a tap would, but with no judging, since card 0 is known to fit.
void NumberAfterBefore::demonstrate() {
  Card& c = cards[0];
  const double v = say("numbers", std::to_string(c.value));
  flight.fly(c.item.group, {.target = hideNumber, .time = kFlight + v, .scale = kMaxScale * zoom->xScale,
                            .burstGroup = answers},
             [this] { right(Solver::demo); });
}

// Shared ending for child and demonstration. The swap comes before the answer group fades, and the
// count waits for the sentence's length plus 200 ms so that the voices don't overlap. With N = 4
// the sentence is 5, comes_after, 4 or 4, comes_before, 5.
void NumberAfterBefore::right(Solver who) {
  Flight::swapIn(*cards[0].item.group, cards[0].home, *hideNumber);
  move(answers, {.alpha = 0}, {.time = kAnswersFade});
  const std::vector<classLearn::Piece> sentence =
      way == Way::after ? std::vector<classLearn::Piece>{{"numbers", N + 1}, {"learns", "comes_after"}, {"numbers", N}}
                        : std::vector<classLearn::Piece>{{"numbers", N}, {"learns", "comes_before"}, {"numbers", N + 1}};
  const double t = say(sentence);
  later(kBeforeCount + t, [this, who] {
    run.start(countSteps(), {.onDone = [this, who] { solve(who); }});
  });
}

// Lists the count in ascending order. The neighbours already on view are handed over to their
// ghosts, while the other numbers just appear. With N = 4, after gives hand-overs for 4 and 5,
// then 6 to 10 appear; before lets 1 to 3 appear, then hands over 4 and 5. At N = 9 for after, or
// N = 1 for before, the appearing loop is empty and the two hand-overs remain.
std::vector<CountStep> NumberAfterBefore::countSteps() const {
  std::vector<CountStep> steps;
  auto handOver = [&](int n, const NumberedItem& from) {
    steps.push_back({std::to_string(n), from.group, CountKind::handOver, ghostOf(n)});
  };
  auto appear = [&](int n) { steps.push_back({std::to_string(n), ghostOf(n), CountKind::appear, nullptr}); };
  if (way == Way::after) {
    handOver(N, shown[0]);
    handOver(N + 1, shown[1]);
    for (int n = N + 2; n <= 10; ++n) appear(n);
  } else {
    for (int n = 1; n <= N - 1; ++n) appear(n);
    handOver(N, shown[0]);
    handOver(N + 1, shown[1]);
  }
  return steps;
}

void NumberAfterBefore::teardown() {
  if (cabinet) cabinet->removeObject();
  for (const auto* list : {&shown, &ghosts})
    for (const auto& ni : *list) ni.group->remove();
}

std::optional<Move> NumberAfterBefore::nextMove() const {
  if (phase() != LessonPhase::open || cards.empty()) return std::nullopt;
  return Move{cards[0].item.group, {}, false, hideNumber};
}

// Card 1 will do as a wrong answer because the right one is card 0; with fewer than two cards
// there is none to offer.
std::optional<Move> NumberAfterBefore::wrongMove() const {
  if (phase() != LessonPhase::open || cards.size() < 2) return std::nullopt;
  return Move{cards[1].item.group, {}};
}

std::vector<std::shared_ptr<engine::DisplayObject>> NumberAfterBefore::sideTaps() const { return {speakerItem}; }

// The hidden neighbour is listed with the shown one, but the ghosts are left out, being clear
// until the count.
LessonFrame::Sight NumberAfterBefore::sight() const {
  Sight s;
  if (cabinet) s.shown.push_back(cabinet->image);
  for (const auto& i : shown) s.shown.push_back(i.group);
  for (const auto& c : cards) s.shown.push_back(c.item.group);
  return s;
}

std::unique_ptr<LessonFrame> makeChoiceAfterNumber() {
  return std::make_unique<NumberAfterBefore>(NumberAfterBefore::Way::after);
}
std::unique_ptr<LessonFrame> makeChoiceBeforeNumber() {
  return std::make_unique<NumberAfterBefore>(NumberAfterBefore::Way::before);
}
