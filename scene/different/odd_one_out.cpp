/*
 * Chooses the goods for an odd-one-out question, stands them on a cabinet and plays out the answer
 * to each tap. The namespace functions draw catalogue items with the odd one first, and a lesson's
 * draw() hands such a list to build(). From then on an item is known by its index in items_, which
 * the tap handlers, the finder and the picture lookups share. The finder passes a tap or a
 * demonstrated move to take() or wrong(), and both begin with answer(). A right item reports back
 * through its callback, a wrong one through reopen().
 */
#include "scene/different/odd_one_out.hpp"

#include <algorithm>

#include "class/lesson/cart_flight.hpp"
#include "class/lesson/draw.hpp"
#include "engine/random.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"

namespace oddOneOut {

namespace {

const std::string kFruits = "fruits";

std::string drawFrom(const std::vector<std::string>& list) {
  // The draw is 1-based, so one is taken off for the index; the list must not be empty.
  return list[static_cast<size_t>(engine::random(1, static_cast<int64_t>(list.size())) - 1)];
}

std::vector<std::string> notFruit() {
  std::vector<std::string> out;
  for (const auto& c : categories())
    if (c != kFruits) out.push_back(c);
  return out;
}

}  // namespace

const std::vector<std::string>& categories() {
  static const std::vector<std::string> list{"clothes", "foods", "fruits", "schools", "toys", "vegetables"};
  return list;
}

std::optional<std::string> categoryOf(const std::string& name) {
  // The first category in list order whose table holds the name wins, and a category without a
  // table is passed over.
  for (const auto& c : categories())
    if (const auto* t = dataImage::table(c); t && t->count(name)) return c;
  return std::nullopt;
}

std::optional<dataImage::CatalogueItem> itemNamed(const std::string& name) {
  auto cate = categoryOf(name);
  if (!cate) return std::nullopt;
  auto item = dataImage::getItemFromName(name);
  if (item) item->cate = *cate;
  return item;
}

std::vector<dataImage::CatalogueItem> drawDifferent() {
  std::vector<std::string> left = categories();
  // The first category leaves the list here, so the second draw cannot pick it again and the odd
  // item differs in kind.
  const std::string a = lessonDraw::takeRandom(left);
  auto odd = dataImage::getItemFromCate(a);
  const std::string b = lessonDraw::takeRandom(left);
  auto same = dataImage::getItemFromCate(b);
  if (!odd || !same) return {};
  return {*odd, *same, *same, *same};
}

std::vector<dataImage::CatalogueItem> drawKindOfFruit(bool oneIsFruit) {
  const std::vector<std::string> others = notFruit();
  std::vector<dataImage::CatalogueItem> out;
  auto add = [&out](const std::string& cate) {
    if (auto item = dataImage::getItemFromCate(cate)) out.push_back(*item);
  };
  if (oneIsFruit) {
    add(kFruits);
    // Each of the seven draws is independent, so a category can come up more than once.
    for (int k = 2; k <= 8; ++k) add(drawFrom(others));
  } else {
    add(drawFrom(others));
    for (int k = 2; k <= 8; ++k) add(kFruits);
  }
  return out;
}

}  // namespace oddOneOut

namespace {

// A right item grows to this before its flight, which lasts a second.
constexpr double kGrownScale = 0.4;
constexpr double kCartFlight = 1000;
constexpr double kPopIn = 1000;

}  // namespace

OddOneOut::OddOneOut(const LessonRow& row, Layout layout, std::optional<std::vector<std::string>> names)
    : LessonFrame(row), layout_(layout), names_(std::move(names)) {}

void OddOneOut::build() {
  shelf_ = shelfFill::build(*content, layout_.shelf);
  std::vector<dataImage::CatalogueItem> drawn;
  if (names_) {
    // An unknown name is skipped and the later ones move up: if the first of three is unknown, the
    // second becomes item 1.
    for (const auto& n : *names_)
      if (auto item = oddOneOut::itemNamed(n)) drawn.push_back(*item);
  } else {
    drawn = draw();
  }

  std::vector<int> free = shelfFill::freeSlots(*shelf_);
  for (size_t i = 0; i < drawn.size(); ++i) {
    const auto& data = drawn[i];
    Item item;
    item.picture = engine::newImage(nullptr, data.image);
    item.picture->name = data.name;
    item.picture->setScale(layout_.itemScale);
    item.idx = static_cast<int>(i) + 1;
    item.name = data.name;
    item.cate = data.cate.value_or("");
    item.dheight = data.height;
    if (auto slot = shelfFill::drawSlot(free)) {
      item.slot = *slot;
      // Half the scaled height lifts the centre so that the lower edge meets the floor: a height
      // of 200 at scale 0.3 gives 30.
      shelfFill::standOnSlot(*shelf_, item.picture, *slot, item.dheight * layout_.itemScale / 2);
    }
    items_.push_back(std::move(item));
  }

  // The finder is made once items_ is filled, because it needs the final count. Its callbacks go
  // through this, so a derived lesson's overrides are used.
  finder_.emplace(*this, items_.size(),
                  FindEvery::Rules{.n = rightCount(),
                                   .isRight = [this](size_t i) { return isRight(i); },
                                   .take = [this](size_t i, Solver who, std::function<void()> taken) {
                                     take(i, who, std::move(taken));
                                   },
                                   .wrong = [this](size_t i) { wrong(i); },
                                   .beforePraise = [this](Solver who, std::function<void()> praise) {
                                     beforePraise(who, std::move(praise));
                                   }});
  for (size_t i = 0; i < items_.size(); ++i) {
    onTap(items_[i].picture, [this, i] { finder_->tap(i); }, [this, i] { return items_[i].isClick; });
    items_[i].isClick = true;
  }
}

void OddOneOut::entrance(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::will) return;
  // Each transition is kept under its own name, from showItem1 up, so that one does not share a
  // key with another.
  for (size_t i = 0; i < items_.size(); ++i)
    keep(plimbTransition::showAlpha(items_[i].picture, {.time = kPopIn, .transition = engine::Ease::outBounce}),
         "showItem" + std::to_string(i + 1));
}

double OddOneOut::answer(size_t i, Solver who) {
  Item& item = items_[i];
  // Cleared before anything else, so the item counts as spent while its name is said.
  item.isClick = false;
  if (who == Solver::child) acknowledge(item.picture, {.click = true, .burstGroup = stage});
  else burst(item.picture, stage, 500);
  return say(item.cate, item.name);
}

// The hearts stop when the cart has its copy.
void OddOneOut::take(size_t i, Solver who, std::function<void()> taken) {
  const double t = answer(i, who);
  const auto pic = items_[i].picture;
  pic->toFront();
  // Growth lasts as long as the answer: a name of 700 ms gives 500 + 700 = 1200 ms, and the flight
  // starts only after that.
  move(pic, {.xScale = kGrownScale, .yScale = kGrownScale},
       {.time = kShow + t, .onComplete = [this, i, landed = std::move(taken)]() mutable {
          const engine::Point landing = cartFlight::landingPoint();
          keep(cartFlight::flyIntoCart(items_[i].picture, landing, items_[i].name, kCartFlight,
                                       [this, landed = std::move(landed)] {
                                         stopBurst();
                                         landed();
                                       }));
        }});
}

// A wrong item stays where it is; once the comfort has passed it answers taps again.
void OddOneOut::wrong(size_t i) {
  const double t = answer(i, Solver::child);
  // Two waits run in turn, first 500 ms plus the name, then the comfort's own length. The item is
  // made tappable before the lesson reopens.
  later(kShow + t, [this, i] {
    stopBurst();
    later(comfort(), [this, i] {
      items_[i].isClick = true;
      reopen();
    });
  });
}

void OddOneOut::teardown() {
  if (shelf_) shelf_->removeObject();
  items_.clear();
}

std::optional<Move> OddOneOut::nextMove() const {
  // Before build() there is no finder, so no move is offered.
  return finder_ ? finder_->nextMove([this](size_t i) { return items_[i].picture; }, intoCart()) : std::nullopt;
}

std::optional<Move> OddOneOut::wrongMove() const {
  return finder_ ? finder_->wrongMove([this](size_t i) { return items_[i].picture; }) : std::nullopt;
}
LessonFrame::Sight OddOneOut::sight() const {
  Sight s;
  if (shelf_) s.shown.push_back(shelf_->image);
  return s;
}

