#include "class/classFunction/table_files.hpp"

#include "class/init.hpp"
#include "engine/files.hpp"

namespace classFunction {

bool saveTableToFile(const engine::Json& table, const std::string& fileName) {
  if (!table.is_object()) return false;
  return engine::writeJson(fileName, table, engine::files::Base::documents);
}

std::optional<engine::Json> loadTableFromFile(const std::string& fileName) {
  if (!engine::files::exists(fileName, engine::files::Base::documents)) {
    print(fileName, "File not found");
    return std::nullopt;
  }
  // A file too large for any record of ours reads as a broken one.
  std::optional<engine::Json> value = engine::readJson(fileName, engine::files::Base::documents);
  if (!value || !value->is_object()) return std::nullopt;
  return value;
}

}  // namespace classFunction
