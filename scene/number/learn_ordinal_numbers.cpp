#include "scene/number/learn_ordinal_numbers.hpp"

#include <algorithm>

#include "class/lesson/answer_row.hpp"
#include "engine/random.hpp"

const LessonRow LearnOrdinalNumbersRow{.scene = "scene.number.learn_ordinal_numbers",
                                       .solveDemo = 3000};

namespace {

// The posters hang from the question bar, their strings running up behind it.
const double kPosterXs[] = {145, 315, 485, 655};
constexpr double kPosterScale = 0.3;
// The top share of the poster's picture taken by the strings it hangs from.
constexpr double kPosterStrings = 0.16;
// A poster's faint numeral sits this far below its centre.
constexpr double kGhostDrop = 30;
constexpr double kGhostAlpha = 0.2;
// The numerals on the scale 0.5 posters; from 7 up to 10 they are a little smaller.
constexpr double kMaxScale = 0.5, kMaxScaleFromSeven = 0.4;
const std::vector<double> kCardPlaces{250, 400, 550, 700};
constexpr double kCardY = 360, kCardScale = 0.45;
constexpr double kFlight = 500;
// The child's last numeral: the praise comes this long after it lands.
constexpr double kBeforePraise = 500;
// A numeral out of order rests 500 ms, the mascot comforts, and 1000 ms later it flies home in 500 ms.
const SendBack kWrongWay{.rest = 500, .pause = 1000, .time = 500};

}  // namespace

LearnOrdinalNumbers::LearnOrdinalNumbers(std::optional<int> firstNumber)
    : LessonFrame(LearnOrdinalNumbersRow), firstNumber_(firstNumber) {}

int LearnOrdinalNumbers::drawFirstNumber() { return std::min(static_cast<int>(engine::random(1, 10)), 7); }

void LearnOrdinalNumbers::build() {
  N = firstNumber_ ? *firstNumber_ : drawFirstNumber();
  maxScale = N == 7 ? kMaxScaleFromSeven : kMaxScale;

  // Poster i and its faint numeral, each over the one before.
  for (int i = 1; i <= 4; ++i) {
    const std::string numeral = "images/number/" + std::to_string(N + i - 1) + ".png";
    Poster p;
    p.picture = engine::newImage(content.get(), "images/scene/other/poster_5.png");
    p.picture->name = "poster" + std::to_string(i);
    p.picture->setScale(kPosterScale);
    p.picture->setPosition(kPosterXs[i - 1], hungFromBar(p.picture->height() * kPosterScale, kPosterStrings));
    p.viewNumber = engine::newImage(content.get(), numeral);
    p.viewNumber->name = "ghost" + std::to_string(i);
    p.viewNumber->setScale(maxScale);
    p.viewNumber->setPosition(p.picture->x, p.picture->y + kGhostDrop);
    p.viewNumber->setAlpha(0);
    posters.push_back(p);
  }
  posters[0].viewNumber->setAlpha(kGhostAlpha);

  // The numerals in a shuffled row below.
  const std::vector<double> xs = answerRow::deal(kCardPlaces, 4);
  taps.setOptions({.burstGroup = content,
                   .demoBurstDelay = 500,
                   .step = [this](size_t i, Solver, TapEach::Done done) { return step(i, done); },
                   .finale = [this](Solver who) {
                     if (who == Solver::demo) {
                       solve(who);
                       return;
                     }
                     stopIdle();
                     later(kBeforePraise, [this] { solve(Solver::child); });
                   }});
  for (int i = 1; i <= 4; ++i) {
    Card c;
    c.number = N + i - 1;
    c.idx = i;
    c.picture = engine::newImage(content.get(), "images/number/" + std::to_string(c.number) + ".png");
    c.picture->name = "card" + std::to_string(i);
    c.picture->setScale(kCardScale);
    c.picture->setPosition(xs[static_cast<size_t>(i - 1)], kCardY);
    c.home = Home::of(*c.picture);
    cards.push_back(c);
    taps.add(c.picture);
  }

  question.text = "Tap the numbers to learn their order.";
  question.file = "voice_learn_ordinal_numbers";
}

// A numeral says its number and flies to the poster to fill next, where it is judged.
double LearnOrdinalNumbers::step(size_t i, TapEach::Done done) {
  const double t = say("numbers", std::to_string(cards[i].number));
  flight.fly(cards[i].picture,
             {.target = posters[placed()].viewNumber, .time = kFlight + t, .scale = maxScale * zoom->xScale},
             [this, i, done] { landed(i, done); });
  return t;
}

void LearnOrdinalNumbers::landed(size_t i, TapEach::Done done) {
  const size_t next = placed();  // the poster it stands on, from 0
  if (cards[i].idx != static_cast<int>(next) + 1) {
    flight.sendBack(cards[i].picture, cards[i].home, kWrongWay, [done] { done(false); });
    return;
  }
  posters[next].viewNumber->visible = false;
  if (next + 1 < posters.size()) posters[next + 1].viewNumber->setAlpha(kGhostAlpha);
  done(true);
}

void LearnOrdinalNumbers::demonstrate() { taps.demonstrate(); }

void LearnOrdinalNumbers::teardown() {
  for (const auto& p : posters) p.picture->remove();
  for (const auto& c : cards) c.picture->remove();
}

std::optional<Move> LearnOrdinalNumbers::nextMove() const {
  if (phase() != LessonPhase::open || placed() >= cards.size()) return std::nullopt;
  return Move{cards[placed()].picture, {}, false, posters[placed()].viewNumber};
}

std::optional<Move> LearnOrdinalNumbers::wrongMove() const {
  if (phase() != LessonPhase::open || placed() + 1 >= cards.size()) return std::nullopt;
  return Move{cards[placed() + 1].picture, {}};
}

LessonFrame::Sight LearnOrdinalNumbers::sight() const {
  Sight s;
  for (const auto& p : posters) {
    s.hanging.emplace_back(p.picture, kPosterStrings);
    s.shown.push_back(p.viewNumber);
  }
  for (const auto& c : cards) s.shown.push_back(c.picture);
  return s;
}

std::unique_ptr<LessonFrame> makeLearnOrdinalNumbers() { return std::make_unique<LearnOrdinalNumbers>(); }
