// The tile-pair game's path search, as a pure function over small boards drawn as text: 'A' and 'B' are the
// tiles selected first and second, '#' a taken cell, '.' an empty one.
#include "retired/source/cgame_path.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using cgame::CellRef;
using cgame::Occupancy;
using cgame::TilePath;

namespace {

struct Board {
  Occupancy grid;
  CellRef a, b;
};

Board parse(const std::vector<std::string>& rows) {
  Board out{Occupancy(int(rows.size()), int(rows[0].size()), false), {}, {}};
  for (int r = 1; r <= int(rows.size()); ++r)
    for (int c = 1; c <= int(rows[0].size()); ++c) {
      char ch = rows[size_t(r) - 1][size_t(c) - 1];
      if (ch != '.') out.grid.set(r, c, true);
      if (ch == 'A') out.a = {r, c};
      if (ch == 'B') out.b = {r, c};
    }
  return out;
}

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
  const char* path;  // the points, "row,col" each, or "none"
};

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

TEST(TilePath, FreeRunsStopAtTheFirstTakenCellOrReachTheLanes) {
  Board b = parse({"#.#", ".A.", "#.#", "###"});
  EXPECT_EQ(cgame::freeAbove(b.grid, b.a), 0);
  EXPECT_EQ(cgame::freeBelow(b.grid, b.a), 3);
  EXPECT_EQ(cgame::freeLeft(b.grid, b.a), 0);
  EXPECT_EQ(cgame::freeRight(b.grid, b.a), 4);
  Board walled = parse({"###", "#A#", "###"});
  EXPECT_EQ(cgame::freeAbove(walled.grid, walled.a), 2);
  EXPECT_EQ(cgame::freeBelow(walled.grid, walled.a), 2);
  EXPECT_EQ(cgame::freeLeft(walled.grid, walled.a), 2);
  EXPECT_EQ(cgame::freeRight(walled.grid, walled.a), 2);
}
