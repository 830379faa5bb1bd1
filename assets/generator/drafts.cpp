// Pictures of the scenes built but never played: the halves of a tablecloth for the group comparison; the
// lift's hall, cabin and glass shaft front; the produce stand; the tolvo workers (a sheet of four frames,
// their work clothes and the four layers of a hat, all white where the game tints them) and their carpet;
// the bookcase and its books; the house front, its closed door and its inside.
#include <algorithm>
#include <cmath>

#include "assets/generator/art.hpp"
#include "assets/generator/creature.hpp"

namespace gen {
namespace {

// A window of four panes showing the sky, in a white frame: its outer box x, y, w, h.
void skyWindow(Canvas& c, double x, double y, double w, double h) {
  double edge = std::max(8.0, w * 0.07);
  Path frame;
  frame.roundRect(x, y, w, h, edge);
  fillEdged(c, frame, Rgba::hex(0xffffff), 3);
  Path sky;
  sky.rect(x + edge, y + edge, w - 2 * edge, h - 2 * edge);
  c.fill(sky, Paint::linear({0, y}, Rgba::hex(0x81d4fa), {0, y + h}, Rgba::hex(0xe1f5fe)));
  Path bars;
  bars.rect(x + w / 2 - edge / 3, y, edge * 2 / 3, h).rect(x, y + h / 2 - edge / 3, w, edge * 2 / 3);
  c.fill(bars, Rgba::hex(0xffffff));
}

// ---- the group comparison

// Half a tablecloth lying over the table's front, its outer end (the right one; the game mirrors the left
// half) hanging lower; a lace edge below, and a pattern of its own on the cloth.
Canvas tableclothHalf(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba cloth = e.color("color", Rgba::hex(0xef5350));
  std::string pattern = e.str("pattern", "checks");
  auto outline = [&](double dip) {
    Path p;
    p.moveTo(0, h * 0.04).lineTo(w * 0.96, h * 0.04).quadTo(w, h * 0.05, w, h * 0.14).lineTo(w, h * (0.86 + dip));
    const int folds = 5;
    for (int i = folds; i > 0; --i) {
      double xa = w * (i - 1) / folds, xm = (xa + w * i / folds) / 2;
      double drop = dip * i / folds;
      p.quadTo(xm, h * (0.9 + drop), xa, h * (0.78 + drop * 0.8));
    }
    return p;
  };
  Path lace = outline(0.1);
  c.fill(lace, Rgba::hex(0xffffff));
  Path holes;
  for (double x = w * 0.04; x < w * 0.98; x += w / 14) holes.circle(x, h * (0.86 + 0.1 * x / w), h * 0.022);
  c.fill(holes, Rgba::hex(0xe0e0e0));
  Path body = outline(0.04);
  fillLit(c, body, cloth, 0.12f);
  Canvas marks(e.width, e.height);
  Path m;
  if (pattern == "checks") {
    double sq = h * 0.16;
    for (double y = 0; y < h; y += sq)
      for (double x = (static_cast<int>(y / sq) % 2) * sq; x < w; x += 2 * sq) m.rect(x, y, sq, sq);
  } else if (pattern == "stripes") {
    for (double x = w * 0.05; x < w; x += w / 9) m.rect(x, 0, w / 28, h);
  } else if (pattern == "dots") {
    for (double y = h * 0.12; y < h; y += h * 0.17)
      for (double x = w * 0.06 + (static_cast<int>(y / (h * 0.17)) % 2) * w * 0.05; x < w; x += w / 10) m.circle(x, y, h * 0.035);
  } else if (pattern == "flowers") {
    for (double y = h * 0.18; y < h; y += h * 0.26)
      for (double x = w * 0.1; x < w; x += w / 5) m.star(x, y, 5, h * 0.07, h * 0.035);
  } else if (pattern == "waves") {
    for (double y = h * 0.14; y < h; y += h * 0.16) {
      std::vector<Pt> wave;
      for (double x = 0; x <= w; x += 6) wave.push_back({x, y + std::sin(x / w * 6 * M_PI) * h * 0.03});
      m.stroke(wave, h * 0.025);
    }
  } else if (pattern == "diamonds") {
    for (double y = h * 0.15; y < h; y += h * 0.22)
      for (double x = w * 0.08; x < w; x += w / 7)
        m.polygon({{x, y - h * 0.06}, {x + w * 0.03, y}, {x, y + h * 0.06}, {x - w * 0.03, y}});
  }
  marks.fill(m, cloth.shade(pattern == "plain" ? 0 : 0.45f));
  marks.maskBy(body);
  c.drawImage(marks, 0, 0, w, h);
  // The fold where the cloth bends over the table's edge.
  Path fold;
  fold.rect(0, h * 0.3, w, h * 0.025);
  c.fill(fold, cloth.shade(-0.25f), 0.6f);
  return c;
}

// ---- the lift

// The hall: a warm wall, a tiled floor, and the dark shaft the cabin rides in, behind where the glass front
// stands ("shaft": its left and right edges, in the picture's pixels), with the floor lights above it.
Canvas liftHall(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  c.clear(Rgba::hex(0xfff3e0));
  Path wall;
  wall.rect(0, 0, w, h * 0.78);
  c.fill(wall, Paint::linear({0, 0}, Rgba::hex(0xffe0b2), {0, h * 0.78}, Rgba::hex(0xffcc80)));
  Path skirting;
  skirting.rect(0, h * 0.76, w, h * 0.025);
  c.fill(skirting, Rgba::hex(0x8d6e63));
  for (int i = 0; i * 80 < w; ++i) {
    Path tile;
    tile.rect(i * 80.0, h * 0.785, 78, h * 0.215);
    c.fill(tile, (i % 2 ? Rgba::hex(0xd7ccc8) : Rgba::hex(0xbcaaa4)));
  }
  double s0 = e.num("shaftLeft", 948), s1 = e.num("shaftRight", 1388);
  Path shaft;
  shaft.rect(s0, 0, s1 - s0, h);
  c.fill(shaft, Paint::linear({s0, 0}, Rgba::hex(0x455a64), {s1, 0}, Rgba::hex(0x263238)));
  Path rails;
  rails.rect(s0 + 24, 0, 14, h).rect(s1 - 38, 0, 14, h);
  c.fill(rails, Rgba::hex(0x90a4ae));
  for (double y = 60; y < h; y += 180) {
    Path bolt;
    bolt.rect(s0 + 18, y, 26, 10).rect(s1 - 44, y, 26, 10);
    c.fill(bolt, Rgba::hex(0x607d8b));
  }
  // A window and a plant on the left, a call button beside the shaft.
  skyWindow(c, w * 0.1, h * 0.16, w * 0.26, h * 0.34);
  Path pot;
  pot.polygon({{w * 0.52, h * 0.66}, {w * 0.6, h * 0.66}, {w * 0.585, h * 0.78}, {w * 0.535, h * 0.78}});
  fillEdged(c, pot, Rgba::hex(0xd84315), 2);
  Path leaves;
  for (int i = 0; i < 7; ++i) {
    double a = (-150 + i * 20) * M_PI / 180;
    leaves.ellipse(w * 0.56 + std::cos(a) * w * 0.035, h * 0.6 + std::sin(a) * h * 0.07, w * 0.018, h * 0.05);
  }
  fillEdged(c, leaves, Rgba::hex(0x43a047), 2);
  Path panel;
  panel.roundRect(s1 + 40, h * 0.42, 60, 120, 12);
  fillEdged(c, panel, Rgba::hex(0xb0bec5), 2);
  Path buttons;
  buttons.circle(s1 + 70, h * 0.42 + 38, 16).circle(s1 + 70, h * 0.42 + 84, 16);
  c.fill(buttons, Rgba::hex(0xffca28));
  return c;
}

// The cabin: its back wall lit from a ceiling lamp, a handrail, a floor, and its frame.
Canvas liftCabin(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  c.clear(Rgba::hex(0x78909c));
  Path inside;
  inside.rect(w * 0.06, h * 0.06, w * 0.88, h * 0.86);
  c.fill(inside, Paint::radial({w / 2, h * 0.12}, h * 0.9, Rgba::hex(0xfffde7), Rgba::hex(0xffcc80)));
  Path panels;
  for (int i = 1; i < 3; ++i) panels.rect(w * 0.06 + w * 0.88 * i / 3 - 2, h * 0.06, 4, h * 0.7);
  c.fill(panels, Rgba::hex(0xe0a060), 0.6f);
  Path lamp;
  lamp.roundRect(w * 0.3, h * 0.06, w * 0.4, h * 0.035, 6);
  c.fill(lamp, Rgba::hex(0xffffff));
  Path rail;
  rail.roundRect(w * 0.12, h * 0.5, w * 0.76, h * 0.02, 5);
  c.fill(rail, Rgba::hex(0xb0bec5));
  Path floor;
  floor.rect(w * 0.06, h * 0.76, w * 0.88, h * 0.16);
  c.fill(floor, Rgba::hex(0x8d6e63));
  Path sill;
  sill.rect(0, h * 0.92, w, h * 0.08).rect(0, 0, w, h * 0.06);
  c.fill(sill, Rgba::hex(0x546e7a));
  return c;
}

// The shaft's front: two posts, a beam at every floor and glass between them, see-through.
Canvas liftGlass(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path pane;
  pane.rect(0, 0, w, h);
  c.fill(pane, Rgba::hex(0xb3e5fc, 0.22f));
  Path streaks;
  for (double y = 40; y < h; y += h / 3) {
    streaks.polygon({{w * 0.16, y + 220}, {w * 0.5, y}, {w * 0.62, y}, {w * 0.28, y + 220}});
    streaks.polygon({{w * 0.48, y + 260}, {w * 0.78, y + 60}, {w * 0.84, y + 60}, {w * 0.54, y + 260}});
  }
  c.fill(streaks, Rgba{1, 1, 1, 0.35f});
  Path posts;
  posts.rect(0, 0, 26, h).rect(w - 26, 0, 26, h);
  fillEdged(c, posts, Rgba::hex(0xcfd8dc), 2);
  Path beams;
  beams.rect(0, 0, w, 22).rect(0, h - 22, w, 22);
  fillEdged(c, beams, Rgba::hex(0xb0bec5), 2);
  return c;
}

// ---- the produce counting scenes

// A stand of wooden crates in tiers: the vegetables stand on the tiers at "tiers" (fractions of the height).
Canvas produceStand(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba wood = Rgba::hex(0xc68642);
  Path back;
  back.rect(w * 0.02, 0, w * 0.96, h);
  fillEdged(c, back, wood.shade(-0.25f), 2);
  std::vector<double> tiers;
  for (const auto& t : e.recipe.value("tiers", Json::array())) tiers.push_back(t.get<double>());
  for (size_t tier = 0; tier < tiers.size(); ++tier) {
    double top = h * tiers[tier], depth = h * 0.12;
    Path crate;
    crate.roundRect(w * 0.03, top, w * 0.94, depth, 4);
    fillEdged(c, crate, wood.shade(0.1f * float(tier)), 2, 0.2f);
    Path slats;
    for (int k = 1; k < 8; ++k) slats.rect(w * 0.03 + w * 0.94 * k / 8 - 1.5, top, 3, depth);
    c.fill(slats, wood.shade(-0.35f), 0.5f);
  }
  return c;
}

// ---- the tolvo workers

CreatureLook workerLook() {
  CreatureLook look = tolvoLook();
  look.hat = CreatureLook::Hat::none;
  return look;
}

// The workers' sheet: "frames" frames of the tolvo in a row, standing, then waving as it hops a little.
Canvas workerSheet(const Entry& e) {
  int frames = static_cast<int>(e.num("frames", 4));
  double fw = double(e.width) / frames, fh = e.height;
  Canvas c(e.width, e.height);
  for (int f = 0; f < frames; ++f) {
    Pose p;
    if (f > 0) {
      p.armR = 100 + 30 * f;
      p.dy = -4.0 * (f % 2 + 1);
      p.mouth = Pose::Mouth::open;
    }
    drawCreature(c, fw * f + fw / 2, fh - 4, 0.95 * fh / 224, workerLook(), p);
  }
  return c;
}

// Work clothes over the tolvo's belly, below its face: a bib on two straps that run up to the shoulders at the
// sides, and the trousers' top; white with grey seams and a pocket, so that the game's tint colours them.
Canvas workerClothes(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path straps;
  straps.line(w * 0.08, h * 0.3, w * 0.3, h * 0.6, w * 0.07).line(w * 0.92, h * 0.3, w * 0.7, h * 0.6, w * 0.07);
  c.fill(straps, Rgba::hex(0xf2f2f2));
  Path body;
  body.moveTo(w * 0.28, h * 0.56).lineTo(w * 0.72, h * 0.56).lineTo(w * 0.76, h * 0.68).quadTo(w * 0.96, h * 0.72, w * 0.94, h * 0.98)
      .lineTo(w * 0.06, h * 0.98).quadTo(w * 0.04, h * 0.72, w * 0.24, h * 0.68).lineTo(w * 0.28, h * 0.56);
  fillEdged(c, body, Rgba::hex(0xffffff), 2.5, 0.1f);
  Path pocket;
  pocket.roundRect(w * 0.4, h * 0.62, w * 0.2, h * 0.14, 6);
  c.fill(pocket, Rgba::hex(0xd6d6d6));
  Path buttons;
  buttons.circle(w * 0.31, h * 0.6, w * 0.03).circle(w * 0.69, h * 0.6, w * 0.03);
  c.fill(buttons, Rgba::hex(0x9e9e9e));
  return c;
}

// One layer of a work hat, all four the same size and laid on one centre: 1 the back of the brim (behind the
// tolvo's head), 2 the crown, 3 its band, 4 the peak in front and a shine. White and greys: the game tints it.
Canvas workerHat(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  int part = static_cast<int>(e.num("part", 1));
  Path p;
  switch (part) {
    case 1:
      p.ellipse(w * 0.5, h * 0.74, w * 0.46, h * 0.16);
      fillEdged(c, p, Rgba::hex(0xd0d0d0), 2);
      break;
    case 2:
      p.moveTo(w * 0.14, h * 0.78).cubicTo(w * 0.12, h * 0.02, w * 0.88, h * 0.02, w * 0.86, h * 0.78);
      fillEdged(c, p, Rgba::hex(0xffffff), 2.5, 0.2f);
      break;
    case 3:
      p.moveTo(w * 0.15, h * 0.6).quadTo(w * 0.5, h * 0.7, w * 0.85, h * 0.6).lineTo(w * 0.86, h * 0.76)
          .quadTo(w * 0.5, h * 0.86, w * 0.14, h * 0.76);
      c.fill(p, Rgba::hex(0x9a9a9a));
      break;
    default: {
      p.moveTo(w * 0.1, h * 0.78).quadTo(w * 0.5, h * 0.9, w * 0.96, h * 0.7).quadTo(w * 0.98, h * 0.84, w * 0.8, h * 0.92)
          .quadTo(w * 0.45, h * 1.0, w * 0.1, h * 0.86);
      fillEdged(c, p, Rgba::hex(0xeeeeee), 2);
      Path shine;
      shine.ellipse(w * 0.36, h * 0.3, w * 0.08, h * 0.12);
      c.fill(shine, Rgba{1, 1, 1, 0.85f});
      break;
    }
  }
  return c;
}

// A long rug with a border and a fringe at both ends.
Canvas carpet(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  double fringe = w * 0.025;
  Path threads;
  for (double y = h * 0.08; y < h * 0.92; y += 10) threads.line(2, y, fringe + 4, y, 3).line(w - fringe - 4, y, w - 2, y, 3);
  c.fill(threads, Rgba::hex(0xfff3e0));
  // Plain and pale, so that hats of every colour stand out on it.
  Path rug;
  rug.roundRect(fringe, 0, w - 2 * fringe, h, 10);
  fillEdged(c, rug, Rgba::hex(0xefe6d8), 3, 0.1f);
  Path border;
  border.roundRect(fringe + 16, 16, w - 2 * fringe - 32, h - 32, 8);
  Path inner;
  inner.roundRect(fringe + 30, 30, w - 2 * fringe - 60, h - 60, 6);
  border.add(inner.asHoles());
  c.fill(border, Rgba::hex(0x8d6e63));
  Path diamonds;
  for (double x = fringe + 80; x < w - fringe - 60; x += 90)
    diamonds.polygon({{x, h / 2 - 30}, {x + 24, h / 2}, {x, h / 2 + 30}, {x - 24, h / 2}});
  c.fill(diamonds, Rgba::hex(0xd7ccc8));
  return c;
}

// ---- the bookcase scenes

// A bookcase: a cupboard on the left ("column" px wide) and open shelves on the right, whose floors lie at
// the "floors" heights of the picture; a plinth below.
Canvas bookcase(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Rgba wood = Rgba::hex(0xa1887f);
  double col = e.num("column", 100), side = 16;
  std::vector<double> floors;
  if (e.has("floors"))
    for (const auto& f : e.recipe["floors"]) floors.push_back(f.get<double>());
  Path body;
  body.roundRect(0, 0, w, h - 8, 8);
  fillEdged(c, body, wood, 3, 0.12f);
  Path hollow;
  hollow.rect(col, side + 4, w - col - side, (floors.empty() ? h : floors.back()) - side - 4);
  c.fill(hollow, wood.shade(-0.45f));
  for (double f : floors) {
    Path board;
    board.rect(col - 4, f, w - col - side + 8, 12);
    fillEdged(c, board, wood.shade(0.15f), 1.5, 0.2f);
  }
  Path doors;
  doors.roundRect(side, side + 4, col - side - 8, h * 0.42, 6).roundRect(side, h * 0.47, col - side - 8, h * 0.36, 6);
  fillEdged(c, doors, wood.shade(0.08f), 2, 0.15f);
  Path knobs;
  knobs.circle(col - 24, h * 0.25, 6).circle(col - 24, h * 0.65, 6);
  c.fill(knobs, Rgba::hex(0xffd54f));
  Path plinth;
  plinth.rect(10, h - 20, w - 20, 20);
  c.fill(plinth, wood.shade(-0.3f));
  return c;
}

// A book seen from the front, standing: its cover white (the game tints it), the pages' edge and the spine's
// bands in light greys.
Canvas book(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path pages;
  pages.roundRect(w * 0.12, h * 0.03, w * 0.84, h * 0.95, 10);
  c.fill(pages, Rgba::hex(0xe6e6e6));
  Path cover;
  cover.roundRect(w * 0.04, 0, w * 0.86, h * 0.96, 14);
  fillEdged(c, cover, Rgba::hex(0xffffff), 3, 0.1f);
  Path spine;
  spine.rect(w * 0.04, 0, w * 0.12, h * 0.96);
  c.fill(spine, Rgba::hex(0xbdbdbd));
  Path label;
  label.roundRect(w * 0.28, h * 0.2, w * 0.5, h * 0.18, 8);
  c.fill(label, Rgba::hex(0xf5f5f5));
  Path lines;
  lines.rect(w * 0.34, h * 0.26, w * 0.38, h * 0.02).rect(w * 0.34, h * 0.31, w * 0.28, h * 0.02);
  c.fill(lines, Rgba::hex(0x9e9e9e));
  return c;
}

// The front of the house, seen close: the game shows its left half. A roof over a wall of boards, a window,
// a porch floor, a lamp; the doorway at "doorX" (its closed door is a picture of its own). Above the roof the
// street shows through.
Canvas houseFront(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  double roof = h * 0.28, floor = h * 0.68;
  Path wall;
  wall.rect(0, roof, w, h - roof);
  c.fill(wall, Rgba::hex(0xfff59d));
  Path boards;
  for (double y = roof + 30; y < floor; y += 34) boards.rect(0, y, w, 3);
  c.fill(boards, Rgba::hex(0xe6d36a));
  Path eave;
  eave.polygon({{-20, roof + 30}, {w * 0.02, roof - 50}, {w * 0.98, roof - 50}, {w + 20, roof + 30}});
  fillEdged(c, eave, Rgba::hex(0xc62828), 3, 0.15f);
  Path shingles;
  for (double x = 0; x < w; x += 48) shingles.rect(x, roof - 40, 3, 62);
  c.fill(shingles, Rgba::hex(0x8e1b1b), 0.6f);
  Path porch;
  porch.rect(0, floor, w, h - floor);
  c.fill(porch, Paint::linear({0, floor}, Rgba::hex(0xbc8a5f), {0, h}, Rgba::hex(0x8d6e63)));
  Path planks;
  for (double y = floor + 24; y < h; y += 30) planks.rect(0, y, w, 3);
  c.fill(planks, Rgba::hex(0x6d4c41), 0.6f);
  double dx = e.num("doorX", 85);
  Path doorway;
  doorway.roundRect(dx - 86, roof + 30, 172, floor - roof - 30, 10);
  fillEdged(c, doorway, Rgba::hex(0x6d4c41), 3);
  // A window right of the door, and a lamp further along.
  skyWindow(c, 170, roof + 110, 110, 120);
  Path lamp;
  lamp.roundRect(750, roof + 60, 34, 46, 10);
  fillEdged(c, lamp, Rgba::hex(0xffe082), 2);
  return c;
}

// The house's door, closed: panels and a knob in a frame.
Canvas houseDoor(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path door;
  door.roundRect(0, 0, w, h, 10);
  fillEdged(c, door, Rgba::hex(0x1e88e5), 3, 0.15f);
  Path panels;
  panels.roundRect(w * 0.16, h * 0.08, w * 0.68, h * 0.36, 8).roundRect(w * 0.16, h * 0.52, w * 0.68, h * 0.4, 8);
  c.fill(panels, Rgba::hex(0x1565c0));
  Path knob;
  knob.circle(w * 0.8, h * 0.5, w * 0.06);
  c.fill(knob, Rgba::hex(0xffd54f));
  return c;
}

// The inside of the house: a papered wall with a window and a wooden floor.
Canvas houseInside(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  c.clear(Rgba::hex(0xe8f5e9));
  Path stripes;
  for (double x = 0; x < w; x += 40) stripes.rect(x, 0, 16, h * 0.75);
  c.fill(stripes, Rgba::hex(0xc8e6c9));
  Path floor;
  floor.rect(0, h * 0.75, w, h * 0.25);
  c.fill(floor, Paint::linear({0, h * 0.75}, Rgba::hex(0xbc8a5f), {0, h}, Rgba::hex(0x8d6e63)));
  skyWindow(c, w * 0.06, h * 0.14, w * 0.2, h * 0.34);
  return c;
}

}  // namespace

void registerDrafts(Registry& r) {
  r.add("tablecloth-half", tableclothHalf, __FILE__);
  r.add("lift-hall", liftHall, __FILE__);
  r.add("lift-cabin", liftCabin, __FILE__);
  r.add("lift-glass", liftGlass, __FILE__);
  r.add("produce-stand", produceStand, __FILE__);
  r.add("worker-sheet", workerSheet, __FILE__, {"assets/generator/creature.cpp"});
  r.add("worker-clothes", workerClothes, __FILE__);
  r.add("worker-hat", workerHat, __FILE__);
  r.add("carpet", carpet, __FILE__);
  r.add("bookcase", bookcase, __FILE__);
  r.add("book", book, __FILE__);
  r.add("house-front", houseFront, __FILE__);
  r.add("house-door", houseDoor, __FILE__);
  r.add("house-inside", houseInside, __FILE__);
}

}  // namespace gen
