// The whole game booted in-process as the executable boots it (every scene registered, the start-up, the
// splash first) on the generated assets, with small stand-in lessons of our own that the play queue hands
// out in place of the real ones. Runs frames the way the headless executable does, with the monkey's step
// before each frame when one is given.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/monkey.hpp"
#include "engine/launch.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "tests/support/game_fixture.hpp"

// A stand-in lesson: three boxes, the middle one right; the child's tap or the demonstration solves it.
// `flaw` plants a fault the monkey must find; ownSounds is none: voices of its own, let go at its teardown.
enum class Flaw { none, timerLeft, objectLeft, soundLeft, neverDemonstrates, ownSounds };

class BoxLesson : public LessonFrame {
 public:
  BoxLesson(const LessonRow& row, Flaw flaw) : LessonFrame(row), flaw_(flaw) {}
  std::vector<std::shared_ptr<engine::DisplayObject>> boxes;
  std::optional<Move> nextMove() const override { return Move{boxes[1], {}}; }
  std::optional<Move> wrongMove() const override { return Move{boxes[0], {}}; }

 protected:
  void build() override;
  void demonstrate() override;
  void teardown() override;

 private:
  void tapped(size_t i);
  Flaw flaw_;
  std::vector<engine::Sound> voices_;
};

class BootTest : public GameTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The stand-in lessons the play queue hands out (scene names of the lesson map), with their flaw.
  struct StandIn {
    std::string scene;
    Flaw flaw = Flaw::none;
  };
  // Registers every scene but the real lessons, and the stand-ins; starts the game at the splash with the
  // run's seed.
  void boot(const std::vector<StandIn>& lessons, uint32_t seed = 1);
  // The same with the launch's own options (its seed is set to `seed` when it has none).
  void boot(const std::vector<StandIn>& lessons, engine::LaunchOptions launch);
  // Runs frames for ms of game time, or until a quit, with the monkey's step before each.
  void runFor(double ms, app::Monkey* monkey = nullptr);
};
