// "scene.count.choice_count_number_color" and "scene.count.choice_count_number_item": a wide shelf holds 22
// things, one to ten of them of the colour asked for (or copies of the item asked for, among other items of
// its category), and the child picks how many from three numeral cards. The right card stays on the count
// board; then the counted things are counted aloud, a numeral appearing over each in shelf order, a sentence
// says how many there are and the mascot praises. A wrong card rests on the board, is comforted and flies
// home.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classShelf.hpp"
#include "class/lesson/counting_run.hpp"
#include "scene/count/answer_cards.hpp"
#include "source/dataImage.hpp"

class ChoiceCountAmong final : public AnswerCardLesson {
 public:
  enum class Kind { colour, item };

  struct Thing {
    std::shared_ptr<engine::Picture> picture;
    std::string name;
    std::string color;   // colour scene only
    double dheight = 0;  // the height it is placed by
    int slot = 0;
  };

  // A visit with its own draws; a count, or the target (a colour, or an item's name), given fixes it.
  explicit ChoiceCountAmong(Kind kind, std::optional<int> count = std::nullopt,
                            std::optional<std::string> target = std::nullopt);
  // The question about the things of a colour (colour scene) or the copies of the catalogue's item `target`.
  static std::string questionText(Kind kind, const std::string& target);

  Kind kind;
  std::string colour;                              // colour scene: the target colour
  std::string cate;                                // item scene: the category
  std::optional<dataImage::CatalogueItem> target;  // item scene: the target item
  std::vector<Thing> things;                              // in the order they were drawn
  std::vector<std::shared_ptr<engine::Picture>> numerals;  // count numeral n at [n - 1], in slot order
  std::vector<int> countedSlots;                           // the slots of the counted things, in order
  CountingRun count{*this};

  // Whether the thing is one of those counted.
  bool counted(const Thing& t) const;

  Sight sight() const override;

 protected:
  void build() override;
  std::vector<engine::Point> hintPoints() const override;
  double sayForDemonstration(int value) override;
  void celebrate(Solver who) override;
  void teardown() override;

 private:
  void drawColourThings();
  void drawItems();
  // k drawn, then the things on slots drawn from the free ones, each made after its slot: the first k counted.
  void drawThings(const std::function<Thing(bool isCounted)>& make);

  std::optional<int> fixedCount_;
  std::optional<std::string> fixedTarget_;
};

extern const LessonRow ChoiceCountNumberColorRow;
extern const LessonRow ChoiceCountNumberItemRow;
std::unique_ptr<LessonFrame> makeChoiceCountNumberColor();
std::unique_ptr<LessonFrame> makeChoiceCountNumberItem();
