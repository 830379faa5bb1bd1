/*
 * Holds one log and one switch, off at first, as function-local statics shared by all callers.
 */
#include "class/lesson/lesson_log.hpp"

#include "engine/runtime.hpp"

std::vector<LessonLogEntry>& lessonLog() {
  static std::vector<LessonLogEntry> log;
  return log;
}

bool& lessonLogging() {
  static bool on = false;
  return on;
}

void lessonLogAdd(const std::string& scene, const std::string& event, const std::string& detail) {
  if (!lessonLogging()) return;
  // Without a runtime there is no clock to read, so the entry's time is 0.
  double t = engine::Runtime::exists() ? engine::now() : 0;
  lessonLog().push_back({t, scene, event, detail});
}
