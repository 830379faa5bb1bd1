// Things that lie along the floor to be compared by their length: the long yellow ruler that the game shows
// only in part through a white mask of the same size, the pencil in three pieces (a white body the game
// tints and stretches, the bare wood of its point, the tinted lead over it), and long loaves, crayons and
// erasers in a long and a short picture.
#include "assets/generator/art.hpp"
#include "assets/generator/text.hpp"

namespace gen {
namespace {

// A ruler lying flat, marked every 10 px with a longer mark and its number every 50 px, so that however much
// of it shows from its left end, the marks tell the length.
Canvas lengthRuler(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path body;
  body.roundRect(1, 1, w - 2, h - 2, 6);
  fillEdged(c, body, Rgba::hex(0xffd54f), 2, 0.1f);
  Path ticks;
  for (int x = 10; x < w - 4; x += 10) {
    double len = x % 50 == 0 ? h * 0.42 : h * 0.22;
    ticks.line(x, 3, x, 3 + len, 2);
  }
  c.fill(ticks, Rgba::hex(0x5d4037));
  for (int x = 50; x < w - 20; x += 50)
    drawLabel(c, std::to_string(x / 50), x, h * 0.72, 30, h * 0.36, Rgba::hex(0x5d4037), Font::sans);
  return c;
}

// The pencil's body: white with grey facets, for the game to tint.
Canvas pencilBody(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path body;
  body.rect(0, h * 0.1, w, h * 0.8);
  c.fill(body, Rgba{1, 1, 1, 1});
  Path facets;
  facets.rect(0, h * 0.36, w, h * 0.06).rect(0, h * 0.62, w, h * 0.06);
  c.fill(facets, Rgba::hex(0xd0d0d0));
  Path end;  // the blunt end
  end.rect(0, h * 0.1, 10, h * 0.8);
  c.fill(end, Rgba::hex(0xb8b8b8));
  return c;
}

// The sharpened wood of the point (not tinted), or with "lead" the lead at its tip in white (tinted).
Canvas pencilPoint(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  const bool lead = e.flag("lead");
  if (!lead) {
    Path wood;
    wood.polygon({{0, h * 0.1}, {w, h * 0.5}, {0, h * 0.9}});
    c.fill(wood, Rgba::hex(0xf1c98b));
    Path grain;
    grain.line(0, h * 0.5, w * 0.6, h * 0.5, 1.5);
    c.fill(grain, Rgba::hex(0xd9a865));
    return c;
  }
  Path tip;
  tip.polygon({{w * 0.62, h * 0.33}, {w, h * 0.5}, {w * 0.62, h * 0.67}});
  c.fill(tip, Rgba{1, 1, 1, 1});
  return c;
}

// A long loaf of bread: golden, with slashes across its top.
Canvas loaf(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path body;
  body.roundRect(4, h * 0.12, w - 8, h * 0.8, h * 0.4);
  fillEdged(c, body, Rgba::hex(0xd9964a), 4, 0.2f);
  Path cuts;
  for (double x = h * 0.6; x < w - h * 0.6; x += h * 0.9) cuts.line(x, h * 0.32, x + h * 0.45, h * 0.6, h * 0.1);
  c.fill(cuts, Rgba::hex(0xf5d7a1));
  return c;
}

// A wax crayon lying flat: a red stick in a paper wrapper, its point to the right.
Canvas crayon(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba red = Rgba::hex(0xe53935);
  Path stick;
  stick.roundRect(2, h * 0.15, w - h * 0.9, h * 0.7, h * 0.12);
  fillEdged(c, stick, red, 3);
  Path point;
  point.polygon({{w - h * 0.92, h * 0.2}, {w - 2, h * 0.45}, {w - 2, h * 0.55}, {w - h * 0.92, h * 0.8}});
  fillEdged(c, point, red, 3);
  Path wrapper;
  wrapper.rect(h * 0.5, h * 0.15, w - h * 2.2, h * 0.7);
  c.fill(wrapper, Rgba::hex(0xffcdd2));
  Path bands;
  bands.rect(h * 0.5, h * 0.22, w - h * 2.2, h * 0.08).rect(h * 0.5, h * 0.7, w - h * 2.2, h * 0.08);
  c.fill(bands, red.shade(-0.2f));
  return c;
}

// A long two-coloured eraser, seen from the side.
Canvas longEraser(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path pink;
  pink.roundRect(2, h * 0.1, w * 0.6, h * 0.8, h * 0.12);
  Path blue;
  blue.roundRect(w * 0.58, h * 0.1, w * 0.42 - 2, h * 0.8, h * 0.12);
  fillEdged(c, pink, Rgba::hex(0xf06292), 3);
  fillEdged(c, blue, Rgba::hex(0x42a5f5), 3);
  Path sleeve;
  sleeve.rect(w * 0.3, h * 0.1, w * 0.28, h * 0.8);
  c.fill(sleeve, Rgba::hex(0xfafafa));
  return c;
}

}  // namespace

void registerLength(Registry& r) {
  r.add("length-ruler", lengthRuler, __FILE__);
  r.add("pencil-body", pencilBody, __FILE__);
  r.add("pencil-point", pencilPoint, __FILE__);
  r.add("long-loaf", loaf, __FILE__);
  r.add("long-crayon", crayon, __FILE__);
  r.add("long-eraser", longEraser, __FILE__);
}

}  // namespace gen
