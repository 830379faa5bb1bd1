// Matching words to items: a label says its word as soon as it is touched and follows the finger. It is
// placed when released within 5 px of where it was touched, or with its centre over its own plate (25 px to
// spare on every side) or its own item; it then flies onto the plate in 500 ms and lies under its item.
// Anywhere else the mascot comforts and the label glides back over the comfort's length. The third placed
// label ends the lesson: 500 ms later the mascot praises.
#include "scene/letter/match_word_item.hpp"

#include "class/lesson/drag_gate.hpp"
#include "class/lesson/draw.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"

const LessonRow MatchWordItemRow{.scene = "scene.letter.match_word_item",
                                 .removeAllOnHide = true};

namespace {

// ---- layout, in design coordinates
// Plate i and item i stand at x 200, 400, 600: the plate's top edge on y 260, the item's bottom edge on 265.
const double kItemX[] = {200, 400, 600};
constexpr const char* kPlatePicture = "images/scene/other/poster_600x250.png";
constexpr double kPlateTop = 260, kPlateScale = 0.3;
constexpr double kItemFloor = 265, kItemScale = 0.12;
// The labels lie on y 420 at the slots dealt from these, at 0.4 (their picture at 0.75 inside).
const std::vector<double> kSlots{250, 450, 650};
constexpr double kLabelY = 420, kLabelScale = 0.4;
constexpr double kLabelPosterScale = 0.75, kLabelFit = 550;
// A tapped item is shown at (400, 240), 0.4.
constexpr engine::Point kShowAt{400, 240};
constexpr double kShowScale = 0.4;

// ---- the drag and the pacing
constexpr double kTapRadius = 5, kPlateMargin = 25;
constexpr double kEntrance = 1000;
constexpr double kToPlate = 500, kToPlateDemo = 500;
constexpr double kBeforePraise = 500;
constexpr int kLabels = 3;

}  // namespace

MatchWordItem::MatchWordItem() : LessonFrame(MatchWordItemRow) {}

void MatchWordItem::build() {
  cate = letterKit::drawCategory();
  const std::vector<dataImage::CatalogueItem> drawn = letterKit::drawItems(cate, kLabels);

  table = letterKit::newAnswerTable(*content);
  for (size_t i = 0; i < drawn.size(); ++i) {
    Item item{.name = drawn[i].name, .cate = cate};
    item.plate = engine::newImage(content.get(), kPlatePicture);
    item.plate->name = "plate" + std::to_string(i + 1);
    item.plate->setScale(kPlateScale);
    item.plate->setPosition(kItemX[i], kPlateTop + item.plate->height() * kPlateScale / 2);
    items.push_back(std::move(item));
  }
  for (size_t i = 0; i < items.size(); ++i) {
    Item& item = items[i];
    item.look = letterKit::createItemLook(drawn[i], cate);
    item.look->name = "item_" + item.name;
    content->add(item.look);
    item.look->setScale(kItemScale);
    item.look->setPosition(kItemX[i], kItemFloor - item.look->height() * kItemScale / 2);
    onTap(item.look, [this, i] {
      showLarge.run(items[i].look, {.at = kShowAt, .scale = kShowScale, .folder = items[i].cate,
                                    .name = items[i].name});
    }, [this] { return !busy(); });
  }

  answerGroup = sideGroup(SidePlacement::likeContent);
  answerGroup->name = "answers";
  std::vector<double> slots = kSlots;
  for (size_t i = 0; i < items.size(); ++i) {
    Label l{.idx = int(i) + 1, .name = items[i].name, .cate = cate};
    l.label = letterKit::createWordLabel(l.name, kLabelPosterScale, kLabelFit);
    l.label->name = "label_" + l.name;
    answerGroup->add(l.label);
    l.label->setScale(kLabelScale);
    l.label->setPosition(lessonDraw::takeRandom(slots), kLabelY);
    labels.push_back(std::move(l));
  }
  for (size_t i = 0; i < labels.size(); ++i) {
    drags().add(labels[i].label,
                {.radius = kTapRadius,
                 .front = answerGroup,
                 .burstGroup = stage,
                 .allowed = [this, i] { return !busy() && labels[i].isClick; },
                 .onDown = [this, i] { say(labels[i].cate, labels[i].name); },
                 .onTap = [this, i] { dropped(i, std::nullopt); },
                 .onDrop = [this, i](engine::Point centre) { dropped(i, centre); }});
  }

  question.text = "Match the words to the correct items.";
  question.file = "voice_match_word_item";
}

void MatchWordItem::buildExtras() {
  help = letterKit::addHintButton(*stage);
}

void MatchWordItem::entrance(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::will) return;
  for (const auto& item : items)
    keep(plimbTransition::showAlpha(item.look, {.time = kEntrance, .transition = engine::Ease::outBounce}));
  for (const auto& l : labels)
    keep(plimbTransition::showLine(l.label, {.time = kEntrance, .type = "fromRight",
                                             .transition = engine::Ease::outBounce}));
}

void MatchWordItem::dropped(size_t i, std::optional<engine::Point> centre) {
  const Label& l = labels[i];
  const Item& own = items[size_t(l.idx) - 1];
  const bool accepted = !centre || DragGate::over(*centre, *own.plate, kPlateMargin) ||
                        DragGate::over(*centre, *own.look);
  if (!accepted) {
    drags().refuse(l.label);
    return;
  }
  toPlate(i, kToPlate, true, [this] {
    if (placed < kLabels) {
      reopen();
      return;
    }
    stopIdle();
    later(kBeforePraise, [this] { solve(Solver::child); });
  });
}

void MatchWordItem::toPlate(size_t i, double ms, bool itemInFront, std::function<void()> then) {
  Label& l = labels[i];
  const Item& own = items[size_t(l.idx) - 1];
  flight.fly(l.label, {.target = own.plate, .time = ms, .scale = l.maxScale},
             [this, i, itemInFront, then = std::move(then)] {
               Label& l = labels[i];
               l.isClick = false;
               DragGate::moveInto(*l.label, content);
               if (itemInFront) items[size_t(l.idx) - 1].look->toFront();
               ++placed;
               then();
             });
}

void MatchWordItem::demonstrate() { demonstrateFrom(0); }

void MatchWordItem::demonstrateFrom(size_t from) {
  size_t i = from;
  while (i < labels.size() && !labels[i].isClick) ++i;
  if (i >= labels.size()) {
    solve(Solver::demo);
    return;
  }
  burst(labels[i].label, stage, 0);
  const double t = say(labels[i].cate, labels[i].name);
  toPlate(i, kToPlateDemo + t, false, [this, i] { demonstrateFrom(i + 1); });
}

void MatchWordItem::teardown() {
  if (table) table->remove();
  for (auto& item : items) {
    item.look->remove();
    item.plate->remove();
  }
  if (help) help->removeObject();
}

std::optional<Move> MatchWordItem::nextMove() const {
  if (busy()) return std::nullopt;
  for (const auto& l : labels) {
    if (!l.isClick) continue;
    const engine::Point from = l.label->screenBounds().centre();
    const engine::Point to = items[size_t(l.idx) - 1].plate->screenBounds().centre();
    return Move{l.label, {from, {(from.x + to.x) / 2, (from.y + to.y) / 2}, to}};
  }
  return std::nullopt;
}

std::optional<Move> MatchWordItem::wrongMove() const {
  if (busy()) return std::nullopt;
  for (const auto& l : labels) {
    if (!l.isClick) continue;
    // Onto a neighbour's plate.
    const size_t other = size_t(l.idx) % items.size();
    const engine::Point from = l.label->screenBounds().centre();
    const engine::Point to = items[other].plate->screenBounds().centre();
    return Move{l.label, {from, to}};
  }
  return std::nullopt;
}

std::vector<std::shared_ptr<engine::DisplayObject>> MatchWordItem::sideTaps() const {
  std::vector<std::shared_ptr<engine::DisplayObject>> out;
  for (const auto& item : items) out.push_back(item.look);
  return out;
}

LessonFrame::Sight MatchWordItem::sight() const {
  Sight s;
  for (const auto& i : items) s.shown.push_back(i.plate);
  for (const auto& l : labels) s.shown.push_back(l.label);
  if (help && table) s.hints.push_back({.button = help->btHelp, .shelf = table});
  return s;
}

std::unique_ptr<LessonFrame> makeMatchWordItem() { return std::make_unique<MatchWordItem>(); }
