/*
 * Checks how the command line becomes launch options and how the assets folder is chosen. Parsing
 * returns a result holding either the options or an error text, so each test looks at ok() before
 * trusting the options. The folder choice depends on which directories really exist, so those
 * tests use the system's temporary folder or build small trees of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/launch.hpp"
#include "tests/support/temp_folder.hpp"

using namespace engine;

// A value may follow its option as the next argument or be joined with "=", as --documents is
// here. The seed is the largest 32-bit unsigned value; one more is refused in the table of bad
// command lines below.
TEST(Launch, EveryOptionIsRead) {
  LaunchParse p = parseLaunchOptions({"--headless", "--seconds", "41.5", "--screenshots", "/tmp/shots", "--seed",
                                      "4294967295", "--documents=/tmp/docs", "--assets", "a", "--size", "1024x768",
                                      "--platform", "Android", "--autoplay"});
  ASSERT_TRUE(p.ok()) << p.error;
  const LaunchOptions& o = p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.seconds, 41.5);
  EXPECT_EQ(o.screenshotsDir, "/tmp/shots");
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.documentsDir, "/tmp/docs");
  EXPECT_EQ(o.assetsDir, "a");
  EXPECT_EQ(o.pixelWidth, 1024);
  EXPECT_EQ(o.pixelHeight, 768);
  EXPECT_EQ(o.platform, "Android");
  EXPECT_TRUE(o.autoplay);
  EXPECT_FALSE(o.help);
}

TEST(Launch, NothingGivenLeavesTheDefaults) {
  LaunchParse p = parseLaunchOptions(std::vector<std::string>{});
  ASSERT_TRUE(p.ok());
  EXPECT_FALSE(p.options.headless);
  EXPECT_FALSE(p.options.seconds);
  EXPECT_FALSE(p.options.seed);
  EXPECT_FALSE(p.options.pixelWidth);
  EXPECT_TRUE(p.options.screenshotsDir.empty());
}

// Each row pairs a command line with a piece of text its error must contain, so the rest of the
// wording may change freely. Numbers must be used up whole ("12abc" fails), and an empty value
// after "=" is no folder.
TEST(Launch, BadCommandLinesAreRefusedWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{"--seconds"}, "--seconds needs a value"},
      {{"--seconds", "soon"}, "soon"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "inf"}, "--seconds"},
      {{"--seed", "-3"}, "--seed"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--seed", "12abc"}, "--seed"},
      {{"--size", "1024"}, "--size"},
      {{"--size", "0x480"}, "--size"},
      {{"--size", "800x-1"}, "--size"},
      {{"--size", "99999x480"}, "--size"},
      {{"--headless=yes"}, "takes no value"},
      {{"--fullscreen"}, "unknown option \"--fullscreen\""},
      {{"--assets="}, "--assets needs a folder"},
  };
  for (const Case& c : cases) {
    LaunchParse p = parseLaunchOptions(c.args);
    EXPECT_FALSE(p.ok()) << c.args[0];
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
  }
}

// The count of 4 includes the program name. If it were not skipped, "vendaro" would be refused as
// an unknown argument.
TEST(Launch, ArgcArgvSkipsTheProgramName) {
  const char* argv[] = {"vendaro", "--headless", "--seed", "7"};
  LaunchParse p = parseLaunchOptions(4, argv);
  ASSERT_TRUE(p.ok());
  EXPECT_TRUE(p.options.headless);
  EXPECT_EQ(p.options.seed, 7u);
  EXPECT_NE(launchUsage("vendaro").find("--screenshots DIR"), std::string::npos);
}

// The build's folder wins if it exists; otherwise, as with an empty name, the answer is "assets"
// beside the executable.
TEST(Launch, TheBuildsAssetFolderIsUsedOnlyWhenItExists) {
  std::string here = std::filesystem::temp_directory_path().string();
  EXPECT_EQ(defaultAssetsDir(here, "/opt/vendaro"), here);
  EXPECT_EQ(defaultAssetsDir("/no/such/folder/for/assets", "/opt/vendaro"), "/opt/vendaro/assets");
  EXPECT_EQ(defaultAssetsDir("", "/opt/vendaro"), "/opt/vendaro/assets");
}

// An installed copy: PREFIX/bin/vendaro with its tree in PREFIX/share/vendaro, the build's tree elsewhere.
TEST(Launch, AnInstalledCopyFindsItsOwnTreeBesideItsFolderBeforeTheBuilds) {
  namespace fs = std::filesystem;
  // All the trees live in a temporary folder, so the outcome does not depend on what is installed
  // on the machine.
  TempFolder t;
  const fs::path bin = t / "prefix/bin", installed = t / "prefix/share/vendaro", build = t / "build/assets";
  // The rows fix the order of choice: the installed tree, then the build's, then "assets" in the
  // executable's folder. An empty relative path skips the first step even though the installed
  // tree exists.
  struct Case {
    bool installedExists, buildExists;
    std::string relative;  // the installed tree from the executable's folder, as the build fixed it
    fs::path expected;
  } cases[] = {
      {true, true, "../share/vendaro", installed},
      {true, false, "../share/vendaro", installed},
      {false, true, "../share/vendaro", build},
      {false, false, "../share/vendaro", bin / "assets"},
      {true, true, "", build},  // a build that installs nothing
      {true, true, "../share/elsewhere", build},
  };
  for (const Case& c : cases) {
    // Both trees are wiped for each row, or a folder made for an earlier row would still exist and
    // be picked. The bin folder is made again because it lies inside the removed prefix.
    fs::remove_all(t / "prefix");
    fs::remove_all(t / "build");
    fs::create_directories(bin);
    if (c.installedExists) fs::create_directories(installed);
    if (c.buildExists) fs::create_directories(build);
    std::string got = defaultAssetsDir(build.string(), bin.string(), c.relative);
    // Comparing as paths means the result must come back without "..": bin joined with
    // "../share/vendaro" has to equal prefix/share/vendaro.
    EXPECT_EQ(fs::path(got), c.expected) << "installed " << c.installedExists << ", build " << c.buildExists
                                         << ", relative '" << c.relative << "'";
    // The folder SDL gives for the executable ends in a slash.
    EXPECT_EQ(defaultAssetsDir(build.string(), bin.string() + "/", c.relative), got);
  }
}
