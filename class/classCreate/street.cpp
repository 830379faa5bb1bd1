/*
 * Fills one group with the shop fronts first and the passers-by after them, so that people are
 * drawn over the shops, then centres the group on all of it. Both lists it returns keep the order
 * of the input.
 */
#include "class/classCreate/street.hpp"

#include "class/classFunction/layout.hpp"
#include "class/init.hpp"

namespace classCreate {

std::shared_ptr<BackgroundView> createBackgroundView(const std::vector<ShopView>& views,
                                                     const std::optional<std::vector<Passerby>>& persons,
                                                     const std::optional<std::string>& streetFolder) {
  auto view = std::make_shared<BackgroundView>();
  if (!streetFolder && !INIT.dataMap) print("classCreate: the street is drawn before the lesson map is loaded");
  // A folder passed in wins over the lesson map's.
  const std::string folder = streetFolder ? *streetFolder : INIT.dataMap ? INIT.dataMap->linkImage : std::string();
  for (const ShopView& v : views) {
    const std::string stem = folder + "bg_view" + std::to_string(v.picture);
    ShopFront front{engine::newImage(view.get(), stem + ".png"), engine::newImage(view.get(), stem + "_over.png")};
    front.image->setPosition(v.x, v.y);
    front.overlay->setPosition(v.x, v.y);
    front.overlay->setAlpha(0.5);
    view->image.push_back(front);
  }
  if (persons) {
    // An empty list given still yields a present, empty person list; only an absent one leaves it
    // unset.
    view->person.emplace();
    // A separate list for the depth sort, so person keeps the caller's order.
    std::vector<std::shared_ptr<engine::DisplayObject>> depth;
    for (const Passerby& p : *persons) {
      auto picture = engine::newImage(view.get(), "images/scene/person/" + std::to_string(p.picture) + ".png");
      // Centred on x, feet on y: the depth order goes by the centre.
      picture->setPosition(p.x, p.y - picture->height() / 2);
      view->person->push_back(picture);
      depth.push_back(picture);
    }
    classFunction::setFrontBackArrayObject(depth);
  }
  view->centreOnContent();
  return view;
}

}  // namespace classCreate
