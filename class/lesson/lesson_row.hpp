// The constant record that each lesson gives the lesson frame: its scene name and the few values in which
// lessons differ (how the child answers, what a touch needs, the question's size, the solve delays...).
#pragma once

#include <string_view>

// How the child answers.
enum class Input {
  tap,     // taps on objects
  drag5,   // drags; a release within 5 px of the touch-down counts as a tap
  drag10,  // drags; the same within 10 px
  trace,   // tracing a figure with the finger (no tap gate)
};

// What a touch needs besides the lowered lock.
enum class Guard { lockOnly, objectFlag, busyFlag, both };

struct LessonRow {
  std::string_view scene;  // "scene.number.choice_number"
  Input input = Input::tap;
  Guard guard = Guard::lockOnly;
  int fontSize = 30;      // the question's text size
  int solveChild = 2000;  // ms from the praise's end to the scene change, after the child's solve
  int solveDemo = 2000;   // the same after the demonstration
  bool lowerLockAfterSolve = false;  // the lesson lowers the lock while it celebrates
  bool stopIdleOnSolve = true;       // the child's solve stops the idle timer (else the scene changer does)
  bool removeAllOnHide = false;      // the motion plug-in's removeAll first when it begins to hide
  bool demoCounts = false;           // a demonstrated solve counts as solved
};
