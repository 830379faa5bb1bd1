// "scene.compare.find_number_bigger", "find_number_smaller": two different numerals stand in the cabinet and
// the child touches the bigger (or the smaller) one. "scene.compare.find_number_biggest", "find_number_smallest":
// three different numerals pop in and the child touches the biggest (or the smallest).
//
// The touched numeral is explained first with its own true sentence ("3 is smaller than 7"; "7 is the
// biggest number" or "this is not the biggest number") while hearts fly from it, and then judged: at once
// after the sentence for two numerals, 500 ms after it for three. A right answer is praised (of three, the two
// others fade away meanwhile); a wrong one is comforted and every numeral may be touched again. Tries are
// unlimited. The idle demonstration explains the right numeral in the same way.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "scene/compare/numeral_cabinet.hpp"

// How one of the four quizzes differs from the others.
struct NumeralQuizSet {
  const LessonRow& row;
  NumeralLesson::Roles roles;
  bool askBigger = true;     // the right numeral is the larger (else the smaller)
  std::vector<int> slots;    // the cabinet's places, in draw order
  double judgeAfter = 0;     // ms from the sentence's end to the judgement
  bool popIn = false;        // the numerals pop in as the lesson begins to show (else they fade in once on screen)
  bool burstEndsAtJudgement = false;  // else when the mascot's reaction has passed
  bool othersFade = false;   // on the right answer the other numerals fade out while the mascot praises
  const char* text = "";
  const char* file = "";
};

extern const NumeralQuizSet kFindNumberBigger, kFindNumberSmaller, kFindNumberBiggest, kFindNumberSmallest;

class NumeralQuiz final : public NumeralLesson {
 public:
  explicit NumeralQuiz(const NumeralQuizSet& set, std::optional<std::vector<int>> values = std::nullopt);

  // The right numeral.
  size_t right() const;
  // A wrong numeral: the other of two, the middle one of three.
  size_t wrong() const;

  std::optional<Move> nextMove() const override;
  std::optional<Move> wrongMove() const override;

 protected:
  void build() override;
  void entrance(engine::ScenePhase phase) override;
  void demonstrate() override;

 private:
  void tapped(size_t i);
  // The judgement of numeral i, the child's or the demonstration's.
  void judge(size_t i, Solver who);
  // The praise; of three numerals the others fade out while it lasts.
  void praised(size_t i, Solver who);

  const NumeralQuizSet& set_;
};

extern const LessonRow FindNumberBiggerRow, FindNumberSmallerRow, FindNumberBiggestRow, FindNumberSmallestRow;
std::unique_ptr<LessonFrame> makeFindNumberBigger();
std::unique_ptr<LessonFrame> makeFindNumberSmaller();
std::unique_ptr<LessonFrame> makeFindNumberBiggest();
std::unique_ptr<LessonFrame> makeFindNumberSmallest();
