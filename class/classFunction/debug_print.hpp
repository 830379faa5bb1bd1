// Debug printers, silent unless DEBUG is on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/json.hpp"

namespace classFunction {

// Prints the label (when given), then one line per entry of the table: depth tabs, "[key] = value". A
// nested record or list is listed after its line between "{" and "}", one depth deeper, while the depth
// is 3 or less, so at most four levels are shown. Nothing unless DEBUG is on.
void printTable(const engine::Json& table, std::optional<std::string> label = std::nullopt, int depth = 1);
// The same with no limit on the depth.
void printTableAllLevels(const engine::Json& table, std::optional<std::string> label = std::nullopt, int depth = 1);
// Prints the length in ms of each sound of the list, in order, through the print filter.
void printDuration(const std::vector<engine::Sound>& sounds);

}  // namespace classFunction
