/*
 * Reads and writes files by name in four base folders, each with a default that can be overridden.
 * Names go through pathIn, which checks them and joins them to the folder, and the resources base
 * refuses writing, removing and renaming. A save goes to a fresh file beside the target, is
 * flushed and is then renamed over it, so a failure before the rename leaves the old file as it
 * was. Default folders in the shared temporary folder are used only after preparePrivateFolder
 * accepts them.
 */
#include "engine/files.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/system_lifetime.hpp"

namespace engine::files {
namespace {

namespace fs = std::filesystem;

// One slot for each base, indexed by the enum's value; an empty path means the default folder. The
// resources slot stays empty because setFolder sends that base to setResourceDir.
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

std::string reason(int err) { return std::strerror(err); }

// The effective user id keeps the folders of different users apart in a shared temporary folder,
// and it is the same id that preparePrivateFolder compares with the owner.
std::string userTag() { return std::to_string(::geteuid()); }

// A folder in the system's temporary folder, used only when private; empty when refused.
fs::path privateTemporary(const std::string& stem) {
  fs::path dir = tempRoot() / (stem + "-" + userTag());
  std::string why;
  if (preparePrivateFolder(dir, &why)) return dir;
  log("files: the folder " + dir.string() + " is refused: " + why);
  return {};
}

// The variable's value when it is an absolute path (a relative or empty one does not count).
std::optional<fs::path> absoluteVariable(const char* name) {
  const char* v = std::getenv(name);
  // The first character decides, so an unset, empty or relative value is treated alike.
  if (!v || v[0] != '/') return std::nullopt;
  return fs::path(v);
}

// Makes dir and every missing folder above it with mode 0700 (as the user's data folders are made).
bool makeFolders(const fs::path& dir, std::string* why) {
  fs::path at;
  for (const fs::path& part : dir) {
    at /= part;
    // For /a/b/c this tries /, /a, /a/b and /a/b/c in turn. A part that exists is accepted
    // whatever it is, so callers still need usableFolder to tell a folder from a file.
    if (::mkdir(at.c_str(), 0700) != 0 && errno != EEXIST) {
      if (why) *why = "cannot be made (" + at.string() + ": " + reason(errno) + ")";
      return false;
    }
  }
  return true;
}

// True when dir is a folder this process can list, read and write in.
bool usableFolder(const fs::path& dir, std::string* why) {
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0) {
    if (why) *why = "cannot be used (" + reason(errno) + ")";
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    if (why) *why = "is not a folder";
    return false;
  }
  // AT_EACCESS tests the effective user, whose rights apply when files are opened; by default the
  // call would test the real one.
  if (::faccessat(AT_FDCWD, dir.c_str(), R_OK | W_OK | X_OK, AT_EACCESS) != 0) {
    if (why) *why = "cannot be written (" + reason(errno) + ")";
    return false;
  }
  return true;
}

struct Chosen {
  fs::path dir;     // empty when refused
  std::string why;  // what was refused
};

// The default documents folder, chosen once: the user's data folder, else a private temporary one.
const Chosen& defaultDocuments() {
  // Being static, the choice is made and logged once, and later changes to the environment do not
  // move the documents during a run.
  static const Chosen chosen = [] {
    std::optional<fs::path> data = absoluteVariable("XDG_DATA_HOME");
    if (!data)
      if (auto home = absoluteVariable("HOME")) data = *home / ".local" / "share";
    std::string why;
    if (data) {
      fs::path dir = *data / "vendaro" / "vendaro";
      if (makeFolders(dir, &why) && usableFolder(dir, &why)) return Chosen{dir, {}};
      log("documents folder: " + dir.string() + " " + why);
    } else {
      log("documents folder: neither XDG_DATA_HOME nor HOME names a folder");
    }
    // No usable home: a private folder of this user's in the temporary folder, kept from run to run.
    fs::path dir = tempRoot() / ("vendaro-documents-" + userTag());
    if (preparePrivateFolder(dir, &why)) {
      log("documents folder: using " + dir.string());
      return Chosen{dir, {}};
    }
    return Chosen{{}, dir.string() + " " + why};
  }();
  return chosen;
}

fs::path defaultCaches() {
  // The variables are read at each call and their folder is not created here; writeFile makes it
  // when needed. Only the temporary fallback is remembered, including a refusal, which is an empty
  // path.
  if (auto x = absoluteVariable("XDG_CACHE_HOME")) return *x / "vendaro";
  if (auto h = absoluteVariable("HOME")) return *h / ".cache" / "vendaro";
  static const fs::path dir = privateTemporary("vendaro-caches");
  return dir;
}

fs::path defaultTemporary() {
  static const fs::path dir = privateTemporary("vendaro");
  return dir;
}

fs::path defaultFolder(Base b) {
  switch (b) {
    case Base::resources: return resourceDir().empty() ? fs::current_path() : fs::path(resourceDir());
    case Base::documents: return defaultDocuments().dir;
    case Base::caches: return defaultCaches();
    case Base::temporary: return defaultTemporary();
  }
  return {};
}

// A system call stops at the first zero byte, so a name holding one would open a different file
// from the one that was checked.
bool holdsNul(std::string_view s) { return s.find('\0') != std::string_view::npos; }

// Writes every byte of text to fd; false on the first failure.
bool writeAll(int fd, std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    // The system may take fewer bytes than offered: if 60 of 100 are taken, the next round offers
    // the remaining 40. A call interrupted by a signal is simply repeated.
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
  // An override is returned as it is, without being checked or created.
  return o.empty() ? defaultFolder(base) : o;
}

void setFolder(Base base, const fs::path& dir) {
  if (base == Base::resources) setResourceDir(dir.string());
  else overrides().edit()[indexOf(base)] = dir;
}

bool isPlainName(std::string_view name) {
  if (name.empty() || name == "." || holdsNul(name)) return false;
  // Two dots are refused anywhere, so a harmless "a..b" is turned down as well. Barring both kinds
  // of slash keeps the name directly inside its folder.
  return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

std::optional<fs::path> pathIn(Base base, std::string_view name) {
  bool ok = base == Base::resources ? safeResourcePath(name) : isPlainName(name);
  if (!ok) {
    log("files: refused the name \"" + std::string(name) + "\"");
    return std::nullopt;
  }
  fs::path dir = folder(base);
  if (dir.empty()) return std::nullopt;  // a default folder refused as not private
  return dir / fs::path(std::string(name));
}

std::optional<std::string> read(std::string_view name, Base base, size_t maxBytes) {
  auto path = pathIn(base, name);
  if (!path) return std::nullopt;
  // Non-blocking, so that a pipe planted under the name is not waited on; only a regular file is read.
  int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> out;
  struct stat st;
  // Asks about the open descriptor and not the path, so the file tested is the file read even if
  // the name is replaced meanwhile.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    if (static_cast<uintmax_t>(st.st_size) > maxBytes) {
      log("files: " + path->string() + " is larger than " + std::to_string(maxBytes) + " bytes; not read");
    } else {
      std::string text;
      text.reserve(static_cast<size_t>(st.st_size));
      char buffer[65536];
      bool ok = true;
      for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the end of the file and keeps the text; a negative count is an error, and the
        // part already read is dropped.
        if (n <= 0) {
          ok = n == 0;
          break;
        }
        // A file that grows while it is read is held to the same bound.
        if (static_cast<size_t>(n) > maxBytes - text.size()) {
          ok = false;
          break;
        }
        // The text never grows past maxBytes, so the subtraction in the test above cannot wrap.
        // With a limit of 100 and 90 bytes held, 10 more are accepted and 11 are refused.
        text.append(buffer, static_cast<size_t>(n));
      }
      if (ok) out = std::move(text);
    }
  }
  ::close(fd);
  return out;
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
  // The error is not looked at here: if the folder is missing, replaceFile cannot make its new
  // file and reports the failure.
  fs::create_directories(path->parent_path(), ec);
  bool ok = replaceFile(*path, text);
  if (!ok) log("files: writing " + path->string() + " failed; the old file is kept");
  return ok;
}

// 64 bits no other process can guess, as 16 hexadecimal digits.
std::string unpredictableTag() {
  uint64_t bits = 0;
  // A short or failed answer falls back to two 32-bit draws, joined into one 64-bit value.
  if (::getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) {
    std::random_device device;
    bits = (uint64_t(device()) << 32) ^ device();
  }
  // Sixteen digits and the closing zero byte; the format pads with zeros, so the length is fixed.
  char tag[17];
  std::snprintf(tag, sizeof tag, "%016llx", static_cast<unsigned long long>(bits));
  return tag;
}

}  // namespace

bool write(std::string_view name, std::string_view text, Base base) {
  // The observer hears of failed writes too, refused names included, with ok false.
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
  // Both names must pass before anything happens; an existing file under the new name is replaced.
  return a && b && ::rename(a->c_str(), b->c_str()) == 0;
}

bool prepareDocuments(std::string* why) {
  const fs::path& chosen = overrides().get()[indexOf(Base::documents)];
  // Without an override the default was already made and tested, so only its stored result is
  // reported. An override is created and tested afresh at each call.
  if (chosen.empty()) {
    const Chosen& d = defaultDocuments();
    if (d.dir.empty() && why) *why = "the documents folder " + d.why;
    return !d.dir.empty();
  }
  std::error_code ec;
  std::string because;
  if (fs::exists(chosen, ec) && !fs::is_directory(chosen, ec)) because = "is not a folder";
  else if (fs::create_directories(chosen, ec); ec) because = "cannot be made (" + ec.message() + ")";
  // A reason already found skips the folder test, so the first cause is the one reported.
  bool ok = because.empty() && usableFolder(chosen, &because);
  if (!ok && why) *why = "the documents folder " + chosen.string() + " " + because;
  return ok;
}

bool preparePrivateFolder(const fs::path& dir, std::string* why) {
  auto refuse = [&](const std::string& because) {
    if (why) *why = because;
    return false;
  };
  // An existing folder is normal from the second run on, so EEXIST passes and the tests below
  // decide whether it may be used.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return refuse("cannot be made (" + reason(errno) + ")");
  struct stat st;
  // Looks at the entry itself; stat would follow a link and describe the folder it points to.
  if (::lstat(dir.c_str(), &st) != 0) return refuse("cannot be used (" + reason(errno) + ")");
  if (S_ISLNK(st.st_mode)) return refuse("is a link");
  if (!S_ISDIR(st.st_mode)) return refuse("is not a folder");
  if (st.st_uid != ::geteuid()) return refuse("belongs to another user");
  // Other modes are refused and not corrected: 0755 fails. The mask leaves out the special bits,
  // so 02700 passes.
  if ((st.st_mode & 0777) != 0700) return refuse("is not private to this user (mode 0700)");
  return true;
}

// ---------------------------------------------------------------- saving through a fresh file

std::optional<PendingFile> PendingFile::create(const fs::path& target, std::string* why) {
  // The target's name, held short enough that the whole name fits any file system's limit.
  std::string stem = target.filename().string().substr(0, 64);
  int err = 0;
  for (int attempt = 0; attempt < 8; ++attempt) {
    // The longest name has 86 bytes: a dot, 64 of the stem, a dot, 16 digits and ".tmp". It sits
    // beside the target because a rename cannot cross file systems.
    fs::path path = target.parent_path() / ("." + stem + "." + unpredictableTag() + ".tmp");
    // O_EXCL makes the call fail if anything has this name, even a link, so an existing file is
    // never opened or cut short.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) return PendingFile(fd, std::move(path), target);
    err = errno;
    if (err != EEXIST) break;  // only a name taken by chance is worth another draw
  }
  if (why) *why = reason(err);
  log("files: cannot make a new file beside " + target.string() + ": " + reason(err));
  return std::nullopt;
}

// The source is left with -1, so its destructor neither closes the descriptor nor deletes the file
// now owned here.
PendingFile::PendingFile(PendingFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), target_(std::move(other.target_)) {}

PendingFile& PendingFile::operator=(PendingFile&& other) noexcept {
  if (this != &other) {
    // Drops this object's own unfinished file first, which would otherwise stay behind with its
    // descriptor open.
    discard();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    target_ = std::move(other.target_);
  }
  return *this;
}

PendingFile::~PendingFile() { discard(); }

bool PendingFile::write(std::string_view bytes) { return fd_ >= 0 && writeAll(fd_, bytes); }

bool PendingFile::commit() {
  if (fd_ < 0) return false;
  // The data is flushed before the rename, so that the target's name is not given to contents the
  // disk has yet to receive.
  bool ok = ::fsync(fd_) == 0;
  // The close stands first in the condition so that it runs even when the flush failed. From here
  // fd_ is -1, which makes later write and commit calls return false and discard do nothing.
  ok = ::close(std::exchange(fd_, -1)) == 0 && ok;
  ok = ok && ::rename(path_.c_str(), target_.c_str()) == 0;
  // On failure the target has not been replaced, and only the new file is deleted.
  if (!ok) ::unlink(path_.c_str());
  return ok;
}

void PendingFile::discard() {
  if (fd_ < 0) return;
  ::close(std::exchange(fd_, -1));
  ::unlink(path_.c_str());
}

bool replaceFile(const fs::path& target, std::string_view bytes) {
  std::optional<PendingFile> file = PendingFile::create(target);
  // If writing fails, commit is skipped and the destructor of file deletes the partial copy.
  return file && file->write(bytes) && file->commit();
}

}  // namespace engine::files
