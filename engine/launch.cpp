/*
 * Turns the command line into LaunchOptions plus an error text. Flags and options with a value sit
 * in two tables; the parse loop splits off an inline "=" value, looks the name up and lets the
 * entry found check and store the value. The first problem ends the parse, so options returned
 * beside an error may be partly filled. Rules that join several options are checked after the
 * loop, when the order of the arguments no longer matters.
 */
#include "engine/launch.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include "engine/net/http.hpp"

namespace engine {
namespace {

// The whole text must be one number: "5" passes, while "", " 5", "+5" and "5s" fail, and so does a
// value outside T's range. A failed call may still have changed out ("5s" leaves 5 there), so the
// setters parse into a local first.
template <class T>
bool parseNumber(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

bool parseSize(const std::string& s, int& w, int& h) {
  // Splits at the first x of either case: "1280x720" gives 1280 and 720. "1280x720x2" fails
  // because "720x2" is no whole number, and "x720" because its width is empty.
  size_t x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  if (!parseNumber(s.substr(0, x), w) || !parseNumber(s.substr(x + 1), h)) return false;
  return w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

}  // namespace

LaunchParse parseLaunchOptions(const std::vector<std::string>& args) {
  LaunchParse out;
  LaunchOptions& o = out.options;
  using Setter = std::function<std::string(const std::string&)>;  // returns an error, or ""
  // The setters write through a reference into out.options, so the table must not outlive this
  // call.
  const std::map<std::string, Setter> valued = {
      {"--seconds",
       [&](const std::string& v) -> std::string {
         double s = 0;
         // from_chars reads "inf" and "nan" as doubles, hence the isfinite test; zero is accepted.
         if (!parseNumber(v, s) || !std::isfinite(s) || s < 0) return "--seconds needs a number of seconds, not \"" + v + "\"";
         o.seconds = s;
         return "";
       }},
      {"--seed",
       [&](const std::string& v) -> std::string {
         // The unsigned type does the range check: "-1" and "4294967296" are both refused instead
         // of wrapping round.
         uint32_t s = 0;
         if (!parseNumber(v, s)) return "--seed needs a whole number from 0 to 4294967295, not \"" + v + "\"";
         o.seed = s;
         return "";
       }},
      {"--size",
       [&](const std::string& v) -> std::string {
         // Parsed into locals, so the width and height options are set together or not at all.
         int w = 0, h = 0;
         if (!parseSize(v, w, h)) return "--size needs WIDTHxHEIGHT in pixels (1 to 16384), not \"" + v + "\"";
         o.pixelWidth = w;
         o.pixelHeight = h;
         return "";
       }},
      {"--screenshots", [&](const std::string& v) { return (o.screenshotsDir = v).empty() ? "--screenshots needs a folder" : ""; }},
      {"--documents", [&](const std::string& v) { return (o.documentsDir = v).empty() ? "--documents needs a folder" : ""; }},
      {"--assets", [&](const std::string& v) { return (o.assetsDir = v).empty() ? "--assets needs a folder" : ""; }},
      {"--platform", [&](const std::string& v) { return (o.platform = v).empty() ? "--platform needs a name" : ""; }},
      {"--log", [&](const std::string& v) { return (o.logFile = v).empty() ? "--log needs a file" : ""; }},
      {"--scene", [&](const std::string& v) { return (o.scene = v).empty() ? "--scene needs a scene's name" : ""; }},
      {"--server",
       [&](const std::string& v) -> std::string {
         std::string url = v;
         while (url.ends_with('/')) url.pop_back();
         if (!net::isServerAddress(url))
           return "--server needs an address such as https://host or https://host:port, not \"" + v + "\"";
         if (!url.starts_with("https://") && !net::isLoopbackHttp(url))
           return "--server: plain http is only for a loopback host (127.0.0.1, localhost, [::1]); \"" + v +
                  "\" needs https";
         o.server = url;
         return "";
       }},
  };
  // Each entry points at the field it turns on; --help and -h share one.
  const std::map<std::string, bool*> flags = {
      {"--headless", &o.headless}, {"--autoplay", &o.autoplay}, {"--monkey", &o.monkey}, {"--help", &o.help}, {"-h", &o.help}};

  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool inlineValue = false;
    // Only the first "=" splits, so "--log=a=b.txt" gives the value "a=b.txt". A single-dash name
    // is left whole, which makes "-h=1" an unknown option.
    if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    if (auto f = flags.find(name); f != flags.end()) {
      // Refused so that "--headless=0" cannot turn headless on.
      if (inlineValue) return {o, name + " takes no value"};
      *f->second = true;
      continue;
    }
    auto v = valued.find(name);
    if (v == valued.end()) return {o, "unknown option \"" + args[i] + "\""};
    if (!inlineValue) {
      if (i + 1 >= args.size()) return {o, name + " needs a value"};
      // Takes the next argument whatever it looks like and steps i past it, so the loop does not
      // read it as an option.
      value = args[++i];
    }
    // An option given twice keeps its last value: "--seed 1 --seed 2" leaves 2.
    if (std::string err = v->second(value); !err.empty()) return {o, err};
  }
  // The monkey drives the headless loop between frames, and both it and the autoplay press Play.
  if (o.monkey && o.autoplay) return {o, "--monkey and --autoplay cannot be used together"};
  if (o.monkey && !o.headless) return {o, "--monkey needs --headless"};
  return out;
}

LaunchParse parseLaunchOptions(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Starts at 1 to skip the program's name; with nothing after it the list is empty and the
  // defaults come back without an error.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parseLaunchOptions(args);
}

std::string launchUsage(const std::string& program) {
  return "usage: " + program +
         " [options]\n"
         "  --headless          run on the virtual clock as fast as possible, with no window\n"
         "  --seconds N         end the run after N seconds of game time\n"
         "  --screenshots DIR   save a PNG of the screen at every scene change and at the end\n"
         "  --seed N            fix the random draws\n"
         "  --documents DIR     where the game keeps its saved files\n"
         "  --assets DIR        where the game's pictures and sounds are\n"
         "  --size WxH          the screen's size in pixels (the window's too)\n"
         "  --platform NAME     the platform name the game sees\n"
         "  --autoplay          let every lesson's demonstration solve it (headless and without\n"
         "                      --seconds: until every lesson has played once)\n"
         "  --monkey            touch, drag and press back at random (seeded by --seed)\n"
         "  --log FILE          write every scene change, sound started and save to FILE\n"
         "  --scene NAME        open the scene of this name (a lesson, a draft, a module) in place of the\n"
         "                      title once the splash has loaded everything; headless with no --seconds\n"
         "                      (and nothing to autoplay there), the run ends 5 s after it shows\n"
         "  --server URL        the maker's server the outreach services ask: https://host[:port], or\n"
         "                      http:// to a loopback host (127.0.0.1, localhost, [::1])\n"
         "  --help              this text\n";
}

std::string defaultAssetsDir(const std::string& buildDefault, const std::string& executableDir,
                             const std::string& installedFromExecutable) {
  namespace fs = std::filesystem;
  // With an error code passed, is_directory answers false on a failure instead of throwing, so an
  // unreadable folder just moves the search on.
  std::error_code ec;
  if (!installedFromExecutable.empty()) {
    // Folds ".." in the text alone, without asking the disk: "/opt/bin" and "../share/vendaro"
    // give "/opt/share/vendaro".
    fs::path installed = (fs::path(executableDir) / installedFromExecutable).lexically_normal();
    if (fs::is_directory(installed, ec)) return installed.string();
  }
  if (!buildDefault.empty() && fs::is_directory(buildDefault, ec)) return buildDefault;
  return (fs::path(executableDir) / "assets").string();
}

}  // namespace engine
