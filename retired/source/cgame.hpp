// The tile-pair connect game ("source.cgame"): tiles of several kinds stand on a grid over a hidden picture;
// the player taps two tiles of one kind, and the pair vanishes when a line of at most three straight
// segments joins them through empty cells or the lanes just outside the grid (cgame_path.hpp). When the last
// pair is gone the player's progress is saved and the game leaves for "scene.gameOver".
//
// Index: CoverCell, PairTile, TileBoard · init · the dealer · the game's state · GameOverParams.
//
// The module serves one board at a time: the rules (the selection handler every tile carries, the match, the
// removal and the progress) work on the board of the last init.
#pragma once

#include <memory>
#include <vector>

#include "engine/display.hpp"
#include "engine/picture.hpp"
#include "engine/shapes.hpp"
#include "retired/source/cgame_path.hpp"
#include "retired/source/leveldata.hpp"

namespace cgame {

// A cover cell over the picture: a tap hides it.
class CoverCell : public engine::Picture {
 public:
  using Picture::Picture;
  int row = 0, col = 0;
};

// A tile standing in a cell: its kind (two tiles of one kind make a pair), its cell, and its face. It fills
// its whole cell, so a tap anywhere on the cell reaches it.
class PairTile : public engine::Group {
 public:
  int index = 0;
  int row = 0, col = 0;
  std::shared_ptr<engine::Picture> face;
};

class TileBoard : public engine::Group {
 public:
  // From the back: groupView (scaled; the picture in groupImage under the cover cells of groupHide), the
  // dealer's groupTile (the tiles' backing pictures, the tiles and the selection marker), groupLine (the link
  // lines) and groupBG, which stays empty.
  std::shared_ptr<engine::Group> groupView, groupImage, groupHide, groupTile, groupLine, groupBG;
  std::shared_ptr<engine::Picture> image;
  // The cell side in px.
  double size = 10;
  // The grid's rows and columns. init leaves the exact quotients of the picture's sides by 10 px (which need
  // not be whole; the cover grid has as many whole cells as fit); the dealer sets the level's.
  double row = 0, col = 0;
  double numberHide = 0;
  // Which cells are taken, what stands in each (a cover cell from init, a tile from the dealer), and each
  // cell's backing picture, shown while a tile stands there.
  Occupancy data;
  CellGrid<std::shared_ptr<engine::DisplayObject>> hide;
  CellGrid<std::shared_ptr<engine::DisplayObject>> bg;
  // The selection marker and the link line drawn last.
  std::shared_ptr<engine::DisplayObject> hideChoice;
  std::shared_ptr<engine::Line> line;
  // The pairs still on the board, the level being played and the board style (1 to 6).
  int match = 0;
  int level = 0;
  int style = 1;

  // The centre of a cell in the board's own units, lanes included (row 0, row + 1, column 0, col + 1).
  engine::Point cellCentre(CellRef cell) const;
};

// Cell number n counted row after row from 1, on a grid of cols columns.
CellRef cellOfNumber(int n, int cols);

// Seeds the random generator with the calendar time and builds a board: the picture "images/picture/kon.jpg"
// with its top-left corner at (0, 0) under a grid of 10 px cover cells, every cell taken, groupView scaled to
// 0.4; the board is placed by the centre of its content (where it was built until the caller moves it).
// Loads the object data module. The board becomes the one the rules work on, with
// the input gate open and nothing selected.
std::shared_ptr<TileBoard> init();

// ---- the dealer
// The kinds of tile faces: the catalogue's fruits, then its vegetables (30 kinds).
int tileKindCount();
// Lays a level on the board: its grid, cell side and style, a backing picture and a tile in every cell (kinds
// given row after row), the selection marker, the number of pairs and the level number. The picture and its
// cover cells are stretched under the grid. The board is then placed by the grid's centre.
void layTiles(TileBoard& board, const leveldata::TileLevel& layout, int levelNumber, const std::vector<int>& kinds);
// Deals level n: its pairs take kinds drawn evenly from the level's tile kinds (all kinds where it names none),
// shuffled over the grid.
void deal(TileBoard& board, int levelNumber);

// ---- the game's state, for tests
bool gateOpen();
// The tile selected first, if any.
std::shared_ptr<PairTile> firstSelection();

// What "scene.gameOver" receives: a won game and the level just won.
struct GameOverParams {
  bool isWin = false;
  int level = 0;
};

}  // namespace cgame
