// The teaching panels' pictures: the side of a drawn shape, the circle outlines, the colour cards and the paint
// splash of a colour. The sides and outlines are white with a dark edge, so that the panels' red tint shows
// them red and their own colour shows on any ground.
#include <algorithm>
#include <cmath>

#include "assets/generator/art.hpp"

namespace gen {
namespace {

const Rgba kInk = Rgba::hex(0x37474f);

// A side: a rounded bar along the picture's length.
Canvas outlineBar(const Entry& e) {
  const double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path edge;
  edge.roundRect(0, 0, w, h, h / 2);
  c.fill(edge, kInk);
  Path core;
  core.roundRect(h * 0.2, h * 0.2, w - h * 0.4, h * 0.6, h * 0.3);
  c.fill(core, Rgba::hex(0xffffff));
  return c;
}

// A circle outline filling the picture, "line" thick.
Canvas outlineRing(const Entry& e) {
  const double w = e.width, t = e.num("line", w * 0.05);
  Canvas c(e.width, e.height);
  Path edge;
  edge.circle(w / 2, w / 2, w / 2 - 0.5);
  edge.add(Path().circle(w / 2, w / 2, w / 2 - 0.5 - t).asHoles());
  c.fill(edge, kInk);
  Path core;
  core.circle(w / 2, w / 2, w / 2 - 0.5 - t * 0.2);
  core.add(Path().circle(w / 2, w / 2, w / 2 - 0.5 - t * 0.8).asHoles());
  c.fill(core, Rgba::hex(0xffffff));
  return c;
}

// A colour card: a rounded card with a frame, light ("dark" false) for light colours, deep blue for dark ones.
Canvas colourCard(const Entry& e) {
  const double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  const bool dark = e.flag("dark");
  groundShadow(c, w / 2, h * 0.94, w * 0.42, h * 0.05, 0.2f);
  Path frame;
  frame.roundRect(4, 4, w - 8, h - 14, 26);
  fillEdged(c, frame, dark ? Rgba::hex(0x90caf9) : Rgba::hex(0xffb74d), 3);
  Path card;
  card.roundRect(16, 16, w - 32, h - 38, 18);
  c.fill(card, dark ? Paint::linear({0, 16}, Rgba::hex(0x283593), {0, h - 22}, Rgba::hex(0x1a237e))
                    : Paint::linear({0, 16}, Rgba::hex(0xfffdf5), {0, h - 22}, Rgba::hex(0xfff1d6)));
  return c;
}

// A splash of paint in the colour, a few drops around it.
Canvas paintSplash(const Entry& e) {
  const double w = e.width, h = e.height, r = std::min(w, h) * 0.3;
  Canvas c(e.width, e.height);
  const Rgba col = e.color("color", Rgba::hex(0xe53935));
  Path splash;
  splash.star(w / 2, h / 2, 9, r * 1.25, r * 0.95, 10);
  splash.circle(w / 2, h / 2, r);
  for (int i = 0; i < 5; ++i) {
    const double a = (i * 72 + 30) * M_PI / 180;
    splash.circle(w / 2 + std::cos(a) * r * 1.45, h / 2 + std::sin(a) * r * 1.45, r * (0.12 + 0.03 * (i % 3)));
  }
  fillEdged(c, splash, col, 3, 0.2f);
  Path shine;
  shine.ellipse(w / 2 - r * 0.35, h / 2 - r * 0.4, r * 0.3, r * 0.16);
  c.fill(shine, Rgba{1, 1, 1, 0.35f});
  return c;
}

}  // namespace

void registerTeaching(Registry& r) {
  r.add("outline-bar", outlineBar, __FILE__);
  r.add("outline-ring", outlineRing, __FILE__);
  r.add("colour-card", colourCard, __FILE__);
  r.add("paint-splash", paintSplash, __FILE__);
}

}  // namespace gen
