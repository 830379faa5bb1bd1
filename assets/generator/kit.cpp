// The lesson kit's furniture: shelves and cabinets (boards exactly under the compartments where the game cuts
// its slots), baskets, the balance, the counting cart, posters, tables, cards, shape tiles and position tiles.
#include <cmath>

#include "assets/generator/art.hpp"
#include "assets/generator/text.hpp"

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kWood = Rgba::hex(0xc98b4e);
const Rgba kWoodDark = Rgba::hex(0x8d5a2b);
const Rgba kBack = Rgba::hex(0xf3dfc1);

void grain(Canvas& c, double x, double y, double w, double h, const Rgba& wood) {
  Path lines;
  for (double gy = y + h * 0.3; gy < y + h; gy += std::max(6.0, h * 0.35))
    lines.line(x + w * 0.04, gy, x + w * 0.96, gy + 1, 1.5);
  c.fill(lines, wood.shade(-0.12f));
}

// A plank whose top surface is at y (the compartment's floor above it).
void plank(Canvas& c, double x, double y, double w, double thick, const Rgba& wood) {
  Path face;
  face.roundRect(x, y, w, thick, std::min(6.0, thick / 3));
  fillEdged(c, face, wood, 2, 0.12f);
  Path top;
  top.rect(x + 2, y, w - 4, std::min(6.0, thick * 0.25));
  c.fill(top, wood.shade(0.25f));
  grain(c, x, y, w, thick, wood);
}

// A shelf from its compartments ([xMin, yMin, xMax, yMax] in its own pixels, top first).
Canvas shelf(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  std::vector<std::array<double, 4>> boxes;
  for (const Json& b : e.recipe.value("compartments", Json::array()))
    boxes.push_back({b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()});
  if (boxes.empty()) return c;
  double x0 = 1e9, x1 = 0, y0 = 1e9;
  for (const auto& b : boxes) x0 = std::min(x0, b[0]), x1 = std::max(x1, b[2]), y0 = std::min(y0, b[1]);
  double side = std::max(14.0, x0 - 4);
  Rgba wood = e.color("wood", kWood);
  // A crown above the top compartment where there is room for one.
  if (y0 > 60) {
    Path crown;
    crown.roundRect(side * 0.3, y0 * 0.25, w - side * 0.6, y0 * 0.75 - 8, 18);
    fillEdged(c, crown, wood.shade(-0.05f), 3);
    int stripes = std::max(4, static_cast<int>((w - side) / 90));
    double sw = (w - side * 0.6 - 24) / stripes;
    for (int i = 0; i < stripes; ++i) {
      Path s;
      s.roundRect(side * 0.3 + 12 + i * sw, y0 * 0.25 + 12, sw - 6, y0 * 0.75 - 32, 10);
      c.fill(s, Rgba::hex(i % 2 ? 0xfff3e0 : 0xef5350));
    }
  }
  // One back wall between the sides, from the top compartment to the floor of the lowest: behind the planks
  // and beside the compartments nothing of what stands behind the shelf shows through.
  double y1 = 0;
  for (const auto& b : boxes) y1 = std::max(y1, b[3]);
  Path wall;
  wall.rect(side, y0, w - 2 * side, y1 - y0);
  c.fill(wall, kBack.shade(-0.08f));
  // The frame: two sides down to the floor and a top rail.
  Path frame;
  frame.roundRect(0, y0 - std::min(22.0, y0), side + 4, h - (y0 - std::min(22.0, y0)), 8);
  frame.roundRect(w - side - 4, y0 - std::min(22.0, y0), side + 4, h - (y0 - std::min(22.0, y0)), 8);
  fillEdged(c, frame, wood.shade(-0.1f), 2);
  if (y0 >= 8) {
    Path rail;
    rail.roundRect(0, y0 - std::min(22.0, y0), w, std::min(22.0, y0), 6);
    fillEdged(c, rail, wood, 2);
  }
  for (size_t i = 0; i < boxes.size(); ++i) {
    const auto& b = boxes[i];
    Path back;
    back.rect(b[0], b[1], b[2] - b[0], b[3] - b[1]);
    c.fill(back, Paint::linear({0, b[1]}, kBack.shade(-0.08f), {0, b[3]}, kBack));
    // The plank under it: from the compartment's floor down to the next compartment (or the foot).
    double next = i + 1 < boxes.size() ? boxes[i + 1][1] : h;
    double thick = std::clamp(next - b[3] - 4, 12.0, i + 1 < boxes.size() ? 40.0 : h - b[3]);
    plank(c, std::max(0.0, b[0] - side), b[3], std::min(w, b[2] + side) - std::max(0.0, b[0] - side), thick, wood);
  }
  return c;
}

// A cabinet body: the frame, the back panel over the compartment (50..w-50 by 40..650) and the floor board.
Canvas cabinet(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba wood = e.color("wood", Rgba::hex(0xd9a066));
  Path body;
  body.roundRect(6, 4, w - 12, 690, 22);
  fillEdged(c, body, wood, 3);
  Path back;
  back.roundRect(50, 40, w - 100, 610, 10);
  c.fill(back, Paint::linear({0, 40}, kBack.shade(-0.1f), {0, 650}, kBack));
  Path shadow;
  shadow.rect(50, 40, w - 100, 18);
  c.fill(shadow, Rgba{0, 0, 0, 0.12f});
  plank(c, 30, 650, w - 60, 40, wood.shade(-0.05f));
  Path feet;
  feet.roundRect(40, 690, 70, h - 692, 10).roundRect(w - 110, 690, 70, h - 692, 10);
  fillEdged(c, feet, wood.shade(-0.25f), 2);
  Path knobs;
  knobs.circle(28, 350, 9).circle(w - 28, 350, 9);
  c.fill(knobs, Rgba::hex(0xffd54f));
  return c;
}

// A cabinet's divider: a plank whose top surface is the top edge of the picture.
Canvas divider(const Entry& e) {
  Canvas c(e.width, e.height);
  plank(c, 0, 0, e.width, e.height - 2, e.color("wood", Rgba::hex(0xd9a066)).shade(-0.05f));
  return c;
}

// ---- baskets ----

Rgba basketColour(int style) {
  switch ((style - 1) % 3) {
    case 0:
      return Rgba::hex(0xc8903e);  // wicker
    case 1:
      return Rgba::hex(0xe57373);  // red
    default:
      return Rgba::hex(0x64b5f6);  // blue
  }
}

// The back part ("a"): the inside of the basket. The front part ("b"): the low front wall and its rim, drawn
// over what lies in the basket so the things sit inside it.
Canvas basket(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba col = basketColour(static_cast<int>(e.num("style", 1)));
  bool front = e.str("part") == "b";
  double rimY = h * 0.18, wallTop = h * 0.72;
  if (!front) {
    Path inside;
    inside.moveTo(w * 0.03, rimY).lineTo(w * 0.97, rimY).lineTo(w * 0.92, h * 0.98).lineTo(w * 0.08, h * 0.98);
    c.fill(inside, Paint::linear({0, rimY}, col.shade(-0.35f), {0, h}, col.shade(-0.15f)));
    Path weave;
    for (double y = rimY + 8; y < h; y += 10) weave.line(w * 0.05, y, w * 0.95, y, 1.6);
    c.fill(weave, col.shade(-0.5f).withAlpha(0.5f));
    Path backRim;
    backRim.roundRect(w * 0.01, rimY - h * 0.06, w * 0.98, h * 0.1, h * 0.05);
    fillEdged(c, backRim, col.shade(-0.1f), 1.5);
    Path handles;
    handles.arc(w * 0.06, rimY + h * 0.1, h * 0.13, 100, 260, h * 0.05).arc(w * 0.94, rimY + h * 0.1, h * 0.13, -80, 80, h * 0.05);
    c.fill(handles, col.shade(-0.25f));
    return c;
  }
  Path wall;
  wall.moveTo(w * 0.03, wallTop).lineTo(w * 0.97, wallTop).lineTo(w * 0.92, h).lineTo(w * 0.08, h);
  fillLit(c, wall, col, 0.15f);
  // Basket weave: rows of short slanted strokes.
  Path weave;
  for (double y = wallTop + 6; y < h - 2; y += 8)
    for (double x = w * 0.08 + (static_cast<int>(y) % 16 ? 0 : 6); x < w * 0.92; x += 12) weave.line(x, y, x + 6, y + 4, 2);
  c.fill(weave, col.shade(-0.25f));
  Path rim;
  rim.roundRect(w * 0.015, wallTop - h * 0.05, w * 0.97, h * 0.1, h * 0.05);
  fillEdged(c, rim, col.shade(0.1f), 1.5);
  return c;
}

// ---- balance ----

// The stand: a column from its pivot (147, 52 in the picture) down to a round foot.
Canvas balanceStand(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba metal = Rgba::hex(0xffb74d);
  double px = e.num("pivotX", 147), py = e.num("pivotY", 52);
  Path foot;
  foot.ellipse(px, h - 26, w * 0.42, 22);
  fillEdged(c, foot, Rgba::hex(0x8d6e63), 2.5);
  Path column;
  column.roundRect(px - 14, py, 28, h - 40 - py, 12);
  fillEdged(c, column, metal, 2.5);
  Path knob;
  knob.circle(px, py, 24);
  fillEdged(c, knob, metal.shade(-0.15f), 2.5);
  Path pin;
  pin.circle(px, py, 8);
  c.fill(pin, Rgba::hex(0x5d4037));
  return c;
}

// The beam, centred on the pivot; hooks hang 43 px below it at 266 px left and 264 px right of it.
Canvas balanceBeam(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  double cx = w / 2, cy = h / 2;
  Path beam;
  beam.roundRect(cx - 280, cy - 9, 560, 18, 9);
  fillEdged(c, beam, Rgba::hex(0xff8f00), 2.5);
  Path hooks;
  for (double dx : {-266.0, 264.0}) {
    hooks.line(cx + dx, cy, cx + dx, cy + 36, 6);
    hooks.arc(cx + dx, cy + 40, 6, -90, 180, 4);
  }
  c.fill(hooks, Rgba::hex(0x6d4c41));
  Path hub;
  hub.circle(cx, cy, 16);
  fillEdged(c, hub, Rgba::hex(0xffca28), 2);
  return c;
}

// A pan, centred on its point: the ring it hangs by 131 px above, the dish on which things stand 100 px below.
Canvas balancePan(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  double cx = w / 2, cy = h / 2;
  double dishY = cy + 100;
  Rgba brass = Rgba::hex(0xffc107);
  if (e.str("part") == "a") {
    Path strings;
    strings.line(cx, cy - 131, cx - w * 0.42, dishY - 4, 3).line(cx, cy - 131, cx + w * 0.42, dishY - 4, 3)
        .line(cx, cy - 131, cx, dishY - 12, 3);
    c.fill(strings, Rgba::hex(0x8d6e63));
    Path ring;
    ring.arc(cx, cy - 131, 8, 0, 360, 4);
    c.fill(ring, Rgba::hex(0x6d4c41));
    Path inside;
    inside.ellipse(cx, dishY, w * 0.45, 14);
    c.fill(inside, brass.shade(-0.3f));
    return c;
  }
  // The bowl's front: the lower half of an ellipse under the rim, with the rim's near edge lit.
  Path dish;
  dish.moveTo(cx - w * 0.46, dishY);
  for (int i = 0; i <= 40; ++i) {
    double t = kPi * i / 40;
    dish.lineTo(cx - w * 0.46 * std::cos(t), dishY + 38 * std::sin(t));
  }
  fillEdged(c, dish, brass, 2, 0.2f);
  Path lip;
  lip.roundRect(cx - w * 0.46, dishY - 4, w * 0.92, 8, 4);
  c.fill(lip, brass.shade(0.35f));
  return c;
}

// ---- carts ----

Canvas cartBody(const Entry& e) {
  Canvas c(e.width, e.height);
  drawCartBody(c, e.width, e.height);
  return c;
}

Canvas cartWheel(const Entry& e) {
  double w = e.width;
  Canvas c(e.width, e.height);
  double r = w / 2 - 2;
  Path tyre;
  tyre.circle(w / 2, w / 2, r);
  c.fill(tyre, Rgba::hex(0x263238));
  Path rim;
  rim.circle(w / 2, w / 2, r * 0.6);
  c.fill(rim, Rgba::hex(0xcfd8dc));
  Path spokes;
  for (int i = 0; i < 4; ++i) {
    double a = i * kPi / 4;
    spokes.line(w / 2 - std::cos(a) * r * 0.55, w / 2 - std::sin(a) * r * 0.55, w / 2 + std::cos(a) * r * 0.55,
                w / 2 + std::sin(a) * r * 0.55, 4);
  }
  c.fill(spokes, Rgba::hex(0x78909c));
  Path hub;
  hub.circle(w / 2, w / 2, r * 0.16);
  c.fill(hub, Rgba::hex(0xe53935));
  return c;
}

// ---- posters, boards, tables ----

// A paper poster with a coloured border; "hanging" adds strings up to the top edge.
Canvas poster(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba border = e.color("color", Rgba::hex(0x42a5f5));
  double top = 0;
  if (e.flag("hanging")) {
    top = h * e.num("top", 0.16);
    Path strings;
    strings.line(w * 0.25, 0, w * 0.25, top + 10, 6).line(w * 0.75, 0, w * 0.75, top + 10, 6);
    c.fill(strings, Rgba::hex(0x8d6e63));
  }
  double r = std::min(w, h - top) * 0.12;
  Path frame;
  frame.roundRect(3, top + 3, w - 6, h - top - 6, r);
  fillEdged(c, frame, border, 3, 0.1f);
  double inset = std::min(w, h - top) * 0.07;
  Path paper;
  paper.roundRect(inset, top + inset, w - 2 * inset, h - top - 2 * inset, r * 0.7);
  c.fill(paper, Paint::linear({0, top}, Rgba::hex(0xfffdf7), {0, h}, Rgba::hex(0xfff3dc)));
  if (e.flag("hanging")) {
    Path pins;
    pins.circle(w * 0.25, top + 10, 10).circle(w * 0.75, top + 10, 10);
    c.fill(pins, Rgba::hex(0xe53935));
  }
  return c;
}

// A green board in a wooden frame, on which numerals and letters are set.
Canvas greenBoard(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path frame;
  frame.roundRect(2, 2, w - 4, h - 4, 20);
  fillEdged(c, frame, kWood, 3);
  Path board;
  board.roundRect(24, 24, w - 48, h - 48, 10);
  c.fill(board, Paint::linear({0, 0}, Rgba::hex(0x43a047), {0, h}, Rgba::hex(0x2e7d32)));
  Path smudge;
  smudge.ellipse(w * 0.3, h * 0.3, w * 0.16, h * 0.05).ellipse(w * 0.72, h * 0.7, w * 0.12, h * 0.04);
  c.fill(smudge, Rgba{1, 1, 1, 0.07f});
  return c;
}

// A table seen from the front: its top surface along the top edge, two or four legs.
Canvas table(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  double top = e.num("top", 0.16) * h;
  Rgba wood = e.color("wood", Rgba::hex(0xd59a5b));
  Path legs;
  double lw = std::max(20.0, w * 0.04);
  for (double x : {w * 0.08, w * 0.92 - lw}) legs.roundRect(x, top, lw, h - top - 2, lw / 3);
  if (w > 900) legs.roundRect(w * 0.5 - lw / 2, top, lw, h - top - 2, lw / 3);
  fillEdged(c, legs, wood.shade(-0.2f), 2);
  Path rail;
  rail.rect(w * 0.06, top, w * 0.88, top * 0.45);
  c.fill(rail, wood.shade(-0.3f));
  Path surface;
  surface.roundRect(2, 2, w - 4, top, top * 0.3);
  fillEdged(c, surface, wood, 2, 0.2f);
  grain(c, 6, 4, w - 12, top - 4, wood);
  return c;
}

// A tablecloth hanging over the table's front: "bg" is its white lace edge, "color" the cloth the game tints.
Canvas tablecloth(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  bool lace = e.str("part") == "bg";
  int folds = 8;
  Path cloth;
  cloth.moveTo(0, 0).lineTo(w, 0).lineTo(w * 0.98, h * 0.86);
  for (int i = folds; i > 0; --i) {
    double xa = w * (0.02 + 0.96 * (i - 1) / folds), xm = (xa + w * (0.02 + 0.96 * i / folds)) / 2;
    cloth.quadTo(xm, h * (lace ? 1.02 : 0.96), xa, h * (lace ? 0.9 : 0.84));
  }
  if (lace) {
    c.fill(cloth, Rgba::hex(0xffffff));
    Path holes;
    for (double x = w * 0.05; x < w * 0.95; x += w / 24) holes.circle(x, h * 0.9, h * 0.025);
    c.fill(holes, Rgba::hex(0xe0e0e0));
    return c;
  }
  // White with soft checks: the tint colours it, the checks stay a shade darker.
  Path inner;
  inner.moveTo(0, 0).lineTo(w, 0).lineTo(w * 0.98, h * 0.8);
  for (int i = folds; i > 0; --i) {
    double xa = w * (0.02 + 0.96 * (i - 1) / folds), xm = (xa + w * (0.02 + 0.96 * i / folds)) / 2;
    inner.quadTo(xm, h * 0.9, xa, h * 0.78);
  }
  c.fill(inner, Rgba::hex(0xffffff));
  Path checks;
  double sq = h * 0.18;
  for (double y = 0; y < h * 0.8; y += sq)
    for (double x = (static_cast<int>(y / sq) % 2) * sq; x < w; x += 2 * sq) checks.rect(x, y, sq, sq);
  Canvas k(e.width, e.height);
  k.fill(checks, Rgba::hex(0xc8c8c8));
  k.maskBy(c, 0.6f);  // checks only on the cloth
  c.drawImage(k, 0, 0, w, h);
  return c;
}

// A round plate the answer cards stand on.
Canvas plate(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  groundShadow(c, w / 2, h * 0.56, w * 0.44, h * 0.4, 0.2f);
  Path rim;
  rim.circle(w / 2, h / 2, w * 0.46);
  fillEdged(c, rim, e.color("color", Rgba::hex(0xffcc80)), 3);
  Path inner;
  inner.circle(w / 2, h / 2, w * 0.36);
  c.fill(inner, Paint::radial({w * 0.45, h * 0.42}, w * 0.4, Rgba::hex(0xfffbf2), Rgba::hex(0xffe9c4)));
  return c;
}

// ---- cards ----

// A card's face ("face": cream with a border of its design's colour) or back (the colour with a pattern).
Canvas card(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  int design = static_cast<int>(e.num("design", 1));
  const uint32_t colours[] = {0xef5350, 0x42a5f5, 0x66bb6a, 0xffa726, 0xab47bc};
  Rgba col = Rgba::hex(colours[(design - 1) % 5]);
  Path body;
  body.roundRect(4, 4, w - 8, h - 8, 28);
  if (e.str("side") == "face") {
    fillEdged(c, body, col, 3);
    Path face;
    face.roundRect(22, 22, w - 44, h - 44, 18);
    c.fill(face, Rgba::hex(0xfffaf0));
    return c;
  }
  fillEdged(c, body, col, 3, 0.15f);
  Path pattern;
  double step = 60;
  for (double y = 50; y < h - 30; y += step)
    for (double x = 50 + (static_cast<int>(y / step) % 2) * step / 2; x < w - 30; x += step) {
      switch ((design - 1) % 5) {
        case 0:
          pattern.star(x, y, 5, 16, 7);
          break;
        case 1:
          pattern.circle(x, y, 10);
          break;
        case 2:
          pattern.heart(x, y, 24);
          break;
        case 3:
          pattern.star(x, y, 4, 14, 14, 45);
          break;
        default:
          pattern.star(x, y, 6, 14, 8);
          break;
      }
    }
  Canvas p(e.width, e.height);
  p.fill(pattern, Rgba{1, 1, 1, 0.45f});
  Path inset;
  inset.roundRect(20, 20, w - 40, h - 40, 18);
  p.maskBy(inset);
  c.drawImage(p, 0, 0, w, h);
  Path ring;
  ring.stroke({{20, 20}, {w - 20, 20}, {w - 20, h - 20}, {20, h - 20}}, 5, true);
  c.fill(ring, Rgba{1, 1, 1, 0.7f});
  return c;
}

// ---- shapes ----

Path shapePath(const std::string& shape, double cx, double cy, double r) {
  Path p;
  if (shape == "rectangle") p.roundRect(cx - r, cy - r * 0.62, 2 * r, r * 1.24, r * 0.08);
  else if (shape == "square") p.roundRect(cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, r * 0.08);
  else if (shape == "triangle") p.star(cx, cy + r * 0.15, 3, r * 1.05, r * 1.05);
  else if (shape == "circle") p.circle(cx, cy, r * 0.92);
  else if (shape == "pentagon") p.star(cx, cy + r * 0.05, 5, r * 0.98, r * 0.98);
  else if (shape == "hexagon") p.star(cx, cy, 6, r * 0.98, r * 0.98, 30);
  else if (shape == "star") p.star(cx, cy + r * 0.08, 5, r, r * 0.45);
  else if (shape == "heart") p.heart(cx, cy, r * 2);
  return p;
}

Rgba shapeColour(const std::string& shape) {
  if (shape == "rectangle") return Rgba::hex(0x42a5f5);
  if (shape == "square") return Rgba::hex(0x66bb6a);
  if (shape == "triangle") return Rgba::hex(0xffa726);
  if (shape == "circle") return Rgba::hex(0xef5350);
  if (shape == "pentagon") return Rgba::hex(0xab47bc);
  if (shape == "hexagon") return Rgba::hex(0x26c6da);
  if (shape == "star") return Rgba::hex(0xfdd835);
  return Rgba::hex(0xec407a);
}

// "base": the shape's socket (a soft grey copy, a little lower); "tap": the shape still to be found, in one soft
// lilac for every kind (so that its colour tells nothing of its kind), with a soft edge; "finished": the shape in its own colour, shining, with two sparkles; "white": the shape
// white with a grey edge, for the game to tint.
Canvas shapeTile(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  std::string shape = e.str("shape"), part = e.str("part");
  double r = std::min(w, h) * 0.42;
  Path p = shapePath(shape, w / 2, h / 2, r);
  if (part == "base") {
    c.fill(p.transformed(Xform::translate(0, r * 0.06)), Rgba::hex(0x000000, 0.22f));
    return c;
  }
  if (part == "white") {
    fillEdged(c, p, Rgba::hex(0xffffff), r * 0.05, 0.0f);
    Path shine;
    shine.ellipse(w * 0.4, h * 0.36, r * 0.25, r * 0.12);
    c.fill(shine, Rgba{1, 1, 1, 0.6f});
    return c;
  }
  if (part == "tap") {
    fillEdged(c, p, Rgba::hex(0xd7c8f0), r * 0.05, 0.12f);
    return c;
  }
  fillEdged(c, p, shapeColour(shape), r * 0.05, 0.2f);
  Path shine;
  shine.ellipse(w * 0.4, h * 0.36, r * 0.25, r * 0.12);
  c.fill(shine, Rgba{1, 1, 1, 0.45f});
  Path sparkles;
  sparkles.star(w * 0.84, h * 0.14, 4, r * 0.16, r * 0.05);
  sparkles.star(w * 0.14, h * 0.82, 4, r * 0.11, r * 0.035);
  c.fill(sparkles, Rgba::hex(0xfff59d));
  return c;
}

// ---- cakes and their pans ----

// The shape of cake or pan number n ("number"), from the recipe's "shapes" list.
std::string cakeShape(const Entry& e) {
  const Json shapes = e.recipe.value("shapes", Json::array());
  const size_t n = static_cast<size_t>(e.num("number", 1));
  return n >= 1 && n <= shapes.size() ? shapes[n - 1].get<std::string>() : std::string("circle");
}

const Rgba kSponge = Rgba::hex(0xe0b072);
const Rgba kMetal = Rgba::hex(0xaab4bb);

// A cake in its shape, seen a little from above: the sponge side under an icing top in the shape's colour,
// sprinkles and a cherry.
Canvas cake(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  const std::string shape = cakeShape(e);
  const double r = std::min(w, h) * 0.4, cx = w / 2, cy = h * 0.44;
  groundShadow(c, cx, cy + r * 1.05, r * 0.9, r * 0.15, 0.2f);
  Path side = shapePath(shape, cx, cy + h * 0.1, r);
  fillEdged(c, side, kSponge, 3, 0.1f);
  Path top = shapePath(shape, cx, cy, r);
  fillEdged(c, top, shapeColour(shape).mix(Rgba::hex(0xffffff), 0.25f), 3, 0.2f);
  Path cream = shapePath(shape, cx, cy, r * 0.72);
  c.fill(cream, Rgba{1, 1, 1, 0.35f});
  Path sprinkles;
  for (int i = 0; i < 10; ++i) {
    const double a = i * 2.39996, d = r * 0.18 * std::sqrt(i + 1.0);
    sprinkles.circle(cx + std::cos(a) * d, cy + std::sin(a) * d * 0.9, r * 0.04);
  }
  c.fill(sprinkles, Rgba::hex(0xfff59d));
  Path cherry;
  cherry.circle(cx, cy - r * 0.1, r * 0.12);
  fillEdged(c, cherry, Rgba::hex(0xd32f2f), 2, 0.3f);
  return c;
}

// A cake pan of a shape, seen from above: "body" the tin with its dark inside, "rim" its rim alone (drawn
// over a cake dropping in), "filled" the cake baked in it inside the rim.
Canvas cakeMold(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  const std::string shape = cakeShape(e), part = e.str("part");
  const double r = std::min(w, h) * 0.46, cx = w / 2, cy = h / 2;
  Path outer = shapePath(shape, cx, cy, r);
  Path inner = shapePath(shape, cx, cy, r * 0.8);
  if (part == "body") {
    groundShadow(c, cx, cy + r * 0.9, r * 0.9, r * 0.14, 0.2f);
    fillEdged(c, outer, kMetal, 4, 0.25f);
    c.fill(inner, Paint::radial({cx, cy}, r, Rgba::hex(0x6d7880), Rgba::hex(0x454e55)));
    return c;
  }
  if (part == "filled") {
    fillEdged(c, inner, shapeColour(shape).mix(kSponge, 0.35f), 2, 0.25f);
    Path crumbs;
    for (int i = 0; i < 14; ++i) {
      const double a = i * 2.39996, d = r * 0.13 * std::sqrt(i + 1.0);
      crumbs.circle(cx + std::cos(a) * d, cy + std::sin(a) * d, r * 0.03);
    }
    c.fill(crumbs, Rgba{1, 1, 1, 0.5f});
  }
  Path ring = outer;
  Path hole = inner;
  ring.add(hole.asHoles());
  fillEdged(c, ring, kMetal.shade(0.1f), 3, 0.25f);
  return c;
}

// The board behind the shape grid: five by four soft cells.
Canvas shapeBoard(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path board;
  board.roundRect(4, 4, w - 8, h - 8, 40);
  fillEdged(c, board, Rgba::hex(0xb3e5fc), 4, 0.08f);
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 5; ++k) {
      Path cell;
      cell.roundRect(20 + k * (w - 40) / 5 + 8, 20 + r * (h - 40) / 4 + 8, (w - 40) / 5 - 16, (h - 40) / 4 - 16, 24);
      c.fill(cell, Rgba::hex(0xffffff, 0.55f));
    }
  return c;
}

// ---- position tiles ----

Canvas positionTile(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  std::string where = e.str("where");
  bool lit = e.flag("lit");
  Path tile;
  tile.roundRect(6, 6, w - 12, h - 12, w * 0.2);
  fillEdged(c, tile, lit ? Rgba::hex(0xffd54f) : Rgba::hex(0xe3f2fd), 3, 0.15f);
  Rgba ink = lit ? Rgba::hex(0xe65100) : Rgba::hex(0x64b5f6);
  Path mark;
  double cx = w / 2, cy = h / 2, s = w * 0.28;
  auto arrow = [&](double angle) {
    Path a;
    a.polygon({{cx + s, cy}, {cx + s * 0.1, cy - s * 0.75}, {cx + s * 0.1, cy - s * 0.3}, {cx - s, cy - s * 0.3},
               {cx - s, cy + s * 0.3}, {cx + s * 0.1, cy + s * 0.3}, {cx + s * 0.1, cy + s * 0.75}});
    return a.transformed(Xform::rotate(angle, cx, cy));
  };
  if (where == "left") mark = arrow(180);
  else if (where == "right") mark = arrow(0);
  else if (where == "top") mark = arrow(-90);
  else if (where == "bottom") mark = arrow(90);
  else mark.circle(cx, cy, s * 0.6);
  fillEdged(c, mark, ink, 2);
  return c;
}

// The open box of the inside/outside panels: "back" its inside, "front" its front wall (over the thing in it),
// "closed" a closed box for a thing beside it.
Canvas box(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba card = Rgba::hex(0xd7a86e);
  std::string part = e.str("part");
  if (part == "back") {
    Path inside;
    inside.polygon({{w * 0.1, h * 0.3}, {w * 0.9, h * 0.3}, {w * 0.86, h * 0.95}, {w * 0.14, h * 0.95}});
    c.fill(inside, card.shade(-0.35f));
    Path flaps;
    flaps.polygon({{w * 0.1, h * 0.3}, {w * 0.02, h * 0.06}, {w * 0.5, h * 0.12}, {w * 0.5, h * 0.3}});
    flaps.polygon({{w * 0.9, h * 0.3}, {w * 0.98, h * 0.06}, {w * 0.5, h * 0.12}, {w * 0.5, h * 0.3}});
    fillEdged(c, flaps, card.shade(-0.1f), 2);
    return c;
  }
  if (part == "front") {
    Path wall;
    wall.polygon({{w * 0.08, h * 0.55}, {w * 0.92, h * 0.55}, {w * 0.88, h * 0.98}, {w * 0.12, h * 0.98}});
    fillEdged(c, wall, card, 2.5, 0.12f);
    Path tape;
    tape.rect(w * 0.44, h * 0.55, w * 0.12, h * 0.43);
    c.fill(tape, Rgba::hex(0xfff3e0, 0.7f));
    return c;
  }
  Path front;
  front.rect(w * 0.12, h * 0.4, w * 0.76, h * 0.56);
  fillEdged(c, front, card, 2.5, 0.12f);
  Path lid;
  lid.polygon({{w * 0.12, h * 0.4}, {w * 0.26, h * 0.22}, {w * 0.9, h * 0.22}, {w * 0.88, h * 0.4}});
  fillEdged(c, lid, card.shade(0.12f), 2.5);
  Path tape;
  tape.rect(w * 0.45, h * 0.4, w * 0.1, h * 0.56);
  c.fill(tape, Rgba::hex(0xfff3e0, 0.7f));
  return c;
}

// A shape outline the game tints: a white ring frame, or a white arrow pointing right.
Canvas tintFrame(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path ring;
  ring.roundRect(6, 6, w - 12, h - 12, w * 0.12);
  Path hole;
  hole.roundRect(w * 0.12, h * 0.12, w * 0.76, h * 0.76, w * 0.06).asHoles();
  ring.add(hole);
  fillEdged(c, ring, Rgba::hex(0xffffff), 3, 0.0f);
  return c;
}

Canvas tintArrow(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path a;
  a.polygon({{w * 0.97, h * 0.5}, {w * 0.6, h * 0.05}, {w * 0.6, h * 0.3}, {w * 0.04, h * 0.3}, {w * 0.04, h * 0.7},
             {w * 0.6, h * 0.7}, {w * 0.6, h * 0.95}});
  fillEdged(c, a, Rgba::hex(0xffffff), 3, 0.0f);
  return c;
}

// A thought bubble: a tall cloud of overlapping puffs with two small puffs trailing from its lower right
// corner, white with a soft blue edge, for a list of pictures drawn over it.
Canvas thinkBubble(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path cloud;
  cloud.roundRect(w * 0.1, h * 0.08, w * 0.74, h * 0.74, w * 0.3);
  for (int k = 0; k < 5; ++k) {
    const double y = h * (0.14 + 0.155 * k);
    cloud.circle(w * 0.14, y, w * 0.12);
    cloud.circle(w * 0.8, y + h * 0.06, w * 0.12);
  }
  cloud.circle(w * 0.47, h * 0.09, w * 0.2);
  cloud.circle(w * 0.47, h * 0.8, w * 0.2);
  fillEdged(c, cloud, e.color("color", Rgba::hex(0xffffff)), 4, 0.0f);
  Path puffs;
  puffs.circle(w * 0.8, h * 0.9, w * 0.07);
  puffs.circle(w * 0.9, h * 0.96, w * 0.04);
  fillEdged(c, puffs, e.color("color", Rgba::hex(0xffffff)), 3, 0.0f);
  return c;
}

// A strike mark: a white band with rounded ends, tinted when drawn and stretched across what it strikes.
Canvas strikeMark(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path band;
  band.roundRect(1, h * 0.15, w - 2, h * 0.7, h * 0.35);
  c.fill(band, Rgba::hex(0xffffff));
  return c;
}

}  // namespace

void registerKit(Registry& r) {
  r.add("shelf", shelf, __FILE__);
  r.add("cabinet", cabinet, __FILE__);
  r.add("divider", divider, __FILE__);
  r.add("basket", basket, __FILE__);
  r.add("balance-stand", balanceStand, __FILE__);
  r.add("balance-beam", balanceBeam, __FILE__);
  r.add("balance-pan", balancePan, __FILE__);
  r.add("cart-body", cartBody, __FILE__, {"assets/generator/characters.cpp"});
  r.add("cart-wheel", cartWheel, __FILE__);
  r.add("poster", poster, __FILE__);
  r.add("green-board", greenBoard, __FILE__);
  r.add("table", table, __FILE__);
  r.add("tablecloth", tablecloth, __FILE__);
  r.add("plate", plate, __FILE__);
  r.add("card", card, __FILE__);
  r.add("shape-tile", shapeTile, __FILE__);
  r.add("shape-board", shapeBoard, __FILE__);
  r.add("cake", cake, __FILE__);
  r.add("cake-mold", cakeMold, __FILE__);
  r.add("position-tile", positionTile, __FILE__);
  r.add("box", box, __FILE__);
  r.add("tint-frame", tintFrame, __FILE__);
  r.add("tint-arrow", tintArrow, __FILE__);
  r.add("think-bubble", thinkBubble, __FILE__);
  r.add("strike-mark", strikeMark, __FILE__);
}

}  // namespace gen
