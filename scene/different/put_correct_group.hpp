// "scene.different.put_correct_group": two cabinets stand side by side, each with a tag on a stick showing one
// item: school things belong on the left cabinet, goods of another kind on the right. Copies of both items
// lie mixed over the two, and the child sorts them by dragging a copy onto a cabinet, or by tapping it, which
// sends it across to the other one. A copy may go to the wrong cabinet without a word; when every copy stands
// on its own group's cabinet the mascot praises. A drop on the cabinet the copy stands on, or away from both,
// gets the mascot's comfort and the copy goes back. The demonstration takes each copy standing on the wrong
// cabinet across, the school things first.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/lesson/lesson_frame.hpp"
#include "engine/picture.hpp"
#include "scene/compare/two_cabinets.hpp"
#include "source/dataImage.hpp"

class PutCorrectGroup final : public LessonFrame {
 public:
  // A visit whose copies start on the cabinets given, in creation order (the school things first, `ones` of
  // them); the items stay random.
  struct Start {
    int ones = 4;
    std::vector<int> on;
  };
  explicit PutCorrectGroup(std::optional<Start> start = std::nullopt);

  // A copy of one of the two items, standing on a cabinet.
  struct Copy {
    std::shared_ptr<engine::Picture> picture;
    std::string name;  // the item's catalogue key
    std::string cate;  // its category, the folder of its name's voice
    dataImage::CatalogueItem dataItem;
    int group = 1;  // the cabinet it belongs on
    int pos = 1;    // the cabinet it stands on now
  };

  // The items of the two groups: a school thing for the left cabinet, a good of another category for the
  // right one.
  std::array<dataImage::CatalogueItem, 2> items;
  TwoCabinets cabinets{*this};
  std::array<std::shared_ptr<engine::Group>, 2> tags;
  std::vector<Copy> copies;  // group 1's in creation order, then group 2's

  // Every copy stands on its own group's cabinet.
  bool sorted() const;
  // The slot a copy holds on the cabinet it stands on.
  int slotOf(size_t i) const { return cabinets.slotOf(*copies[i].picture, copies[i].pos); }

  // The first copy (in creation order) on the wrong cabinet dragged onto its own; when all are sorted, a tap
  // on the first copy, which sends it away to be brought back.
  std::optional<Move> nextMove() const override;
  // The first copy dropped on the cabinet it stands on.
  std::optional<Move> wrongMove() const override;
  // The copies, the cabinets and their tags.
  Sight sight() const override;
  // Copy i's centre carried to a stage point.
  Move dragTo(size_t i, engine::Point stagePoint) const;
  // A stage point over cabinet k at least 20 px from copy i on one axis, so that letting go there is a drop.
  engine::Point dropPointOn(int k, size_t i) const;

 protected:
  void build() override;
  void demonstrate() override;
  void teardown() override;

 private:
  void drawCopies();
  void tapped(size_t i);
  void dropped(size_t i, engine::Point centre);
  // Copy i leaves the cabinet it stands on for the first free slot of cabinet `target`, gliding in ms; then
  // done.
  void moveTo(size_t i, int target, double ms, std::function<void()> done);
  // After a child's move: praised after `beforePraise` ms once sorted, else the lesson opens again.
  void moved(double beforePraise);
  void demoVisit(size_t i);
  double lift(size_t i) const;
  double sayName(const Copy& c);

  std::optional<Start> start_;
};

extern const LessonRow PutCorrectGroupRow;
std::unique_ptr<LessonFrame> makePutCorrectGroup();
