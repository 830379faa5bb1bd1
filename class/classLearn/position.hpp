// The position panel: while a lesson explains where a thing stands, a small panel of position tiles in which
// the named position is highlighted and keeps moving, and the sentence that names the position is said.
// The panel takes itself away when the sentence has played to its end.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/display.hpp"
#include "engine/picture.hpp"

namespace classLearn {

class PositionPanel : public engine::Group {
 public:
  // The tiles the kind draws, by slot: [0] left, [1] right, [2] top, [3] bottom, [4] middle; for the kinds
  // "inside" and "outside" [0] is the box and [1] its front ("inside", over the item) or its back
  // ("outside", under the item).
  std::array<std::shared_ptr<engine::Picture>, 5> bg;
  // What moves: the highlight over the named tile (while voices are on), or the item of "inside" and
  // "outside".
  std::shared_ptr<engine::Picture> choice;
  // The length in ms of the sentence the panel says; 0 when nothing is said.
  double time = 0;
};

// A panel for position ("left", "right", "top", "bottom", "middle", "above", "below", "inside",
// "outside"; none gives an empty panel) in the kind's layout ("full", "leftright", "leftrightmiddle",
// "abovebellow", "topmiddlebottom", "inside", "outside") around centre at scale s, then corrected for the
// screen's shape about the origin of the group the caller puts it in.
std::shared_ptr<PositionPanel> learnPosition(std::optional<std::string> position,
                                             const std::string& kind = "full",
                                             engine::Point centre = {400, 240}, double scale = 0.8);

}  // namespace classLearn
