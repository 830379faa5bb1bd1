// vendaro_assetgen: makes the game's pictures and sounds from the manifest.
//
//   vendaro_assetgen --manifest DIR --out DIR --source DIR [--jobs N] [--force] [--only TEXT]
//   vendaro_assetgen contact OUT.png ROOT PREFIX... [--cell PX] [--cols N]
//
// Only what changed is made again: each output keeps, in a hidden file beside it, a hash of its recipe and of
// the generator code that draws it. Work runs on a pool of threads; sound tools run as child processes.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assets/generator/build.hpp"
#include "assets/generator/contact.hpp"

using namespace gen;

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: vendaro_assetgen --manifest DIR --out DIR --source DIR [--jobs N] [--force] [--only TEXT]\n"
               "       vendaro_assetgen contact OUT.png ROOT PREFIX... [--cell PX] [--cols N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  SDL_Init(0);
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  TTF_Init();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "contact") {
    if (args.size() < 4) return usage();
    ContactOptions c;
    c.out = args[1];
    c.root = args[2];
    for (size_t i = 3; i < args.size(); ++i) {
      if (args[i] == "--cell" && i + 1 < args.size()) c.cell = std::stoi(args[++i]);
      else if (args[i] == "--cols" && i + 1 < args.size()) c.cols = std::stoi(args[++i]);
      else c.prefixes.push_back(args[i]);
    }
    return contactSheet(c) ? 0 : 1;
  }
  BuildOptions opt;
  for (size_t i = 0; i < args.size(); ++i) {
    auto value = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : ""; };
    if (args[i] == "--manifest") opt.manifest = value();
    else if (args[i] == "--out") opt.out = value();
    else if (args[i] == "--source") opt.source = value();
    else if (args[i] == "--jobs") opt.jobs = static_cast<unsigned>(std::max(1, std::stoi(value())));
    else if (args[i] == "--force") opt.force = true;
    else if (args[i] == "--only") opt.only = value();
    else return usage();
  }
  if (opt.manifest.empty() || opt.out.empty() || opt.source.empty()) return usage();
  BuildReport r = buildAssets(opt);
  for (const std::string& err : r.errors) std::fprintf(stderr, "assets: %s\n", err.c_str());
  if (r.made || r.removed || r.failed)
    std::printf("assets: %zu made, %zu up to date, %zu stale files removed, %zu failed, in %.1f s\n", r.made,
                r.upToDate, r.removed, r.failed, r.seconds);
  return r.ok() ? 0 : 1;
}
