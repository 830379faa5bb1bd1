// The outreach services' pictures: the other-apps catalogue (its ground, the app tiles of the built-in
// rows, the tile frame, badges, category tabs, back and link buttons, which the share buttons use too), the
// advert box's ground, and the parental gate (its ground, number buttons, instruction and back button).
#include <cmath>
#include <random>

#include "assets/generator/art.hpp"
#include "assets/generator/text.hpp"

namespace gen {
namespace {

const Rgba kInk = Rgba::hex(0x3e2b6e);

// A rounded card with a soft shadow, its body lit from above.
void card(Canvas& c, double x, double y, double w, double h, double r, const Rgba& color, double edge = 3) {
  Path shadow;
  shadow.roundRect(x + 2, y + 5, w - 4, h - 5, r);
  c.fill(shadow, Rgba{0, 0, 0, 0.18f});
  Path body;
  body.roundRect(x + edge, y + edge, w - 2 * edge, h - 2 * edge - 3, r);
  fillEdged(c, body, color, edge, 0.18f);
}

// A left-pointing arrow centred on (cx, cy), s across.
Path backArrow(double cx, double cy, double s) {
  Path a;
  a.polygon({{cx - s * 0.42, cy}, {cx - s * 0.02, cy - s * 0.36}, {cx - s * 0.02, cy - s * 0.14},
             {cx + s * 0.4, cy - s * 0.14}, {cx + s * 0.4, cy + s * 0.14}, {cx - s * 0.02, cy + s * 0.14},
             {cx - s * 0.02, cy + s * 0.36}});
  return a;
}

// A glossy disc filling the picture, darker and sunk a little when pressed.
void disc(Canvas& c, const Rgba& color, bool pressed) {
  double w = c.width(), h = c.height();
  double r = std::min(w, h) * 0.45, cx = w / 2, cy = h / 2 + (pressed ? 2 : 0);
  Path shadow;
  shadow.circle(cx, h / 2 + r * 0.08, r);
  c.fill(shadow, Rgba{0, 0, 0, pressed ? 0.1f : 0.22f});
  Path body;
  body.circle(cx, cy, r);
  fillEdged(c, body, pressed ? color.shade(-0.2f) : color, std::max(1.5, r * 0.06), 0.2f);
  Path gloss;
  gloss.ellipse(cx, cy - r * 0.45, r * 0.6, r * 0.28);
  c.fill(gloss, Rgba{1, 1, 1, pressed ? 0.15f : 0.3f});
}

// ---- the catalogue ----

// A sky with soft hills and a band along the bottom where the footer's text and links sit.
Canvas catalogueBackground(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path all;
  all.rect(0, 0, w, h);
  c.fill(all, Paint::linear({0, 0}, Rgba::hex(0x81d4fa), {0, h}, Rgba::hex(0xe1f5fe)));
  std::mt19937 rng(11);
  for (int i = 0; i < 7; ++i) {
    Path cloud;
    double x = 120 + (rng() % 660), y = 30 + (rng() % 300), s = 22 + (rng() % 18);
    cloud.ellipse(x, y, s * 1.6, s * 0.7).circle(x - s * 0.6, y - s * 0.3, s * 0.6).circle(x + s * 0.4, y - s * 0.45, s * 0.7);
    c.fill(cloud, Rgba{1, 1, 1, 0.55f});
  }
  Path hills;
  hills.ellipse(230, h - 40, 360, 90).ellipse(640, h - 30, 330, 80);
  c.fill(hills, Rgba::hex(0x9ccc65));
  Path band;
  band.rect(0, h - 70, w, 70);
  c.fill(band, Paint::linear({0, h - 70}, Rgba::hex(0x5e35b1, 0.85f), {0, h}, Rgba::hex(0x4527a0, 0.95f)));
  Path rail;
  rail.rect(0, 0, 112, h - 70);
  c.fill(rail, Rgba{1, 1, 1, 0.35f});
  return c;
}

// A built-in app's tile: a coloured card with the app's picture at the left and its title at the right.
Canvas appTile(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba col = e.color("color", Rgba::hex(0x42a5f5));
  Path body;
  body.roundRect(0, 0, w, h, h * 0.16);
  c.fill(body, Paint::linear({0, 0}, col.shade(0.25f), {0, h}, col.shade(-0.1f)));
  Path well;
  well.circle(h * 0.5, h * 0.5, h * 0.38);
  c.fill(well, Rgba{1, 1, 1, 0.85f});
  drawEmoji(c, e.str("icon"), h * 0.18, h * 0.18, h * 0.64, h * 0.64);
  std::string title = e.str("title");
  // Two lines when the title is long: split at the space nearest its middle.
  size_t split = std::string::npos;
  for (size_t i = 0; i < title.size(); ++i)
    if (title[i] == ' ' && (split == std::string::npos ||
                            std::abs(double(i) - title.size() / 2.0) < std::abs(double(split) - title.size() / 2.0)))
      split = i;
  double textX = h + (w - h) / 2 - 4, textW = w - h - 8;
  if (split == std::string::npos || title.size() < 10) {
    drawLabel(c, title, textX, h * 0.5, textW, h * 0.4, Rgba::hex(0xffffff), Font::rounded, 2, col.shade(-0.5f));
  } else {
    drawLabel(c, title.substr(0, split), textX, h * 0.33, textW, h * 0.3, Rgba::hex(0xffffff), Font::rounded, 2,
              col.shade(-0.5f));
    drawLabel(c, title.substr(split + 1), textX, h * 0.67, textW, h * 0.3, Rgba::hex(0xffffff), Font::rounded, 2,
              col.shade(-0.5f));
  }
  return c;
}

// The frame drawn over every tile: a white rounded border, see-through inside.
Canvas tileFrame(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path shadow;
  shadow.stroke(Path().roundRect(5, 7, w - 10, h - 10, 18).polys[0], 5, true);
  c.fill(shadow, Rgba{0, 0, 0, 0.2f});
  Path frame;
  frame.stroke(Path().roundRect(4, 4, w - 8, h - 8, 18).polys[0], 6, true);
  c.fill(frame, Rgba::hex(0xffffff));
  return c;
}

// A ribbon badge with a word on it ("NEW", "FREE").
Canvas tileBadge(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba col = e.color("color", Rgba::hex(0xe53935));
  Path ribbon;
  ribbon.polygon({{2, 2}, {w - 2, 2}, {w - 10, h / 2}, {w - 2, h - 2}, {2, h - 2}, {10, h / 2}});
  fillEdged(c, ribbon, col, 2, 0.2f);
  drawLabel(c, e.str("text"), w / 2, h / 2, w - 26, h * 0.62, Rgba::hex(0xffffff), Font::rounded, 2, col.shade(-0.45f));
  return c;
}

// A category tab: a rounded card with an emoji over a label; bright and lifted when selected.
Canvas categoryTab(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  bool selected = e.flag("selected");
  Rgba col = e.color("color", Rgba::hex(0x7e57c2));
  if (!selected) col = col.mix(Rgba::hex(0xb0bec5), 0.55f);
  card(c, 2, selected ? 0 : 4, w - 4, h - 4, 16, col);
  drawEmoji(c, e.str("icon"), w * 0.26, h * 0.1 + (selected ? 0 : 4), w * 0.48, h * 0.46);
  drawLabel(c, e.str("label"), w / 2, h * 0.74 + (selected ? 0 : 3), w * 0.84, h * 0.26, Rgba::hex(0xffffff),
            Font::rounded, 2, col.shade(-0.5f));
  if (selected) {
    Path ring;
    ring.stroke(Path().roundRect(4, 2, w - 8, h - 10, 14).polys[0], 3, true);
    c.fill(ring, Rgba::hex(0xfff176));
  }
  return c;
}

// A round button with a back arrow.
Canvas arrowButton(const Entry& e) {
  Canvas c(e.width, e.height);
  disc(c, e.color("color", Rgba::hex(0xff7043)), e.flag("pressed"));
  c.fill(backArrow(e.width / 2.0, e.height / 2.0 + (e.flag("pressed") ? 2 : 0), e.width * 0.55), Rgba::hex(0xffffff));
  return c;
}

// A round link button with a mark of its own: a house, a play sign, or a short label; darker and sunk a
// little when pressed.
Canvas linkButton(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  bool pressed = e.flag("pressed");
  disc(c, e.color("color", Rgba::hex(0x1e88e5)), pressed);
  std::string mark = e.str("mark");
  Rgba white = Rgba::hex(0xffffff);
  double cx = w / 2, cy = h / 2 + (pressed ? 2 : 0), s = w * 0.5;
  if (mark == "home") {
    Path house;
    house.polygon({{cx, cy - s * 0.5}, {cx + s * 0.52, cy}, {cx + s * 0.34, cy}, {cx + s * 0.34, cy + s * 0.44},
                   {cx - s * 0.34, cy + s * 0.44}, {cx - s * 0.34, cy}, {cx - s * 0.52, cy}});
    c.fill(house, white);
  } else if (mark == "play") {
    Path screen;
    screen.roundRect(cx - s * 0.55, cy - s * 0.38, s * 1.1, s * 0.76, s * 0.2);
    c.fill(screen, white);
    Path play;
    play.polygon({{cx - s * 0.16, cy - s * 0.22}, {cx + s * 0.24, cy}, {cx - s * 0.16, cy + s * 0.22}});
    c.fill(play, e.color("color", Rgba::hex(0x1e88e5)));
  } else {
    drawLabel(c, e.str("text"), cx, cy, s * 1.2, s * 1.0, white, Font::sans);
  }
  return c;
}

// ---- the advert box ----

// The advert box's ground: a rounded card, white with a coloured band along the bottom where the advert's
// line of text sits (the text is white), and a round seat for the close button at the top right.
Canvas advertPanel(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba col = e.color("color", Rgba::hex(0xff7043));
  Rgba ground = e.color("ground", Rgba::hex(0xfffdf7));
  Path shadow;
  shadow.roundRect(2, 4, w - 4, h - 4, 12);
  c.fill(shadow, Rgba{0, 0, 0, 0.2f});
  Path body;
  body.roundRect(1, 1, w - 2, h - 4, 12);
  fillEdged(c, body, ground, 2, 0.05f);
  Path band;
  band.roundRect(3, h - 30, w - 6, 25, 10);
  band.rect(3, h - 30, w - 6, 12);
  c.fill(band, Paint::linear({0, h - 30}, col.shade(0.1f), {0, h - 5}, col.shade(-0.15f)));
  Path seat;
  seat.circle(w - 20, 20, 15);
  c.fill(seat, Rgba{1, 1, 1, 0.7f});
  return c;
}

// ---- the parental gate ----

// A calm, plain ground for grown-ups: a paper panel on the left for the instruction and the code.
Canvas gateBackground(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path all;
  all.rect(0, 0, w, h);
  c.fill(all, Paint::linear({0, 0}, Rgba::hex(0x37474f), {0, h}, Rgba::hex(0x263238)));
  Path panel;
  panel.roundRect(40, 220, 510, 390, 40);
  c.fill(panel, Rgba::hex(0xfafafa));
  Path pads;
  pads.roundRect(620, 170, 960, 640, 60);
  c.fill(pads, Rgba{1, 1, 1, 0.07f});
  return c;
}

// A number button of the gate: a large pale disc with its digit.
Canvas gateNumber(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  disc(c, Rgba::hex(0xeceff1), false);
  drawLabel(c, e.str("text"), w / 2, h / 2, w * 0.5, h * 0.56, Rgba::hex(0x37474f), Font::sans);
  return c;
}

// The gate's instruction, in two lines.
Canvas gateText(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  drawLabel(c, e.str("line1"), w / 2, h * 0.3, w * 0.96, h * 0.42, kInk, Font::sans);
  drawLabel(c, e.str("line2"), w / 2, h * 0.76, w * 0.96, h * 0.36, Rgba::hex(0x546e7a), Font::sans);
  return c;
}

}  // namespace

void registerOutreach(Registry& r) {
  r.add("catalogue-background", catalogueBackground, __FILE__);
  r.add("app-tile", appTile, __FILE__);
  r.add("tile-frame", tileFrame, __FILE__);
  r.add("tile-badge", tileBadge, __FILE__);
  r.add("category-tab", categoryTab, __FILE__);
  r.add("arrow-button", arrowButton, __FILE__);
  r.add("link-button", linkButton, __FILE__);
  r.add("advert-panel", advertPanel, __FILE__);
  r.add("gate-background", gateBackground, __FILE__);
  r.add("gate-number", gateNumber, __FILE__);
  r.add("gate-text", gateText, __FILE__);
}

}  // namespace gen
