// "scene.shape.match_shape_cake": three empty cake pans of three different shapes stand on a table, and six
// cakes, one of each shape, wait in a row below. A tapped cake says its shape and flies to a pan: to the pan of
// its own shape while that one is empty, where it drops in and fills it; otherwise to the leftmost empty pan,
// which refuses it, and after the mascot's comfort it flies back. Once the three pans are full the cakes left
// over vanish and the mascot praises.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/lesson/flight.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "engine/picture.hpp"

class MatchShapeCake final : public LessonFrame {
 public:
  // A visit with its own draws; the pans' shape numbers given fix them (the cakes' order stays random).
  explicit MatchShapeCake(std::optional<std::array<int, 3>> panShapes = std::nullopt);

  // Shape numbers 1 to 6 and their names (also their voices in "shapes").
  static const std::array<std::string, 6>& shapeNames();
  // The cake picture of shape number n.
  static std::string cakePicture(int n);

  struct Pan {
    std::shared_ptr<engine::Group> group;  // centred on its content
    std::shared_ptr<engine::Picture> body, cake, mold1, mold2;
    int shape = 0;
    std::string name;
    bool isCorrect = false;  // filled
  };
  struct Cake {
    std::shared_ptr<engine::Picture> picture;
    int idx = 0;  // place 1 to 6 from the left
    int shape = 0;
    std::string name;
    double maxScale = 0.3;  // its scale in flight
    bool isChoice = true;   // not yet in a pan
  };

  // The pan a cake of this shape name flies to: the leftmost empty pan of that shape, else the leftmost empty
  // pan, else the first.
  size_t targetPan(const std::string& name) const;

  std::shared_ptr<engine::Picture> table;
  std::vector<Pan> pans;                   // pan 1 is pans[0], from the left
  std::shared_ptr<engine::Group> answers;  // the cakes' group
  std::vector<Cake> cakes;                 // by place
  int filled = 0;                          // pans filled

  std::optional<Move> nextMove() const override;
  std::optional<Move> wrongMove() const override;

 protected:
  void build() override;
  void entrance(engine::ScenePhase phase) override;
  void demonstrate() override { demoFrom(0); }
  void teardown() override;

 private:
  Pan buildPan(int shape);
  // Flies cake i to its target pan; a match fills the pan and then calls filledThen, a refusal sends the
  // cake home and reopens.
  void send(size_t i, Solver who, std::function<void()> filledThen);
  void tapped(size_t i);
  void demoFrom(size_t pan);
  void hideCakes();
  // The first cake still in play whose shape is pan p's.
  std::optional<size_t> cakeFor(size_t p) const;

  std::optional<std::array<int, 3>> fixedPans_;
  Flight flight{*this};
};

extern const LessonRow MatchShapeCakeRow;
std::unique_ptr<LessonFrame> makeMatchShapeCake();
