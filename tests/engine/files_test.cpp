#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files.hpp"
#include "engine/json.hpp"
#include "engine/resources.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// In a child process: a write where no file may grow past `limit` bytes; exits 0 when it reported failure.
[[noreturn]] void writeWithFileSizeLimit(const char* name, const std::string& text, rlim_t limit) {
  signal(SIGXFSZ, SIG_IGN);
  rlimit lim{limit, limit};
  setrlimit(RLIMIT_FSIZE, &lim);
  std::_Exit(files::write(name, text) ? 1 : 0);
}

// In a child process: a write as an ordinary user (the superuser writes anywhere); exits 0 when it failed.
[[noreturn]] void writeAsOrdinaryUser(const char* name, const char* text) {
  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(2);
  std::_Exit(files::write(name, text) ? 1 : 0);
}

// In a child process: a write when the process may open no more files; exits 0 when it reported failure.
[[noreturn]] void writeWithNoFileToSpare(const char* name, const std::string& text) {
  int lowest = ::dup(0);  // the number the next file would take
  if (lowest < 0) std::_Exit(2);
  ::close(lowest);
  rlimit lim{rlim_t(lowest), rlim_t(lowest)};
  if (setrlimit(RLIMIT_NOFILE, &lim) != 0) std::_Exit(2);
  std::_Exit(files::write(name, text) ? 1 : 0);
}

class Files : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    files::setFolder(files::Base::documents, docs.path());
    files::setFolder(files::Base::resources, res.path());
  }
  TempFolder docs, res;
};

}  // namespace

TEST_F(Files, AWriteReplacesTheFileAndLeavesNoTemporaryBehind) {
  ASSERT_TRUE(files::write("options.txt", "first"));
  ASSERT_TRUE(files::write("options.txt", "second, longer than the first"));
  EXPECT_EQ(slurp(docs / "options.txt"), "second, longer than the first");
  EXPECT_EQ(files::read("options.txt"), "second, longer than the first");
  EXPECT_FALSE(fs::exists(docs / "options.txt.tmp"));
  EXPECT_TRUE(files::exists("options.txt"));
}

TEST_F(Files, MissingFilesAndFoldersReadAsNothing) {
  EXPECT_EQ(files::read("data.txt"), std::nullopt);
  EXPECT_FALSE(files::exists("data.txt"));
  fs::create_directory(docs / "folder");
  EXPECT_EQ(files::read("folder"), std::nullopt);
  EXPECT_FALSE(files::exists("folder"));
  // An empty file is a file with no text, not a missing one.
  plant(docs / "empty.txt", "");
  EXPECT_EQ(files::read("empty.txt"), "");
}

TEST_F(Files, NamesThatLeaveTheFolderAreRefusedEverywhereButPlainOnes) {
  fs::create_directory(docs / "sub");
  plant(docs.path().parent_path() / "outside.txt", "");
  const std::string refused[] = {"", ".", "..", "../outside.txt", "sub/x.txt", "sub\\x.txt", "a..b",
                                 std::string("x\0y", 3), "/etc/passwd"};
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(files::isPlainName(name));
    EXPECT_FALSE(files::write(name, "x"));
    EXPECT_EQ(files::read(name), std::nullopt);
    EXPECT_FALSE(files::exists(name));
    EXPECT_FALSE(files::remove(name));
  }
  EXPECT_TRUE(fs::is_empty(docs / "sub"));
  EXPECT_TRUE(fs::exists(docs.path().parent_path() / "outside.txt"));
  fs::remove(docs.path().parent_path() / "outside.txt");
  for (const char* name : {"data.txt", "moreapps_1.png", "ads_x-2.jpg", ".hidden"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(files::write(name, "ok"));
    EXPECT_EQ(files::read(name), "ok");
  }
}

TEST_F(Files, ResourcePathsMayHoldFoldersButNeverClimbOutAndAreReadOnly) {
  fs::create_directories(res / "images/fruits");
  plant(res / "images/fruits/apple.png", "png");
  EXPECT_EQ(files::read("images/fruits/apple.png", files::Base::resources), "png");
  for (const char* path : {"/images/fruits/apple.png", "images/../images/fruits/apple.png", "../x", "images\\a.png"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(safeResourcePath(path));
    EXPECT_EQ(files::read(path, files::Base::resources), std::nullopt);
  }
  EXPECT_FALSE(files::write("images/fruits/apple.png", "overwritten", files::Base::resources));
  EXPECT_FALSE(files::remove("images/fruits/apple.png", files::Base::resources));
  EXPECT_EQ(slurp(res / "images/fruits/apple.png"), "png");
}

TEST_F(Files, AWriteCutShortMidwayKeepsTheOldFileWhole) {
  ASSERT_TRUE(files::write("data.txt", R"({"level":1})"));
  std::string big(64 * 1024, 'x');
  // The child may write at most 100 bytes to any file, so the temporary file fails after its first bytes.
  EXPECT_EXIT(writeWithFileSizeLimit("data.txt", big, 100), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(files::read("data.txt"), R"({"level":1})");
  EXPECT_EQ(namesIn(docs.path()), std::set<std::string>{"data.txt"});
}

TEST_F(Files, ATemporaryThatCannotBeMadeFailsTheWriteAndKeepsTheOldFile) {
  ASSERT_TRUE(files::write("data.txt", "old"));
  // What stood at the old temporary name no longer matters: the write goes to a fresh name and leaves it be.
  fs::create_directory(docs / "data.txt.tmp");
  EXPECT_TRUE(files::write("data.txt", "new"));
  EXPECT_EQ(files::read("data.txt"), "new");
  EXPECT_TRUE(fs::is_directory(docs / "data.txt.tmp"));
  // The child may open no more files, so no temporary can be made.
  EXPECT_EXIT(writeWithNoFileToSpare("data.txt", "newer"), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(files::read("data.txt"), "new");
}

TEST_F(Files, AHalfWrittenTemporaryLeftByACrashIsIgnoredAndLeftAlone) {
  ASSERT_TRUE(files::write("data.txt", R"({"achivement":{"achi1":4}})"));
  // Runs that died mid-write, under the old name and under a name of the fresh kind.
  const std::string leftovers[] = {"data.txt.tmp", ".data.txt.0123456789abcdef.tmp"};
  for (const std::string& name : leftovers) plant(docs / name, R"({"achivem)");
  EXPECT_EQ(readJson("data.txt")->at("achivement").at("achi1"), 4);
  ASSERT_TRUE(files::write("data.txt", R"({"achivement":{"achi1":5}})"));
  EXPECT_EQ(readJson("data.txt")->at("achivement").at("achi1"), 5);
  for (const std::string& name : leftovers) EXPECT_EQ(slurp(docs / name), R"({"achivem)") << name;
  EXPECT_EQ(namesIn(docs.path()).size(), 3u);
}

TEST_F(Files, AReadOnlyDocumentsFolderMakesAWriteReportFailure) {
  fs::path ro = docs / "readonly";
  fs::create_directory(ro);
  plant(ro / "options.txt", "old");
  fs::permissions(docs.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  files::setFolder(files::Base::documents, ro);
  EXPECT_EXIT(writeAsOrdinaryUser("options.txt", "new"), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(files::read("options.txt"), "old");
  EXPECT_EQ(namesIn(ro), std::set<std::string>{"options.txt"});
}

TEST_F(Files, RenameAndRemoveWorkOnPlainNamesOnly) {
  ASSERT_TRUE(files::write("a.part", "picture"));
  EXPECT_TRUE(files::rename("a.part", "a.png"));
  EXPECT_EQ(files::read("a.png"), "picture");
  EXPECT_FALSE(files::exists("a.part"));
  EXPECT_FALSE(files::rename("a.png", "../a.png"));
  EXPECT_TRUE(files::remove("a.png"));
  EXPECT_FALSE(files::remove("a.png"));
}

TEST_F(Files, FoldersSetDuringARunComeBackWhenItEndsAndOnesSetOutsideStay) {
  fs::path defaultTemp = files::folder(files::Base::temporary);
  files::setFolder(files::Base::temporary, docs.path());
  EXPECT_EQ(files::folder(files::Base::temporary), docs.path());
  rt.reset();
  EXPECT_EQ(files::folder(files::Base::temporary), defaultTemp);
  // Set with no runtime alive, a folder stays for the process (until set again).
  files::setFolder(files::Base::temporary, res.path());
  rt = std::make_unique<Runtime>();
  rt.reset();
  EXPECT_EQ(files::folder(files::Base::temporary), res.path());
  files::setFolder(files::Base::temporary, {});
  EXPECT_EQ(files::folder(files::Base::temporary), defaultTemp);
  rt = std::make_unique<Runtime>();
}
