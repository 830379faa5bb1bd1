// Small value types of the engine: points, boxes, colours and 2D affine transforms.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// An axis-aligned box in stage units; edges count as inside.
struct Bounds {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;

  double width() const { return xMax - xMin; }
  double height() const { return yMax - yMin; }
  Point centre() const { return {(xMin + xMax) / 2, (yMin + yMax) / 2}; }
  bool contains(Point p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  bool operator==(const Bounds&) const = default;

  // The smallest box holding both.
  Bounds united(const Bounds& o) const {
    return {std::min(xMin, o.xMin), std::min(yMin, o.yMin), std::max(xMax, o.xMax), std::max(yMax, o.yMax)};
  }
  // A box that holds nothing yet; uniting it with a box gives that box.
  static Bounds empty() {
    constexpr double inf = std::numeric_limits<double>::infinity();
    return {inf, inf, -inf, -inf};
  }
  bool isEmpty() const { return xMin > xMax || yMin > yMax; }
  Bounds including(Point p) const {
    return {std::min(xMin, p.x), std::min(yMin, p.y), std::max(xMax, p.x), std::max(yMax, p.y)};
  }
};

// A colour with channels in 0..1.
struct Color {
  double r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  // From the 0..255 values the game's tables are written in.
  static constexpr Color rgb255(double r, double g, double b, double a = 255) {
    return {r / 255.0, g / 255.0, b / 255.0, a / 255.0};
  }
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this * o: apply o first, then this.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  double determinant() const { return a * d - b * c; }
  // The exact inverse; a degenerate transform (a scale of 0) maps everything to its origin.
  Affine inverse() const {
    double det = determinant();
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // The box holding the four transformed corners of r.
  Bounds map(const Bounds& r) const {
    Bounds out = Bounds::empty();
    out = out.including(apply({r.xMin, r.yMin}));
    out = out.including(apply({r.xMax, r.yMin}));
    out = out.including(apply({r.xMin, r.yMax}));
    out = out.including(apply({r.xMax, r.yMax}));
    return out;
  }

  static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Degrees, clockwise on the y-down screen.
  static Affine rotate(double degrees) {
    if (degrees == 0) return {};
    double r = degrees * M_PI / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
};

}  // namespace engine
