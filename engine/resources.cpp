#include "engine/resources.hpp"

#include <map>

#include "engine/files.hpp"

namespace engine {
namespace {

std::map<std::string, bool, std::less<>>& uses() {
  static std::map<std::string, bool, std::less<>> u;
  return u;
}
bool g_logMissing = false;

}  // namespace

// The folder itself is the files layer's resource folder, so there is one setting for the whole engine.
void setResourceDir(std::string dir) { files::setFolder(files::Base::resources, dir); }
std::string resourceDir() { return files::folder(files::Base::resources).string(); }

bool safeResourcePath(std::string_view path) { return files::isResourcePath(path); }

std::optional<std::string> resourcePath(std::string_view path, std::string_view baseDir) {
  if (!safeResourcePath(path)) return std::nullopt;
  std::string base(baseDir.empty() ? resourceDir() : std::string(baseDir));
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
