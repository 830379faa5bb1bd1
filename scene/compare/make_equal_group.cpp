/*
 * Starts from a split of things over cabinets 1 and 2, then lets taps, drops or the demonstration
 * carry them across one at a time until the counts match. Each thing's pos is the single record of
 * where it belongs: the counts, the numerals, the fuller cabinet and the suggested moves are
 * worked out from it. Taps and accepted drops meet in moveAcross, which changes pos first and
 * flies the picture afterwards; the callback then opens the lesson again or ends it.
 */
#include "scene/compare/make_equal_group.hpp"

#include <string_view>

#include "class/lesson/drag_gate.hpp"
#include "class/lesson/shelf_fill.hpp"
#include "engine/random.hpp"

const LessonRow MakeEqualGroupRow{.scene = "scene.compare.make_equal_group",
                                  .removeAllOnHide = true};

namespace {

const std::array<std::string_view, 6> kCategories{"clothes", "foods", "fruits", "schools", "toys", "vegetables"};
// On the two cabinets only the upper two levels are ever used.
constexpr double kThingScale = 0.2;
// The count's numeral under each cabinet's label.
constexpr std::array<engine::Point, 2> kNumerals{{{293, 400}, {713, 400}}};
constexpr double kNumeralScale = 0.5;
// A move across flies this long.
constexpr double kFlight = 500;

}  // namespace

MakeEqualGroup::MakeEqualGroup(std::optional<std::vector<int>> startOn)
    : LessonFrame(MakeEqualGroupRow), startOn_(std::move(startOn)) {}

// An empty cabinet is served before the coin counts, so the first thing goes to 2, the second to
// 1, and neither stays empty. With n even, the last thing finds an odd total; if the counts differ
// by one it joins the larger group. For n = 6 and counts 3 and 2 this returns 1, giving 4 and 2,
// where the other choice would give 3 and 3.
int MakeEqualGroup::placeOn(int c1, int c2, int n, int coin) {
  if (c1 >= kFull || c2 == 0) return 2;
  if (c2 >= kFull || c1 == 0) return 1;
  if (c1 + c2 == n - 1 && (c1 - c2 == 1 || c2 - c1 == 1)) return c1 > c2 ? 1 : 2;
  return coin;
}

// With at most 18 things an equal split needs no more than 9 on a side, which is below kFull, so a
// drawn start can be solved.
int MakeEqualGroup::drawCount() { return 2 * static_cast<int>(engine::random(2, 9)); }

void MakeEqualGroup::build() {
  cabinets.build(*content);
  const int n = startOn_ ? static_cast<int>(startOn_->size()) : drawCount();
  category = std::string(kCategories[static_cast<size_t>(engine::random(1, static_cast<int64_t>(kCategories.size())) - 1)]);

  for (int i = 0; i < n; ++i) {
    Thing t;
    t.dataImage = dataImage::getItemFromCate(category);
    t.picture = engine::newImage(content.get(), t.dataImage ? t.dataImage->image : std::string());
    t.picture->name = "thing" + std::to_string(i + 1);
    t.picture->setScale(kThingScale);
    const int coin = static_cast<int>(engine::random(1, 2));
    // The counts cover just the things already pushed, so the rule sees the cabinets as they are
    // before this thing joins.
    t.pos = startOn_ ? (*startOn_)[static_cast<size_t>(i)] : placeOn(count(1), count(2), n, coin);
    // The thing is pushed before it is placed because place and lift look it up in things by
    // index.
    things.push_back(std::move(t));
    place(things.size() - 1, things.back().pos);
  }
  // These callbacks keep indices into things, so its order must not change once they are
  // registered.
  for (size_t i = 0; i < things.size(); ++i)
    drags().add(things[i].picture, {.radius = 5,
                                    .front = content,
                                    .burstGroup = stage,
                                    .onTap = [this, i] { tapped(i); },
                                    .onDrop = [this, i](engine::Point centre) { dropped(i, centre); }});

  for (int k = 1; k <= 2; ++k) labels[static_cast<size_t>(k - 1)] = twoCabinets::newTag(*content, k);
  redrawNumerals();

  question.text = "Let's make these groups equal.";
  question.file = "voice_make_equal_group";
}

int MakeEqualGroup::count(int k) const {
  int c = 0;
  for (const auto& t : things) c += t.pos == k;
  return c;
}

int MakeEqualGroup::slotOf(size_t i) const { return cabinets.slotOf(*things[i].picture, things[i].pos); }

// Half the thing's drawn height: an image 200 high gives 200 * 0.2 / 2 = 20. Without a catalogue
// item it is 0.
double MakeEqualGroup::lift(size_t i) const {
  return things[i].dataImage ? things[i].dataImage->height * kThingScale / 2 : 0;
}

void MakeEqualGroup::place(size_t i, int k) {
  things[i].pos = k;
  shelfFill::standOnFirstFree(shelf(k), things[i].picture, lift(i));
}

// Reads the counts from pos, so any change of pos has to come before the call. The pointers are
// still null on the first call, from build.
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
  // 3 - pos names the opposite cabinet: 1 gives 2 and 2 gives 1.
  if (count(3 - things[i].pos) >= kFull) {
    // The other cabinet is full: nothing happens, the thing stays where it was let go.
    reopen();
    return;
  }
  moveAcross(i, [this] { movedByChild(); });
}

void MakeEqualGroup::dropped(size_t i, engine::Point centre) {
  const int target = cabinets.over(centre);
  // 0 means the centre lies over neither cabinet.
  if (target == 0) {
    drags().refuse(things[i].picture);
    return;
  }
  if (target == things[i].pos || count(target) >= kFull) {
    cabinets.backToSlot(things[i].picture, things[i].pos, lift(i), comfort(), [this] { reopen(); });
    return;
  }
  moveAcross(i, [this] { movedByChild(); });
}

// pos and the numerals change before the flight starts, so the new counts already hold when done
// runs. The old cabinet is kept in from because the flight needs both ends.
void MakeEqualGroup::moveAcross(size_t i, std::function<void()> done) {
  Thing& t = things[i];
  const int from = t.pos;
  t.pos = 3 - from;
  redrawNumerals();
  cabinets.moveAcross(t.picture, from, t.pos, lift(i), kFlight, std::move(done));
}

void MakeEqualGroup::movedByChild() {
  if (count(1) != count(2)) {
    reopen();
    return;
  }
  // Leaving the open phase first makes nextMove and wrongMove offer nothing while the sentence is
  // spoken; solve waits for its end.
  setPhase(LessonPhase::celebrating);
  const double t = say("learns", "2_groups_are_equal_now");
  later(t, [this] { solve(Solver::child); });
}

void MakeEqualGroup::demonstrate() { demoStep(1); }

// Each step moves one thing and passes itself on as the callback, so the flights run one after
// another. A move narrows the gap by two: 10 and 4 become 9 and 5, 8 and 6, then 7 and 7, and the
// fourth call speaks. The limit on k ends the chain even if the counts never meet.
void MakeEqualGroup::demoStep(int k) {
  if (count(1) == count(2) || k > static_cast<int>(things.size())) {
    const double t = say("learns", "2_groups_are_equal_now");
    later(t, [this] { solve(Solver::demo); });
    return;
  }
  const int from = fuller();
  // The search needs no bound: the counts differ here, so the fuller cabinet holds at least one
  // thing.
  size_t i = 0;
  while (things[i].pos != from) ++i;
  // The destination goes to the back, so the thing flies in front of it.
  shelf(3 - from).toBack();
  moveAcross(i, [this, k] { demoStep(k + 1); });
}

void MakeEqualGroup::teardown() {
  cabinets.remove();
  for (auto& t : things) t.picture->remove();
}

Move MakeEqualGroup::dragTo(size_t i, engine::Point to) const {
  return {things[i].picture, DragGate::path(screenCentre(*things[i].picture), to)};
}

engine::Point MakeEqualGroup::emptyPlaceOn(int k) const { return cabinets.bottomMiddle(k); }

// Offers the first thing in creation order from the fuller cabinet. While the counts differ, the
// other one holds less than half of the things.
std::optional<Move> MakeEqualGroup::nextMove() const {
  if (phase() != LessonPhase::open) return std::nullopt;
  const int from = fuller();
  for (size_t i = 0; i < things.size(); ++i)
    if (things[i].pos == from) return dragTo(i, emptyPlaceOn(3 - from));
  return std::nullopt;
}

// Carries a thing to the bottom of its own cabinet, a drop that dropped answers with comfort and a
// return to the slot.
std::optional<Move> MakeEqualGroup::wrongMove() const {
  if (phase() != LessonPhase::open) return std::nullopt;
  const int from = fuller();
  for (size_t i = 0; i < things.size(); ++i)
    if (things[i].pos == from) return dragTo(i, emptyPlaceOn(from));
  return std::nullopt;
}

LessonFrame::Sight MakeEqualGroup::sight() const {
  Sight s;
  for (const auto& shelf : cabinets.shelves) s.shown.push_back(shelf->image);
  for (const auto& n : numerals)
    if (n) s.shown.push_back(n);
  for (const auto& t : things) s.counted.push_back(t.picture);
  return s;
}

std::unique_ptr<LessonFrame> makeMakeEqualGroup() { return std::make_unique<MakeEqualGroup>(); }
