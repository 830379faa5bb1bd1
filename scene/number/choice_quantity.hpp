// "scene.number.choice_quantity": a wide cabinet full of things of one kind, and the question asks the child to
// take N of them, N from 1 to 10, into the mascot's cart. Every tap takes the thing tapped: the next number of
// the count is said while it flies into the cart, where a small copy of it stays for the rest of the run.
// Any thing counts; N taken solve the lesson.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classShelf.hpp"
#include "class/lesson/find_every.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "engine/picture.hpp"

class ChoiceQuantity final : public LessonFrame {
 public:
  // A visit with its own draws; a number given fixes N (the other draws stay random).
  explicit ChoiceQuantity(std::optional<int> n = std::nullopt);
  // The question for n things.
  static std::string questionText(int n);

  // A thing on the cabinet: its picture and what the catalogue says of it.
  struct Item {
    std::shared_ptr<engine::Picture> picture;
    std::string name;   // the catalogue's name, by which the cart finds the picture
    int dheight = 0;    // the catalogue's height of the picture
    double size = 0;    // how large it is in life, 1 to 3
    std::string cate;   // its category
  };

  std::optional<Move> nextMove() const override;
  // The cabinet.
  Sight sight() const override;

  // The number asked for, the category drawn, the cabinet, the things (thing k on slot k) and how many have
  // been taken so far.
  int n() const { return n_; }
  const std::string& category() const { return category_; }
  const std::shared_ptr<classShelf::Shelf>& shelf() const { return shelf_; }
  const std::vector<Item>& items() const { return items_; }
  int taken() const { return finder_ ? finder_->count() : 0; }
  // Whether thing i may still be taken.
  bool isClick(size_t i) const { return finder_ && !finder_->taken(i); }

 protected:
  void build() override;
  void entrance(engine::ScenePhase phase) override;
  void demonstrate() override { finder_->demonstrate(); }
  void teardown() override;

 private:
  void take(size_t i, Solver who, std::function<void()> taken);

  std::optional<int> fixedN_;
  int n_ = 1;
  std::string category_;
  std::shared_ptr<classShelf::Shelf> shelf_;
  std::vector<Item> items_;
  std::optional<FindEvery> finder_;
};
