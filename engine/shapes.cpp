/*
 * Draws vector shapes by turning their outlines into triangles. A closed shape gives its outline
 * in local units, the tessellator cuts it up, and the world transform is applied last, just before
 * the canvas is called. The scale on screen only sets how many points a curve gets, not its size.
 * Lines skip the fill and stroke their points directly.
 */
#include "engine/shapes.hpp"

#include <cmath>

#include "engine/canvas.hpp"
#include "engine/render/tessellate.hpp"

namespace engine {
namespace {

Bounds boxOf(const std::vector<Point>& pts) {
  if (pts.empty()) return {0, 0, 0, 0};
  Bounds b = Bounds::empty();
  for (Point p : pts) b = b.including(p);
  return b;
}

// Stage units per local unit, taken as the larger axis, so curves stay smooth on screen.
double screenScaleOf(const Affine& m) { return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d)); }

void drawTriangles(Canvas& canvas, const Affine& world, std::vector<Point> tris, Color c, double alpha) {
  if (tris.empty() || c.a * alpha <= 0) return;
  for (Point& p : tris) p = world.apply(p);
  canvas.fillTriangles(tris, c, alpha);
}

}  // namespace

void Shape::drawSelf(Canvas& canvas, const Affine& world, double alpha) const {
  std::vector<Point> out = outline(screenScaleOf(world));
  drawTriangles(canvas, world, render::fillPolygon(out), fill, alpha);
  // The stroke goes on after the fill, so its inner half covers the fill's edge; true closes the
  // outline, where Line passes false.
  if (stroke.width > 0) drawTriangles(canvas, world, render::strokeOutline(out, stroke.width, true), stroke.color, alpha);
}

std::vector<Point> Rect::outline(double screenScale) const {
  // The point count of a full circle at the radius seen on screen is split over the four corners.
  return render::roundedBoxOutline(localBox(), radius_, render::curvePoints(radius_ * screenScale) / 4);
}

std::vector<Point> Circle::outline(double screenScale) const {
  return render::ellipseOutline(localBox().centre(), r_, r_, render::curvePoints(r_ * screenScale));
}

// The box is computed from points_ after the move, which works because points_ is declared before
// box_.
Polygon::Polygon(std::vector<Point> points) : points_(std::move(points)), box_(boxOf(points_)) {}

std::vector<Point> Polygon::outline(double) const {
  Bounds b = localBox();
  std::vector<Point> out;
  out.reserve(points_.size());
  // Shifts the points so that their box's corner meets the local box's corner: with points from x
  // 10 to 30 and a local box starting at -10, the point at 30 goes to 10.
  for (Point p : points_) out.push_back({p.x - box_.xMin + b.xMin, p.y - box_.yMin + b.yMin});
  return out;
}

Line::Line(std::vector<Point> points) : points_(std::move(points)), box_(boxOf(points_)) {}

void Line::append(Point p) {
  points_.push_back(p);
  box_ = boxOf(points_);
}

void Line::drawSelf(Canvas& canvas, const Affine& world, double alpha) const {
  drawTriangles(canvas, world, render::strokeOutline(points_, stroke.width, false), stroke.color, alpha);
}

std::shared_ptr<Rect> newRect(Group* parent, double x, double y, double w, double h) {
  return newRoundedRect(parent, x, y, w, h, 0);
}

std::shared_ptr<Rect> newRoundedRect(Group* parent, double x, double y, double w, double h, double r) {
  auto o = std::make_shared<Rect>(w, h, r);
  o->setPosition(x, y);
  if (parent) parent->add(o);
  return o;
}

std::shared_ptr<Circle> newCircle(Group* parent, double x, double y, double r) {
  auto o = std::make_shared<Circle>(r);
  o->setPosition(x, y);
  if (parent) parent->add(o);
  return o;
}

std::shared_ptr<Polygon> newPolygon(Group* parent, double x, double y, std::vector<Point> points) {
  auto o = std::make_shared<Polygon>(std::move(points));
  o->setPosition(x, y);
  if (parent) parent->add(o);
  return o;
}

std::shared_ptr<Line> newLine(Group* parent, std::vector<Point> points) {
  auto o = std::make_shared<Line>(std::move(points));
  if (parent) parent->add(o);
  return o;
}

}  // namespace engine
