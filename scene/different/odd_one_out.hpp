// The odd-one-out lessons: shop goods stand on a cabinet, one of them (item 1, whatever slot it stands on)
// unlike the others. A tapped item says its name while hearts rise from it; the lesson decides what a right
// item does (it grows and flies into the mascot's cart, or its check mark fades in), and a wrong one waits
// 500 ms + its name, then the mascot comforts and the item may be tapped again.
//
// Every item is drawn in creation order and stood on a slot taken at random from the free ones, its lower
// edge on the slot's floor. Items pop in as the lesson shows.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classShelf.hpp"
#include "class/lesson/find_every.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "class/lesson/shelf_fill.hpp"
#include "engine/picture.hpp"
#include "source/dataImage.hpp"

namespace oddOneOut {

// The six categories, in the order the draws read them.
const std::vector<std::string>& categories();
// The category that holds the catalogue name, or nothing.
std::optional<std::string> categoryOf(const std::string& name);
// The catalogue item of that name with its category set; nothing for an unknown name.
std::optional<dataImage::CatalogueItem> itemNamed(const std::string& name);

// Draws for four items: item 1 of one category, items 2 to 4 the same item of another.
std::vector<dataImage::CatalogueItem> drawDifferent();
// Draws for eight items: item 1 a fruit and each of the seven others of a category that is no fruit
// (isFruit), or item 1 of a category that is no fruit and the seven others fruits.
std::vector<dataImage::CatalogueItem> drawKindOfFruit(bool oneIsFruit);

}  // namespace oddOneOut

class OddOneOut : public LessonFrame {
 public:
  // A good on the cabinet.
  struct Item {
    std::shared_ptr<engine::Picture> picture;
    int idx = 0;        // its creation number; 1 is the odd one
    std::string name;   // the catalogue name
    std::string cate;   // its category, the folder of its name's voice
    int dheight = 0;    // the catalogue height of its picture
    int slot = 0;       // where it stands
    bool isClick = false;
    std::shared_ptr<engine::Picture> choice;  // its check mark, where the lesson marks items
  };

  const std::vector<Item>& items() const { return items_; }
  const std::shared_ptr<classShelf::Shelf>& shelf() const { return shelf_; }
  // Right items taken so far, and how many solve the lesson.
  int found() const { return finder_ ? finder_->count() : 0; }
  int needed() const { return finder_ ? finder_->n() : 0; }

  std::optional<Move> nextMove() const override;
  // The cabinet.
  Sight sight() const override;
  std::optional<Move> wrongMove() const override;

 protected:
  struct Layout {
    shelfFill::ShelfSpec shelf;
    double itemScale = 0.3;
  };
  // names fixes the catalogue items in creation order (for tests); otherwise the lesson draws them.
  OddOneOut(const LessonRow& row, Layout layout, std::optional<std::vector<std::string>> names);

  // The lesson's draw of its items, in creation order.
  virtual std::vector<dataImage::CatalogueItem> draw() const = 0;
  // Whether item i (0 for item 1) is a right answer.
  virtual bool isRight(size_t i) const = 0;
  // How many right items solve the lesson.
  virtual int rightCount() const { return 1; }
  // Takes right item i for the child or the demonstration and calls taken at its end: as the item's name is
  // said it grows to 0.4 in front of the others over 500 ms + the name, then flies into the cart in a second.
  virtual void take(size_t i, Solver who, std::function<void()> taken);
  // Before the praise: calls praise when done (at once unless the lesson says something first).
  virtual void beforePraise(Solver who, std::function<void()> praise) { (void)who, praise(); }
  // Whether a right move sends an item into the cart (for the oracle).
  virtual bool intoCart() const { return true; }

  void build() override;
  void entrance(engine::ScenePhase phase) override;
  void demonstrate() override { finder_->demonstrate(); }
  void teardown() override;

  // A right item's answer is shown, and a wrong item waits before the comfort, this + the item's name.
  static constexpr double kShow = 500;

  // The tap's first steps: the item spent, the hearts (the click for the child), its name said; t returned.
  double answer(size_t i, Solver who);
  std::vector<Item> items_;

 private:
  void wrong(size_t i);

  Layout layout_;
  std::optional<std::vector<std::string>> names_;
  std::shared_ptr<classShelf::Shelf> shelf_;
  std::optional<FindEvery> finder_;
};
