// The command line of the vendaro executable, parsed into options the start-up reads.
//
//   --headless          run on the virtual clock as fast as possible, with no window
//   --seconds N         end the run after N seconds of game time
//   --screenshots DIR   save a PNG of the stage at every scene change (and at the end of the run)
//   --seed N            fix the random draws
//   --documents DIR     the documents folder
//   --assets DIR        the resource folder
//   --size WxH          the screen's size in pixels (also the window's size)
//   --platform NAME     the platform name the game sees
//   --autoplay          let every lesson's idle demonstration solve it
//   --monkey            touch, drag and press back at random, from a stream seeded by --seed
//   --log FILE          write every scene change, sound started and save, with its game time, to FILE
//   --scene NAME        open this scene, by its name, once the splash has loaded everything
//   --server URL        the maker's server that the outreach services ask ("https://host[:port]"; plain
//                       "http://" only for a loopback host)
//   --help
// Each value may also follow an "=" ("--seconds=5").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct LaunchOptions {
  bool headless = false;
  std::optional<double> seconds;
  std::string screenshotsDir;
  std::optional<uint32_t> seed;
  std::string documentsDir;
  std::string assetsDir;
  std::optional<int> pixelWidth, pixelHeight;
  std::string platform;
  bool autoplay = false;
  bool monkey = false;
  std::string logFile;
  std::string scene;   // empty: the title follows the splash
  std::string server;  // empty: the build's own setting; never ends in "/"
  bool help = false;
};

struct LaunchParse {
  LaunchOptions options;
  std::string error;  // empty when the command line was understood
  bool ok() const { return error.empty(); }
};

// Parses the arguments that follow the program's name.
LaunchParse parseLaunchOptions(const std::vector<std::string>& args);
// The same from main's argc and argv.
LaunchParse parseLaunchOptions(int argc, const char* const* argv);
// What --help prints.
std::string launchUsage(const std::string& program);
// The resource folder when --assets is not given, the first that exists of: the installed tree
// (installedFromExecutable, a path relative to the executable's folder, "../share/vendaro" for bin/vendaro),
// the build's tree (buildDefault, where the build generated it), and "assets" beside the executable, which is
// also the answer when none exists. An installed copy so keeps to its own tree while the build is still there.
std::string defaultAssetsDir(const std::string& buildDefault, const std::string& executableDir,
                             const std::string& installedFromExecutable = "");

}  // namespace engine
