/*
 * Runs the tile-pair game from board to win. init builds the picture board and makes it the
 * current one, deal picks shuffled kinds and layTiles stands them on the grid, so init has to come
 * first. A tap goes to selected, which compares kinds and asks findPath for a route; matched draws
 * the line and starts a timer, and removePair takes the pair off and, with none left, calls won.
 * The one shared State holds the current board, the first selection and the gate that shuts taps
 * out while a pair is vanishing.
 */
#include "retired/source/cgame.hpp"

#include <algorithm>
#include <cmath>

#include "class/classFunction/records.hpp"
#include "class/classFunction/sound.hpp"
#include "class/classFunction/table_files.hpp"
#include "class/classSpeakerTap.hpp"
#include "class/init.hpp"
#include "engine/device.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_manager.hpp"
#include "retired/source/objectdata.hpp"
#include "source/dataImage.hpp"

namespace cgame {
namespace {

constexpr const char* kPicture = "images/picture/kon.jpg";
constexpr const char* kCover = "images/bg/hide1.png";
constexpr const char* kTileBack = "images/game/pair/tile.png";
constexpr const char* kMarker = "images/game/pair/choice.png";
constexpr double kCoverSize = 10;
constexpr double kViewScale = 0.4;
// The pair's line shows this long before the pair vanishes.
constexpr double kRemoval = 200;
constexpr double kLineWidth = 8;
// A tile's face fills this much of its cell.
constexpr double kFaceShare = 0.8;

// The game's state, for the one board it serves. A new runtime starts it afresh.
struct State {
  uint64_t runtime = 0;
  std::weak_ptr<TileBoard> board;
  bool gate = true;
  std::weak_ptr<PairTile> first;
  std::vector<engine::TimerId> timers;
};

// Replacing the whole struct on a new serial opens the gate and drops the board and the selection,
// so callers see nothing from an earlier runtime.
State& state() {
  static State s;
  if (s.runtime != engine::runtime().serial()) s = State{engine::runtime().serial()};
  return s;
}

std::vector<std::string> kindPictures() {
  std::vector<std::string> out;
  for (const auto& n : dataImage::getFruitName()) out.push_back(dataImage::fruits().at(n).image);
  for (const auto& n : dataImage::getVegetableName()) out.push_back(dataImage::vegetables().at(n).image);
  return out;
}

// A tile's index is a 1-based place in this list, so the order has to stay fixed while tiles
// exist: index 1 is the first fruit, and the vegetables follow the last fruit.
const std::vector<std::string>& kinds() {
  static const std::vector<std::string> k = kindPictures();
  return k;
}

// Shows the marker on the tile's cell, or hides it.
void mark(TileBoard& board, const std::shared_ptr<PairTile>& tile) {
  if (!board.hideChoice) return;
  board.hideChoice->visible = tile != nullptr;
  if (!tile) return;
  engine::Point p = board.cellCentre({tile->row, tile->col});
  board.hideChoice->setPosition(p.x, p.y);
}

// The tile of cell (r, c) leaves; every tile right of it in the row moves one cell to the left.
void closeGap(TileBoard& b, int r, int c) {
  if (!b.hide.inside(r, c)) return;
  if (auto& gone = b.hide.at(r, c)) gone->remove();
  for (int i = c + 1; i <= b.hide.cols(); ++i) {
    // data decides whether a cell is taken, since hide keeps old pointers behind after a move.
    // Going left to right, each target cell is already empty: with column 2 gone, 3 moves to 2,
    // then 4 to 3.
    if (!b.data.occupied(r, i)) continue;
    if (b.bg.at(r, i - 1)) b.bg.at(r, i - 1)->visible = true;
    if (b.bg.at(r, i)) b.bg.at(r, i)->visible = false;
    auto tile = b.hide.at(r, i);
    b.hide.at(r, i - 1) = tile;
    if (auto* t = dynamic_cast<PairTile*>(tile.get())) {
      if (b.bg.at(r, i - 1)) t->x = b.bg.at(r, i - 1)->x;
      t->col = i - 1;
    }
    b.data.set(r, i, false);
    b.data.set(r, i - 1, true);
  }
}

// The last pair is gone: the progress rises when this was the highest level open, the progress file is
// written either way, and the game-over scene follows.
void won(TileBoard& board) {
  engine::Json& data = INIT.localData;
  const double saved = classFunction::level(data);
  const int maxLevel = INIT.maxLevel.value_or(int(leveldata::levels().size()));
  // Only winning the highest open level raises the progress; a replay of level 2 with 5 saved
  // changes nothing. Winning the last of 20 levels stores 21, which PairGameScene::levelToPlay
  // clamps back to 20.
  if (board.level == saved && saved <= maxLevel) {
    const engine::Json* old = data.is_object() && data.contains("level") ? &data["level"] : nullptr;
    if (old && old->is_number_integer()) data["level"] = old->get<int64_t>() + 1;
    else data["level"] = saved + 1;
  }
  classFunction::saveTableToFile(data, classFunction::kDataFile);
  engine::scenes().gotoScene("scene.gameOver", {.effect = engine::SceneEffect::fade,
                                                .params = GameOverParams{true, board.level}});
}

// Runs from the timer set in matched. The cells are emptied in data first, as closeGap reads it,
// and the gate opens last, once the grid is consistent again.
void removePair(TileBoard& board, const std::shared_ptr<PairTile>& a, const std::shared_ptr<PairTile>& b) {
  State& s = state();
  if (board.line) board.line->visible = false;
  for (const auto& t : {a, b}) {
    t->visible = false;
    if (board.bg.inside(t->row, t->col) && board.bg.at(t->row, t->col)) board.bg.at(t->row, t->col)->visible = false;
    board.data.set(t->row, t->col, false);
  }
  s.first.reset();
  board.match -= 1;
  if (board.match == 0) won(board);
  if (board.style == 2) {
    // The right-hand tile first, so that the other's cell still holds it; on one column, the first selected.
    const bool aFirst = a->col >= b->col;
    const auto& right = aFirst ? a : b;
    const auto& left = aFirst ? b : a;
    // Both cells are noted before anything moves, as closeGap changes col. In a full row of six
    // with columns 2 and 5 gone, closing 5 brings 6 to 5, and closing 2 then shifts 3, 4 and 5.
    // Closing 2 first would put tile 6 in column 5, where the second call would remove it.
    const CellRef r{right->row, right->col}, l{left->row, left->col};
    closeGap(board, r.row, r.col);
    closeGap(board, l.row, l.col);
  }
  s.gate = true;
}

void matched(TileBoard& board, const std::shared_ptr<PairTile>& a, const std::shared_ptr<PairTile>& b,
             const TilePath& path) {
  State& s = state();
  // Shut until removePair ends, so that a third tap cannot pair a tile that is about to vanish.
  s.gate = false;
  classFunction::playAudioEffect(INIT.audio, "au_e_click" + INIT.fileNameAudio);
  mark(board, nullptr);
  std::vector<engine::Point> points;
  for (const CellRef& c : path) points.push_back(board.cellCentre(c));
  board.line = engine::newLine(board.groupLine.get(), points);
  board.line->setStrokeColor({1, 0, 0, 1});
  board.line->setStrokeWidth(kLineWidth);
  std::weak_ptr<TileBoard> weakBoard = std::static_pointer_cast<TileBoard>(board.shared_from_this());
  std::weak_ptr<PairTile> wa = a, wb = b;
  s.timers.push_back(engine::after(
      kRemoval,
      [weakBoard, wa, wb] {
        auto bd = weakBoard.lock();
        auto ta = wa.lock(), tb = wb.lock();
        if (bd && ta && tb) removePair(*bd, ta, tb);
      },
      weakBoard));
}

// The selection handler's act: a tap that ended on the tile.
void selected(const std::shared_ptr<PairTile>& tile) {
  State& s = state();
  auto board = s.board.lock();
  // A tile acts only on the board it stands on.
  if (!s.gate || !board || !board->hide.inside(tile->row, tile->col) || board->hide.at(tile->row, tile->col) != tile)
    return;
  auto first = s.first.lock();
  if (!first) {
    s.first = tile;
    mark(*board, tile);
    return;
  }
  // Caught before findPath, which would join a cell to itself with a straight line.
  if (first == tile) {
    s.first.reset();
    mark(*board, nullptr);
    return;
  }
  std::optional<TilePath> path;
  if (first->index == tile->index) path = findPath(board->data, {first->row, first->col}, {tile->row, tile->col});
  if (!path) {
    s.first = tile;
    mark(*board, tile);
    return;
  }
  matched(*board, first, tile, *path);
}

}  // namespace

engine::Point TileBoard::cellCentre(CellRef c) const {
  // With a size of 60, column 1 has its centre at 30, column 3 at 150 and the lane column 0 at
  // -30.
  return {size / 2 + (c.col - 1) * size, size / 2 + (c.row - 1) * size};
}

// With 3 columns, number 7 gives row 6 / 3 + 1 = 3 and column 6 % 3 + 1 = 1. cols must not be 0.
CellRef cellOfNumber(int n, int cols) { return {(n - 1) / cols + 1, (n - 1) % cols + 1}; }

std::shared_ptr<TileBoard> init() {
  engine::rng().reseed(static_cast<uint32_t>(engine::device::calendarSeconds()));
  objectdata::load();
  auto board = std::make_shared<TileBoard>();
  board->name = "tileBoard";
  board->groupView = engine::newGroup(board.get());
  board->groupImage = engine::newGroup(board->groupView.get());
  board->groupHide = engine::newGroup(board->groupView.get());
  board->groupLine = engine::newGroup(board.get());
  board->groupBG = engine::newGroup(board.get());
  board->image = engine::newImage(board->groupImage.get(), kPicture);
  board->image->anchorX = board->image->anchorY = 0;
  board->size = kCoverSize;
  // The quotient keeps its fraction: a width of 805 px gives 80.5 here and 80 whole cells below,
  // leaving a 5 px strip uncovered.
  board->row = board->image->height() / board->size;
  board->col = board->image->width() / board->size;
  board->numberHide = board->row * board->col;
  const int rows = int(std::floor(board->row)), cols = int(std::floor(board->col));
  board->data = Occupancy(rows, cols, true);
  board->hide = CellGrid<std::shared_ptr<engine::DisplayObject>>(rows, cols);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      auto cell = std::make_shared<CoverCell>(kCover, board->size, board->size);
      cell->row = r;
      cell->col = c;
      engine::Point p = board->cellCentre({r, c});
      cell->setPosition(p.x, p.y);
      board->groupHide->add(cell);
      board->hide.at(r, c) = cell;
      std::weak_ptr<CoverCell> weak = cell;
      classSpeaker::listenForTaps(cell, [] { return true; }, [weak] {
        if (auto me = weak.lock()) me->visible = false;
      });
    }
  board->groupView->setScale(kViewScale);
  board->centreOnContent();
  board->setPosition(board->pivotX, board->pivotY);

  State& s = state();
  s.board = board;
  s.gate = true;
  s.first.reset();
  s.timers.clear();
  return board;
}

int tileKindCount() { return int(kinds().size()); }

// Needs a board from init, whose groupView marks where the tiles go in. It can run again on the
// same board: the grids are rebuilt and the old tile group, with its tiles and marker, is taken
// off.
void layTiles(TileBoard& board, const leveldata::TileLevel& layout, int levelNumber, const std::vector<int>& kindOf) {
  board.row = layout.row;
  board.col = layout.col;
  board.size = layout.size;
  board.style = layout.style;
  board.level = levelNumber;
  board.numberHide = board.row * board.col;
  board.data = Occupancy(layout.row, layout.col, false);
  board.hide = CellGrid<std::shared_ptr<engine::DisplayObject>>(layout.row, layout.col);
  board.bg = CellGrid<std::shared_ptr<engine::DisplayObject>>(layout.row, layout.col);
  if (board.groupTile) board.groupTile->remove();
  board.groupTile = std::make_shared<engine::Group>();
  board.groupTile->name = "groupTile";
  board.insert(size_t(board.indexOf(board.groupView.get()) + 1), board.groupTile);

  const double s = board.size;
  int tiles = 0;
  for (int n = 1; n <= layout.row * layout.col; ++n) {
    CellRef cell = cellOfNumber(n, layout.col);
    engine::Point p = board.cellCentre(cell);
    auto back = engine::newImageRect(board.groupTile.get(), kTileBack, s, s);
    back->setPosition(p.x, p.y);
    board.bg.at(cell.row, cell.col) = back;
    // A number past the end of the list, or a kind out of range, leaves an empty cell that lines
    // can cross.
    const int kind = n <= int(kindOf.size()) ? kindOf[size_t(n) - 1] : 0;
    if (kind < 1 || kind > tileKindCount()) {
      back->visible = false;
      continue;
    }
    auto tile = std::make_shared<PairTile>();
    tile->name = "pairTile";
    tile->index = kind;
    tile->row = cell.row;
    tile->col = cell.col;
    engine::newImageRect(tile.get(), INIT.imgEmpty, s, s);
    tile->face = engine::newImage(tile.get(), kinds()[size_t(kind) - 1]);
    const double longer = std::max(tile->face->width(), tile->face->height());
    // On a 50 px cell a face of 200 x 100 gets 0.8 * 50 / 200 = 0.2 and shows as 40 x 20; a face
    // with no size is left unscaled.
    if (longer > 0) tile->face->setScale(kFaceShare * s / longer);
    tile->setPosition(p.x, p.y);
    board.groupTile->add(tile);
    board.hide.at(cell.row, cell.col) = tile;
    board.data.set(cell.row, cell.col, true);
    std::weak_ptr<PairTile> weak = tile;
    classSpeaker::listenForTaps(tile, [] { return true; }, [weak] {
      if (auto me = weak.lock()) selected(me);
    });
    ++tiles;
  }
  board.hideChoice = engine::newImageRect(board.groupTile.get(), kMarker, s, s);
  board.hideChoice->name = "hideChoice";
  board.hideChoice->visible = false;
  // Counts tiles whatever their kinds, so the caller must hand in each kind an even number of
  // times, or tiles are left without a partner.
  board.match = tiles / 2;
  // The picture and its cover cells lie exactly under the grid.
  if (board.image && board.image->width() > 0 && board.image->height() > 0)
    board.groupView->setScale(layout.col * s / board.image->width(), layout.row * s / board.image->height());
  board.pivotX = layout.col * s / 2;
  board.pivotY = layout.row * s / 2;

  State& st = state();
  st.first.reset();
  st.gate = true;
}

void deal(TileBoard& board, int levelNumber) {
  const leveldata::TileLevel& layout = leveldata::getLevel(levelNumber);
  const int kindsToUse = std::clamp(layout.tileKinds.value_or(tileKindCount()), 1, tileKindCount());
  std::vector<int> order;
  for (int k = 1; k <= kindsToUse; ++k) order.push_back(k);
  engine::rng().shuffle(order);
  // On 5 x 5 cells this is 12 pairs, and cell 25 gets no kind and stays empty.
  const int pairs = layout.row * layout.col / 2;
  std::vector<int> cells;
  // Kinds are taken in turn, two cells each time: 12 pairs over 5 kinds give the first two kinds 3
  // pairs and the other three 2. The first shuffle decides which kinds those are, the second where
  // they stand.
  for (int p = 0; p < pairs; ++p) cells.insert(cells.end(), 2, order[size_t(p % kindsToUse)]);
  engine::rng().shuffle(cells);
  layTiles(board, layout, levelNumber, cells);
}

bool gateOpen() { return state().gate; }

std::shared_ptr<PairTile> firstSelection() { return state().first.lock(); }

}  // namespace cgame
