/*
 * Computes triangle lists and outlines with plain geometry and no drawing calls. Outlines from
 * ellipseOutline and roundedBoxOutline can go straight into fillPolygon or strokeOutline, which
 * return three points per triangle. No state is kept between calls.
 */
#include "engine/render/tessellate.hpp"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// Twice the signed area of triangle o, a, b: positive when the turn has the same sense as a
// positive signedArea, zero when the points lie on one line.
double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

double signedArea(const std::vector<Point>& p) {
  double a = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
  return a / 2;
}

bool insideTriangle(Point p, Point a, Point b, Point c) {
  // For a counter-clockwise (positive area) triangle; edges count as inside.
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

}  // namespace

std::vector<Point> fillPolygon(const std::vector<Point>& outline) {
  std::vector<Point> tris;
  if (outline.size() < 3) return tris;
  std::vector<Point> p = outline;
  // The ear test below takes a positive turn as convex, so the winding must be positive first.
  if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
  // Ear clipping: cut off a convex corner holding no other point, until a triangle is left.
  std::vector<size_t> idx(p.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  size_t guard = 0;
  while (idx.size() > 3 && guard < 4 * outline.size() * outline.size()) {
    ++guard;
    bool cut = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      size_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      Point a = p[ia], b = p[ib], c = p[ic];
      double turn = cross(a, b, c);
      if (turn < 0) continue;  // a reflex corner is no ear
      bool empty = true;
      // A zero turn is a point on a straight line or a repeated one. It skips the inside test and
      // is cut without a triangle, since it covers no area.
      if (turn > 0)
        for (size_t j : idx)
          if (j != ia && j != ib && j != ic && insideTriangle(p[j], a, b, c)) {
            empty = false;
            break;
          }
      if (!empty) continue;
      if (turn > 0) tris.insert(tris.end(), {a, b, c});
      idx.erase(idx.begin() + std::ptrdiff_t(i));
      cut = true;
      break;
    }
    if (!cut) {
      // A crossing outline has no ear left: close what remains as a fan.
      for (size_t i = 1; i + 1 < idx.size(); ++i) tris.insert(tris.end(), {p[idx[0]], p[idx[i]], p[idx[i + 1]]});
      return tris;
    }
  }
  if (idx.size() == 3) tris.insert(tris.end(), {p[idx[0]], p[idx[1]], p[idx[2]]});
  return tris;
}

std::vector<Point> strokeOutline(const std::vector<Point>& in, double width, bool closed) {
  std::vector<Point> tris;
  // Drop repeated points: they have no direction.
  std::vector<Point> p;
  for (Point q : in)
    if (p.empty() || std::hypot(q.x - p.back().x, q.y - p.back().y) > 1e-9) p.push_back(q);
  // A closed outline that repeats its first point at the end would get a closing segment of no
  // length, and dir would divide by zero.
  if (closed && p.size() > 2 && std::hypot(p.front().x - p.back().x, p.front().y - p.back().y) <= 1e-9) p.pop_back();
  if (p.size() < 2 || width <= 0) return tris;
  const double half = width / 2, miterLimit = 4;
  size_t n = p.size();
  auto dir = [&](size_t a, size_t b) {
    double dx = p[b].x - p[a].x, dy = p[b].y - p[a].y, l = std::hypot(dx, dy);
    return Point{dx / l, dy / l};
  };
  // The left and right edge points at each outline point.
  std::vector<Point> left(n), right(n);
  for (size_t i = 0; i < n; ++i) {
    bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
    // An open end has one neighbour only, so it borrows that segment's direction and gets a square
    // end.
    Point din = hasPrev ? dir((i + n - 1) % n, i) : dir(i, i + 1);
    Point dout = hasNext ? dir(i, (i + 1) % n) : din;
    Point nin{-din.y, din.x}, nout{-dout.y, dout.x};
    Point m{nin.x + nout.x, nin.y + nout.y};
    double ml = std::hypot(m.x, m.y);
    double scale;
    if (ml < 1e-9) {
      m = nout;  // a full turn back
      scale = half;
    } else {
      m = {m.x / ml, m.y / ml};
      double cosHalf = m.x * nout.x + m.y * nout.y;
      // The edge point moves out along the mitre by half / cosHalf. At a right angle with width 10
      // that is 5 / 0.707 = 7.07; the floor of 1/4 on cosHalf keeps a very sharp corner from going
      // beyond 20.
      scale = half / std::max(cosHalf, 1.0 / miterLimit);
    }
    left[i] = {p[i].x + m.x * scale, p[i].y + m.y * scale};
    right[i] = {p[i].x - m.x * scale, p[i].y - m.y * scale};
  }
  size_t segments = closed ? n : n - 1;
  for (size_t s = 0; s < segments; ++s) {
    size_t a = s, b = (s + 1) % n;
    tris.insert(tris.end(), {left[a], left[b], right[b], left[a], right[b], right[a]});
  }
  return tris;
}

std::vector<Point> ellipseOutline(Point c, double rx, double ry, int n) {
  std::vector<Point> out;
  n = std::max(n, 3);
  out.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    double t = 2 * M_PI * i / n;
    out.push_back({c.x + rx * std::cos(t), c.y + ry * std::sin(t)});
  }
  return out;
}

std::vector<Point> roundedBoxOutline(const Bounds& b, double r, int k) {
  // Once r is half the shorter side, neighbouring arcs meet; a larger one would make them overlap.
  r = std::clamp(r, 0.0, std::min(b.width(), b.height()) / 2);
  if (r <= 0) return {{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}};
  k = std::max(k, 2);
  std::vector<Point> out;
  // Corner centres clockwise on screen from the top-left, each swept a quarter turn.
  const Point centres[4] = {{b.xMin + r, b.yMin + r}, {b.xMax - r, b.yMin + r}, {b.xMax - r, b.yMax - r},
                            {b.xMin + r, b.yMax - r}};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= k; ++i) {
      // Corner c starts at 180 degrees plus c quarter turns. Both ends of the sweep are included,
      // so each corner gives k + 1 points, and the straight sides arise between one corner's last
      // point and the next one's first.
      double t = M_PI + (c + double(i) / k) * M_PI / 2;
      out.push_back({centres[c].x + r * std::cos(t), centres[c].y + r * std::sin(t)});
    }
  return out;
}

// About one point per 4 units of circumference: radius 50 gives 314 / 4, rounded up to 79, while
// radius 5 would give 8 and is raised to 12.
int curvePoints(double screenRadius) { return std::clamp(int(std::ceil(2 * M_PI * screenRadius / 4)), 12, 128); }

}  // namespace engine::render
