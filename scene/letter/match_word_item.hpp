// "scene.letter.match_word_item": three items of one category stand on plates on a table, and three word
// labels lie below them in a shuffled row. The child drags each label onto its item's plate, or just taps
// it and it goes there by itself; a label dropped anywhere else goes back after the mascot's comfort. When
// the three lie on their plates the mascot praises. Tapping an item shows it large and says its name; the
// hint button plays the drawn hint.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classHelp.hpp"
#include "class/lesson/flight.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "class/lesson/show_large.hpp"
#include "engine/picture.hpp"
#include "scene/letter/letter_kit.hpp"

class MatchWordItem final : public LessonFrame {
 public:
  struct Item {
    std::string name, cate;
    std::shared_ptr<engine::Group> look;    // a basket of copies or an item on a stand
    std::shared_ptr<engine::Picture> plate;  // under the item; its label's place
  };
  struct Label {
    int idx = 1;  // the item and plate it belongs to, 1 to 3
    std::string name, cate;
    double maxScale = 0.4;  // its scale on the plate
    bool isClick = true;    // until it is placed
    std::shared_ptr<letterKit::WordLabel> label;
  };

  MatchWordItem();

  std::string cate;
  std::shared_ptr<engine::Picture> table;
  std::vector<Item> items;  // items 1 to 3, left to right
  std::shared_ptr<engine::Group> answerGroup;
  std::vector<Label> labels;  // label i belongs to item i
  int placed = 0;
  std::shared_ptr<classHelp::HelpButton> help;

  std::optional<Move> nextMove() const override;
  // The plates and the word labels.
  Sight sight() const override;
  std::optional<Move> wrongMove() const override;
  std::vector<std::shared_ptr<engine::DisplayObject>> sideTaps() const override;

 protected:
  void build() override;
  void buildExtras() override;
  void entrance(engine::ScenePhase phase) override;
  void demonstrate() override;
  void teardown() override;

 private:
  // A released label: placed when it was a tap or lies over its own plate or item, else sent back.
  void dropped(size_t i, std::optional<engine::Point> centre);
  // The label flies onto its plate in ms; on arrival it is placed and then runs.
  void toPlate(size_t i, double ms, bool itemInFront, std::function<void()> then);
  // The demonstration places the next label not yet on its plate, from label from on.
  void demonstrateFrom(size_t from);

  Flight flight{*this};
  ShowLarge showLarge{*this};
};

extern const LessonRow MatchWordItemRow;
std::unique_ptr<LessonFrame> makeMatchWordItem();
