// For the tests of the writing lessons: a finger that traces the figure as the lesson's own oracle says,
// stroke by stroke, or holds a stroke traced to its end without lifting.
#pragma once

#include "class/lesson/trace_lesson.hpp"
#include "tests/game/lesson_shots.hpp"

class TraceLessonTest : public SingleLessonTest {
 protected:
  // Waits until the finger may trace, then traces the whole figure; no frame runs after the lift that
  // finishes it.
  void traceByFinger() {
    for (int i = 0; i < 20; ++i) {
      auto m = awaitMove();
      ASSERT_TRUE(m);
      play(*m);
      if (!lessonEvents("traced").empty()) break;
      rt->runFrame();
    }
    ASSERT_EQ(lessonEvents("traced").size(), 1u);
  }
  // When the figure was finished by the finger.
  double tracedAt() const { return lessonEvents("traced").at(0).t; }
  // The move traced by finger 1 along its path, all but the lift.
  void holdStroke(const Move& m) {
    engine::headless::touchBegan(1, m.path[0].x, m.path[0].y);
    for (size_t i = 1; i < m.path.size(); ++i) {
      rt->runFrame();
      engine::headless::touchMoved(1, m.path[i].x, m.path[i].y);
    }
  }
};
