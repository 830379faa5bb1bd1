// The constant record that each lesson gives the lesson frame: its scene name and the few values in which
// lessons differ and that the frame itself acts on (the question's size, the solve delays, the lock and the
// idle timer on the solve, the motion clean-up, whether a demonstration counts).
//
// What a lesson's touches need is not a value here but the lesson's own code, so that no row can claim a
// rule the lesson does not keep: how the child answers is the gate the lesson puts on its objects (the tap
// gate of LessonFrame::onTap, the drag gate of LessonFrame::drags(), or a traced figure with no gate), and
// its guard (the object's flag, the busy flag, or both) is the `allowed` test it gives that gate.
#pragma once

#include <string_view>

struct LessonRow {
  std::string_view scene;  // "scene.number.choice_number"
  int fontSize = 30;      // the question's text size
  int solveChild = 2000;  // ms from the praise's end to the scene change, after the child's solve
  int solveDemo = 2000;   // the same after the demonstration
  // The child's solve lowers the lock (one the lesson raised) as the mascot begins to praise: nothing of
  // the lesson answers a touch any more, but the lesson menu does.
  bool lowerLockAfterSolve = false;
  bool stopIdleOnSolve = true;       // the child's solve stops the idle timer (else the scene changer does)
  bool removeAllOnHide = false;      // the motion plug-in's removeAll first when it begins to hide
  bool demoCounts = false;           // a demonstrated solve counts as solved
};
