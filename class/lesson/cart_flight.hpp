// Flights into the mascot's cart: an item the child takes flies, shrinking, into the cart's opening, and the
// cart keeps a small copy of it for the rest of the run.
//
// The landing point is drawn when the flight starts: the cart's centre on screen plus a whole number of
// pixels across its opening (every whole number between the opening's left and right edges, both ends
// included) and, down, the opening's lower edge less 16 / contentScaleY. The item aims at that point through
// its parent's real transform, so it lands in the opening on every screen shape.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display.hpp"
#include "engine/runtime.hpp"
#include "source/dataImage.hpp"

namespace cartFlight {

// The scale an item shrinks to on its way into the cart (the cart's own copy is drawn as large).
inline constexpr double kLandingScale = 0.11;

// Draws the landing point in the cart's opening, on the stage (the cart's centre when there is no cart).
engine::Point landingPoint();

// Flies the item in ms (linear) to the landing point, both scales going to kLandingScale; at its end the
// item is hidden, its x and y set to the landing point, and the cart keeps its copy of the catalogue item
// `name` (or, for a name the catalogue lacks, of `picture`); then landed runs. Returns the transition, for
// the lesson's table.
engine::TweenId flyIntoCart(const std::shared_ptr<engine::DisplayObject>& item, engine::Point landing,
                            const std::string& name, double ms, std::function<void()> landed = {},
                            std::optional<dataImage::CatalogueItem> picture = std::nullopt);

}  // namespace cartFlight
