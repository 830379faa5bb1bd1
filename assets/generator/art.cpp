/*
 * Shades shapes, lays soft shadows and places emoji on a Canvas, and builds the one registry that
 * the picture recipes are entered in. fillEdged builds on fillLit, which takes the ends of its
 * gradient from boxOf.
 */
#include "assets/generator/art.hpp"

#include <algorithm>

#include "assets/generator/text.hpp"

namespace gen {

// A path without points keeps the starting values, a box turned inside out with x0 above x1.
PathBox boxOf(const Path& p) {
  PathBox b{1e18, 1e18, -1e18, -1e18};
  for (const auto& poly : p.polys)
    for (const Pt& q : poly) {
      b.x0 = std::min(b.x0, q.x);
      b.y0 = std::min(b.y0, q.y);
      b.x1 = std::max(b.x1, q.x);
      b.y1 = std::max(b.y1, q.y);
    }
  return b;
}

void fillLit(Canvas& c, const Path& p, const Rgba& color, float light) {
  PathBox b = boxOf(p);
  c.fill(p, Paint::linear({0, b.y0}, color.shade(light), {0, b.y1}, color.shade(-light * 0.7f)));
}

void fillEdged(Canvas& c, const Path& p, const Rgba& color, double edge, float light) {
  Path grown = p;
  // Loops over p's outlines because stroke changes grown. The dark shape goes down first, and the
  // lit fill then covers its inside.
  for (const auto& poly : p.polys) grown.stroke(poly, edge * 2, true);
  c.fill(grown, color.shade(-0.35f));
  fillLit(c, p, color, light);
}

void groundShadow(Canvas& c, double cx, double cy, double rx, double ry, float opacity) {
  // The margin gives the blur room to fade out before the canvas ends: rx 40 and ry 9 make a 106 x
  // 44 canvas, blurred by 3.
  int pad = static_cast<int>(ry) + 4;
  Canvas s(static_cast<int>(rx * 2) + pad * 2, static_cast<int>(ry * 2) + pad * 2);
  Path e;
  e.ellipse(s.width() / 2.0, s.height() / 2.0, rx, ry);
  s.fill(e, Rgba{0, 0, 0, opacity});
  s = s.blurred(std::max(1, static_cast<int>(ry / 3)));
  c.drawImage(s, cx - s.width() / 2.0, cy - s.height() / 2.0, s.width(), s.height());
}

bool drawEmoji(Canvas& c, const std::string& emoji, double x, double y, double w, double h, double alignX,
               double alignY) {
  Canvas e = renderEmoji(emoji);
  if (e.empty()) return false;
  c.drawImageFit(e, x, y, w, h, alignX, alignY);
  return true;
}

// Built on the first call and never deleted, so the reference stays valid until the program ends,
// even in static destructors.
Registry& recipes() {
  static Registry* r = [] {
    auto* reg = new Registry;
    registerSimple(*reg);
    registerItems(*reg);
    registerStreet(*reg);
    registerCharacters(*reg);
    registerGlyphs(*reg);
    registerKit(*reg);
    registerUi(*reg);
    registerScreens(*reg);
    registerPeriphery(*reg);
    registerTrace(*reg);
    registerColour(*reg);
    registerLength(*reg);
    registerTeaching(*reg);
    registerFlatThings(*reg);
    registerShapeThings(*reg);
    registerOutreach(*reg);
    registerRetired(*reg);
    registerDrafts(*reg);
    return reg;
  }();
  return *r;
}

}  // namespace gen
