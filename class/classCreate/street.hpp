// The street's foreground: the shop fronts and the passers-by of the street picture now shown, drawn by
// every lesson, the reward scene and the walk between shops over the street picture.
//
// Coordinates are those of the double-size street space (drawn at scale 0.5) of the lesson map's ShopView
// and Passerby records: a shop front is placed by its centre, a passer-by by the middle of its feet.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/picture.hpp"
#include "source/dataMap.hpp"

namespace classCreate {

// A shop front and the same front's second picture drawn over it at alpha 0.5.
struct ShopFront {
  std::shared_ptr<engine::Picture> image, overlay;
};

// The shop fronts and passers-by, centred on its position.
class BackgroundView : public engine::Group {
 public:
  // The fronts in the order of the given list.
  std::vector<ShopFront> image;
  // The passers-by in the order of the given list; only when a list was given. The one lower on the screen
  // is drawn over the one higher up.
  std::optional<std::vector<std::shared_ptr<engine::Picture>>> person;
};

// Draws the fronts from the street folder (the lesson map's linkImage, INIT.dataMap's when none is given),
// each with its overlay, then the passers-by sorted by depth.
std::shared_ptr<BackgroundView> createBackgroundView(const std::vector<ShopView>& views,
                                                     const std::optional<std::vector<Passerby>>& persons = std::nullopt,
                                                     const std::optional<std::string>& folder = std::nullopt);

}  // namespace classCreate
