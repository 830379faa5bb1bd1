/*
 * Makes the outputs a manifest asks for, skipping those whose inputs have not changed. Each entry
 * gets a hash of its recipe and of the generator sources behind its kind of output; a hidden file
 * beside the output keeps that hash and the output's measurements. Entries whose stored hash
 * differs become a work list, shared out among threads that meet again only under one lock to
 * record results. After the threads join, a run without a path filter deletes outputs that have
 * lost their entry and writes the index, so both steps see the finished state.
 */
#include "assets/generator/build.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "assets/generator/audio.hpp"
#include "assets/generator/manifest.hpp"
#include "assets/generator/narration.hpp"
#include "assets/generator/process.hpp"

namespace gen {
namespace fs = std::filesystem;

namespace {

// Sixteen digits and the terminating zero fill the 17 bytes. The zero padding keeps hashes the
// same length, so 255 gives "00000000000000ff".
std::string hex64(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// Folds bytes in by XOR, then multiply, so their order counts. Passing an earlier result as h
// continues that hash instead of starting afresh.
uint64_t fnv(const std::string& s, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// "ui/a.png" gives "ui/.a.png.hash". The clean-up in buildAssets takes this name apart again, so
// the two must change together.
fs::path sidecarOf(const fs::path& out) { return out.parent_path() / ("." + out.filename().string() + ".hash"); }

// The generator code each kind of output depends on, hashed once per run.
class CodeHashes {
 public:
  explicit CodeHashes(std::string sourceRoot) : root_(std::move(sourceRoot)) {}
  // A drawing depends on the shared raster, text and art code, on its own source and on the data
  // files it was registered with. Editing one recipe's source therefore leaves pictures drawn from
  // other sources alone, while editing a shared file remakes every picture.
  std::string forEntry(const Entry& e) {
    std::vector<std::string> files;
    if (e.kind == OutputKind::picture) {
      files = {"assets/generator/raster.cpp", "assets/generator/raster.hpp", "assets/generator/text.cpp",
               "assets/generator/art.cpp", "assets/generator/art.hpp"};
      std::string draw = e.recipe.value("draw", "");
      files.push_back(relative(recipes().sourceOf(draw)));
      for (const std::string& d : recipes().dataOf(draw)) files.push_back(d);
    } else {
      files = {"assets/generator/audio.cpp", "assets/generator/process.cpp"};
      if (e.kind == OutputKind::narration) files.push_back("assets/generator/narration.cpp");
    }
    uint64_t h = 0;
    // Each file's hash is folded into the running value, so the list's order is part of the
    // result: reordering it makes the outputs concerned out of date.
    for (const std::string& f : files) h = fnv(fileHash(f), h ^ 0x9e3779b97f4a7c15ull);
    return hex64(h);
  }

 private:
  std::string relative(const std::string& path) {
    // A recipe's source is its __FILE__, which the build may give relative to the build folder
    // ("../../assets/generator/ui.cpp"): from the generator's folder on it names the file in the tree.
    std::string generic = fs::path(path).generic_string();
    if (size_t at = generic.find("assets/generator/"); at != std::string::npos && fs::path(path).is_relative())
      return generic.substr(at);
    // With root "/r", "/r/assets/x.cpp" becomes "assets/x.cpp". A path outside the root would
    // start with "..", and is kept as it was given.
    std::string r = fs::path(path).lexically_relative(root_).generic_string();
    return r.empty() || r.rfind("..", 0) == 0 ? path : r;
  }
  // The cache has no lock: it is filled while the work list is built, before any thread starts.
  std::string fileHash(const std::string& rel) {
    auto it = cache_.find(rel);
    if (it != cache_.end()) return it->second;
    fs::path p = fs::path(rel).is_absolute() ? fs::path(rel) : fs::path(root_) / rel;
    return cache_[rel] = hex64(fnv(readFile(p)));
  }
  std::string root_;
  std::map<std::string, std::string> cache_;
};

// The entry pointer leads into the vector loaded by buildAssets, which must not grow or move while
// jobs are pending.
struct Work {
  const Entry* entry;
  std::string hash;
};

// Makes one output; returns what the index records of it (size or length), or an error.
Json make(const Entry& e, const fs::path& outRoot, size_t index, std::string& error) {
  fs::path out = outRoot / e.output;
  std::error_code ec;
  fs::create_directories(out.parent_path(), ec);
  if (e.kind == OutputKind::picture) {
    const DrawFn* draw = recipes().find(e.recipe.value("draw", ""));
    Canvas c = (*draw)(e);
    if (e.has("recolour")) c.recolour(e.color("recolour"));
    // A width or height of 0 in the entry accepts whatever the drawing came out at.
    bool sized = (e.width == 0 || c.width() == e.width) && (e.height == 0 || c.height() == e.height);
    if (c.empty() || !sized) {
      error = "drawn at " + std::to_string(c.width()) + "x" + std::to_string(c.height()) + ", not " +
              std::to_string(e.width) + "x" + std::to_string(e.height);
      return {};
    }
    fs::path tmp = out;
    // "a.png" is saved as "a.png.part.png", in the same folder and with its extension still last.
    // The rename then swaps in a complete picture, so a failed save leaves the previous one
    // untouched.
    tmp += ".part" + out.extension().string();
    if (!c.save(tmp.string())) {
      error = std::string("cannot save: ") + SDL_GetError();
      return {};
    }
    fs::rename(tmp, out, ec);
    if (ec) {
      error = "cannot move the picture into place";
      return {};
    }
    return {{"w", c.width()}, {"h", c.height()}};
  }
  // The job's index is unique within a run, so parallel jobs never share working files. Leftovers
  // of an interrupted run are cleared first.
  fs::path tmpDir = outRoot / ".work" / std::to_string(index);
  fs::remove_all(tmpDir, ec);
  fs::create_directories(tmpDir, ec);
  Made m;
  Json info;
  if (e.kind == OutputKind::narration) {
    std::string timing = timingOutput(e);
    fs::create_directories((outRoot / timing).parent_path(), ec);
    m = makeNarration(e, out.string(), (outRoot / timing).string(), tmpDir.string());
    info["timing"] = timing;
  } else {
    m = e.kind == OutputKind::voice ? makeVoice(e, out.string(), tmpDir.string())
                                    : makeSound(e, out.string(), tmpDir.string());
  }
  fs::remove_all(tmpDir, ec);
  if (!m.ok) {
    error = m.error;
    return {};
  }
  info["ms"] = std::lround(m.ms);
  // Kept to two decimals: 0.876 becomes 88 hundredths, 0.88.
  info["peak"] = std::round(m.peak * 100) / 100;
  return info;
}

}  // namespace

BuildReport buildAssets(const BuildOptions& opt) {
  auto t0 = std::chrono::steady_clock::now();
  BuildReport report;
  std::vector<Entry> entries = loadManifest(opt.manifest, report.errors);
  // Stopping here also protects existing outputs: with an incomplete list of entries, the clean-up
  // below would take good files for stale ones.
  if (!report.errors.empty()) return report;

  fs::path outRoot = opt.out;
  CodeHashes code(opt.source);
  std::vector<Work> todo;
  Json index = Json::object();
  std::set<std::string> outputs;
  for (const Entry& e : entries) {
    outputs.insert(e.output);
    if (!opt.only.empty() && e.output.find(opt.only) == std::string::npos) continue;
    // What set of words a voice is one of says nothing about how it sounds.
    Json recipe = e.recipe;
    recipe.erase("among");
    std::string hash = hex64(fnv(recipe.dump() + "|" + code.forEntry(e)));
    fs::path out = outRoot / e.output;
    if (!opt.force && fs::exists(out)) {
      std::ifstream in(sidecarOf(out));
      // With exceptions turned off, a missing or damaged hash file parses to a discarded value,
      // which is no object, and the output is made again.
      Json side = Json::parse(in, nullptr, false);
      // A narration is up to date only with its timing list beside it.
      std::string timing = side.is_object() ? side["info"].value("timing", "") : "";
      if (side.is_object() && side.value("hash", "") == hash && (timing.empty() || fs::exists(outRoot / timing))) {
        // The stored measurements go straight into the index, so it covers reused outputs without
        // opening them.
        index[e.output] = side.value("info", Json::object());
        ++report.upToDate;
        continue;
      }
    }
    todo.push_back({&e, hash});
  }
  // Only pending sounds call for the tools; a run with nothing but pictures to make works without
  // them. If one is missing, the run ends before making anything, pictures included.
  bool sounds = std::any_of(todo.begin(), todo.end(), [](const Work& w) { return w.entry->kind != OutputKind::picture; });
  if (sounds) {
    std::string missing = missingSoundTools();
    bool narrations = std::any_of(todo.begin(), todo.end(),
                                  [](const Work& w) { return w.entry->kind == OutputKind::narration; });
    if (narrations && !haveProgram("festival"))
      missing += std::string(missing.empty() ? "" : ", ") + "festival";
    if (!missing.empty()) {
      report.errors.push_back("the sound tools are missing: " + missing + " (scripts/deps.sh installs them)");
      return report;
    }
  }
  // Long jobs first, so the pool ends together.
  auto weight = [](const Work& w) {
    // Weights are relative costs. A 400x300 picture weighs 1 + 120000 / 40000 = 4, between a voice
    // and an effect.
    const Entry& e = *w.entry;
    if (e.kind == OutputKind::sound) return e.str("synth") == "music" ? 1000.0 : 5.0;
    if (e.kind == OutputKind::voice) return 3.0;
    if (e.kind == OutputKind::narration) return 10.0;
    return 1.0 + e.width * static_cast<double>(e.height) / 40000.0;
  };
  std::stable_sort(todo.begin(), todo.end(), [&](const Work& a, const Work& b) { return weight(a) > weight(b); });

  std::atomic<size_t> next{0};
  std::mutex lock;
  auto worker = [&] {
    // The atomic counter hands each index to exactly one thread, and a thread ends when it draws
    // one past the list.
    for (size_t i = next++; i < todo.size(); i = next++) {
      const Entry& e = *todo[i].entry;
      std::string error;
      Json info = make(e, outRoot, i, error);
      // The slow work in make runs unlocked; from here on the report and the index are shared and
      // need the lock.
      std::lock_guard<std::mutex> g(lock);
      if (!error.empty()) {
        report.errors.push_back(e.output + ": " + error);
        ++report.failed;
        continue;
      }
      // Written only once the output is made, so a failed job never records its new hash.
      std::ofstream side(sidecarOf(outRoot / e.output));
      side << Json{{"hash", todo[i].hash}, {"info", info}}.dump() << "\n";
      index[e.output] = info;
      ++report.made;
    }
  };
  std::vector<std::thread> pool;
  // No more threads than jobs: 3 pending outputs with 8 allowed start 3. An empty list still
  // starts one, which ends at once.
  size_t threads = std::min<size_t>(opt.jobs, std::max<size_t>(1, todo.size()));
  for (size_t t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
  std::error_code ec;
  fs::remove_all(outRoot / ".work", ec);

  // Outputs no entry names any more go, with their hash files.
  if (opt.only.empty() && fs::exists(outRoot)) {
    // Paths are gathered first and deleted after the walk, so the folder does not change under the
    // iterator.
    std::vector<fs::path> stale;
    for (const auto& f : fs::recursive_directory_iterator(outRoot, ec)) {
      std::string name = f.path().filename().string();
      if (name.size() > 6 && name[0] == '.' && name.compare(name.size() - 5, 5, ".hash") == 0) {
        // Drops the leading dot and the five characters of ".hash": ".a.png.hash" gives "a.png".
        // Only files with such a companion can become stale, so the index and unrelated files
        // stay.
        fs::path out = f.path().parent_path() / name.substr(1, name.size() - 6);
        std::string rel = out.lexically_relative(outRoot).generic_string();
        if (!outputs.count(rel)) {
          stale.push_back(f.path());
          stale.push_back(out);
          // A narration's timing list goes with its voice.
          std::ifstream in(f.path());
          Json side = Json::parse(in, nullptr, false);
          if (side.is_object() && side.contains("info") && side["info"].contains("timing"))
            stale.push_back(outRoot / side["info"].value("timing", ""));
        }
      }
    }
    // Counts files, not entries: a stale picture and its hash file add 2. Files already gone add
    // nothing.
    for (const fs::path& p : stale) report.removed += fs::remove(p, ec) ? 1 : 0;
    std::ofstream(outRoot / "index.json") << index.dump(1) << "\n";
  }
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return report;
}

// Works on the path alone, without touching the disk; a relative output gives a relative result,
// with no asset root put in front.
std::string sidecarPath(const std::string& output) { return sidecarOf(output).string(); }

}  // namespace gen
