// Sign boards with chasing lights, and the scenery of two small games. No lesson uses them.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "class/classCreate/cart.hpp"
#include "engine/display.hpp"
#include "engine/picture.hpp"
#include "engine/runtime.hpp"

namespace classCreate {

// A board picture with a light at every point of its list; a run of lit lights moves one point on per tick.
class SignBoard : public engine::Group {
 public:
  std::shared_ptr<engine::Picture> image;
  // The light pictures by point: boards 3 and 4 have an off picture under a hidden on picture at every
  // point; board 5 only on pictures (lightOff empty).
  std::vector<std::shared_ptr<engine::Picture>> lightOff, lightOn;
  std::vector<engine::Point> lightPos;
  // The repeating timer that moves the lights; it belongs to the board alone.
  engine::TimerId timerLight;

  // Starts the lights moving (a running timer is replaced).
  void startLight();
  // Stops them where they are.
  void stopLight();

  double tick = 100;  // ms between steps
  int runLength = 3;  // lights lit at once
  // The first point of the lit run, from 0; the run starts at point 1 and is first shown one point on.
  int first = 0;
};

std::shared_ptr<SignBoard> createBoard3();
std::shared_ptr<SignBoard> createBoard4();
std::shared_ptr<SignBoard> createBoard5();

// The scenery of a small game: type 1 (a log) or 2 (a car); img holds its pieces in build order.
class GameScenery : public engine::Group {
 public:
  int type = 0;
  std::vector<std::shared_ptr<engine::Picture>> img;
  // Turns pieces 2 and 3 as wheels that roll (types 1 and 2; others do nothing).
  void action(const RollOptions& options = {});
};

// Reads `type` (0 when absent); any type but 1 and 2 gives an empty group.
std::shared_ptr<GameScenery> createBackgroundGame(std::optional<int> type = std::nullopt);

}  // namespace classCreate
