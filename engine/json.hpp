// JSON text for the game's table files: nlohmann ordered_json, so key order and unknown keys survive a
// load and save round trip. Type and key checks are the caller's.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/files.hpp"

namespace engine {

using Json = nlohmann::ordered_json;

// The decoded value, or nothing when the text is not JSON (empty, cut short, trailing garbage).
std::optional<Json> parseJson(std::string_view text);
// Compact JSON text. Invalid UTF-8 in a string is replaced by U+FFFD rather than failing.
std::string encodeJson(const Json& value);

// Reads and decodes a whole file; nothing when it is missing or does not decode.
std::optional<Json> readJson(std::string_view name, files::Base base = files::Base::documents);
// Encodes and writes a whole file atomically; false on failure.
bool writeJson(std::string_view name, const Json& value, files::Base base = files::Base::documents);

}  // namespace engine
