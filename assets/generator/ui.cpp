// Controls and frames: the question bar's frame and bulb, round buttons with icons, the alert panel and its
// buttons, notices, hearts, the hint arrow and the name-entry keyboard parts.
#include <cmath>

#include "assets/generator/art.hpp"
#include "assets/generator/text.hpp"

namespace gen {
namespace {


// The bulbs' places on the question frame, in its own pixels (the game lights them there).
std::vector<Pt> bulbPlaces() {
  const double top[] = {25,  58,  101, 143, 189, 232, 274, 319, 362, 403, 453,  497,  538,  584,  627,  669, 714,
                        758, 799, 849, 892, 933, 980, 1023, 1064, 1109, 1152, 1194, 1244, 1287, 1329, 1375, 1410};
  std::vector<Pt> pts;
  for (double x : top) pts.push_back({x, 25 - 10});
  pts.push_back({1410, 69 - 10});
  pts.push_back({1410, 110 - 10});
  for (int i = 31; i >= 1; --i) pts.push_back({top[i], 114 - 10});
  pts.push_back({25, 110 - 10});
  pts.push_back({25, 69 - 10});
  return pts;
}

// A rounded box: its top-left corner, size and corner radius.
struct RoundBox {
  double x, y, w, h, r;
};

// The marquee sign of the question bar and the alert panel: a red frame round a deep purple card, shaded from
// top to bottom, with a golden edge.
void marquee(Canvas& c, const RoundBox& frame, double frameEdge, const RoundBox& card, Rgba top, Rgba bottom) {
  Path outer;
  outer.roundRect(frame.x, frame.y, frame.w, frame.h, frame.r);
  fillEdged(c, outer, Rgba::hex(0xe0524f), frameEdge, 0.15f);
  Path inner;
  inner.roundRect(card.x, card.y, card.w, card.h, card.r);
  c.fill(inner, Paint::linear({0, card.y}, top, {0, card.y + card.h}, bottom));
  Path innerEdge;
  innerEdge.stroke(Path().roundRect(card.x, card.y, card.w, card.h, card.r).polys[0], 4, true);
  c.fill(innerEdge, Rgba::hex(0xffc857));
}

// The question bar: a marquee sign ringed by bulb sockets; its right end stays clear for the lesson menu.
Canvas questionFrame(const Entry& e) {
  double h = e.height;
  Canvas c(e.width, e.height);
  double right = 1436;
  marquee(c, {2, 1, right - 4, h - 2, 28}, 2.5, {44, 28, right - 88, h - 56, 16}, Rgba::hex(0x3b2c6b),
          Rgba::hex(0x24194a));
  Path sockets;
  for (const Pt& p : bulbPlaces()) sockets.circle(p.x, p.y, 7);
  c.fill(sockets, Rgba::hex(0x8e2424));
  Path glints;
  for (const Pt& p : bulbPlaces()) glints.circle(p.x - 2, p.y - 2, 3);
  c.fill(glints, Rgba::hex(0xffe0a0, 0.6f));
  return c;
}

Canvas bulb(const Entry& e) {
  double w = e.width;
  Canvas c(e.width, e.height);
  Path glow;
  glow.circle(w / 2, w / 2, w * 0.48);
  c.fill(glow, Paint::radial({w / 2, w / 2}, w * 0.48, Rgba::hex(0xfff59d, 0.9f), Rgba::hex(0xffd54f, 0.0f)));
  Path core;
  core.circle(w / 2, w / 2, w * 0.26);
  c.fill(core, Paint::radial({w * 0.45, w * 0.42}, w * 0.26, Rgba::hex(0xffffff), Rgba::hex(0xffe082)));
  return c;
}

// An icon drawn into a box (x, y, s): shapes where they read better than emoji.
void icon(Canvas& c, const std::string& name, double cx, double cy, double s) {
  Rgba white = Rgba::hex(0xffffff);
  if (name == "menu") {
    Path bars;
    for (int i = -1; i <= 1; ++i) bars.roundRect(cx - s * 0.32, cy + i * s * 0.22 - s * 0.06, s * 0.64, s * 0.12, s * 0.06);
    c.fill(bars, white);
  } else if (name == "close") {
    Path x;
    x.line(cx - s * 0.25, cy - s * 0.25, cx + s * 0.25, cy + s * 0.25, s * 0.14)
        .line(cx + s * 0.25, cy - s * 0.25, cx - s * 0.25, cy + s * 0.25, s * 0.14);
    c.fill(x, white);
  } else if (name == "home") {
    Path house;
    house.polygon({{cx, cy - s * 0.34}, {cx + s * 0.36, cy}, {cx + s * 0.24, cy}, {cx + s * 0.24, cy + s * 0.3},
                   {cx - s * 0.24, cy + s * 0.3}, {cx - s * 0.24, cy}, {cx - s * 0.36, cy}});
    c.fill(house, white);
    Path door;
    door.roundRect(cx - s * 0.07, cy + s * 0.08, s * 0.14, s * 0.22, s * 0.03);
    c.fill(door, Rgba::hex(0x1e88e5));
  } else if (name == "next") {
    Path p;
    p.polygon({{cx - s * 0.32, cy - s * 0.26}, {cx + s * 0.02, cy}, {cx - s * 0.32, cy + s * 0.26}});
    p.polygon({{cx - s * 0.02, cy - s * 0.26}, {cx + s * 0.32, cy}, {cx - s * 0.02, cy + s * 0.26}});
    c.fill(p, white);
  } else if (name == "music") {
    Path n;
    n.ellipse(cx - s * 0.14, cy + s * 0.2, s * 0.12, s * 0.09).ellipse(cx + s * 0.2, cy + s * 0.14, s * 0.12, s * 0.09);
    n.line(cx - s * 0.03, cy + s * 0.2, cx - s * 0.03, cy - s * 0.28, s * 0.06).line(cx + s * 0.31, cy + s * 0.14, cx + s * 0.31, cy - s * 0.34, s * 0.06);
    n.polygon({{cx - s * 0.06, cy - s * 0.31}, {cx + s * 0.34, cy - s * 0.37}, {cx + s * 0.34, cy - s * 0.22}, {cx - s * 0.06, cy - s * 0.16}});
    c.fill(n, white);
  } else if (name == "sound") {
    Path sp;
    sp.polygon({{cx - s * 0.34, cy - s * 0.12}, {cx - s * 0.16, cy - s * 0.12}, {cx + s * 0.06, cy - s * 0.32},
                {cx + s * 0.06, cy + s * 0.32}, {cx - s * 0.16, cy + s * 0.12}, {cx - s * 0.34, cy + s * 0.12}});
    sp.arc(cx + s * 0.06, cy, s * 0.18, -45, 45, s * 0.06).arc(cx + s * 0.06, cy, s * 0.32, -45, 45, s * 0.06);
    c.fill(sp, white);
  } else if (name == "info") {
    Path i;
    i.circle(cx, cy - s * 0.24, s * 0.08).roundRect(cx - s * 0.07, cy - s * 0.08, s * 0.14, s * 0.4, s * 0.05);
    c.fill(i, white);
  } else if (name == "think") {
    Path bubble;
    bubble.ellipse(cx, cy - s * 0.05, s * 0.36, s * 0.28).circle(cx - s * 0.24, cy + s * 0.3, s * 0.07)
        .circle(cx - s * 0.34, cy + s * 0.4, s * 0.04);
    c.fill(bubble, white);
    drawLabel(c, "?", cx, cy - s * 0.05, s * 0.4, s * 0.42, Rgba::hex(0xf57c00));
  } else {
    drawEmoji(c, name, cx - s * 0.36, cy - s * 0.36, s * 0.72, s * 0.72);
  }
}

// A round, glossy button with an icon; "pressed" darkens it and sinks it; "off" crosses the icon out.
Canvas roundButton(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba col = e.color("color", Rgba::hex(0x42a5f5));
  bool pressed = e.flag("pressed"), off = e.flag("off");
  if (off) col = col.mix(Rgba::hex(0x9e9e9e), 0.7f);
  double r = std::min(w, h) * 0.46, cx = w / 2, cy = h / 2 + (pressed ? 3 : 0);
  Path shadow;
  shadow.circle(cx, h / 2 + 5, r);
  c.fill(shadow, Rgba{0, 0, 0, pressed ? 0.1f : 0.22f});
  Path body;
  body.circle(cx, cy, r);
  fillEdged(c, body, pressed ? col.shade(-0.2f) : col, 3, 0.2f);
  Path gloss;
  gloss.ellipse(cx, cy - r * 0.45, r * 0.62, r * 0.3);
  c.fill(gloss, Rgba{1, 1, 1, pressed ? 0.15f : 0.3f});
  icon(c, e.str("icon"), cx, cy, r * 1.4);
  if (off) {
    Path slash;
    slash.line(cx - r * 0.5, cy + r * 0.5, cx + r * 0.5, cy - r * 0.5, r * 0.16);
    c.fill(slash, Rgba::hex(0xe53935));
  }
  return c;
}

// A pill-shaped button with an optional label; "gloss" is the strength of its white shine (0.3).
Canvas pillButton(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba col = e.color("color", Rgba::hex(0x66bb6a));
  bool pressed = e.flag("pressed");
  Path shadow;
  shadow.roundRect(3, 7, w - 6, h - 9, (h - 9) / 2);
  c.fill(shadow, Rgba{0, 0, 0, 0.2f});
  Path body;
  body.roundRect(3, pressed ? 5 : 2, w - 6, h - 9, (h - 9) / 2);
  fillEdged(c, body, pressed ? col.shade(-0.2f) : col, 2.5, 0.2f);
  Path gloss;
  gloss.roundRect(w * 0.12, (pressed ? 5 : 2) + h * 0.1, w * 0.76, h * 0.22, h * 0.11);
  c.fill(gloss, Rgba{1, 1, 1, static_cast<float>(e.num("gloss", 0.3))});
  if (e.has("label")) drawLabel(c, e.str("label"), w / 2, h / 2, w * 0.8, h * 0.6, Rgba::hex(0xffffff), Font::rounded, 2,
                               col.shade(-0.45f));
  return c;
}

// The alert panel, in the question bar's colours: a red frame round a deep purple card with a golden edge, dark
// enough for the white title and the light red message to read, and a friendly question mark at the left,
// where no text goes.
Canvas alertPanel(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path shadow;
  shadow.roundRect(8, 14, w - 16, h - 18, 36);
  c.fill(shadow, Rgba{0, 0, 0, 0.25f});
  // The card reaches past the end of the message's lines (wrapped at 450 from x 250 of the screen, 170 of the panel).
  marquee(c, {4, 4, w - 8, h - 12, 36}, 3, {14, 22, w - 28, h - 48, 24}, Rgba::hex(0x2a1d52), Rgba::hex(0x1c1338));
  Path badge;
  badge.circle(92, 150, 58);
  fillEdged(c, badge, Rgba::hex(0x4fc3f7), 3, 0.2f);
  drawLabel(c, "?", 92, 150, 70, 84, Rgba::hex(0xffffff), Font::rounded, 3, Rgba::hex(0x0277bd));
  return c;
}

// A notice pill: an icon and a short caption.
Canvas notice(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path pill;
  pill.roundRect(2, 2, w - 4, h - 4, (h - 4) / 2);
  c.fill(pill, Rgba::hex(0x263238, 0.82f));
  double s = h * 0.8;
  std::string ic = e.str("icon");
  if (!ic.empty()) {
    Canvas glyph(static_cast<int>(s), static_cast<int>(s));
    icon(glyph, ic, s / 2, s / 2, s * 0.95);
    c.drawImage(glyph, h * 0.25, (h - s) / 2, s, s);
    if (e.flag("off")) {
      Path slash;
      slash.line(h * 0.25 + s * 0.2, h * 0.8, h * 0.25 + s * 0.8, h * 0.2, h * 0.1);
      c.fill(slash, Rgba::hex(0xff5252));
    }
  }
  double textX = ic.empty() ? w / 2 : (h * 0.25 + s + w) / 2;
  double textW = ic.empty() ? w * 0.86 : w - h * 0.25 - s - h * 0.4;
  drawLabel(c, e.str("text"), textX, h / 2, textW, h * 0.62, Rgba::hex(0xffffff));
  return c;
}

// A caption in the game's hand, outlined so it reads on any ground.
Canvas caption(const Entry& e) {
  Canvas c(e.width, e.height);
  drawLabel(c, e.str("text"), e.width / 2.0, e.height / 2.0, e.width * 0.96, e.height * 0.9, e.color("color", Rgba::hex(0xffffff)),
            Font::rounded, static_cast<int>(e.num("outline", 4)), e.color("outlineColor", Rgba::hex(0x5d3a8a)));
  return c;
}

Canvas heart(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path p;
  p.heart(w / 2, h / 2, w * 0.9);
  fillEdged(c, p, e.color("color", Rgba::hex(0xff5252)), 1.5, 0.25f);
  Path shine;
  shine.ellipse(w * 0.34, h * 0.34, w * 0.1, h * 0.07);
  c.fill(shine, Rgba{1, 1, 1, 0.7f});
  return c;
}

// The hint arrow: a fat arrow pointing down, with a bright edge.
Canvas hintArrow(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path a;
  a.polygon({{w * 0.5, h * 0.98}, {w * 0.04, h * 0.52}, {w * 0.3, h * 0.52}, {w * 0.3, h * 0.02}, {w * 0.7, h * 0.02},
             {w * 0.7, h * 0.52}, {w * 0.96, h * 0.52}});
  fillEdged(c, a, e.color("color", Rgba::hex(0xff7043)), 3, 0.2f);
  return c;
}

// A key cap of the name-entry keyboard, and the name field's frame.
Canvas keyCap(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path body;
  body.roundRect(2, 2, w - 4, h - 6, 8);
  Path shadow;
  shadow.roundRect(2, 5, w - 4, h - 6, 8);
  c.fill(shadow, Rgba::hex(0x90a4ae));
  fillEdged(c, body, Rgba::hex(0xffffff), 1.5, 0.05f);
  return c;
}

Canvas fieldFrame(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path frame;
  frame.roundRect(3, 3, w - 6, h - 6, h * 0.3);
  fillEdged(c, frame, Rgba::hex(0xffca28), 3, 0.1f);
  Path field;
  field.roundRect(14, 14, w - 28, h - 28, h * 0.22);
  c.fill(field, Rgba::hex(0xfffdf5));
  return c;
}

// The narration panels' backing: a deep blue rounded panel, a little see-through, under white words.
Canvas narrationPanel(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path panel;
  panel.roundRect(2, 2, w - 4, h - 4, std::min(h * 0.35, 28.0));
  fillEdged(c, panel, Rgba{0.10f, 0.16f, 0.36f, 0.88f}, 3, 0.12f);
  return c;
}

}  // namespace

void registerUi(Registry& r) {
  r.add("question-frame", questionFrame, __FILE__);
  r.add("bulb", bulb, __FILE__);
  r.add("round-button", roundButton, __FILE__);
  r.add("pill-button", pillButton, __FILE__);
  r.add("alert-panel", alertPanel, __FILE__);
  r.add("notice", notice, __FILE__);
  r.add("caption", caption, __FILE__);
  r.add("heart", heart, __FILE__);
  r.add("hint-arrow", hintArrow, __FILE__);
  r.add("key-cap", keyCap, __FILE__);
  r.add("field-frame", fieldFrame, __FILE__);
  r.add("narration-panel", narrationPanel, __FILE__);
}

}  // namespace gen
