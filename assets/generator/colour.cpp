// The painting lessons' pictures: the school things in their parts (the part that takes the paint is drawn
// white so that the game's tint colours it; the other part keeps its own colours), the paint pot and its
// paint, and the brush and its bristles. Each part of one thing is drawn at the same size, so the game lays
// them on one centre.
#include "assets/generator/art.hpp"

namespace gen {
namespace {

const Rgba kWhite = Rgba::hex(0xffffff);
const Rgba kMetal = Rgba::hex(0xb0bec5);
const Rgba kDark = Rgba::hex(0x546e7a);
const Rgba kWood = Rgba::hex(0xe0b27a);

// A book lying face up: "cover" takes the paint; "pages" is the page block, the spine band and a label.
Canvas book(const Entry& e, double w, double h) {
  Canvas c(e.width, e.height);
  if (e.str("part") == "cover") {
    Path cover;
    cover.roundRect(4, 4, w - 14, h - 8, 12);
    fillEdged(c, cover, kWhite, 3);
    return c;
  }
  Path pages;
  pages.roundRect(w - 18, 14, 14, h - 28, 4);
  fillEdged(c, pages, Rgba::hex(0xfff8e1), 2);
  Path spine;
  spine.rect(8, 6, 18, h - 12);
  c.fill(spine, Rgba{0, 0, 0, 0.18f});
  Path label;
  label.roundRect(w * 0.3, h * 0.18, w * 0.45, h * 0.22, 8);
  fillEdged(c, label, Rgba::hex(0xfffde7), 2);
  Path lines;
  for (int i = 0; i < 2; ++i) lines.rect(w * 0.36, h * (0.24 + i * 0.08), w * 0.33, 4);
  c.fill(lines, Rgba::hex(0x9e9e9e));
  return c;
}

// A spiral-bound exercise book, all of it taking the paint; its rings and label lines stay a shade darker.
Canvas notebook(const Entry& e, double w, double h) {
  Canvas c(e.width, e.height);
  Path cover;
  cover.roundRect(18, 4, w - 22, h - 8, 12);
  fillEdged(c, cover, kWhite, 3);
  Path label;
  label.roundRect(w * 0.34, h * 0.16, w * 0.46, h * 0.2, 8);
  fillEdged(c, label, kWhite, 2);
  Path lines;
  for (int i = 0; i < 2; ++i) lines.rect(w * 0.4, h * (0.22 + i * 0.07), w * 0.34, 3);
  c.fill(lines, Rgba::hex(0xbdbdbd));
  Path rings;
  for (int i = 0; i < 9; ++i) rings.roundRect(4, h * (0.07 + i * 0.1), 30, 10, 5);
  fillEdged(c, rings, Rgba::hex(0xeeeeee), 1.5);
  return c;
}

// Compasses standing upright: "metal" is the two legs, the needle and the lead; "grip" (painted) is the
// handle, the hinge and the sleeves on the legs.
Canvas compasses(const Entry& e, double w, double h) {
  Canvas c(e.width, e.height);
  const double top = h * 0.18, cx = w / 2;
  if (e.str("part") == "metal") {
    Path legs;
    legs.stroke({{cx - 4, top}, {w * 0.14, h - 24}}, 9);
    legs.stroke({{cx + 4, top}, {w * 0.86, h - 30}}, 9);
    fillEdged(c, legs, kMetal, 1.5);
    Path needle;
    needle.polygon({{w * 0.1, h - 26}, {w * 0.18, h - 26}, {w * 0.13, h - 2}});
    c.fill(needle, kDark);
    Path lead;
    lead.polygon({{w * 0.8, h - 34}, {w * 0.92, h - 34}, {w * 0.87, h - 8}});
    c.fill(lead, Rgba::hex(0x37474f));
    return c;
  }
  Path grip;
  grip.roundRect(cx - 8, 4, 16, top - 4, 6);
  grip.circle(cx, top, w * 0.17);
  grip.stroke({{cx - 8, top + 24}, {w * 0.3, h * 0.52}}, 14);
  grip.stroke({{cx + 8, top + 24}, {w * 0.7, h * 0.52}}, 14);
  fillEdged(c, grip, kWhite, 2);
  Path screw;
  screw.circle(cx, top, w * 0.06);
  c.fill(screw, kMetal);
  return c;
}

// Scissors, points up: "blades" is the metal, "handles" (painted) the two finger rings.
Canvas scissors(const Entry& e, double w, double h) {
  Canvas c(e.width, e.height);
  const double pivotY = h * 0.52, cx = w / 2;
  if (e.str("part") == "blades") {
    Path blades;
    blades.polygon({{cx - 14, pivotY + 20}, {cx + 4, pivotY + 10}, {w * 0.66, 6}, {w * 0.6, 8}});
    blades.polygon({{cx + 14, pivotY + 20}, {cx - 4, pivotY + 10}, {w * 0.34, 6}, {w * 0.4, 8}});
    fillEdged(c, blades, kMetal, 1.5);
    Path screw;
    screw.circle(cx, pivotY, 8);
    c.fill(screw, kDark);
    return c;
  }
  Path handles;
  for (double side : {-1.0, 1.0}) {
    const double rx = cx + side * w * 0.22, ry = h * 0.8;
    handles.stroke({{cx + side * 6, pivotY + 12}, {rx - side * 10, ry - h * 0.1}}, 18);
    handles.add(Path().ellipse(rx, ry, w * 0.2, h * 0.14));
    handles.add(Path().ellipse(rx, ry, w * 0.12, h * 0.08).asHoles());
  }
  fillEdged(c, handles, kWhite, 2);
  return c;
}

// A pencil, point up: "wood" is the sharpened tip, the ferrule and the rubber end; "body" (painted) the shaft.
Canvas pencil(const Entry& e, double w, double h) {
  Canvas c(e.width, e.height);
  const double tip = h * 0.2, end = h * 0.86;
  if (e.str("part") == "wood") {
    Path wood;
    wood.polygon({{4, tip + 4}, {w - 4, tip + 4}, {w / 2, 8}});
    fillEdged(c, wood, kWood, 1.5);
    Path lead;
    lead.polygon({{w * 0.38, h * 0.08}, {w * 0.62, h * 0.08}, {w / 2, 2}});
    c.fill(lead, Rgba::hex(0x37474f));
    Path ferrule;
    ferrule.rect(4, end - 4, w - 8, h * 0.06);
    fillEdged(c, ferrule, kMetal, 1.5);
    Path rubber;
    rubber.roundRect(5, end + h * 0.06 - 4, w - 10, h - end - h * 0.06, 8);
    fillEdged(c, rubber, Rgba::hex(0xf48fb1), 1.5);
    return c;
  }
  Path body;
  body.rect(4, tip, w - 8, end - tip);
  fillEdged(c, body, kWhite, 2);
  Path facets;
  facets.rect(w / 2 - 2, tip + 4, 4, end - tip - 8);
  c.fill(facets, Rgba{0, 0, 0, 0.08f});
  return c;
}

// An eraser: "block" (painted) the rubber, "sleeve" its paper sleeve over the right part.
Canvas eraser(const Entry& e, double w, double h) {
  Canvas c(e.width, e.height);
  if (e.str("part") == "block") {
    Path block;
    block.roundRect(4, 4, w - 8, h - 8, 12);
    fillEdged(c, block, kWhite, 2);
    return c;
  }
  Path sleeve;
  sleeve.rect(w * 0.45, 2, w * 0.42, h - 4);
  fillEdged(c, sleeve, Rgba::hex(0x64b5f6), 1.5);
  Path stripe;
  stripe.rect(w * 0.45, h * 0.42, w * 0.42, h * 0.16);
  c.fill(stripe, kWhite);
  return c;
}

Canvas schoolThing(const Entry& e) {
  const double w = e.width, h = e.height;
  const std::string kind = e.str("kind");
  if (kind == "book") return book(e, w, h);
  if (kind == "notebook") return notebook(e, w, h);
  if (kind == "compasses") return compasses(e, w, h);
  if (kind == "scissors") return scissors(e, w, h);
  if (kind == "pencil") return pencil(e, w, h);
  return eraser(e, w, h);
}

// A glass jar of paint: "jar" is the jar, "paint" (white, tinted by the game) fills it and spills over the rim.
Canvas paintPot(const Entry& e) {
  const double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  if (e.str("part") == "jar") {
    Path jar;
    jar.roundRect(w * 0.1, h * 0.2, w * 0.8, h * 0.77, 18);
    fillEdged(c, jar, Rgba::hex(0xe3f2fd), 2);
    Path rim;
    rim.roundRect(w * 0.06, h * 0.1, w * 0.88, h * 0.14, 8);
    fillEdged(c, rim, kMetal, 2);
    return c;
  }
  Path paint;
  paint.roundRect(w * 0.15, h * 0.36, w * 0.7, h * 0.57, 14);
  paint.ellipse(w / 2, h * 0.13, w * 0.4, h * 0.07);
  paint.roundRect(w * 0.62, h * 0.12, w * 0.1, h * 0.3, w * 0.05);
  fillEdged(c, paint, kWhite, 1.5);
  return c;
}

// A paintbrush lying from the top right to its bristles at the bottom left: "handle" the wood and the
// ferrule, "bristles" (white, tinted by the game) the paint-soaked tip.
Canvas paintBrush(const Entry& e) {
  const double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  if (e.str("part") == "handle") {
    Path handle;
    handle.stroke({{w * 0.96, h * 0.06}, {w * 0.4, h * 0.64}}, 16);
    fillEdged(c, handle, Rgba::hex(0xc68642), 1.5);
    Path ferrule;
    ferrule.stroke({{w * 0.42, h * 0.62}, {w * 0.28, h * 0.76}}, 24);
    fillEdged(c, ferrule, kMetal, 1.5);
    return c;
  }
  Path bristles;
  bristles.moveTo(w * 0.3, h * 0.66).quadTo(w * 0.2, h * 0.72, w * 0.03, h * 0.97);
  bristles.quadTo(w * 0.24, h * 0.9, w * 0.37, h * 0.79).lineTo(w * 0.3, h * 0.66);
  fillEdged(c, bristles, kWhite, 1.5);
  return c;
}

}  // namespace

void registerColour(Registry& r) {
  r.add("school-thing", schoolThing, __FILE__);
  r.add("paint-pot", paintPot, __FILE__);
  r.add("paint-brush", paintBrush, __FILE__);
}

}  // namespace gen
