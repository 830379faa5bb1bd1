// A whole game on the virtual clock: the generated assets, every scene registered, INIT loaded as the splash
// loads it (settings, lesson map, overlay, idle timer, shared sounds) and the lesson log on. Tests open a
// scene, advance time, touch, and read the logs, the tree and the files.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "class/lesson/lesson_frame.hpp"
#include "class/lesson/lesson_log.hpp"
#include "engine/scene_manager.hpp"
#include "tests/support/game_fixture.hpp"

// The lessons of the play queue, then those built but never played, which the scene manager opens by name.
std::vector<std::string> everyLessonScene();

class LessonTest : public GameTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The runtime's seed is `seed`: a test that sets it and then calls TearDown() and SetUp() runs a new visit
  // with other draws.
  engine::RuntimeOptions runtimeOptions() override;
  uint32_t seed = 1;
  // Set in a derived fixture's constructor: every sound of the generated tree lasts 0 ms, the shared ones
  // loaded at start-up included, as if no voice could be played.
  bool silent = false;
  // Set in a derived fixture's constructor: sounds ("answers/wrong_oops") that last so many ms, the shared ones
  // loaded at start-up included.
  std::vector<std::pair<std::string, double>> soundLengths;
  // In the same place: every comfort word of the mascot lasts ms, whichever it picks.
  void comfortsLast(double ms) {
    for (const char* w : {"wrong_oops", "wrong_please_try_another_answer", "wrong_sorry", "wrong_try_again"})
      soundLengths.emplace_back(std::string("answers/") + w, ms);
  }

  // Opens a scene at once, as the walk's go does, handing its lesson out of the play queue first (without a
  // shuffle: the lesson draws from the generator as the test left it).
  void open(const std::string& scene);
  // Advances until pred holds or limit ms have passed; returns whether it held.
  bool advanceUntil(const std::function<bool()>& pred, double limit = 60000);
  // When the scene log last recorded event/phase for name, or -1.
  double sceneEventTime(const std::string& name, const std::string& event, const std::string& phase) const;
  // The lesson log's entries of one event.
  std::vector<LessonLogEntry> lessonEvents(const std::string& event) const;
  // When the lesson last entered the phase ("demonstrating"), by its log, or -1. It falls between frames, so a
  // test that waited for the phase has passed it by up to a frame.
  double phaseStart(const std::string& phase) const;
  // When a praise or comfort ends: its time plus the length it returned.
  static double endOf(const LessonLogEntry& e) { return e.t + std::stod(e.detail); }
  // The current scene as a lesson, or nullptr.
  LessonFrame* lesson() const;
  // Taps an object at the centre of its box on screen.
  void tapObject(const std::shared_ptr<engine::DisplayObject>& o);
  // With the lock lowered while the lesson still celebrates: the menu's next leaves, the lesson's own scene
  // change still falls due, and the changer takes only the first: one next scene opens and stays.
  void menuNextOpensOneNextScene(const std::string& scene);
 public:
  // The current lesson's next move from its oracle. An open lesson may offer its first one a little later (a
  // figure to trace still shows its strokes): nothing when none comes within limit ms or the lesson stops
  // being open.
  std::optional<Move> awaitMove(double limit = 10000);

 protected:
  // Plays a move of the lesson's oracle: a tap, or a drag along its path.
  void play(const Move& m);
  // Plays the oracle's moves in whatever lesson is on screen until it celebrates; false when it gets stuck.
  bool solveOnScreen();
  // The length in ms of a clip of the generated tree ("numbers/3"), as the game reads it.
  double clipLength(const std::string& key);
};
