// What the scenes of the retired mini-games share: the landscape behind them, the in-game menu at the top
// left, the lesson overlay kept out of sight, and the clean-up every scene of the game does (its timers and
// transitions ended as it begins to hide, its removal 1000 ms after it has hidden).
#pragma once

#include <memory>

#include "class/classFunction/handle_table.hpp"
#include "engine/scene.hpp"
#include "retired/source/layerbutton.hpp"

class RetiredScene : public engine::Scene {
 public:
  void show(engine::ScenePhase phase) override;
  void hide(engine::ScenePhase phase) override;

  std::shared_ptr<gameMenu::GameMenu> menu;

 protected:
  // The landscape "images/bg/bg_landscape1.jpg" over the whole screen, at the back of the view.
  void addBackdrop();
  // The in-game menu in the view's top left corner.
  void addMenu();

  classFunction::TimerTable timers;
  classFunction::TransitionTable transitions;
};
