// The two teaching lessons of height and size: two things side by side that differ in one way, and the child
// taps each to hear which one it is.
// - "scene.size.learn_taller_shorter": the tall and the short picture of one kind of thing, standing on one
//   line; they come in opaque and turn a little transparent once explained.
// - "scene.size.learn_smaller_bigger": a small and a big copy of one garment or toy; they come in a little
//   transparent and turn opaque once explained.
// The lesson is solved when both have been explained, in either order; a thing explained takes no more taps.
// The demonstration explains those left, the left one first.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "class/lesson/lesson_frame.hpp"
#include "class/lesson/tap_each.hpp"
#include "scene/size/size_things.hpp"

struct LearnSizeSet {
  const LessonRow* row = nullptr;
  bool height = true;  // the two heights of one kind; else two sizes of one item
  std::string_view text, file;
  double entranceAlpha = 1;  // what the things fade in to
  double stepAlpha = 0.8;    // what an explained thing turns to
};

class LearnSize final : public LessonFrame {
 public:
  explicit LearnSize(const LearnSizeSet& set);

  const LearnSizeSet& set() const { return set_; }

  std::array<sizeThings::Thing, 2> things;  // left, right
  TapEach taps{*this};

  std::optional<Move> nextMove() const override;
  // The two things, which stand dimmed: nothing behind them shows through.
  Sight sight() const override;

 protected:
  void build() override;
  void entrance(engine::ScenePhase phase) override;
  void demonstrate() override { taps.demonstrate(); }
  void teardown() override;

 private:
  // Explains thing i and turns it to the step alpha; done when it has turned.
  double explain(size_t i, Solver who, TapEach::Done done);

  const LearnSizeSet& set_;
};

extern const LessonRow LearnTallerShorterRow, LearnSmallerBiggerRow;
extern const LearnSizeSet kLearnTallerShorter, kLearnSmallerBigger;
std::unique_ptr<LessonFrame> makeLearnTallerShorter();
std::unique_ptr<LessonFrame> makeLearnSmallerBigger();
