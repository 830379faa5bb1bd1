/*
 * Sets up two cabinets with tags and moves things onto their slots. Cabinets are numbered 1 and 2
 * and the arrays are read at k - 1; slots also count from 1, which leaves 0 free to mean none.
 * moveAcross and backToSlot settle which slot a thing goes to and leave the rest to glideToSlot,
 * which glides it there, seats it and calls done. build has to run before anything that calls
 * shelf, which dereferences the stored pointer.
 */
#include "scene/compare/two_cabinets.hpp"

#include "class/lesson/drag_gate.hpp"
#include "engine/picture.hpp"

namespace twoCabinets {

namespace {

constexpr std::array<engine::Point, 2> kTags{{{230, 270}, {650, 270}}};
constexpr engine::Point kTagCard{127, 195}, kTagItem{126, 262}, kTagStick{71, 23.5};
constexpr double kTagScale = 0.5, kTagItemScale = 0.5;

}  // namespace

// Their tops stand clear of the question bar, and the left one's bottom level clear of the figures standing at
// the screen's bottom left.
shelfFill::ShelfSpec cabinet(int k) {
  return {.type = 800, .compartments = 2, .sx = 0.45, .sy = 0.5, .x = k == 1 ? 200 : 610.0, .y = 248,
          .cellWidth = 60, .cellHeight = 50};
}

// The children are placed in the tag's own units, which its scale halves: the card at (127, 195)
// of the left tag comes to (230 + 63.5, 270 + 97.5) = (293.5, 367.5) in parent.
std::shared_ptr<engine::Group> newTag(engine::Group& parent, int k, const std::string& itemPicture) {
  const engine::Point at = kTags[static_cast<size_t>(k - 1)];
  auto tag = engine::newGroup(&parent);
  tag->name = "label" + std::to_string(k);
  tag->setPosition(at.x, at.y);
  tag->setScale(kTagScale);
  engine::newImage(tag.get(), "images/scene/other/label/label1_small.png")->setPosition(kTagCard.x, kTagCard.y);
  if (!itemPicture.empty()) {
    auto item = engine::newImage(tag.get(), itemPicture);
    item->name = "tagItem";
    item->setPosition(kTagItem.x, kTagItem.y);
    item->setScale(kTagItemScale);
  }
  engine::newImage(tag.get(), "images/scene/other/label/stick1_small.png")->setPosition(kTagStick.x, kTagStick.y);
  return tag;
}

}  // namespace twoCabinets

namespace {

// The cabinet picture's centre and its bottom level's middle, down the picture.
constexpr double kPictureCentreY = 375, kBottomLevelY = (475 + 650) / 2.0;
// The first slot of the bottom level.
constexpr int kBottomLevelFirst = 11;

}  // namespace

void TwoCabinets::build(engine::Group& group) {
  for (int k = 1; k <= 2; ++k) shelves[static_cast<size_t>(k - 1)] = shelfFill::build(group, twoCabinets::cabinet(k));
}

int TwoCabinets::slotOf(const engine::DisplayObject& o, int k) const { return shelf(k).isShelfSlot(o).value_or(0); }

int TwoCabinets::over(engine::Point p) const {
  for (int k = 1; k <= 2; ++k) {
    const classShelf::Shelf& s = shelf(k);
    if (s.image->screenBounds().contains(p)) return k;
  }
  return 0;
}

void TwoCabinets::hangTag(int k, const std::shared_ptr<engine::Group>& tag) {
  // The cabinet's own group stands unmoved and unscaled at the origin of the cabinets' group (only its picture
  // moves and scales), so the tag keeps its place.
  classShelf::Shelf& s = shelf(k);
  // Inserting at the content group's own index pushes that group up by one, so the tag lies just
  // beneath the things.
  s.insert(static_cast<size_t>(s.indexOf(s.contentGroup.get())), tag);
}

std::optional<int> TwoCabinets::freeSlot(int k) const {
  const classShelf::Shelf& s = shelf(k);
  const std::optional<int> lowest = s.getIdx();
  // Filling from the right starts only when the lowest free slot is on the bottom level, that is,
  // when the two upper levels are full: with 1 to 10 taken the left cabinet gives 15, then 14.
  if (k != 1 || !lowest || *lowest < kBottomLevelFirst || !s.slot) return lowest;
  for (int n = static_cast<int>(s.slot->size()); n >= kBottomLevelFirst; --n)
    if (!(*s.slot)[static_cast<size_t>(n - 1)].isSet) return n;
  return lowest;
}

engine::Point TwoCabinets::bottomMiddle(int k, double dx) const {
  const auto spec = twoCabinets::cabinet(k);
  // The level's middle lies 562.5 - 375 = 187.5 below the picture's centre; at 0.5 down that makes
  // 93.75, so y is 248 + 93.75 = 341.75 before the change to a stage point.
  return frame().screenPoint({spec.x + dx, spec.y + (kBottomLevelY - kPictureCentreY) * *spec.sy});
}

void TwoCabinets::moveAcross(const std::shared_ptr<engine::DisplayObject>& o, int from, int to, double lift,
                             double ms, std::function<void()> done) {
  // The old slot is cleared before the glide, but the new one is filled only by setObject on
  // landing. Start the next move to the same cabinet from done, or both may be given the same
  // slot.
  shelf(from).clearObject(slotOf(*o, from));
  const std::optional<int> slot = freeSlot(to);
  if (!slot) {
    done();
    return;
  }
  glideToSlot(o, to, *slot, lift, ms, std::move(done));
}

void TwoCabinets::backToSlot(const std::shared_ptr<engine::DisplayObject>& o, int k, double lift, double ms,
                             std::function<void()> done) {
  glideToSlot(o, k, slotOf(*o, k), lift, ms, std::move(done));
}

void TwoCabinets::glideToSlot(const std::shared_ptr<engine::DisplayObject>& o, int k, int slot, double lift,
                              double ms, std::function<void()> done) {
  const classShelf::ShelfSlot* s = shelf(k).getSlotXY(slot);
  if (!s) {
    done();
    return;
  }
  std::weak_ptr<engine::DisplayObject> weak = o;
  // The callback holds the thing weakly and so does not keep a removed one alive. If it is gone by
  // the end of the glide, the seating is skipped but done still runs, so the caller's next step is
  // not lost.
  move(o, {.x = s->x, .y = s->y}, {.time = ms, .onComplete = [this, weak, k, slot, lift, done = std::move(done)] {
         if (auto thing = weak.lock()) shelf(k).setObject(thing, {.idx = slot, .pos = "bottom", .px = lift});
         done();
       }},
       "transThing");
}

void TwoCabinets::remove() {
  for (auto& s : shelves)
    if (s) s->removeObject();
}
