/*
 * Supplies picture paths, triangle geometry and painted shapes to the lessons. The three shape
 * makers create the engine's shape and pass it through painted, so fill, edge and edge width are
 * set in one place.
 */
#include "scene/shape/shape_kit.hpp"

#include <algorithm>
#include <array>

namespace shapeKit {

std::string thingPicture(const std::string& kind, int n) {
  return "images/scene/learn_" + kind + "/" + std::to_string(n) + ".png";
}

// Numbers outside 1 to 4 are clamped: 0 gives triangle 1 and 9 gives triangle 4. The table is
// static, so the returned reference stays valid.
const std::vector<engine::Point>& triangleCorners(int n) {
  static const std::array<std::vector<engine::Point>, 4> corners{{
      {{-145, 132.5}, {145, -132.5}, {145, 132.5}},
      {{-145, -145}, {145, -145}, {0, 145}},
      {{-89, -144}, {85, 133}, {-89, 133}},
      {{4, -145}, {135, 115}, {-134, 121}},
  }};
  return corners.at(static_cast<size_t>(std::clamp(n, 1, 4) - 1));
}

double triangleLift(int n) { return n == 4 ? 40.0 / 3 : 0; }

// This is the middle of the extremes, not the mean of the corners: triangle 3 gives (-2, -5.5). No
// points give (0, 0).
engine::Point middleOf(const std::vector<engine::Point>& points) {
  if (points.empty()) return {0, 0};
  double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const auto& p : points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {(x0 + x1) / 2, (y0 + y1) / 2};
}

namespace {

// A template, so callers get back the concrete shape type they passed in.
template <class S>
std::shared_ptr<S> painted(std::shared_ptr<S> s, const Paint& paint) {
  s->setFillColor(paint.fill);
  s->setStrokeColor(paint.edge);
  s->setStrokeWidth(paint.edgeWidth);
  return s;
}

}  // namespace

std::shared_ptr<engine::Circle> newCircle(engine::Group* parent, double x, double y, double d, const Paint& paint) {
  return painted(engine::newCircle(parent, x, y, d / 2), paint);
}

std::shared_ptr<engine::Rect> newRect(engine::Group* parent, double x, double y, double w, double h,
                                      const Paint& paint) {
  return painted(engine::newRect(parent, x, y, w, h), paint);
}

std::shared_ptr<engine::Polygon> newPolygon(engine::Group* parent, double x, double y,
                                            const std::vector<engine::Point>& points, const Paint& paint) {
  return painted(engine::newPolygon(parent, x, y, points), paint);
}

}  // namespace shapeKit
