// The counting run: numbers (or letters) said one after another while the thing that shows each one moves.
// Each step: the mascot talks, channel 2 is cut if it plays (the question, the mascot's voice), the clip sounds
// and the step's motion runs; when the step ends the mascot rests and the next step starts at once. After the
// last step (and the tail) the lesson's continuation runs.
//
// Clips come from the shared sound cache (loaded under "folder/name" the first time) and are played on the
// run's own channel directly, so nothing waits on a player; or, for the posters' count, said through the
// explanation voice. A run never touches the lock; its transitions and timers are the lesson's, so a lesson
// that begins to hide cuts it where it stands. A clip that is missing plays as length 0 and the run goes on.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "class/classFunction/handle_table.hpp"
#include "class/lesson/lesson_helper.hpp"

// How a step's object moves.
enum class CountKind {
  appear,    // a ghost at alpha 0: it grows by 0.2 at once, then shrinks back to its scale while fading in
  handOver,  // a shown object grows by 0.2, then moves to its ghost's place and scale; then it hides and the
             // ghost shows
  pulse,     // grows by the run's growth at once and shrinks back
  show,      // alpha 1 at once
};

struct CountStep {
  std::string name;  // the clip's name in the run's folder: "3", "a"
  std::shared_ptr<engine::DisplayObject> object;
  CountKind kind = CountKind::pulse;
  std::shared_ptr<engine::DisplayObject> ghost;  // handOver: the ghost that takes over (same parent scale)
};

// How long a step lasts.
enum class CountPacing {
  clipPlus200,  // one transition of 200 ms + the clip's length; the step ends with it
  clipEnd,      // to the clip's end report (played out, stopped or failed)
  voice,        // the clip said as an explanation voice; the motion and the step last its length
};

struct CountingOptions {
  std::string folder = "numbers";
  int channel = 3;
  CountPacing pacing = CountPacing::clipPlus200;
  double grow = 0.2;  // the pulse's growth
  double tail = 0;    // ms from the last step's end to onDone
  // Where the clips are kept: the shared cache when none is given.
  classFunction::SoundCache* cache = nullptr;
  std::function<void()> onDone;
};

class CountingRun : public LessonHelper {
 public:
  using LessonHelper::LessonHelper;

  // Starts the steps in order; a run already going is dropped.
  void start(std::vector<CountStep> steps, CountingOptions options);
  // The steps begun so far (for tests).
  size_t stepsBegun() const { return next_; }
  bool running() const { return running_; }

 private:
  void step();
  void endStep(uint64_t run, size_t index);
  // The clip's length; it plays on the run's channel.
  double playClip(const std::string& name, uint64_t run, size_t index);

  std::vector<CountStep> steps_;
  CountingOptions options_;
  size_t next_ = 0;
  bool running_ = false;
  uint64_t run_ = 0;  // which start() a callback belongs to
};
