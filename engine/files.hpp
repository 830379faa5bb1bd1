// Whole-file access to the game's four base folders: resources (the read-only asset tree), documents
// (private and persistent: the settings and progress files), caches and temporary.
//
// Names in the documents, caches and temporary folders are plain file names; a name holding "/", "\\" or ".."
// is refused there. Resource paths may hold folders ("images/fruits/apple.png") but never ".." nor a leading
// "/". A write goes to name + ".tmp" in the same folder, is flushed to disk and renamed over the target, so a
// write cut short leaves the old file whole.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

// The whole file, or nothing when it is missing, unreadable or the name is refused.
std::optional<std::string> read(std::string_view name, Base base = Base::documents);
// True when the file exists and is a regular file.
bool exists(std::string_view name, Base base = Base::documents);
// Replaces the file atomically (name + ".tmp", flush, rename). False on any failure, the old file intact.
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

}  // namespace engine::files
