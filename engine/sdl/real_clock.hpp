// The engine clock on real time: monotonic, frozen while the app is suspended, and a gap of more than
// 250 ms between two frames (a debugger stop, a stalled machine) advances it by one frame only, so no burst
// of timers fires on return.
#pragma once

namespace engine::sdl {

class RealClock {
 public:
  static constexpr double kLongestGap = 250;

  // start: the engine time the clock goes on from (a runtime that ran before keeps its time).
  explicit RealClock(double frameStep, double start = 0) : step_(frameStep), time_(start) {}
  // The engine time of a frame that starts at monotonic time m (ms).
  double tick(double m);
  // Freezes the clock from monotonic time m until resume.
  void suspend(double m);
  // Lets the clock run again from monotonic time m.
  void resume(double m);
  bool suspended() const { return suspended_; }
  double time() const { return time_; }

 private:
  void advanceTo(double m);

  double step_;
  double time_ = 0;
  double last_ = 0;
  bool started_ = false, suspended_ = false;
};

// Monotonic milliseconds from SDL's performance counter.
double monotonicMs();

}  // namespace engine::sdl
