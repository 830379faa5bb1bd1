// "scene.compare.make_equal_group": an even number of things of one kind stand on two cabinets, shared
// unequally, and a numeral under each cabinet shows how many it holds. The child moves things from one
// cabinet to the other, by tapping a thing (it goes across) or by dragging it onto the other cabinet, until
// both hold the same number; then the lesson says the two groups are equal and the mascot praises. A drop on
// the thing's own cabinet, on a full one or away from both gets the mascot's comfort and the thing goes back.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classShelf.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "engine/picture.hpp"
#include "scene/compare/two_cabinets.hpp"
#include "source/dataImage.hpp"

class MakeEqualGroup final : public LessonFrame {
 public:
  // A visit with its own draws; the cabinets given (1 or 2 for each thing, in creation order) fix the number
  // of things and where each starts, the other draws stay random.
  explicit MakeEqualGroup(std::optional<std::vector<int>> startOn = std::nullopt);

  // A cabinet never holds more than this.
  static constexpr int kFull = 10;

  // The placement rule: the cabinet for the next thing, given the counts so far (c1, c2), the number of
  // things n and a fair coin (1 or 2).
  static int placeOn(int c1, int c2, int n, int coin);
  // The number of things: 4, 6, ... 18, each as likely.
  static int drawCount();

  struct Thing {
    std::shared_ptr<engine::Picture> picture;
    std::optional<dataImage::CatalogueItem> dataImage;
    int pos = 1;  // the cabinet it belongs to
  };

  std::string category;
  TwoCabinets cabinets{*this};
  std::array<std::shared_ptr<classShelf::Shelf>, 2>& shelves = cabinets.shelves;  // the left, then the right
  std::vector<Thing> things;                                   // in creation order
  std::array<std::shared_ptr<engine::Group>, 2> labels;
  std::array<std::shared_ptr<engine::Picture>, 2> numerals;    // the counts under the cabinets

  // The number of things cabinet k (1 or 2) holds.
  int count(int k) const;
  classShelf::Shelf& shelf(int k) const { return cabinets.shelf(k); }
  // The slot a thing holds on its cabinet.
  int slotOf(size_t i) const;
  // The cabinet the demonstration takes from: the fuller one.
  int fuller() const { return count(1) > count(2) ? 1 : 2; }

  // Drags for the oracle and the tests: thing i's centre carried to a stage point.
  Move dragTo(size_t i, engine::Point stagePoint) const;
  // A stage point on cabinet k that no thing stands on (its bottom level).
  engine::Point emptyPlaceOn(int k) const;

  std::optional<Move> nextMove() const override;
  Sight sight() const override;
  std::optional<Move> wrongMove() const override;

 protected:
  void build() override;
  void demonstrate() override;
  void teardown() override;

 private:
  void place(size_t i, int k);
  void redrawNumerals();
  void tapped(size_t i);
  void dropped(size_t i, engine::Point centre);
  // Thing i goes to the other cabinet's first free slot; then done.
  void moveAcross(size_t i, std::function<void()> done);
  void movedByChild();
  void demoStep(int k);
  double lift(size_t i) const;

  std::optional<std::vector<int>> startOn_;
};

extern const LessonRow MakeEqualGroupRow;
std::unique_ptr<LessonFrame> makeMakeEqualGroup();
