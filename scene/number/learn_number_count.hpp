// "scene.number.learn_number_count": a numeral n (0 to 10) stands above a laid table on which n copies of one
// food lie hidden. One tap says the number and brightens the numeral; then the foods appear one by one from
// the left, each followed by its spoken count, and the mascot praises. There is no wrong answer. A solve by
// the idle demonstration counts as a solve here, like the child's.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/picture.hpp"
#include "scene/number/one_numeral.hpp"
#include "source/dataImage.hpp"

class LearnNumberCount final : public OneNumeralLesson {
 public:
  // A visit with its own draws; a number given fixes n (the other draws stay random).
  explicit LearnNumberCount(std::optional<int> number = std::nullopt);

  // Where copy i (1 to n) of n foods lies on the tablecloth, and its scale.
  struct Place {
    double x = 0, y = 0, scale = 0;
  };
  static Place place(int n, int i);

  std::optional<dataImage::CatalogueItem> food;
  std::vector<std::shared_ptr<engine::Picture>> foods;  // left to right, clear until counted
  int count = 0;                                         // foods shown and counted so far
  std::shared_ptr<engine::Picture> table, tablecloth, tableclothColor;

  // The numeral, and the foods the child counts once they are shown.
  Sight sight() const override;

 protected:
  void build() override;
  void teardown() override;
  // The number said while the numeral brightens, then the count.
  void teach(Solver who) override;

 private:
  // Shows food i (from 0) and says its count, then the next; after the last, the praise.
  void countFrom(size_t i, Solver who);
};

extern const LessonRow LearnNumberCountRow;
std::unique_ptr<LessonFrame> makeLearnNumberCount();
