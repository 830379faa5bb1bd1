// The tracing plug-in's pictures: for every figure its outline and its mask, drawn from the figure's own
// point list, and the moving arrow, the start arrow and the brush dot.
//
// A figure is drawn as a thick round pen moved along each stroke: a smooth curve through the stroke's points
// (sharp turns, as in the corners of 4, 7 and z, stay sharp). The mask is white wherever the pen goes, a
// little wider than the inner edge of the outline, so the child's paint fills the figure up to its border;
// the outline is the pen's border, white so the game's tint shows, with a soft dark edge that keeps it
// visible on light backgrounds.
#include <algorithm>
#include <cmath>

#include "assets/generator/art.hpp"
#include "plugin/plimbTraceLetter/figures.hpp"

namespace gen {
namespace {

using plimbTraceLetter::Figure;

constexpr double kPenWidth = 40;      // the outline's outer edge
constexpr double kBorder = 3.5;       // the outline's thickness
constexpr double kMaskWidth = 38;     // the painted area, reaching under the border
constexpr double kCornerDegrees = 50; // a turn sharper than this is a corner
constexpr int kSamplesPerSegment = 16;

const Figure* figureOf(const Entry& e) { return plimbTraceLetter::defaults::pointTrace(e.str("key")); }

bool isCorner(const std::vector<Pt>& p, size_t i, bool closed) {
  size_t n = p.size();
  if (!closed && (i == 0 || i + 1 >= n)) return true;
  Pt a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
  double ax = b.x - a.x, ay = b.y - a.y, bx = c.x - b.x, by = c.y - b.y;
  double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  if (la < 1e-9 || lb < 1e-9) return true;
  return (ax * bx + ay * by) / (la * lb) < std::cos(kCornerDegrees * M_PI / 180);
}

// A centripetal Catmull-Rom curve through the points; at a corner the curve meets it from a straight tangent.
std::vector<Pt> smoothCurve(std::vector<Pt> p, bool closed) {
  if (closed) p.pop_back();  // the closing point repeats the first
  size_t n = p.size();
  std::vector<Pt> out;
  auto knot = [](Pt a, Pt b, double t) { return t + std::sqrt(std::hypot(b.x - a.x, b.y - a.y) + 1e-6); };
  auto lerp = [](Pt a, Pt b, double ta, double tb, double t) {
    double u = (t - ta) / (tb - ta);
    return Pt{a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
  };
  size_t segs = closed ? n : n - 1;
  for (size_t i = 0; i < segs; ++i) {
    size_t j = (i + 1) % n;
    Pt p1 = p[i], p2 = p[j];
    Pt p0 = isCorner(p, i, closed) ? Pt{2 * p1.x - p2.x, 2 * p1.y - p2.y} : p[(i + n - 1) % n];
    Pt p3 = isCorner(p, j, closed) ? Pt{2 * p2.x - p1.x, 2 * p2.y - p1.y} : p[(j + 1) % n];
    double t0 = 0, t1 = knot(p0, p1, t0), t2 = knot(p1, p2, t1), t3 = knot(p2, p3, t2);
    for (int k = 0; k < kSamplesPerSegment; ++k) {
      double t = t1 + (t2 - t1) * k / kSamplesPerSegment;
      Pt a1 = lerp(p0, p1, t0, t1, t), a2 = lerp(p1, p2, t1, t2, t), a3 = lerp(p2, p3, t2, t3, t);
      Pt b1 = lerp(a1, a2, t0, t2, t), b2 = lerp(a2, a3, t1, t3, t);
      out.push_back(lerp(b1, b2, t1, t2, t));
    }
  }
  if (!closed) out.push_back(p.back());
  return out;
}

// The pen of the given width along every stroke of the figure.
Path pen(const Figure& f, double width) {
  Path path;
  for (const auto& s : plimbTraceLetter::strokes(f)) {
    std::vector<Pt> pts;
    for (size_t i = s.first; i <= s.last; ++i) pts.push_back({double(f[i].x), double(f[i].y)});
    bool closed = pts.size() > 3 && std::hypot(pts.front().x - pts.back().x, pts.front().y - pts.back().y) < 0.5;
    path.stroke(smoothCurve(pts, closed), width, closed);
  }
  return path;
}

Canvas outline(const Entry& e) {
  const Figure* f = figureOf(e);
  if (!f) return {};
  Canvas outer(e.width, e.height), inner(e.width, e.height), edge(e.width, e.height);
  outer.fill(pen(*f, kPenWidth), Rgba{1, 1, 1, 1});
  inner.fill(pen(*f, kPenWidth - 2 * kBorder), Rgba{1, 1, 1, 1});
  edge.fill(pen(*f, kPenWidth + 3), Rgba{0.15f, 0.15f, 0.2f, 1});
  Canvas shadow = edge.blurred(2);
  Canvas c(e.width, e.height);
  for (int y = 0; y < e.height; ++y)
    for (int x = 0; x < e.width; ++x) {
      float ring = std::clamp(outer.px(x, y)[3] - inner.px(x, y)[3], 0.0f, 1.0f);
      float open = 1 - inner.px(x, y)[3];
      const float* s = shadow.px(x, y);
      // The dark edge, kept out of the figure's inside, then the white border over it.
      float sa = s[3] * 0.45f * open;
      c.blendPixel(x, y, s[0] / std::max(s[3], 1e-6f) * sa, s[1] / std::max(s[3], 1e-6f) * sa,
                   s[2] / std::max(s[3], 1e-6f) * sa, sa);
      c.blendPixel(x, y, ring, ring, ring, ring);
    }
  return c;
}

Canvas mask(const Entry& e) {
  const Figure* f = figureOf(e);
  if (!f) return {};
  Canvas c(e.width, e.height);
  c.clear(Rgba{0, 0, 0, 1});
  c.fill(pen(*f, kMaskWidth), Rgba{1, 1, 1, 1});
  return c;
}

// An arrow pointing along +x (the game turns it), centred in the picture.
Path arrowShape(double w, double h, double scale) {
  double cx = w / 2, cy = h / 2, s = std::min(w, h) / 2 * scale;
  Path p;
  p.polygon({{cx - 0.75 * s, cy - 0.22 * s}, {cx + 0.05 * s, cy - 0.22 * s}, {cx + 0.05 * s, cy - 0.6 * s},
             {cx + 0.85 * s, cy}, {cx + 0.05 * s, cy + 0.6 * s}, {cx + 0.05 * s, cy + 0.22 * s},
             {cx - 0.75 * s, cy + 0.22 * s}});
  return p;
}

// The drag handle: an orange knob with a white arrow, ringed in white.
Canvas arrow(const Entry& e) {
  Canvas c(e.width, e.height);
  double r = std::min(e.width, e.height) / 2.0 - 1.5;
  Path knob;
  knob.circle(e.width / 2.0, e.height / 2.0, r);
  c.fillOutlined(knob, Paint::radial({e.width * 0.4, e.height * 0.35}, r * 1.4, Rgba::hex(0xffa040),
                                     Rgba::hex(0xf05a14)),
                 Rgba{1, 1, 1, 1}, 3);
  c.fill(arrowShape(e.width, e.height, 0.72), Rgba{1, 1, 1, 1});
  return c;
}

// A stroke's start: a white arrow with a thin dark edge, tinted with the stroke's colour by the game.
Canvas startArrow(const Entry& e) {
  Canvas c(e.width, e.height);
  c.fillOutlined(arrowShape(e.width, e.height, 0.92), Rgba{1, 1, 1, 1}, Rgba{0.2f, 0.2f, 0.25f, 1}, 2);
  return c;
}

// The brush dot: a white disc the game tints.
Canvas brush(const Entry& e) {
  Canvas c(e.width, e.height);
  Path dot;
  dot.circle(e.width / 2.0, e.height / 2.0, e.num("diameter", 30) / 2);
  c.fill(dot, Rgba{1, 1, 1, 1});
  return c;
}

}  // namespace

void registerTrace(Registry& r) {
  r.add("trace-outline", outline, __FILE__, {"plugin/plimbTraceLetter/figures.cpp"});
  r.add("trace-mask", mask, __FILE__, {"plugin/plimbTraceLetter/figures.cpp"});
  r.add("trace-arrow", arrow, __FILE__);
  r.add("trace-start-arrow", startArrow, __FILE__);
  r.add("trace-brush", brush, __FILE__);
}

}  // namespace gen
