// Show large and say: a tapped object comes to the front, grows to a point in 500 ms, says its word while it
// stays there, and goes back to its place and size in 500 ms; then the lesson is open again. The lock is up
// the whole time; there is no click and no burst, and the lesson's busy flag is not touched.
#pragma once

#include <memory>
#include <string>

#include "class/lesson/lesson_helper.hpp"
#include "engine/display.hpp"
#include "engine/geometry.hpp"

struct ShowLargeRules {
  engine::Point at{400, 240};  // where it is shown, in its parent's units
  double scale = 0.4;          // how large
  std::string folder, name;    // what it says ("numbers", "7")
};

class ShowLarge : public LessonHelper {
 public:
  using LessonHelper::LessonHelper;
  // Runs the step on the object.
  void run(const std::shared_ptr<engine::DisplayObject>& o, const ShowLargeRules& rules);
};
