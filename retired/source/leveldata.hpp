// The level table of the tile-pair game ("source.leveldata"): 18 levels in three rounds of six, each round
// going from a small board to the widest one.
#pragma once

#include <optional>
#include <vector>

namespace leveldata {

// One level: the tile grid's size, the cell side in px, the board style (1: tiles stay where they stand,
// 2: each row closes its gaps to the left) and, on the small boards, how many tile kinds are dealt from.
struct TileLevel {
  int row = 0;
  int col = 0;
  int size = 0;
  int style = 1;
  std::optional<int> tileKinds;
};

// The 18 levels, level n at index n - 1.
const std::vector<TileLevel>& levels();
// The record of that level number, or of the last level (18) for any number the table has no record of:
// 0, a negative number, 19 and above, or a number that is not whole.
const TileLevel& getLevel(double level);

}  // namespace leveldata
