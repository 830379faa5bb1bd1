#include "scene/number/match_number_item.hpp"

#include "class/lesson/answer_row.hpp"
#include "class/lesson/drag_gate.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"

const LessonRow MatchNumberItemRow{.scene = "scene.number.match_number_item",
                                   .removeAllOnHide = true};

namespace {

// Three baskets under three posters with no numeral; the posters drawn over the baskets.
const BasketRowLayout kRow{.xs = {180, 400, 620}, .tableXScale = 0.55, .basketScale = 0.12, .numerals = false,
                           .postersFirst = false};
// The cards on their plates, in the answer group placed like the content.
const std::vector<double> kCardPlaces{260, 460, 660};
const answerRow::Layout kCards{.cardY = 405, .cardScale = 0.8, .plate = "images/scene/other/bg_choice1.png",
                               .plateY = 430, .plateScale = 0.6, .offset = false};
// A card hangs this far below its poster's centre, at this scale.
constexpr double kHangDrop = 20, kMaxScale = 0.7;
constexpr double kPopIn = 1000;
// A placed card flies in 500 ms (the demonstration's for 500 ms + its numeral's length).
constexpr double kFlight = 500;
// From the third card's landing to the praise; the plates fade out in this time.
constexpr double kBeforePraise = 500, kPlatesFade = 1000;

}  // namespace

MatchNumberItem::MatchNumberItem(std::optional<std::vector<int>> counts)
    : LessonFrame(MatchNumberItemRow), counts_(std::move(counts)) {}

void MatchNumberItem::build() {
  // The draws: for each basket its count (no two alike), its category and its item; then the cards' places.
  std::vector<int> pool = answerRow::range(0, 10);
  std::vector<int> counts;
  std::vector<std::optional<dataImage::CatalogueItem>> items;
  for (size_t i = 0; i < 3; ++i) {
    const int drawn = lessonDraw::takeRandom(pool);
    counts.push_back(counts_ && i < counts_->size() ? (*counts_)[i] : drawn);
    items.push_back(dataImage::getItemFromCate(BasketRow::drawCategory()));
  }
  const std::vector<double> xs = answerRow::deal(kCardPlaces, counts.size());

  baskets.build(*content, items, counts, kRow);

  answers = sideGroup(SidePlacement::likeContent);
  answers->name = "answers";
  cards = answerRow::numeralCards(*answers, "images/number/small/", counts, xs, kCards, kMaxScale, &plates);
  for (size_t i = 0; i < cards.size(); ++i) {
    drags().add(cards[i].group,
                {.radius = 5,
                 .front = answers,
                 .burstGroup = answers,
                 .allowed = [this, i] { return !cards[i].landed; },
                 .onDown = [this, i] { say("numbers", std::to_string(cards[i].value)); },
                 .onTap = [this, i] { place(i, kFlight, [this] { placedByChild(); }); },
                 .onDrop = [this, i](engine::Point centre) {
                   if (onTarget(i, centre)) place(i, kFlight, [this] { placedByChild(); });
                   else drags().refuse(cards[i].group);
                 }});
  }
  baskets.tappable();

  question.text = "Please match the numbers to the correct groups.";
  question.file = "voice_match_number_item";
}

void MatchNumberItem::entrance(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::will) return;
  for (const auto& b : baskets.baskets)
    keep(plimbTransition::showAlpha(b.tray, {.time = kPopIn, .transition = engine::Ease::outBounce}));
  for (const auto& c : cards)
    keep(plimbTransition::showAlpha(c.group, {.time = kPopIn, .transition = engine::Ease::outBounce}));
}

bool MatchNumberItem::onTarget(size_t i, engine::Point centre) const {
  const auto& b = baskets.baskets[i];
  return DragGate::over(centre, *b.poster) || DragGate::over(centre, *b.tray);
}

engine::Point MatchNumberItem::hangingPoint(size_t i) const {
  const auto& poster = baskets.baskets[i].poster;
  return {poster->x, poster->y + kHangDrop};
}

void MatchNumberItem::place(size_t i, double time, std::function<void()> then) {
  answerRow::NumeralCard& c = cards[i];
  // The answer group shares the content's units, but aim through the real transforms all the same.
  const engine::Point to = aimInto(*c.group->parent(), screenPoint(hangingPoint(i)));
  move(c.group, {.x = to.x, .y = to.y, .xScale = c.maxScale, .yScale = c.maxScale},
       {.time = time, .onComplete = [this, i, then = std::move(then)] {
          cards[i].landed = true;
          DragGate::moveInto(*cards[i].group, content);
          ++placedCount;
          then();
        }},
       "transAnswer");
}

void MatchNumberItem::placedByChild() {
  if (placedCount < static_cast<int>(cards.size())) {
    reopen();
    return;
  }
  // The third card: the mascot praises a moment later and the plates fade out as it ends.
  celebrate();
  later(kBeforePraise, [this] {
    solve(Solver::child, [this] { move(answers, {.alpha = 0}, {.time = kPlatesFade}); });
  });
}

void MatchNumberItem::demonstrate() { demoFrom(0); }

void MatchNumberItem::demoFrom(size_t from) {
  size_t i = from;
  while (i < cards.size() && cards[i].landed) ++i;
  if (i >= cards.size()) {
    move(answers, {.alpha = 0}, {.time = kPlatesFade});
    solve(Solver::demo);
    return;
  }
  burst(cards[i].group, answers, 0);
  const double t = say("numbers", std::to_string(cards[i].value));
  place(i, kFlight + t, [this, i] {
    stopBurst();
    demoFrom(i + 1);
  });
}

Move MatchNumberItem::dragTo(size_t i, engine::Point to) const {
  return Move{cards[i].group, DragGate::path(screenCentre(*cards[i].group), to)};
}

std::optional<Move> MatchNumberItem::nextMove() const {
  if (phase() != LessonPhase::open) return std::nullopt;
  for (size_t i = 0; i < cards.size(); ++i)
    if (!cards[i].landed) return dragTo(i, screenCentre(*baskets.baskets[i].poster));
  return std::nullopt;
}

std::optional<Move> MatchNumberItem::wrongMove() const {
  if (phase() != LessonPhase::open) return std::nullopt;
  for (size_t i = 0; i < cards.size(); ++i)
    if (!cards[i].landed) return dragTo(i, screenCentre(*baskets.baskets[(i + 1) % cards.size()].tray));
  return std::nullopt;
}

std::vector<std::shared_ptr<engine::DisplayObject>> MatchNumberItem::sideTaps() const {
  std::vector<std::shared_ptr<engine::DisplayObject>> out;
  for (const auto& b : baskets.baskets) out.push_back(b.tray);
  return out;
}

LessonFrame::Sight MatchNumberItem::sight() const {
  Sight s;
  baskets.addSight(s);
  for (const auto& c : cards) s.shown.push_back(c.group);
  s.plates.insert(s.plates.end(), plates.begin(), plates.end());
  return s;
}

std::unique_ptr<LessonFrame> makeMatchNumberItem() { return std::make_unique<MatchNumberItem>(); }
