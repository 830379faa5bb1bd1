// "scene.color.learn_color" and "scene.color.learn_color_clother": a few things of different colours stand
// dimmed, four everyday things in a cabinet or three garments side by side. Each one the child taps says
// "it's" and its colour while it lights up; when all are lit the mascot praises. There is no wrong answer.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classShelf.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "class/lesson/tap_each.hpp"
#include "engine/picture.hpp"

class LearnColor final : public LessonFrame {
 public:
  enum class Kind { things, clothes };
  explicit LearnColor(Kind kind);

  struct Thing {
    std::shared_ptr<engine::Picture> picture;
    std::string color;     // its colour word, also its voice in "colors"
    bool isClick = true;   // not yet tapped
  };

  // The colours drawn from, in their order.
  static const std::vector<std::string>& colours(Kind kind);

  const Kind kind;
  std::shared_ptr<classShelf::Shelf> cabinet;  // the things' cabinet; none for the garments
  std::vector<Thing> things;                   // in the order drawn: cabinet slots 1 to 4, or left to right
  TapEach taps{*this};

  std::optional<Move> nextMove() const override;
  // The cabinet.
  Sight sight() const override;

 protected:
  void build() override;
  void demonstrate() override { taps.demonstrate(); }
  void teardown() override;

 private:
  // Says thing i's colour while it lights up; done when it is lit.
  double learn(size_t i, Solver who, TapEach::Done done);
};

extern const LessonRow LearnColorRow;
extern const LessonRow LearnColorClotherRow;
std::unique_ptr<LessonFrame> makeLearnColor();
std::unique_ptr<LessonFrame> makeLearnColorClother();
