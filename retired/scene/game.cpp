/*
 * Builds one page of the repair game, loading the object data before asking for a game, and ends
 * that game's timers and transitions when the scene is about to hide.
 */
#include "retired/scene/game.hpp"

#include "class/classFunction/cleanup.hpp"
#include "retired/source/objectdata.hpp"

namespace {

// The object stands below the bar of candidates.
constexpr double kObjectX = 400, kObjectY = 290;

}  // namespace

void RepairPageScene::create(const std::any&) {
  addBackdrop();
  objectdata::load();
  game = library::newRepairGame();
  if (game) {
    view->add(game->view);
    game->view->setPosition(kObjectX, kObjectY);
    view->add(game->control);
  }
  addMenu();
}

void RepairPageScene::hide(engine::ScenePhase phase) {
  // game is empty when create got none, so there is nothing to clear.
  if (phase == engine::ScenePhase::will && game) {
    classFunction::clearTimer(game->control->timers);
    classFunction::clearTransition(game->control->transitions);
  }
  RetiredScene::hide(phase);
}
