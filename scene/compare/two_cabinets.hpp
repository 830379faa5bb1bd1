// Two cabinets side by side, the stage of the lessons where things move between two groups (making two equal
// groups, sorting onto two shelves): each cabinet has three levels of five slots and a tag on a stick hanging
// in front of its lower right part. A thing stands on a cabinet's first free slot; moved across, it leaves
// its slot at once, glides to the centre of its new slot and is seated on that slot's floor.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "class/classShelf.hpp"
#include "class/lesson/lesson_helper.hpp"
#include "class/lesson/shelf_fill.hpp"

namespace twoCabinets {

// Cabinet k (1 the left, 2 the right): the 800 cabinet with two boards at 0.45 across and 0.5 down, its
// picture centred at (200, 248) or (610, 248) (its top clear of the question bar, the left one's bottom
// level clear of the figures at the screen's bottom left), cut into cells of 60 x 50: slots 1 to 5 on the top
// level, 6 to 10 in the middle and 11 to 15 on the bottom, each level from the left.
shelfFill::ShelfSpec cabinet(int k);
// The tag of cabinet k, in parent: a group at (230, 270) or (650, 270) at scale 0.5 holding the label card
// "images/scene/other/label/label1_small.png" centred at (127, 195), the item's picture (where one is given)
// centred at (126, 262) at 0.5, and the stick "images/scene/other/label/stick1_small.png" centred at
// (71, 23.5).
std::shared_ptr<engine::Group> newTag(engine::Group& parent, int k, const std::string& itemPicture = {});

}  // namespace twoCabinets

class TwoCabinets : public LessonHelper {
 public:
  using LessonHelper::LessonHelper;

  // Builds both cabinets into group (the lesson's content, in design units).
  void build(engine::Group& group);
  classShelf::Shelf& shelf(int k) const { return *shelves[static_cast<size_t>(k - 1)]; }
  // The slot a thing holds on cabinet k; 0 when it holds none there.
  int slotOf(const engine::DisplayObject& o, int k) const;
  // The cabinet a stage point lies over, in its picture's box on screen (edges in): 1, 2, or 0 for neither.
  // What stands on a cabinet lies inside that box, every item of the catalogue on every slot; the two boxes
  // never overlap.
  int over(engine::Point stagePoint) const;
  // Hangs tag (made by twoCabinets::newTag in the cabinets' group) in front of cabinet k's picture but behind
  // the things standing on it, so that none on the bottom level hides behind it. It is no part of the
  // cabinet's box.
  void hangTag(int k, const std::shared_ptr<engine::Group>& tag);
  // The free slot a thing coming to cabinet k takes: the lowest, except that the left cabinet fills its
  // bottom level from the right, away from the figures standing at the screen's bottom left (a cabinet holds
  // at most 14 things, so slot 11 stays free). Nothing when every slot is taken.
  std::optional<int> freeSlot(int k) const;
  // The middle of cabinet k's bottom level (dx design px to the right of it), on the stage.
  engine::Point bottomMiddle(int k, double dx = 0) const;

  // Moves thing o from cabinet `from` to the first free slot of cabinet `to`: its slot on `from` is freed, it
  // glides from where it is to the centre of the new slot in ms and is then seated on it, lift above the
  // floor; then done. A cabinet with no free slot: done at once.
  void moveAcross(const std::shared_ptr<engine::DisplayObject>& o, int from, int to, double lift, double ms,
                  std::function<void()> done);
  // Thing o glides back to the centre of its slot on cabinet k in ms and is seated there again; then done.
  void backToSlot(const std::shared_ptr<engine::DisplayObject>& o, int k, double lift, double ms,
                  std::function<void()> done);
  // Removes both cabinets with what stands on them.
  void remove();

  std::array<std::shared_ptr<classShelf::Shelf>, 2> shelves;  // the left cabinet, then the right

 private:
  // Glides o to the centre of slot `slot` of cabinet k in ms, then seats it there; then done.
  void glideToSlot(const std::shared_ptr<engine::DisplayObject>& o, int k, int slot, double lift, double ms,
                   std::function<void()> done);
};
