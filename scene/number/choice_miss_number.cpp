#include "scene/number/choice_miss_number.hpp"

#include "class/lesson/answer_row.hpp"
#include "engine/random.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"

const LessonRow ChoiceMissNumberRow{.scene = "scene.number.choice_miss_number",
                                    .removeAllOnHide = true};

namespace {

// Three cards at the bottom, in the answer group at the origin; a card lands at its numeral's size.
const std::vector<double> kCardPlaces{250, 450, 650};
// The cards stand whole above the screen's foot.
const answerRow::Layout kCards{.cardY = 410, .cardScale = 0.4};
constexpr double kMaxScale = 0.35;
// Entrance: the cards pop in faster than the numerals.
constexpr double kCardsPopIn = 500;
// A card flies for 500 ms + its numeral's length; after a right card the cards fade out.
constexpr double kFlight = 500, kAnswersFade = 1000;
// A wrong card rests in the gap through the comfort, then goes home in this time.
constexpr double kHomeTime = 500;

}  // namespace

ChoiceMissNumber::ChoiceMissNumber(std::optional<int> firstCount, std::optional<int> hiddenPlace)
    : LessonFrame(ChoiceMissNumberRow), firstCount_(firstCount), hiddenPlace_(hiddenPlace) {}

void ChoiceMissNumber::build() {
  // The draws: the first count, the category, an item per basket, the missing place, the cards.
  N = firstCount_ ? *firstCount_ : BasketRow::drawFirstCount();
  baskets.buildFour(*content, N);
  const int k = static_cast<int>(engine::random(1, 4));
  hiddenPlace = hiddenPlace_ ? *hiddenPlace_ : k;
  const std::vector<int> values = answerRow::values(N + hiddenPlace - 1, answerRow::range(1, 10));
  const std::vector<double> xs = answerRow::deal(kCardPlaces, values.size());

  hideNumber = baskets.baskets[static_cast<size_t>(hiddenPlace - 1)].numeral;
  hideNumber->visible = false;

  answers = sideGroup(SidePlacement::origin);
  answers->name = "answers";
  cards = answerRow::numeralCards(*answers, "images/number/", values, xs, kCards, kMaxScale);
  for (size_t i = 0; i < cards.size(); ++i) onTap(cards[i].group, [this, i] { tapped(i); });
  baskets.tappable();

  question.text = "Count and find the missing number.";
  question.file = "voice_choice_miss_number";
}

void ChoiceMissNumber::entrance(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::will) return;
  // The missing numeral goes through it too, unseen.
  baskets.popIn(cards, kCardsPopIn);
}

void ChoiceMissNumber::onEntranceStep() { baskets.addSpeakers(); }

void ChoiceMissNumber::tapped(size_t i) {
  answerRow::NumeralCard& c = cards[i];
  acknowledge(c.group, {.burstGroup = answers});
  const double t = say("numbers", std::to_string(c.value));
  flight.fly(c.group, {.target = hideNumber, .time = kFlight + t, .scale = c.maxScale * zoom->xScale}, [this, i] {
    if (cards[i].idx == 1) {
      // The count and the praise take a while: touches no longer restart the idle timer.
      stopIdle();
      right(Solver::child);
    } else {
      flight.sendBack(cards[i].group, cards[i].home, {.pause = SendBack::kComfortLength, .time = kHomeTime});
    }
  });
}

void ChoiceMissNumber::demonstrate() {
  answerRow::NumeralCard& c = cards[0];
  const double t = say("numbers", std::to_string(c.value));
  flight.fly(c.group, {.target = hideNumber, .time = kFlight + t, .scale = c.maxScale * zoom->xScale,
                       .burstGroup = answers},
             [this] { right(Solver::demo); });
}

void ChoiceMissNumber::right(Solver who) {
  cards[0].landed = true;
  Flight::swapIn(*cards[0].group, cards[0].home, *hideNumber);
  move(answers, {.alpha = 0}, {.time = kAnswersFade});
  baskets.posterCount([this, who] { solve(who); });
}

void ChoiceMissNumber::teardown() { baskets.teardown(); }

std::optional<Move> ChoiceMissNumber::nextMove() const { return tapWhileOpen(answerRow::cardGroup(cards, 0), hideNumber); }

std::optional<Move> ChoiceMissNumber::wrongMove() const { return tapWhileOpen(answerRow::cardGroup(cards, 1)); }

std::vector<std::shared_ptr<engine::DisplayObject>> ChoiceMissNumber::sideTaps() const {
  std::vector<std::shared_ptr<engine::DisplayObject>> out;
  for (const auto& b : baskets.baskets) {
    out.push_back(b.tray);
    if (b.numeral != hideNumber) out.push_back(b.numeral);
  }
  return out;
}

LessonFrame::Sight ChoiceMissNumber::sight() const {
  Sight s;
  baskets.addSight(s);
  for (const auto& c : cards) s.shown.push_back(c.group);
  return s;
}

std::unique_ptr<LessonFrame> makeChoiceMissNumber() { return std::make_unique<ChoiceMissNumber>(); }
