#include "engine/shapes.hpp"

namespace engine {

// Drawing comes with the renderer.
void Rect::drawSelf(Canvas&, const Affine&, double) const {}

std::shared_ptr<Rect> newRect(Group* parent, double x, double y, double w, double h) {
  auto r = std::make_shared<Rect>(w, h);
  r->x = x;
  r->y = y;
  if (parent) parent->add(r);
  return r;
}

}  // namespace engine
