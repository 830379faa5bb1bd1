// Drags with a tap fallback: objects the child drags onto a target, or simply taps.
//
// A touch-down acts at once: the lock goes up and the lesson is Holding; the object takes the touch, keeps
// the finger's offset and remembers where it stood and how large it was; the click plays, the lesson's own
// touch-down step runs (a voice), hearts burst from it, and it moves to the top of the front group at the
// same place on screen (so a shelf's bounds no longer include it). It then follows the finger, to where it
// is lifted. A release within the radius of the touch-down point on both axes (edges included, however far
// the finger wandered in between) is a tap; any other release is a drop, which the lesson judges by the
// object's centre on screen.
// A system cancel stops the hearts and opens the lesson again, the object left where it was let go.
//
// When the idle demonstration begins while a drag is held, the drag ends as a cancel: the hearts stop, the
// rest of that touch is dropped, and the object glides back to its touch-down place and scale in 500 ms
// (a demonstration flight of it takes over).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "class/lesson/flight.hpp"
#include "class/lesson/lesson_helper.hpp"
#include "engine/display.hpp"

// How one object is dragged.
struct DragRules {
  double radius = 5;                          // a release this close to the touch-down (each axis) is a tap
  std::shared_ptr<engine::Group> front;       // the group the object is held in (its own parent when none)
  std::shared_ptr<engine::Group> burstGroup;  // where its hearts fly; none: no hearts
  double burstDelay = 500;                    // ms between bursts (0: every 200 ms)
  std::function<bool()> allowed;              // the lesson's own guard, tested at the touch-down
  std::function<void()> onDown;               // the lesson's step at the touch-down (its voice)
  std::function<void()> onTap;                // a release within the radius
  std::function<void(engine::Point centre)> onDrop;  // any other release, with the object's centre on screen
};

class DragGate : public LessonHelper {
 public:
  using LessonHelper::LessonHelper;

  // Makes the object draggable by the rules (replacing any touch listener it had).
  void add(const std::shared_ptr<engine::DisplayObject>& o, DragRules rules);

  // Where an object stood and how large it was at its last touch-down, in its parent's units then (the front
  // group's); nothing before its first touch-down.
  std::optional<Home> home(const engine::DisplayObject& o) const;
  // The object glides back to its touch-down place and scale in ms (linear); then done runs.
  void sendHome(const std::shared_ptr<engine::DisplayObject>& o, double ms, std::function<void()> done = {});
  // A refused drop: the mascot comforts, the object glides home over the comfort's length, the lesson opens.
  void refuse(const std::shared_ptr<engine::DisplayObject>& o);

  // Whether a drag is held now.
  bool holding() const { return held_.has_value(); }
  // Ends the held drag as a cancel: hearts stopped, the rest of its touch dropped, home in 500 ms.
  void cancelHeld();

  // Whether the stage point lies inside the target's on-screen box widened by margin on every side (edges in).
  static bool over(engine::Point stagePoint, const engine::DisplayObject& target, double margin = 0);
  // Moves the object to the top of the group, keeping its place and size on screen (a placed object handed
  // over to the group it now belongs to).
  static void moveInto(engine::DisplayObject& o, const std::shared_ptr<engine::Group>& group);
  // A finger's way from one stage point to another in equal steps, both ends included (the test oracles'
  // drags).
  static std::vector<engine::Point> path(engine::Point from, engine::Point to, int steps = 6);

 private:
  struct Entry {
    std::weak_ptr<engine::DisplayObject> object;
    DragRules rules;
    std::optional<Home> home;
  };
  struct Held {
    uint64_t serial;
    int touch;
    engine::Point down;    // the finger at the touch-down
    engine::Point offset;  // the object's reference point on the stage minus the finger
  };
  void touched(const std::shared_ptr<engine::DisplayObject>& self, const engine::TouchEvent& e);
  void began(const std::shared_ptr<engine::DisplayObject>& self, Entry& entry, const engine::TouchEvent& e);
  // The held object to the finger, keeping the offset of the touch-down.
  void follow(engine::DisplayObject& self, const engine::TouchEvent& e);

  std::unordered_map<uint64_t, Entry> entries_;
  std::optional<Held> held_;
};
