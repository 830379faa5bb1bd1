// The packed mascot sheet "class/character/tolvo.png" of the older character module: 45 trimmed frames in a
// 1024 x 1920 picture, each drawn at its place inside an untrimmed 230 x 259 cell so the frames do not jump.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.hpp"

namespace tolvo {

struct PackedSheet {
  std::vector<engine::SheetFrame> frames;  // frame k at place k (from 1)
  int sheetContentWidth = 1024, sheetContentHeight = 1920;
};

// The sheet record.
const PackedSheet& getSheet();
// The number of the frame named "1" to "45"; nothing for another name.
std::optional<int> getFrameIndex(const std::string& name);

}  // namespace tolvo
