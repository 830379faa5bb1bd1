// The description of a sprite sheet cut into a uniform grid: the cell size, the cells in use and the size of
// the picture. Cells are numbered from 1, left to right, then top to bottom.
#pragma once

namespace classCharacter {

struct SheetInfo {
  int width = 0, height = 0;  // one cell, px
  int numFrames = 0;          // cells in use
  int sheetContentWidth = 0, sheetContentHeight = 0;  // the picture, px
  bool operator==(const SheetInfo&) const = default;
};

}  // namespace classCharacter
