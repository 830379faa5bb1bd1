// The dataTable plug-in: loads, saves and prints tables as JSON files in the base folders its defaults allow.
// Nothing in the game uses it; the settings and progress go through classFunction's table files.
//
// Its defaults (plugin.dataTable.defaults): both calls use the documents folder when they name none;
// loadTable may read the resources, documents, caches and temporary folders, saveTable may write the
// documents, caches and temporary folders. File names follow the game's rule for each folder: a plain name
// ("scores.json") in the documents, caches and temporary folders, a path without ".." in the resources. A
// save replaces its file atomically, so a save cut short leaves the old file whole.
//
// A bad argument makes the call throw dataTable::Error with the plug-in's own message.
#pragma once

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/files.hpp"
#include "engine/json.hpp"

namespace dataTable {

// The name the plug-in goes by.
inline constexpr const char* kName = "dataTable";

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Defaults {
  engine::files::Base loadDir = engine::files::Base::documents;  // directories
  engine::files::Base saveDir = engine::files::Base::documents;
  std::set<engine::files::Base> readPermissions;
  std::set<engine::files::Base> writePermissions;
};
// The defaults the plug-in read when it loaded.
const Defaults& defaults();

// The decoded JSON of the file, or nothing when it cannot be opened or does not decode. Throws
// "'loadTable' invalid filename" for a name the folder refuses and "'loadTable' invalid baseDir" for a
// folder it may not read.
std::optional<engine::Json> loadTable(std::string_view fileName, std::optional<engine::files::Base> baseDir = {});
// Writes the table (a record or a list) as JSON, replacing the file; false when it cannot be written.
// Throws, tested in this order, "'saveTable' invalid table", "'saveTable' invalid filename" and
// "'saveTable' invalid baseDir" (a folder it may not write), before any file is touched.
bool saveTable(const engine::Json& table, std::string_view fileName, std::optional<engine::files::Base> baseDir = {});
// Prints the label (when given) and the table to the debug output, silent unless DEBUG is on: each entry on
// a line of depth tabs, "[key] = value", a nested table after its line between "{" and "}", one depth
// deeper, to any depth. Throws "Bad argument 1 to 'printTable' (table expected, got <type>)" for a value
// that is not a table.
void printTable(const engine::Json& table, std::optional<std::string> label = std::nullopt, int depth = 1);

}  // namespace dataTable
