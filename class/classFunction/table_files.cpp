#include "class/classFunction/table_files.hpp"

#include "class/init.hpp"
#include "engine/files.hpp"

namespace classFunction {

bool saveTableToFile(const engine::Json& table, const std::string& fileName) {
  if (!table.is_object()) return false;
  return engine::writeJson(fileName, table, engine::files::Base::documents);
}

std::optional<engine::Json> loadTableFromFile(const std::string& fileName) {
  std::optional<std::string> text = engine::files::read(fileName, engine::files::Base::documents);
  if (!text) {
    print(fileName, "File not found");
    return std::nullopt;
  }
  std::optional<engine::Json> value = engine::parseJson(*text);
  if (!value || !value->is_object()) return std::nullopt;
  return value;
}

}  // namespace classFunction
