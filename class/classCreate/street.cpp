#include "class/classCreate/street.hpp"

#include "class/classFunction/layout.hpp"

namespace classCreate {

std::shared_ptr<BackgroundView> createBackgroundView(const std::vector<ShopView>& views,
                                                     const std::optional<std::vector<Passerby>>& persons,
                                                     const std::string& folder) {
  auto view = std::make_shared<BackgroundView>();
  for (const ShopView& v : views) {
    const std::string stem = folder + "bg_view" + std::to_string(v.n);
    ShopFront front{engine::newImage(view.get(), stem + ".png"), engine::newImage(view.get(), stem + "_over.png")};
    front.image->setPosition(v.x, v.y);
    front.overlay->setPosition(v.x, v.y);
    front.overlay->setAlpha(0.5);
    view->image.push_back(front);
  }
  if (persons) {
    view->person.emplace();
    std::vector<std::shared_ptr<engine::DisplayObject>> depth;
    for (const Passerby& p : *persons) {
      auto picture = engine::newImage(view.get(), "images/scene/person/" + std::to_string(p.n) + ".png");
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
