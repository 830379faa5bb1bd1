// Vector shapes: rectangles (optionally rounded), circles, polygons and lines, with fill and stroke.
//
// Index: Stroke · Rect · Circle · Polygon · Line · makers.
//
// The stroke is centred on the edge and scales with the object, unevenly where the scales differ; it does
// not count in the bounds. The fill colour is DisplayObject::fill.
#pragma once

#include <vector>

#include "engine/display.hpp"

namespace engine {

struct Stroke {
  double width = 0;
  Color color{0, 0, 0, 1};
};

// A shape that draws a closed outline, filled and stroked.
class Shape : public Leaf {
 public:
  Stroke stroke;
  void setStrokeColor(Color c) { stroke.color = c; }
  void setStrokeWidth(double w) { stroke.width = w; }

 protected:
  void drawSelf(Canvas& canvas, const Affine& world, double alpha) const override;
  // The outline in local units; screenScale is how many stage units one local unit spans, for curves.
  virtual std::vector<Point> outline(double screenScale) const = 0;
};

class Rect : public Shape {
 public:
  Rect(double w, double h, double cornerRadius = 0) : w_(w), h_(h), radius_(cornerRadius) {}
  Kind kind() const override { return Kind::rect; }
  double width() const override { return w_; }
  double height() const override { return h_; }
  void setSize(double w, double h) override {
    w_ = w;
    h_ = h;
  }
  double cornerRadius() const { return radius_; }

 protected:
  std::vector<Point> outline(double screenScale) const override;

 private:
  double w_, h_, radius_;
};

class Circle : public Shape {
 public:
  explicit Circle(double radius) : r_(radius) {}
  Kind kind() const override { return Kind::circle; }
  double width() const override { return 2 * r_; }
  double height() const override { return 2 * r_; }
  double radius() const { return r_; }
  void setRadius(double r) { r_ = r; }

 protected:
  std::vector<Point> outline(double screenScale) const override;

 private:
  double r_;
};

// A polygon through its points, placed by the middle of the points' bounding box (with the default anchor)
// and scaled and turned about it.
class Polygon : public Shape {
 public:
  explicit Polygon(std::vector<Point> points);
  Kind kind() const override { return Kind::polygon; }
  double width() const override { return box_.width(); }
  double height() const override { return box_.height(); }
  const std::vector<Point>& points() const { return points_; }

 protected:
  std::vector<Point> outline(double screenScale) const override;

 private:
  std::vector<Point> points_;
  Bounds box_;
};

// An open polyline through its points, in its own units about its origin (x, y). It has a stroke only:
// 1 unit wide and white unless set.
class Line : public DisplayObject {
 public:
  explicit Line(std::vector<Point> points);
  Kind kind() const override { return Kind::line; }
  double width() const override { return box_.width(); }
  double height() const override { return box_.height(); }
  Bounds localBox() const override { return box_; }
  const std::vector<Point>& points() const { return points_; }
  // Adds a point at the end.
  void append(Point p);
  Stroke stroke{1, {1, 1, 1, 1}};
  void setStrokeColor(Color c) { stroke.color = c; }
  void setStrokeWidth(double w) { stroke.width = w; }

 protected:
  void drawSelf(Canvas& canvas, const Affine& world, double alpha) const override;

 private:
  std::vector<Point> points_;
  Bounds box_;
};

// Makes a rectangle, optionally inside a parent, centred on (x, y).
std::shared_ptr<Rect> newRect(Group* parent, double x, double y, double w, double h);
// A rectangle with corners rounded by radius r, centred on (x, y).
std::shared_ptr<Rect> newRoundedRect(Group* parent, double x, double y, double w, double h, double r);
// A circle of radius r centred on (x, y).
std::shared_ptr<Circle> newCircle(Group* parent, double x, double y, double r);
// A polygon whose bounding box's middle lies on (x, y).
std::shared_ptr<Polygon> newPolygon(Group* parent, double x, double y, std::vector<Point> points);
// A line through points given in the parent's units.
std::shared_ptr<Line> newLine(Group* parent, std::vector<Point> points);

}  // namespace engine
