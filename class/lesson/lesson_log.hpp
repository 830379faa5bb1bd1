// What the lesson frame did, in order: phases, the lock, clicks, bursts, praise and comfort with their
// lengths, the count and the scene change. Tests read it to check a lesson's timeline without knowing its
// insides.
#pragma once

#include <string>
#include <vector>

struct LessonLogEntry {
  double t = 0;
  std::string scene;
  std::string event;  // "phase", "lock", "click", "burst", "burstStop", "praise", "comfort", "count", "gotoScene"
  std::string detail; // the phase's name, "shown"/"hidden", a length in ms...
};

// The run's log (kept while logging is on: tests and the headless run turn it on).
std::vector<LessonLogEntry>& lessonLog();
bool& lessonLogging();
void lessonLogAdd(const std::string& scene, const std::string& event, const std::string& detail = {});
