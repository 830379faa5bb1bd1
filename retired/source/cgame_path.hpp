// The tile-pair game's rule of connection: which cells of the grid are taken, and whether two cells can be
// joined by a line of at most three straight segments (two turns at most) through empty cells and through the
// lanes just outside the grid.
//
// Rows are counted from 1 at the top and columns from 1 at the left. The lanes are row 0 above the grid, row
// rows + 1 below it, column 0 to its left and column cols + 1 to its right; every cell of a lane is empty.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace cgame {

// A cell of the grid, or of a lane around it.
struct CellRef {
  int row = 0;
  int col = 0;
  bool operator==(const CellRef&) const = default;
};

// Where a link line starts, turns and ends: two cells for one segment, three for two, four for three. The
// first is the tile selected first, the last the tile selected second.
using TilePath = std::vector<CellRef>;

// A rows x cols table of values, indexed from 1 on both axes.
template <class T>
class CellGrid {
 public:
  CellGrid() = default;
  CellGrid(int rows, int cols, const T& fill = T{})
      : rows_(rows > 0 ? rows : 0), cols_(cols > 0 ? cols : 0), cells_(size_t(rows_) * size_t(cols_), fill) {}
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  bool inside(int r, int c) const { return r >= 1 && r <= rows_ && c >= 1 && c <= cols_; }
  // The value of a cell inside the grid.
  T& at(int r, int c) { return cells_[index(r, c)]; }
  const T& at(int r, int c) const { return cells_[index(r, c)]; }

 private:
  size_t index(int r, int c) const { return size_t(r - 1) * size_t(cols_) + size_t(c - 1); }
  int rows_ = 0, cols_ = 0;
  std::vector<T> cells_;
};

// Which cells of the grid are taken.
class Occupancy {
 public:
  Occupancy() = default;
  Occupancy(int rows, int cols, bool occupied) : cells_(rows, cols, occupied ? 1 : 0) {}
  int rows() const { return cells_.rows(); }
  int cols() const { return cells_.cols(); }
  // True for a taken cell of the grid; a cell outside it (a lane) is always empty.
  bool occupied(int r, int c) const { return cells_.inside(r, c) && cells_.at(r, c) != 0; }
  // Marks a cell of the grid taken or empty; nothing outside the grid.
  void set(int r, int c, bool occupied) {
    if (cells_.inside(r, c)) cells_.at(r, c) = occupied ? 1 : 0;
  }

 private:
  CellGrid<uint8_t> cells_;
};

// The free runs from a cell: how far a straight line can leave it before meeting a taken cell. Above: the
// row just below the first taken cell of its column upwards, the cell's own row when the cell just above is
// taken, 0 (the lane) when none is. Below, left and right likewise, ending at the lanes rows + 1, 0 and
// cols + 1.
int freeAbove(const Occupancy& grid, CellRef cell);
int freeBelow(const Occupancy& grid, CellRef cell);
int freeLeft(const Occupancy& grid, CellRef cell);
int freeRight(const Occupancy& grid, CellRef cell);
// Whether every cell of the column strictly between the two rows is empty (neighbouring rows always are).
bool columnClear(const Occupancy& grid, int col, int row1, int row2);
// Whether every cell of the row strictly between the two columns is empty.
bool rowClear(const Occupancy& grid, int row, int col1, int col2);

// The first way found from a to b, trying in this order: a straight line; for a shared row the lane above,
// the lane below, then the rows both cells can reach, from the top; for a shared column the same with the
// lanes at the left and right; otherwise one turn at the corner below-or-above a, then at the corner beside
// it, then two turns through the lanes above, below, left and right, the rows both can reach from the top,
// and the columns both can reach from the left. Nothing when no line of at most three segments joins them.
std::optional<TilePath> findPath(const Occupancy& grid, CellRef a, CellRef b);

}  // namespace cgame
