// JSON text for the game's table files: nlohmann ordered_json, so key order and unknown keys survive a
// load and save round trip. Type and key checks are the caller's.
//
// Every text decoded here is a record, a list or a server's reply, all written outside the game's control,
// so decoding is bounded: a text longer than kMaxJsonBytes, nested deeper than kMaxJsonDepth or holding more
// than kMaxJsonValues values does not decode (it reads as a broken file or a bad reply, by each reader's own
// rule), and decoding takes time in proportion to the text however many keys a record holds.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/files.hpp"

namespace engine {

using Json = nlohmann::ordered_json;

// The deepest nesting decoded: the outermost value and the arrays and objects inside it count one level
// each. Our deepest record is three levels (the catalogue's list: an object of arrays of entry objects), so
// 64 leaves a server ample room for values of its own inside an entry, while a refused document costs
// nothing and a decoded one is copied, encoded and freed in a few kilobytes of stack.
inline constexpr int kMaxJsonDepth = 64;
// The longest text decoded, and the largest file read for it. Our largest file, the catalogue's list, is
// made from replies of at most 64 KiB and a record is well under a kilobyte, so this is far above any file
// of ours (a record carrying a hundred thousand keys of someone else's still reads), while what a file may
// cost to decode stays bounded (some 50 MB and a fraction of a second).
inline constexpr size_t kMaxJsonBytes = 4 * 1024 * 1024;
// The most values decoded: every scalar, array and object counts one (a key does not). A decoded value costs
// some fifty bytes whatever its text, so a text of tiny values ("[[],[],...]" or "[0,0,...]") within
// kMaxJsonBytes would take hundreds of megabytes once held and copied; this keeps a document to some 13 MB.
// A record of ours holds under a hundred values, the catalogue's list (from replies of at most 64 KiB) a
// few tens of thousands at most, and a record carrying a quarter of a million keys of someone else's still
// reads.
inline constexpr size_t kMaxJsonValues = 1 << 18;

// The decoded value, or nothing when the text is not JSON (empty, cut short, trailing garbage), is longer
// than kMaxJsonBytes, is nested deeper than kMaxJsonDepth or holds more than kMaxJsonValues values. A key
// given twice in an object keeps its first place and its last value.
std::optional<Json> parseJson(std::string_view text);
// Compact JSON text. Invalid UTF-8 in a string is replaced by U+FFFD rather than failing.
std::string encodeJson(const Json& value);

// Reads and decodes a whole file; nothing when it is missing, larger than kMaxJsonBytes or does not decode.
std::optional<Json> readJson(std::string_view name, files::Base base = files::Base::documents);
// Encodes and writes a whole file atomically; false on failure.
bool writeJson(std::string_view name, const Json& value, files::Base base = files::Base::documents);

}  // namespace engine
