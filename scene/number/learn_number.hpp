// "scene.number.learn_number": a big numeral n (0 to 10) stands in front of an empty shelf of ten places, five
// on each level. One tap says the number and flies the numeral onto place n; then the shelf is counted aloud
// from 1 up to n, the numerals 1 to n - 1 appearing on their places one by one and the flown numeral pulsing
// as the last, and the mascot praises. There is no wrong answer. The lock is lowered for the count, so the
// lesson menu stays usable while the shelf is counted and the mascot praises.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "class/classShelf.hpp"
#include "class/lesson/counting_run.hpp"
#include "class/lesson/flight.hpp"
#include "engine/picture.hpp"
#include "scene/number/one_numeral.hpp"

class LearnNumber final : public OneNumeralLesson {
 public:
  // A visit with its own draw; a number given fixes n.
  explicit LearnNumber(std::optional<int> number = std::nullopt);

  // The scale of the numerals on the shelf: smaller when ten must fit.
  static double shelfScale(int n) { return n == 10 ? 0.36 : 0.4; }
  // The question for the number n.
  static std::string questionText(int n);

  std::shared_ptr<classShelf::Shelf> shelf;
  // Numeral i on place i (index i - 1), clear until counted; none for n = 0.
  std::vector<std::shared_ptr<engine::Picture>> shelfNumerals;

  // The count after the flight: 1 to n - 1 appear on their places, then the flown numeral hands over to n.
  std::vector<CountStep> countSteps() const;

  // The numeral, the cabinet and the numerals the count shows on it.
  Sight sight() const override;

 protected:
  void build() override;
  void teardown() override;
  // The number said and the flight onto place n (or, for 0, a wait), then the count and the praise.
  void teach(Solver who) override;

 private:
  void afterFlight(Solver who);

  Flight flight{*this};
  CountingRun run{*this};
};

extern const LessonRow LearnNumberRow;
std::unique_ptr<LessonFrame> makeLearnNumber();
