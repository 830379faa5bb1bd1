// The street: two street pictures (sky, far houses, pavement) and seven shop fronts with their overlays.
//
// Everything here is drawn in the double-size street space (1600 x 960), which the game shows at half size.
// A shop front's top edge is the top of the view; fronts 2 to 7 end on the kerb line near y 470, the big
// market (front 1) comes further forward. The overlays hold the glass shine and shade laid over a front at
// half opacity.
#include <array>
#include <cmath>
#include <random>

#include "assets/generator/art.hpp"
#include "assets/generator/text.hpp"

namespace gen {
namespace {

constexpr double kKerb = 470;

void cloud(Canvas& c, double x, double y, double s, float alpha = 0.95f) {
  Path p;
  p.ellipse(x, y, 70 * s, 34 * s).circle(x - 40 * s, y - 6 * s, 32 * s).circle(x + 6 * s, y - 28 * s, 40 * s)
      .circle(x + 46 * s, y - 8 * s, 30 * s);
  c.fill(p, Rgba{1, 1, 1, alpha});
}

// A far-away house: a pastel block with a roof and a few windows.
void farHouse(Canvas& c, double x, double base, double w, double h, const Rgba& wall, const Rgba& roof) {
  Path body;
  body.rect(x, base - h, w, h);
  c.fill(body, wall);
  Path top;
  top.polygon({{x - 8, base - h}, {x + w / 2, base - h - w * 0.35}, {x + w + 8, base - h}});
  c.fill(top, roof);
  Path windows;
  for (double wy = base - h + 22; wy < base - 40; wy += 46)
    for (double wx = x + 14; wx < x + w - 30; wx += 38) windows.roundRect(wx, wy, 22, 26, 4);
  c.fill(windows, Rgba::hex(0xffffff, 0.55f));
}

Canvas streetPicture(const Entry& e) {
  int variant = static_cast<int>(e.num("variant", 1));
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  bool evening = variant == 2;
  Rgba skyTop = evening ? Rgba::hex(0xffb88c) : Rgba::hex(0x7cc8f8);
  Rgba skyLow = evening ? Rgba::hex(0xfff1c9) : Rgba::hex(0xdff4ff);
  c.clear(skyTop);
  Path sky;
  sky.rect(0, 0, w, kKerb + 10);
  c.fill(sky, Paint::linear({0, 0}, skyTop, {0, kKerb}, skyLow));
  if (evening) {
    Path sun;
    sun.circle(w * 0.78, 150, 70);
    c.fill(sun, Rgba::hex(0xffe082, 0.9f));
  } else {
    Path sun;
    sun.circle(w * 0.86, 110, 62);
    c.fill(sun, Rgba::hex(0xfff59d));
  }
  std::mt19937 rng(static_cast<uint32_t>(variant * 7 + 1));
  auto rnd = [&](double a, double b) { return a + (b - a) * (rng() % 10000) / 10000.0; };
  for (int i = 0; i < 7; ++i) cloud(c, rnd(60, w - 60), rnd(50, 230), rnd(0.7, 1.3), evening ? 0.8f : 0.95f);
  // Far hills and houses, seen between the shop fronts.
  Path hills;
  hills.moveTo(0, kKerb);
  for (int i = 0; i <= 16; ++i) hills.lineTo(w * i / 16, 330 + 40 * std::sin(i * 1.3 + variant));
  hills.lineTo(w, kKerb);
  c.fill(hills, evening ? Rgba::hex(0xc5a880) : Rgba::hex(0xa5d6a7));
  const uint32_t walls[] = {0xffe0b2, 0xf8bbd0, 0xc5cae9, 0xb2dfdb, 0xfff9c4, 0xd7ccc8};
  const uint32_t roofs[] = {0xef9a9a, 0x90a4ae, 0xa1887f, 0x80cbc4};
  for (double x = -20; x < w; x += rnd(150, 230)) {
    double hw = rnd(110, 170), hh = rnd(120, 220);
    farHouse(c, x, kKerb, hw, hh, Rgba::hex(walls[rng() % 6]).mix(skyLow, 0.25f), Rgba::hex(roofs[rng() % 4]));
  }
  // Trees between the houses.
  for (double x = 80; x < w; x += rnd(260, 420)) {
    Path trunk;
    trunk.rect(x - 8, kKerb - 90, 16, 90);
    c.fill(trunk, Rgba::hex(0x8d6e63));
    Path crown;
    crown.circle(x, kKerb - 120, 52).circle(x - 34, kKerb - 92, 36).circle(x + 34, kKerb - 92, 36);
    c.fill(crown, evening ? Rgba::hex(0x7cb342) : Rgba::hex(0x66bb6a));
  }
  // The pavement: tiles in perspective, from the kerb to the near edge.
  Rgba stone = evening ? Rgba::hex(0xe8b79a) : Rgba::hex(0xf3e5cf);
  Path pave;
  pave.rect(0, kKerb, w, h - kKerb);
  c.fill(pave, Paint::linear({0, kKerb}, stone.shade(-0.06f), {0, h}, stone.shade(0.08f)));
  Path joints;
  double y = kKerb;
  for (double step = 28; y < h; step *= 1.22) {
    y += step;
    joints.line(0, y, w, y, 2 + step / 40);
  }
  const double vx = w / 2, vy = kKerb - 900;  // where the joints meet, far above the street
  for (double x = -1600; x <= w + 1600; x += 120) {
    double t0 = (kKerb - vy) / (h - vy);
    joints.line(vx + (x - vx) * t0, kKerb, x, h, 2.5);
  }
  c.fill(joints, stone.shade(-0.22f));
  Path kerb;
  kerb.rect(0, kKerb - 6, w, 16);
  c.fill(kerb, evening ? Rgba::hex(0xa1887f) : Rgba::hex(0xbcaaa4));
  // A strip of flowers along the near edge.
  Path grass;
  grass.rect(0, h - 26, w, 26);
  c.fill(grass, Rgba::hex(0x81c784));
  const uint32_t petals[] = {0xff8a80, 0xfff176, 0xce93d8, 0xffffff, 0x80d8ff};
  for (double x = 12; x < w; x += rnd(30, 60)) {
    Path f;
    f.circle(x, h - 18, 7);
    c.fill(f, Rgba::hex(petals[rng() % 5]));
  }
  return c;
}

// ---- shop fronts ----

struct Shop {
  const char* name;
  uint32_t wall, trim, awningA, awningB, door;
  std::vector<const char*> goods;
};

const Shop& shopOf(int n) {
  static const std::vector<Shop> shops = {
      {"MARKET", 0xfff3e0, 0x43a047, 0x43a047, 0xffffff, 0x6d4c41,
       {"🍎", "🥕", "🍞", "🧀", "🥦", "🍌", "🥛", "🍇", "🍅", "🧃", "🍪", "🍉"}},
      {"BAKERY", 0xffe0b2, 0x8d6e63, 0xef6c00, 0xfff3e0, 0x795548, {"🍞", "🎂", "🍪", "🥪"}},
      {"FRUITS", 0xe8f5e9, 0x2e7d32, 0xe53935, 0xffffff, 0x558b2f, {"🍎", "🍌", "🍇", "🍊", "🍐", "🍓"}},
      {"TOYS", 0xe3f2fd, 0x1565c0, 0xfdd835, 0x1e88e5, 0x1565c0, {"🧸", "🪁", "⚽", "🚗", "🪀", "🤖"}},
      {"CLOTHES", 0xfce4ec, 0xad1457, 0xec407a, 0xffffff, 0x880e4f, {"👗", "👕", "🧢", "👟", "🧣"}},
      {"BOOKS", 0xede7f6, 0x4527a0, 0x7e57c2, 0xede7f6, 0x4527a0, {"📕", "✏️", "🎒", "📓", "✂️", "🖍️"}},
      {"SWEETS", 0xfff8e1, 0xd81b60, 0x26c6da, 0xffffff, 0x00838f, {"🍦", "🍬", "🍫", "🧁", "🍭"}},
  };
  return shops[static_cast<size_t>(std::clamp(n, 1, 7) - 1)];
}

// The scalloped, striped awning across the front.
void awning(Canvas& c, double x0, double x1, double y, double depth, const Shop& s) {
  int n = std::max(4, static_cast<int>((x1 - x0) / 70));
  double sw = (x1 - x0) / n;
  for (int i = 0; i < n; ++i) {
    Path stripe;
    double a = x0 + i * sw;
    stripe.moveTo(a, y).lineTo(a + sw, y).lineTo(a + sw, y + depth).quadTo(a + sw / 2, y + depth + sw * 0.45, a, y + depth);
    c.fill(stripe, Rgba::hex(i % 2 ? s.awningB : s.awningA));
  }
  Path bar;
  bar.roundRect(x0 - 8, y - 10, x1 - x0 + 16, 16, 8);
  c.fill(bar, Rgba::hex(s.trim).shade(-0.15f));
}

// A shop window with goods on two shelves behind the glass.
void shopWindow(Canvas& c, double x, double y, double w, double h, const Shop& s, int offset) {
  Path frame;
  frame.roundRect(x - 10, y - 10, w + 20, h + 20, 12);
  c.fill(frame, Rgba::hex(s.trim));
  Path glass;
  glass.rect(x, y, w, h);
  c.fill(glass, Paint::linear({x, y}, Rgba::hex(0xd6f0ff), {x, y + h}, Rgba::hex(0xa9d8f5)));
  int perRow = std::max(2, static_cast<int>(w / 100));
  double cell = w / perRow;
  for (int row = 0; row < 2; ++row) {
    double shelfY = y + h * (row == 0 ? 0.46 : 0.94);
    Path shelf;
    shelf.rect(x, shelfY, w, 8);
    c.fill(shelf, Rgba::hex(0xbcaaa4));
    double size = std::min(cell * 0.8, h * 0.36);
    for (int k = 0; k < perRow; ++k) {
      const char* good = s.goods[static_cast<size_t>(offset + row * perRow + k) % s.goods.size()];
      drawEmoji(c, good, x + cell * k + (cell - size) / 2, shelfY - size, size, size, 0.5, 1.0);
    }
  }
  Path mullion;
  mullion.rect(x + w / 2 - 3, y, 6, h);
  c.fill(mullion, Rgba::hex(s.trim, 0.7f));
}

void shopDoor(Canvas& c, double x, double y, double w, double h, const Shop& s) {
  Path frame;
  frame.roundRect(x - 8, y - 8, w + 16, h + 8, 14);
  c.fill(frame, Rgba::hex(s.trim).shade(-0.1f));
  Path door;
  door.roundRect(x, y, w, h, 10);
  fillLit(c, door, Rgba::hex(s.door), 0.12f);
  Path pane;
  pane.roundRect(x + w * 0.15, y + h * 0.08, w * 0.7, h * 0.45, 8);
  c.fill(pane, Rgba::hex(0xbfe6ff));
  Path knob;
  knob.circle(x + w * 0.82, y + h * 0.6, w * 0.06);
  c.fill(knob, Rgba::hex(0xffd54f));
  Path mat;
  mat.roundRect(x - 4, y + h - 10, w + 8, 10, 4);
  c.fill(mat, Rgba::hex(0x8d6e63));
}

// The parts of a front that the shine overlay also needs to know about.
struct FrontLayout {
  std::vector<std::array<double, 4>> windows;  // x, y, w, h
  std::array<double, 4> sign;
  double awningY, awningDepth;
};

FrontLayout layoutOf(int shop, double w, double h) {
  FrontLayout L;
  double signH = h * 0.14;
  L.sign = {w * 0.18, h * 0.06, w * 0.64, signH};
  L.awningY = h * 0.25;
  L.awningDepth = h * 0.07;
  double winY = h * 0.40, winH = h * (shop == 1 ? 0.34 : 0.40);
  if (shop == 1) {
    double ww = w * 0.28;
    L.windows = {{w * 0.05, winY, ww, winH}, {w * 0.67, winY, ww, winH}};
  } else if (w < 500) {
    L.windows = {{w * 0.08, winY, w * 0.44, winH}};
  } else {
    L.windows = {{w * 0.05, winY, w * 0.31, winH}, {w * 0.64, winY, w * 0.31, winH}};
  }
  return L;
}

Canvas shopFront(const Entry& e) {
  int n = static_cast<int>(e.num("shop", 1));
  const Shop& s = shopOf(n);
  double w = e.width, h = e.height;
  FrontLayout L = layoutOf(n, w, h);
  Canvas c(e.width, e.height);
  // The wall with a cornice, and a plinth along the bottom.
  Path wall;
  wall.rect(w * 0.02, h * 0.05, w * 0.96, h * 0.95);
  fillLit(c, wall, Rgba::hex(s.wall), 0.06f);
  Path cornice;
  cornice.roundRect(0, 0, w, h * 0.06, 8);
  c.fill(cornice, Rgba::hex(s.trim));
  Path bricks;
  for (double y = h * 0.30; y < h * 0.96; y += 34)
    for (double x = w * 0.02 + (static_cast<int>(y / 34) % 2) * 30; x < w * 0.97; x += 60)
      bricks.roundRect(x + 4, y + 4, 50, 24, 5);
  c.fill(bricks, Rgba::hex(s.wall).shade(-0.05f));
  Path plinth;
  plinth.rect(w * 0.02, h - (n == 1 ? 40 : 26), w * 0.96, n == 1 ? 40 : 26);
  c.fill(plinth, Rgba::hex(s.trim).shade(-0.25f));
  // The sign with the shop's name.
  Path sign;
  sign.roundRect(L.sign[0], L.sign[1], L.sign[2], L.sign[3], L.sign[3] / 3);
  fillEdged(c, sign, Rgba::hex(s.trim), 4, 0.2f);
  drawLabel(c, s.name, L.sign[0] + L.sign[2] / 2, L.sign[1] + L.sign[3] / 2, L.sign[2] * 0.86, L.sign[3] * 0.72,
            Rgba::hex(0xffffff), Font::rounded, 3, Rgba::hex(s.trim).shade(-0.4f));
  int k = 0;
  for (const auto& win : L.windows) shopWindow(c, win[0], win[1], win[2], win[3], s, 3 * k++);
  // The door: in the middle of a wide front, at the right of a narrow one.
  double doorW = n == 1 ? w * 0.22 : std::min(140.0, w * 0.2), doorH = h * (n == 1 ? 0.52 : 0.50);
  double doorX = (n == 1 || L.windows.size() == 2) ? w / 2 - doorW / 2 : w * 0.62;
  double plinthH = n == 1 ? 40 : 26;
  if (n == 1) {  // the market has double doors
    shopDoor(c, doorX, h - plinthH - doorH, doorW * 0.48, doorH, s);
    shopDoor(c, doorX + doorW * 0.52, h - plinthH - doorH, doorW * 0.48, doorH, s);
  } else {
    shopDoor(c, doorX, h - plinthH - doorH, doorW, doorH, s);
  }
  awning(c, w * 0.03, w * 0.97, L.awningY, L.awningDepth, s);
  // Flower pots beside the door.
  for (double px : {doorX - 40, doorX + doorW + 40}) {
    Path pot;
    pot.polygon({{px - 22, h - plinthH - 44}, {px + 22, h - plinthH - 44}, {px + 16, h - plinthH}, {px - 16, h - plinthH}});
    c.fill(pot, Rgba::hex(0xd84315));
    Path plant;
    plant.circle(px, h - plinthH - 60, 24).circle(px - 16, h - plinthH - 48, 16).circle(px + 16, h - plinthH - 48, 16);
    c.fill(plant, Rgba::hex(0x43a047));
    Path bloom;
    bloom.circle(px - 6, h - plinthH - 66, 7).circle(px + 9, h - plinthH - 56, 6);
    c.fill(bloom, Rgba::hex(0xff80ab));
  }
  return c;
}

// The overlay of a front: shine on the glass, a glow on the sign and the shade under the awning.
Canvas shopOverlay(const Entry& e) {
  int n = static_cast<int>(e.num("shop", 1));
  double w = e.width, h = e.height;
  FrontLayout L = layoutOf(n, w, h);
  Canvas c(e.width, e.height);
  Path shade;
  shade.rect(w * 0.03, L.awningY + L.awningDepth, w * 0.94, 30);
  c.fill(shade, Paint::linear({0, L.awningY + L.awningDepth}, Rgba{0, 0, 0, 0.35f},
                              {0, L.awningY + L.awningDepth + 30}, Rgba{0, 0, 0, 0}));
  for (const auto& win : L.windows) {
    double x = win[0], y = win[1], ww = win[2], wh = win[3];
    Path streak;
    streak.polygon({{x + ww * 0.10, y + wh}, {x + ww * 0.32, y + wh}, {x + ww * 0.62, y}, {x + ww * 0.40, y}});
    streak.polygon({{x + ww * 0.42, y + wh}, {x + ww * 0.50, y + wh}, {x + ww * 0.80, y}, {x + ww * 0.72, y}});
    c.fill(streak, Rgba{1, 1, 1, 0.7f});
  }
  Path glow;
  glow.roundRect(L.sign[0] + 10, L.sign[1] + 6, L.sign[2] - 20, L.sign[3] * 0.3, L.sign[3] * 0.15);
  c.fill(glow, Rgba{1, 1, 1, 0.6f});
  return c;
}

}  // namespace

void registerStreet(Registry& r) {
  r.add("street", streetPicture, __FILE__);
  r.add("shop-front", shopFront, __FILE__);
  r.add("shop-overlay", shopOverlay, __FILE__);
}

}  // namespace gen
