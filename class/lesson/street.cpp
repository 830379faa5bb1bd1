/*
 * Builds the two layers of a street, the background picture and the foreground group, halved in
 * size and placed at the caller's x.
 */
#include "class/lesson/street.hpp"

#include "class/classCreate/street.hpp"
#include "engine/picture.hpp"

std::shared_ptr<engine::DisplayObject> newStreetPicture(engine::Group& parent, const std::string& linkImage,
                                                        int number, double x, const std::string& extension) {
  auto pic = engine::newImage(&parent, linkImage + "bg_map" + std::to_string(number) + extension);
  pic->name = "street";
  pic->x = x;
  pic->y = 240;
  pic->setScale(0.5);
  return pic;
}

std::shared_ptr<engine::Group> newStreetForeground(engine::Group& parent, const StreetBackground& street,
                                                   const std::string& linkImage, double x) {
  auto fg = classCreate::createBackgroundView(street.view, street.person, linkImage);
  fg->name = "streetForeground";
  parent.add(fg);
  fg->setScale(0.5);
  fg->x = x;
  // Half the scaled height puts the top edge at y 0: a height of 960 gives 960 x 0.5 / 2 = 240.
  fg->y = fg->height() * fg->yScale / 2;
  return fg;
}
