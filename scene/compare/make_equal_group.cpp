#include "scene/compare/make_equal_group.hpp"

#include <string_view>

#include "class/lesson/drag_gate.hpp"
#include "class/lesson/shelf_fill.hpp"
#include "engine/random.hpp"

const LessonRow MakeEqualGroupRow{.scene = "scene.compare.make_equal_group",
                                  .removeAllOnHide = true};

namespace {

const std::array<std::string_view, 6> kCategories{"clothes", "foods", "fruits", "schools", "toys", "vegetables"};
// The two cabinets, three levels of five slots each; only the upper two levels are ever used. Their tops stand
// clear of the question bar.
shelfFill::ShelfSpec cabinet(int k) {
  return {.type = 800, .compartments = 2, .sx = 0.45, .sy = 0.5, .x = 190 + (k - 1) * 420.0, .y = 248,
          .cellWidth = 60, .cellHeight = 50};
}
constexpr double kThingScale = 0.2;
// The label under each cabinet (a group at 0.5 holding the card and its stick), and the count's numeral.
constexpr std::array<engine::Point, 2> kLabels{{{230, 270}, {650, 270}}};
constexpr engine::Point kLabelCard{127, 195}, kLabelStick{71, 23.5};
constexpr double kLabelScale = 0.5;
constexpr std::array<engine::Point, 2> kNumerals{{{293, 400}, {713, 400}}};
constexpr double kNumeralScale = 0.5;
// A move across flies this long.
constexpr double kFlight = 500;
// The cabinet picture's centre and its bottom level's middle, down the picture.
constexpr double kPictureCentreY = 375, kBottomLevelY = (475 + 650) / 2.0;

}  // namespace

MakeEqualGroup::MakeEqualGroup(std::optional<std::vector<int>> startOn)
    : LessonFrame(MakeEqualGroupRow), startOn_(std::move(startOn)) {}

int MakeEqualGroup::placeOn(int c1, int c2, int n, int coin) {
  if (c1 >= kFull || c2 == 0) return 2;
  if (c2 >= kFull || c1 == 0) return 1;
  if (c1 + c2 == n - 1 && (c1 - c2 == 1 || c2 - c1 == 1)) return c1 > c2 ? 1 : 2;
  return coin;
}

int MakeEqualGroup::drawCount() { return 2 * static_cast<int>(engine::random(2, 9)); }

void MakeEqualGroup::build() {
  for (int k = 1; k <= 2; ++k) shelves[static_cast<size_t>(k - 1)] = shelfFill::build(*content, cabinet(k));
  const int n = startOn_ ? static_cast<int>(startOn_->size()) : drawCount();
  category = std::string(kCategories[static_cast<size_t>(engine::random(1, static_cast<int64_t>(kCategories.size())) - 1)]);

  for (int i = 0; i < n; ++i) {
    Thing t;
    t.dataImage = dataImage::getItemFromCate(category);
    t.picture = engine::newImage(content.get(), t.dataImage ? t.dataImage->image : std::string());
    t.picture->name = "thing" + std::to_string(i + 1);
    t.picture->setScale(kThingScale);
    const int coin = static_cast<int>(engine::random(1, 2));
    t.pos = startOn_ ? (*startOn_)[static_cast<size_t>(i)] : placeOn(count(1), count(2), n, coin);
    things.push_back(std::move(t));
    place(things.size() - 1, things.back().pos);
  }
  for (size_t i = 0; i < things.size(); ++i)
    drags().add(things[i].picture, {.radius = 5,
                                    .front = content,
                                    .burstGroup = stage,
                                    .allowed = [this, i] { return things[i].isClick; },
                                    .onTap = [this, i] { tapped(i); },
                                    .onDrop = [this, i](engine::Point centre) { dropped(i, centre); }});

  for (size_t k = 0; k < 2; ++k) {
    labels[k] = engine::newGroup(content.get());
    labels[k]->name = "label" + std::to_string(k + 1);
    labels[k]->setPosition(kLabels[k].x, kLabels[k].y);
    labels[k]->setScale(kLabelScale);
    engine::newImage(labels[k].get(), "images/scene/other/label/label1_small.png")
        ->setPosition(kLabelCard.x, kLabelCard.y);
    engine::newImage(labels[k].get(), "images/scene/other/label/stick1_small.png")
        ->setPosition(kLabelStick.x, kLabelStick.y);
  }
  redrawNumerals();

  question.text = "Let's make these groups equal.";
  question.file = "voice_make_equal_group";
}

int MakeEqualGroup::count(int k) const {
  int c = 0;
  for (const auto& t : things) c += t.pos == k;
  return c;
}

int MakeEqualGroup::slotOf(size_t i) const { return shelf(things[i].pos).isShelfSlot(*things[i].picture).value_or(0); }

double MakeEqualGroup::lift(size_t i) const {
  return things[i].dataImage ? things[i].dataImage->height * kThingScale / 2 : 0;
}

void MakeEqualGroup::place(size_t i, int k) {
  things[i].pos = k;
  shelfFill::standOnFirstFree(shelf(k), things[i].picture, lift(i));
}

void MakeEqualGroup::redrawNumerals() {
  for (size_t k = 0; k < 2; ++k) {
    if (numerals[k]) numerals[k]->remove();
    numerals[k] = engine::newImage(content.get(),
                                   "images/number/small/" + std::to_string(count(static_cast<int>(k) + 1)) + ".png");
    numerals[k]->name = "count" + std::to_string(k + 1);
    numerals[k]->setPosition(kNumerals[k].x, kNumerals[k].y);
    numerals[k]->setScale(kNumeralScale);
  }
}

void MakeEqualGroup::tapped(size_t i) {
  if (count(3 - things[i].pos) >= kFull) {
    // The other cabinet is full: nothing happens, the thing stays where it was let go.
    reopen();
    return;
  }
  moveAcross(i, [this] { movedByChild(); });
}

void MakeEqualGroup::dropped(size_t i, engine::Point centre) {
  int target = 0;
  if (DragGate::over(centre, shelf(1))) target = 1;
  else if (DragGate::over(centre, shelf(2))) target = 2;
  if (target == 0) {
    drags().refuse(things[i].picture);
    return;
  }
  if (target == things[i].pos || count(target) >= kFull) {
    backToSlot(i, comfort());
    return;
  }
  moveAcross(i, [this] { movedByChild(); });
}

void MakeEqualGroup::backToSlot(size_t i, double ms) {
  const int slot = slotOf(i);
  const classShelf::ShelfSlot* s = shelf(things[i].pos).getSlotXY(slot);
  if (!s) {
    reopen();
    return;
  }
  move(things[i].picture, {.x = s->x, .y = s->y}, {.time = ms, .onComplete = [this, i, slot] {
         shelf(things[i].pos).setObject(things[i].picture, {.idx = slot, .pos = "bottom", .px = lift(i)});
         reopen();
       }},
       "transThing");
}

void MakeEqualGroup::moveAcross(size_t i, std::function<void()> done) {
  Thing& t = things[i];
  shelf(t.pos).clearObject(slotOf(i));
  const int to = 3 - t.pos;
  const std::optional<int> slot = shelf(to).getIdx();
  t.pos = to;
  redrawNumerals();
  const classShelf::ShelfSlot* s = slot ? shelf(to).getSlotXY(*slot) : nullptr;
  if (!s) {
    done();
    return;
  }
  move(t.picture, {.x = s->x, .y = s->y}, {.time = kFlight, .onComplete = [this, i, to, slot, done = std::move(done)] {
         shelf(to).setObject(things[i].picture, {.idx = *slot, .pos = "bottom", .px = lift(i)});
         done();
       }},
       "transThing");
}

void MakeEqualGroup::movedByChild() {
  if (count(1) != count(2)) {
    reopen();
    return;
  }
  setPhase(LessonPhase::celebrating);
  const double t = say("learns", "2_groups_are_equal_now");
  later(t, [this] { solve(Solver::child); });
}

void MakeEqualGroup::demonstrate() { demoStep(1); }

void MakeEqualGroup::demoStep(int k) {
  if (count(1) == count(2) || k > static_cast<int>(things.size())) {
    const double t = say("learns", "2_groups_are_equal_now");
    later(t, [this] { solve(Solver::demo); });
    return;
  }
  const int from = fuller();
  size_t i = 0;
  while (things[i].pos != from) ++i;
  // The destination goes to the back, so the thing flies in front of it.
  shelf(3 - from).toBack();
  moveAcross(i, [this, k] { demoStep(k + 1); });
}

void MakeEqualGroup::teardown() {
  for (auto& s : shelves)
    if (s) s->removeObject();
  for (auto& t : things) t.picture->remove();
}

Move MakeEqualGroup::dragTo(size_t i, engine::Point to) const {
  return {things[i].picture, DragGate::path(screenCentre(*things[i].picture), to)};
}

engine::Point MakeEqualGroup::emptyPlaceOn(int k) const {
  const auto spec = cabinet(k);
  return screenPoint({spec.x, spec.y + (kBottomLevelY - kPictureCentreY) * *spec.sy});
}

std::optional<Move> MakeEqualGroup::nextMove() const {
  if (phase() != LessonPhase::open) return std::nullopt;
  const int from = fuller();
  for (size_t i = 0; i < things.size(); ++i)
    if (things[i].pos == from) return dragTo(i, emptyPlaceOn(3 - from));
  return std::nullopt;
}

std::optional<Move> MakeEqualGroup::wrongMove() const {
  if (phase() != LessonPhase::open) return std::nullopt;
  const int from = fuller();
  for (size_t i = 0; i < things.size(); ++i)
    if (things[i].pos == from) return dragTo(i, emptyPlaceOn(from));
  return std::nullopt;
}

LessonFrame::Sight MakeEqualGroup::sight() const {
  Sight s;
  for (const auto& shelf : shelves) s.shown.push_back(shelf->image);
  for (const auto& n : numerals)
    if (n) s.shown.push_back(n);
  for (const auto& t : things) s.counted.push_back(t.picture);
  return s;
}

std::unique_ptr<LessonFrame> makeMakeEqualGroup() { return std::make_unique<MakeEqualGroup>(); }
