/*
 * Registers five scene classes with the scene manager, each under its own kName; this has to run
 * before gotoScene is called with one of those names, such as "scene.gameOver".
 */
#include "engine/scene_manager.hpp"
#include "retired/scene/game.hpp"
#include "retired/scene/game_over.hpp"
#include "retired/scene/narration_demo.hpp"
#include "retired/scene/pair_game.hpp"
#include "scene/elevator.hpp"
#include "scene/registry.hpp"

void registerRetiredScenes() {
  auto& sm = engine::scenes();
  sm.registerScene<RepairPageScene>(RepairPageScene::kName);
  sm.registerScene<PairGameScene>(PairGameScene::kName);
  sm.registerScene<GameOverScene>(GameOverScene::kName);
  sm.registerScene<NarrationDemoScene>(NarrationDemoScene::kName);
  sm.registerScene<ElevatorScene>(ElevatorScene::kName);
}
