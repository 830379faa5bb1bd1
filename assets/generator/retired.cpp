// The retired mini-games' pictures: the tile-pair game's hidden picture, cover cells, tile backing and
// selection marker; the object-repair game's objects, each drawn whole without its pieces and piece by piece
// (from the game's own object table, so every piece fits its gap); the in-game menu's strip.
#include <cmath>

#include "assets/generator/art.hpp"
#include "assets/generator/text.hpp"
#include "retired/source/objectdata.hpp"

namespace gen {
namespace {

// ---- the tile-pair game

// The picture under the cover cells: a rainbow in a sunset sky over a meadow, which still reads when the game
// stretches it under a wide or a tall grid.
Canvas hiddenPicture(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path sky;
  sky.rect(0, 0, w, h);
  c.fill(sky, Paint::linear({0, 0}, Rgba::hex(0xffb74d), {0, h}, Rgba::hex(0xf06292)));
  const uint32_t bands[] = {0xe53935, 0xfb8c00, 0xfdd835, 0x43a047, 0x1e88e5, 0x8e24aa};
  double r = w * 0.46;
  for (uint32_t band : bands) {
    Path arc;
    arc.arc(w / 2, h * 0.95, r, 180, 360, w * 0.035);
    c.fill(arc, Rgba::hex(band));
    r -= w * 0.035;
  }
  Path meadow;
  meadow.ellipse(w * 0.25, h * 1.05, w * 0.4, h * 0.22).ellipse(w * 0.8, h * 1.08, w * 0.45, h * 0.24);
  c.fill(meadow, Rgba::hex(0x7cb342));
  return c;
}

// A cover cell: one small square of the cover, a plain colour to its edges so that the cells join into one
// surface.
Canvas coverCell(const Entry& e) {
  Canvas c(e.width, e.height);
  c.clear(Rgba::hex(0x9fa8da));
  return c;
}

// The backing of a tile: a cream rounded square with a soft edge.
Canvas pairTile(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path shadow;
  shadow.roundRect(w * 0.05, h * 0.08, w * 0.9, h * 0.9, w * 0.16);
  c.fill(shadow, Rgba{0, 0, 0, 0.2f});
  Path body;
  body.roundRect(w * 0.04, h * 0.03, w * 0.9, h * 0.9, w * 0.16);
  fillEdged(c, body, Rgba::hex(0xfff8e1), 3, 0.12f);
  return c;
}

// The selection marker: a bright frame around the cell, clear inside.
Canvas pairChoice(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path frame;
  frame.roundRect(3, 3, w - 6, h - 6, w * 0.16);
  Path inside;
  inside.roundRect(w * 0.12, h * 0.12, w * 0.76, h * 0.76, w * 0.1);
  frame.add(inside.asHoles());
  c.fill(frame, Rgba::hex(0xff6d00));
  return c;
}

// ---- the object-repair game

const objectdata::ObjectShape* objectNamed(const std::string& name) {
  for (const auto& o : objectdata::objects())
    if (o.name == name) return &o;
  return nullptr;
}

// A piece's shape and colour, in the object's coordinates, drawn inside its box.
struct Shape {
  Path path;
  Rgba color;
  Path detail;  // drawn over it in white-ish
  Rgba detailColor{1, 1, 1, 1};
};

Shape pieceShape(const objectdata::PieceShape& p) {
  const double x0 = p.x - p.width / 2.0, y0 = p.y - p.height / 2.0, w = p.width, h = p.height;
  const double cx = p.x, cy = p.y;
  Shape s;
  if (p.name == "roof") {
    s.path.polygon({{x0 + 4, y0 + h - 4}, {cx, y0 + 4}, {x0 + w - 4, y0 + h - 4}});
    s.color = Rgba::hex(0xd84315);
  } else if (p.name == "door") {
    s.path.roundRect(x0 + 4, y0 + 4, w - 8, h - 4, w * 0.2);
    s.color = Rgba::hex(0x8d6e63);
    s.detail.circle(x0 + w * 0.72, cy + h * 0.05, w * 0.07);
    s.detailColor = Rgba::hex(0xffd54f);
  } else if (p.name == "window" || p.name == "round window") {
    if (p.name == "window") s.path.roundRect(x0 + 4, y0 + 4, w - 8, h - 8, 6);
    else s.path.circle(cx, cy, std::min(w, h) / 2 - 4);
    s.color = Rgba::hex(0x4fc3f7);
    double r = std::min(w, h) / 2 - 6;
    s.detail.line(cx - r, cy, cx + r, cy, 4).line(cx, cy - r, cx, cy + r, 4);
  } else if (p.name == "chimney") {
    s.path.rect(x0 + 3, y0 + 3, w - 6, h - 6);
    s.color = Rgba::hex(0x6d4c41);
  } else if (p.name == "lid") {
    s.path.ellipse(cx, y0 + h * 0.72, w / 2 - 4, h * 0.26).circle(cx, y0 + h * 0.28, h * 0.2);
    s.color = Rgba::hex(0x00897b);
  } else if (p.name == "spout") {
    s.path.polygon({{x0 + 4, y0 + h * 0.92}, {x0 + 4, y0 + h * 0.5}, {x0 + w * 0.7, y0 + h * 0.12},
                    {x0 + w - 4, y0 + 6}, {x0 + w * 0.8, y0 + h * 0.35}, {x0 + w * 0.35, y0 + h * 0.95}});
    s.color = Rgba::hex(0x00897b);
  } else if (p.name == "handle") {
    s.path.arc(x0 + w * 0.8, cy, std::min(w * 0.6, h * 0.38), 90, 270, w * 0.22);
    s.color = Rgba::hex(0x00695c);
  } else if (p.name == "shade") {
    s.path.polygon({{x0 + w * 0.25, y0 + 6}, {x0 + w * 0.75, y0 + 6}, {x0 + w - 4, y0 + h - 6}, {x0 + 4, y0 + h - 6}});
    s.color = Rgba::hex(0xffca28);
  } else if (p.name == "base") {
    s.path.roundRect(x0 + 4, y0 + h * 0.35, w - 8, h * 0.6, h * 0.25);
    s.color = Rgba::hex(0x5d4037);
  } else if (p.name == "wheel") {
    s.path.circle(cx, cy, std::min(w, h) / 2 - 3);
    s.color = Rgba::hex(0x37474f);
    s.detail.circle(cx, cy, std::min(w, h) * 0.18);
    s.detailColor = Rgba::hex(0xcfd8dc);
  } else if (p.name == "headlight") {
    s.path.circle(cx, cy, std::min(w, h) / 2 - 2);
    s.color = Rgba::hex(0xffee58);
  } else {
    s.path.roundRect(x0 + 3, y0 + 3, w - 6, h - 6, 6);
    s.color = Rgba::hex(0x90a4ae);
  }
  return s;
}

// What stays of the object when every piece is taken out.
void drawBody(Canvas& c, const std::string& object) {
  if (object == "house") {
    Path walls;
    walls.rect(45, 125, 210, 165);
    fillEdged(c, walls, Rgba::hex(0xffe0b2), 3);
    Path step;
    step.rect(110, 284, 80, 10);
    c.fill(step, Rgba::hex(0xbcaaa4));
  } else if (object == "teapot") {
    Path foot;
    foot.roundRect(100, 205, 120, 24, 10);
    fillEdged(c, foot, Rgba::hex(0x00796b), 2);
    Path pot;
    pot.ellipse(160, 145, 100, 72);
    fillEdged(c, pot, Rgba::hex(0x26a69a), 3);
    Path band;
    band.rect(62, 140, 196, 12);
    c.fill(band, Rgba::hex(0xffffff, 0.7f));
  } else if (object == "lamp") {
    Path pole;
    pole.rect(93, 120, 14, 160);
    fillEdged(c, pole, Rgba::hex(0x9e9e9e), 2);
    Path chain;
    chain.line(140, 125, 140, 175, 3);
    c.fill(chain, Rgba::hex(0x757575));
  } else if (object == "car") {
    Path cabin;
    cabin.polygon({{105, 100}, {135, 32}, {255, 32}, {285, 100}});
    fillEdged(c, cabin, Rgba::hex(0xe53935), 3);
    Path body;
    body.roundRect(12, 92, 336, 78, 26);
    fillEdged(c, body, Rgba::hex(0xe53935), 3);
    Path wheel;
    wheel.circle(90, 175, 37);
    c.fill(wheel, Rgba::hex(0x37474f));
    Path hub;
    hub.circle(90, 175, 14);
    c.fill(hub, Rgba::hex(0xcfd8dc));
  }
}

// Picture 0 is the body, with a pale hollow where each piece goes; picture k is piece k alone.
Canvas repairObject(const Entry& e) {
  Canvas c(e.width, e.height);
  const objectdata::ObjectShape* o = objectNamed(e.str("object"));
  if (!o) return c;
  const int part = static_cast<int>(e.num("part"));
  if (part == 0) {
    drawBody(c, o->name);
    for (const auto& p : o->pieces) {
      Shape s = pieceShape(p);
      c.fillOutlined(s.path, Rgba::hex(0xeceff1, 0.85f), Rgba::hex(0x90a4ae), 2);
    }
    return c;
  }
  if (part < 1 || part > static_cast<int>(o->pieces.size())) return c;
  const objectdata::PieceShape& p = o->pieces[size_t(part) - 1];
  const Xform toPiece = Xform::translate(-(p.x - p.width / 2.0), -(p.y - p.height / 2.0));
  Shape s = pieceShape(p);
  fillEdged(c, s.path.transformed(toPiece), s.color, 2.5, 0.18f);
  if (!s.detail.polys.empty()) c.fill(s.detail.transformed(toPiece), s.detailColor);
  return c;
}

// ---- the in-game menu

// The strip the menu's buttons drop onto: a soft rounded band.
Canvas menuStrip(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path band;
  band.roundRect(4, 4, w - 8, h - 8, w * 0.4);
  c.fill(band, Rgba::hex(0x5e35b1, 0.55f));
  return c;
}

}  // namespace

void registerRetired(Registry& r) {
  r.add("hidden-picture", hiddenPicture, __FILE__);
  r.add("cover-cell", coverCell, __FILE__);
  r.add("pair-tile", pairTile, __FILE__);
  r.add("pair-choice", pairChoice, __FILE__);
  r.add("repair-object", repairObject, __FILE__, {"retired/source/objectdata.cpp"});
  r.add("menu-strip", menuStrip, __FILE__);
}

}  // namespace gen
