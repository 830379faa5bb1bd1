#include "scene/market/shelf_shopping.hpp"

#include <algorithm>

#include "class/classFunction/layout.hpp"
#include "class/classFunction/names.hpp"
#include "class/lesson/cart_flight.hpp"
#include "class/lesson/draw.hpp"
#include "class/lesson/shelf_fill.hpp"
#include "engine/random.hpp"
#include "scene/compare/wide_shelf.hpp"

const LessonRow SelectAllItemRow{.scene = "scene.market.select_all_item",
                                 .stopIdleOnSolve = false,
                                 .removeAllOnHide = true};
const LessonRow SelectThinkItemRow{.scene = "scene.market.select_think_item",
                                   .stopIdleOnSolve = false,
                                   .removeAllOnHide = true};

namespace {

// A right good flies, and a wrong one hops, for its name and this much more.
constexpr double kMargin = 200;
// The child's hearts come every 500 ms, the demonstration's every 200 ms.
constexpr double kHearts = 500, kDemoHearts = 0;
// After the child's last purchase, the wait before the praise.
constexpr double kBeforePraise = 1000;

// The full shelf: the wide shelf at half size on (440, 248), cells of 70 x 75, three levels of nine; its top
// stands clear of the question bar, and its bottom left good clear of the mascot.
const wideShelf::Layout kAllShelf{.sx = 0.5, .sy = 0.5, .x = 440, .y = 248, .cellWidth = 70, .cellHeight = 75};
constexpr int kAllGoods = 27;
constexpr double kAllScale = 0.25, kAllSizeStep = 0.2;
// The think button at the shelf's left side, clear of the mascot below it.
constexpr double kAllHintX = 66, kAllHintY = 240;

// The list's shelf: the wide shelf at half size on (440, 248), cells of 65 x 70, three levels of ten; its top
// stands clear of the question bar.
const wideShelf::Layout kThinkShelf{.sx = 0.5, .sy = 0.5, .x = 440, .y = 248, .cellWidth = 65, .cellHeight = 70};
constexpr int kThinkGoods = 30;
constexpr int kListLines = 3;
constexpr double kThinkScale = 0.2;
// The bubble, whole inside the screen's left edge, and the list's lines in it one under another, each with
// its strike mark over it.
constexpr double kBubbleX = 53, kBubbleY = 200, kBubbleScale = 0.75;
constexpr double kLineX = 53, kLineTop = 140, kLineStep = 50, kLineScale = 0.175;
constexpr double kMarkStartX = 0.01, kMarkY = 0.45, kMarkX = 0.65, kMarkTime = 500;
const engine::Color kStruck{0.75, 0.75, 0.75};
// The think button under the middle of the shelf, between its feet: the list's bubble takes the left side.
constexpr double kThinkHintX = 440, kThinkHintY = 440;

std::vector<int> slotsUpTo(int n) {
  std::vector<int> free;
  for (int s = 1; s <= n; ++s) free.push_back(s);
  return free;
}

}  // namespace

// ------------------------------------------------------------------ the shop

ShelfShopping::Good& ShelfShopping::addGood(const dataImage::CatalogueItem& item, int slot, double scale,
                                           double sizeClass, double sizeStep) {
  Good g;
  g.name = item.name;
  g.cate = category;
  g.imageFile = item.image;
  g.slot = slot;
  g.picture = engine::newImage(nullptr, item.image);
  g.picture->name = "good" + std::to_string(goods.size() + 1);
  g.picture->setScale(scale);
  if (sizeStep > 0) classFunction::changeRealSize(*g.picture, sizeClass, sizeStep);
  if (shelf) shelfFill::standOnSlot(*shelf, g.picture, slot, item.height * g.picture->yScale / 2);
  goods.push_back(std::move(g));
  return goods.back();
}

void ShelfShopping::startShopping(int n, std::function<bool(size_t)> isRight, std::function<void(size_t)> picked) {
  picked_ = std::move(picked);
  finder_.emplace(*this, goods.size(),
                  FindEvery::Rules{.n = n,
                                   .isRight = std::move(isRight),
                                   .take = [this](size_t i, Solver who, std::function<void()> taken) {
                                     take(i, who, std::move(taken));
                                   },
                                   .wrong = [this](size_t i) { wrong(i); },
                                   .beforePraise = [this](Solver who, std::function<void()> praise) {
                                     if (who == Solver::child) later(kBeforePraise, std::move(praise));
                                     else praise();
                                   }});
  for (size_t i = 0; i < goods.size(); ++i)
    onTap(goods[i].picture, [this, i] { finder_->tap(i); }, [this, i] { return isClick(i); });
}

void ShelfShopping::addHint(std::vector<std::shared_ptr<engine::DisplayObject>> blink, double x, double y) {
  hint = classHelp::addHelpObject(std::move(blink));
  stage->add(hint);
  placeAt(*hint->btHelp, {x, y});
}

double ShelfShopping::sayName(const Good& g) {
  return say(g.cate, classFunction::changeSingularPluralNameAudio(g.name));
}

// Good i into the cart: it says its name and comes to the front of the goods; it flies as long as its name
// and 200 ms more, and once it lands its hearts stop and it is off the shelf.
void ShelfShopping::take(size_t i, Solver who, std::function<void()> taken) {
  const Good& g = goods[i];
  if (who == Solver::child) acknowledge(g.picture, {.click = true, .burstGroup = stage, .burstDelay = kHearts});
  else burst(g.picture, stage, kDemoHearts);
  if (picked_) picked_(i);
  const engine::Point landing = cartFlight::landingPoint();
  const double time = sayName(g) + kMargin;
  g.picture->toFront();
  keep(cartFlight::flyIntoCart(g.picture, landing, g.name, time, [this, i, taken = std::move(taken)] {
    stopBurst();
    goods[i].isCount = false;
    taken();
  }));
}

// Any other good says its name and hops where it stands as long and 200 ms more (one cycle at least); then its
// hearts stop, the mascot comforts, and after the comfort it goes back in 500 ms.
void ShelfShopping::wrong(size_t i) {
  const Good& g = goods[i];
  acknowledge(g.picture, {.click = true, .burstGroup = stage, .burstDelay = kHearts});
  const double time = sayName(g) + kMargin;
  hop_.run(g.picture, {.hop = time, .comfortAt = -1, .homeOverComfort = false, .stopBurstAtComfort = true});
}

void ShelfShopping::teardown() {
  if (hint) hint->removeObject();
  if (shelf) shelf->removeObject();
  for (const auto& g : goods) g.picture->remove();
}

std::optional<Move> ShelfShopping::nextMove() const {
  return finder_ ? finder_->nextMove([this](size_t i) { return goods[i].picture; }, true) : std::nullopt;
}

std::optional<Move> ShelfShopping::wrongMove() const {
  return finder_ ? finder_->wrongMove([this](size_t i) { return goods[i].picture; }) : std::nullopt;
}

// ------------------------------------------------------------------ all the copies of one item

SelectAllItem::SelectAllItem(std::optional<Fixed> fixed) : ShelfShopping(SelectAllItemRow), fixed_(std::move(fixed)) {}

std::string SelectAllItem::questionText(const std::string& name, int wanted) {
  return "Please tap all of the " + classFunction::changeSingularPluralName(name, wanted) + ".";
}

void SelectAllItem::build() {
  shelf = wideShelf::build(*content, kAllShelf);
  if (fixed_) {
    category = fixed_->category;
    target = dataImage::getItemFromName(fixed_->target).value_or(dataImage::CatalogueItem{});
    wanted = fixed_->wanted;
  } else {
    category = engine::rng().pick(dataImage::getCategory());
    target = dataImage::getItemFromCate(category).value_or(dataImage::CatalogueItem{});
    wanted = static_cast<int>(engine::random(3, 5));
  }

  // The copies first, then goods of other items of the category (they may repeat), each on a free slot
  // drawn at random, at a quarter size made smaller for the smaller size classes.
  std::vector<int> free = slotsUpTo(kAllGoods);
  for (int i = 1; i <= kAllGoods; ++i) {
    const auto item = i <= wanted ? std::optional(target) : dataImage::getItemFromCateExcept(category, target.name);
    addGood(item.value_or(dataImage::CatalogueItem{}), lessonDraw::takeRandom(free), kAllScale,
            item ? item->size : 0, kAllSizeStep);
  }
  startShopping(wanted, [this](size_t i) { return goods[i].name == target.name; });

  question.text = questionText(target.name, wanted);
  question.file = "voice_select_all_item";
  question.file2 = classLearn::Piece("learns", classFunction::getThe_TheItemNameAudio(target.name));
  question.file3 = classLearn::Piece(category, classFunction::changeSingularPluralNameAudio(target.name, wanted));
}

void SelectAllItem::buildExtras() {
  std::vector<std::shared_ptr<engine::DisplayObject>> copies;
  for (int i = 0; i < wanted && i < static_cast<int>(goods.size()); ++i) copies.push_back(goods[static_cast<size_t>(i)].picture);
  addHint(std::move(copies), kAllHintX, kAllHintY);
}

// ------------------------------------------------------------------ the shopping list

SelectThinkItem::SelectThinkItem(std::optional<Fixed> fixed)
    : ShelfShopping(SelectThinkItemRow), fixed_(std::move(fixed)) {}

std::optional<size_t> SelectThinkItem::openLine(const std::string& name) const {
  for (size_t k = 0; k < list.size(); ++k)
    if (!list[k].isChoice && list[k].name == name) return k;
  return std::nullopt;
}

void SelectThinkItem::build() {
  shelf = wideShelf::build(*content, kThinkShelf);
  category = fixed_ ? fixed_->category : engine::rng().pick(dataImage::getCategory());

  // Thirty goods of the category, each an independent draw, at a fifth of their size on free slots at random.
  std::vector<int> free = slotsUpTo(kThinkGoods);
  for (int i = 0; i < kThinkGoods; ++i) {
    const auto item = fixed_ ? dataImage::getItemFromName(fixed_->names.at(static_cast<size_t>(i)))
                             : dataImage::getItemFromCate(category);
    addGood(item.value_or(dataImage::CatalogueItem{}), lessonDraw::takeRandom(free), kThinkScale);
  }

  bubble = engine::newImage(content.get(), "images/scene/other/think1.png");
  bubble->name = "bubble";
  bubble->setPosition(kBubbleX, kBubbleY);
  bubble->setScale(kBubbleScale);

  // Three different goods of the shelf make the list, top line first.
  if (fixed_) {
    listed = fixed_->listed;
  } else {
    std::vector<size_t> all;
    for (size_t i = 0; i < goods.size(); ++i) all.push_back(i);
    for (auto& l : listed) l = lessonDraw::takeRandom(all);
  }
  for (int k = 0; k < kListLines; ++k) {
    const Good& g = goods[listed[static_cast<size_t>(k)]];
    const double y = kLineTop + kLineStep * k;
    Line line;
    line.name = g.name;
    line.picture = engine::newImage(content.get(), g.imageFile);
    line.picture->name = "line" + std::to_string(k + 1);
    line.picture->setPosition(kLineX, y);
    line.picture->setScale(kLineScale);
    line.imageChoice = engine::newImage(content.get(), "images/scene/other/dashes_color.png");
    line.imageChoice->name = "strike" + std::to_string(k + 1);
    line.imageChoice->setPosition(kLineX, y);
    line.imageChoice->setFillColor(classFunction::getMaterialColor());
    line.imageChoice->setScale(kMarkStartX, kMarkY);
    line.imageChoice->setAlpha(0);
    list.push_back(std::move(line));
  }

  // Every purchase strikes the topmost open line of its name, at once.
  startShopping(kListLines, [this](size_t i) { return openLine(goods[i].name).has_value(); },
                [this](size_t i) {
                  if (const auto k = openLine(goods[i].name)) strike(*k);
                });

  question.text = "Please tap the items that the tolvos need.";
  question.file = "voice_select_think_item";
}

void SelectThinkItem::strike(size_t k) {
  Line& line = list[k];
  line.isChoice = true;
  line.picture->setFillColor(kStruck);
  line.imageChoice->setAlpha(1);
  move(line.imageChoice, {.xScale = kMarkX}, {.time = kMarkTime});
}

void SelectThinkItem::buildExtras() {
  std::vector<std::shared_ptr<engine::DisplayObject>> drawn;
  for (size_t i : listed) drawn.push_back(goods[i].picture);
  addHint(std::move(drawn), kThinkHintX, kThinkHintY);
}

LessonFrame::Sight ShelfShopping::sight() const {
  Sight s;
  if (shelf) s.shown.push_back(shelf->image);
  if (shelf && hint) {
    // The goods still on the shelf; those in the cart have left it.
    Sight::Hint h{.button = hint->btHelp, .shelf = shelf->image};
    for (const auto& g : goods)
      if (g.isCount) h.on.push_back(g.picture);
    s.hints.push_back(std::move(h));
  }
  return s;
}

LessonFrame::Sight SelectThinkItem::sight() const {
  Sight s = ShelfShopping::sight();
  if (bubble) s.shown.push_back(bubble);
  for (const auto& l : list) s.shown.push_back(l.picture);
  return s;
}

std::unique_ptr<LessonFrame> makeSelectAllItem() { return std::make_unique<SelectAllItem>(); }
std::unique_ptr<LessonFrame> makeSelectThinkItem() { return std::make_unique<SelectThinkItem>(); }
