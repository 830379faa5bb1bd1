// Pictures of the game's older and spare builders: the sign boards with chasing lights, the rolling game
// scenery, the one-pan scale, reward badges, the progress bar and the packed mascot sheet.
#include <cmath>

#include "assets/generator/art.hpp"
#include "assets/generator/creature.hpp"
#include "assets/generator/text.hpp"
#include "class/character/tolvo.hpp"

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A sign board: a wooden frame round a bright panel.
Canvas signBoard(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path frame;
  frame.roundRect(4, 4, w - 8, h - 8, std::min(w, h) * 0.08);
  fillEdged(c, frame, e.color("frame", Rgba::hex(0x8d6e63)), 3, 0.12f);
  double inset = std::min(w, h) * 0.07;
  Path panel;
  panel.roundRect(inset, inset, w - 2 * inset, h - 2 * inset, std::min(w, h) * 0.05);
  c.fill(panel, Paint::linear({0, inset}, e.color("color", Rgba::hex(0xfff3e0)), {0, h}, e.color("color", Rgba::hex(0xfff3e0)).shade(-0.1f)));
  return c;
}

// A board light that is off: a dull glass bulb.
Canvas bulbOff(const Entry& e) {
  double w = e.width;
  Canvas c(e.width, e.height);
  Path glassBulb;
  glassBulb.circle(w / 2, w / 2, w * 0.3);
  fillEdged(c, glassBulb, Rgba::hex(0xb0a48f), 2, 0.2f);
  return c;
}

// One of the four sparkles of the small board, each turned a little further.
Canvas sparkle(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path s;
  s.star(w / 2, h / 2, 4, w * 0.45, w * 0.12, e.num("turn", 0));
  fillEdged(c, s, e.color("color", Rgba::hex(0xffee58)), 2, 0.2f);
  return c;
}

// A wooden plank seen from the side, for the rolling log scenery.
Canvas log(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path body;
  body.roundRect(2, 2, w - 4, h - 4, h * 0.3);
  fillEdged(c, body, Rgba::hex(0xb5793e), 2.5, 0.15f);
  Path rings;
  for (double x = w * 0.1; x < w * 0.9; x += w * 0.12) rings.arc(x, h / 2, h * 0.3, -60, 60, 2.5);
  c.fill(rings, Rgba::hex(0x8d5a2b));
  return c;
}

// A truck body with its cab at the front (right), windows and a load box.
Canvas truck(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path box;
  box.roundRect(w * 0.02, h * 0.08, w * 0.62, h * 0.72, 16);
  fillEdged(c, box, Rgba::hex(0x42a5f5), 3, 0.15f);
  Path cab;
  cab.moveTo(w * 0.66, h * 0.8).lineTo(w * 0.66, h * 0.25).quadTo(w * 0.66, h * 0.2, w * 0.72, h * 0.2)
      .lineTo(w * 0.86, h * 0.2).lineTo(w * 0.98, h * 0.5).lineTo(w * 0.98, h * 0.8);
  fillEdged(c, cab, Rgba::hex(0xef5350), 3, 0.15f);
  Path window;
  window.polygon({{w * 0.7, h * 0.28}, {w * 0.84, h * 0.28}, {w * 0.93, h * 0.5}, {w * 0.7, h * 0.5}});
  c.fill(window, Rgba::hex(0xbfe6ff));
  Path chassis;
  chassis.roundRect(w * 0.01, h * 0.78, w * 0.98, h * 0.1, 6);
  c.fill(chassis, Rgba::hex(0x455a64));
  return c;
}

// A small bumper-and-lamp piece of the truck.
Canvas lamp(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path bumper;
  bumper.roundRect(2, h * 0.5, w - 4, h * 0.4, 6);
  c.fill(bumper, Rgba::hex(0x90a4ae));
  Path light;
  light.ellipse(w * 0.7, h * 0.3, w * 0.22, h * 0.22);
  c.fill(light, Rgba::hex(0xfff176));
  return c;
}

// The one-pan kitchen scale: a round dial in a body; the pointer is a picture of its own.
Canvas kitchenScale(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path pan;
  pan.roundRect(w * 0.1, 2, w * 0.8, h * 0.1, h * 0.05);
  fillEdged(c, pan, Rgba::hex(0xcfd8dc), 2);
  Path body;
  body.roundRect(w * 0.06, h * 0.1, w * 0.88, h * 0.88, 24);
  fillEdged(c, body, Rgba::hex(0xef5350), 3, 0.15f);
  Path dial;
  dial.circle(w / 2, h * 0.42, h * 0.26);
  fillEdged(c, dial, Rgba::hex(0xffffff), 2);
  Path ticks;
  for (int i = 0; i <= 10; ++i) {
    double a = (-210 + 24 * i) * kPi / 180;
    ticks.line(w / 2 + std::cos(a) * h * 0.2, h * 0.42 + std::sin(a) * h * 0.2, w / 2 + std::cos(a) * h * 0.24,
               h * 0.42 + std::sin(a) * h * 0.24, 2.5);
  }
  c.fill(ticks, Rgba::hex(0x37474f));
  return c;
}

Canvas pointer(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  Path p;
  p.polygon({{w / 2, 0}, {w * 0.95, h * 0.8}, {w / 2, h}, {w * 0.05, h * 0.8}});
  fillEdged(c, p, Rgba::hex(0xd32f2f), 1.5);
  return c;
}

// The progress bar: "fill" (a striped, colourful bar), "mask" (its shape in white), "frame" (the rim over it).
Canvas progressBar(const Entry& e) {
  double w = e.width, h = e.height;
  Canvas c(e.width, e.height);
  std::string part = e.str("part");
  Path shape;
  shape.roundRect(4, 4, w - 8, h - 8, (h - 8) / 2);
  if (part == "mask") {
    c.clear(Rgba{0, 0, 0, 1});
    c.fill(shape, Rgba{1, 1, 1, 1});
    return c;
  }
  if (part == "fill") {
    c.fill(shape, Paint::linear({0, 0}, Rgba::hex(0x66bb6a), {w, 0}, Rgba::hex(0xffee58)));
    Path stripes;
    for (double x = -h; x < w; x += h * 0.8) stripes.polygon({{x, h}, {x + h * 0.4, h}, {x + h * 0.8, 0}, {x + h * 0.4, 0}});
    Canvas s(e.width, e.height);
    s.fill(stripes, Rgba{1, 1, 1, 0.25f});
    s.maskBy(shape);
    c.drawImage(s, 0, 0, w, h);
    return c;
  }
  Path rim;
  rim.stroke(shape.polys[0], 6, true);
  c.fill(rim, Rgba::hex(0x5d4037));
  Path shine;
  shine.roundRect(h * 0.5, h * 0.22, w - h, h * 0.14, h * 0.07);
  c.fill(shine, Rgba{1, 1, 1, 0.45f});
  return c;
}

// The older character's packed sheet: every frame the mascot sheet's pose of the same number, cut from its
// 230 x 259 cell where the frame table says and packed where it says.
Canvas packedSheet(const Entry& e) {
  Canvas c(e.width, e.height);
  const tolvo::PackedSheet& sheet = tolvo::getSheet();
  CreatureLook look = tolvoLook();
  for (size_t k = 0; k < sheet.frames.size(); ++k) {
    const engine::SheetFrame& f = sheet.frames[k];
    Canvas cell(f.sourceW, f.sourceH);
    drawCreature(cell, f.sourceW / 2.0, f.sourceH - 20, 0.94, look, mascotPose(static_cast<int>(k) + 1));
    Canvas part = cell.crop({f.sourceX, f.sourceY, f.sourceX + f.w - 1, f.sourceY + f.h - 1});
    c.drawImage(part, f.x, f.y, f.w, f.h);
  }
  return c;
}

}  // namespace

void registerPeriphery(Registry& r) {
  r.add("sign-board", signBoard, __FILE__);
  r.add("bulb-off", bulbOff, __FILE__);
  r.add("sparkle", sparkle, __FILE__);
  r.add("log", log, __FILE__);
  r.add("truck", truck, __FILE__);
  r.add("lamp", lamp, __FILE__);
  r.add("kitchen-scale", kitchenScale, __FILE__);
  r.add("pointer", pointer, __FILE__);
  r.add("progress-bar", progressBar, __FILE__);
  r.add("sheet-packed", packedSheet, __FILE__,
        {"assets/generator/creature.cpp", "assets/generator/characters.cpp", "class/character/tolvo.cpp"});
}

}  // namespace gen
