// "scene.elevator", a scene sketch that no screen opens: a lift cabin behind the glass front of its shaft
// rides up by a screen height, comes back, rides down by a screen height and comes back, over and over. It
// asks nothing and answers no touch (the mascot and the lesson menu above it keep their own). It is opened by
// its name, and left through the lesson menu.
#pragma once

#include <memory>

#include "class/classFunction/handle_table.hpp"
#include "engine/picture.hpp"
#include "engine/scene.hpp"

namespace classEffect {
class Emitter;
}

class ElevatorScene : public engine::Scene {
 public:
  static constexpr const char* kName = "scene.elevator";
  // One leg of the ride: from one height of the cabin to the next, in kLegTime ms with an overshoot.
  static constexpr double kLegTime = 3000;
  static constexpr double kLegs[4][2]{{0, -480}, {-480, 0}, {0, 480}, {480, 0}};

  ~ElevatorScene() override;
  void create(const std::any& params) override;
  void show(engine::ScenePhase phase) override;
  void hide(engine::ScenePhase phase) override;

  std::shared_ptr<engine::Picture> background, cabin, glass;
  std::shared_ptr<engine::Group> cabinGroup;  // moves; the cabin rides in it
  std::shared_ptr<classEffect::Emitter> emitter;
  int leg = 0;  // the leg running now, 0 to 3

 private:
  void ride(int next);

  classFunction::TimerTable timers;
  classFunction::TransitionTable transitions;
  classFunction::AudioTable sounds;
};
