// The game's fixed colour palettes: twelve numbered colours, the teaching colours and the material colours,
// the last two by name. The framework's colour functions (classFunction) and the tracing plug-in both read them.
#pragma once

#include <span>
#include <string_view>

#include "engine/geometry.hpp"

namespace palette {

struct Named {
  std::string_view name;
  engine::Color color;
};

// Colours 1..12, in order.
std::span<const engine::Color> numbered();
// red, yellow, blue, green, pink, purple, orange, white.
std::span<const Named> education();
// red, pink, purple, indigo, blue, yellow, cyan, green, teal, orange, white, black.
std::span<const Named> material();
// The colour of the name in the table; untinted white for a name outside it.
engine::Color byName(std::span<const Named> table, std::string_view name);

}  // namespace palette
