// The numeral cabinet and the lessons that stand numerals in it: a small cabinet of two levels with three
// places on each, and two or three different numerals from 1 to 10 on its places. The child compares them:
// which is bigger or smaller, or which is the biggest or smallest of three. Every numeral knows its role
// ("bigger", "smaller", "biggest_number", "not_the_biggest_number"...) and says its own true sentence when
// it is explained, whether it is the answer or not.
//
// Places, in the content's design coordinates: 1 to 3 on the upper level from left to right, centred at
// x 312.5, 427.5, 542.5 and y 152.5; 4 to 6 below them at y 312.5. Pairs stand on 1 and 3, trios on 2, 4 and 6.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classLearn/voices.hpp"
#include "class/classShelf.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "engine/picture.hpp"

namespace numeralCabinet {

constexpr double kNumeralScale = 0.4;

// The cabinet of two levels at half size, centred at (430, 230), cut into six places of 115 x 110.
std::shared_ptr<classShelf::Shelf> build(engine::Group& content);
// n different values from 1 to 10 in the order drawn, every ordered choice equally likely.
std::vector<int> drawValues(size_t n);
// The numeral picture of value at its scale, standing on the slot: centred on its x, its lower edge on the
// slot's floor.
std::shared_ptr<engine::Picture> stand(classShelf::Shelf& cabinet, int value, int slot);

}  // namespace numeralCabinet

// What the numeral lessons share: the cabinet, the numerals on their places, their roles and sentences.
class NumeralLesson : public LessonFrame {
 public:
  // Which numeral the lesson is about: the larger of a pair (the roles "bigger" and "smaller"), the largest
  // of three ("biggest_number", the others "not_the_biggest_number") or the smallest of three.
  enum class Roles { pair, biggest, smallest };

  struct Numeral {
    int number = 0;
    std::string learn;  // its role
    int slot = 0;
    std::shared_ptr<engine::Picture> picture;
  };

  std::shared_ptr<classShelf::Shelf> cabinet;
  std::vector<Numeral> numerals;  // in the order drawn
  size_t smallest = 0, largest = 0;  // indices into numerals
  double lastSentence = 0;           // the length of the last sentence said

  // The sentence numeral i says: "7" "is_bigger_than" "3", "3" "is_smaller_than" "7"; "7"
  // "is_the_biggest_number", or "this_is_not_the_biggest_number".
  std::vector<classLearn::Piece> sentence(size_t i) const;

  // The cabinet and its numerals.
  Sight sight() const override;

 protected:
  // values fixes the numbers in the order drawn (for tests); otherwise they are drawn.
  NumeralLesson(const LessonRow& row, Roles roles, std::vector<int> slots, std::optional<std::vector<int>> values);

  // Builds the cabinet and the numerals (at alpha `alpha`) on their slots and gives them their roles.
  void buildNumerals(double alpha);
  // Says numeral i's sentence; returns its length.
  double explain(size_t i);
  // Fades every numeral to alpha in ms (the entrance).
  void fadeNumerals(double alpha, double ms);
  void teardown() override;

  Roles roles_;

 private:
  std::vector<int> slots_;
  std::optional<std::vector<int>> values_;
};
