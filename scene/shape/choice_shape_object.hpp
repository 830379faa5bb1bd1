// "scene.shape.choice_shape_object": twenty pictures of round, square, oblong and three-cornered things stand
// on a wide shelf of three levels, and the question asks for every thing shaped like one of the four. A
// tapped thing says its shape; one of the shape asked for flies, shrinking, into the mascot's cart, which
// keeps a small copy of it; any other bobs where it stands, the mascot comforts, and it can be tapped again.
// The last thing of the shape in the cart solves the lesson.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classShelf.hpp"
#include "class/lesson/find_every.hpp"
#include "class/lesson/hop_comfort.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "engine/picture.hpp"
#include "source/dataImage.hpp"

class ChoiceShapeObject final : public LessonFrame {
 public:
  // The shapes asked for, in the order they are drawn from.
  static const std::array<std::string, 4>& kinds();
  // The question for one of the kinds.
  static std::string questionText(const std::string& kind);
  // A picture of a thing of a shape, and the height in px its place on the shelf is reckoned from (0: the
  // picture's own).
  struct Row {
    std::string image;
    double height = 0;
  };
  // The pictures of a shape.
  static const std::vector<Row>& rows(const std::string& kind);

  // Draws fixed for a visit: the shape of each of the twenty things (pictures and slots stay random) and the
  // thing whose shape is asked for.
  struct Fixed {
    std::vector<std::string> shapes;
    size_t target = 0;
  };
  explicit ChoiceShapeObject(std::optional<Fixed> fixed = std::nullopt);

  struct Thing {
    std::shared_ptr<engine::Picture> picture;
    std::string shape;
    dataImage::CatalogueItem dataItem;  // its picture, for the cart's copy
    int slot = 0;
  };

  std::shared_ptr<classShelf::Shelf> shelf;
  std::vector<Thing> things;  // in the order drawn
  std::string targetKind;
  int targetCount = 0;
  int found() const { return finder_ ? finder_->count() : 0; }
  // Whether thing i may still be tapped.
  bool isClick(size_t i) const { return finder_ && !finder_->taken(i); }

  std::optional<Move> nextMove() const override;
  // The wide shelf.
  Sight sight() const override;
  std::optional<Move> wrongMove() const override;

 protected:
  void build() override;
  void demonstrate() override { finder_->demonstrate(); }
  void teardown() override;

 private:
  void take(size_t i, Solver who, std::function<void()> taken);
  void wrong(size_t i);

  std::optional<Fixed> fixed_;
  std::optional<FindEvery> finder_;
  HopComfort bob{*this};
};

extern const LessonRow ChoiceShapeObjectRow;
std::unique_ptr<LessonFrame> makeChoiceShapeObject();
