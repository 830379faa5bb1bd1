// Shopping from the shop's wide shelf into the mascot's cart. Two lessons:
//
// "scene.market.select_all_item": 27 goods of one category fill the shelf, three to five of them copies of
// one item, and the question asks for all of those copies.
// "scene.market.select_think_item": 30 goods of one category fill the shelf, and a thought bubble at the
// left edge holds a shopping list of three of their pictures; a good of a listed item strikes the topmost
// open line of its name.
//
// In both a tapped good says its name. A right one comes to the front and flies, shrinking, into the cart,
// which keeps a small copy of it; any other hops and rocks where it stands for as long as its name and
// 200 ms more, its hearts stop, the mascot comforts, and after the comfort it goes back in 500 ms and can be
// tapped again. After the last purchase the lesson waits a second and the mascot praises. The think button
// blinks the goods to buy. The demonstration visits the goods in creation order and buys what is still
// wanted, each flight after the last.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classHelp.hpp"
#include "class/classShelf.hpp"
#include "class/lesson/find_every.hpp"
#include "class/lesson/hop_comfort.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "engine/picture.hpp"
#include "source/dataImage.hpp"

class ShelfShopping : public LessonFrame {
 public:
  struct Good {
    std::shared_ptr<engine::Picture> picture;
    std::string name;       // the catalogue key of the item it shows
    std::string cate;       // the category, the folder of its name's voice
    std::string imageFile;  // its picture
    bool isCount = true;    // on the shelf and to be bought; false once it has arrived in the cart
    int slot = 0;
  };

  std::shared_ptr<classShelf::Shelf> shelf;
  std::vector<Good> goods;  // in creation order
  std::string category;
  std::shared_ptr<classHelp::HelpButton> hint;

  // Goods in the cart, and how many solve the lesson.
  int bought() const { return finder_ ? finder_->count() : 0; }
  int needed() const { return finder_ ? finder_->n() : 0; }
  // Whether good i may be tapped: it stands on the shelf and no flight has taken it.
  bool isClick(size_t i) const { return i < goods.size() && goods[i].isCount && finder_ && !finder_->taken(i); }

  std::optional<Move> nextMove() const override;
  // The wide shelf.
  Sight sight() const override;
  std::optional<Move> wrongMove() const override;

 protected:
  using LessonFrame::LessonFrame;

  // Makes the good showing item, scaled, on the slot; the lift is half its catalogue height at that scale.
  Good& addGood(const dataImage::CatalogueItem& item, int slot, double scale, double sizeClass = 0,
                double sizeStep = 0);
  // Starts the shopping over the goods: n purchases solve, isRight tells whether good i is to be bought
  // now, and picked(i) runs at a purchase's start (the child's tap or the demonstration's visit).
  void startShopping(int n, std::function<bool(size_t)> isRight, std::function<void(size_t)> picked = {});
  // The think button blinking objects, its button at the design point (x, y) beside the shelf.
  void addHint(std::vector<std::shared_ptr<engine::DisplayObject>> blink, double x, double y);

  void demonstrate() override { finder_->demonstrate(); }
  void teardown() override;

 private:
  void take(size_t i, Solver who, std::function<void()> taken);
  void wrong(size_t i);
  double sayName(const Good& g);

  std::optional<FindEvery> finder_;
  std::function<void(size_t)> picked_;
  HopComfort hop_{*this};
};

class SelectAllItem final : public ShelfShopping {
 public:
  // Draws fixed for a visit: the category, the item to buy and how many copies stand on the shelf (the
  // other goods and the slots stay random).
  struct Fixed {
    std::string category, target;
    int wanted = 3;
  };
  explicit SelectAllItem(std::optional<Fixed> fixed = std::nullopt);
  // The question for `wanted` copies of the catalogue's item `name`.
  static std::string questionText(const std::string& name, int wanted);

  dataImage::CatalogueItem target;
  int wanted = 0;

 protected:
  void build() override;
  void buildExtras() override;

 private:
  std::optional<Fixed> fixed_;
};

class SelectThinkItem final : public ShelfShopping {
 public:
  // A line of the shopping list: a good's picture, struck once a good of its name is bought.
  struct Line {
    std::shared_ptr<engine::Picture> picture;
    std::string name;
    bool isChoice = false;
    std::shared_ptr<engine::Picture> imageChoice;  // the strike mark
  };
  // Draws fixed for a visit: the category, the items of the 30 goods in creation order and the three goods
  // (numbers from 0) the list is drawn from, top line first; the slots stay random.
  struct Fixed {
    std::string category;
    std::vector<std::string> names;
    std::array<size_t, 3> listed{};
  };
  explicit SelectThinkItem(std::optional<Fixed> fixed = std::nullopt);

  std::shared_ptr<engine::Picture> bubble;
  std::vector<Line> list;       // from the top

  // The shelf, the thought bubble and its list.
  Sight sight() const override;
  std::array<size_t, 3> listed{};  // the goods the lines were drawn from

  // The topmost open line of the name, or nothing.
  std::optional<size_t> openLine(const std::string& name) const;

 protected:
  void build() override;
  void buildExtras() override;

 private:
  void strike(size_t line);

  std::optional<Fixed> fixed_;
};

extern const LessonRow SelectAllItemRow;
extern const LessonRow SelectThinkItemRow;
std::unique_ptr<LessonFrame> makeSelectAllItem();
std::unique_ptr<LessonFrame> makeSelectThinkItem();
