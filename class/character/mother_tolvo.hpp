// The mother's sheet "class/character/mother_tolvo.png": 3 by 3 cells of 316 x 430, all 9 in use.
#pragma once

#include "class/character/sheet.hpp"

namespace mother_tolvo {

// {316, 430, 9, 948, 1290}.
inline classCharacter::SheetInfo getSheet() { return {316, 430, 9, 948, 1290}; }

}  // namespace mother_tolvo
