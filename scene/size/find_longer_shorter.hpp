// The length quizzes, one flow with two sets of values:
// - "scene.size.find_longer_shorter": two things of one kind, the longer one 100 to 200 px longer;
// - "scene.size.find_more_longer_shorter": two things of two different kinds (a ruler, a pencil, a loaf or
//   a crayon), each named when it is explained. No screen opens it: it is built but never played.
// The two lie one above the other in rows shared at random, their left ends lined up, and the question asks
// for the longer or the shorter one. Whatever thing the child taps is first explained ("this one is longer",
// "this ruler is shorter") while hearts fly from it; only then is the tap judged. A right tap dims the other
// and the mascot praises; a wrong one is comforted and the child tries again.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "class/classLearn/voices.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "scene/size/length_thing.hpp"

struct LengthQuizSet {
  const LessonRow* row = nullptr;
  lengthThing::PairRule rule;
  bool namesThings = false;  // the explanation says the thing's name in place of "one"
  const char* text[2] = {};  // the question asking for the longer (1) and for the shorter (2)
  const char* file[2] = {};
};

class FindLongerShorter final : public LessonFrame {
 public:
  // A visit with its own draws; pair and asked fix the things and the question (1 the longer, 2 the shorter).
  explicit FindLongerShorter(const LengthQuizSet& set, std::optional<lengthThing::PairDraw> pair = std::nullopt,
                             std::optional<int> asked = std::nullopt);

  std::vector<lengthThing::Thing> things;
  int asked = 1;
  // The explanation of a thing: "this", "one" or its name, "is_longer" or "is_shorter".
  std::vector<classLearn::Piece> explanation(const lengthThing::Thing& t) const;

  std::optional<Move> nextMove() const override;
  std::optional<Move> wrongMove() const override;

 protected:
  void build() override;
  void entrance(engine::ScenePhase phase) override;
  void demonstrate() override;

 private:
  void tapped(size_t i);
  void fadeOther(size_t i, double alpha);

  const LengthQuizSet& set_;
  std::optional<lengthThing::PairDraw> fixedPair_;
  std::optional<int> fixedAsk_;
};

extern const LessonRow FindLongerShorterRow, FindMoreLongerShorterRow;
extern const LengthQuizSet kFindLongerShorter, kFindMoreLongerShorter;
std::unique_ptr<LessonFrame> makeFindLongerShorter();
std::unique_ptr<LessonFrame> makeFindMoreLongerShorter();
