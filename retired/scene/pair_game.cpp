#include "retired/scene/pair_game.hpp"

#include <algorithm>
#include <cmath>

#include "class/classFunction/records.hpp"
#include "class/init.hpp"
#include "retired/source/leveldata.hpp"

namespace {

// The grid and the lanes around it fit into this part of the screen, below the menu.
constexpr double kAreaWidth = 760, kAreaHeight = 370;
constexpr double kCentreX = 400, kCentreY = 285;

}  // namespace

int PairGameScene::levelToPlay() {
  const int last = INIT.maxLevel.value_or(int(leveldata::levels().size()));
  const double saved = std::floor(classFunction::level(INIT.localData));
  return int(std::clamp(saved, 1.0, double(std::max(last, 1))));
}

void PairGameScene::create(const std::any&) {
  INIT.maxLevel = int(leveldata::levels().size());
  addBackdrop();
  board = cgame::init();
  const int level = levelToPlay();
  cgame::deal(*board, level);
  view->add(board);
  // The line through a lane runs half a cell outside the grid.
  const double w = (board->col + 1) * board->size, h = (board->row + 1) * board->size;
  board->setScale(std::min({1.0, kAreaWidth / w, kAreaHeight / h}));
  board->setPosition(kCentreX, kCentreY);
  addMenu();
}
