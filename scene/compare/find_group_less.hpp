// "scene.compare.z_find_group_less", built but never played: two groups of one to fifteen objects lie on a
// table, one on each half of a tablecloth, never as many on both. The child taps the group that has less. The
// tapped group bursts and says whether it has more or less; half a second after, the tap is judged: the
// group with less is praised and the other fades away, the other is comforted and either may be tapped again.
// A think button above each group counts it aloud, and the table says its word when tapped.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "class/classHelp.hpp"
#include "class/classSpeaker.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "engine/picture.hpp"

class FindGroupLess final : public LessonFrame {
 public:
  // One group: a touch area of 1575 x 945 behind its objects, five to a row in cells of 315 x 315, shown
  // at 0.15 and placed by its centre.
  struct Group {
    std::shared_ptr<engine::Group> group;
    std::vector<std::shared_ptr<engine::Picture>> object;  // in grid order
    int number = 0;                                        // how many, 1 to 15
    std::string learn;                                     // "group_more" or "group_less"
    bool isClick = true;                                   // never cleared
    std::shared_ptr<classHelp::CountList> hintPoints;      // its objects' centres on the stage
    std::shared_ptr<classHelp::HelpButton> help;
  };
  static constexpr size_t kLeft = 0, kRight = 1;
  static constexpr double kCell = 315, kAreaW = 1575, kAreaH = 945, kGroupScale = 0.15;

  // A visit with its own draws; counts given (left, right; different) fix the two numbers.
  explicit FindGroupLess(std::optional<std::pair<int, int>> counts = std::nullopt);

  // Where object i (from 1) of a group of n lies in the group's own units.
  static engine::Point cellOf(int i, int n);

  std::array<Group, 2> groups;
  std::shared_ptr<engine::Picture> table;
  std::array<std::shared_ptr<engine::Picture>, 2> cloths;
  int cloth = 1;  // the tablecloth's picture, 1 to 7

  // The group with less.
  size_t smaller() const { return groups[kLeft].number < groups[kRight].number ? kLeft : kRight; }

  std::optional<Move> nextMove() const override;
  // The two groups' things, which the child compares by their counts.
  Sight sight() const override;
  std::optional<Move> wrongMove() const override;
  std::vector<std::shared_ptr<engine::DisplayObject>> sideTaps() const override;

 protected:
  void build() override;
  void buildExtras() override;
  void entrance(engine::ScenePhase phase) override;
  void onEntranceStep() override;
  void demonstrate() override;
  void teardown() override;

 private:
  void layGroup(Group& g, double x);
  void tapped(size_t s);
  // The group with more fades out while the mascot praises for d ms.
  void fadeLarger(double d);

  std::optional<std::pair<int, int>> counts_;
  std::shared_ptr<classSpeaker::Speaker> speaker_;
};

extern const LessonRow FindGroupLessRow;
std::unique_ptr<LessonFrame> makeFindGroupLess();
