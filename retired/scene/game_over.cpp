/*
 * Shows the outcome of a game: a caption with the level, and a popup whose continue action fades
 * to the pair game.
 */
#include "retired/scene/game_over.hpp"

#include <cmath>

#include "class/classFunction/records.hpp"
#include "class/init.hpp"
#include "engine/scene_manager.hpp"
#include "retired/scene/pair_game.hpp"
#include "retired/source/cgame.hpp"

namespace {

constexpr double kCaptionY = 70, kCaptionSize = 44;

}  // namespace

void GameOverScene::create(const std::any& params) {
  // The pointer form of any_cast gives null for empty or other params instead of throwing. isWin
  // then keeps its initial value, and the saved level is rounded down, 3.7 to 3.
  if (const auto* p = std::any_cast<cgame::GameOverParams>(&params)) {
    isWin = p->isWin;
    level = p->level;
  } else {
    level = int(std::floor(classFunction::level(INIT.localData)));
  }
  addBackdrop();
  popup = cpopupmenu::init({.onContinues = [] {
    engine::scenes().gotoScene(PairGameScene::kName, {.effect = engine::SceneEffect::fade});
  }});
  view->add(popup);
  const std::string said = "Level " + std::to_string(level);
  caption = engine::newText(view.get(), isWin ? "Well done! " + said : said, 400, kCaptionY, INIT.fontName,
                            kCaptionSize);
  caption->name = "caption";
  caption->setFillColor({1, 1, 1, 1});
}
