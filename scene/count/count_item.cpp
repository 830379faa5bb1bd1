#include "scene/count/count_item.hpp"

#include <cmath>

#include "class/classFunction/layout.hpp"
#include "class/lesson/shelf_fill.hpp"
#include "engine/random.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"

const LessonRow CountItemRow{.scene = "scene.count.count_item", .removeAllOnHide = true};
const LessonRow CountManyItemRow{.scene = "scene.count.count_many_item", .removeAllOnHide = true};

namespace {

constexpr double kBoardX = 620;
constexpr double kCartX = 640, kCartY = 370, kCartScale = 0.4;
constexpr double kItemScale = 0.2;
// Many items are drawn at their real-world size: 0.6, 0.8 or 1.0 of the item scale by size class.
constexpr double kSizeStep = 0.2;
// One item's copies stand an eighth of the item's height above the slot's floor.
constexpr double kCopyLift = 0.125;
constexpr double kFlight = 500;
// The next send is taken this long after the count has been said.
constexpr double kAfterCount = 100;
constexpr double kPopIn = 1000;
// The heap in the cart stays this far below the board.
constexpr double kUnderBoard = 6;

}  // namespace

CountItem::CountItem(Kind k, std::optional<int> count)
    : LessonFrame(k == Kind::oneItem ? CountItemRow : CountManyItemRow), kind(k), fixedCount_(count) {}

void CountItem::build() {
  // The cabinet, how many, and the board over it.
  shelf = shelfFill::build(*content, countKit::kCabinet);
  k = fixedCount_ ? *fixedCount_ : static_cast<int>(engine::random(1, 10));
  board = countKit::newCountBoard(*content, kBoardX);

  // The item, or the category whose items are drawn one by one.
  const std::vector<std::string> categories = dataImage::getCategory();
  cate = engine::rng().pick(categories);
  std::optional<dataImage::CatalogueItem> one;
  if (kind == Kind::oneItem) one = dataImage::getItemFromCate(cate);

  controls = sideGroup(SidePlacement::likeContent);
  controls->name = "controls";
  for (int i = 0; i < k; ++i) {
    auto data = kind == Kind::oneItem ? one : dataImage::getItemFromCate(cate);
    Item it;
    if (data) it.data = *data;
    it.picture = engine::newImage(content.get(), it.data.image);
    it.picture->name = "item" + std::to_string(i + 1);
    it.picture->setScale(kItemScale);
    if (kind == Kind::manyItems) {
      it.dheight = it.data.height;
      it.size = it.data.size;
      classFunction::changeRealSize(*it.picture, it.size, kSizeStep);
      it.lift = shelfFill::halfDrawnHeight(*it.picture);
    } else {
      it.lift = kCopyLift * it.data.height;
    }
    items.push_back(it);
  }

  // The cart in front of the items, which lie heaped in its basket from its floor up, each one in view.
  cart = classCreate::createCart();
  controls->add(cart);
  cart->setScale(kCartScale);
  cart->setPosition(kCartX, kCartY);
  const engine::Bounds b = cart->getRealBounds();
  std::vector<engine::Point> sizes;
  for (const auto& it : items)
    sizes.push_back({it.picture->width() * std::abs(it.picture->xScale), 2 * shelfFill::halfDrawnHeight(*it.picture)});
  // A tall heap is drawn smaller in the cart, under the board's foot; each item takes its size again on its
  // way to the cabinet.
  const double ceiling = board.picture->y + board.picture->height() * std::abs(board.picture->yScale) / 2 + kUnderBoard;
  const countKit::Heap heap = countKit::heapInBasket(
      sizes, {cart->x + b.xMin, cart->y + b.yMin, cart->x + b.xMax, cart->y + b.yMax}, ceiling);
  for (size_t i = 0; i < items.size(); ++i) {
    auto& p = *items[i].picture;
    items[i].scale = p.xScale;
    p.setScale(p.xScale * heap.scale, p.yScale * heap.scale);
    p.setPosition(heap.centres[i].x, heap.centres[i].y);
  }
  for (size_t i : heap.drawOrder) items[i].picture->toFront();
  countKit::showCount(board, 0);

  sends_ = std::make_unique<FindEvery>(*this, items.size(),
                                       FindEvery::Rules{.n = k,
                                                        .take = [this](size_t i, Solver who, std::function<void()> taken) {
                                                          take(i, who, std::move(taken));
                                                        },
                                                        .beforePraise = [this](Solver, std::function<void()> praise) {
                                                          closing(std::move(praise));
                                                        }});
  for (size_t i = 0; i < items.size(); ++i)
    onTap(items[i].picture, [this, i] { sends_->tap(i); }, [this, i] { return !busy() && items[i].isCount; });
  // The cabinet and the board send the first item still in the cart.
  auto firstLeft = [this] {
    if (auto i = sends_->nextRight()) sends_->tap(*i);
  };
  auto anyLeft = [this] { return !busy() && sends_->nextRight().has_value(); };
  if (shelf) onTap(shelf, firstLeft, anyLeft);
  onTap(board.picture, firstLeft, anyLeft);

  if (kind == Kind::oneItem) {
    question.text = "Let's count.";
    question.file = "voice_count_item";
  } else {
    question.text = "Let's count these items together.";
    question.file = "voice_count_many_item";
  }
}

void CountItem::entrance(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::will) return;
  for (auto& it : items)
    keep(plimbTransition::showAlpha(it.picture, {.time = kPopIn, .transition = engine::Ease::outBounce}));
}

void CountItem::take(size_t i, Solver who, std::function<void()> taken) {
  Item& it = items[i];
  if (who == Solver::child) {
    acknowledge(it.picture, {.burstGroup = stage, .burstDelay = 0});
  } else {
    it.isCount = false;
    burst(it.picture, stage, 0);
  }
  const int slot = placed + 1;
  const classShelf::ShelfSlot* s = shelf ? shelf->getSlotXY(slot) : nullptr;
  if (!s) return;
  const double lift = it.lift;
  move(it.picture, {.x = s->x, .y = s->y + shelf->slotHeight / 2 - lift, .xScale = it.scale, .yScale = it.scale},
       {.time = kFlight, .onComplete = [this, i, slot, lift, taken] {
         stopBurst();
         items[i].isCount = false;
         shelf->setObject(items[i].picture, slot, "bottom", lift);
         placed = slot;
         countKit::showCount(board, placed);
         const double t1 = say("numbers", std::to_string(placed));
         later(t1 + kAfterCount, taken);
       }});
}

void CountItem::closing(std::function<void()> praise) {
  stopIdle();
  const double t2 = say(countKit::countSentenceOfItems(k));
  later(t2, std::move(praise));
}

void CountItem::demonstrate() { sends_->demonstrate(); }

void CountItem::teardown() {
  if (shelf) shelf->removeObject();
  for (auto& it : items) it.picture->remove();
}

std::optional<Move> CountItem::nextMove() const {
  if (phase() != LessonPhase::open || !sends_ || !sends_->nextRight()) return std::nullopt;
  // The board, always in view and clear of the cart, sends the first item left.
  return Move{board.picture, {}};
}

LessonFrame::Sight CountItem::sight() const {
  Sight s;
  // The items in the cart, heaped, and those counted onto the cabinet.
  for (const auto& it : items) s.counted.push_back(it.picture);
  if (shelf) s.shown.push_back(shelf->image);
  if (board.picture) s.hanging.emplace_back(board.picture, countKit::kBoardStrings);
  return s;
}

std::unique_ptr<LessonFrame> makeCountItem() { return std::make_unique<CountItem>(CountItem::Kind::oneItem); }
std::unique_ptr<LessonFrame> makeCountManyItem() { return std::make_unique<CountItem>(CountItem::Kind::manyItems); }
