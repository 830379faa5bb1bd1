// Things of a shape, shared by the shape lessons: the pictures of everyday things shaped like a circle, a
// rectangle, a square or a triangle ("images/scene/learn_<kind>/<n>.png"), the triangle that each of the four
// triangle pictures carries, and the coloured, edged shapes the lessons lay over or under such pictures.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/shapes.hpp"

namespace shapeKit {

// The picture of thing n of a kind ("circle", "rectangle", "square", "triangle").
std::string thingPicture(const std::string& kind, int n);

// The three corners of the triangle in triangle picture n (1 to 4), in the picture's own units, y downwards.
// The lessons lay the triangle with the middle of its box on the picture's centre, or above it by the lift.
const std::vector<engine::Point>& triangleCorners(int n);
// How far above its picture's centre the middle of triangle n's box lies, in the picture's own units: the
// triangle of picture 4 is drawn high in it, 10 px at the lessons' scale of 0.75.
double triangleLift(int n);

// The middle of the box around the points.
engine::Point middleOf(const std::vector<engine::Point>& points);

// The fill and the edge of a shape; the edge scales with the shape.
struct Paint {
  engine::Color fill;
  engine::Color edge{0, 0, 0, 1};
  double edgeWidth = 2;
};

// A filled circle of diameter d, a filled w x h rectangle, or a filled polygon through the points, with the
// middle on (x, y), in parent.
std::shared_ptr<engine::Circle> newCircle(engine::Group* parent, double x, double y, double d, const Paint& paint);
std::shared_ptr<engine::Rect> newRect(engine::Group* parent, double x, double y, double w, double h,
                                      const Paint& paint);
std::shared_ptr<engine::Polygon> newPolygon(engine::Group* parent, double x, double y,
                                            const std::vector<engine::Point>& points, const Paint& paint);

}  // namespace shapeKit
