// Vector shapes: rectangles (optionally rounded), circles, polygons and lines, with fill and stroke.
#pragma once

#include <vector>

#include "engine/display.hpp"

namespace engine {

// The stroke is centred on the edge and scales with the object; it does not count in the bounds.
struct Stroke {
  double width = 0;
  Color color{0, 0, 0, 1};
};

class Rect : public Leaf {
 public:
  Rect(double w, double h, double cornerRadius = 0) : w_(w), h_(h), radius_(cornerRadius) {}
  Kind kind() const override { return Kind::rect; }
  double width() const override { return w_; }
  double height() const override { return h_; }
  void setSize(double w, double h) override { w_ = w; h_ = h; }
  double cornerRadius() const { return radius_; }
  Stroke stroke;

 protected:
  void drawSelf(Canvas& canvas, const Affine& world, double alpha) const override;

 private:
  double w_, h_, radius_;
};

// Makes a rectangle, optionally inside a parent, centred on (x, y).
std::shared_ptr<Rect> newRect(Group* parent, double x, double y, double w, double h);

}  // namespace engine
