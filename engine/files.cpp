#include "engine/files.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/system_lifetime.hpp"

namespace engine::files {
namespace {

namespace fs = std::filesystem;

RuntimeScoped<std::array<fs::path, 4>>& overrides() {
  static RuntimeScoped<std::array<fs::path, 4>> o;
  return o;
}

RuntimeScoped<WriteObserver>& writeObserver() {
  static RuntimeScoped<WriteObserver> o;
  return o;
}

size_t indexOf(Base b) { return static_cast<size_t>(b); }

fs::path tempRoot() {
  std::error_code ec;
  fs::path t = fs::temp_directory_path(ec);
  return ec ? fs::path("/tmp") : t;
}

const fs::path& defaultDocuments() {
  static const fs::path docs = [] {
    if (char* pref = SDL_GetPrefPath("vendaro", "vendaro")) {
      fs::path p(pref);
      SDL_free(pref);
      return p;
    }
    // No home folder at all: keep the game running on a private temporary folder.
    fs::path p = tempRoot() / "vendaro-documents";
    log("documents folder: no preference folder (" + std::string(SDL_GetError()) + "), using " + p.string());
    return p;
  }();
  return docs;
}

fs::path defaultCaches() {
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return fs::path(x) / "vendaro";
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".cache" / "vendaro";
  return tempRoot() / "vendaro-caches";
}

fs::path defaultFolder(Base b) {
  switch (b) {
    case Base::resources: return resourceDir().empty() ? fs::current_path() : fs::path(resourceDir());
    case Base::documents: return defaultDocuments();
    case Base::caches: return defaultCaches();
    case Base::temporary: return tempRoot() / "vendaro";
  }
  return {};
}

bool holdsNul(std::string_view s) { return s.find('\0') != std::string_view::npos; }

// Writes every byte of text to fd; false on the first failure.
bool writeAll(int fd, std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

fs::path folder(Base base) {
  const fs::path& o = overrides().get()[indexOf(base)];
  return o.empty() ? defaultFolder(base) : o;
}

void setFolder(Base base, const fs::path& dir) {
  if (base == Base::resources) setResourceDir(dir.string());
  else overrides().edit()[indexOf(base)] = dir;
}

bool isPlainName(std::string_view name) {
  if (name.empty() || name == "." || holdsNul(name)) return false;
  return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

std::optional<fs::path> pathIn(Base base, std::string_view name) {
  bool ok = base == Base::resources ? safeResourcePath(name) : isPlainName(name);
  if (!ok) {
    log("files: refused the name \"" + std::string(name) + "\"");
    return std::nullopt;
  }
  return folder(base) / fs::path(std::string(name));
}

std::optional<std::string> read(std::string_view name, Base base) {
  auto path = pathIn(base, name);
  if (!path) return std::nullopt;
  std::error_code ec;
  if (!fs::is_regular_file(*path, ec)) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

bool exists(std::string_view name, Base base) {
  auto path = pathIn(base, name);
  std::error_code ec;
  return path && fs::is_regular_file(*path, ec);
}

void setWriteObserver(WriteObserver fn) { writeObserver().edit() = std::move(fn); }

namespace {

bool writeFile(std::string_view name, std::string_view text, Base base) {
  if (base == Base::resources) return false;
  auto path = pathIn(base, name);
  if (!path) return false;
  std::error_code ec;
  fs::create_directories(path->parent_path(), ec);
  fs::path tmp = *path;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log("files: cannot write " + tmp.string());
    return false;
  }
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(tmp.c_str(), path->c_str()) == 0;
  if (!ok) {
    ::unlink(tmp.c_str());
    log("files: writing " + path->string() + " failed; the old file is kept");
  }
  return ok;
}

}  // namespace

bool write(std::string_view name, std::string_view text, Base base) {
  bool ok = writeFile(name, text, base);
  // A copy, so an observer that replaces itself is not destroyed while it runs.
  if (WriteObserver observe = writeObserver().get()) observe(name, base, text, ok);
  return ok;
}

bool remove(std::string_view name, Base base) {
  if (base == Base::resources) return false;
  auto path = pathIn(base, name);
  return path && ::unlink(path->c_str()) == 0;
}

bool rename(std::string_view from, std::string_view to, Base base) {
  if (base == Base::resources) return false;
  auto a = pathIn(base, from), b = pathIn(base, to);
  return a && b && ::rename(a->c_str(), b->c_str()) == 0;
}

}  // namespace engine::files
