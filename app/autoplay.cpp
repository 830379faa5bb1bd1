#include "app/autoplay.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

#include "class/lesson/lesson_frame.hpp"
#include "class/lesson/lesson_log.hpp"
#include "engine/headless/driver.hpp"
#include "engine/resources.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_manager.hpp"
#include "scene/registry.hpp"
#include "scene/title.hpp"

namespace app {
namespace {

// A lesson's demonstration starts 41.5 s after it is on screen; with its own play and the 6 s walk, two
// minutes is far more than any needs.
constexpr double kStuckAfter = 120000;
constexpr double kPressPlayAfter = 1000;

struct State {
  std::string scene;
  double since = 0;
  AutoplayReport report;
  bool untilAllPlayed = false;
  std::string waitingScene;
  std::set<std::string> played;
};

State& state() {
  static State s;
  return s;
}

// How the lesson now ending ended, from the frame's log: counted by the child, by its demonstration, or
// not counted.
std::string howItEnded(const std::string& scene) {
  bool demonstrated = false, counted = false, left = false;
  for (const auto& e : lessonLog()) {
    if (e.scene != scene) continue;
    if (e.event == "phase" && e.detail == "demonstrating") demonstrated = true;
    if (e.event == "count") counted = true;
    if (e.event == "gotoScene") left = true;
  }
  if (!left) return "left";
  std::string how = demonstrated ? "demonstrated" : "solved";
  return counted ? how + ", counted" : how;
}

void onDidShow(const std::string& name) {
  auto& s = state();
  double now = engine::now();
  if (!lessonRow(s.scene).scene.empty()) {
    std::printf("lesson %s: %s in %.1f s\n", s.scene.c_str(), howItEnded(s.scene).c_str(), (now - s.since) / 1000);
    ++s.report.lessons;
    lessonLog().clear();
    // Only the map's lessons count towards the whole map: a draft opened by name is played on top of them.
    const auto& map = lessonScenes();
    if (std::find(map.begin(), map.end(), s.scene) != map.end()) s.played.insert(s.scene);
    if (s.untilAllPlayed && s.played.size() >= map.size()) {
      engine::runtime().quit();
      return;
    }
  }
  if (name == "scene.achivement") {
    ++s.report.rewards;
    std::printf("reward at %.1f s\n", now / 1000);
  }
  s.scene = name;
  s.since = now;
  if (name == "scene.title") {
    engine::after(kPressPlayAfter, [] {
      if (auto* title = dynamic_cast<TitleScene*>(engine::scenes().currentScene()); title && title->btPlay)
        engine::headless::tapObject(*title->btPlay);
    });
  }
}

}  // namespace

void startAutoplay(bool untilAllPlayed, const std::string& waitingScene) {
  state() = State{};
  state().untilAllPlayed = untilAllPlayed;
  state().waitingScene = waitingScene;
  lessonLogging() = true;
  auto& sm = engine::scenes();
  sm.addDidShowObserver([](const std::string& name) { onDidShow(name); });
  // A watchdog: a scene current too long is reported as stuck, and the run ends.
  engine::delay(1000, [](int) {
    auto& s = state();
    if (s.scene.empty() || s.scene == s.waitingScene || engine::now() - s.since < kStuckAfter) return;
    std::printf("stuck: %s has been on screen for %.0f s\n", s.scene.c_str(), (engine::now() - s.since) / 1000);
    s.report.stuck.push_back(s.scene);
    engine::runtime().quit();
  }, 0);
}

AutoplayReport finishAutoplay() {
  auto& report = state().report;
  for (const auto& use : engine::resourceUses())
    if (!use.found) report.missing.push_back(use.path);
  for (const auto& path : report.missing) std::printf("missing asset: %s\n", path.c_str());
  return report;
}

}  // namespace app
