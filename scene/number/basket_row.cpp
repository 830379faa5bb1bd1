/*
 * Builds a row of baskets with posters and optional numerals on a table, then animates it, makes
 * it tappable and reads its counts aloud. build fills the baskets vector, and the later methods
 * walk that vector, so they do nothing for baskets until build has run. Numerals are optional
 * throughout: a null numeral pointer means the poster shows none and the basket is skipped in that
 * step. buildFour draws the contents and hands them to build with the fixed four-basket layout.
 */
#include "scene/number/basket_row.hpp"

#include "engine/random.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"

namespace {

// A tapped basket is shown here, this large.
constexpr engine::Point kShowAt{400, 240};
constexpr double kShowScale = 0.4;
// Four baskets under four posters; the table a little wider than the row.
const BasketRowLayout kFour{.xs = {122.5, 307.5, 492.5, 677.5}, .tableXScale = 0.6, .basketScale = 0.1};
constexpr double kNumeralsPopIn = 1000;

}  // namespace

int BasketRow::drawFirstCount() {
  const int n = static_cast<int>(engine::random(1, 10));
  // The cap keeps a row of four within 10: a draw of 9 becomes 7, and buildFour then makes 7, 8, 9
  // and 10.
  return n > 7 ? 7 : n;
}

std::string BasketRow::drawCategory() { return engine::random(1, 2) == 1 ? "fruits" : "vegetables"; }

void BasketRow::build(engine::Group& group, const std::vector<std::optional<dataImage::CatalogueItem>>& items,
                      const std::vector<int>& counts, const BasketRowLayout& layout) {
  table = engine::newImage(&group, kTable);
  table->setScale(layout.tableXScale, layout.tableYScale);
  table->setPosition(400, kTableY);

  // The shortest of the three lists sets the number of baskets; surplus entries in the others are
  // ignored.
  for (size_t i = 0; i < layout.xs.size() && i < counts.size() && i < items.size(); ++i) {
    Basket b;
    b.count = counts[i];
    b.tray = classCreate::createTrayObject(items[i], counts[i]);
    b.tray->setScale(layout.basketScale);
    // Lifting the centre by half the scaled height puts every basket's foot at 310, whatever its
    // picture's height: a tray 600 high at scale 0.1 is centred at 280.
    b.tray->setPosition(layout.xs[i], kBasketBottom - b.tray->height() * layout.basketScale / 2);
    // Poster and numeral start without a parent, because the order in which they join the group is
    // settled after the loop.
    b.poster = engine::newImage(nullptr, kPoster);
    b.poster->setScale(kPosterScale);
    // The poster hangs from the question bar: its frame starts at the bar's foot, its strings run up behind.
    const double posterHeight = b.poster->height() * kPosterScale;
    b.poster->setPosition(layout.xs[i], LessonFrame::hungFromBar(posterHeight, kPosterStrings));
    b.poster->name = "poster" + std::to_string(i + 1);
    if (layout.numerals) {
      b.numeral = engine::newImage(nullptr, layout.numeralPrefix + std::to_string(counts[i]) + ".png");
      b.numeral->setScale(layout.numeralScale);
      // Reads the poster's y, so the poster must be placed first.
      b.numeral->setPosition(layout.xs[i], b.poster->y + kNumeralDrop);
      b.numeral->name = "numeral" + std::to_string(i + 1);
    }
    baskets.push_back(std::move(b));
  }
  // Drawing order: the posters under the baskets, each basket with its numeral over it; or the baskets first.
  if (layout.postersFirst) {
    for (const auto& b : baskets) group.add(b.poster);
    for (const auto& b : baskets) {
      group.add(b.tray);
      if (b.numeral) group.add(b.numeral);
    }
  } else {
    for (const auto& b : baskets) group.add(b.tray);
    for (const auto& b : baskets) {
      group.add(b.poster);
      if (b.numeral) group.add(b.numeral);
    }
  }
}

void BasketRow::buildFour(engine::Group& group, int first) {
  const std::string category = drawCategory();
  std::vector<std::optional<dataImage::CatalogueItem>> items;
  std::vector<int> counts;
  for (int i = 0; i < 4; ++i) {
    items.push_back(dataImage::getItemFromCate(category));
    counts.push_back(first + i);
  }
  build(group, items, counts, kFour);
}

void BasketRow::popIn(const std::vector<answerRow::NumeralCard>& cards, double ms) {
  for (const auto& b : baskets)
    if (b.numeral)
      keep(plimbTransition::showAlpha(b.numeral, {.time = kNumeralsPopIn, .transition = engine::Ease::outBounce}));
  for (const auto& c : cards)
    keep(plimbTransition::showAlpha(c.group, {.time = ms, .transition = engine::Ease::outBounce}));
}

void BasketRow::tappable() {
  for (const auto& b : baskets) {
    // The handler holds the tray weakly and copies the count, so it neither keeps the tray alive
    // nor depends on the baskets vector.
    std::weak_ptr<classCreate::Tray> weak = b.tray;
    const int count = b.count;
    onTap(b.tray, [this, weak, count] {
      if (auto t = weak.lock())
        show_.run(t, {.at = kShowAt, .scale = kShowScale, .folder = "numbers", .name = std::to_string(count)});
    });
  }
}

void BasketRow::addSpeakers() {
  for (const auto& b : baskets)
    if (b.numeral) speakers_.push_back(classSpeaker::addNumberSpeaker(b.numeral, b.count));
}

void BasketRow::posterCount(std::function<void()> done) {
  std::vector<CountStep> steps;
  for (const auto& b : baskets)
    if (b.numeral) steps.push_back({std::to_string(b.count), b.numeral, CountKind::pulse, nullptr});
  run_.start(std::move(steps), {.pacing = CountPacing::voice, .grow = 0.2, .onDone = std::move(done)});
}

void BasketRow::teardown() {
  // The table is null until build has run; trays and posters need no such test, since build sets
  // both for each basket it stores.
  if (table) table->remove();
  for (const auto& b : baskets) {
    if (b.numeral) b.numeral->remove();
    b.tray->remove();
    b.poster->remove();
  }
}

void BasketRow::addSight(LessonFrame::Sight& sight) const {
  for (const auto& b : baskets) {
    sight.counted.insert(sight.counted.end(), b.tray->object.begin(), b.tray->object.end());
    sight.hanging.emplace_back(b.poster, kPosterStrings);
    if (b.numeral) sight.shown.push_back(b.numeral);
  }
}
