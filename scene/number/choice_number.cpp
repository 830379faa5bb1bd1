#include "scene/number/choice_number.hpp"

#include "class/lesson/answer_row.hpp"
#include "class/lesson/shelf_fill.hpp"
#include "engine/random.hpp"

const LessonRow ChoiceNumberRow{.scene = "scene.number.choice_number"};

namespace {

// The shelf of two boards, five places on each.
const shelfFill::ShelfSpec kShelf{.type = 10, .sx = 0.5, .sy = 0.45, .x = 400, .y = 240,
                                  .cellWidth = 122, .cellHeight = 80};
constexpr double kGarmentScale = 0.3;
// A tag hangs 10 below its garment's centre.
constexpr double kTagScale = 0.3, kTagDrop = 10;
// Cards on plates below the shelf; a card lands at this scale.
const std::vector<double> kCardPlaces{260, 460, 660};
const answerRow::Layout kCardRow{.cardY = 405, .cardScale = 0.4, .plate = "images/scene/other/bg_choice1.png",
                                 .plateY = 430, .plateScale = 0.6};
constexpr double kMaxScale = 0.15;
constexpr double kFlight = 500;
// After a right card: the cards and plates fade, and the praise comes 1000 ms after the landing.
constexpr double kAnswersFade = 1000, kBeforePraise = 1000;
// A garment holds the lock for its number's length and this much more.
constexpr double kGarmentMargin = 100;
// A wrong card rests 1000 ms, the mascot comforts, and 1000 ms later it flies home in 500 ms.
const SendBack kWrongWay{.rest = 1000, .pause = 1000, .time = 500};

}  // namespace

ChoiceNumber::ChoiceNumber(std::optional<int> missingTag) : LessonFrame(ChoiceNumberRow), fixedMissing_(missingTag) {}

int ChoiceNumber::drawMissingTag() { return static_cast<int>(engine::random(1, 4)); }

void ChoiceNumber::build() {
  garment = dataImage::getClothes();
  const std::string picture = garment ? garment->image : std::string();

  // The shelf, the ten garments standing on their places and a tag under each.
  shelf = shelfFill::build(*content, kShelf);
  for (int i = 1; i <= 10; ++i) {
    auto g = engine::newImage(nullptr, picture);
    g->name = "garment" + std::to_string(i);
    g->setScale(kGarmentScale);
    shelfFill::standOnSlot(*shelf, g, i, shelfFill::liftAtScale(*g, kGarmentScale));
    garments.push_back(g);
    sayer.add(g, "numbers", std::to_string(i), kGarmentMargin);
  }
  for (int i = 1; i <= 10; ++i) {
    auto tag = engine::newImage(content.get(), "images/number/small/" + std::to_string(i) + ".png");
    tag->name = "tag" + std::to_string(i);
    tag->setScale(kTagScale);
    tag->setPosition(garments[static_cast<size_t>(i - 1)]->x, garments[static_cast<size_t>(i - 1)]->y + kTagDrop);
    tags.push_back(tag);
  }

  // The missing tag, the cards' values and their places.
  missing = fixedMissing_ ? *fixedMissing_ : drawMissingTag();
  hideNumber = tags[static_cast<size_t>(missing - 1)];
  hideNumber->visible = false;
  const std::vector<int> values = answerRow::values(missing, answerRow::range(1, 10));
  const std::vector<double> xs = answerRow::deal(kCardPlaces, values.size());

  answers = sideGroup(SidePlacement::origin);
  answers->name = "answers";
  cards = answerRow::numeralCards(*answers, "images/number/", values, xs, kCardRow, 0, &plates);
  for (size_t i = 0; i < cards.size(); ++i) onTap(cards[i].group, [this, i] { tapped(i); });

  question.text = "Find the missing number.";
  question.file = "voice_choice_number";
}

void ChoiceNumber::tapped(size_t i) {
  Card& c = cards[i];
  acknowledge(c.group, {.burstGroup = answers});
  const double v = say("numbers", std::to_string(c.value));
  flight.fly(c.group, {.target = hideNumber, .time = kFlight + v, .scale = kMaxScale * zoom->xScale}, [this, i] {
    if (cards[i].idx == 1) right(Solver::child);
    else flight.sendBack(cards[i].group, cards[i].home, kWrongWay);
  });
}

void ChoiceNumber::demonstrate() {
  Card& c = cards[0];
  const double v = say("numbers", std::to_string(c.value));
  flight.fly(c.group, {.target = hideNumber, .time = kFlight + v, .scale = kMaxScale * zoom->xScale,
                       .burstGroup = answers},
             [this] { right(Solver::demo); });
}

void ChoiceNumber::right(Solver who) {
  Flight::swapIn(*cards[0].group, cards[0].home, *hideNumber);
  move(answers, {.alpha = 0}, {.time = kAnswersFade});
  later(kBeforePraise, [this, who] { solve(who); });
}

void ChoiceNumber::teardown() {
  if (shelf) shelf->removeObject();
  for (auto& t : tags) t->remove();
  for (auto& g : garments) g->remove();
}

std::optional<Move> ChoiceNumber::nextMove() const { return tapWhileOpen(answerRow::cardGroup(cards, 0), hideNumber); }

std::optional<Move> ChoiceNumber::wrongMove() const { return tapWhileOpen(answerRow::cardGroup(cards, 1)); }

std::vector<std::shared_ptr<engine::DisplayObject>> ChoiceNumber::sideTaps() const {
  return {garments.begin(), garments.end()};
}

LessonFrame::Sight ChoiceNumber::sight() const {
  Sight s;
  if (shelf) s.shown.push_back(shelf->image);
  s.shown.insert(s.shown.end(), tags.begin(), tags.end());
  for (const auto& c : cards) s.shown.push_back(c.group);
  s.plates.insert(s.plates.end(), plates.begin(), plates.end());
  return s;
}

std::unique_ptr<LessonFrame> makeChoiceNumber() { return std::make_unique<ChoiceNumber>(); }
