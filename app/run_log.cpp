#include "app/run_log.hpp"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/audio.hpp"
#include "engine/files.hpp"
#include "engine/headless/driver.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_manager.hpp"

namespace app {
namespace {

enum class Kind { scene, sound, save, end };

struct Line {
  double t;
  Kind kind;
  std::string text;
  size_t after = 0;  // a tree line: the scene log's length when it was taken
};

// What the engine's own logs do not keep: the saves and the tree hashes, recorded as they happen.
struct Recorded {
  uint64_t runtime = 0;
  std::vector<Line> lines;
};

Recorded& recorded() {
  static Recorded r;
  return r;
}

std::string timed(double t, const std::string& text) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%12.3f ", t);
  return buf + text;
}

std::string hex(uint64_t v) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
  return buf;
}

}  // namespace

void startRunLog() {
  engine::Runtime& rt = engine::runtime();
  auto& r = recorded();
  r = Recorded{};
  r.runtime = rt.serial();
  engine::audio().setLogging(true);
  engine::files::setWriteObserver([](std::string_view name, engine::files::Base base, std::string_view text, bool ok) {
    if (base != engine::files::Base::documents) return;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// GCC 12 at -O3 sees an overlapping copy in the inlined std::string operator+ that cannot happen.
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    std::string line = "save " + std::string(name) + (ok ? " " + std::string(text) : " failed");
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    recorded().lines.push_back({engine::now(), Kind::save, line});
  });
  engine::scenes().addDidShowObserver([serial = rt.serial()](const std::string& name) {
    if (!engine::Runtime::exists() || engine::runtime().serial() != serial) return;
    std::string line = "tree " + name + " " + hex(engine::headless::treeHash(engine::stage()));
    recorded().lines.push_back({engine::now(), Kind::scene, line, engine::scenes().log().size()});
  });
}

std::vector<std::string> runLogLines() {
  engine::Runtime& rt = engine::runtime();
  std::vector<Line> all;
  // Scene events, each did-show's tree hash after what its handlers logged.
  const auto& own = recorded().runtime == rt.serial() ? recorded().lines : std::vector<Line>{};
  std::vector<const Line*> trees, saves;
  for (const auto& l : own) (l.kind == Kind::scene ? trees : saves).push_back(&l);
  const auto& scenes = engine::scenes().log();
  size_t nextTree = 0;
  auto treesUpTo = [&](size_t logged) {
    for (; nextTree < trees.size() && trees[nextTree]->after <= logged; ++nextTree) all.push_back(*trees[nextTree]);
  };
  treesUpTo(0);
  for (size_t i = 0; i < scenes.size(); ++i) {
    const auto& e = scenes[i];
    all.push_back({e.t, Kind::scene, "scene " + e.name + " " + e.event + (e.phase.empty() ? "" : " " + e.phase)});
    treesUpTo(i + 1);
  }
  treesUpTo(SIZE_MAX);
  for (const auto& e : engine::audio().log()) {
    if (e.event != engine::AudioEvent::play) continue;
    char tail[64];
    std::snprintf(tail, sizeof tail, " loops=%d volume=%.3f", e.loops, e.volume);
    all.push_back({e.t, Kind::sound, "sound ch" + std::to_string(e.channel) + " " + e.key + tail});
  }
  for (const Line* l : saves) all.push_back(*l);
  std::stable_sort(all.begin(), all.end(), [](const Line& a, const Line& b) {
    return a.t != b.t ? a.t < b.t : static_cast<int>(a.kind) < static_cast<int>(b.kind);
  });

  std::vector<std::string> out;
  out.reserve(all.size() + 1);
  for (const auto& l : all) out.push_back(timed(l.t, l.text));
  // The draw comes from a copy, so reading the log leaves the run's generator alone.
  engine::Random generator = engine::rng();
  char end[160];
  std::snprintf(end, sizeof end, "end frames=%lld tree=%s draw=%u", static_cast<long long>(rt.frame()),
                hex(engine::headless::treeHash(rt.stage())).c_str(), generator.next());
  out.push_back(timed(rt.now(), end));
  return out;
}

bool writeRunLog(const std::string& path) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  for (const auto& line : runLogLines()) f << line << '\n';
  f.flush();
  return static_cast<bool>(f);
}

}  // namespace app
