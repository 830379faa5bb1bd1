// The tile-pair game's path search, as a pure function over small boards drawn as text: 'A' and 'B' are the
// tiles selected first and second, '#' a taken cell, '.' an empty one.
#include "retired/source/cgame_path.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

using cgame::CellRef;
using cgame::Occupancy;
using cgame::TilePath;

namespace {

// A drawn board as the search takes it: the taken cells and the two selected tiles. Rows and
// columns count from 1, which leaves 0 free for the lanes outside the grid.
struct Board {
  Occupancy grid;
  CellRef a, b;
};

// Needs at least one row, and no row shorter than the first, whose length sets the number of
// columns.
Board parse(const std::vector<std::string>& rows) {
  Board out{Occupancy(int(rows.size()), int(rows[0].size()), false), {}, {}};
  for (int r = 1; r <= int(rows.size()); ++r)
    for (int c = 1; c <= int(rows[0].size()); ++c) {
      // Text counts from 0 and cells from 1, so in {"A#B"} the 'B' at text position 2 becomes cell
      // 1,3.
      char ch = rows[size_t(r) - 1][size_t(c) - 1];
      // The letters count as taken too, so a search starts and ends on occupied cells.
      if (ch != '.') out.grid.set(r, c, true);
      if (ch == 'A') out.a = {r, c};
      if (ch == 'B') out.b = {r, c};
    }
  return out;
}

// Writes a path in the form the table below uses, so that a mismatch prints both routes in full.
// The points {1,2} and {1,3} give "1,2 1,3".
std::string text(const std::optional<TilePath>& p) {
  if (!p) return "none";
  std::string s;
  for (const CellRef& c : *p) {
    if (!s.empty()) s += ' ';
    s += std::to_string(c.row);
    s += ',';
    s += std::to_string(c.col);
  }
  return s;
}

struct Case {
  const char* what;
  std::vector<std::string> board;
  // Row or column 0 is the lane above or to the left; one past the last row or column is the lane
  // below or to the right. On a board of two rows, "3,1" lies in the lane below.
  const char* path;  // the points, "row,col" each, or "none"
};

// Where several routes would do, the case fixes which one wins, and that isn't the shortest. With
// a free row right above "A#B" the route still goes through row 0, and for {"A.", ".B"} the corner
// 2,1 is preferred to 1,2.
const Case kCases[] = {
    {"neighbours in a row", {"#AB#", "####"}, "1,2 1,3"},
    {"neighbours in a column", {"###", "#A#", "#B#", "###"}, "2,2 3,2"},
    {"a straight line along a row", {"#####", "#A..B", "#####"}, "2,2 2,5"},
    {"a straight line down a column", {"#A#", "#.#", "#B#"}, "1,2 3,2"},
    {"one turn at the corner under the first", {"A##", ".##", "..B"}, "1,1 3,1 3,3"},
    {"one turn at the corner beside the first", {"A..", "##.", "##B"}, "1,1 1,3 3,3"},
    {"the lane above a top row", {"A#B", "###"}, "1,1 0,1 0,3 1,3"},
    {"the lane above before a nearer free row", {".#.", "...", "A#B", "###"}, "3,1 0,1 0,3 3,3"},
    {"the lane above before the lane below", {"A#B"}, "1,1 0,1 0,3 1,3"},
    {"the lane left before the lane right", {"A", "#", "B"}, "1,1 1,0 3,0 3,1"},
    {"the lane below a bottom row", {"###", "A#B"}, "2,1 3,1 3,3 2,3"},
    {"the lane left of a first column", {"A#", "##", "B#"}, "1,1 1,0 3,0 3,1"},
    {"the lane right of a last column", {"#A", "##", "#B"}, "1,2 1,3 3,3 3,2"},
    {"two turns through the lane above, rows apart", {"A#.", "##B"}, "1,1 0,1 0,3 2,3"},
    {"a U through the first free row from the top",
     {"######", "#....#", "#....#", "#A##B#", "######"},
     "4,2 2,2 2,5 4,5"},
    {"two turns through a column between them",
     {"#####", "#A.##", "##.##", "##.B#", "#####"},
     "2,2 2,3 4,3 4,4"},
    {"both corners free: the one below or above the first", {"A.", ".B"}, "1,1 2,1 2,2"},
    {"the lane below before a nearer free row", {"##.", "...", "B#A"}, "3,3 4,3 4,1 3,1"},
    {"the lane right before a nearer free column", {".A.", "##.", "#B."}, "1,2 1,4 3,4 3,2"},
    {"a U through the first free column from the left", {"...B#", "#..#.", "#..A#"}, "3,4 3,2 1,2 1,4"},
    {"two turns: the lane above before the lane below", {".#B", "A#."}, "2,1 0,1 0,3 1,3"},
    {"two turns: the lane below before the lane left", {"..A", "##.", "B#."}, "1,3 4,3 4,1 3,1"},
    {"two turns: the lane left before the lane right", {"A.", "##", ".B"}, "1,1 1,0 3,0 3,2"},
    {"two turns: the lane right before a free row", {"#B", "..", ".#", "A."}, "4,1 4,3 1,3 1,2"},
    {"two turns: the first free row from the top", {"A#", "..", "..", "#B"}, "1,1 2,1 2,2 4,2"},
    {"two turns: a free row before a free column", {"#.B", "...", "A.#"}, "3,1 2,1 2,3 1,3"},
    {"two turns: the first free column from the left", {"A..#", "#..B"}, "1,1 1,2 2,2 2,4"},
    {"three turns are refused", {"A##", "###", "##B"}, "none"},
    {"a walled-in pair is refused", {"#####", "#A#B#", "#####"}, "none"},
};

}  // namespace

TEST(TilePath, EveryWayOfJoiningTwoTilesIsFoundInItsOrder) {
  for (const Case& c : kCases) {
    Board b = parse(c.board);
    EXPECT_EQ(text(cgame::findPath(b.grid, b.a, b.b)), c.path) << c.what;
  }
}

namespace {

// Whether some line of at most three straight segments joins a to b through empty cells and the lanes, found by
// walking out from a in every direction, one segment more each round, whatever order findPath tries.
bool joinable(const Occupancy& g, CellRef a, CellRef b) {
  // Two extra rows and columns make room for the lanes, so indices run from 0 to rows() + 1 and
  // cols() + 1.
  const int rows = g.rows() + 2, cols = g.cols() + 2;
  // The fewest segments that reach each cell. 99 means not reached, and is larger than the three
  // rounds can give.
  std::vector<int> segments(size_t(rows * cols), 99);
  auto at = [&](CellRef c) -> int& { return segments[size_t(c.row * cols + c.col)]; };
  std::vector<CellRef> reached = {a};
  at(a) = 0;
  // After round s, the list holds the cells that need exactly s segments. For "A#B", round 1
  // reaches 0,1, round 2 runs along row 0 to 0,3, and round 3 comes down on B.
  for (int s = 1; s <= 3; ++s) {
    std::vector<CellRef> next;
    for (CellRef from : reached)
      for (CellRef step : {CellRef{-1, 0}, CellRef{1, 0}, CellRef{0, -1}, CellRef{0, 1}})
        for (CellRef c{from.row + step.row, from.col + step.col};
             c.row >= 0 && c.row < rows && c.col >= 0 && c.col < cols; c.row += step.row, c.col += step.col) {
          // This must come before the occupancy check: b is itself a taken cell, so the walk would
          // otherwise stop in front of it and report no path.
          if (c == b) return true;
          if (g.occupied(c.row, c.col)) break;
          // A cell reached earlier is not queued again, but the walk goes on past it, since cells
          // further along may still be new.
          if (at(c) > s) at(c) = s, next.push_back(c);
        }
    reached = std::move(next);
  }
  return false;
}

// A path joins a to b: two to four points, each segment straight and of some length, every cell it passes and
// every turn empty and on the grid or its lanes.
::testing::AssertionResult joins(const Occupancy& g, CellRef a, CellRef b, const TilePath& p) {
  // The size is checked first because front() and back() need a point to read.
  if (p.size() < 2 || p.size() > 4) return ::testing::AssertionFailure() << p.size() << " points";
  if (!(p.front() == a) || !(p.back() == b)) return ::testing::AssertionFailure() << "not from the first to the second";
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    CellRef from = p[i], to = p[i + 1];
    // Rejects a repeated point as well as a slanted segment. The walk below relies on this: a
    // slanted segment might step past its end without meeting it.
    if (from == to || (from.row != to.row && from.col != to.col))
      return ::testing::AssertionFailure() << "segment " << i << " is not a straight line";
    // Subtracting the two comparisons gives the sign of each difference: from 4,2 to 2,2 the step
    // is {-1, 0}.
    CellRef step{(to.row > from.row) - (to.row < from.row), (to.col > from.col) - (to.col < from.col)};
    // Both ends are left out, because the first and last points are taken tiles and the turns get
    // their own check below.
    for (CellRef c{from.row + step.row, from.col + step.col}; !(c == to); c.row += step.row, c.col += step.col)
      if (g.occupied(c.row, c.col)) return ::testing::AssertionFailure() << "segment " << i << " crosses a tile";
    // Point 0 is the tile a, so turns begin at i = 1. A turn may lie in a lane, hence the range
    // from 0 to one past the grid.
    if (i > 0 && (g.occupied(from.row, from.col) || from.row < 0 || from.col < 0 || from.row > g.rows() + 1 ||
                  from.col > g.cols() + 1))
      return ::testing::AssertionFailure() << "turn " << i << " is not an empty cell of the grid or its lanes";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(TilePath, APathIsFoundExactlyWhenOneOfAtMostThreeSegmentsExistsAndItJoinsThePair) {
  // The fixed seed draws the same boards on each run, so the board number in a failure message is
  // enough to find it again.
  std::mt19937 rng(2024);
  int found = 0, none = 0;
  for (int n = 0; n < 4000; ++n) {
    // At least two columns, so that even a board of one row has two cells and the redraw of b
    // below can end.
    const int rows = 1 + int(rng() % 5), cols = 2 + int(rng() % 5);
    // The share of taken cells differs from board to board, from 0 to 0.99, to cover open boards
    // as well as crowded ones.
    const double taken = double(rng() % 100) / 100;
    Occupancy g(rows, cols, false);
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= cols; ++c) g.set(r, c, double(rng() % 100) / 100 < taken);
    CellRef a{1 + int(rng() % unsigned(rows)), 1 + int(rng() % unsigned(cols))}, b = a;
    while (b == a) b = {1 + int(rng() % unsigned(rows)), 1 + int(rng() % unsigned(cols))};
    // The chosen cells may have been drawn empty, but selected tiles occupy their cells, as in the
    // drawn boards.
    g.set(a.row, a.col, true);
    g.set(b.row, b.col, true);
    auto path = cgame::findPath(g, a, b);
    ASSERT_EQ(path.has_value(), joinable(g, a, b)) << "board " << n << ": " << text(path);
    if (path) {
      ASSERT_TRUE(joins(g, a, b, *path)) << "board " << n << ": " << text(path);
    }
    ++(path ? found : none);
  }
  // Both answers are well represented.
  EXPECT_GT(found, 1000);
  EXPECT_GT(none, 500);
}

// A free run is given as the row or column of the last free cell, not as a length. Below A at 2,2
// the cell 3,2 is free and 4,2 taken, so the answer is 3; to the right nothing is in the way, so
// it is the lane, 4.
TEST(TilePath, FreeRunsStopAtTheFirstTakenCellOrReachTheLanes) {
  Board b = parse({"#.#", ".A.", "#.#", "###"});
  EXPECT_EQ(cgame::freeAbove(b.grid, b.a), 0);
  EXPECT_EQ(cgame::freeBelow(b.grid, b.a), 3);
  EXPECT_EQ(cgame::freeLeft(b.grid, b.a), 0);
  EXPECT_EQ(cgame::freeRight(b.grid, b.a), 4);
  // With a taken neighbour on each side the run is empty, and the answer is the tile's own row or
  // column.
  Board walled = parse({"###", "#A#", "###"});
  EXPECT_EQ(cgame::freeAbove(walled.grid, walled.a), 2);
  EXPECT_EQ(cgame::freeBelow(walled.grid, walled.a), 2);
  EXPECT_EQ(cgame::freeLeft(walled.grid, walled.a), 2);
  EXPECT_EQ(cgame::freeRight(walled.grid, walled.a), 2);
}
