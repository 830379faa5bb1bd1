// The scene changer: ends the scene on screen and opens the next one, the reward scene after every ten
// solved lessons or else the next lesson of the play queue. Between two scenes of the street the mascot
// pushes the cart to the next shop: the next street is drawn beside the current one and the whole current
// view slides 800 px to the left in 5 s.
//
// Index: WalkStyle (how a walk looks) · SceneChanger (one changer with its walk state) · classGotoScene (the
// live changer's functions).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.hpp"

namespace engine {
template <class T>
class PerRuntime;
}

// What differs between the live changer and its older copy (class/older/classGotoScene2.hpp).
struct WalkStyle {
  // Draws the next street into the current view, the street picture behind everything and the rest at
  // x 1200, and returns what it added (it goes when the walk ends or is cleared).
  std::function<std::vector<std::shared_ptr<engine::DisplayObject>>(engine::Group& view)> drawNextStreet;
  double barUpY = -60;                        // where the question bar slides to before the push
  std::string pushAction = "dayxe";          // the mascot's sequence while the view slides
  bool cartMoves = true;                      // the cart moves forward for the push and back after it
  bool hidesLock = true;                      // the lock is lowered as the next scene opens
  std::string clearMotherAction = "di";      // the mother's sequence after clear
};

// One scene changer with its own walk state for the run (the walk's transitions, its timer, its pictures).
class SceneChanger {
 public:
  // style() is asked at each walk, so it may read the run's state.
  explicit SceneChanger(std::function<WalkStyle()> style);

  // Ends the current scene and opens the next. A call while a change it started is still under way (a walk,
  // or the fade from the title) is ignored, so a walk is never played twice.
  void gotoScene();
  // Removes what a walk left behind and cancels it, so a walk cut short does nothing more.
  void clear();
  // True while a change started here is still under way.
  bool changing();

  struct Walk;

 private:
  Walk& walk();
  void fadeTo(const std::string& next, const WalkStyle& style);
  void push(const std::shared_ptr<engine::Group>& view, const std::string& next, const WalkStyle& style);

  std::function<WalkStyle()> style_;
  std::shared_ptr<engine::PerRuntime<Walk>> walk_;
};

namespace classGotoScene {

// The live changer's gotoScene, clear and changing (see SceneChanger); clear is called by the title each
// time it begins to show.
void gotoScene();
void clear();
bool changing();
// "house" for eight scene names of another street, "lake" for one more, "normal" for every other.
std::string inCate(const std::string& sceneName);

}  // namespace classGotoScene
