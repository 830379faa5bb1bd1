// A small lesson whose build, demonstration and bar arrival a test fills in, with the shared lesson helpers
// at hand, played in the whole headless game under a real lesson's scene name. Tests of the helpers use it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "class/lesson/counting_run.hpp"
#include "class/lesson/flight.hpp"
#include "class/lesson/say_locked.hpp"
#include "class/lesson/tap_each.hpp"
#include "engine/scene_manager.hpp"
#include "source/dataMap.hpp"
#include "tests/support/lesson_fixture.hpp"

class ProbeLesson : public LessonFrame {
 public:
  explicit ProbeLesson(const LessonRow& row) : LessonFrame(row) {}

  std::function<void(ProbeLesson&)> onBuild, onDemo, onArrived;
  Flight flight{*this};
  CountingRun run{*this};
  TapEach each{*this};
  SayLocked sayer{*this};

  // The frame's calls, open to the test.
  using LessonFrame::acknowledge;
  using LessonFrame::burst;
  using LessonFrame::comfort;
  using LessonFrame::later;
  using LessonFrame::locked;
  using LessonFrame::move;
  using LessonFrame::onTap;
  using LessonFrame::question;
  using LessonFrame::reopen;
  using LessonFrame::say;
  using LessonFrame::sideGroup;
  using LessonFrame::SidePlacement;
  using LessonFrame::solve;
  using LessonFrame::stopBurst;
  using LessonFrame::timers;
  using LessonFrame::transitions;

 protected:
  void build() override {
    question.text = "Probe";
    question.file = "voice_choice_number";
    if (onBuild) onBuild(*this);
  }
  void demonstrate() override {
    if (onDemo) onDemo(*this);
  }
  void onBarArrived() override {
    if (onArrived) onArrived(*this);
  }
};

class ProbeTest : public LessonTest {
 protected:
  static constexpr const char* kScene = "scene.number.choice_number";

  void SetUp() override {
    LessonTest::SetUp();
    soundsOn();
    INIT.options["isAudioMusic"] = false;
    INIT.dataMap->setPlayable([](const LessonEntry& e) { return e.scene == kScene; });
    INIT.dataMap->load.clear();
  }
  // Registers the probe under its scene name with this row and these hooks, and opens it; true once it is
  // open (the bar arrived).
  bool openProbe(LessonRow row, std::function<void(ProbeLesson&)> configure) {
    row.scene = kScene;
    row_ = row;
    engine::scenes().registerScene(kScene, [this, configure] {
      auto l = std::make_unique<ProbeLesson>(row_);
      if (configure) configure(*l);
      return l;
    });
    open(kScene);
    return advanceUntil([&] { return probe() && probe()->phase() == LessonPhase::open; }, 5000);
  }
  ProbeLesson* probe() const { return dynamic_cast<ProbeLesson*>(lesson()); }
  // The time of the first lesson log entry of event at or after t, or -1.
  double firstEventAfter(const std::string& event, double t) const {
    for (const auto& e : lessonLog())
      if (e.event == event && e.t >= t) return e.t;
    return -1;
  }

  LessonRow row_;
};
