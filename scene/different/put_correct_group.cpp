// Sorting onto two cabinets: the draws (a school thing for the left cabinet, a good of one of the other five
// categories for the right, four to seven copies of each, every copy on the first free slot of a cabinet
// chosen at random), the drags and taps, and the demonstration.
//
// A touch on a copy acts at once: the lock goes up, the click, the copy's name, hearts every 500 ms, and the
// copy comes to the front of the things. A release within 10 px of the touch-down is a tap: the copy goes
// across to the other cabinet in 500 ms (one left off both by a cancelled touch only opens the lesson again).
// Any other release is a drop, judged by the copy's centre on screen: on the other cabinet it goes there in
// the same way; on its own cabinet the mascot comforts and it glides back to its slot over the comfort; away
// from both it glides back to where it was touched. Once a move leaves every copy on its group's cabinet, the
// mascot praises: a second after a tap, at once after a drop.
#include "scene/different/put_correct_group.hpp"

#include <cmath>

#include "class/classFunction/names.hpp"
#include "class/lesson/drag_gate.hpp"
#include "class/lesson/draw.hpp"
#include "class/lesson/shelf_fill.hpp"
#include "engine/random.hpp"

const LessonRow PutCorrectGroupRow{.scene = "scene.different.put_correct_group", .removeAllOnHide = true};

namespace {

// The left cabinet's group is always of this category; the right one's is one of the others.
constexpr const char* kLeftCategory = "schools";
constexpr int kFewest = 4, kMost = 7;
constexpr double kCopyScale = 0.2;
// A release this close to the touch-down, across and down, is a tap.
constexpr double kTapRadius = 10;
// A move across glides this long (the demonstration's this + the copy's name).
constexpr double kGlide = 500;
// From a sorting tap to the praise; a sorting drop praises at once.
constexpr double kBeforePraiseAfterTap = 1000, kBeforePraiseAfterDrop = 0;
// How far the oracle's drops land from the copy at the least, and how far they step aside to get there.
constexpr double kDropClearance = 20, kDropAside = 80;

}  // namespace

PutCorrectGroup::PutCorrectGroup(std::optional<Start> start) : LessonFrame(PutCorrectGroupRow), start_(std::move(start)) {}

void PutCorrectGroup::build() {
  cabinets.build(*content);
  drawCopies();
  for (int k = 1; k <= 2; ++k) {
    tags[static_cast<size_t>(k - 1)] = twoCabinets::newTag(*content, k, items[static_cast<size_t>(k - 1)].image);
    cabinets.hangTag(k, tags[static_cast<size_t>(k - 1)]);
  }

  for (size_t i = 0; i < copies.size(); ++i)
    drags().add(copies[i].picture, {.radius = kTapRadius,
                                    .front = content,
                                    .burstGroup = stage,
                                    .onDown = [this, i] { sayName(copies[i]); },
                                    .onTap = [this, i] { tapped(i); },
                                    .onDrop = [this, i](engine::Point centre) { dropped(i, centre); }});

  question.text = "Please put these items into the correct groups.";
  question.file = "voice_put_correct_group";
}

void PutCorrectGroup::drawCopies() {
  // The items: a school thing; then a category of the five others and an item of it.
  std::vector<std::string> others;
  for (const auto& c : dataImage::getCategory())
    if (c != kLeftCategory) others.push_back(c);
  items[0] = dataImage::getItemFromCate(kLeftCategory).value_or(dataImage::CatalogueItem{});
  items[1] = dataImage::getItemFromCate(engine::rng().pick(others)).value_or(dataImage::CatalogueItem{});

  // How many copies of each, then each copy in turn onto a cabinet chosen at random.
  int counts[2] = {0, 0};
  if (start_) {
    counts[0] = start_->ones;
    counts[1] = static_cast<int>(start_->on.size()) - start_->ones;
  } else {
    for (int& n : counts) n = static_cast<int>(engine::random(kFewest, kMost));
  }
  for (int g = 1; g <= 2; ++g) {
    const dataImage::CatalogueItem& item = items[static_cast<size_t>(g - 1)];
    for (int n = 0; n < counts[g - 1]; ++n) {
      Copy c;
      c.name = item.name;
      c.cate = item.cate.value_or(std::string());
      c.dataItem = item;
      c.group = g;
      c.pos = start_ ? start_->on[copies.size()] : static_cast<int>(engine::random(1, 2));
      c.picture = engine::newImage(nullptr, item.image);
      c.picture->name = "copy" + std::to_string(copies.size() + 1);
      c.picture->setScale(kCopyScale);
      copies.push_back(std::move(c));
      if (auto slot = cabinets.freeSlot(copies.back().pos))
        shelfFill::standOnSlot(cabinets.shelf(copies.back().pos), copies.back().picture, *slot, lift(copies.size() - 1));
    }
  }
}

bool PutCorrectGroup::sorted() const {
  for (const auto& c : copies)
    if (c.pos != c.group) return false;
  return true;
}

double PutCorrectGroup::lift(size_t i) const { return copies[i].dataItem.height * copies[i].picture->yScale / 2; }

double PutCorrectGroup::sayName(const Copy& c) {
  return say(c.cate, classFunction::changeSingularPluralNameAudio(c.name));
}

void PutCorrectGroup::moveTo(size_t i, int target, double ms, std::function<void()> done) {
  Copy& c = copies[i];
  const int from = c.pos;
  c.pos = target;
  cabinets.moveAcross(c.picture, from, target, lift(i), ms, std::move(done));
}

void PutCorrectGroup::tapped(size_t i) {
  // A tap sends the copy to the cabinet it is not over (left over the other one by a cancelled touch, that
  // is the one it stands on); over neither, it only opens the lesson again.
  const int over = cabinets.over(screenCentre(*copies[i].picture));
  if (over == 0) {
    reopen();
    return;
  }
  moveTo(i, 3 - over, kGlide, [this] { moved(kBeforePraiseAfterTap); });
}

void PutCorrectGroup::dropped(size_t i, engine::Point centre) {
  Copy& c = copies[i];
  const int over = cabinets.over(centre);
  if (over == 0) {
    drags().refuse(c.picture);
    return;
  }
  if (over == c.pos) {
    cabinets.backToSlot(c.picture, c.pos, lift(i), comfort(), [this] { reopen(); });
    return;
  }
  moveTo(i, over, kGlide, [this] { moved(kBeforePraiseAfterDrop); });
}

void PutCorrectGroup::moved(double beforePraise) {
  if (!sorted()) {
    reopen();
    return;
  }
  celebrate();
  if (beforePraise > 0) later(beforePraise, [this] { solve(Solver::child); });
  else solve(Solver::child);
}

void PutCorrectGroup::demonstrate() { demoVisit(0); }

void PutCorrectGroup::demoVisit(size_t i) {
  if (sorted() || i >= copies.size()) {
    solve(Solver::demo);
    return;
  }
  Copy& c = copies[i];
  if (c.pos == c.group) {
    demoVisit(i + 1);
    return;
  }
  // In front of the cabinets and tags while it glides, as a copy the child moves.
  DragGate::moveInto(*c.picture, content);
  burst(c.picture, stage, 0);
  const double t = sayName(c);
  moveTo(i, c.group, kGlide + t, [this, i] {
    stopBurst();
    demoVisit(i + 1);
  });
}

void PutCorrectGroup::teardown() {
  cabinets.remove();
  for (auto& c : copies) c.picture->remove();
}

Move PutCorrectGroup::dragTo(size_t i, engine::Point to) const {
  return {copies[i].picture, DragGate::path(screenCentre(*copies[i].picture), to)};
}

engine::Point PutCorrectGroup::dropPointOn(int k, size_t i) const {
  const engine::Point from = screenCentre(*copies[i].picture);
  const engine::Point at = cabinets.bottomMiddle(k);
  if (std::abs(at.x - from.x) >= kDropClearance || std::abs(at.y - from.y) >= kDropClearance) return at;
  return cabinets.bottomMiddle(k, kDropAside);
}

std::optional<Move> PutCorrectGroup::nextMove() const {
  if (phase() != LessonPhase::open || copies.empty()) return std::nullopt;
  for (size_t i = 0; i < copies.size(); ++i)
    if (copies[i].pos != copies[i].group) return dragTo(i, dropPointOn(copies[i].group, i));
  return Move{copies[0].picture, {}};
}

std::optional<Move> PutCorrectGroup::wrongMove() const {
  if (phase() != LessonPhase::open || copies.empty()) return std::nullopt;
  return dragTo(0, dropPointOn(copies[0].pos, 0));
}

LessonFrame::Sight PutCorrectGroup::sight() const {
  Sight s;
  // Every copy must be seen to be sorted; the cabinets and the tags that say which goods go where.
  for (const auto& c : copies) s.counted.push_back(c.picture);
  for (const auto& shelf : cabinets.shelves)
    if (shelf) s.shown.push_back(shelf->image);
  for (const auto& t : tags)
    if (t) s.shown.push_back(t);
  return s;
}

std::unique_ptr<LessonFrame> makePutCorrectGroup() { return std::make_unique<PutCorrectGroup>(); }
