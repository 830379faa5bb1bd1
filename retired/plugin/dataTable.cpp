#include "retired/plugin/dataTable.hpp"

#include "class/classFunction/debug_print.hpp"

namespace dataTable {
namespace {

using engine::files::Base;

// The name a table value goes by: "nil", "boolean", "number", "string" or "table".
std::string typeName(const engine::Json& v) {
  if (v.is_null()) return "nil";
  if (v.is_boolean()) return "boolean";
  if (v.is_number()) return "number";
  if (v.is_string()) return "string";
  return "table";
}

}  // namespace

const Defaults& defaults() {
  static const Defaults d{Base::documents, Base::documents,
                          {Base::resources, Base::documents, Base::caches, Base::temporary},
                          {Base::documents, Base::caches, Base::temporary}};
  return d;
}

std::optional<engine::Json> loadTable(std::string_view fileName, std::optional<Base> baseDir) {
  Base base = baseDir.value_or(defaults().loadDir);
  if (!engine::files::pathIn(base, fileName)) throw Error("'loadTable' invalid filename");
  // Every folder the game has is in the read set, so this refuses nothing today; it keeps loadTable to the
  // defaults' read set should that be narrowed.
  if (!defaults().readPermissions.count(base)) throw Error("'loadTable' invalid baseDir");
  return engine::readJson(fileName, base);
}

bool saveTable(const engine::Json& table, std::string_view fileName, std::optional<Base> baseDir) {
  Base base = baseDir.value_or(defaults().saveDir);
  if (!table.is_structured()) throw Error("'saveTable' invalid table");
  if (!engine::files::pathIn(base, fileName)) throw Error("'saveTable' invalid filename");
  if (!defaults().writePermissions.count(base)) throw Error("'saveTable' invalid baseDir");
  return engine::writeJson(fileName, table, base);
}

void printTable(const engine::Json& table, std::optional<std::string> label, int depth) {
  if (!table.is_structured())
    throw Error("Bad argument 1 to 'printTable' (table expected, got " + typeName(table) + ")");
  classFunction::printTableAllLevels(table, std::move(label), depth);
}

}  // namespace dataTable
