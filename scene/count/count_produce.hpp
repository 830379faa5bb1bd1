// "scene.count.z_count_fruit" and "scene.count.z_count_vegetable", built but never played: one to ten copies
// of one fruit (or of one vegetable) stand on a shelf at the bottom of the stage. Each tapped copy flies to a
// point right of the middle and grows there, the numeral at the top counts up and the number is said. When
// every copy is counted the mascot praises and the word "worker" spells itself. There is no wrong answer, and
// a copy counted once is not counted again.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "class/classShelf.hpp"
#include "class/lesson/find_every.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "engine/picture.hpp"
#include "scene/count/count_to_worker.hpp"
#include "source/dataImage.hpp"

class CountProduce final : public LessonFrame {
 public:
  enum class Kind { fruit, vegetable };

  struct Item {
    std::shared_ptr<engine::Picture> picture;
    bool isCount = true;  // not counted yet
  };

  // A visit with its own draws; a count given fixes K.
  explicit CountProduce(Kind kind, std::optional<int> count = std::nullopt);

  Kind kind;
  int k = 0;                                  // copies, 1 to 10
  dataImage::CatalogueItem source;            // the one fruit or vegetable of the visit
  std::shared_ptr<classShelf::Shelf> shelf;   // the fruit's shelf
  std::shared_ptr<engine::Picture> stand;     // the vegetables' stand
  std::vector<Item> items;                    // in creation order
  std::shared_ptr<engine::Group> answers;     // above the things: the hearts fly there
  WorkerCount counter{*this};

  // Where the copies gather, on the stage.
  static constexpr engine::Point kGathering{600, 240};

  // The first copy not counted (the demonstration's next); nothing once all are.
  std::optional<Move> nextMove() const override;
  // The copies still to count, their shelf or stand, and the count's numeral.
  Sight sight() const override;

 protected:
  void build() override;
  void demonstrate() override;
  void teardown() override;

 private:
  void layOnShelf();
  void layOnStand();
  void take(size_t i, Solver who, std::function<void()> taken);

  std::optional<int> fixedCount_;
  std::unique_ptr<FindEvery> counts_;
};

extern const LessonRow CountFruitRow, CountVegetableRow;
std::unique_ptr<LessonFrame> makeCountFruit();
std::unique_ptr<LessonFrame> makeCountVegetable();
