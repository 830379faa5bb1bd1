// The position teaching scenes, one flow with five sets of values:
// - "scene.position.learn_above_below": two toys on a cabinet, one above the other;
// - "scene.position.learn_left_right": two toys on a cabinet's top level, left and right;
// - "scene.position.learn_left_right_middle": three garments in a row of a wide cabinet;
// - "scene.position.learn_top_bottom_middle": three school things, one on each level of a cabinet;
// - "scene.position.learn_inside_outside": one fruit or vegetable on a table, in a basket and in front of it.
// The child taps every thing once, in any order. At each tap a panel of position arrows lights the thing's
// position and says where it is, while the thing bobs or blinks in a burst of hearts. When every thing has
// been heard the mascot praises. There is no wrong answer. The table says its word when tapped.
// - "scene.position.z_learn_position", built but never played: five books or toys on a bookcase in front of a
//   house, a panel of all five positions; the lock goes as the mascot begins to praise.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "class/classLearn/position.hpp"
#include "class/classSpeaker.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "class/lesson/tap_each.hpp"
#include "scene/position/position_stage.hpp"

struct LearnPositionSet {
  const LessonRow* row = nullptr;
  positionStage::Topic topic = positionStage::Topic::aboveBelow;
  engine::Point panelAt{400, 300};  // the panel's centre in the main group
  double panelScale = 0.8;
  double fadeTo = 1;                // the things' alpha after the entrance
  // The demonstration: each step on the end of the one before (with the click and hearts every 500 ms), or
  // the second step a fixed time after the first began.
  TapEach::Pace pace = TapEach::Pace::chained;
  double demoBurstDelay = 500;       // 0: every 200 ms
  // Where the demonstration's panels stand: every step's (chained) or the first step's (timed); none: as
  // the child's. A chained demonstration's panels are shifted by the screen's margins times these factors
  // (right by the side margin, down by the top one).
  std::optional<engine::Point> demoPanelAt;
  engine::Point demoPanelMargin{0, 0};
  // A timed demonstration's first step: how much longer than its sentence it fades, and whether the bob
  // fills only the sentence.
  double demoFirstFade = 0;
  bool demoFirstBobOverSentence = false;
};

class LearnPosition final : public LessonFrame {
 public:
  explicit LearnPosition(const LearnPositionSet& set);

  const positionStage::TopicSpec& spec() const { return positionStage::topicSpec(set_.topic); }

  positionStage::Stage scenery;
  TapEach taps{*this};
  // The panel of the last step; it takes itself away when its sentence has been said.
  std::shared_ptr<classLearn::PositionPanel> panel;

  std::optional<Move> nextMove() const override;
  // The cabinet.
  Sight sight() const override;
  std::vector<std::shared_ptr<engine::DisplayObject>> sideTaps() const override;

 protected:
  void buildBackdrop() override;
  void build() override;
  void entrance(engine::ScenePhase phase) override;
  void onEntranceStep() override;
  void demonstrate() override;
  void teardown() override;

 private:
  // Teaches thing i: the panel, the motion and the fade to full alpha; returns the sentence's length.
  double teach(size_t i, Solver who, TapEach::Done done);

  const LearnPositionSet& set_;
  std::shared_ptr<classSpeaker::Speaker> speaker_;
};

extern const LessonRow LearnAboveBelowRow, LearnLeftRightRow, LearnLeftRightMiddleRow, LearnTopBottomMiddleRow,
    LearnInsideOutsideRow, LearnBookcasePositionRow;
extern const LearnPositionSet kLearnAboveBelow, kLearnLeftRight, kLearnLeftRightMiddle, kLearnTopBottomMiddle,
    kLearnInsideOutside, kLearnBookcasePosition;
std::unique_ptr<LessonFrame> makeLearnAboveBelow();
std::unique_ptr<LessonFrame> makeLearnLeftRight();
std::unique_ptr<LessonFrame> makeLearnLeftRightMiddle();
std::unique_ptr<LessonFrame> makeLearnTopBottomMiddle();
std::unique_ptr<LessonFrame> makeLearnInsideOutside();
std::unique_ptr<LessonFrame> makeLearnBookcasePosition();
