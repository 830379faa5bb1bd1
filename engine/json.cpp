#include "engine/json.hpp"

namespace engine {

std::optional<Json> parseJson(std::string_view text) {
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

std::string encodeJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::optional<Json> readJson(std::string_view name, files::Base base) {
  auto text = files::read(name, base);
  if (!text) return std::nullopt;
  return parseJson(*text);
}

bool writeJson(std::string_view name, const Json& value, files::Base base) {
  return files::write(name, encodeJson(value), base);
}

}  // namespace engine
