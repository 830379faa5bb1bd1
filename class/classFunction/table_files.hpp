// Table files: one JSON record per file in the documents folder ("options.txt", "data.txt").
#pragma once

#include <optional>
#include <string>

#include "engine/json.hpp"

namespace classFunction {

// Writes the record as JSON to the documents file of that name, replacing it atomically (a write cut short
// leaves the old file whole). False when the file cannot be written or the value is not a record.
bool saveTableToFile(const engine::Json& table, const std::string& fileName);
// The record read back from the documents file; nothing when the file is missing, unreadable, empty, not
// JSON (larger than engine::kMaxJsonBytes or nested deeper than engine::kMaxJsonDepth counts as not JSON), or
// holds something other than a record (a bare number, a list). A missing file prints its name and
// "File not found" through the print filter.
std::optional<engine::Json> loadTableFromFile(const std::string& fileName);

}  // namespace classFunction
