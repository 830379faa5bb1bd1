// Whole-file access to the game's four base folders: resources (the read-only asset tree), documents
// (private and persistent: the settings and progress files), caches and temporary.
//
// Names in the documents, caches and temporary folders are plain file names; a name holding "/", "\\" or ".."
// is refused there. Resource paths may hold folders ("images/fruits/apple.png") but never ".." nor a leading
// "/". A write goes to a fresh file beside its target (PendingFile), is flushed to disk and renamed over the
// target, so a write cut short leaves the old file whole and nothing planted in the folder redirects it.
//
// The documents folder is the user's data folder for the game ($XDG_DATA_HOME/vendaro/vendaro/, else
// $HOME/.local/share/vendaro/vendaro/; relative or empty variables do not count). With neither, or when
// that cannot be made, it is "vendaro-documents-UID" in the temporary folder of the system, and the temporary
// and caches folders (when no home holds the caches) are "vendaro-UID" and "vendaro-caches-UID" there: each
// is used only when private (see preparePrivateFolder), since anyone may plant names in that folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine::files {

enum class Base { resources, documents, caches, temporary };

// Where a base folder lies. Documents default to SDL's preference folder for the game; resources are
// engine::resourceDir() (the working folder until the executable sets it).
std::filesystem::path folder(Base base);
// Moves a base folder (--documents, --assets, tests). An empty path restores the default. The resource
// folder is engine::setResourceDir's.
void setFolder(Base base, const std::filesystem::path& dir);

// True for a plain file name: not empty, not ".", and holding no "/", "\\", ".." or NUL.
// (Resource paths are checked by engine::safeResourcePath.)
bool isPlainName(std::string_view name);
// The full path of name in a base folder, or nothing when the name is refused there.
std::optional<std::filesystem::path> pathIn(Base base, std::string_view name);

// The whole file, or nothing when it is missing, unreadable, longer than maxBytes or the name is refused.
std::optional<std::string> read(std::string_view name, Base base = Base::documents,
                                size_t maxBytes = std::numeric_limits<size_t>::max());
// True when the file exists and is a regular file.
bool exists(std::string_view name, Base base = Base::documents);
// Replaces the file atomically (a PendingFile, flush, rename). False on any failure, the old file intact.
// The resource folder is read-only: writing there always fails.
bool write(std::string_view name, std::string_view text, Base base = Base::documents);
// Called after every write() with the file's name, its base folder, the text and whether it was written (the
// headless run's log of saves). One observer at a time; an empty function removes it. Set while a runtime
// lives, it goes when that runtime shuts down.
using WriteObserver = std::function<void(std::string_view name, Base base, std::string_view text, bool ok)>;
void setWriteObserver(WriteObserver fn);
// Deletes the file; false when there was none or it could not be deleted.
bool remove(std::string_view name, Base base = Base::documents);
// Renames one plain name over another in the same folder; false on failure.
bool rename(std::string_view from, std::string_view to, Base base = Base::documents);

// ---- folders made ready before use
// Makes the documents folder ready before anything is read or written there: the folder set by setFolder
// (made with its parents when missing) or the default one. False, with the reason in *why, when it cannot be
// made, is not a folder, or this process cannot read and write in it.
bool prepareDocuments(std::string* why = nullptr);
// A folder only this user may use: made fresh with mode 0700, or, when already there, a real folder (no
// link) owned by this user with mode 0700. False, with the reason in *why, otherwise.
bool preparePrivateFolder(const std::filesystem::path& dir, std::string* why = nullptr);

// ---- saving through a fresh file
// A new file beside a target, renamed over it once whole: every save here goes through one. It is created
// exclusively (O_CREAT | O_EXCL | O_NOFOLLOW) under a fresh unpredictable hidden name in the target's folder
// (".NAME.XXXXXXXXXXXXXXXX.tmp", which no plain picture name a server gives can take), so it is never an
// existing file nor a link planted there. Dropped before commit() succeeds, the file is deleted.
class PendingFile {
 public:
  // The new file beside target (a full path), or nothing when it cannot be created (why: the reason).
  static std::optional<PendingFile> create(const std::filesystem::path& target, std::string* why = nullptr);
  PendingFile(PendingFile&& other) noexcept;
  PendingFile& operator=(PendingFile&& other) noexcept;
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile();

  // The open file (write-only), for writers that fill it themselves; -1 once committed or discarded.
  int fd() const { return fd_; }
  const std::filesystem::path& path() const { return path_; }
  const std::filesystem::path& target() const { return target_; }
  // Appends every byte; false on the first failure.
  bool write(std::string_view bytes);
  // Flushes to disk, closes and renames the file over the target. False on any failure, the file then
  // deleted and the target as it was.
  bool commit();
  // Closes and deletes the file.
  void discard();

 private:
  PendingFile(int fd, std::filesystem::path path, std::filesystem::path target)
      : fd_(fd), path_(std::move(path)), target_(std::move(target)) {}
  int fd_ = -1;
  std::filesystem::path path_, target_;
};
// Replaces the file at target (a full path) with bytes through a PendingFile; false on any failure, the old
// file intact.
bool replaceFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace engine::files
