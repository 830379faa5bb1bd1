/*
 * Builds a counting question over three trays and judges taps by comparing counts. build settles
 * the counts before the asked place, and the question's text and clips are then made from both. A
 * child's tap goes through tapped, which waits for the spoken count and then judges; the
 * demonstration speaks the same way through sayCount but goes straight to the answer. Both paths
 * hand showNumerals over as the step that uncovers the posters.
 */
#include "scene/market/select_basket.hpp"

#include "class/classFunction/names.hpp"
#include "class/lesson/draw.hpp"
#include "engine/random.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"

// The tray's lock alone guards a tap: a tray stays tappable for the whole visit.
const LessonRow SelectBasketRow{.scene = "scene.market.select_basket", .removeAllOnHide = true};

namespace {

const BasketRowLayout kRow{.xs = {190, 400, 610},
                           .tableXScale = 0.5,
                           .tableYScale = 0.4,
                           .basketScale = 0.12,
                           .numeralPrefix = "images/number/small/",
                           .numeralScale = 0.7};
// The trays bounce in at will-show.
constexpr double kTraysIn = 1000;
// A tray is judged this long after its count has been said; its hearts come every 500 ms until then.
constexpr double kJudgeAfter = 500, kBurstDelay = 500;

}  // namespace

SelectBasket::SelectBasket(std::optional<std::vector<int>> counts, std::optional<int> askedPlace)
    : LessonFrame(SelectBasketRow), counts_(std::move(counts)), askedPlace_(askedPlace) {}

// A drawn count leaves the pool, so no two trays can match. tapped relies on this: it compares
// counts, and equal ones would make two trays right.
std::vector<int> SelectBasket::drawCounts() {
  std::vector<int> left{2, 3, 4, 5, 6, 7, 8, 9, 10};
  std::vector<int> out;
  for (int i = 0; i < 3; ++i) out.push_back(lessonDraw::takeRandom(left));
  return out;
}

void SelectBasket::build() {
  // The draws: the category, the item, the counts, the asked tray.
  category = BasketRow::drawCategory();
  item = dataImage::getItemFromCate(category);
  const std::vector<int> counts = counts_ ? *counts_ : drawCounts();
  trays.build(*content, {item, item, item}, counts, kRow);
  for (size_t i = 0; i < trays.baskets.size(); ++i) {
    auto& b = trays.baskets[i];
    b.numeral->setAlpha(0);
    onTap(b.tray, [this, i] { tapped(i); });
  }
  // k is drawn even when the place is fixed, so fixing it does not change the number of draws made
  // here.
  const int k = static_cast<int>(engine::random(1, 3));
  asked = askedPlace_ ? *askedPlace_ : k;

  // Needs both the built trays and asked; before either is set askedCount gives 0.
  const int n = askedCount();
  const std::string name = item ? item->name : std::string();
  question.text = questionText(n, name);
  question.file = "voice_select_basket";
  question.file2 = classLearn::Piece("numbers", std::to_string(n));
  question.file3 = classLearn::Piece(category, classFunction::changeSingularPluralNameAudio(name, n));
}

std::string SelectBasket::questionText(int n, const std::string& name) {
  return "Please tap the tray that contains " + std::to_string(n) + " " +
         classFunction::changeSingularPluralName(name, n) + ".";
}

// Turns the place, counted from 1, into an index from 0: asked 3 reads baskets[2]. A place outside
// the row gives 0, which drawCounts never deals.
int SelectBasket::askedCount() const {
  return asked >= 1 && asked <= static_cast<int>(trays.baskets.size())
             ? trays.baskets[static_cast<size_t>(asked - 1)].count
             : 0;
}

bool SelectBasket::numeralsShown() const {
  for (const auto& b : trays.baskets)
    if (b.numeral->alpha() < 1) return false;
  // Without trays the loop finds nothing hidden, so an empty row must be ruled out here.
  return !trays.baskets.empty();
}

void SelectBasket::entrance(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::will) return;
  for (const auto& b : trays.baskets)
    keep(plimbTransition::showAlpha(b.tray, {.time = kTraysIn, .transition = engine::Ease::outBounce}));
}

// Starts the clip as well as timing it, so call it once per answer. A clip of 700 ms gives 1200.
double SelectBasket::sayCount(size_t i) {
  return kJudgeAfter + say("numbers", std::to_string(trays.baskets[i].count));
}

void SelectBasket::tapped(size_t i) {
  acknowledge(trays.baskets[i].tray, {.burstGroup = stage, .burstDelay = kBurstDelay});
  judgeAfter(sayCount(i), trays.baskets[i].count == askedCount(), [this] { showNumerals(); });
}

// Needs asked from 1 to 3, as asked - 1 is used directly as the index.
void SelectBasket::demonstrate() {
  const size_t i = static_cast<size_t>(asked - 1);
  burst(trays.baskets[i].tray, stage, kBurstDelay);
  answerAfter(sayCount(i), [this] { showNumerals(); });
}

void SelectBasket::showNumerals() {
  for (const auto& b : trays.baskets) b.numeral->setAlpha(1);
}

void SelectBasket::teardown() { trays.teardown(); }

std::optional<Move> SelectBasket::nextMove() const {
  if (phase() != LessonPhase::open || asked < 1) return std::nullopt;
  return Move{trays.baskets[static_cast<size_t>(asked - 1)].tray, {}};
}

std::optional<Move> SelectBasket::wrongMove() const {
  if (phase() != LessonPhase::open || asked < 1) return std::nullopt;
  // asked % 3, read as an index from 0, is the tray right of the asked one, wrapping at the end:
  // asked 1 gives the second tray, asked 3 the first.
  return Move{trays.baskets[static_cast<size_t>(asked % 3)].tray, {}};
}

std::vector<std::shared_ptr<engine::DisplayObject>> SelectBasket::sideTaps() const {
  std::vector<std::shared_ptr<engine::DisplayObject>> out{trays.table};
  for (const auto& b : trays.baskets) out.push_back(b.poster);
  return out;
}

LessonFrame::Sight SelectBasket::sight() const {
  Sight s;
  trays.addSight(s);
  return s;
}

std::unique_ptr<LessonFrame> makeSelectBasket() { return std::make_unique<SelectBasket>(); }
