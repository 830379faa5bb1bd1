// "scene.different.choice_one_is_item" and "scene.different.choice_one_not_item": eight goods on a wide
// cabinet, and the question asks which one is a fruit (one fruit among seven goods that are not) or which one
// is not a fruit (one good among seven fruits). The one found grows and flies into the mascot's cart, and a
// sentence says what it is: "an apple is a kind of fruit", "a ball is not a kind of fruit". Then the praise.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classLearn/voices.hpp"
#include "scene/different/odd_one_out.hpp"

class KindOfFruit : public OddOneOut {
 public:
  // Whether the lesson asks for the one fruit (else for the one that is not).
  bool asksForFruit() const { return oneIsFruit_; }
  // The sentence said about item 1 once it is in the cart.
  std::vector<classLearn::Piece> sentence() const;

 protected:
  KindOfFruit(const LessonRow& row, bool oneIsFruit, std::optional<std::vector<std::string>> names);

  std::vector<dataImage::CatalogueItem> draw() const override { return oddOneOut::drawKindOfFruit(oneIsFruit_); }
  bool isRight(size_t i) const override { return i == 0; }
  void beforePraise(Solver who, std::function<void()> praise) override;

 private:
  bool oneIsFruit_;
};

class ChoiceOneIsItem final : public KindOfFruit {
 public:
  explicit ChoiceOneIsItem(std::optional<std::vector<std::string>> names = std::nullopt);
};

class ChoiceOneNotItem final : public KindOfFruit {
 public:
  explicit ChoiceOneNotItem(std::optional<std::vector<std::string>> names = std::nullopt);
};

namespace oddOneOut {
// How a category is named in a question: "Fruit", "School Supply", "Food & Drink".
std::string singularName(const std::string& cate);
}  // namespace oddOneOut

extern const LessonRow ChoiceOneNotItemRow;
extern const LessonRow ChoiceOneIsItemRow;
std::unique_ptr<LessonFrame> makeChoiceOneNotItem();
std::unique_ptr<LessonFrame> makeChoiceOneIsItem();
