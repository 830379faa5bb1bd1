/*
 * Turns monotonic times into engine time by adding up the gaps between calls, leaving out those
 * that fall in a suspension; the first call only sets the starting point.
 */
#include "engine/sdl/real_clock.hpp"

#include <SDL.h>

namespace engine::sdl {

void RealClock::advanceTo(double m) {
  if (!started_) {
    started_ = true;
    last_ = m;
    return;
  }
  double gap = m - last_;
  last_ = m;
  if (suspended_ || gap <= 0) return;
  time_ += gap > kLongestGap ? step_ : gap;
}

double RealClock::tick(double m) {
  advanceTo(m);
  return time_;
}

void RealClock::suspend(double m) {
  if (suspended_) return;
  advanceTo(m);
  suspended_ = true;
}

void RealClock::resume(double m) {
  if (!suspended_) return;
  // Skips the suspended time: the next gap is measured from here.
  last_ = m;
  suspended_ = false;
}

double monotonicMs() {
  static const double perMs = double(SDL_GetPerformanceFrequency()) / 1000.0;
  return double(SDL_GetPerformanceCounter()) / perMs;
}

}  // namespace engine::sdl
