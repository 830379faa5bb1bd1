// Turns outlines into triangles for drawing: filled polygons (convex or not), strokes along an outline,
// and the outlines of ellipses and rounded rectangles.
#pragma once

#include <vector>

#include "engine/geometry.hpp"

namespace engine::render {

// Triangles (three points each) covering a simple polygon of either winding; holes and self-crossings
// are not supported (a crossing polygon gives some cover, never a crash).
std::vector<Point> fillPolygon(const std::vector<Point>& outline);
// Triangles of a band of the given width centred on the outline, mitred at its corners (a corner sharper
// than the miter limit is cut off). Closed joins the last point to the first.
std::vector<Point> strokeOutline(const std::vector<Point>& outline, double width, bool closed);
// The outline of an ellipse about c with radii rx, ry, in n points.
std::vector<Point> ellipseOutline(Point c, double rx, double ry, int n);
// The outline of a box with corners rounded by radius r (clamped to half the shorter side).
std::vector<Point> roundedBoxOutline(const Bounds& box, double r, int pointsPerCorner);
// How many points make a smooth curve of this radius on screen.
int curvePoints(double screenRadius);

}  // namespace engine::render
