// The loaders of the saved records under random file contents: whatever the file holds, the record loaded
// is a complete record, and saving it writes JSON that loads back as the same record.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "class/classFunction/records.hpp"
#include "class/classFunction/table_files.hpp"
#include "engine/files.hpp"
#include "engine/json.hpp"

namespace fuzz {

[[noreturn]] inline void fail(const char* what, const engine::Json& record) {
  std::fprintf(stderr, "%s: %s\n", what, engine::encodeJson(record).c_str());
  std::abort();
}

// The documents folder: a fresh one of this process's own.
inline const std::filesystem::path& documents() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("vendaro-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    engine::files::setFolder(engine::files::Base::documents, d);
    return d;
  }();
  return dir;
}

inline void checkLoader(const uint8_t* data, size_t size, const char* fileName,
                        classFunction::LoadedRecord (*load)(), int (*complete)(engine::Json&)) {
  {
    std::ofstream f(documents() / fileName, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  classFunction::LoadedRecord loaded = load();
  if (!loaded.record.is_object()) fail("the loaded record is not a record", loaded.record);
  engine::Json again = loaded.record;
  if (complete(again) != 0) fail("the loaded record lacks a key or holds a wrong type", loaded.record);

  // The save that follows writes JSON text that loads back as that same record.
  if (!classFunction::saveTableToFile(loaded.record, fileName)) fail("the record could not be saved", loaded.record);
  auto text = engine::files::read(fileName, engine::files::Base::documents);
  if (!text) fail("the saved file cannot be read", loaded.record);
  auto saved = engine::parseJson(*text);
  if (!saved || !saved->is_object()) fail("the saved file is not a JSON record", loaded.record);
  classFunction::LoadedRecord reloaded = load();
  if (!reloaded.fromFile || reloaded.record != *saved) fail("the saved record loads back changed", *saved);
}

}  // namespace fuzz
