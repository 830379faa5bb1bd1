#include "class/lesson/say_locked.hpp"

double SayLocked::say(const std::string& folder, const std::string& name, double margin,
                      const std::shared_ptr<engine::DisplayObject>& toFront) {
  lockTouch();
  // Not an answer: the busy flag stays as it is, but no other tap acts until the word has been said.
  setPhase(LessonPhase::busy);
  if (toFront) toFront->toFront();
  const double t = LessonHelper::say(folder, name);
  later(t + margin, [this] { reopen(); });
  return t;
}

void SayLocked::add(const std::shared_ptr<engine::DisplayObject>& object, std::string folder, std::string name,
                    double margin, bool toFront) {
  std::weak_ptr<engine::DisplayObject> weak = object;
  onTap(object, [this, weak, folder = std::move(folder), name = std::move(name), margin, toFront] {
    auto o = weak.lock();
    say(folder, name, margin, toFront ? o : nullptr);
  });
}
