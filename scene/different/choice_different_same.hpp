// "scene.different.choice_different_item" and "scene.different.choice_same_item": four goods on a small
// cabinet, three of them the same catalogue item and one of another category. In the first the child finds
// the odd one, which grows and flies into the mascot's cart; in the second the child taps the three alike,
// and each gets a check mark, the third solving the lesson.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scene/different/odd_one_out.hpp"

class ChoiceDifferentItem final : public OddOneOut {
 public:
  explicit ChoiceDifferentItem(std::optional<std::vector<std::string>> names = std::nullopt);

 protected:
  std::vector<dataImage::CatalogueItem> draw() const override { return oddOneOut::drawDifferent(); }
  bool isRight(size_t i) const override { return i == 0; }
};

class ChoiceSameItem final : public OddOneOut {
 public:
  explicit ChoiceSameItem(std::optional<std::vector<std::string>> names = std::nullopt);

 protected:
  void build() override;
  std::vector<dataImage::CatalogueItem> draw() const override { return oddOneOut::drawDifferent(); }
  bool isRight(size_t i) const override { return i != 0; }
  int rightCount() const override { return 3; }
  void take(size_t i, Solver who, std::function<void()> taken) override;
  bool intoCart() const override { return false; }
};

// The four-slot cabinet both lessons stand their goods on.
extern const shelfFill::ShelfSpec kFourGoodsCabinet;

extern const LessonRow ChoiceDifferentItemRow;
extern const LessonRow ChoiceSameItemRow;
std::unique_ptr<LessonFrame> makeChoiceDifferentItem();
std::unique_ptr<LessonFrame> makeChoiceSameItem();
