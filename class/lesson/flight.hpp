// A card's flight to a target, and what follows the judgement: the card flies (one even transition of its
// place and both scales) onto the target's centre on screen, on every screen shape; the hearts around it stop
// as it lands and the lesson judges. A right card swaps in: it goes back home unseen and the target it stood
// for is shown. A wrong card is sent back: a rest, the mascot's comfort, a pause, the flight home, and the
// lesson opens again.
#pragma once

#include <functional>
#include <memory>

#include "class/lesson/lesson_helper.hpp"

// Where an object stands in its parent: place, scales and turn.
struct Home {
  double x = 0, y = 0, xScale = 1, yScale = 1, rotation = 0;
  // The object's present place.
  static Home of(const engine::DisplayObject& o);
  // Puts the object back there at once.
  void restore(engine::DisplayObject& o) const;
  // The transition's end values that bring the object back there.
  engine::Props props() const;
};

struct FlightOptions {
  std::shared_ptr<engine::DisplayObject> target;  // the card lands on its centre on screen
  double time = 500;                              // ms of the flight
  double scale = 1;                               // the card's scale on both axes when it lands
  // Hearts started with the flight (a demonstration's, where no tap started them); none: those running go on.
  std::shared_ptr<engine::Group> burstGroup;
  double burstDelay = 0;  // with burstGroup: ms between bursts, 0 for every 200 ms
  bool stopBurstOnLanding = true;
};

// How a refused card goes home; a field set to kComfortLength lasts as long as the comfort.
struct SendBack {
  static constexpr double kComfortLength = -1;
  double rest = 0;   // ms from the landing to the comfort
  double pause = 0;  // ms from the comfort to the flight home
  double time = kComfortLength;  // ms of the flight home
};

class Flight : public LessonHelper {
 public:
  using LessonHelper::LessonHelper;

  // Flies card onto the target; onLanded runs when it is there (the hearts already stopped).
  engine::TweenId fly(const std::shared_ptr<engine::DisplayObject>& card, const FlightOptions& options,
                      std::function<void()> onLanded);
  // A right card: the card is hidden and put back home, and the target it stood for is shown.
  static void swapIn(engine::DisplayObject& card, const Home& home, engine::DisplayObject& target);
  // A wrong card: the comfort after `rest`, the flight home after `pause`, then `then` (reopening the lesson
  // when none is given).
  void sendBack(const std::shared_ptr<engine::DisplayObject>& card, const Home& home, const SendBack& how,
                std::function<void()> then = {});
  // A card landed on the target it was flown to: a right one is swapped in for the target (true), a wrong
  // one sent back as `how` says (false).
  bool settle(bool right, const std::shared_ptr<engine::DisplayObject>& card, const Home& home,
              engine::DisplayObject& target, const SendBack& how);

  // The point in the card's parent on which the card lands.
  static engine::Point landingPoint(const engine::DisplayObject& card, const engine::DisplayObject& target);
};
