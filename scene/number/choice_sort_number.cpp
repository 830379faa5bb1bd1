/*
 * Asks for four numeral cards to be matched to four baskets whose counts run upward from N.
 * Building fills the baskets first and then deals the cards, because a card finds its poster
 * through its basket index. Each tap goes through the shared tap handler into a flight, and the
 * landing callback swaps the card for the poster's numeral and reports back. The finale then
 * counts the posters, or solves at once after a demonstration.
 */
#include "scene/number/choice_sort_number.hpp"

#include "class/lesson/answer_row.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"

const LessonRow ChoiceSortNumberRow{.scene = "scene.number.choice_sort_number",
                                    .fontSize = 25,
                                    .removeAllOnHide = true};

namespace {

const std::vector<double> kCardPlaces{250, 400, 550, 700};
// The cards stand whole above the screen's foot.
const answerRow::Layout kCards{.cardY = 410, .cardScale = 0.4};
constexpr double kMaxScale = 0.35;
constexpr double kCardsPopIn = 500;
constexpr double kFlight = 500;

}  // namespace

// N stays 0 until build() runs; the constructor only keeps the wish for a fixed first count.
ChoiceSortNumber::ChoiceSortNumber(std::optional<int> firstCount)
    : LessonFrame(ChoiceSortNumberRow), firstCount_(firstCount) {}

void ChoiceSortNumber::build() {
  // The draws: the first count, the category, an item per basket, the cards' places.
  N = firstCount_ ? *firstCount_ : BasketRow::drawFirstCount();
  baskets.buildFour(*content, N);
  const std::vector<double> xs = answerRow::deal(kCardPlaces, 4);
  // The posters' numerals stay unseen until their cards land.
  for (const auto& b : baskets.baskets) b.numeral->setAlpha(0);

  answers = sideGroup(SidePlacement::origin);
  answers->name = "answers";
  // Values stay in basket order and only the places are drawn: with N = 4, the cards read 4, 5, 6,
  // 7 for baskets 1 to 4, wherever they stand.
  cards = answerRow::numeralCards(*answers, "images/number/", {N, N + 1, N + 2, N + 3}, xs, kCards, kMaxScale);
  each.setOptions({.burstGroup = answers,
                   .step = [this](size_t i, Solver, TapEach::Done done) { return place(i, std::move(done)); },
                   .finale = [this](Solver who) { finale(who); }});
  for (const auto& c : cards) each.add(c.group);
  baskets.tappable();

  question.text = "Tap the numbers to match them to the correct groups.";
  question.file = "voice_choice_sort_number";
}

void ChoiceSortNumber::entrance(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::will) return;
  // The numerals pop in to their own alpha, 0: they stay unseen.
  baskets.popIn(cards, kCardsPopIn);
}

void ChoiceSortNumber::onEntranceStep() { baskets.addSpeakers(); }

// Returns the clip's length, not the flight's: a 600 ms clip gives a flight of 1100 ms and a
// return value of 600.
double ChoiceSortNumber::place(size_t i, TapEach::Done done) {
  answerRow::NumeralCard& c = cards[i];
  // idx counts from 1, the basket vector from 0.
  const auto numeral = baskets.baskets[static_cast<size_t>(c.idx - 1)].numeral;
  const double t = say("numbers", std::to_string(c.value));
  const double time = kFlight + t;
  flight.fly(c.group, {.target = numeral, .time = time, .scale = c.maxScale * zoom->xScale},
             [this, i, numeral, done = std::move(done)] {
               // The callback looks the card up again by index. done comes last, so whatever it
               // sets off finds the card marked as landed and the numeral visible.
               cards[i].landed = true;
               Flight::swapIn(*cards[i].group, cards[i].home, *numeral);
               numeral->setAlpha(1);
               done(true);
             });
  return t;
}

void ChoiceSortNumber::finale(Solver who) {
  // A demonstration skips the poster count and leaves the idle timer alone.
  if (who == Solver::demo) {
    solve(who);
    return;
  }
  // The count and the praise take a while: touches no longer restart the idle timer.
  stopIdle();
  baskets.posterCount([this] { solve(Solver::child); });
}

std::optional<Move> ChoiceSortNumber::nextMove() const { return each.nextMove(); }

std::vector<std::shared_ptr<engine::DisplayObject>> ChoiceSortNumber::sideTaps() const {
  std::vector<std::shared_ptr<engine::DisplayObject>> out;
  for (const auto& b : baskets.baskets) out.push_back(b.tray);
  return out;
}

LessonFrame::Sight ChoiceSortNumber::sight() const {
  Sight s;
  baskets.addSight(s);
  for (const auto& c : cards) s.shown.push_back(c.group);
  return s;
}

std::unique_ptr<LessonFrame> makeChoiceSortNumber() { return std::make_unique<ChoiceSortNumber>(); }
