// The front scenes' pictures: the splash background, the title's shop (with the door hole the mascot walks
// into, its doors, the view inside and the item board), clouds, and the reward scene's gift box and badge.
#include <cmath>
#include <random>

#include "assets/generator/art.hpp"
#include "assets/generator/text.hpp"

namespace gen {
namespace {

// Turns the ray angles in burst from degrees to radians; the standard headers do not promise a pi
// constant of their own.
constexpr double kPi = 3.14159265358979323846;

// All four puffs go into one path, so they merge by winding and the alpha lands once; filled one
// by one, a translucent cloud would show its overlaps. Around (x, y) it reaches 80 * s to each
// side, 58 * s up and 38 * s down.
void puffCloud(Canvas& c, double x, double y, double s, float alpha) {
  Path p;
  p.ellipse(x, y + 8 * s, 80 * s, 30 * s).circle(x - 42 * s, y + 2 * s, 30 * s).circle(x + 2 * s, y - 18 * s, 40 * s)
      .circle(x + 44 * s, y, 28 * s);
  c.fill(p, Rgba{1, 1, 1, alpha});
}

// Layers are painted back to front: gradient, scattered dots, the faint ellipse low down, then the
// title, so no dot can cover the lettering.
Canvas splashBackground(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  c.clear(Rgba::hex(0x7e57c2));
  Path all;
  all.rect(0, 0, w, h);
  c.fill(all, Paint::radial({w / 2, h * 0.62}, w * 0.7, Rgba::hex(0xffe0b2), Rgba::hex(0x9575cd)));
  // A fixed seed gives the same scatter on every run. Each dot takes four draws in order (x, y, r,
  // colour), so adding or dropping one moves every later dot.
  std::mt19937 rng(5);
  const uint32_t colours[] = {0xfff176, 0xff8a80, 0x80d8ff, 0xb9f6ca, 0xffffff};
  for (int i = 0; i < 46; ++i) {
    // The remainders need a width and height above zero. The radius comes out as 3 to 9 px.
    double x = rng() % e.width, y = rng() % e.height, r = 3 + rng() % 7;
    Path dot;
    // Every third dot is a star, 16 of the 46. Its outer radius is stretched to 1.6 r because the
    // notches take away much of its area.
    if (i % 3 == 0) dot.star(x, y, 5, r * 1.6, r * 0.7);
    else dot.circle(x, y, r);
    c.fill(dot, Rgba::hex(colours[rng() % 5], 0.7f));
  }
  Path ground;
  ground.ellipse(w / 2, h * 0.86, w * 0.36, h * 0.06);
  c.fill(ground, Rgba::hex(0x5e35b1, 0.25f));
  drawLabel(c, e.str("title", "Vendaro"), w / 2, h * 0.2, w * 0.6, h * 0.16, Rgba::hex(0xffffff), Font::rounded, 5,
            Rgba::hex(0x5e35b1));
  return c;
}

// ---- the title scene ----

Canvas titleBackground(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path sky;
  sky.rect(0, 0, w, h);
  c.fill(sky, Paint::linear({0, 0}, Rgba::hex(0x6ec6ff), {0, h * 0.7}, Rgba::hex(0xe1f5fe)));
  Path sun;
  sun.circle(w * 0.9, h * 0.12, 42);
  c.fill(sun, Rgba::hex(0xfff59d));
  Path hills;
  hills.moveTo(0, h * 0.7);
  // Samples a sine wave at 21 points, 22 px either side of 0.56 h; with the two corner points at
  // 0.7 h it closes into one solid shape.
  for (int i = 0; i <= 20; ++i) hills.lineTo(w * i / 20, h * 0.56 + 22 * std::sin(i * 0.9));
  hills.lineTo(w, h * 0.7);
  c.fill(hills, Rgba::hex(0xa5d6a7));
  // These are pixel positions, not fractions of the width, so they do not follow a change of
  // picture size. The wide gap between 190 and 640 leaves the middle free.
  for (double x : {60.0, 190.0, 640.0, 760.0}) {
    Path trunk;
    // The trunk ends at 0.72 h, a little below the horizon, so the ground hides its foot and no
    // gap shows.
    trunk.rect(x - 6, h * 0.58, 12, h * 0.14);
    c.fill(trunk, Rgba::hex(0x8d6e63));
    Path crown;
    crown.circle(x, h * 0.55, 34).circle(x - 24, h * 0.6, 24).circle(x + 24, h * 0.6, 24);
    c.fill(crown, Rgba::hex(0x66bb6a));
  }
  Path ground;
  ground.rect(0, h * 0.7, w, h * 0.3);
  c.fill(ground, Paint::linear({0, h * 0.7}, Rgba::hex(0x9ccc65), {0, h}, Rgba::hex(0x7cb342)));
  // A pavement in front of the shop and a path to its door.
  Path pave;
  pave.rect(0, h * 0.7, w, h * 0.1);
  c.fill(pave, Rgba::hex(0xf3e5cf));
  Path path;
  path.polygon({{w * 0.46, h * 0.8}, {w * 0.6, h * 0.8}, {w * 0.7, h}, {w * 0.36, h}});
  c.fill(path, Rgba::hex(0xf3e5cf));
  Path flowers;
  std::mt19937 rng(3);
  for (int i = 0; i < 40; ++i) {
    // Both numbers are drawn before the test below, so a skipped flower still uses up its share
    // and changing the limits leaves the other flowers in place. The height must be at least 7, or
    // the remainder would be by zero.
    double x = rng() % e.width, y = h * 0.84 + rng() % static_cast<int>(h * 0.15);
    // Keeps flowers off the path, with 0.02 w to spare at its widest. At w = 800 the path's foot
    // spans 288 to 560 and flowers from 272 to 576 are skipped.
    if (x > w * 0.34 && x < w * 0.72) continue;
    flowers.circle(x, y, 4);
  }
  c.fill(flowers, Rgba::hex(0xfff176));
  return c;
}

// The shop front of the title. Its door opening (a hole, "door" = [x, y, w, h] in the picture) shows the
// inside and the sliding doors, which lie behind it.
Canvas titleHouse(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  std::vector<double> door = {203, 148, 150, 200};
  // A recipe's door must hold at least four numbers, as they are read by index below.
  if (e.recipe.contains("door")) door = e.recipe["door"].get<std::vector<double>>();
  double dx = door[0], dy = door[1], dw = door[2], dh = door[3];
  Rgba wall = Rgba::hex(0xfff3e0), trim = Rgba::hex(0x1e88e5);
  Path roof;
  roof.polygon({{0, 118}, {w * 0.1, 30}, {w * 0.9, 30}, {w, 118}});
  fillEdged(c, roof, Rgba::hex(0xef5350), 3, 0.15f);
  Path tiles;
  // Gives three lines, at y = 50, 72 and 94; the next, 116, is past the limit.
  for (double y = 50; y < 115; y += 22) tiles.line(w * 0.06, y, w * 0.94, y, 3);
  c.fill(tiles, Rgba::hex(0xc62828));
  Path body;
  body.rect(20, 110, w - 40, h - 110);
  Path hole;
  // The reversed winding cancels the wall's, so these pixels stay transparent. Nothing painted
  // later may cross the opening, which is why the door has to end at least 22 px above the
  // picture's foot, where the base strip starts.
  hole.roundRect(dx, dy, dw, dh, 10).asHoles();
  body.add(hole);
  fillLit(c, body, wall, 0.05f);
  // Awning over the door and the windows.
  int n = 10;
  double aw = (w - 60) / n;
  // Ten stripes fill the width between 30 px margins, blue first. The curve's control point at 152
  // pulls each lower edge down only half way, from 138 to 145.
  for (int i = 0; i < n; ++i) {
    Path s;
    double a = 30 + i * aw;
    s.moveTo(a, 112).lineTo(a + aw, 112).lineTo(a + aw, 138).quadTo(a + aw / 2, 152, a, 138);
    c.fill(s, Rgba::hex(i % 2 ? 0xffffff : 0x1e88e5));
  }
  Path frameAround;
  // The outline runs 4 px outside the opening and is 10 px thick, so it covers 9 px of wall and 1
  // px of the hole, hiding the cut edge.
  frameAround.stroke(Path().roundRect(dx - 4, dy - 4, dw + 8, dh + 8, 12).polys[0], 10, true);
  c.fill(frameAround, trim);
  for (double wx : {44.0, w - 44 - 130}) {
    Path win;
    win.roundRect(wx, 170, 130, 120, 10);
    fillEdged(c, win, Rgba::hex(0xbfe6ff), 6);
    Path cross;
    // The bars split the 130 x 120 window into four panes. The 44 px emoji below sit in the top
    // left and bottom right panes, clear of the bars.
    cross.rect(wx + 62, 170, 6, 120).rect(wx, 227, 130, 6);
    c.fill(cross, trim);
    drawEmoji(c, wx < w / 2 ? "\U0001F9F8" : "\U0001F34E", wx + 14, 180, 44, 44);
    drawEmoji(c, wx < w / 2 ? "\U0001F388" : "\U0001F966", wx + 74, 236, 44, 44);
  }
  Path base;
  base.rect(20, h - 22, w - 40, 22);
  c.fill(base, Rgba::hex(0x90a4ae));
  Path step;
  // Fills from the door's sill to the picture's foot, over the base strip, so its height depends
  // on the door given.
  step.roundRect(dx - 14, dy + dh, dw + 28, h - dy - dh, 4);
  c.fill(step, Rgba::hex(0xb0bec5));
  return c;
}

// What the open doors show: warm light, shelves of things.
Canvas titleInside(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  c.clear(Rgba::hex(0xffe0b2));
  Path light;
  light.rect(0, 0, w, h);
  c.fill(light, Paint::radial({w / 2, h * 0.3}, h * 0.8, Rgba::hex(0xfff8e1), Rgba::hex(0xffcc80)));
  const char* goods[] = {"\U0001F34E", "\U0001F9F8", "\U0001F35E", "\U0001F455", "\U0001F380", "\U0001F955"};
  for (int row = 0; row < 2; ++row) {
    double y = h * (0.36 + row * 0.3);
    Path shelf;
    shelf.rect(0, y, w, 8);
    c.fill(shelf, Rgba::hex(0xa1887f));
    // Three equal slots between 8 px margins, each with a 6 px gap. The box is 38 px high from 40
    // px above the shelf, so it ends 2 px over it.
    for (int k = 0; k < 3; ++k) drawEmoji(c, goods[row * 3 + k], 8 + k * (w - 16) / 3, y - 40, (w - 16) / 3 - 6, 38, 0.5, 1);
  }
  Path floor;
  floor.rect(0, h * 0.82, w, h * 0.18);
  c.fill(floor, Rgba::hex(0xbcaaa4));
  return c;
}

// One leaf of the sliding doors. Only the handle depends on the side: it sits by the right edge of
// the left leaf, and any other value puts it by the left edge, so the handles meet in the middle.
Canvas titleDoor(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  bool left = e.str("side") == "left";
  Path frame;
  frame.rect(1, 1, w - 2, h - 2);
  fillEdged(c, frame, Rgba::hex(0x1565c0), 2, 0.1f);
  Path glass;
  glass.roundRect(8, 10, w - 16, h * 0.62, 6);
  c.fill(glass, Paint::linear({0, 0}, Rgba::hex(0xe1f5fe), {w, h}, Rgba::hex(0x81d4fa)));
  Path shine;
  shine.polygon({{12, h * 0.5}, {w * 0.45, 14}, {w * 0.6, 14}, {16, h * 0.6}});
  c.fill(shine, Rgba{1, 1, 1, 0.6f});
  Path handle;
  double hx = left ? w - 12 : 12;
  handle.roundRect(hx - 3, h * 0.62, 6, h * 0.18, 3);
  c.fill(handle, Rgba::hex(0xffd54f));
  return c;
}

// The sign over the shop, which starts play: the game's name and a play mark.
Canvas titleSign(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path chains;
  // The chains run to 0.2 h while the board starts at 0.12 h, so the board, drawn after them,
  // hides their lower ends.
  chains.line(w * 0.2, 0, w * 0.2, h * 0.2, 5).line(w * 0.8, 0, w * 0.8, h * 0.2, 5);
  c.fill(chains, Rgba::hex(0x795548));
  Path board;
  board.roundRect(4, h * 0.12, w - 8, h * 0.84, h * 0.3);
  fillEdged(c, board, Rgba::hex(0xffca28), 3.5, 0.2f);
  Path play;
  double cx = w * 0.14, cy = h * 0.54, r = h * 0.26;
  play.circle(cx, cy, r);
  fillEdged(c, play, Rgba::hex(0x43a047), 2.5, 0.2f);
  Path tri;
  // The corners are uneven about cx (-0.32 r and +0.55 r) so that the triangle's centre of mass
  // falls almost on the circle's centre, at -0.03 r.
  tri.polygon({{cx - r * 0.32, cy - r * 0.5}, {cx + r * 0.55, cy}, {cx - r * 0.32, cy + r * 0.5}});
  c.fill(tri, Rgba::hex(0xffffff));
  drawLabel(c, e.str("text", "Vendaro"), w * 0.58, h * 0.55, w * 0.72, h * 0.6, Rgba::hex(0xffffff), Font::rounded, 4,
            Rgba::hex(0xe65100));
  return c;
}

Canvas cloud(const Entry& e) {
  Canvas c(e.width, e.height);
  // At this scale the 160-unit-wide cloud takes 80% of the picture's width. The height should be
  // at least about 0.52 of the width, or the top puff is cut off.
  double s = e.width / 200.0;
  puffCloud(c, e.width / 2.0, e.height * 0.56, s, 0.95f);
  return c;
}

// The item board of the title: a framed window (centred at "window" of the picture) on two legs.
Canvas itemBoard(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  double wy = e.num("windowY", 140), ws = e.num("window", 250);
  Path legs;
  // The legs start at the window's middle height, so the frame painted next covers their tops and
  // they seem to come from behind it.
  legs.roundRect(w * 0.22, wy, 22, h - wy - 2, 8).roundRect(w * 0.78 - 22, wy, 22, h - wy - 2, 8);
  fillEdged(c, legs, Rgba::hex(0x8d6e63), 2);
  Path frame;
  frame.roundRect(w / 2 - ws / 2 - 22, wy - ws / 2 - 22, ws + 44, ws + 44, 30);
  fillEdged(c, frame, Rgba::hex(0xff7043), 3, 0.2f);
  Path window;
  // Unlike the door in titleHouse this is painted, not cut out; it covers the frame's middle and
  // leaves a 22 px border, on which the bolts are centred.
  window.roundRect(w / 2 - ws / 2, wy - ws / 2, ws, ws, 18);
  c.fill(window, Paint::radial({w / 2, wy}, ws * 0.7, Rgba::hex(0xffffff), Rgba::hex(0xfff3e0)));
  Path bolts;
  for (double bx : {w / 2 - ws / 2 - 10, w / 2 + ws / 2 + 10})
    for (double by : {wy - ws / 2 - 10, wy + ws / 2 + 10}) bolts.circle(bx, by, 6);
  c.fill(bolts, Rgba::hex(0xffe0b2));
  return c;
}

// The glass over the item board's window: clear, with two shine streaks.
Canvas glass(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path pane;
  // The 18 px corner equals that of the window in itemBoard; change both together.
  pane.roundRect(0, 0, w, h, 18);
  c.fill(pane, Rgba::hex(0xe1f5fe, 0.35f));
  Path streaks;
  streaks.polygon({{w * 0.1, h * 0.55}, {w * 0.45, h * 0.08}, {w * 0.62, h * 0.08}, {w * 0.18, h * 0.7}});
  streaks.polygon({{w * 0.32, h * 0.9}, {w * 0.82, h * 0.25}, {w * 0.88, h * 0.34}, {w * 0.42, h * 0.95}});
  c.fill(streaks, Rgba{1, 1, 1, 0.8f});
  return c;
}

// ---- the reward scene ----

Rgba giftColour() { return Rgba::hex(0xe53935); }

// The gift box: "back" (its inside), "front" (the box with its ribbon), "lid".
Canvas gift(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  std::string part = e.str("part");
  Rgba box = giftColour(), ribbon = Rgba::hex(0xffd54f);
  if (part == "back") {
    Path inside;
    inside.roundRect(6, 0, w - 12, h * 0.3, 10);
    c.fill(inside, box.shade(-0.45f));
    return c;
  }
  if (part == "front") {
    Path body;
    body.roundRect(4, h * 0.1, w - 8, h * 0.88, 14);
    fillEdged(c, body, box, 3, 0.15f);
    Path band;
    band.rect(w / 2 - w * 0.08, h * 0.1, w * 0.16, h * 0.88);
    fillEdged(c, band, ribbon, 2, 0.15f);
    Path dots;
    for (double x : {w * 0.2, w * 0.78})
      for (double y : {h * 0.35, h * 0.7}) dots.circle(x, y, w * 0.05);
    c.fill(dots, Rgba::hex(0xffffff, 0.8f));
    return c;
  }
  // Any part other than "back" or "front" ends here and gives the lid.
  Path lid;
  lid.roundRect(4, h * 0.42, w - 8, h * 0.54, 12);
  fillEdged(c, lid, box.shade(0.08f), 3, 0.2f);
  Path band;
  band.rect(w / 2 - w * 0.07, h * 0.42, w * 0.14, h * 0.54);
  c.fill(band, ribbon);
  Path bow;
  // The two loops just touch at the middle and dip 0.02 h below the lid's top edge; the knot is
  // drawn last to cover where they meet.
  bow.ellipse(w / 2 - w * 0.14, h * 0.24, w * 0.14, h * 0.2).ellipse(w / 2 + w * 0.14, h * 0.24, w * 0.14, h * 0.2);
  fillEdged(c, bow, ribbon, 2.5, 0.2f);
  Path knot;
  knot.circle(w / 2, h * 0.34, h * 0.12);
  fillEdged(c, knot, ribbon.shade(-0.15f), 2);
  return c;
}

// The light bursting from the opened box: soft rays and a glow.
Canvas burst(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path rays;
  for (int i = 0; i < 12; ++i) {
    // Each ray is 12 degrees wide and they come every 30, so 18 degrees stay open between them:
    // the first runs from -6 to 6, the next from 24 to 36.
    double a0 = (i * 30 - 6) * kPi / 180, a1 = (i * 30 + 6) * kPi / 180;
    rays.polygon({{w / 2, h / 2}, {w / 2 + std::cos(a0) * w * 0.5, h / 2 + std::sin(a0) * h * 0.5},
                  {w / 2 + std::cos(a1) * w * 0.5, h / 2 + std::sin(a1) * h * 0.5}});
  }
  // Both ends have the same colour and differ only in alpha, so the light fades without changing
  // hue. The fade is measured by the width alone, so it ends at the ray tips all round only in a
  // square picture.
  c.fill(rays, Paint::radial({w / 2, h / 2}, w * 0.5, Rgba::hex(0xfff59d, 0.9f), Rgba::hex(0xfff59d, 0.0f)));
  Path glow;
  glow.circle(w / 2, h / 2, w * 0.3);
  // The gradient's radius equals the circle's, so the glow reaches zero right at the edge and
  // shows no rim.
  c.fill(glow, Paint::radial({w / 2, h / 2}, w * 0.3, Rgba::hex(0xffffff, 0.95f), Rgba::hex(0xffffff, 0.0f)));
  return c;
}

// The badge under a reward item, on which the game writes its count.
Canvas badge(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path pill;
  // A radius of half the height makes the ends half circles.
  pill.roundRect(3, 3, w - 6, h - 6, (h - 6) / 2);
  fillEdged(c, pill, Rgba::hex(0xffffff), 4, 0.05f);
  Path ring;
  // The line's middle runs 10 px in and it is 5 px thick, so it covers 7.5 to 12.5 px from the
  // edge and leaves a white rim outside. The picture must be more than 20 px each way.
  ring.stroke(Path().roundRect(10, 10, w - 20, h - 20, (h - 20) / 2).polys[0], 5, true);
  c.fill(ring, Rgba::hex(0xffb300));
  return c;
}

}  // namespace

// The drawing functions are local to this file, so the rest of the program reaches them only
// through the names given here. One entry can serve several pictures: the recipe's "side" picks
// the door leaf and "part" the piece of the gift.
void registerScreens(Registry& r) {
  r.add("splash-background", splashBackground, __FILE__);
  r.add("title-background", titleBackground, __FILE__);
  r.add("title-house", titleHouse, __FILE__);
  r.add("title-inside", titleInside, __FILE__);
  r.add("title-door", titleDoor, __FILE__);
  r.add("title-sign", titleSign, __FILE__);
  r.add("cloud", cloud, __FILE__);
  r.add("item-board", itemBoard, __FILE__);
  r.add("glass", glass, __FILE__);
  r.add("gift", gift, __FILE__);
  r.add("burst", burst, __FILE__);
  r.add("badge", badge, __FILE__);
}

}  // namespace gen
