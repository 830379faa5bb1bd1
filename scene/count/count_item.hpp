// "scene.count.count_item" and "scene.count.count_many_item": a small cart holds one to ten items, and each
// tap on an item in the cart, on the cabinet beside it or on the count board above it sends one item from the
// cart to the next free place in the cabinet; the board shows the new count and it is said. When the cart is
// empty a sentence says how many there are and the mascot praises. There is no wrong answer. In the first
// scene the items are copies of one item; in the second each is drawn by itself from one category and drawn at
// its real-world size.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classCreate/cart.hpp"
#include "class/classShelf.hpp"
#include "class/lesson/find_every.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "engine/picture.hpp"
#include "scene/count/count_kit.hpp"
#include "source/dataImage.hpp"

class CountItem final : public LessonFrame {
 public:
  enum class Kind { oneItem, manyItems };

  struct Item {
    std::shared_ptr<engine::Picture> picture;
    dataImage::CatalogueItem data;
    bool isCount = true;  // still waiting in the cart
    double dheight = 0;   // the catalogue height (many items)
    int size = 0;         // the size class (many items)
    double lift = 0;      // how far its centre stands above a slot's floor
    double scale = 0;     // its scale on the cabinet (in the cart a tall heap is drawn smaller)
  };

  // A visit with its own draws; a count given fixes it.
  explicit CountItem(Kind kind, std::optional<int> count = std::nullopt);

  Kind kind;
  int k = 0;                                 // items in the cart
  int placed = 0;                            // items that have landed in the cabinet
  std::string cate;                          // the category drawn
  std::shared_ptr<classShelf::Shelf> shelf;  // the cabinet
  countKit::CountBoard board;                // shows `placed`
  std::shared_ptr<engine::Group> controls;   // the cart, in front of the items
  std::shared_ptr<classCreate::Cart> cart;
  std::vector<Item> items;                   // in creation order

  // A tap on the board, which sends the first item still in the cart (the demonstration's next); nothing once
  // the cart is empty.
  std::optional<Move> nextMove() const override;
  // The cabinet, the count board and every item, heaped in the cart or counted onto the cabinet.
  Sight sight() const override;

 protected:
  void build() override;
  void entrance(engine::ScenePhase phase) override;
  void demonstrate() override;
  void teardown() override;

 private:
  void take(size_t i, Solver who, std::function<void()> taken);
  void closing(std::function<void()> praise);

  std::optional<int> fixedCount_;
  std::unique_ptr<FindEvery> sends_;
};

extern const LessonRow CountItemRow;
extern const LessonRow CountManyItemRow;
std::unique_ptr<LessonFrame> makeCountItem();
std::unique_ptr<LessonFrame> makeCountManyItem();
