// The mascot's sheet "class/character/tolvo230x259.png": 8 columns by 7 rows of 230 x 259 cells, 50 in use.
#pragma once

#include "class/character/sheet.hpp"

namespace tolvo230x259 {

// {230, 259, 50, 1840, 1813}.
inline classCharacter::SheetInfo getSheet() { return {230, 259, 50, 1840, 1813}; }

}  // namespace tolvo230x259
