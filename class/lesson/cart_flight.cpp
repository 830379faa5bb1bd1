/*
 * Picks a point in the cart's opening on the stage, then flies an item there and hands it to the
 * cart. The caller draws the point first and passes it in, so it stays fixed during the flight.
 */
#include "class/lesson/cart_flight.hpp"

#include "class/classCreate/cart.hpp"
#include "class/init.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "engine/random.hpp"

namespace cartFlight {

namespace {

// How far above the opening's lower edge an item lands, in content units.
constexpr double kAboveFloor = 16;

}  // namespace

engine::Point landingPoint() {
  if (!INIT.cart) return {400, 240};
  engine::Point centre = LessonFrame::screenCentre(*INIT.cart);
  engine::Bounds opening = INIT.cart->getRealBounds();
  double dx = static_cast<double>(engine::wholeBetween(opening.xMin, opening.xMax));
  // The opening's bounds are relative to the cart's centre. With centre y 200, yMax 30 and
  // contentScaleY 2, the item lands at 200 + 30 - 8 = 222.
  return {centre.x + dx, centre.y + opening.yMax - kAboveFloor / INIT.contentScaleY};
}

engine::TweenId flyIntoCart(const std::shared_ptr<engine::DisplayObject>& item, engine::Point landing,
                            const std::string& name, double ms, std::function<void()> landed,
                            std::optional<dataImage::CatalogueItem> picture) {
  // Without an item nothing flies and landed never runs.
  if (!item) return {};
  engine::Point to = item->parent() ? LessonFrame::aimInto(*item->parent(), landing) : landing;
  std::weak_ptr<engine::DisplayObject> weak = item;
  return engine::tween(item, {.x = to.x, .y = to.y, .xScale = kLandingScale, .yScale = kLandingScale},
                       {.time = ms, .onComplete = [weak, landing, name, landed = std::move(landed), picture] {
                          // If the item is gone by the end of the flight, the cart gets nothing
                          // and landed is skipped.
                          auto o = weak.lock();
                          if (!o) return;
                          o->visible = false;
                          o->setPosition(landing.x, landing.y);
                          if (INIT.cart) INIT.cart->addItem(*o, name, picture);
                          if (landed) landed();
                        }});
}

}  // namespace cartFlight
