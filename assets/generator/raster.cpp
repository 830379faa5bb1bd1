/*
 * Turns vector shapes into antialiased pixels, then combines, filters and saves the pictures, on
 * float canvases whose colours are stored multiplied by their alpha. A shape is gathered as
 * polygons, solid pieces wound positive and holes negative. Filling adds the signed area of each
 * polygon edge to a buffer, and the running sum along a row gives the coverage that scales the
 * paint before it is blended over what is there. Resizing, blurring and compositing work on the
 * premultiplied values directly; colours are divided by alpha only when they are read out,
 * recoloured or written as bytes.
 */
#include "assets/generator/raster.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace gen {

namespace {
constexpr double kPi = 3.14159265358979323846;

// The shoelace sum over all edges, the last one joining back to the first point. The unit square
// (0,0), (1,0), (1,1), (0,1) gives +1; the same points in reverse give -1.
double signedArea(const std::vector<Pt>& p) {
  double s = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const Pt& a = p[i];
    const Pt& b = p[(i + 1) % n];
    s += a.x * b.y - b.x * a.y;
  }
  return s / 2;
}

// Solid pieces are wound with a positive area (clockwise on the y-down picture).
void windSolid(std::vector<Pt>& p) {
  if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
}

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Adds the signed area one edge sweeps in each pixel of a row-major accumulation buffer.
void accumulate(std::vector<float>& acc, int stride, int rows, Pt p0, Pt p1) {
  // Each row has two cells more than it has pixels. An edge lying on the right border, x = xMax,
  // still writes to cells xMax and xMax + 1, so both must exist.
  const double xMax = stride - 2;
  if (std::abs(p0.y - p1.y) <= 1e-12) return;
  double dir = 1;
  if (p0.y > p1.y) {
    std::swap(p0, p1);
    dir = -1;
  }
  double dxdy = (p1.x - p0.x) / (p1.y - p0.y);
  double x = p0.x;
  int y0 = static_cast<int>(std::max(0.0, std::floor(p0.y)));
  // An edge that starts above the buffer is moved along its slope to y = 0, so the first row
  // begins at the right x.
  if (p0.y < 0) x -= p0.y * dxdy;
  int yEnd = std::min(rows, static_cast<int>(std::ceil(p1.y)));
  for (int y = y0; y < yEnd; ++y) {
    size_t ls = static_cast<size_t>(y) * stride;
    double dy = std::min(y + 1.0, p1.y) - std::max(static_cast<double>(y), p0.y);
    double xnext = std::clamp(x + dxdy * dy, 0.0, xMax);  // rounding never leaves the buffer
    x = std::clamp(x, 0.0, xMax);
    double d = dy * dir;
    double xa = std::min(x, xnext), xb = std::max(x, xnext);
    double x0floor = std::floor(xa);
    int x0i = static_cast<int>(x0floor);
    double x1ceil = std::ceil(xb);
    int x1i = static_cast<int>(x1ceil);
    // Within one pixel column the edge's height d is shared between that cell and the next by its
    // mean x. A full-height edge at x = 2.25 adds 0.75 to cell 2 and 0.25 to cell 3, so the
    // running sum reads 0.75 in pixel 2 and 1 from there on.
    if (x1i <= x0i + 1) {
      double xmf = 0.5 * (x + xnext) - x0floor;
      acc[ls + x0i] += static_cast<float>(d - d * xmf);
      acc[ls + x0i + 1] += static_cast<float>(d * xmf);
    } else {
      // An edge crossing several columns adds a triangle at each end and equal steps of s between.
      // From x = 0.5 to 2.5 over a full row the cells get 0.0625, 0.4375, 0.4375 and 0.0625, which
      // sum to 1. The shares must total d, or the error would smear over the rest of the row.
      double s = 1.0 / (xb - xa);
      double x0f = xa - x0floor;
      double a0 = 0.5 * s * (1 - x0f) * (1 - x0f);
      double x1f = xb - x1ceil + 1;
      double am = 0.5 * s * x1f * x1f;
      acc[ls + x0i] += static_cast<float>(d * a0);
      if (x1i == x0i + 2) {
        acc[ls + x0i + 1] += static_cast<float>(d * (1 - a0 - am));
      } else {
        double a1 = s * (1.5 - x0f);
        acc[ls + x0i + 1] += static_cast<float>(d * (a1 - a0));
        for (int xi = x0i + 2; xi < x1i - 1; ++xi) acc[ls + xi] += static_cast<float>(d * s);
        double a2 = a1 + (x1i - x0i - 3) * s;
        acc[ls + x1i - 1] += static_cast<float>(d * (1 - a2 - am));
      }
      acc[ls + x1i] += static_cast<float>(d * am);
    }
    x = xnext;
  }
}

// Splits the edge where it leaves 0..w across and clamps the outside parts onto the border, where they
// still count for every pixel to their right.
void accumulateClipped(std::vector<float>& acc, int stride, int w, int rows, Pt a, Pt b) {
  double ts[4] = {0, 1, 0, 0};
  int n = 2;
  // With w = 10, an edge from x = -5 to x = 15 is cut at t = 0.25 and 0.75. Its outer quarters
  // become vertical edges at 0 and 10, and only the middle half stays slanted. An end exactly on a
  // border makes no cut.
  for (double edge : {0.0, static_cast<double>(w)}) {
    if ((a.x - edge) * (b.x - edge) < 0) ts[n++] = (edge - a.x) / (b.x - a.x);
  }
  for (int i = 1; i < n; ++i)  // at most four values
    for (int j = i; j > 0 && ts[j] < ts[j - 1]; --j) std::swap(ts[j], ts[j - 1]);
  auto at = [&](double t) {
    Pt p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    p.x = std::clamp(p.x, 0.0, static_cast<double>(w));
    return p;
  };
  for (int i = 0; i + 1 < n; ++i) accumulate(acc, stride, rows, at(ts[i]), at(ts[i + 1]));
}

// A 1D resampling weight table: for each output sample, the source taps and their weights.
struct Taps {
  std::vector<int> start, count;
  std::vector<float> weights;  // count[i] weights from offset[i]
  std::vector<size_t> offset;
};

Taps makeTaps(int srcN, int dstN) {
  Taps t;
  double scale = static_cast<double>(dstN) / srcN;
  double support = scale < 1 ? 1.0 / scale : 1.0;  // a tent widened when shrinking
  for (int i = 0; i < dstN; ++i) {
    // Sample centres lie at half pixels. Going from 4 samples to 2, output 0 has its centre at 0.5
    // and a support of 2, so taps 0, 1 and 2 weigh 0.75, 0.75 and 0.25 before they are divided by
    // their sum, 1.75. That division keeps the brightness even at the borders, where taps are cut
    // off.
    double centre = (i + 0.5) / scale - 0.5;
    int lo = static_cast<int>(std::floor(centre - support)) + 1;
    int hi = static_cast<int>(std::ceil(centre + support)) - 1;
    lo = std::max(lo, 0);
    hi = std::min(hi, srcN - 1);
    t.start.push_back(lo);
    t.offset.push_back(t.weights.size());
    double sum = 0;
    std::vector<double> w;
    for (int j = lo; j <= hi; ++j) {
      double v = std::max(0.0, 1.0 - std::abs(j - centre) / support);
      w.push_back(v);
      sum += v;
    }
    // With no usable weight the nearest source sample is taken whole, so the division below never
    // has a zero sum and every output has at least one tap.
    if (sum <= 0) {
      w.assign(1, 1.0);
      sum = 1;
      t.start.back() = std::clamp(static_cast<int>(std::lround(centre)), 0, srcN - 1);
    }
    for (double v : w) t.weights.push_back(static_cast<float>(v / sum));
    t.count.push_back(static_cast<int>(w.size()));
  }
  return t;
}

}  // namespace

// ---- colours and paints ----

Rgba Rgba::hex(uint32_t rgb, float alpha) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}

Rgba Rgba::mix(const Rgba& o, float t) const {
  return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

// The target takes this colour's own alpha, so only the channels move: 0.12 goes 12% of the way to
// white, -0.1 goes 10% of the way to black.
Rgba Rgba::shade(float t) const {
  return t >= 0 ? mix({1, 1, 1, a}, t) : mix({0, 0, 0, a}, -t);
}

Paint Paint::linear(Pt from, Rgba a, Pt to, Rgba b) {
  Paint p;
  p.kind = Kind::linear;
  p.p0 = from;
  p.p1 = to;
  p.c0 = a;
  p.c1 = b;
  return p;
}

Paint Paint::radial(Pt centre, double radius, Rgba inner, Rgba outer) {
  Paint p;
  p.kind = Kind::radial;
  p.p0 = centre;
  p.radius = radius;
  p.c0 = inner;
  p.c1 = outer;
  return p;
}

Rgba Paint::at(double x, double y) const {
  switch (kind) {
    case Kind::solid:
      return c0;
    case Kind::linear: {
      double dx = p1.x - p0.x, dy = p1.y - p0.y;
      double len2 = dx * dx + dy * dy;
      // The point is projected onto the line from p0 to p1. From (0,0) to (100,0), any point with
      // x = 25 gives t = 0.25. Beyond the ends the end colours continue, and coinciding ends give
      // c0.
      double t = len2 > 0 ? ((x - p0.x) * dx + (y - p0.y) * dy) / len2 : 0;
      return c0.mix(c1, clamp01(static_cast<float>(t)));
    }
    case Kind::radial: {
      double t = radius > 0 ? std::hypot(x - p0.x, y - p0.y) / radius : 0;
      return c0.mix(c1, clamp01(static_cast<float>(t)));
    }
  }
  return c0;
}

// The order matters: the result applies this transform first and o to its outcome.
Xform Xform::then(const Xform& o) const {
  return {o.a * a + o.c * b, o.b * a + o.d * b, o.a * c + o.c * d, o.b * c + o.d * d, o.a * tx + o.c * ty + o.tx,
          o.b * tx + o.d * ty + o.ty};
}

// The centre is moved to the origin, turned there and moved back. Positive angles turn clockwise
// on the y-down picture.
Xform Xform::rotate(double degrees, double cx, double cy) {
  double r = degrees * kPi / 180;
  double cs = std::cos(r), sn = std::sin(r);
  Xform m{cs, sn, -sn, cs, 0, 0};
  return translate(-cx, -cy).then(m).then(translate(cx, cy));
}

// ---- paths ----

void Path::closeOpen() {
  // Fewer than three points enclose nothing, so such a piece is dropped. A longer one gets its
  // winding only here, which is why the methods that add, reverse or transform whole pieces call
  // this first.
  if (open_ && !polys.empty()) {
    if (polys.back().size() < 3) polys.pop_back();
    else windSolid(polys.back());
  }
  open_ = false;
}

Path& Path::moveTo(double x, double y) {
  closeOpen();
  polys.push_back({{x, y}});
  open_ = true;
  return *this;
}

Path& Path::lineTo(double x, double y) {
  // Without an open piece the point starts a new one, so a finished polygon is never extended by
  // accident.
  if (!open_) return moveTo(x, y);
  polys.back().push_back({x, y});
  return *this;
}

Path& Path::quadTo(double cx, double cy, double x, double y) {
  Pt p0 = polys.empty() ? Pt{} : polys.back().back();
  // One straight step for about every 3 px of the control legs, held to 4..64: two legs of 30 px
  // give 20 steps. The start point is already in the piece, so sampling begins at i = 1.
  int n = std::clamp(static_cast<int>((std::hypot(cx - p0.x, cy - p0.y) + std::hypot(x - cx, y - cy)) / 3), 4, 64);
  for (int i = 1; i <= n; ++i) {
    double t = static_cast<double>(i) / n, u = 1 - t;
    lineTo(u * u * p0.x + 2 * u * t * cx + t * t * x, u * u * p0.y + 2 * u * t * cy + t * t * y);
  }
  return *this;
}

Path& Path::cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  Pt p0 = polys.empty() ? Pt{} : polys.back().back();
  double len = std::hypot(c1x - p0.x, c1y - p0.y) + std::hypot(c2x - c1x, c2y - c1y) + std::hypot(x - c2x, y - c2y);
  int n = std::clamp(static_cast<int>(len / 3), 6, 96);
  for (int i = 1; i <= n; ++i) {
    double t = static_cast<double>(i) / n, u = 1 - t;
    // The four weights of the cubic curve always sum to 1, and at t = 1 only d is left, so the
    // last step lands on (x, y).
    double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    lineTo(a * p0.x + b * c1x + c * c2x + d * x, a * p0.y + b * c1y + c * c2y + d * y);
  }
  return *this;
}

// The points may come in either direction, since winding is made uniform here. Fewer than three
// points add nothing, yet an open piece is still closed.
Path& Path::polygon(const std::vector<Pt>& pts) {
  closeOpen();
  if (pts.size() < 3) return *this;
  polys.push_back(pts);
  windSolid(polys.back());
  return *this;
}

Path& Path::rect(double x, double y, double w, double h) {
  return polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

std::vector<Pt> Path::ellipsePoints(double cx, double cy, double rx, double ry, int n) {
  if (n <= 0) {
    // Enough points that the outline strays at most 0.05 px from the true curve.
    double r = std::max({rx, ry, 0.1});
    // A chord of an n-sided outline strays r * (1 - cos(pi / n)) from the circle, and this solves
    // that for 0.05. A radius of 100 gives 100 points; tiny shapes still get 12. A positive n from
    // the caller is used as it is.
    n = std::clamp(static_cast<int>(std::ceil(kPi / std::acos(std::max(-1.0, 1 - 0.05 / r)))), 12, 720);
  }
  std::vector<Pt> pts;
  pts.reserve(n);
  for (int i = 0; i < n; ++i) {
    double t = 2 * kPi * i / n;
    pts.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
  }
  return pts;
}

Path& Path::ellipse(double cx, double cy, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return *this;
  return polygon(ellipsePoints(cx, cy, rx, ry));
}

Path& Path::roundRect(double x, double y, double w, double h, double r) {
  // The radius is cut to half the shorter side so that corners cannot overlap; a radius as large
  // as that gives rounded ends. With none left, a plain rectangle is drawn.
  r = std::min({r, w / 2, h / 2});
  if (r <= 0) return rect(x, y, w, h);
  std::vector<Pt> pts;
  int n = std::clamp(static_cast<int>(r / 2), 4, 32);
  auto corner = [&](double cx, double cy, double from) {
    for (int i = 0; i <= n; ++i) {
      double t = (from + 90.0 * i / n) * kPi / 180;
      pts.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
  };
  // The corners run clockwise from the top right, and the straight sides arise from joining the
  // end of one to the start of the next. A radius of 20 gives 10 steps, so 11 points per corner.
  corner(x + w - r, y + r, -90);
  corner(x + w - r, y + h - r, 0);
  corner(x + r, y + h - r, 90);
  corner(x + r, y + r, 180);
  return polygon(pts);
}

Path& Path::star(double cx, double cy, int n, double outer, double inner, double turnDegrees) {
  std::vector<Pt> pts;
  // Equal radii give a regular polygon with n corners. Otherwise outer and inner points alternate:
  // n = 5 makes 10 points, 36 degrees apart, the first pointing straight up when there is no turn.
  bool plain = inner == outer;
  int count = plain ? n : 2 * n;
  for (int i = 0; i < count; ++i) {
    double t = (-90 + turnDegrees + 360.0 * i / count) * kPi / 180;
    double r = plain || i % 2 == 0 ? outer : inner;
    pts.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
  }
  return polygon(pts);
}

// Each segment becomes its own rectangle and each point gets a disc, which forms round joins and
// ends; a single point gives a dot. The overlaps are harmless because fill caps coverage at 1. The
// points must not be one of this path's own pieces, as adding polygons may move those in memory.
Path& Path::stroke(const std::vector<Pt>& pts, double width, bool closed) {
  if (pts.empty() || width <= 0) return *this;
  double r = width / 2;
  size_t n = pts.size();
  size_t segs = closed ? n : n - 1;
  for (size_t i = 0; i < segs; ++i) {
    Pt a = pts[i], b = pts[(i + 1) % n];
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len < 1e-9) continue;
    double nx = -dy / len * r, ny = dx / len * r;
    polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
  }
  for (const Pt& p : pts) circle(p.x, p.y, r);
  return *this;
}

Path& Path::arc(double cx, double cy, double r, double fromDeg, double toDeg, double width) {
  std::vector<Pt> pts;
  // The step count grows with angle and radius: 180 degrees at radius 40 gives 60 steps. The span
  // may run backwards, since stroke does not depend on direction.
  int n = std::clamp(static_cast<int>(std::abs(toDeg - fromDeg) * r / 120), 6, 128);
  for (int i = 0; i <= n; ++i) {
    double t = (fromDeg + (toDeg - fromDeg) * i / n) * kPi / 180;
    pts.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
  }
  return stroke(pts, width);
}

Path& Path::pie(double cx, double cy, double r, double fromDeg, double toDeg) {
  // The centre is the first point, so closing the polygon draws both straight sides of the wedge.
  std::vector<Pt> pts{{cx, cy}};
  int n = std::clamp(static_cast<int>(std::abs(toDeg - fromDeg) * r / 100), 6, 160);
  for (int i = 0; i <= n; ++i) {
    double t = (fromDeg + (toDeg - fromDeg) * i / n) * kPi / 180;
    pts.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
  }
  return polygon(pts);
}

Path& Path::heart(double cx, double cy, double w) {
  // The classic curve x = 16 sin^3 t, y = 13 cos t - 5 cos 2t - 2 cos 3t - cos 4t, 34 units wide.
  std::vector<Pt> pts;
  double k = w / 34.0;
  for (int i = 0; i < 160; ++i) {
    double t = 2 * kPi * i / 160;
    double x = 16 * std::pow(std::sin(t), 3);
    double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // The curve's y runs from -17 to about 12, so adding 2.5 centres it on cy. The minus sign
    // turns it upright, because y grows downward here.
    pts.push_back({cx + x * k, cy - (y + 2.5) * k});
  }
  return polygon(pts);
}

// Reversed pieces count as -1 and cancel the +1 of a solid they are added to, leaving nothing
// there. A hole with no solid beneath it still paints, since fill takes the absolute sum. A second
// call turns the pieces back.
Path& Path::asHoles() {
  closeOpen();
  for (auto& p : polys) std::reverse(p.begin(), p.end());
  return *this;
}

Path& Path::add(const Path& o) {
  closeOpen();
  // The copy lets the other path stay unchanged while its open piece is closed, and allows a path
  // to be added to itself.
  Path copy = o;
  copy.closeOpen();
  polys.insert(polys.end(), copy.polys.begin(), copy.polys.end());
  return *this;
}

Path Path::transformed(const Xform& m) const {
  Path out = *this;
  out.closeOpen();
  // A mirroring transform has a negative determinant and reverses every winding. Reversing the
  // points again keeps solids positive and holes negative.
  bool flips = m.a * m.d - m.b * m.c < 0;
  for (auto& p : out.polys) {
    for (Pt& q : p) q = m.apply(q);
    if (flips) std::reverse(p.begin(), p.end());
  }
  return out;
}

// ---- canvas ----

Canvas::Canvas(int w, int h) : w_(std::max(0, w)), h_(std::max(0, h)), data_(static_cast<size_t>(w_) * h_ * 4, 0.f) {}

void Canvas::clear(const Rgba& c) {
  for (size_t i = 0; i < data_.size(); i += 4) {
    data_[i] = c.r * c.a;
    data_[i + 1] = c.g * c.a;
    data_[i + 2] = c.b * c.a;
    data_[i + 3] = c.a;
  }
}

// Source over destination, with the incoming colour already multiplied by its alpha.
// Half-transparent white (all 0.5) over opaque black gives 0.5 grey with alpha 1. The position is
// not checked, so callers must clip first.
void Canvas::blendPixel(int x, int y, float r, float g, float b, float a) {
  float* d = px(x, y);
  float k = 1 - a;
  d[0] = r + d[0] * k;
  d[1] = g + d[1] * k;
  d[2] = b + d[2] * k;
  d[3] = a + d[3] * k;
}

void Canvas::fill(const Path& pathIn, const Paint& paint, float opacity) {
  Path path = pathIn.transformed(Xform{});  // closes an open piece
  double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
  for (const auto& p : path.polys)
    for (const Pt& q : p) {
      minX = std::min(minX, q.x);
      maxX = std::max(maxX, q.x);
      minY = std::min(minY, q.y);
      maxY = std::max(maxY, q.y);
    }
  // Only the shape's box, clipped to the canvas, is rasterised. Edges are shifted to the box's
  // corner below, and parts left of it are clamped to its border so that they still count in the
  // running sum.
  int bx0 = std::max(0, static_cast<int>(std::floor(minX)));
  int by0 = std::max(0, static_cast<int>(std::floor(minY)));
  int bx1 = std::min(w_, static_cast<int>(std::ceil(maxX)) + 1);
  int by1 = std::min(h_, static_cast<int>(std::ceil(maxY)) + 1);
  if (bx0 >= bx1 || by0 >= by1 || opacity <= 0) return;
  int bw = bx1 - bx0, bh = by1 - by0, stride = bw + 2;
  std::vector<float> acc(static_cast<size_t>(stride) * bh, 0.f);
  for (const auto& p : path.polys)
    for (size_t i = 0, n = p.size(); i < n; ++i) {
      Pt a{p[i].x - bx0, p[i].y - by0}, b{p[(i + 1) % n].x - bx0, p[(i + 1) % n].y - by0};
      accumulateClipped(acc, stride, bw, bh, a, b);
    }
  bool solid = paint.kind == Paint::Kind::solid;
  Rgba c = paint.c0;
  for (int y = 0; y < bh; ++y) {
    float s = 0;
    const float* row = &acc[static_cast<size_t>(y) * stride];
    for (int x = 0; x < bw; ++x) {
      s += row[x];
      // The cap keeps overlapping pieces, whose sum may reach 2 or more, at full coverage. The
      // absolute value makes a negative sum paint as well.
      float cov = std::min(1.f, std::abs(s));
      // Sums that should be zero can keep a little float rounding, so such faint coverage is
      // skipped.
      if (cov < 1.f / 1024) continue;
      // Gradients are sampled at the pixel's centre in canvas coordinates, not in those of the
      // box.
      if (!solid) c = paint.at(bx0 + x + 0.5, by0 + y + 0.5);
      float a = c.a * cov * opacity;
      blendPixel(bx0 + x, by0 + y, c.r * a, c.g * a, c.b * a, a);
    }
  }
}

void Canvas::fillOutlined(const Path& path, const Paint& paint, const Rgba& outlineColor, double outline) {
  if (outline > 0) {
    // The stroke is centred on the edge, hence the doubled width: an outline of 3 strokes 6 px,
    // and the paint then covers the inner half. The grown shape is filled in the outline colour
    // too, so a translucent paint lets it show through.
    Path grown = path;
    for (const auto& p : path.polys) grown.stroke(p, outline * 2, true);
    fill(grown, outlineColor);
  }
  fill(path, paint);
}

// Gives the colour with its alpha divided out, or all zeros for a transparent pixel, which avoids
// dividing by zero. The position must lie inside the canvas.
Rgba Canvas::at(int x, int y) const {
  const float* p = px(x, y);
  if (p[3] <= 0) return {0, 0, 0, 0};
  return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

Canvas Canvas::resized(int w, int h) const {
  Canvas out(w, h);
  if (empty() || out.empty()) return out;
  // Rows are resampled first into a canvas of the new width and old height, then columns, so each
  // pixel needs two short sums instead of a full two-dimensional one. Averaging premultiplied
  // values keeps transparent pixels from adding colour.
  Taps tx = makeTaps(w_, w), ty = makeTaps(h_, h);
  Canvas mid(w, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w; ++x) {
      float acc[4] = {0, 0, 0, 0};
      const float* wts = &tx.weights[tx.offset[x]];
      for (int k = 0; k < tx.count[x]; ++k) {
        const float* s = px(tx.start[x] + k, y);
        for (int c = 0; c < 4; ++c) acc[c] += s[c] * wts[k];
      }
      std::copy(acc, acc + 4, mid.px(x, y));
    }
  for (int y = 0; y < h; ++y) {
    const float* wts = &ty.weights[ty.offset[y]];
    for (int x = 0; x < w; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int k = 0; k < ty.count[y]; ++k) {
        const float* s = mid.px(x, ty.start[y] + k);
        for (int c = 0; c < 4; ++c) acc[c] += s[c] * wts[k];
      }
      std::copy(acc, acc + 4, out.px(x, y));
    }
  }
  return out;
}

void Canvas::drawImage(const Canvas& src, double x, double y, double w, double h, float opacity) {
  // Size and position are each rounded to whole pixels. When the rounded size equals the source's,
  // the pixels are copied without resampling and stay sharp.
  int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
  if (iw <= 0 || ih <= 0 || src.empty()) return;
  Canvas scaled = (iw == src.w_ && ih == src.h_) ? src : src.resized(iw, ih);
  int ox = static_cast<int>(std::lround(x)), oy = static_cast<int>(std::lround(y));
  for (int j = 0; j < ih; ++j) {
    int ty = oy + j;
    if (ty < 0 || ty >= h_) continue;
    for (int i = 0; i < iw; ++i) {
      int tx = ox + i;
      if (tx < 0 || tx >= w_) continue;
      const float* s = scaled.px(i, j);
      if (s[3] <= 0) continue;
      blendPixel(tx, ty, s[0] * opacity, s[1] * opacity, s[2] * opacity, s[3] * opacity);
    }
  }
}

void Canvas::drawImageFit(const Canvas& src, double x, double y, double w, double h, double alignX, double alignY,
                          float opacity) {
  if (src.empty()) return;
  // The smaller ratio keeps the proportions and fits both sides. A 200 x 100 picture in a 100 x
  // 100 box is drawn at 100 x 50; alignY 0 puts it at the top, 0.5 leaves 25 px above it, and 1
  // puts it at the bottom.
  double k = std::min(w / src.w_, h / src.h_);
  double dw = src.w_ * k, dh = src.h_ * k;
  drawImage(src, x + (w - dw) * alignX, y + (h - dh) * alignY, dw, dh, opacity);
}

void Canvas::drawImageXform(const Canvas& src, const Xform& m, float opacity) {
  if (src.empty()) return;
  double det = m.a * m.d - m.b * m.c;
  if (std::abs(det) < 1e-12) return;
  // Drawing goes backwards, from each target pixel to its source point, so no gaps appear when
  // enlarging or turning. The translation is filled in afterwards because it depends on the
  // inverted linear part.
  Xform inv{m.d / det, -m.b / det, -m.c / det, m.a / det, 0, 0};
  inv.tx = -(inv.a * m.tx + inv.c * m.ty);
  inv.ty = -(inv.b * m.tx + inv.d * m.ty);
  double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
  for (Pt c : {Pt{0, 0}, Pt{double(src.w_), 0}, Pt{0, double(src.h_)}, Pt{double(src.w_), double(src.h_)}}) {
    Pt p = m.apply(c);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // Shrinking through a transform: resample first so the bilinear taps do not skip pixels.
  double scale = std::sqrt(std::abs(det));
  if (scale < 0.75) {
    int rw = std::max(1, static_cast<int>(std::lround(src.w_ * scale)));
    int rh = std::max(1, static_cast<int>(std::lround(src.h_ * scale)));
    Canvas small = src.resized(rw, rh);
    // The small picture is first stretched back to the source's size, then m applies, so it lands
    // in the same place. At scale 0.5 a 200 x 100 source becomes 100 x 50, and this matrix starts
    // with a scaling by 2.
    Xform back = Xform::scale(static_cast<double>(src.w_) / rw, static_cast<double>(src.h_) / rh).then(m);
    drawImageXform(small, back, opacity);
    return;
  }
  int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(w_, static_cast<int>(std::ceil(maxX)));
  int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(h_, static_cast<int>(std::ceil(maxY)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Pt s = inv.apply({x + 0.5, y + 0.5});
      double sx = s.x - 0.5, sy = s.y - 0.5;
      int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
      double fx = sx - ix, fy = sy - iy;
      float acc[4] = {0, 0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        int qx = ix + (k & 1), qy = iy + (k >> 1);
        // A tap outside the source counts as transparent, so the picture's borders fade out
        // smoothly when it is turned.
        if (qx < 0 || qy < 0 || qx >= src.w_ || qy >= src.h_) continue;
        double wgt = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
        const float* p = src.px(qx, qy);
        for (int c = 0; c < 4; ++c) acc[c] += static_cast<float>(p[c] * wgt);
      }
      if (acc[3] <= 0) continue;
      blendPixel(x, y, acc[0] * opacity, acc[1] * opacity, acc[2] * opacity, acc[3] * opacity);
    }
}

Canvas::Box Canvas::opaqueBox(float threshold) const {
  // The box starts inverted, and its limits are inclusive pixel positions. If no alpha exceeds the
  // threshold it stays inverted, which crop answers with an empty canvas.
  Box b{w_, h_, -1, -1};
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (px(x, y)[3] > threshold) {
        b.x0 = std::min(b.x0, x);
        b.x1 = std::max(b.x1, x);
        b.y0 = std::min(b.y0, y);
        b.y1 = std::max(b.y1, y);
      }
  return b;
}

Canvas Canvas::crop(const Box& b) const {
  if (b.x1 < b.x0 || b.y1 < b.y0) return {};
  Canvas out(b.w(), b.h());
  for (int y = 0; y < out.h_; ++y)
    for (int x = 0; x < out.w_; ++x) {
      int sx = b.x0 + x, sy = b.y0 + y;
      // The box may reach beyond the canvas; those pixels stay transparent and the result keeps
      // the box's full size.
      if (sx < 0 || sy < 0 || sx >= w_ || sy >= h_) continue;
      std::copy(px(sx, sy), px(sx, sy) + 4, out.px(x, y));
    }
  return out;
}

Canvas Canvas::silhouette(const Rgba& c) const {
  Canvas out(w_, h_);
  for (size_t i = 0; i < data_.size(); i += 4) {
    float a = data_[i + 3] * c.a;
    out.data_[i] = c.r * a;
    out.data_[i + 1] = c.g * a;
    out.data_[i + 2] = c.b * a;
    out.data_[i + 3] = a;
  }
  return out;
}

// Scaling premultiplied channels equals scaling the plain colour, so no division is needed. The
// alpha of c is ignored, and each pixel keeps its own.
void Canvas::tint(const Rgba& c) {
  for (size_t i = 0; i < data_.size(); i += 4) {
    data_[i] *= c.r;
    data_[i + 1] *= c.g;
    data_[i + 2] *= c.b;
  }
}

namespace {

struct Hsl {
  float h = 0, s = 0, l = 0;
};

// Hue, saturation and lightness all run from 0 to 1. A grey has no hue, so it returns with h and s
// at 0. Pure green gives (0 + 2) / 6 = 1/3; the 6 added when g < b keeps reds that lean to blue
// from going negative.
Hsl toHsl(float r, float g, float b) {
  float mx = std::max({r, g, b}), mn = std::min({r, g, b});
  Hsl o;
  o.l = (mx + mn) / 2;
  float d = mx - mn;
  if (d <= 1e-6f) return o;
  o.s = o.l > 0.5f ? d / (2 - mx - mn) : d / (mx + mn);
  if (mx == r) o.h = (g - b) / d + (g < b ? 6 : 0);
  else if (mx == g) o.h = (b - r) / d + 2;
  else o.h = (r - g) / d + 4;
  o.h /= 6;
  return o;
}

float hueChannel(float p, float q, float t) {
  // The callers shift the hue by a third of a turn at most, so one wrap either way brings t back
  // into 0..1.
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.f / 6) return p + (q - p) * 6 * t;
  if (t < 0.5f) return q;
  if (t < 2.f / 3) return p + (q - p) * (2.f / 3 - t) * 6;
  return p;
}

Rgba fromHsl(const Hsl& c) {
  if (c.s <= 0) return {c.l, c.l, c.l, 1};
  float q = c.l < 0.5f ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s, p = 2 * c.l - q;
  return {hueChannel(p, q, c.h + 1.f / 3), hueChannel(p, q, c.h), hueChannel(p, q, c.h - 1.f / 3), 1};
}

}  // namespace

void Canvas::recolour(const Rgba& c) {
  const Hsl to = toHsl(c.r, c.g, c.b);
  // Greys, near-blacks and near-whites are left out, so dark outlines and white parts keep their
  // look. The same test must serve both passes, or the mean would describe other pixels than those
  // changed.
  auto coloured = [](const Hsl& p) { return p.s >= 0.2f && p.l >= 0.08f && p.l <= 0.95f; };
  // The coloured pixels' mean lightness, weighted by their alpha: the shading is kept around it at half its
  // depth, and the mean itself becomes the colour's own, so that a pale thing made red reads red, not salmon.
  double sum = 0, weight = 0;
  for (size_t i = 0; i < data_.size(); i += 4) {
    float a = data_[i + 3];
    if (a <= 0) continue;
    Hsl p = toHsl(data_[i] / a, data_[i + 1] / a, data_[i + 2] / a);
    if (!coloured(p)) continue;
    sum += double(p.l) * a;
    weight += a;
  }
  if (weight <= 0) return;
  const float mean = float(sum / weight);
  for (size_t i = 0; i < data_.size(); i += 4) {
    float a = data_[i + 3];
    if (a <= 0) continue;
    Hsl p = toHsl(data_[i] / a, data_[i + 1] / a, data_[i + 2] / a);
    if (!coloured(p)) continue;
    // With a target lightness of 0.5 and a mean of 0.7, a pixel of 0.9 becomes 0.6 and one of 0.6
    // becomes 0.45. The clamp holds strong highlights and shadows in range.
    Rgba n = fromHsl({to.h, to.s, std::clamp(to.l + (p.l - mean) / 2, 0.f, 1.f)});
    data_[i] = n.r * a;
    data_[i + 1] = n.g * a;
    data_[i + 2] = n.b * a;
  }
}

void Canvas::maskBy(const Canvas& mask, float strength) {
  // Masks are matched pixel by pixel, so a different size leaves the picture unchanged. Only the
  // mask's alpha counts, not its colour, and a strength below 1 also fades what lies fully inside.
  if (mask.w_ != w_ || mask.h_ != h_) return;
  for (size_t i = 0; i < data_.size(); i += 4) {
    float k = mask.data_[i + 3] * strength;
    for (int c = 0; c < 4; ++c) data_[i + c] *= k;
  }
}

void Canvas::maskBy(const Path& shape, float strength) {
  Canvas m(w_, h_);
  m.fill(shape, Rgba{1, 1, 1, 1});
  maskBy(m, strength);
}

Canvas Canvas::blurred(int radius) const {
  Canvas a = *this, b(w_, h_);
  if (radius <= 0 || empty()) return a;
  // One pass averages 2 * radius + 1 samples along a line, repeating the border pixel beyond the
  // ends. The window slides: with radius 2, going from sample 10 to 11 adds sample 13 and drops
  // sample 8, so the cost per pixel does not grow with the radius.
  auto pass = [&](const Canvas& in, Canvas& out, bool horizontal) {
    int n = horizontal ? w_ : h_, m = horizontal ? h_ : w_;
    float inv = 1.f / (2 * radius + 1);
    for (int j = 0; j < m; ++j) {
      float sum[4] = {0, 0, 0, 0};
      auto get = [&](int i) -> const float* {
        i = std::clamp(i, 0, n - 1);
        return horizontal ? in.px(i, j) : in.px(j, i);
      };
      for (int i = -radius; i <= radius; ++i)
        for (int c = 0; c < 4; ++c) sum[c] += get(i)[c];
      for (int i = 0; i < n; ++i) {
        float* o = horizontal ? out.px(i, j) : out.px(j, i);
        for (int c = 0; c < 4; ++c) o[c] = sum[c] * inv;
        const float* add = get(i + radius + 1);
        const float* sub = get(i - radius);
        for (int c = 0; c < 4; ++c) sum[c] += add[c] - sub[c];
      }
    }
  };
  // Three box averages in each direction come close to a Gaussian blur. Each round goes from a to
  // b and back, so the result ends in a.
  for (int k = 0; k < 3; ++k) {
    pass(a, b, true);
    pass(b, a, false);
  }
  return a;
}

std::vector<uint8_t> Canvas::toRgba8() const {
  std::vector<uint8_t> out(static_cast<size_t>(w_) * h_ * 4);
  for (size_t i = 0; i < data_.size(); i += 4) {
    float a = clamp01(data_[i + 3]);
    for (int c = 0; c < 3; ++c) {
      // Colours are divided by alpha because the byte format holds them plain. An alpha too small
      // to round up to 1 becomes 0, and the bleeding step then treats that pixel as transparent.
      float v = a > 0 ? clamp01(data_[i + c] / a) : 0;
      out[i + c] = static_cast<uint8_t>(std::lround(v * 255));
    }
    out[i + 3] = static_cast<uint8_t>(std::lround(a * 255));
  }
  bleedIntoTransparent(out, w_, h_);
  return out;
}

void bleedIntoTransparent(std::vector<uint8_t>& rgba, int w, int h) {
  // A picture scaled with smooth filtering mixes the colour of its fully transparent pixels into its edges.
  // Those pixels take the mean colour of their coloured neighbours (their alpha stays 0), ring by ring, so
  // the edges keep their own colour instead of darkening toward black.
  constexpr int kRings = 4;
  std::vector<uint8_t> known(static_cast<size_t>(w) * h);
  for (size_t p = 0; p < known.size(); ++p) known[p] = rgba[p * 4 + 3] > 0;
  for (int ring = 0; ring < kRings; ++ring) {
    std::vector<size_t> filled;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        size_t p = static_cast<size_t>(y) * w + x;
        if (known[p]) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            size_t q = static_cast<size_t>(ny) * w + nx;
            if (!known[q]) continue;
            for (int c = 0; c < 3; ++c) sum[c] += rgba[q * 4 + c];
            ++n;
          }
        if (n == 0) continue;
        for (int c = 0; c < 3; ++c) rgba[p * 4 + c] = static_cast<uint8_t>(sum[c] / n);
        // New pixels become known only after the whole ring is done. Marking them at once would
        // let them feed their neighbours in the same scan and drag colour along the scan
        // direction.
        filled.push_back(p);
      }
    if (filled.empty()) break;
    for (size_t p : filled) known[p] = 1;
  }
}

Canvas Canvas::fromRgba8(const uint8_t* rgba, int w, int h, int pitch) {
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The pitch is the row length in bytes and may exceed w * 4 when rows are padded. Colours
      // are multiplied by alpha here, the reverse of toRgba8.
      const uint8_t* s = rgba + static_cast<size_t>(y) * pitch + x * 4;
      float a = s[3] / 255.f;
      float* d = c.px(x, y);
      d[0] = s[0] / 255.f * a;
      d[1] = s[1] / 255.f * a;
      d[2] = s[2] / 255.f * a;
      d[3] = a;
    }
  return c;
}

bool Canvas::save(const std::string& path) const {
  std::vector<uint8_t> bytes = toRgba8();
  // The surface only borrows the byte buffer, so the buffer has to outlive it. Its pitch is w_ * 4
  // because the rows are packed without padding.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), w_, h_, 32, w_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  // Only a name ending in exactly ".jpg", in lower case and with something before it, is saved as
  // JPEG; every other name gives a PNG.
  bool jpg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
  int rc = jpg ? IMG_SaveJPG(s, path.c_str(), 92) : IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return rc == 0;
}

}  // namespace gen
