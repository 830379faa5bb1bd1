// The produce counting scenes: the copies at quarter size, fully visible from the start (there is no
// entrance). The fruits stand on the floors of a shelf cut into ten slots of 130 x 80, five on each of its two
// levels, in slot order; the vegetables four to a row in front of their stand. A tap locks, clicks and sends
// hearts every 200 ms; the copy flies in 500 ms to the gathering point, growing to full size, and the count
// follows its landing. The idle timer is left to the scene changer.
#include "scene/count/count_produce.hpp"

#include "class/lesson/shelf_fill.hpp"
#include "engine/random.hpp"

namespace {

constexpr LessonRow produceRow(std::string_view scene) { return {.scene = scene, .stopIdleOnSolve = false}; }

constexpr double kItemScale = 0.25;
constexpr double kFlight = 500, kGatheredScale = 1;
// The fruits' shelf: half size, standing on the bottom edge of the stage.
constexpr double kShelfScale = 0.5, kSlotWidth = 130, kSlotHeight = 80;
// The vegetables' stand, at 0.7, also on the bottom edge; the vegetables four to a row in front of it, the rows
// close enough for the third to stand whole above the screen's foot.
constexpr double kStandScale = 0.7, kRowStart = 62, kColumn = 110, kFirstRow = 330, kRowPitch = 55;
constexpr int kPerRow = 4;

}  // namespace

const LessonRow CountFruitRow = produceRow("scene.count.z_count_fruit");
const LessonRow CountVegetableRow = produceRow("scene.count.z_count_vegetable");

CountProduce::CountProduce(Kind k, std::optional<int> count)
    : LessonFrame(k == Kind::fruit ? CountFruitRow : CountVegetableRow), kind(k), fixedCount_(count) {}

void CountProduce::build() {
  k = fixedCount_ ? *fixedCount_ : int(engine::random(1, 10));
  auto drawn = kind == Kind::fruit ? dataImage::getFruit() : dataImage::getVegetable();
  if (drawn) source = *drawn;
  for (int i = 0; i < k; ++i) {
    Item it;
    it.picture = engine::newImage(content.get(), source.image);
    it.picture->name = source.name + std::to_string(i + 1);
    it.picture->setScale(kItemScale);
    items.push_back(it);
  }
  if (kind == Kind::fruit) layOnShelf();
  else layOnStand();
  counter.build(*content);
  answers = sideGroup(SidePlacement::likeContent);
  answers->name = "answers";

  counts_ = std::make_unique<FindEvery>(
      *this, items.size(),
      FindEvery::Rules{.n = k,
                       .take = [this](size_t i, Solver who, std::function<void()> taken) { take(i, who, std::move(taken)); },
                       .beforePraise = [this](Solver who, std::function<void()> praise) {
                         counter.beforePraise(who, std::move(praise));
                       },
                       .atPraiseEnd = [this] { counter.spellWorker(); }});
  for (size_t i = 0; i < items.size(); ++i)
    onTap(items[i].picture, [this, i] { counts_->tap(i); }, [this, i] { return !busy() && items[i].isCount; });

  question.text = "Tap each one to count it.";
  question.file = "car_1";
}

void CountProduce::layOnShelf() {
  shelf = classShelf::getShelf(4);
  if (!shelf) return;
  content->insert(0, shelf);
  shelf->setShelfScale(kShelfScale);
  const double half = shelf->image->height() * kShelfScale / 2;
  shelf->setShelfPosition(400, 480 - half);
  shelf->createSlot(kSlotWidth, kSlotHeight);
  for (size_t i = 0; i < items.size(); ++i)
    shelfFill::standOnSlot(*shelf, items[i].picture, int(i) + 1, source.height * kItemScale / 2);
}

void CountProduce::layOnStand() {
  stand = engine::newImage(nullptr, "images/shelf/shelf4_1.png");
  stand->name = "stand";
  content->insert(0, stand);
  stand->setScale(kStandScale);
  stand->setPosition(400, 480 - stand->height() * kStandScale / 2);
  const double left = stand->x - stand->width() * kStandScale / 2;
  for (size_t i = 0; i < items.size(); ++i)
    items[i].picture->setPosition(left + kRowStart + kColumn * double(i % kPerRow),
                                  kFirstRow + kRowPitch * double(i / kPerRow));
}

void CountProduce::take(size_t i, Solver who, std::function<void()> taken) {
  Item& it = items[i];
  it.isCount = false;
  if (who == Solver::child) acknowledge(it.picture, {.burstGroup = answers, .burstDelay = 0});
  else burst(it.picture, answers, 0);
  const engine::Point to = aimInto(*it.picture->parent(), kGathering);
  move(it.picture, {.x = to.x, .y = to.y, .xScale = kGatheredScale, .yScale = kGatheredScale},
       {.time = kFlight, .onComplete = [this, i, who, taken = std::move(taken)] {
          stopBurst();
          // A counted copy takes no more taps: touches on the gathered pile reach the copies below it.
          items[i].picture->setTouchListener(nullptr);
          counter.countOne(who, taken);
        }},
       "transAnswer");
}

void CountProduce::demonstrate() { counts_->demonstrate(); }

void CountProduce::teardown() {
  if (shelf) shelf->removeObject();
  for (auto& it : items) it.picture->remove();
}

std::optional<Move> CountProduce::nextMove() const {
  if (phase() != LessonPhase::open || !counts_) return std::nullopt;
  auto i = counts_->nextRight();
  if (!i) return std::nullopt;
  return Move{items[*i].picture, {}};
}

LessonFrame::Sight CountProduce::sight() const {
  Sight s;
  // Those still to count: the counted ones gather in one pile and the numeral counts them.
  for (const auto& it : items)
    if (it.isCount) s.counted.push_back(it.picture);
  if (shelf) s.shown.push_back(shelf->image);
  if (stand) s.shown.push_back(stand);
  if (counter.numeral) s.shown.push_back(counter.numeral);
  return s;
}

std::unique_ptr<LessonFrame> makeCountFruit() { return std::make_unique<CountProduce>(CountProduce::Kind::fruit); }
std::unique_ptr<LessonFrame> makeCountVegetable() {
  return std::make_unique<CountProduce>(CountProduce::Kind::vegetable);
}
