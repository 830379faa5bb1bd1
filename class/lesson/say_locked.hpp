// Say while locked: a tap-to-hear object of a lesson says its word with the lock raised, and the lesson opens
// again the word's length + a margin later. No click, no hearts; nothing else of the lesson changes.
#pragma once

#include <memory>
#include <string>

#include "class/lesson/lesson_helper.hpp"

class SayLocked : public LessonHelper {
 public:
  using LessonHelper::LessonHelper;

  // Raises the lock, brings the object to the front when asked, says folder/name and reopens the lesson
  // its length + margin ms later. Returns the word's length.
  double say(const std::string& folder, const std::string& name, double margin,
             const std::shared_ptr<engine::DisplayObject>& toFront = {});
  // Makes object such a speaker: a tap on it, while the lesson is open, says folder/name.
  void add(const std::shared_ptr<engine::DisplayObject>& object, std::string folder, std::string name,
           double margin, bool toFront = false);
};
