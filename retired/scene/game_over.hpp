// "scene.gameOver": after a level of the tile-pair game. It says the level won, over the pause popup: continue
// plays the next level open, menu leads to the title, and the sound switches are at hand.
#pragma once

#include <memory>

#include "engine/text.hpp"
#include "retired/scene/retired_scene.hpp"
#include "retired/source/cpopupmenu.hpp"

class GameOverScene : public RetiredScene {
 public:
  static constexpr const char* kName = "scene.gameOver";
  // params: cgame::GameOverParams (isWin, level); without them the saved level is said.
  void create(const std::any& params) override;

  bool isWin = false;
  int level = 0;
  std::shared_ptr<cpopupmenu::PausePopup> popup;
  std::shared_ptr<engine::Text> caption;
};
