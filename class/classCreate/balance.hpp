// The balances of the weight lessons: the two-pan balance whose beam tilts by the difference of two weights,
// and an older one-pan scale with a pointer and a weight label that no lesson uses.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/display.hpp"
#include "engine/picture.hpp"

namespace classCreate {

// A two-pan balance, centred on its position. Positions inside are in its own units: the beam turns about
// its pivot (392, 92) and the pans hang from its hooks; the pans never turn.
class Balance : public engine::Group {
 public:
  Balance();

  // Back to front: the stand, the beam, then for each pan its back picture, its item group and its front.
  std::shared_ptr<engine::Picture> image, balance;
  std::shared_ptr<engine::Picture> weightA, weightA2, weightB, weightB2;
  std::shared_ptr<engine::Group> contentA, contentB;

  // Puts the beam and the pans at once where weights a and b put them.
  void setWeight(double a = 0, double b = 0);
  // Moves them there with seven transitions of the default length and easing, started together; nothing
  // holds them and nothing is called at their end.
  void actionWeight(double a = 0, double b = 0);
  // Puts objA into pan A and objB into pan B, each at x 0 with its bottom 100 below the pan point.
  void setItemAB(const std::shared_ptr<engine::DisplayObject>& objA,
                 const std::shared_ptr<engine::DisplayObject>& objB);
  // Removes the stand, the beam, the six pan parts (with the items in the pans) and the balance.
  void removeObject();

  // Where weights a and b put the beam and the pans: the beam's rotation in degrees and each pan's point.
  struct Pose {
    double angle = 0;
    engine::Point panA, panB;
  };
  static Pose pose(double a, double b);

 private:
  // A pan's three parts, back to front.
  std::array<std::shared_ptr<engine::DisplayObject>, 3> panA() const;
  std::array<std::shared_ptr<engine::DisplayObject>, 3> panB() const;
};

// A level two-pan balance.
std::shared_ptr<Balance> createBalanceTwo();

// The older one-pan scale: a pointer that drops 13 px per 10 units of weight and a label picture of the weight.
class OnePanScale : public engine::Group {
 public:
  explicit OnePanScale(std::optional<int> weight);

  std::shared_ptr<engine::Picture> image, balance, text;

  // Replaces the label with the one for w (0 when absent) and, when w is given, moves the pointer.
  void setWeight(std::optional<int> w);
  // Removes the three pictures and the scale.
  void removeObject();
};

std::shared_ptr<OnePanScale> createBalance(std::optional<int> weight = std::nullopt);

}  // namespace classCreate
