// Hop or bob, then comfort: a wrong object hops and rocks where it stands, the mascot comforts the child,
// the object goes back to where it stood and how large it was when it was touched, and the lesson is open
// again. The object keeps answering touches.
//
// A hop given no time (a voice that did not load) lasts one cycle of 400 ms, so it always ends.
#pragma once

#include <memory>
#include <string>

#include "class/lesson/lesson_helper.hpp"
#include "engine/display.hpp"

struct HopRules {
  double hop = 500;         // ms of the hop and rock; 0 is one cycle of 400 ms
  double comfortAt = 0;     // ms from the start to the comfort; below 0: when the hop ends
  bool homeOverComfort = true;  // back over the comfort's length; else the comfort's length, then back in 500 ms
  std::string homeKey;      // the transition table's key of the way back (appended when empty)
  bool stopBurstAtComfort = false;  // the hearts around the object stop as the comfort comes
};

class HopComfort : public LessonHelper {
 public:
  using LessonHelper::LessonHelper;
  // Runs the step on the object; the way back restores the place and scale it has now.
  void run(const std::shared_ptr<engine::DisplayObject>& o, const HopRules& rules);
  // The hop's length as the motion plug-in is given it.
  static double hopTime(double ms) { return ms > 0 ? ms : 400; }
};
