// "scene.pairGame": the tile-pair connect game at the highest level the player may play, with the in-game
// menu. Winning the level leads to "scene.gameOver".
#pragma once

#include <memory>

#include "retired/scene/retired_scene.hpp"
#include "retired/source/cgame.hpp"

class PairGameScene : public RetiredScene {
 public:
  static constexpr const char* kName = "scene.pairGame";
  void create(const std::any& params) override;

  // The level the saved progress opens: its level, whole and within 1 to the highest level.
  static int levelToPlay();

  std::shared_ptr<cgame::TileBoard> board;
};
