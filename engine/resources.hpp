// The resource folder (the read-only asset tree) and a record of every resource the game asked for.
//
// Resource paths are relative and may hold folders ("images/fruits/apple.png"), but never a ".." step, a
// backslash or a leading "/". Pictures may also come from another base folder (the documents folder).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Sets the folder resource paths are read from; empty means the working directory.
void setResourceDir(std::string dir);
// The folder resource paths are read from.
const std::string& resourceDir();

// True for a relative path with no "..", no backslash, no empty step and no leading "/".
bool safeResourcePath(std::string_view path);
// The file a path names inside baseDir (the resource folder when baseDir is empty); nothing when unsafe.
std::optional<std::string> resourcePath(std::string_view path, std::string_view baseDir = {});

// One resource path the game asked for, and whether it was found.
struct ResourceUse {
  std::string path;
  bool found = false;
  bool operator==(const ResourceUse&) const = default;
};
// Notes that a resource-folder path was asked for (found stays true once any request found it).
void noteResourceUse(std::string_view path, bool found);
// Every resource-folder path asked for so far, sorted by path.
std::vector<ResourceUse> resourceUses();
// Forgets the record (tests start clean).
void clearResourceUses();

// When on, every missing or refused resource is logged through engine::log.
void setLogMissingResources(bool on);
bool logMissingResources();

}  // namespace engine
