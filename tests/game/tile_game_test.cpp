// The tile-pair game on the virtual clock: its board, the selection handler, the match and the removal, the
// closing of gaps, the dealer, the level table and the progress.
#include "retired/source/cgame.hpp"

#include <map>

#include "class/classFunction/records.hpp"
#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "engine/scene_manager.hpp"
#include "retired/scene/game_over.hpp"
#include "retired/source/leveldata.hpp"
#include "tests/game/retired_fixture.hpp"

using cgame::PairTile;

namespace {

class TileGame : public RetiredTest {
 protected:
  void SetUp() override {
    RetiredTest::SetUp();
    setSoundLength("au_e_click", 100);
  }
  // A board laid with the kinds given row after row, cells of 40 px, centred on the screen.
  void lay(int rows, int cols, int style, const std::vector<int>& kinds, int level = 1) {
    board = cgame::init();
    rt->stage().add(board);
    cgame::layTiles(*board, {rows, cols, 40, style, {}}, level, kinds);
    board->setPosition(400, 240);
  }
  std::shared_ptr<PairTile> tile(int r, int c) const {
    return std::dynamic_pointer_cast<PairTile>(board->hide.at(r, c));
  }
  void tapTile(int r, int c) const { engine::headless::tapObject(*tile(r, c)); }
  // The kinds in each row as they stand, '.' for an empty cell.
  std::vector<std::string> rowsOfKinds() const {
    std::vector<std::string> out;
    for (int r = 1; r <= board->data.rows(); ++r) {
      std::string s;
      for (int c = 1; c <= board->data.cols(); ++c)
        s += board->data.occupied(r, c) ? char('0' + tile(r, c)->index) : '.';
      out.push_back(s);
    }
    return out;
  }

  std::shared_ptr<cgame::TileBoard> board;
};

}  // namespace

TEST_F(TileGame, ThePictureGetsWholeCoverCellsWhileTheGridKeepsTheExactQuotients) {
  writePicture("images/picture/kon.jpg", 125, 64);
  auto b = cgame::init();
  rt->stage().add(b);
  EXPECT_DOUBLE_EQ(b->row, 6.4);
  EXPECT_DOUBLE_EQ(b->col, 12.5);
  EXPECT_DOUBLE_EQ(b->numberHide, 80);
  ASSERT_EQ(b->groupHide->numChildren(), 72u);
  EXPECT_EQ(b->hide.rows(), 6);
  EXPECT_EQ(b->hide.cols(), 12);
  EXPECT_TRUE(b->data.occupied(6, 12));
  auto last = std::dynamic_pointer_cast<cgame::CoverCell>(b->hide.at(6, 12));
  ASSERT_TRUE(last);
  EXPECT_EQ(last->row, 6);
  EXPECT_EQ(last->col, 12);
  EXPECT_DOUBLE_EQ(last->x, 115);
  EXPECT_DOUBLE_EQ(last->y, 55);
  EXPECT_DOUBLE_EQ(last->width(), 10);
  EXPECT_DOUBLE_EQ(b->groupView->xScale, 0.4);
  // A tap on a cover cell hides it and nothing else.
  engine::headless::tapObject(*last);
  EXPECT_FALSE(last->visible);
  EXPECT_TRUE(b->hide.at(6, 11)->visible);
}

TEST_F(TileGame, NeighboursOfOneKindMatchWithOneSegmentAndVanish200MsLater) {
  lay(2, 3, 1, {1, 1, 2, 3, 2, 3});
  tapTile(1, 1);
  EXPECT_EQ(cgame::firstSelection(), tile(1, 1));
  EXPECT_TRUE(board->hideChoice->visible);
  EXPECT_DOUBLE_EQ(board->hideChoice->x, 20);
  tapTile(1, 2);
  ASSERT_TRUE(board->line);
  EXPECT_EQ(board->line->points(), (std::vector<engine::Point>{{20, 20}, {60, 20}}));
  EXPECT_EQ(board->line->stroke.color, (engine::Color{1, 0, 0, 1}));
  EXPECT_DOUBLE_EQ(board->line->stroke.width, 8);
  EXPECT_FALSE(board->hideChoice->visible);
  EXPECT_FALSE(cgame::gateOpen());
  bool clicked = false;
  for (const auto& e : audioLog())
    clicked |= e.key == "au_e_click" && e.event == engine::AudioEvent::play;
  EXPECT_TRUE(clicked);
  // While the line shows, taps do nothing.
  tapTile(2, 1);
  EXPECT_FALSE(cgame::firstSelection() == tile(2, 1));
  rt->advance(199);
  EXPECT_TRUE(tile(1, 1)->visible);
  rt->advance(18);
  EXPECT_FALSE(tile(1, 1)->visible);
  EXPECT_FALSE(tile(1, 2)->visible);
  EXPECT_FALSE(board->bg.at(1, 2)->visible);
  EXPECT_FALSE(board->line->visible);
  EXPECT_FALSE(board->data.occupied(1, 1));
  EXPECT_EQ(board->match, 2);
  EXPECT_TRUE(cgame::gateOpen());
  EXPECT_FALSE(cgame::firstSelection());
}

TEST_F(TileGame, TheLaneAboveJoinsATopRowPairHalfACellAboveTheGrid) {
  lay(2, 3, 1, {1, 2, 1, 3, 2, 3});
  tapTile(1, 1);
  tapTile(1, 3);
  ASSERT_TRUE(board->line);
  EXPECT_EQ(board->line->points(), (std::vector<engine::Point>{{20, 20}, {20, -20}, {100, -20}, {100, 20}}));
}

TEST_F(TileGame, SelectionsMoveToAnotherKindOrAPairThatNeedsThreeTurnsAndTheSameTileClearsIt) {
  lay(3, 3, 1, {1, 2, 3, 4, 5, 6, 7, 8, 1});
  tapTile(1, 1);
  tapTile(3, 3);  // the same kind, but three turns away
  EXPECT_EQ(cgame::firstSelection(), tile(3, 3));
  EXPECT_FALSE(board->line);
  EXPECT_DOUBLE_EQ(board->hideChoice->x, 100);
  EXPECT_DOUBLE_EQ(board->hideChoice->y, 100);
  tapTile(2, 2);  // another kind
  EXPECT_EQ(cgame::firstSelection(), tile(2, 2));
  tapTile(2, 3);  // another kind, its neighbour
  EXPECT_EQ(cgame::firstSelection(), tile(2, 3));
  EXPECT_FALSE(board->line);
  tapTile(2, 2);
  EXPECT_EQ(cgame::firstSelection(), tile(2, 2));
  tapTile(2, 2);  // itself
  EXPECT_FALSE(cgame::firstSelection());
  EXPECT_FALSE(board->hideChoice->visible);
  EXPECT_TRUE(cgame::gateOpen());
}

TEST_F(TileGame, ClosingGapsMovesTheTilesRightOfBothTwoCellsAndThoseBetweenOne) {
  // Row 1: 5 1 6 1 7 8, the pair of 1s joined through the lane above; row 2 stays as it is.
  lay(2, 6, 2, {5, 1, 6, 1, 7, 8, 2, 3, 4, 4, 3, 2});
  auto between = tile(1, 3), right = tile(1, 5);
  auto pair = std::vector{tile(1, 2), tile(1, 4)};
  tapTile(1, 4);
  tapTile(1, 2);
  rt->advance(217);
  EXPECT_EQ(rowsOfKinds(), (std::vector<std::string>{"5678..", "234432"}));
  for (const auto& gone : pair) EXPECT_FALSE(gone->parent()) << "a closed tile leaves the screen";
  EXPECT_EQ(tile(1, 2), between);
  EXPECT_EQ(between->col, 2);
  EXPECT_EQ(right->col, 3);
  EXPECT_DOUBLE_EQ(right->x, board->bg.at(1, 3)->x);
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(board->bg.at(1, c)->visible, c <= 4) << c;
  EXPECT_TRUE(cgame::gateOpen());
  // Row 2 closes its own gaps: its 4s are neighbours.
  tapTile(2, 3);
  tapTile(2, 4);
  rt->advance(217);
  EXPECT_EQ(rowsOfKinds(), (std::vector<std::string>{"5678..", "2332.."}));
  // A pair in one column, in two rows: each row closes its own gap.
  lay(2, 4, 2, {5, 1, 6, 7, 2, 1, 3, 4});
  tapTile(1, 2);
  tapTile(2, 2);
  rt->advance(217);
  EXPECT_EQ(rowsOfKinds(), (std::vector<std::string>{"567.", "234."}));
  EXPECT_EQ(tile(2, 3)->col, 3);
  EXPECT_DOUBLE_EQ(tile(2, 3)->x, board->bg.at(2, 3)->x);
}

TEST_F(TileGame, ANewBoardTakesOverTheRulesAndTheOldBoardsTilesDoNothing) {
  lay(3, 4, 1, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6});
  auto old = board;
  auto outside = tile(3, 4);
  lay(1, 2, 1, {7, 7});
  engine::headless::tapObject(*outside);  // its cell lies outside the new grid
  engine::headless::tapObject(*std::dynamic_pointer_cast<PairTile>(old->hide.at(1, 1)));
  EXPECT_FALSE(cgame::firstSelection());
  tapTile(1, 1);
  tapTile(1, 2);
  rt->advance(217);
  EXPECT_EQ(board->match, 0);
  EXPECT_EQ(old->match, 6);
}

TEST_F(TileGame, EveryStyleButTwoLeavesEveryOtherTileWhereItStands) {
  for (int style : {1, 3, 4, 5, 6}) {
    SCOPED_TRACE(style);
    lay(1, 4, style, {1, 2, 1, 2});
    tapTile(1, 1);
    tapTile(1, 3);
    rt->advance(217);
    EXPECT_EQ(rowsOfKinds(), (std::vector<std::string>{".2.2"}));
    EXPECT_DOUBLE_EQ(tile(1, 4)->x, 140);
    EXPECT_TRUE(cgame::gateOpen());
    board->remove();
  }
}

namespace {

struct Progress {
  double saved;
  int won;
  double after;
};

}  // namespace

TEST_F(TileGame, TheLastPairRaisesTheSavedLevelOnlyFromItsOwnLevelAndAlwaysWritesTheFile) {
  // The highest level open rises; a lower level leaves it; the last level too raises it, past the table,
  // where the level table's fallback serves the last level again.
  // Past the last level open to play (INIT.maxLevel, the table's 18 when unset) it rises no more.
  for (Progress p : {Progress{1, 1, 2}, Progress{5, 2, 5}, Progress{18, 18, 19}, Progress{19, 19, 19}}) {
    INIT.localData = classFunction::defaultLocalData();
    INIT.localData["level"] = p.saved;
    std::filesystem::remove(documents / "data.txt");
    lay(1, 2, 1, {3, 3}, p.won);
    tapTile(1, 1);
    tapTile(1, 2);
    rt->advance(217);
    auto saved = readDocument("data.txt");
    ASSERT_TRUE(saved) << p.saved;
    EXPECT_DOUBLE_EQ((*saved)["level"].get<double>(), p.after) << p.saved;
    EXPECT_DOUBLE_EQ(classFunction::level(INIT.localData), p.after);
    rt->advance(1000);
    auto* over = dynamic_cast<GameOverScene*>(engine::scenes().currentScene());
    ASSERT_TRUE(over);
    EXPECT_TRUE(over->isWin);
    EXPECT_EQ(over->level, p.won);
    board->remove();
  }
}

TEST_F(TileGame, AWholeSavedLevelStaysAWholeNumberInTheProgressFile) {
  INIT.localData = classFunction::defaultLocalData();
  INIT.localData["level"] = 4;
  lay(1, 2, 1, {3, 3}, 4);
  tapTile(1, 1);
  tapTile(1, 2);
  rt->advance(217);
  auto saved = readDocument("data.txt");
  ASSERT_TRUE(saved);
  EXPECT_TRUE((*saved)["level"].is_number_integer()) << (*saved)["level"].dump();
  EXPECT_EQ((*saved)["level"], 5);
}

TEST_F(TileGame, TheDealerLaysEveryCellWithPairsOfTheLevelsKinds) {
  for (int level : {1, 4}) {
    const leveldata::TileLevel& l = leveldata::getLevel(level);
    board = cgame::init();
    rt->stage().add(board);
    cgame::deal(*board, level);
    EXPECT_EQ(board->level, level);
    EXPECT_EQ(board->style, l.style);
    EXPECT_DOUBLE_EQ(board->size, 55);
    EXPECT_EQ(board->match, l.row * l.col / 2);
    std::map<int, int> count;
    for (int r = 1; r <= l.row; ++r)
      for (int c = 1; c <= l.col; ++c) {
        auto t = tile(r, c);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->row, r);
        EXPECT_EQ(t->col, c);
        EXPECT_EQ((engine::Point{t->x, t->y}), board->cellCentre({r, c}));
        EXPECT_EQ(board->bg.at(r, c)->x, t->x);
        ++count[t->index];
      }
    const int kinds = l.tileKinds.value_or(cgame::tileKindCount());
    for (auto [kind, n] : count) {
      EXPECT_TRUE(kind >= 1 && kind <= kinds) << kind;
      EXPECT_EQ(n % 2, 0) << kind;
    }
    // Pairs are spread over the kinds: no kind is dealt twice before every kind was dealt once.
    EXPECT_EQ(int(count.size()), std::min(kinds, board->match));
    EXPECT_FALSE(board->hideChoice->visible);
    board->remove();
  }
}

TEST(LevelTable, EighteenLevelsAndTheLastForAnyNumberTheTableLacks) {
  const auto& t = leveldata::levels();
  ASSERT_EQ(t.size(), 18u);
  for (double n : {0.0, -3.0, 19.0, 2.5}) EXPECT_EQ(&leveldata::getLevel(n), &t[17]) << n;
  const leveldata::TileLevel& first = leveldata::getLevel(1);
  EXPECT_EQ(first.row, 3);
  EXPECT_EQ(first.col, 10);
  EXPECT_EQ(first.tileKinds.value_or(0), 16);
  EXPECT_EQ(leveldata::getLevel(3).style, 2);
  EXPECT_EQ(leveldata::getLevel(13).tileKinds.value_or(0), 16);
  EXPECT_FALSE(leveldata::getLevel(14).tileKinds);
  for (const auto& l : t) {
    EXPECT_EQ(l.size, 55);
    EXPECT_EQ(l.row * l.col % 2, 0);
  }
  EXPECT_EQ(t[17].row, 6);
  EXPECT_EQ(t[17].col, 14);
  EXPECT_EQ(t[17].style, 2);
}
