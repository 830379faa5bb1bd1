// The catalogue's item pictures: colour emoji where one shows the thing, drawn shapes where none does.
//
// Every item stands on the bottom edge of its picture, centred across it, so that lessons can stand it on a
// shelf or a basket floor by its catalogue height.
#include <cmath>

#include "assets/generator/art.hpp"
#include "assets/generator/text.hpp"

namespace gen {
namespace {

// Standard C++ does not promise M_PI in <cmath>, so the papaya's outline and the rays of the chalk
// sun take pi from here.
constexpr double kPi = 3.14159265358979323846;

// The last two arguments place the emoji in the picture: 0.5 centres it across and 1.0 puts it at
// the bottom. It therefore meets the standing rule by itself and is registered without the
// standing() wrapper.
Canvas emojiItem(const Entry& e) {
  Canvas c(e.width, e.height);
  drawEmoji(c, e.str("emoji"), 0, 0, e.width, e.height, 0.5, 1.0);
  return c;
}

// An emoji stretched to fill its whole picture: the same thing drawn taller or longer than its own shape.
Canvas stretchedEmoji(const Entry& e) {
  Canvas c(e.width, e.height);
  Canvas emoji = renderEmoji(e.str("emoji"));
  // An emoji that cannot be rendered still yields a transparent picture of the asked size, not an
  // empty canvas.
  if (emoji.empty()) return c;
  Canvas::Box b = emoji.opaqueBox();
  // A box whose right side lies left of its left side means that no pixel counted as ink, so there
  // is nothing to crop.
  if (b.x1 < b.x0) return c;
  // The crop drops the emoji's transparent border, then each axis is scaled on its own. Ink of 100
  // by 50 in a 100 by 100 picture keeps its width and doubles its height. The ink reaches the
  // bottom edge this way, so no standing() is needed.
  c.drawImage(emoji.crop(b), 0, 0, e.width, e.height);
  return c;
}

// The recipes below draw in the picture's own pixels: w and h are its size.

Canvas belt(const Entry& e) {
  // Sizes given as a share of w or h grow with the picture, while bare numbers such as margins,
  // corner radii and line widths stay the same in pixels. A very small picture therefore gets
  // relatively heavier lines.
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba leather = Rgba::hex(0x8d5a2b), gold = Rgba::hex(0xf2b632);
  Path strap;
  strap.roundRect(3, h * 0.28, w - 6, h * 0.44, h * 0.2);
  fillEdged(c, strap, leather, 2.5);
  Path stitch;
  // Dashes of 7 px with gaps of 7 px. At w = 100 they start at 14, 28 and so on to 84, and the
  // last ends at 91, clear of the strap's end.
  for (double x = 14; x < w - 14; x += 14) {
    stitch.line(x, h * 0.34, x + 7, h * 0.34, 2);
    stitch.line(x, h * 0.66, x + 7, h * 0.66, 2);
  }
  c.fill(stitch, leather.shade(0.35f));
  for (int i = 0; i < 4; ++i) {
    Path hole;
    hole.circle(w * 0.62 + i * w * 0.08, h * 0.5, h * 0.06);
    c.fill(hole, leather.shade(-0.55f));
  }
  Path buckle;
  buckle.roundRect(w * 0.16, h * 0.12, w * 0.16, h * 0.76, 6);
  Path inner;
  // The window is turned into a hole and added to the buckle's own path, so one fill leaves it
  // open and the strap shows through. Filled as a separate path it would only paint over the
  // strap.
  inner.roundRect(w * 0.19, h * 0.24, w * 0.10, h * 0.52, 3).asHoles();
  buckle.add(inner);
  fillEdged(c, buckle, gold, 2);
  Path pin;
  // The pin ends at 0.35 w, past the buckle's right side at 0.32 w, and is drawn after it, so its
  // tip lies on top of the frame.
  pin.line(w * 0.20, h * 0.5, w * 0.35, h * 0.5, h * 0.07);
  c.fill(pin, gold.shade(-0.25f));
  return c;
}

// Painted from back to front: the sleeves' inner corners lie inside the body's outline and vanish
// under it, and the hood then covers the body's straight top edge. Changing the order would bring
// those joins into view.
Canvas raincoat(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba yellow = Rgba::hex(0xffc928);
  Path sleeves;
  sleeves.polygon({{w * 0.30, h * 0.22}, {w * 0.04, h * 0.62}, {w * 0.16, h * 0.70}, {w * 0.34, h * 0.44}});
  sleeves.polygon({{w * 0.70, h * 0.22}, {w * 0.96, h * 0.62}, {w * 0.84, h * 0.70}, {w * 0.66, h * 0.44}});
  fillEdged(c, sleeves, yellow.shade(-0.08f));
  Path body;
  body.moveTo(w * 0.30, h * 0.20).lineTo(w * 0.70, h * 0.20).lineTo(w * 0.86, h * 0.99).lineTo(w * 0.14, h * 0.99);
  fillEdged(c, body, yellow);
  Path hood;
  hood.ellipse(w * 0.5, h * 0.17, w * 0.22, h * 0.16);
  fillEdged(c, hood, yellow.shade(0.05f));
  Path face;
  face.ellipse(w * 0.5, h * 0.20, w * 0.13, h * 0.10);
  c.fill(face, yellow.shade(-0.45f));
  Path seam;
  // The seam starts at 0.31 h, just below the face opening, which ends at 0.30 h. The toggles are
  // 0.09 w wide from 0.455 w, so their middle falls on this seam at 0.5 w.
  seam.line(w * 0.5, h * 0.31, w * 0.5, h * 0.98, 3);
  c.fill(seam, yellow.shade(-0.3f));
  for (int i = 0; i < 4; ++i) {
    Path toggle;
    toggle.roundRect(w * 0.455, h * (0.40 + i * 0.14), w * 0.09, h * 0.035, 4);
    c.fill(toggle, Rgba::hex(0x3d6fd1));
  }
  Path pockets;
  pockets.roundRect(w * 0.22, h * 0.70, w * 0.18, h * 0.04, 3).roundRect(w * 0.60, h * 0.70, w * 0.18, h * 0.04, 3);
  c.fill(pockets, yellow.shade(-0.3f));
  return c;
}

// The pleat lines and the hem share one division of the width into six, so a change to the number
// of pleats has to be made in both loops and in their divisors.
Canvas skirt(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba pink = Rgba::hex(0xf06292);
  Path body;
  body.moveTo(w * 0.26, h * 0.16).lineTo(w * 0.74, h * 0.16);
  // A wavy hem of six pleats.
  double y = h * 0.96;
  body.lineTo(w * 0.98, y);
  // The path has just reached the right corner, so the hem is walked from right to left, with i
  // counting down. For i = 6 the curve runs from 0.98 w to 0.82 w with its control point at 0.90
  // w.
  for (int i = 6; i > 0; --i) {
    double x1 = w * (0.02 + 0.96 * (i - 1) / 6.0), xm = (x1 + w * (0.02 + 0.96 * i / 6.0)) / 2;
    // A quadratic curve only goes halfway to its control point: from 0.96 h towards 1.04 h it
    // bottoms out at 1.00 h. Each scallop thus just touches the picture's lower edge.
    body.quadTo(xm, h * 1.04, x1, y);
  }
  fillEdged(c, body, pink);
  Path pleats;
  for (int i = 1; i < 6; ++i) {
    // Each pleat runs from the waist to a point where two scallops meet. For i = 1 it goes from
    // 0.34 w to 0.18 w, and for i = 3 it is upright at 0.5 w. Counting 1 to 5 leaves out the
    // skirt's own sides.
    double top = w * (0.26 + 0.48 * i / 6.0), bottom = w * (0.02 + 0.96 * i / 6.0);
    pleats.line(top, h * 0.24, bottom, h * 0.93, 3);
  }
  c.fill(pleats, pink.shade(-0.2f));
  Path band;
  // The band reaches down to 0.20 h, over the body's top at 0.16 h, and is 0.02 w wider on either
  // side, so it hides the raw waist edge.
  band.roundRect(w * 0.24, h * 0.04, w * 0.52, h * 0.16, 6);
  fillEdged(c, band, pink.shade(-0.15f));
  Path button;
  button.circle(w * 0.5, h * 0.12, h * 0.04);
  c.fill(button, Rgba::hex(0xfff3c4));
  return c;
}

// The knitted trim goes on after the sleeves and body, because it covers the body's rounded lower
// corners and continues from the sleeve ends.
Canvas sweater(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba green = Rgba::hex(0x43a047), cuff = green.shade(-0.2f);
  Path sleeves;
  sleeves.polygon({{w * 0.28, h * 0.10}, {w * 0.02, h * 0.78}, {w * 0.18, h * 0.84}, {w * 0.32, h * 0.40}});
  sleeves.polygon({{w * 0.72, h * 0.10}, {w * 0.98, h * 0.78}, {w * 0.82, h * 0.84}, {w * 0.68, h * 0.40}});
  fillEdged(c, sleeves, green.shade(-0.06f));
  Path body;
  body.roundRect(w * 0.24, h * 0.08, w * 0.52, h * 0.84, 16);
  fillEdged(c, body, green);
  Path ribs;
  ribs.roundRect(w * 0.24, h * 0.84, w * 0.52, h * 0.12, 6);
  // The first two points repeat the sleeve's lower end, so the cuff joins it without a gap. Move
  // them together with the sleeve polygons above; the next cuff mirrors this one about 0.5 w.
  ribs.polygon({{w * 0.02, h * 0.78}, {w * 0.18, h * 0.84}, {w * 0.15, h * 0.93}, {w * -0.01, h * 0.87}});
  ribs.polygon({{w * 0.98, h * 0.78}, {w * 0.82, h * 0.84}, {w * 0.85, h * 0.93}, {w * 1.01, h * 0.87}});
  fillEdged(c, ribs, cuff, 2);
  Path collar;
  collar.ellipse(w * 0.5, h * 0.09, w * 0.14, h * 0.07);
  fillEdged(c, collar, cuff, 2);
  Path neck;
  // The opening is smaller than the collar and sits a little higher. That leaves a rim of 0.015 h
  // at the back and 0.045 h in front, which makes the collar look tilted towards the viewer.
  neck.ellipse(w * 0.5, h * 0.075, w * 0.09, h * 0.04);
  c.fill(neck, green.shade(-0.5f));
  // A knitted zigzag across the chest and a heart.
  std::vector<Pt> zig;
  // Even points lie low and odd ones high. With 13 points both ends are low, and they stop 0.02 w
  // inside the body's sides.
  for (int i = 0; i <= 12; ++i) zig.push_back({w * (0.26 + 0.48 * i / 12.0), h * (i % 2 ? 0.30 : 0.36)});
  Path z;
  z.stroke(zig, 5);
  c.fill(z, Rgba::hex(0xfff59d));
  Path heart;
  heart.heart(w * 0.5, h * 0.58, w * 0.18);
  c.fill(heart, Rgba::hex(0xff5252));
  return c;
}

Canvas bowtie(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba red = Rgba::hex(0xe53935);
  Path wings;
  // Both wings are subpaths of one path and so get one fill and edge. The control point at -0.02 w
  // lies outside the picture, but the curve only comes out to 0.01 w, so the wing stays inside.
  // The open ends at 0.46 w and 0.54 w are hidden by the knot, which must come later.
  wings.moveTo(w * 0.46, h * 0.36).quadTo(w * 0.2, h * 0.0, w * 0.04, h * 0.12).quadTo(w * -0.02, h * 0.5, w * 0.04, h * 0.88)
      .quadTo(w * 0.2, h * 1.0, w * 0.46, h * 0.64);
  wings.moveTo(w * 0.54, h * 0.36).quadTo(w * 0.8, h * 0.0, w * 0.96, h * 0.12).quadTo(w * 1.02, h * 0.5, w * 0.96, h * 0.88)
      .quadTo(w * 0.8, h * 1.0, w * 0.54, h * 0.64);
  fillEdged(c, wings, red);
  Path dots;
  for (double x : {0.14, 0.28, 0.72, 0.86})
    for (double y : {0.32, 0.68}) dots.circle(w * x, h * y, h * 0.06);
  c.fill(dots, Rgba::hex(0xffffff, 0.9f));
  Path knot;
  knot.roundRect(w * 0.42, h * 0.28, w * 0.16, h * 0.44, 8);
  fillEdged(c, knot, red.shade(-0.15f));
  return c;
}

Canvas trousers(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba khaki = Rgba::hex(0x8d6e63);
  Path legs;
  // One outline for both legs: the fifth point, at 0.32 h, is where they part. The feet then leave
  // a gap from 0.44 w to 0.56 w.
  legs.polygon({{w * 0.06, h * 0.08}, {w * 0.94, h * 0.08}, {w * 0.98, h * 0.99}, {w * 0.56, h * 0.99}, {w * 0.5, h * 0.32},
                {w * 0.44, h * 0.99}, {w * 0.02, h * 0.99}});
  fillEdged(c, legs, khaki);
  Path creases;
  creases.line(w * 0.26, h * 0.2, w * 0.23, h * 0.97, 2.5).line(w * 0.74, h * 0.2, w * 0.77, h * 0.97, 2.5);
  c.fill(creases, khaki.shade(-0.25f));
  Path band;
  band.roundRect(w * 0.05, h * 0.02, w * 0.90, h * 0.08, 4);
  fillEdged(c, band, khaki.shade(-0.15f), 2);
  Path loops;
  // Taking 3 px off the centre puts the 6 px loop in the middle of it. Each loop is slightly
  // taller than the band, so it shows above and below.
  for (double x : {0.18, 0.5, 0.82}) loops.rect(w * x - 3, h * 0.015, 6, h * 0.09);
  c.fill(loops, khaki.shade(-0.35f));
  Path pockets;
  // The arcs are centred on the two upper corners of the legs, and their quarter turns mirror each
  // other, so both pockets curve in towards the middle.
  pockets.arc(w * 0.06, h * 0.10, w * 0.22, 0, 90, 3).arc(w * 0.94, h * 0.10, w * 0.22, 90, 180, 3);
  c.fill(pockets, khaki.shade(-0.3f));
  return c;
}

Canvas tie(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba blue = Rgba::hex(0x1e88e5);
  Path blade;
  blade.polygon({{w * 0.36, h * 0.16}, {w * 0.64, h * 0.16}, {w * 0.94, h * 0.84}, {w * 0.5, h * 0.99}, {w * 0.06, h * 0.84}});
  fillEdged(c, blade, blue);
  Path stripes;
  for (int i = 0; i < 6; ++i) {
    // The stripes sit at 0.26 h, 0.38 h and on to 0.86 h, each 0.10 h higher at its right end than
    // at its left. They are wider than the narrow upper blade and rely on the mask below to trim
    // them.
    double y = h * (0.26 + i * 0.12);
    stripes.line(w * 0.08, y + h * 0.05, w * 0.92, y - h * 0.05, h * 0.03);
  }
  // The stripes get a canvas of their own because the mask works on a whole canvas. Masking c
  // directly would also act on the blade and its edge.
  Canvas s(e.width, e.height);
  s.fill(stripes, Rgba::hex(0xffd54f));
  s.maskBy(blade, 0.92f);  // the stripes only on the blade
  c.drawImage(s, 0, 0, w, h);
  Path knot;
  // The knot's lower side has the same width as the blade's top and overlaps it by 0.01 h, so no
  // gap shows between them.
  knot.polygon({{w * 0.24, h * 0.01}, {w * 0.76, h * 0.01}, {w * 0.64, h * 0.17}, {w * 0.36, h * 0.17}});
  fillEdged(c, knot, blue.shade(-0.15f), 2.5);
  return c;
}

Canvas milk(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path bottle;
  bottle.moveTo(w * 0.30, h * 0.10).lineTo(w * 0.70, h * 0.10).lineTo(w * 0.70, h * 0.22)
      .cubicTo(w * 0.70, h * 0.30, w * 0.96, h * 0.30, w * 0.96, h * 0.40).lineTo(w * 0.96, h * 0.95)
      .quadTo(w * 0.96, h * 0.995, w * 0.85, h * 0.995).lineTo(w * 0.15, h * 0.995).quadTo(w * 0.04, h * 0.995, w * 0.04, h * 0.95)
      .lineTo(w * 0.04, h * 0.40).cubicTo(w * 0.04, h * 0.30, w * 0.30, h * 0.30, w * 0.30, h * 0.22);
  // The glass gets only a plain fill here. Its outline is stroked at the very end, since the milk
  // and label would otherwise paint over parts of it.
  c.fill(bottle, Rgba::hex(0xdfe9ef));
  Path milkBody;
  // The milk is inset 0.05 w from the glass on both sides and begins at 0.34 h, which leaves a rim
  // of glass and an empty neck.
  milkBody.roundRect(w * 0.09, h * 0.34, w * 0.82, h * 0.64, w * 0.12);
  fillLit(c, milkBody, Rgba::hex(0xfffdf5), 0.05f);
  // A cow-spotted label.
  Path label;
  label.roundRect(w * 0.09, h * 0.52, w * 0.82, h * 0.26, 4);
  c.fill(label, Rgba::hex(0xffffff));
  Path spots;
  spots.ellipse(w * 0.30, h * 0.59, w * 0.12, h * 0.035).ellipse(w * 0.70, h * 0.66, w * 0.14, h * 0.04)
      .ellipse(w * 0.40, h * 0.72, w * 0.08, h * 0.025);
  c.fill(spots, Rgba::hex(0x37474f));
  Path rim;
  rim.rect(w * 0.09, h * 0.52, w * 0.82, h * 0.012).rect(w * 0.09, h * 0.768, w * 0.82, h * 0.012);
  c.fill(rim, Rgba::hex(0x42a5f5));
  Path cap;
  cap.roundRect(w * 0.26, h * 0.03, w * 0.48, h * 0.09, 5);
  fillEdged(c, cap, Rgba::hex(0x1e88e5), 2);
  Path shine;
  shine.roundRect(w * 0.14, h * 0.38, w * 0.08, h * 0.12, 4);
  c.fill(shine, Rgba{1, 1, 1, 0.8f});
  Path outline;
  // Only the first polygon is outlined, which is enough while the bottle is a single subpath. A
  // second moveTo in the bottle would add a part without an outline.
  outline.stroke(bottle.polys[0], 3, true);
  c.fill(outline, Rgba::hex(0x90a4ae));
  return c;
}

Canvas water(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  // These points serve both the fill and the rim stroked later, so the two cannot drift apart.
  std::vector<Pt> glassPts = {{w * 0.06, h * 0.04}, {w * 0.94, h * 0.04}, {w * 0.82, h * 0.98}, {w * 0.18, h * 0.98}};
  Path glass;
  glass.polygon(glassPts);
  c.fill(glass, Rgba::hex(0xe3f2fd, 0.55f));
  Path liquid;
  liquid.polygon({{w * 0.115, h * 0.30}, {w * 0.885, h * 0.30}, {w * 0.81, h * 0.95}, {w * 0.19, h * 0.95}});
  c.fill(liquid, Paint::linear({0, h * 0.3}, Rgba::hex(0x81d4fa), {0, h}, Rgba::hex(0x29b6f6)));
  Path surface;
  // The radius of 0.385 w is half the liquid's upper width: 0.5 w less and plus 0.385 w gives
  // 0.115 w and 0.885 w, the liquid's corners. Change them together.
  surface.ellipse(w * 0.5, h * 0.30, w * 0.385, h * 0.035);
  c.fill(surface, Rgba::hex(0xb3e5fc));
  Path bubbles;
  bubbles.circle(w * 0.35, h * 0.62, w * 0.035).circle(w * 0.6, h * 0.5, w * 0.025).circle(w * 0.52, h * 0.78, w * 0.03);
  c.fill(bubbles, Rgba{1, 1, 1, 0.7f});
  Path rim;
  rim.stroke(glassPts, 4, true);
  c.fill(rim, Rgba::hex(0x90caf9));
  Path shine;
  shine.polygon({{w * 0.16, h * 0.1}, {w * 0.24, h * 0.1}, {w * 0.30, h * 0.86}, {w * 0.25, h * 0.86}});
  c.fill(shine, Rgba{1, 1, 1, 0.75f});
  return c;
}

Canvas papaya(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  std::vector<Pt> outline;
  // A point every 3 degrees. The loop stops before 120, which would repeat the first point, and
  // the polygon closes itself.
  for (int i = 0; i < 120; ++i) {
    double t = 2 * kPi * i / 120;
    double ry = h * 0.49, rx = w * 0.48 * (1 - 0.18 * std::sin(t));  // narrower at the top
    outline.push_back({w * 0.5 + rx * std::cos(t), h * 0.505 + ry * std::sin(t)});
  }
  Path skin;
  skin.polygon(outline);
  fillEdged(c, skin, Rgba::hex(0x9ccc3c), 2);
  std::vector<Pt> flesh;
  // The flesh is the same outline drawn in towards its centre, to 0.86 across and 0.9 down. It
  // keeps the skin's shape, and the strip left between them is the rind.
  for (const Pt& p : outline) flesh.push_back({w * 0.5 + (p.x - w * 0.5) * 0.86, h * 0.505 + (p.y - h * 0.505) * 0.9});
  Path f;
  f.polygon(flesh);
  c.fill(f, Paint::radial({w * 0.5, h * 0.55}, h * 0.5, Rgba::hex(0xffb74d), Rgba::hex(0xff7043)));
  Path hollow;
  hollow.ellipse(w * 0.5, h * 0.56, w * 0.2, h * 0.25);
  c.fill(hollow, Rgba::hex(0xf4511e));
  Path seeds;
  for (int i = 0; i < 14; ++i) {
    // A turn of 2.4 radians, about 137.5 degrees, keeps successive seeds from lining up in spokes.
    // The distance only looks random: i = 1 gives 37 % 10 = 7 and r = 0.67. It is the same on
    // every run, and r stays below 0.8, so the seeds keep inside the hollow.
    double a = i * 2.4, r = 0.25 + 0.6 * ((i * 37) % 10) / 10.0;
    seeds.circle(w * 0.5 + std::cos(a) * w * 0.14 * r, h * 0.56 + std::sin(a) * h * 0.19 * r, w * 0.035);
  }
  c.fill(seeds, Rgba::hex(0x212121));
  return c;
}

Canvas blackboard(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba wood = Rgba::hex(0xa1662f);
  Path legs;
  // The legs come first so that the frame, which reaches to 0.82 h, covers their upper ends at
  // 0.80 h.
  legs.line(w * 0.2, h * 0.8, w * 0.12, h * 0.99, 10).line(w * 0.8, h * 0.8, w * 0.88, h * 0.99, 10);
  c.fill(legs, wood.shade(-0.2f));
  Path frame;
  frame.roundRect(w * 0.02, h * 0.02, w * 0.96, h * 0.80, 8);
  fillEdged(c, frame, wood, 2);
  Path board;
  board.rect(w * 0.07, h * 0.08, w * 0.86, h * 0.66);
  c.fill(board, Paint::linear({0, 0}, Rgba::hex(0x2e7d32), {0, h}, Rgba::hex(0x1b5e20)));
  Path chalk;
  chalk.circle(w * 0.24, h * 0.27, h * 0.08);  // a chalk sun and a house
  for (int i = 0; i < 8; ++i) {
    double a = i * kPi / 4;
    // Offsets across and down both use h, which keeps the sun round in a wide picture. A ray runs
    // from 0.11 h to 0.16 h from the centre, leaving a gap of 0.03 h round the disc.
    chalk.line(w * 0.24 + std::cos(a) * h * 0.11, h * 0.27 + std::sin(a) * h * 0.11, w * 0.24 + std::cos(a) * h * 0.16,
               h * 0.27 + std::sin(a) * h * 0.16, 3);
  }
  chalk.stroke({{w * 0.52, h * 0.62}, {w * 0.52, h * 0.40}, {w * 0.64, h * 0.26}, {w * 0.76, h * 0.40}, {w * 0.76, h * 0.62}},
               4, true);
  // The door is left open at the bottom, as its feet stand on the house's floor line at 0.62 h.
  // The house above is closed to draw that line.
  chalk.stroke({{w * 0.60, h * 0.62}, {w * 0.60, h * 0.50}, {w * 0.67, h * 0.50}, {w * 0.67, h * 0.62}}, 3);
  c.fill(chalk, Rgba{1, 1, 1, 0.85f});
  Path tray;
  tray.roundRect(w * 0.05, h * 0.76, w * 0.9, h * 0.05, 3);
  c.fill(tray, wood.shade(-0.25f));
  Path stick;
  stick.roundRect(w * 0.66, h * 0.735, w * 0.12, h * 0.035, 4);
  c.fill(stick, Rgba::hex(0xfafafa));
  return c;
}

Canvas chalk(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  const uint32_t colours[] = {0xfafafa, 0xf48fb1, 0xfff176, 0x81d4fa};
  for (int i = 0; i < 4; ++i) {
    // Rows are 0.19 h apart and sticks 0.17 h thick, so 0.02 h stays free between them. Odd rows
    // shift right by 0.06 w at both ends, which keeps the length and staggers the pile.
    double y = h * (0.22 + i * 0.19), x0 = w * (0.06 + (i % 2) * 0.06), x1 = w * (0.86 + (i % 2) * 0.06);
    Path stick;
    stick.roundRect(x0, y - h * 0.085, x1 - x0, h * 0.17, h * 0.085);
    fillEdged(c, stick, Rgba::hex(colours[i]), 2, 0.2f);
    Path end;
    end.ellipse(x1 - h * 0.06, y, h * 0.04, h * 0.075);
    c.fill(end, Rgba::hex(colours[i]).shade(0.3f));
  }
  return c;
}

Canvas gluestick(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path body;
  body.roundRect(w * 0.12, h * 0.30, w * 0.76, h * 0.69, w * 0.12);
  fillEdged(c, body, Rgba::hex(0xfafafa), 2.5, 0.1f);
  Path band;
  band.rect(w * 0.12, h * 0.52, w * 0.76, h * 0.26);
  c.fill(band, Rgba::hex(0x7e57c2));
  Path drop;
  drop.circle(w * 0.5, h * 0.65, w * 0.14);
  c.fill(drop, Rgba::hex(0xffffff));
  Path cap;
  // The cap is wider than the body and overlaps its top by 0.02 h, so it seems to be pushed over
  // it.
  cap.roundRect(w * 0.08, h * 0.02, w * 0.84, h * 0.30, w * 0.18);
  fillEdged(c, cap, Rgba::hex(0x7e57c2), 2.5);
  Path ring;
  ring.rect(w * 0.08, h * 0.27, w * 0.84, h * 0.04);
  c.fill(ring, Rgba::hex(0x5e35b1));
  Path shine;
  // The highlight is in two pieces that leave out the ring from 0.27 h to 0.31 h, and the lower
  // one ends above the coloured band.
  shine.roundRect(w * 0.2, h * 0.06, w * 0.1, h * 0.2, 4).roundRect(w * 0.2, h * 0.34, w * 0.1, h * 0.15, 4);
  c.fill(shine, Rgba{1, 1, 1, 0.5f});
  return c;
}

Canvas sharpener(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  // A pencil going into the sharpener's cone.
  Path rubber;
  rubber.roundRect(w * 0.02, h * 0.30, w * 0.10, h * 0.22, 6);
  fillEdged(c, rubber, Rgba::hex(0xf48fb1), 2);
  Path band;
  band.rect(w * 0.10, h * 0.30, w * 0.05, h * 0.22);
  c.fill(band, Rgba::hex(0xb0bec5));
  Path pencil;
  pencil.polygon({{w * 0.15, h * 0.30}, {w * 0.40, h * 0.30}, {w * 0.40, h * 0.52}, {w * 0.15, h * 0.52}});
  fillEdged(c, pencil, Rgba::hex(0xffca28), 2);
  Path facet;
  facet.rect(w * 0.15, h * 0.395, w * 0.25, h * 0.03);
  c.fill(facet, Rgba::hex(0xf9a825));
  Path wood;
  wood.polygon({{w * 0.40, h * 0.30}, {w * 0.52, h * 0.41}, {w * 0.40, h * 0.52}});
  c.fill(wood, Rgba::hex(0xf5d6a8));
  Path box;
  box.roundRect(w * 0.40, h * 0.14, w * 0.56, h * 0.84, 14);
  fillEdged(c, box, Rgba::hex(0xe53935));
  Path hole;
  hole.circle(w * 0.56, h * 0.41, h * 0.16);
  c.fill(hole, Rgba::hex(0x8e0000));
  Path tip;
  // Pencil, hole and tip share the middle line at 0.41 h. The box hides whatever lies beneath it,
  // so the tip has to be drawn after the hole for the pencil to appear inside.
  tip.polygon({{w * 0.48, h * 0.33}, {w * 0.60, h * 0.41}, {w * 0.48, h * 0.49}});
  c.fill(tip, Rgba::hex(0xf5d6a8));
  Path blade;
  blade.roundRect(w * 0.62, h * 0.22, w * 0.28, h * 0.18, 4);
  fillEdged(c, blade, Rgba::hex(0xcfd8dc), 2);
  Path screw;
  screw.circle(w * 0.76, h * 0.31, h * 0.04);
  c.fill(screw, Rgba::hex(0x78909c));
  Path grip;
  for (int i = 0; i < 4; ++i) grip.roundRect(w * (0.50 + i * 0.1), h * 0.70, w * 0.05, h * 0.2, 3);
  c.fill(grip, Rgba::hex(0xc62828));
  return c;
}

Canvas stapler(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path base;
  base.roundRect(w * 0.02, h * 0.80, w * 0.96, h * 0.19, h * 0.08);
  fillEdged(c, base, Rgba::hex(0x37474f), 2);
  Path hinge;
  // The hinge is drawn before the arm, which covers its upper part; only the lower part shows,
  // joining the arm to the base.
  hinge.circle(w * 0.86, h * 0.62, h * 0.16);
  fillEdged(c, hinge, Rgba::hex(0x546e7a), 2);
  Path arm;
  arm.moveTo(w * 0.06, h * 0.56).quadTo(w * 0.04, h * 0.36, w * 0.18, h * 0.30).lineTo(w * 0.88, h * 0.40)
      .quadTo(w * 0.98, h * 0.46, w * 0.92, h * 0.68).lineTo(w * 0.10, h * 0.70).quadTo(w * 0.05, h * 0.68, w * 0.06, h * 0.56);
  fillEdged(c, arm, Rgba::hex(0xe53935));
  Path shine;
  shine.roundRect(w * 0.2, h * 0.36, w * 0.5, h * 0.06, 4);
  c.fill(shine, Rgba{1, 1, 1, 0.45f});
  Path metal;
  metal.rect(w * 0.08, h * 0.70, w * 0.7, h * 0.06);
  c.fill(metal, Rgba::hex(0xb0bec5));
  return c;
}

Canvas calculator(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path body;
  body.roundRect(3, 3, w - 6, h - 6, w * 0.08);
  fillEdged(c, body, Rgba::hex(0x455a64));
  Path screen;
  screen.roundRect(w * 0.13, h * 0.08, w * 0.74, h * 0.18, 6);
  c.fill(screen, Rgba::hex(0xc5e1a5));
  Canvas digits = renderTextFit("123", Font::sans, 60, w * 0.6, h * 0.14, Rgba::hex(0x33691e));
  // The digits are set flush right: their real width is taken off 0.82 w, so a narrower result
  // still ends 0.05 w short of the screen's right side. Half their height is taken off 0.17 h, the
  // screen's middle.
  c.drawImage(digits, w * 0.82 - digits.width(), h * 0.17 - digits.height() / 2.0, digits.width(), digits.height());
  const uint32_t keyColours[] = {0xeceff1, 0xeceff1, 0xeceff1, 0xffb74d};
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) {
      Path key;
      double kw = w * 0.16, kh = h * 0.12;
      key.roundRect(w * (0.12 + k * 0.2), h * (0.33 + r * 0.16), kw, kh, 6);
      // The colour goes by column, so the last column is orange, except for the bottom right key,
      // which is red.
      fillEdged(c, key, Rgba::hex(r == 3 && k == 3 ? 0xef5350 : keyColours[k]), 1.5);
    }
  return c;
}

// A spiral-bound exercise book standing upright: a blue cover, a white label, rings down its left edge.
Canvas notebook(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path pages;
  pages.roundRect(w * 0.14, h * 0.04, w * 0.82, h * 0.94, w * 0.05);
  fillEdged(c, pages, Rgba::hex(0xfafafa), 2);
  Path cover;
  // The cover sits up and to the left of the pages drawn before it, so they peek out by 0.06 w at
  // the right and 0.02 h below.
  cover.roundRect(w * 0.1, h * 0.02, w * 0.8, h * 0.94, w * 0.06);
  fillLit(c, cover, Rgba::hex(0x1e88e5), 0.12f);
  Path label;
  label.roundRect(w * 0.3, h * 0.16, w * 0.48, h * 0.2, 6);
  fillEdged(c, label, Rgba::hex(0xffffff), 2);
  Path lines;
  for (int i = 0; i < 2; ++i) lines.rect(w * 0.36, h * (0.22 + i * 0.07), w * 0.36, 3);
  c.fill(lines, Rgba::hex(0x90caf9));
  Path rings;
  // The rings run from 0.03 w to 0.19 w, across the cover's left edge at 0.10 w, and come last so
  // that they appear to clasp it.
  for (int i = 0; i < 8; ++i) rings.roundRect(w * 0.03, h * (0.08 + i * 0.11), w * 0.16, h * 0.04, h * 0.02);
  fillEdged(c, rings, Rgba::hex(0xb0bec5), 1.5);
  return c;
}

// The needle and the lead both end at 0.995 h, so the two points stand on one ground line although
// the legs differ in length. The hinge is drawn after the legs to cover the place where they
// cross.
Canvas compasses(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba steel = Rgba::hex(0x90a4ae);
  Path legs;
  legs.line(w * 0.5, h * 0.18, w * 0.14, h * 0.92, w * 0.09).line(w * 0.5, h * 0.18, w * 0.86, h * 0.80, w * 0.09);
  fillEdged(c, legs, steel, 2);
  Path needle;
  needle.polygon({{w * 0.11, h * 0.90}, {w * 0.17, h * 0.92}, {w * 0.12, h * 0.995}});
  c.fill(needle, Rgba::hex(0x455a64));
  Path pencil;
  pencil.polygon({{w * 0.80, h * 0.74}, {w * 0.92, h * 0.70}, {w * 0.96, h * 0.92}, {w * 0.88, h * 0.95}});
  fillEdged(c, pencil, Rgba::hex(0xffca28), 1.5);
  Path lead;
  lead.polygon({{w * 0.88, h * 0.95}, {w * 0.96, h * 0.92}, {w * 0.95, h * 0.995}});
  c.fill(lead, Rgba::hex(0x37474f));
  Path hinge;
  hinge.circle(w * 0.5, h * 0.18, w * 0.12);
  fillEdged(c, hinge, Rgba::hex(0x1e88e5), 2);
  Path knob;
  knob.roundRect(w * 0.44, h * 0.0, w * 0.12, h * 0.12, 5);
  fillEdged(c, knob, Rgba::hex(0x1565c0), 2);
  return c;
}

Canvas eraser(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path top;
  top.polygon({{w * 0.06, h * 0.30}, {w * 0.14, h * 0.04}, {w * 0.98, h * 0.04}, {w * 0.92, h * 0.30}});
  c.fill(top, Rgba::hex(0xf8bbd0));
  Path pink;
  pink.rect(w * 0.02, h * 0.30, w * 0.56, h * 0.66);
  Path blue;
  blue.rect(w * 0.58, h * 0.30, w * 0.36, h * 0.66);
  fillLit(c, pink, Rgba::hex(0xf06292), 0.12f);
  fillLit(c, blue, Rgba::hex(0x42a5f5), 0.12f);
  Path side;
  side.polygon({{w * 0.94, h * 0.30}, {w * 0.98, h * 0.04}, {w * 0.98, h * 0.72}, {w * 0.94, h * 0.96}});
  c.fill(side, Rgba::hex(0x1e88e5));
  Path topBlue;
  topBlue.polygon({{w * 0.58, h * 0.30}, {w * 0.64, h * 0.04}, {w * 0.98, h * 0.04}, {w * 0.94, h * 0.30}});
  c.fill(topBlue, Rgba::hex(0x90caf9));
  Path edge;
  // The line goes round both front halves together, leaving their border at 0.58 w unmarked. Black
  // at a quarter strength darkens the colours beneath, so it suits pink and blue alike.
  edge.stroke({{w * 0.02, h * 0.30}, {w * 0.94, h * 0.30}, {w * 0.94, h * 0.96}, {w * 0.02, h * 0.96}}, 2.5, true);
  c.fill(edge, Rgba::hex(0x000000, 0.25f));
  return c;
}

Canvas ink(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path bottle;
  bottle.roundRect(w * 0.06, h * 0.34, w * 0.88, h * 0.65, w * 0.16);
  c.fill(bottle, Rgba::hex(0xcfd8dc, 0.9f));
  Path inkBody;
  inkBody.roundRect(w * 0.11, h * 0.48, w * 0.78, h * 0.47, w * 0.12);
  c.fill(inkBody, Paint::linear({0, h * 0.48}, Rgba::hex(0x3949ab), {0, h}, Rgba::hex(0x1a237e)));
  Path label;
  label.roundRect(w * 0.2, h * 0.56, w * 0.6, h * 0.22, 6);
  c.fill(label, Rgba::hex(0xfff8e1));
  Path nib;  // a pen nib drawn on the label
  nib.polygon({{w * 0.5, h * 0.59}, {w * 0.58, h * 0.67}, {w * 0.5, h * 0.76}, {w * 0.42, h * 0.67}});
  c.fill(nib, Rgba::hex(0x1a237e));
  Path neck;
  // The neck overlaps the bottle below and the cap above by 0.02 h each, so there is no gap at
  // either joint.
  neck.rect(w * 0.3, h * 0.22, w * 0.4, h * 0.14);
  c.fill(neck, Rgba::hex(0xb0bec5));
  Path cap;
  cap.roundRect(w * 0.24, h * 0.04, w * 0.52, h * 0.2, 8);
  fillEdged(c, cap, Rgba::hex(0x263238), 2);
  Path shine;
  shine.roundRect(w * 0.14, h * 0.40, w * 0.06, h * 0.4, 4);
  c.fill(shine, Rgba{1, 1, 1, 0.6f});
  return c;
}

Canvas ruler(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path body;
  body.roundRect(2, 2, w - 4, h - 4, 6);
  fillEdged(c, body, Rgba::hex(0xffd54f), 2, 0.1f);
  Path ticks;
  int n = 20;
  for (int i = 1; i < n; ++i) {
    // The scale runs between 8 px margins. At w = 216 one step is 10 px, so tick 5 stands at 58.
    // Ticks 0 and 20 are left out.
    double x = 8 + (w - 16) * i / n;
    double len = i % 5 == 0 ? h * 0.42 : h * 0.22;
    ticks.line(x, h * 0.12, x, h * 0.12 + len, 2);
  }
  c.fill(ticks, Rgba::hex(0x5d4037));
  for (int i = 1; i < 4; ++i) {
    // The tick formula again, with i * 5 for i, so 5, 10 and 15 stand under the long ticks. The
    // loop's limit of 4 fits n = 20 and must follow if n changes.
    double x = 8 + (w - 16) * (i * 5) / n;
    drawLabel(c, std::to_string(i * 5), x, h * 0.72, w * 0.1, h * 0.28, Rgba::hex(0x5d4037), Font::sans);
  }
  return c;
}

Canvas block(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  double d = w * 0.22;  // depth of the cube in the drawing
  Path front;
  // The front face gives up d at the top and right to make room for the other two. At w = 100, d
  // is 22 and the face spans 2 to 76 across.
  front.rect(w * 0.02, d, w * 0.96 - d, h * 0.98 - d);
  Path side;
  side.polygon({{w * 0.98 - d, d}, {w * 0.98, h * 0.02}, {w * 0.98, h * 0.98 - d}, {w * 0.98 - d, h * 0.98}});
  Path topFace;
  topFace.polygon({{w * 0.02, d}, {w * 0.02 + d, h * 0.02}, {w * 0.98, h * 0.02}, {w * 0.98 - d, d}});
  c.fill(topFace, Rgba::hex(0x64b5f6));
  c.fill(side, Rgba::hex(0x1565c0));
  c.fill(front, Rgba::hex(0xef5350));
  Path edges;
  edges.stroke({{w * 0.02, d}, {w * 0.98 - d, d}, {w * 0.98 - d, h * 0.98}, {w * 0.02, h * 0.98}}, 3, true);
  // This line starts and ends on corners of the front face and is left open, because closing it
  // would draw a diagonal across the front. The single line after it adds the edge between top and
  // side.
  edges.stroke({{w * 0.02, d}, {w * 0.02 + d, h * 0.02}, {w * 0.98, h * 0.02}, {w * 0.98, h * 0.98 - d},
                {w * 0.98 - d, h * 0.98}},
               3);
  edges.line(w * 0.98 - d, d, w * 0.98, h * 0.02, 3);
  c.fill(edges, Rgba::hex(0x000000, 0.3f));
  Path starFront;
  // The centre of the front face, not of the picture: at w = h = 100 it is (39, 60).
  double fcx = (w * 0.02 + w * 0.98 - d) / 2, fcy = (d + h * 0.98) / 2;
  starFront.star(fcx, fcy, 5, (w - d) * 0.32, (w - d) * 0.14);
  fillEdged(c, starFront, Rgba::hex(0xffee58), 2);
  Path dot;
  dot.circle(w * 0.5, d * 0.55, d * 0.22);
  c.fill(dot, Rgba::hex(0xfff59d));
  Path sideHeart;
  sideHeart.heart(w * 0.98 - d / 2, h * 0.5, d * 0.6);
  c.fill(sideHeart, Rgba::hex(0x90caf9));
  return c;
}

Canvas cauliflower(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba leaf = Rgba::hex(0x66bb6a);
  Path leaves;
  leaves.ellipse(w * 0.2, h * 0.70, w * 0.18, h * 0.26).ellipse(w * 0.8, h * 0.70, w * 0.18, h * 0.26)
      .ellipse(w * 0.5, h * 0.80, w * 0.34, h * 0.185);
  fillEdged(c, leaves, leaf, 2.5);
  Path veins;
  veins.line(w * 0.18, h * 0.5, w * 0.26, h * 0.92, 3).line(w * 0.82, h * 0.5, w * 0.74, h * 0.92, 3);
  c.fill(veins, leaf.shade(0.3f));
  Rgba cream = Rgba::hex(0xfff3d6);
  // Florets: a heap of bumps.
  const double bumps[][3] = {{0.5, 0.30, 0.17}, {0.30, 0.38, 0.15}, {0.70, 0.38, 0.15}, {0.40, 0.55, 0.16},
                             {0.62, 0.55, 0.16}, {0.22, 0.55, 0.12}, {0.80, 0.55, 0.12}, {0.5, 0.16, 0.12},
                             {0.33, 0.22, 0.11}, {0.67, 0.22, 0.11}};
  Path heap;
  // Each row holds a centre as shares of w and h, then a radius as a share of w alone. Both radii
  // come from w, so bumps stay nearly round in a picture of any shape. At w = 200 the first has
  // radii of 34 and 32.3.
  for (const auto& b : bumps) heap.ellipse(w * b[0], h * b[1], w * b[2], w * b[2] * 0.95);
  fillEdged(c, heap, cream, 2.5, 0.05f);
  Path texture;
  for (const auto& b : bumps) {
    texture.arc(w * b[0], h * b[1], w * b[2] * 0.55, 200, 320, 3);
  }
  c.fill(texture, Rgba::hex(0xe6cf9f));
  return c;
}

// A world globe: the emoji Earth on a stand with a meridian ring.
Canvas globe(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba metal = Rgba::hex(0xc8a24a);
  Path base;
  base.ellipse(w * 0.5, h * 0.94, w * 0.34, h * 0.05);
  base.rect(w * 0.46, h * 0.78, w * 0.08, h * 0.16);
  fillEdged(c, base, Rgba::hex(0x6d4c41), 2);
  double r = w * 0.38, cx = w * 0.5, cy = h * 0.43;
  // The Earth emoji is only the fallback for an entry that names none. Its box is a square of side
  // 2 r, with r taken from the width, so the ring and pins can be placed round it by the same r.
  drawEmoji(c, e.str("emoji", "\U0001F30D"), cx - r, cy - r, 2 * r, 2 * r);
  Path ring;
  // The end angle goes beyond 360 so that the arc carries on through zero: it sweeps 290 degrees
  // and leaves 70 open.
  ring.arc(cx, cy, r * 1.12, 110, 400, w * 0.045);
  fillEdged(c, ring, metal, 1.5);
  Path pins;
  pins.circle(cx, cy - r * 1.12, w * 0.035).circle(cx, cy + r * 1.12, w * 0.035);
  c.fill(pins, metal.shade(-0.2f));
  return c;
}

// A drawn item moved down until it stands on the bottom edge, as the emoji items do.
DrawFn standing(Canvas (*draw)(const Entry&)) {
  // The function pointer is captured by value, because the returned function runs long after
  // standing() has ended.
  return [draw](const Entry& e) {
    Canvas c = draw(e);
    // Pixels fainter than half opaque do not count as the foot, so a soft fringe below the drawing
    // cannot keep it floating.
    Canvas::Box b = c.opaqueBox(0.5f);
    // y1 is the last inked row itself, hence the 1 taken off. In a picture 100 high with ink down
    // to row 94 the drop is 5, and that row lands on 99. A picture without ink gives 0.
    int drop = b.y1 < b.y0 ? 0 : c.height() - 1 - b.y1;
    if (drop <= 0) return c;
    // The move needs a fresh canvas: drawing the picture onto itself would leave the old copy
    // visible above. The size stays the same and only the height of the drawing in it changes.
    Canvas moved(c.width(), c.height());
    moved.drawImage(c, 0, drop, c.width(), c.height());
    return moved;
  };
}

}  // namespace

// Ties each recipe name to its draw function. Drawn recipes pass through standing(), so they may
// end anywhere above the bottom edge; a new one registered without it would float by whatever
// margin it leaves. Wrapping only builds the function, and drawing happens when it is called with
// an entry.
void registerItems(Registry& r) {
  r.add("emoji", emojiItem, __FILE__);
  r.add("emoji-stretched", stretchedEmoji, __FILE__);
  r.add("item-belt", standing(belt), __FILE__);
  r.add("item-raincoat", standing(raincoat), __FILE__);
  r.add("item-skirt", standing(skirt), __FILE__);
  r.add("item-sweater", standing(sweater), __FILE__);
  r.add("item-bowtie", standing(bowtie), __FILE__);
  r.add("item-notebook", standing(notebook), __FILE__);
  r.add("item-trousers", standing(trousers), __FILE__);
  r.add("item-tie", standing(tie), __FILE__);
  r.add("item-milk", standing(milk), __FILE__);
  r.add("item-water", standing(water), __FILE__);
  r.add("item-papaya", standing(papaya), __FILE__);
  r.add("item-blackboard", standing(blackboard), __FILE__);
  r.add("item-chalk", standing(chalk), __FILE__);
  r.add("item-gluestick", standing(gluestick), __FILE__);
  r.add("item-sharpener", standing(sharpener), __FILE__);
  r.add("item-stapler", standing(stapler), __FILE__);
  r.add("item-calculator", standing(calculator), __FILE__);
  r.add("item-compasses", standing(compasses), __FILE__);
  r.add("item-eraser", standing(eraser), __FILE__);
  r.add("item-ink", standing(ink), __FILE__);
  r.add("item-ruler", standing(ruler), __FILE__);
  r.add("item-block", standing(block), __FILE__);
  r.add("item-cauliflower", standing(cauliflower), __FILE__);
  r.add("item-globe", standing(globe), __FILE__);
}

}  // namespace gen
