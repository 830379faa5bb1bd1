/*
 * Renders JSON values as indented text through print. Both table printers pass one DEBUG check and
 * then a recursive walk, which carries the current depth and the last depth at which a nested
 * table is still opened.
 */
#include "class/classFunction/debug_print.hpp"

#include <climits>

#include "class/init.hpp"

namespace classFunction {
namespace {

std::string asText(const engine::Json& v) {
  // Strings are returned raw because dump() would put them in quotes; numbers, booleans and null
  // do go through dump().
  if (v.is_string()) return v.get<std::string>();
  if (v.is_structured()) return "table";
  return v.dump();
}

void printEntries(const engine::Json& table, int depth, int lastNestedDepth) {
  // A negative depth would convert to a huge size_t, so it counts as no tabs.
  std::string indent(static_cast<size_t>(std::max(depth, 0)), '\t');
  auto entry = [&](const std::string& key, const engine::Json& value) {
    print(indent + "[" + key + "] = " + asText(value));
    // The key line is printed either way; the limit only decides whether the contents follow. From
    // depth 1 with limit 3, tables met at depths 1 to 3 open, and one met at depth 4 shows just as
    // "table".
    if (value.is_structured() && depth <= lastNestedDepth) {
      print(indent + "{");
      printEntries(value, depth + 1, lastNestedDepth);
      print(indent + "}");
    }
  };
  if (table.is_object()) {
    for (const auto& [key, value] : table.items()) entry(key, value);
  } else if (table.is_array()) {
    // Lists are numbered from 1, as the game's tables are.
    for (size_t i = 0; i < table.size(); ++i) entry(std::to_string(i + 1), table[i]);
  }
}

void printWithLimit(const engine::Json& table, const std::optional<std::string>& label, int depth, int limit) {
  if (!DEBUG) return;
  if (label) print(*label);
  printEntries(table, depth, limit);
}

}  // namespace

void printTable(const engine::Json& table, std::optional<std::string> label, int depth) {
  printWithLimit(table, label, depth, 3);
}

void printTableAllLevels(const engine::Json& table, std::optional<std::string> label, int depth) {
  printWithLimit(table, label, depth, INT_MAX);
}

void printDuration(const std::vector<engine::Sound>& sounds) {
  for (engine::Sound s : sounds) print(engine::audio().duration(s));
}

}  // namespace classFunction
