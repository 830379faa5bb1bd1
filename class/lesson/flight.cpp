/*
 * Moves a card between its home and a target, and carries out what follows the judgement. The
 * target's centre is converted into the units of the card's parent, so the two may sit in
 * differently scaled groups. A lesson records a Home before fly, then passes it to settle, which
 * swaps the card in or chains rest, comfort, pause and flight home through the frame's timers.
 */
#include "class/lesson/flight.hpp"

Home Home::of(const engine::DisplayObject& o) { return {o.x, o.y, o.xScale, o.yScale, o.rotation}; }

void Home::restore(engine::DisplayObject& o) const {
  o.setPosition(x, y);
  o.setScale(xScale, yScale);
  o.rotation = rotation;
}

engine::Props Home::props() const {
  return {.x = x, .y = y, .xScale = xScale, .yScale = yScale, .rotation = rotation};
}

engine::Point Flight::landingPoint(const engine::DisplayObject& card, const engine::DisplayObject& target) {
  const engine::Point centre = screenCentre(target);
  return card.parent() ? aimInto(*card.parent(), centre) : centre;
}

engine::TweenId Flight::fly(const std::shared_ptr<engine::DisplayObject>& card, const FlightOptions& options,
                            std::function<void()> onLanded) {
  if (!card || !options.target) return {};
  if (options.burstGroup) burst(card, options.burstGroup, options.burstDelay);
  const engine::Point p = landingPoint(*card, *options.target);
  const bool stop = options.stopBurstOnLanding;
  return move(card, {.x = p.x, .y = p.y, .xScale = options.scale, .yScale = options.scale},
              {.time = options.time, .onComplete = [this, stop, onLanded = std::move(onLanded)] {
                 if (stop) stopBurst();
                 if (onLanded) onLanded();
               }},
              "transAnswer");
}

void Flight::swapIn(engine::DisplayObject& card, const Home& home, engine::DisplayObject& target) {
  card.visible = false;
  // Restored while hidden, so the jump home is not seen.
  home.restore(card);
  target.visible = true;
}

bool Flight::settle(bool right, const std::shared_ptr<engine::DisplayObject>& card, const Home& home,
                    engine::DisplayObject& target, const SendBack& how) {
  if (right) swapIn(*card, home, target);
  else sendBack(card, home, how);
  return right;
}

void Flight::sendBack(const std::shared_ptr<engine::DisplayObject>& card, const Home& home, const SendBack& how,
                      std::function<void()> then) {
  // Shared, so the copies of the nested callbacks hold one `then`; an empty one means reopen.
  auto done = std::make_shared<std::function<void()>>(std::move(then));
  std::weak_ptr<engine::DisplayObject> weak = card;
  auto comfortThenHome = [this, weak, home, how, done] {
    const double d = comfort();
    auto goHome = [this, weak, home, how, d, done] {
      auto c = weak.lock();
      if (!c) return;
      // With the default time, no pause, a rest of 300 and a comfort of 1200 ms, the flight home
      // runs from 300 to 1500 ms after the landing.
      const double time = how.time == SendBack::kComfortLength ? d : how.time;
      move(c, home.props(), {.time = time, .onComplete = [this, done] {
             if (*done) (*done)();
             else reopen();
           }},
           "transAnswer");
    };
    const double pause = how.pause == SendBack::kComfortLength ? d : how.pause;
    if (pause > 0) later(pause, goHome);
    else goHome();
  };
  if (how.rest > 0) later(how.rest, comfortThenHome);
  else comfortThenHome();
}
