// A small helper of the object factory: a picture put into a group with its centre on a point.
#pragma once

#include <memory>
#include <string>

#include "engine/picture.hpp"

namespace classCreate {

// The picture at its natural size inside g, centred on p.
inline std::shared_ptr<engine::Picture> pictureAt(engine::Group* g, const std::string& path, engine::Point p) {
  auto pic = engine::newImage(g, path);
  pic->setPosition(p.x, p.y);
  return pic;
}

}  // namespace classCreate
