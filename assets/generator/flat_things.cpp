// Square things seen flat-on, as a child sees a square: the face of a gift, of a cardboard box, of a die, a
// waffle or a cracker from above, a window, each filling its picture so that a square laid over it fits; and
// the two catalogue things the shape lessons count among the squares, a toast sandwich and a jigsaw, square
// too.
#include <algorithm>
#include <cmath>
#include <string>

#include "assets/generator/art.hpp"

namespace gen {
namespace {

// The square face: the picture less a 2 px margin, its corners barely rounded, in the colour.
Path squareFace(double x, double y, double s, double round = 0.05) {
  Path p;
  p.roundRect(x, y, s, s, s * round);
  return p;
}

void gift(Canvas& c, double x, double y, double s) {
  fillEdged(c, squareFace(x, y, s), Rgba::hex(0xe53935), 3, 0.15f);
  Path ribbon;
  ribbon.rect(x + s * 0.42, y, s * 0.16, s).rect(x, y + s * 0.42, s, s * 0.16);
  c.fill(ribbon, Rgba::hex(0xfdd835));
  Path bow;
  bow.ellipse(x + s * 0.36, y + s * 0.5, s * 0.13, s * 0.08).ellipse(x + s * 0.64, y + s * 0.5, s * 0.13, s * 0.08);
  fillEdged(c, bow, Rgba::hex(0xfbc02d), 2);
  Path knot;
  knot.circle(x + s * 0.5, y + s * 0.5, s * 0.07);
  fillEdged(c, knot, Rgba::hex(0xf9a825), 2);
}

void box(Canvas& c, double x, double y, double s) {
  fillEdged(c, squareFace(x, y, s), Rgba::hex(0xc8a165), 3, 0.12f);
  Path flaps;
  flaps.line(x + s * 0.04, y + s * 0.5, x + s * 0.96, y + s * 0.5, s * 0.015);
  c.fill(flaps, Rgba::hex(0x8d6e42));
  Path tape;
  tape.rect(x + s * 0.4, y + s * 0.02, s * 0.2, s * 0.96);
  c.fill(tape, Rgba::hex(0xe6cf98, 0.9f));
  Path arrows;
  for (double ax : {0.16, 0.26}) {
    arrows.line(x + s * ax, y + s * 0.84, x + s * ax, y + s * 0.7, s * 0.02);
    arrows.polygon({{x + s * (ax - 0.03), y + s * 0.72}, {x + s * ax, y + s * 0.66}, {x + s * (ax + 0.03), y + s * 0.72}});
  }
  c.fill(arrows, Rgba::hex(0x5d4037));
}

void die(Canvas& c, double x, double y, double s) {
  fillEdged(c, squareFace(x, y, s, 0.16), Rgba::hex(0xfafafa), 3, 0.08f);
  Path pips;
  const double r = s * 0.085;
  for (auto [px, py] : {std::pair{0.27, 0.27}, {0.73, 0.27}, {0.5, 0.5}, {0.27, 0.73}, {0.73, 0.73}})
    pips.circle(x + s * px, y + s * py, r);
  c.fill(pips, Rgba::hex(0x263238));
}

void waffle(Canvas& c, double x, double y, double s) {
  fillEdged(c, squareFace(x, y, s, 0.08), Rgba::hex(0xf6c26b), 3, 0.15f);
  Path wells;
  const double cell = s * 0.8 / 4, gap = cell * 0.22;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      wells.roundRect(x + s * 0.1 + i * cell + gap / 2, y + s * 0.1 + j * cell + gap / 2, cell - gap, cell - gap, cell * 0.15);
  c.fill(wells, Rgba::hex(0xd9963c));
  Path butter;
  butter.roundRect(x + s * 0.4, y + s * 0.4, s * 0.2, s * 0.2, s * 0.03);
  fillEdged(c, butter, Rgba::hex(0xfff59d), 2);
}

void cracker(Canvas& c, double x, double y, double s) {
  fillEdged(c, squareFace(x, y, s, 0.06), Rgba::hex(0xe8c27a), 3, 0.15f);
  Path holes;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) holes.circle(x + s * (0.25 + 0.25 * i), y + s * (0.25 + 0.25 * j), s * 0.035);
  c.fill(holes, Rgba::hex(0xb98a45));
  Path rim;
  rim.stroke(squareFace(x + s * 0.07, y + s * 0.07, s * 0.86, 0.04).polys[0], s * 0.015, true);
  c.fill(rim, Rgba::hex(0xd4a85c));
}

// A window: a wooden frame, four panes of sky with a gleam, and curtains drawn back at its sides.
void window(Canvas& c, double x, double y, double w, double h) {
  const Rgba wood = Rgba::hex(0x8d6e63);
  Path frame;
  frame.roundRect(x, y, w, h, std::min(w, h) * 0.03);
  fillEdged(c, frame, wood, 3, 0.15f);
  const double m = std::min(w, h) * 0.09, bar = std::min(w, h) * 0.06;
  const double pw = (w - 2 * m - bar) / 2, ph = (h - 2 * m - bar) / 2;
  Path panes;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) panes.rect(x + m + i * (pw + bar), y + m + j * (ph + bar), pw, ph);
  c.fill(panes, Paint::linear({0, y + m}, Rgba::hex(0x90caf9), {0, y + h - m}, Rgba::hex(0xe3f2fd)));
  Path glints;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const double px = x + m + i * (pw + bar), py = y + m + j * (ph + bar);
      glints.polygon({{px + pw * 0.55, py + ph * 0.1}, {px + pw * 0.75, py + ph * 0.1}, {px + pw * 0.35, py + ph * 0.7},
                      {px + pw * 0.15, py + ph * 0.7}});
    }
  c.fill(glints, Rgba{1, 1, 1, 0.45f});
  Path curtains;
  for (int side = 0; side < 2; ++side) {
    const double edge = side == 0 ? x + m : x + w - m, inward = side == 0 ? 1 : -1;
    curtains.polygon({{edge, y + m}, {edge + inward * pw * 0.55, y + m}, {edge + inward * pw * 0.2, y + h * 0.5},
                      {edge + inward * pw * 0.3, y + h - m}, {edge, y + h - m}});
  }
  fillEdged(c, curtains, Rgba::hex(0xf48fb1), 2, 0.1f);
  Path ties;
  ties.roundRect(x + m, y + h * 0.48, pw * 0.28, bar * 0.6, bar * 0.3);
  ties.roundRect(x + w - m - pw * 0.28, y + h * 0.48, pw * 0.28, bar * 0.6, bar * 0.3);
  c.fill(ties, Rgba::hex(0xffd54f));
}

// "thing": gift, box, die, waffle, cracker or window, filling the picture less a 2 px margin.
Canvas flatSquare(const Entry& e) {
  Canvas c(e.width, e.height);
  const double s = std::min(e.width, e.height) - 4, x = (e.width - s) / 2, y = (e.height - s) / 2;
  const std::string thing = e.str("thing");
  if (thing == "window") window(c, 2, 2, e.width - 4, e.height - 4);
  else if (thing == "gift") gift(c, x, y, s);
  else if (thing == "box") box(c, x, y, s);
  else if (thing == "die") die(c, x, y, s);
  else if (thing == "waffle") waffle(c, x, y, s);
  else cracker(c, x, y, s);
  return c;
}

// A toast sandwich seen from above: a square slice with its crust, the filling peeking out along two sides.
Canvas sandwich(const Entry& e) {
  Canvas c(e.width, e.height);
  // The slice and the filling along two of its sides fill the picture less a 2 px margin.
  const double s = (std::min(e.width, e.height) - 4) / 1.04, x = (e.width - s * 1.04) / 2, y = (e.height - s * 1.04) / 2;
  Path lettuce;
  for (int i = 0; i < 7; ++i) {
    lettuce.circle(x + s * (0.1 + 0.135 * i), y + s * 0.97, s * 0.07);
    lettuce.circle(x + s * 0.97, y + s * (0.1 + 0.135 * i), s * 0.07);
  }
  fillEdged(c, lettuce, Rgba::hex(0x7cb342), 2);
  Path tomato;
  tomato.rect(x + s * 0.06, y + s * 0.9, s * 0.86, s * 0.06).rect(x + s * 0.9, y + s * 0.06, s * 0.06, s * 0.86);
  c.fill(tomato, Rgba::hex(0xe53935));
  fillEdged(c, squareFace(x, y, s * 0.94, 0.12), Rgba::hex(0xc8873a), 3, 0.1f);
  Path crumb;
  crumb.roundRect(x + s * 0.07, y + s * 0.07, s * 0.8, s * 0.8, s * 0.09);
  c.fill(crumb, Paint::linear({0, y}, Rgba::hex(0xfff3d6), {0, y + s}, Rgba::hex(0xf7dfae)));
  return c;
}

// A square jigsaw of four pieces in four colours, knobs joining them, filling its picture.
Canvas puzzle(const Entry& e) {
  Canvas c(e.width, e.height);
  const double x = 3, y = 3, hw = (e.width - 6) / 2.0, hh = (e.height - 6) / 2.0, k = std::min(hw, hh) * 0.17;
  const uint32_t colours[] = {0xef5350, 0x42a5f5, 0x66bb6a, 0xffca28};
  for (int i = 0; i < 4; ++i) {
    const double px = x + (i % 2) * hw, py = y + (i / 2) * hh;
    Path piece;
    piece.rect(px, py, hw, hh);
    fillEdged(c, piece, Rgba::hex(colours[i]), 2.5, 0.12f);
  }
  // The knobs: each in its piece's colour, reaching into the next piece.
  Path knobs[4];
  knobs[0].circle(x + hw, y + hh * 0.5, k);         // top left into top right
  knobs[1].circle(x + hw * 1.5, y + hh, k);         // top right into bottom right
  knobs[3].circle(x + hw, y + hh * 1.5, k);         // bottom right into bottom left
  knobs[2].circle(x + hw * 0.5, y + hh, k);         // bottom left into top left
  for (int i = 0; i < 4; ++i) fillEdged(c, knobs[i], Rgba::hex(colours[i]), 2.5, 0.12f);
  return c;
}

}  // namespace

void registerFlatThings(Registry& r) {
  r.add("flat-square", flatSquare, __FILE__);
  r.add("item-sandwich", sandwich, __FILE__);
  r.add("item-puzzle", puzzle, __FILE__);
}

}  // namespace gen
