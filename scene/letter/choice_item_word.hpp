// "scene.letter.choice_item_word": a word on a label and three items of one category standing on a table.
// The child finds the item the word names. Tapping the label brings it forward and says the word; tapping an
// item says its name: the right one moves to the middle while the others fade, a wrong one hops and the
// mascot comforts.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classHelp.hpp"
#include "class/lesson/hop_comfort.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "class/lesson/show_large.hpp"
#include "engine/picture.hpp"
#include "scene/letter/letter_kit.hpp"

class ChoiceItemWord final : public LessonFrame {
 public:
  struct Answer {
    std::string name, cate;
    int idx = 1;  // 1 is the item the word names
    bool isClick = true;
    double maxScale = 0.12;
    double slot = 0;  // its x on the table
    std::shared_ptr<engine::Group> group;  // a basket of copies or an item on a stand
  };

  ChoiceItemWord();

  std::string cate, word;
  std::shared_ptr<engine::Picture> table;
  std::shared_ptr<letterKit::WordLabel> label;
  std::shared_ptr<engine::Group> answerGroup;
  std::vector<Answer> answers;
  std::shared_ptr<classHelp::HelpButton> help;

  std::optional<Move> nextMove() const override;
  // The word label.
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
  void chosen(size_t a);
  // The answer moves to the middle of the table in ms while the other two fade; then done.
  void toMiddle(size_t a, double ms, std::function<void()> done);

  ShowLarge showLarge{*this};
  HopComfort hop{*this};
};

extern const LessonRow ChoiceItemWordRow;
std::unique_ptr<LessonFrame> makeChoiceItemWord();
