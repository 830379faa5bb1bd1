// The characters' sprite sheets, the passers-by, the mascot's cart and the splash pictures of the mascot.
//
// Sheets are uniform grids, cells numbered from 1 left to right, then top to bottom. Each cell holds one frame
// of the named movements the game plays: for the mascot stand (1), wave (2-8), scratch head (9-12), jump for
// joy (13-16), shake head (17-20), walk (21-25), talk (27-30), laugh (31-37), kick (38-45) and push the cart
// (46-50); unused cells show it standing. The mother stands (1-4) and walks (5-9); the title's mascot stands and
// waves (1-4) and walks away into the shop, seen from behind (5-8).
#include <cmath>
#include <functional>

#include "assets/generator/art.hpp"
#include "assets/generator/creature.hpp"
#include "assets/generator/text.hpp"

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

using Eyes = Pose::Eyes;
using Mouth = Pose::Mouth;

// A walking step at phase p (0..1 across a stride), facing right.
Pose walking(double p, double stride) {
  Pose q;
  double s = std::cos(kPi * p);  // +1 at one extreme, -1 at the other
  q.footL = stride * s;
  q.footR = -stride * s;
  q.liftL = std::max(0.0, std::sin(kPi * p)) * 12 * (s < 0 ? 1 : 0.3);
  q.liftR = std::max(0.0, std::sin(kPi * p)) * 12 * (s > 0 ? 1 : 0.3);
  q.dy = -4 * std::abs(std::sin(kPi * p));
  q.armL = 15 - 25 * s;
  q.armR = 15 + 25 * s;
  q.frontL = q.frontR = 0;  // swinging arms stay at the body's sides
  q.face = 0.6;
  q.lookX = 0.6;
  return q;
}

}  // namespace

Pose mascotPose(int n) {
  Pose p;
  if (n >= 2 && n <= 8) {  // wave
    double k = (n - 2) / 6.0;
    p.armR = 150 + 25 * std::sin(2 * kPi * k * 1.5);
    p.armL = 12;
    p.mouth = Mouth::open;
    p.mouthOpen = 0.4;
    p.eyes = n % 3 == 0 ? Eyes::happy : Eyes::open;
    p.tilt = -3 * std::sin(2 * kPi * k);
  } else if (n >= 9 && n <= 12) {  // scratch head
    p.armR = 168;
    p.reachR = 0.95 + 0.12 * ((n % 2) ? 1 : -1);
    p.eyes = Eyes::up;
    p.mouth = Mouth::hmm;
    p.tilt = -4;
    p.face = -0.15;
  } else if (n >= 13 && n <= 16) {  // jump for joy: crouch, rise, high, top
    const double lift[] = {0, 14, 28, 38};
    const double squash[] = {0.86, 1.08, 1.06, 1.0};
    int k = n - 13;
    p.dy = -lift[k];
    p.squash = squash[k];
    p.armL = p.armR = 40 + k * 45;
    p.reachL = p.reachR = 0.85;
    p.mouth = k == 0 ? Mouth::grin : Mouth::wide;
    p.eyes = k >= 2 ? Eyes::happy : Eyes::open;
    p.liftL = p.liftR = k ? 4 : 0;
  } else if (n >= 17 && n <= 20) {  // shake head
    const double turn[] = {-0.9, 0.9, -0.9, 0.9};
    p.face = turn[n - 17];
    p.tilt = turn[n - 17] * 4;
    p.lookX = turn[n - 17];
    p.mouth = Mouth::worried;
    p.armL = p.armR = 8;
    p.blush = 0.4;
  } else if (n >= 21 && n <= 25) {  // walk
    p = walking((n - 21) / 4.0, 24);
  } else if (n >= 27 && n <= 30) {  // talk
    const double open[] = {0.25, 0.9, 0.55, 0.1};
    p.mouth = Mouth::open;
    p.mouthOpen = open[n - 27];
    p.armR = 35 + 20 * (n % 2);
    p.armL = 18 + 8 * ((n + 1) % 2);
    p.eyes = n == 29 ? Eyes::happy : Eyes::open;
  } else if (n >= 31 && n <= 37) {  // laugh
    int k = n - 31;
    p.eyes = Eyes::happy;
    p.mouth = Mouth::wide;
    p.dy = -(k % 2 ? 6 : 0);
    p.squash = k % 2 ? 1.04 : 0.96;
    p.armL = p.armR = -20 + (k % 2) * 10;  // hands on the belly
    p.reachL = p.reachR = 0.8;
    p.tilt = (k % 3 - 1) * 3;
  } else if (n >= 38 && n <= 45) {  // kick with the right foot
    const double kick[] = {-10, -18, 0, 14, 22, 18, 8, 4};
    const double up[] = {4, 10, 14, 20, 26, 22, 12, 4};
    int k = n - 38;
    p.footR = kick[k];
    p.liftR = up[k];
    p.armL = 55;
    p.armR = 40;
    p.tilt = -kick[k] * 0.15;
    p.mouth = k >= 3 && k <= 5 ? Mouth::grin : Mouth::smile;
    p.face = 0.3;
  } else if (n >= 46 && n <= 50) {  // push the cart: 46 and 47 are the two ends of a stride
    const double phase[] = {0, 1, 0.25, 0.5, 0.75};
    p = walking(phase[n - 46], 20);
    p.tilt = 8;
    p.armL = -82;  // the far arm reaches forward, hidden behind the body
    p.frontL = 0;
    p.armR = 84;
    p.reachL = p.reachR = 0.9;
    p.dx = -14;  // leaning into the cart, the body a little back
    p.face = 0.7;
    p.mouth = Mouth::smile;
  }
  return p;
}

namespace {

Pose motherFrame(int n) {
  Pose p;
  if (n <= 4) {  // stand: breathing, a blink on the last frame
    const double breath[] = {1.0, 1.015, 1.025, 1.012};
    p.squash = breath[n - 1];
    p.eyes = n == 4 ? Eyes::blink : Eyes::open;
    p.armL = p.armR = 14 + n;
    return p;
  }
  // walk: five frames around one full stride
  double t = (n - 5) / 5.0;
  p.footL = 20 * std::sin(2 * kPi * t);
  p.footR = -p.footL;
  p.liftL = std::max(0.0, std::cos(2 * kPi * t)) * 7;
  p.liftR = std::max(0.0, -std::cos(2 * kPi * t)) * 7;
  p.dy = -4 * std::abs(std::cos(2 * kPi * t));
  p.armL = 15 - 22 * std::sin(2 * kPi * t);
  p.armR = 15 + 22 * std::sin(2 * kPi * t);
  p.frontL = p.frontR = 0;
  p.face = 0.55;
  p.lookX = 0.6;
  return p;
}

Pose titleFrame(int n) {
  Pose p;
  if (n <= 4) {  // stand and wave hello
    p.armR = 140 + 25 * std::sin(kPi * (n - 1) / 1.5);
    p.mouth = Mouth::open;
    p.mouthOpen = 0.35;
    p.eyes = n == 3 ? Eyes::happy : Eyes::open;
    p.dy = -(n % 2) * 3;
    return p;
  }
  // walk away into the shop, seen from behind
  p = walking((n - 5) / 3.0, 12);
  p.back = true;
  p.face = 0;
  return p;
}

struct Sheet {
  int cols, rows, cellW, cellH;
  std::function<void(Canvas&, int)> drawCell;  // draws frame n into a cell-sized canvas
};

Canvas drawSheet(const Entry& e, const Sheet& s) {
  Canvas c(e.width, e.height);
  for (int r = 0; r < s.rows; ++r)
    for (int k = 0; k < s.cols; ++k) {
      Canvas cell(s.cellW, s.cellH);
      s.drawCell(cell, r * s.cols + k + 1);
      c.drawImage(cell, k * s.cellW, r * s.cellH, s.cellW, s.cellH);
    }
  return c;
}

Canvas mascotSheet(const Entry& e) {
  CreatureLook look = tolvoLook();
  return drawSheet(e, {8, 7, 230, 259, [&](Canvas& cell, int n) {
                         int frame = (n == 26 || n > 50) ? 1 : n;
                         drawCreature(cell, 115, 239, 0.94, look, mascotPose(frame));
                       }});
}

Canvas motherSheet(const Entry& e) {
  CreatureLook look = motherLook();
  return drawSheet(e, {3, 3, 316, 430, [&](Canvas& cell, int n) { drawCreature(cell, 158, 404, 0.96, look, motherFrame(n)); }});
}

Canvas titleSheet(const Entry& e) {
  CreatureLook look = tolvoLook();
  return drawSheet(e, {4, 2, 276, 306, [&](Canvas& cell, int n) { drawCreature(cell, 138, 284, 1.1, look, titleFrame(n)); }});
}

// ---- passers-by ----

CreatureLook passerLook(int n) {
  CreatureLook L;
  struct Passer {
    uint32_t fur, belly;
    double rx, ry;
    CreatureLook::Hat hat;
    bool scarf, glasses, bag;
    uint32_t accent;
  };
  static const Passer passers[] = {
      {0x64b5f6, 0xe3f2fd, 70, 76, CreatureLook::Hat::cap, false, false, false, 0xe53935},
      {0x81c784, 0xf1f8e9, 80, 110, CreatureLook::Hat::top, false, true, false, 0x7e57c2},
      {0xba68c8, 0xf3e5f5, 84, 96, CreatureLook::Hat::none, true, false, false, 0xffca28},
      {0xffd54f, 0xfffde7, 64, 70, CreatureLook::Hat::beret, false, false, false, 0x1e88e5},
      {0x4db6ac, 0xe0f2f1, 90, 124, CreatureLook::Hat::none, false, false, true, 0xff7043},
      {0xf48fb1, 0xfce4ec, 74, 84, CreatureLook::Hat::cap, false, false, true, 0x26a69a},
      {0xa1887f, 0xefebe9, 86, 116, CreatureLook::Hat::beret, true, true, false, 0xd81b60},
      {0x9575cd, 0xede7f6, 68, 74, CreatureLook::Hat::none, false, true, false, 0x43a047},
      {0xff8a65, 0xfbe9e7, 78, 100, CreatureLook::Hat::top, true, false, false, 0x5c6bc0},
      {0x90a4ae, 0xeceff1, 92, 104, CreatureLook::Hat::none, false, false, true, 0xffa000},
  };
  const Passer& s = passers[(n - 1) % 10];
  L.fur = Rgba::hex(s.fur);
  L.belly = Rgba::hex(s.belly);
  L.rx = s.rx;
  L.ry = s.ry;
  L.hat = s.hat;
  L.scarf = s.scarf;
  L.glasses = s.glasses;
  L.bag = s.bag;
  L.accent = Rgba::hex(s.accent);
  L.tufts = s.hat == CreatureLook::Hat::none ? 0.9 : 0;
  L.eyeSize = 0.9;
  return L;
}

Canvas passerBy(const Entry& e) {
  int n = static_cast<int>(e.num("person", 1));
  Canvas c(e.width, e.height);
  CreatureLook look = passerLook(n);
  Pose p;
  // Half of them stroll by, half stand and look at the shops.
  if (n % 2) {
    p = walking(0.3 + 0.1 * n, 12);
    if (n % 4 == 1) p.face = -0.6, p.lookX = -0.6;
  } else {
    p.armR = n % 4 ? 40 : 140;
    p.mouth = n % 4 ? Mouth::smile : Mouth::open;
    p.lookY = -0.3;
  }
  // The figure fills the picture's height: the hat or tufts near the top, the feet on the bottom edge.
  double natural = look.ry * 2 + 14 * 1.2 + (look.hat == CreatureLook::Hat::top ? look.rx * 0.6 : look.rx * 0.3) + 12;
  // ... and fits across it, arms and bag included.
  double across = look.rx * 2 * 1.45;
  double scale = std::min((e.height - 4) / natural, (e.width - 6) / across);
  drawCreature(c, e.width / 2.0, e.height - 2, scale, look, p);
  return c;
}

// ---- the mascot's cart ----

// A shopping cart seen from the side: a wire basket on a frame, the handle up at the back (left), two wheels.
// The basket's mesh lets what lies in it show through.
struct CartShape {
  double s;                  // line scale (1 for the mascot's 170 px cart)
  Pt grip;                   // the top-left end of the handle
  double x0, y0, x1, y1;     // the basket
  double axleY, wheelA, wheelB;
  bool wheels;               // drawn here, or separate pictures
};

void cartDrawing(Canvas& c, const CartShape& k) {
  Rgba metal = Rgba::hex(0x546e7a), red = Rgba::hex(0xe53935);
  double s = k.s, x0 = k.grip.x, y0 = k.grip.y;
  double basketX0 = k.x0, basketY0 = k.y0, basketX1 = k.x1, basketY1 = k.y1;
  Path handle;
  handle.stroke({{x0 + 4 * s, y0}, {basketX0 - 2 * s, basketY0 + 4 * s}}, 6 * s);
  c.fill(handle, metal);
  Path grip;
  grip.roundRect(x0 - 4 * s, y0 - 4 * s, 18 * s, 10 * s, 5 * s);
  c.fill(grip, red);
  // The basket: a trapezoid, wider at the top, as a mesh.
  std::vector<Pt> outline = {{basketX0, basketY0}, {basketX1, basketY0}, {basketX1 - 8 * s, basketY1}, {basketX0 + 10 * s, basketY1}};
  Path back;
  back.polygon(outline);
  c.fill(back, Rgba::hex(0xb3e5fc, 0.28f));
  Path mesh;
  int cols = 7, rows = 4;
  for (int i = 1; i < cols; ++i) {
    double t = static_cast<double>(i) / cols;
    mesh.line(basketX0 + (basketX1 - basketX0) * t, basketY0, basketX0 + 10 * s + (basketX1 - 8 * s - basketX0 - 10 * s) * t,
              basketY1, 2.2 * s);
  }
  for (int j = 1; j < rows; ++j) {
    double t = static_cast<double>(j) / rows;
    mesh.line(basketX0 + 10 * s * t, basketY0 + (basketY1 - basketY0) * t, basketX1 - 8 * s * t,
              basketY0 + (basketY1 - basketY0) * t, 2.2 * s);
  }
  c.fill(mesh, metal.shade(0.25f));
  Path rim;
  rim.stroke(outline, 4.5 * s, true);
  c.fill(rim, metal);
  Path band;
  band.roundRect(basketX0 - 2 * s, basketY0 - 3 * s, basketX1 - basketX0 + 4 * s, 7 * s, 3 * s);
  c.fill(band, red);
  // The frame under the basket and the wheels.
  double axleY = k.axleY;
  Path frame;
  frame.stroke({{basketX0 + 10 * s, basketY1}, {k.wheelA, axleY}, {k.wheelB, axleY}, {basketX1 - 8 * s, basketY1}}, 4 * s);
  c.fill(frame, metal);
  if (k.wheels) {
    for (double wx : {k.wheelA, k.wheelB}) {
      Path wheel;
      wheel.circle(wx, axleY, 10 * s);
      c.fill(wheel, Rgba::hex(0x263238));
      Path hub;
      hub.circle(wx, axleY, 4 * s);
      c.fill(hub, Rgba::hex(0xcfd8dc));
    }
  }
}

Canvas mascotCart(const Entry& e) {
  // The basket area the game drops items into: x 71..141, y 29..83 of a 170 x 126 picture.
  double k = e.width / 170.0;
  Canvas c(e.width, e.height);
  cartDrawing(c, {k, {8 * k, 8 * k}, 62 * k, 26 * k, 150 * k, 90 * k, 112 * k, 80 * k, 134 * k, true});
  return c;
}

// ---- splash pictures ----

// The mascot and its mother side by side, as the splash shows them.
Canvas splashPair(const Entry& e) {
  Canvas c(e.width, e.height);
  double ground = e.height * 0.72;
  Pose mother;
  mother.armR = 35;
  mother.face = 0.3;
  mother.lookX = 0.4;
  drawCreature(c, e.width * 0.37, ground, 0.62, motherLook(), mother);
  Pose kid;
  kid.armR = 150;
  kid.mouth = Mouth::grin;
  kid.face = -0.2;
  drawCreature(c, e.width * 0.63, ground, 0.86, tolvoLook(), kid);
  if (e.flag("dark")) return c.silhouette(Rgba::hex(0x2b2140));
  return c;
}

// The splash's reveal mask, twice the picture's width: white over its first three quarters, then a soft edge
// into black, so that sliding it from -w to 0 uncovers the picture from the left. At 0 the whole picture is
// over white; at -w only its transparent left margin is over the soft edge.
Canvas revealMask(const Entry& e) {
  Canvas c(e.width, e.height);
  c.clear(Rgba{0, 0, 0, 1});
  double edge = e.width * 0.75, soft = e.num("soft", 24);
  Path white;
  white.rect(0, 0, edge, e.height);
  c.fill(white, Rgba{1, 1, 1, 1});
  Path ramp;
  ramp.rect(edge, 0, soft, e.height);
  c.fill(ramp, Paint::linear({edge, 0}, Rgba{1, 1, 1, 1}, {edge + soft, 0}, Rgba{0, 0, 0, 1}));
  return c;
}

}  // namespace

void registerCharacters(Registry& r) {
  r.add("sheet-mascot", mascotSheet, __FILE__, {"assets/generator/creature.cpp"});
  r.add("sheet-mother", motherSheet, __FILE__, {"assets/generator/creature.cpp"});
  r.add("sheet-title-mascot", titleSheet, __FILE__, {"assets/generator/creature.cpp"});
  r.add("passer-by", passerBy, __FILE__, {"assets/generator/creature.cpp"});
  r.add("mascot-cart", mascotCart, __FILE__);
  r.add("splash-pair", splashPair, __FILE__, {"assets/generator/creature.cpp"});
  r.add("reveal-mask", revealMask, __FILE__);
}

// The counting cart of the lessons shares the drawing of the mascot's cart.
void drawCartBody(Canvas& c, double w, double h) {
  // The basket area the lessons stand items in: x 132..361, y 108..250 of a 400 x 380 picture.
  double k = w / 400.0;
  // Its wheels are pictures of their own, centred on (121, 345.5) and (344.5, 345.5).
  cartDrawing(c, {2.2 * k, {30 * k, 40 * k}, 124 * k, 100 * k, 372 * k, 255 * k, 345.5 * h / 380, 121 * k, 344.5 * k, false});
}

}  // namespace gen
