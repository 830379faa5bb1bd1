/*
 * Finds a link between two cells by measuring how far each can run in a straight line. Four scans
 * give the free runs, findPath keeps the rows and columns both cells reach, and the clear tests
 * check the segment between them. Each scan starts beside its cell, so the cell itself may be
 * taken.
 */
#include "retired/source/cgame_path.hpp"

#include <algorithm>

namespace cgame {

// With row 2 taken, a cell at row 6 whose rows 3 to 5 are empty gives 3.
int freeAbove(const Occupancy& g, CellRef c) {
  for (int k = c.row - 1; k >= 1; --k)
    if (g.occupied(k, c.col)) return k + 1;
  return 0;
}

int freeBelow(const Occupancy& g, CellRef c) {
  for (int k = c.row + 1; k <= g.rows(); ++k)
    if (g.occupied(k, c.col)) return k - 1;
  return g.rows() + 1;
}

int freeLeft(const Occupancy& g, CellRef c) {
  for (int k = c.col - 1; k >= 1; --k)
    if (g.occupied(c.row, k)) return k + 1;
  return 0;
}

int freeRight(const Occupancy& g, CellRef c) {
  for (int k = c.col + 1; k <= g.cols(); ++k)
    if (g.occupied(c.row, k)) return k - 1;
  return g.cols() + 1;
}

bool columnClear(const Occupancy& g, int col, int row1, int row2) {
  // Both ends are left out, whichever row is the larger, so a corner needs its own test.
  for (int r = std::min(row1, row2) + 1; r < std::max(row1, row2); ++r)
    if (g.occupied(r, col)) return false;
  return true;
}

bool rowClear(const Occupancy& g, int row, int col1, int col2) {
  for (int c = std::min(col1, col2) + 1; c < std::max(col1, col2); ++c)
    if (g.occupied(row, c)) return false;
  return true;
}

std::optional<TilePath> findPath(const Occupancy& g, CellRef a, CellRef b) {
  const int laneBelow = g.rows() + 1, laneRight = g.cols() + 1;
  // The rows and columns tried lie inside both cells' free runs, so only the middle segment needs testing: its
  // corners lie in the runs too, and a row or column through a cell itself would have served before as the
  // straight line or a one-turn corner.
  const int top = std::max(freeAbove(g, a), freeAbove(g, b));
  const int bottom = std::min(freeBelow(g, a), freeBelow(g, b));
  const int leftmost = std::max(freeLeft(g, a), freeLeft(g, b));
  const int rightmost = std::min(freeRight(g, a), freeRight(g, b));
  auto viaRow = [&](int i) { return TilePath{a, {i, a.col}, {i, b.col}, b}; };
  auto viaCol = [&](int i) { return TilePath{a, {a.row, i}, {b.row, i}, b}; };
  auto throughRows = [&]() -> std::optional<TilePath> {
    // A cell reaching rows 2 to 6 and one reaching 4 to 9 leave 4 to 6 to try; with no common row,
    // top exceeds bottom and nothing runs.
    for (int i = top; i <= bottom; ++i)
      if (rowClear(g, i, a.col, b.col)) return viaRow(i);
    return std::nullopt;
  };
  auto throughCols = [&]() -> std::optional<TilePath> {
    for (int i = leftmost; i <= rightmost; ++i)
      if (columnClear(g, i, a.row, b.row)) return viaCol(i);
    return std::nullopt;
  };

  if (a.row == b.row) {
    if (rowClear(g, a.row, a.col, b.col)) return TilePath{a, b};
    // Both cells reach the lane and lanes are empty, so the middle segment needs no test.
    if (top == 0) return viaRow(0);
    if (bottom == laneBelow) return viaRow(laneBelow);
    return throughRows();
  }
  if (a.col == b.col) {
    if (columnClear(g, a.col, a.row, b.row)) return TilePath{a, b};
    if (leftmost == 0) return viaCol(0);
    if (rightmost == laneRight) return viaCol(laneRight);
    return throughCols();
  }
  // The clear tests stop short of the corner, so it is checked by itself. For a at (2, 3) and b at
  // (5, 7) it is (5, 3), then (2, 7).
  if (columnClear(g, a.col, a.row, b.row) && rowClear(g, b.row, a.col, b.col) && !g.occupied(b.row, a.col))
    return TilePath{a, {b.row, a.col}, b};
  if (columnClear(g, b.col, a.row, b.row) && rowClear(g, a.row, a.col, b.col) && !g.occupied(a.row, b.col))
    return TilePath{a, {a.row, b.col}, b};
  if (top == 0) return viaRow(0);
  if (bottom == laneBelow) return viaRow(laneBelow);
  if (leftmost == 0) return viaCol(0);
  if (rightmost == laneRight) return viaCol(laneRight);
  if (auto p = throughRows()) return p;
  return throughCols();
}

}  // namespace cgame
