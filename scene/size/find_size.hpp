// The height and size quizzes, one flow with four sets of values. Two things stand side by side, the right
// one on either side, and the question asks for one of two words:
// - "scene.size.find_taller_shorter": the tall and the short picture of one kind of thing;
// - "scene.size.find_more_taller_shorter": the tall picture of one kind beside the short one of another;
// - "scene.size.find_smaller_bigger": a small and a big copy of one garment or toy;
// - "scene.size.find_more_smaller_bigger": two garments or two toys, each drawn by its real size, the second a
//   little larger when both are of one size.
// Whatever the child taps is first called what it is ("this one is taller", or by its name when the two
// differ); then a right tap dims the other and the mascot praises, a wrong one is comforted and the child
// tries again.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "class/lesson/lesson_frame.hpp"
#include "scene/size/size_things.hpp"

struct FindSizeSet {
  const LessonRow* row = nullptr;
  bool height = true;     // heights of pictures; else sizes of catalogue items
  bool different = false;  // two different things; else two copies of one
  // What is asked for q = 1 and q = 2: the word, the question and its clip.
  struct Ask {
    std::string_view word, text, file;
  };
  std::array<Ask, 2> asks;
};

class FindSize final : public LessonFrame {
 public:
  // A visit with its own draws; asked fixes the question index q (1 or 2).
  explicit FindSize(const FindSizeSet& set, std::optional<int> asked = std::nullopt);

  const FindSizeSet& set() const { return set_; }

  std::array<sizeThings::Thing, 2> things;  // thing 1 and thing 2, in the order drawn
  int asked = 1;                            // the question index q
  // The length of the last explanation started.
  double sentence = 0;

  // The thing whose word is asked.
  size_t right() const { return things[0].isCorrect ? 0 : 1; }

  std::optional<Move> nextMove() const override;
  std::optional<Move> wrongMove() const override;

 protected:
  void build() override;
  void entrance(engine::ScenePhase phase) override;
  void demonstrate() override;
  void teardown() override;

 private:
  void drawThings();
  void tapped(size_t i);
  double explain(size_t i);

  const FindSizeSet& set_;
  std::optional<int> fixedAsk_;
};

extern const LessonRow FindTallerShorterRow, FindMoreTallerShorterRow, FindSmallerBiggerRow,
    FindMoreSmallerBiggerRow;
extern const FindSizeSet kFindTallerShorter, kFindMoreTallerShorter, kFindSmallerBigger, kFindMoreSmallerBigger;
std::unique_ptr<LessonFrame> makeFindTallerShorter();
std::unique_ptr<LessonFrame> makeFindMoreTallerShorter();
std::unique_ptr<LessonFrame> makeFindSmallerBigger();
std::unique_ptr<LessonFrame> makeFindMoreSmallerBigger();
