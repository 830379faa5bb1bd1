/*
 * Joins checked relative paths to a base folder and keeps the record of requests in a sorted map.
 * The folder setting, the record and the logging flag are global to the process, with no locking.
 */
#include "engine/resources.hpp"

#include <map>

namespace engine {
namespace {

std::string& dirSetting() {
  static std::string d;
  return d;
}
// The transparent comparison lets noteResourceUse look up a string_view without building a string
// first.
std::map<std::string, bool, std::less<>>& uses() {
  static std::map<std::string, bool, std::less<>> u;
  return u;
}
bool g_logMissing = false;

}  // namespace

void setResourceDir(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  dirSetting() = std::move(dir);
}
const std::string& resourceDir() { return dirSetting(); }

bool safeResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  if (path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // The <= lets a trailing slash produce one last empty step: "a/" ends with start 2 at size 2,
  // and is refused. Only a whole step of ".." is refused, so "..a" passes.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view step = path.substr(start, end - start);
    if (step.empty() || step == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> resourcePath(std::string_view path, std::string_view baseDir) {
  if (!safeResourcePath(path)) return std::nullopt;
  std::string base(baseDir.empty() ? std::string_view(resourceDir()) : baseDir);
  // With no folder set, the path stays relative to the working directory.
  if (base.empty()) return std::string(path);
  if (base.back() != '/') base += '/';
  return base + std::string(path);
}

void noteResourceUse(std::string_view path, bool found) {
  auto it = uses().find(path);
  if (it == uses().end()) uses().emplace(std::string(path), found);
  else it->second = it->second || found;
}

std::vector<ResourceUse> resourceUses() {
  std::vector<ResourceUse> out;
  for (auto& [p, f] : uses()) out.push_back({p, f});
  return out;
}

void clearResourceUses() { uses().clear(); }

void setLogMissingResources(bool on) { g_logMissing = on; }
bool logMissingResources() { return g_logMissing; }

}  // namespace engine
