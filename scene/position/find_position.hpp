// The position quizzes, one flow with five sets of values:
// - "scene.position.find_above_below": two toys on a cabinet, one above the other;
// - "scene.position.find_left_right": two toys on a cabinet's top level, left and right;
// - "scene.position.find_left_right_middle": three garments in a row of a wide cabinet;
// - "scene.position.find_top_bottom_middle": three school things, one on each level of a cabinet;
// - "scene.position.find_inside_outside": one fruit or vegetable on a table, in a basket and in front of it.
// One position is drawn and asked. Whatever thing the child taps is first explained ("this", its name, where
// it stands) while it bursts and bobs or blinks; only then is the tap judged. A right tap dims the others and
// the mascot praises; a wrong one is comforted and the child tries again. The table says its word when tapped.
// - "scene.position.z_find_position_chualam", built but never played: five books or toys on a bookcase in
//   front of a house; a tapped thing says only the word of its place ("left", "middle").
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "class/classSpeaker.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "scene/position/position_stage.hpp"

struct FindPositionSet {
  const LessonRow* row = nullptr;
  positionStage::Topic topic = positionStage::Topic::aboveBelow;
  double burstDelay = 500;      // ms between the hearts of a tapped thing; 0: every 200 ms
  double demoBurstDelay = 500;  // the same in the demonstration
  bool saysPlaceOnly = false;   // a thing is explained by the word of its place alone
  bool demoClicks = false;      // the demonstration's thing clicks as a tapped one does
  bool demoMoves = true;        // and moves as a tapped one does
};

class FindPosition final : public LessonFrame {
 public:
  // A visit with its own draws; asked fixes the asked index (1 to the number of positions).
  explicit FindPosition(const FindPositionSet& set, std::optional<int> asked = std::nullopt);

  const positionStage::TopicSpec& spec() const { return positionStage::topicSpec(set_.topic); }
  // How a tapped thing moves: the topic's motion, but the baskets of the table stand still.
  positionStage::Motion motion() const {
    return spec().table() ? positionStage::Motion::none : spec().motion;
  }

  positionStage::Stage scenery;
  int asked = 1;  // the index of the asked position
  // The length of the last sentence started.
  double sentence = 0;

  std::optional<Move> nextMove() const override;
  // The cabinet.
  Sight sight() const override;
  std::optional<Move> wrongMove() const override;
  std::vector<std::shared_ptr<engine::DisplayObject>> sideTaps() const override;

 protected:
  void buildBackdrop() override;
  void build() override;
  void entrance(engine::ScenePhase phase) override;
  void onEntranceStep() override;
  void demonstrate() override;
  void teardown() override;

 private:
  void tapped(size_t i);
  // Says what the thing is and where it stands, or only where; returns the length.
  double explain(const positionStage::Thing& thing);
  // The others fade to alpha 0.5.
  void dimOthers(size_t i);

  const FindPositionSet& set_;
  std::optional<int> fixedAsk_;
  std::shared_ptr<classSpeaker::Speaker> speaker_;
};

extern const LessonRow FindAboveBelowRow, FindLeftRightRow, FindLeftRightMiddleRow, FindTopBottomMiddleRow,
    FindInsideOutsideRow, FindBookcasePositionRow;
extern const FindPositionSet kFindAboveBelow, kFindLeftRight, kFindLeftRightMiddle, kFindTopBottomMiddle,
    kFindInsideOutside, kFindBookcasePosition;
std::unique_ptr<LessonFrame> makeFindAboveBelow();
std::unique_ptr<LessonFrame> makeFindLeftRight();
std::unique_ptr<LessonFrame> makeFindLeftRightMiddle();
std::unique_ptr<LessonFrame> makeFindTopBottomMiddle();
std::unique_ptr<LessonFrame> makeFindInsideOutside();
std::unique_ptr<LessonFrame> makeFindBookcasePosition();
