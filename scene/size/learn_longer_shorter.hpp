// "scene.size.learn_longer_shorter": two things of one kind lie one above the other, their left ends lined
// up, the longer one above. Each one the child taps is named "the longer item" or "the shorter item" while
// hearts fly from it and it turns a little see-through, once each and in either order; after both the mascot
// praises. The idle demonstration names those not yet named, the upper one first and the lower one half a
// second after the upper one's name has ended.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "class/lesson/tap_each.hpp"
#include "scene/size/length_thing.hpp"

class LearnLongerShorter final : public LessonFrame {
 public:
  // A visit with its own draws, or with the pair given.
  explicit LearnLongerShorter(std::optional<lengthThing::PairDraw> pair = std::nullopt);

  // The rule of the draws: L from 450 to 600 px, the shorter thing 100 to 250 px shorter, one kind of five.
  static const lengthThing::PairRule kRule;

  std::vector<lengthThing::Thing> things;
  TapEach taps{*this};
  size_t steps() const { return taps.doneCount(); }

  std::optional<Move> nextMove() const override;
  // The two things, which stand dimmed: nothing behind them shows through.
  Sight sight() const override;

 protected:
  void build() override;
  void entrance(engine::ScenePhase phase) override;
  void demonstrate() override;
  void teardown() override;

 private:
  double teach(size_t i, Solver who, TapEach::Done done);

  std::optional<lengthThing::PairDraw> fixed_;
};

extern const LessonRow LearnLongerShorterRow;
std::unique_ptr<LessonFrame> makeLearnLongerShorter();
