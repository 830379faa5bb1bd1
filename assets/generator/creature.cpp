/*
 * Builds a furry figure from simple filled shapes, back to front, so that later parts hide the
 * roots and edges of earlier ones. The shadow goes straight onto the target; the rest is painted
 * on a layer of the same size, which is then leaned about the ground and laid over it. The small
 * helpers draw one part each at absolute pixel positions, with y growing downwards. The look sets
 * build and colours, the pose moves and reshapes the parts, and most sizes derive from the body's
 * radii.
 */
#include "assets/generator/creature.hpp"

#include <cmath>

#include "assets/generator/art.hpp"

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

double rad(double deg) { return deg * kPi / 180; }

// The body's outline: an egg, slightly wider below, with soft pointed tufts of fur all round.
std::vector<Pt> furOutline(double cx, double cy, double rx, double ry, double fuzz) {
  // The cosine peaks 30 times round, 12 points to a tuft, and the fourth power narrows the peaks
  // to tips. At a fuzz of 0.045 a tip stands 4.5% outside the egg. The egg factor touches x alone:
  // it widens the lower half and narrows the upper without changing the height.
  std::vector<Pt> pts;
  const int n = 360, tufts = 30;
  for (int i = 0; i < n; ++i) {
    double t = 2 * kPi * i / n;
    double s = std::sin(t);  // y-down: s > 0 is the lower half
    double egg = 1 + 0.06 * s;
    double tuft = std::pow(0.5 + 0.5 * std::cos(tufts * t), 4);
    double r = 1 + fuzz * tuft;
    pts.push_back({cx + rx * egg * r * std::cos(t), cy + ry * r * s});
  }
  return pts;
}

// The point len away from a joint: 0 degrees hangs down, 90 points sideways and 180 up. The left
// side is mirrored, so a positive angle leads outward on both sides and a negative one across the
// body.
Pt along(Pt from, double angleDegFromDown, double len, bool leftSide) {
  double a = rad(angleDegFromDown);
  double sx = leftSide ? -1 : 1;
  return {from.x + sx * std::sin(a) * len, from.y + std::cos(a) * len};
}

// The dark shape goes down first, 5 px thicker than the arm and 2.5 px larger in the hand's
// radius, so an even rim stays visible. The mitten comes last to cover the arm's end.
void arm(Canvas& c, Pt shoulder, double angle, double len, bool leftSide, double thick, const Rgba& fur) {
  Pt hand = along(shoulder, angle, len, leftSide);
  Path a;
  a.line(shoulder.x, shoulder.y, hand.x, hand.y, thick);
  Path outline;
  outline.line(shoulder.x, shoulder.y, hand.x, hand.y, thick + 5);
  outline.circle(hand.x, hand.y, thick * 0.75 + 2.5);
  c.fill(outline, fur.shade(-0.35f));
  c.fill(a, fur.shade(-0.05f));
  Path mitten;
  mitten.circle(hand.x, hand.y, thick * 0.75);
  c.fill(mitten, fur.shade(0.1f));
}

// w and h are used as radii, so the foot is 2w across.
void foot(Canvas& c, double x, double y, double w, double h, const Rgba& fur) {
  Path f;
  f.ellipse(x, y, w, h);
  Path o;
  o.ellipse(x, y, w + 2.5, h + 2.5);
  c.fill(o, fur.shade(-0.4f));
  c.fill(f, fur.shade(-0.12f));
  Path toes;
  toes.circle(x - w * 0.35, y - h * 0.1, h * 0.28).circle(x, y - h * 0.25, h * 0.28).circle(x + w * 0.35, y - h * 0.1, h * 0.28);
  c.fill(toes, fur.shade(0.12f));
}

// Happy and blink are one curved stroke each and ignore the gaze. The other kinds share the open
// eye and differ in where the pupil goes.
void eye(Canvas& c, double x, double y, double r, const Pose& p, bool lashes, bool leftEye) {
  Rgba ink = Rgba::hex(0x3b2a2a);
  switch (p.eyes) {
    case Pose::Eyes::happy: {
      Path a;
      // Angles run clockwise from the right, so 200 to 340 passes over the top and arches; the
      // blink's 20 to 160 sags.
      a.arc(x, y + r * 0.25, r * 0.7, 200, 340, r * 0.3);
      c.fill(a, ink);
      return;
    }
    case Pose::Eyes::blink: {
      Path a;
      a.arc(x, y - r * 0.3, r * 0.75, 20, 160, r * 0.28);
      c.fill(a, ink);
      return;
    }
    default:
      break;
  }
  double lx = p.lookX, ly = p.lookY;
  // Up overrides lookY, but a lookX set by the pose is kept; the sideways glance is a default for
  // 0. Side treats lookX the same way.
  if (p.eyes == Pose::Eyes::up) ly = -0.7, lx = lx == 0 ? -0.3 : lx;
  if (p.eyes == Pose::Eyes::side) lx = lx == 0 ? 0.7 : lx;
  Path white;
  white.ellipse(x, y, r * 0.82, r);
  Path rim;
  rim.ellipse(x, y, r * 0.82 + 2.5, r + 2.5);
  c.fill(rim, ink);
  c.fill(white, Rgba::hex(0xffffff));
  Path pupil;
  // At lx = 1 the pupil's edge reaches 0.3r + 0.5r = 0.8r, just inside the white's 0.82r.
  double px = x + lx * r * 0.3, py = y + ly * r * 0.35 + r * 0.1;
  pupil.ellipse(px, py, r * 0.5, r * 0.58);
  c.fill(pupil, ink);
  Path shine;
  shine.circle(px + r * 0.18, py - r * 0.22, r * 0.2).circle(px - r * 0.18, py + r * 0.2, r * 0.09);
  c.fill(shine, Rgba::hex(0xffffff));
  if (lashes) {
    Path l;
    double s = leftEye ? -1 : 1;
    for (int i = 0; i < 3; ++i) {
      // The left eye's lashes stand at -110, -132 and -154 degrees and the right eye's at -70, -48
      // and -26, so both fans open outward from the face.
      double a = rad(-90 + s * (20 + i * 22));
      Pt from{x + std::cos(a) * r * 0.85, y + std::sin(a) * r * 1.0};
      Pt to{x + std::cos(a) * r * 1.35, y + std::sin(a) * r * 1.45};
      l.line(from.x, from.y, to.x, to.y, r * 0.16);
    }
    c.fill(l, ink);
  }
}

void mouth(Canvas& c, double x, double y, double w, const Pose& p) {
  Rgba ink = Rgba::hex(0x6d2b2b);
  Rgba inside = Rgba::hex(0xb23a48);
  Rgba tongue = Rgba::hex(0xff8fa3);
  // mw is half the mouth's width and mh its depth below y. The tongue reaches 1.02 mh, a hair past
  // the lower lip, so the ink line has to be drawn after it.
  auto openShape = [&](double mw, double mh) {
    Path m;
    m.moveTo(x - mw, y).quadTo(x, y - mh * 0.25, x + mw, y).quadTo(x + mw * 0.8, y + mh, x, y + mh)
        .quadTo(x - mw * 0.8, y + mh, x - mw, y);
    Path o;
    o.stroke(m.transformed(Xform{}).polys[0], 4, true);
    c.fill(m, inside);
    Path t;
    t.ellipse(x, y + mh * 0.72, mw * 0.5, mh * 0.3);
    c.fill(t, tongue);
    c.fill(o, ink);
  };
  switch (p.mouth) {
    case Pose::Mouth::smile: {
      Path m;
      m.arc(x, y - w * 0.35, w * 0.6, 25, 155, w * 0.14);
      c.fill(m, ink);
      break;
    }
    case Pose::Mouth::grin:
      openShape(w * 0.62, w * 0.5);
      break;
    case Pose::Mouth::open:
      // mouthOpen widens and deepens the shape together: 0 gives a half-width of 0.32w and a depth
      // of 0.12w, 1 gives 0.5w and 0.62w.
      openShape(w * 0.32 + w * 0.18 * p.mouthOpen, w * (0.12 + 0.5 * p.mouthOpen));
      break;
    case Pose::Mouth::wide:
      openShape(w * 0.7, w * 0.75);
      break;
    case Pose::Mouth::oh: {
      Path m;
      m.ellipse(x, y + w * 0.1, w * 0.2, w * 0.26);
      c.fill(m, inside);
      Path o;
      o.stroke(Path::ellipsePoints(x, y + w * 0.1, w * 0.2, w * 0.26), 4, true);
      c.fill(o, ink);
      break;
    }
    case Pose::Mouth::worried: {
      Path m;
      m.arc(x, y + w * 0.45, w * 0.42, 215, 325, w * 0.13);
      c.fill(m, ink);
      break;
    }
    case Pose::Mouth::hmm: {
      Path m;
      m.stroke({{x - w * 0.3, y + w * 0.08}, {x, y + w * 0.02}, {x + w * 0.3, y - w * 0.06}}, w * 0.13);
      c.fill(m, ink);
      break;
    }
  }
}

// top is the line where the hat meets the head, and all sizes follow the body's rx. The accent
// colours the whole cap and beret, but just the band of the top hat.
void hat(Canvas& c, double cx, double top, double rx, CreatureLook::Hat kind, const Rgba& accent) {
  switch (kind) {
    case CreatureLook::Hat::none:
      return;
    case CreatureLook::Hat::cap: {
      Path dome;
      dome.pie(cx, top + rx * 0.18, rx * 0.62, 180, 360);
      fillEdged(c, dome, accent, 2.5);
      Path brim;
      // Starts at the centre and runs right past the dome, so the cap's peak points right whatever
      // the pose.
      brim.roundRect(cx, top + rx * 0.12, rx * 0.75, rx * 0.14, rx * 0.07);
      fillEdged(c, brim, accent.shade(-0.15f), 2);
      return;
    }
    case CreatureLook::Hat::top: {
      Path crown;
      crown.roundRect(cx - rx * 0.36, top - rx * 0.55, rx * 0.72, rx * 0.62, 6);
      fillEdged(c, crown, Rgba::hex(0x37474f), 2.5);
      Path band;
      band.rect(cx - rx * 0.36, top - rx * 0.08, rx * 0.72, rx * 0.1);
      c.fill(band, accent);
      Path brim;
      // Drawn last, since the crown reaches 0.05 rx below the brim's upper edge and its lower end
      // must be hidden.
      brim.roundRect(cx - rx * 0.6, top + rx * 0.02, rx * 1.2, rx * 0.12, rx * 0.06);
      fillEdged(c, brim, Rgba::hex(0x263238), 2);
      return;
    }
    case CreatureLook::Hat::beret: {
      Path b;
      b.ellipse(cx - rx * 0.1, top + rx * 0.05, rx * 0.62, rx * 0.24);
      fillEdged(c, b, accent, 2.5);
      Path stalk;
      stalk.circle(cx - rx * 0.1, top - rx * 0.2, rx * 0.07);
      c.fill(stalk, accent.shade(-0.3f));
      return;
    }
  }
}

// Five overlapping petals 72 degrees apart, the first pointing up. They stop 0.12r short of the
// middle, a gap the yellow centre covers.
void flower(Canvas& c, double x, double y, double r, const Rgba& petal) {
  Path petals;
  for (int i = 0; i < 5; ++i) {
    double a = rad(i * 72 - 90);
    petals.circle(x + std::cos(a) * r * 0.62, y + std::sin(a) * r * 0.62, r * 0.5);
  }
  fillEdged(c, petals, petal, 2);
  Path centre;
  centre.circle(x, y, r * 0.38);
  c.fill(centre, Rgba::hex(0xffd54f));
}

}  // namespace

// The tolvo is the struct's defaults, so changing one there changes it, and also the mother where
// she doesn't override it.
CreatureLook tolvoLook() { return CreatureLook{}; }

CreatureLook motherLook() {
  CreatureLook m;
  m.fur = Rgba::hex(0xff8a9a);
  m.belly = Rgba::hex(0xffe9ec);
  m.cheek = Rgba::hex(0xff5c7a, 0.45f);
  m.rx = 100;
  m.ry = 150;
  m.eyeSize = 0.85;
  m.lashes = true;
  m.flower = true;
  m.accent = Rgba::hex(0xffd54f);
  return m;
}

void drawCreature(Canvas& c, double cx, double groundY, double scale, const CreatureLook& L, const Pose& p) {
  // Width is divided and height multiplied by the same root, which keeps the body's area. A squash
  // of 0.81 has the root 0.9: radii 78 and 82 become 86.7 and 73.8. Zero or less counts as no
  // squash.
  const double rx = L.rx * scale / (p.squash > 0 ? std::sqrt(p.squash) : 1);
  const double ry = L.ry * scale * (p.squash > 0 ? std::sqrt(p.squash) : 1);
  // Limb sizes are given for a body radius of 78 and grow with the look's: at scale 1 the mother's
  // footW is 26 * 100 / 78 = 33.3. They use the unsquashed radius, so squashing leaves them alone.
  const double footH = 14 * scale * (L.rx / 78), footW = 26 * scale * (L.rx / 78);
  const double lift = -p.dy;  // the body's rise above its standing place
  // Measured up from the ground by the squashed ry, so a flattened body sinks at the top and keeps
  // its underside in place.
  const double bodyCy = groundY - footH * 0.6 - ry + p.dy;
  const double bx = cx + p.dx;
  const Rgba outline = L.fur.shade(-0.4f);

  // Stays at cx on the ground while the body moves. It shrinks with the rise, to 0.75 of the width
  // at 50 px and no further than half, from 100 px up.
  groundShadow(c, cx, groundY, rx * (lift > 0 ? std::max(0.5, 1 - lift / 200) : 1.0), footH * 0.6,
               lift > 0 ? 0.18f : 0.25f);

  // Everything that turns with the body is drawn into its own layer, then leaned.
  Canvas layer(c.width(), c.height());
  double thick = 15 * scale * (L.rx / 78);
  double armLen = 52 * scale * (L.rx / 78);
  Pt shoulderL{bx - rx * 0.78, bodyCy + ry * 0.1}, shoulderR{bx + rx * 0.78, bodyCy + ry * 0.1};
  // A raised arm, or one crossing the body (a negative angle), is drawn over it; a hanging one behind it.
  auto front = [](int choice, double angle) { return choice >= 0 ? choice == 1 : (angle > 60 || angle < -5); };
  // Settled once for both passes, so an arm is drawn either before the body or after the clothes,
  // not twice. A choice of 0 forces it behind, 1 in front.
  bool armLFront = front(p.frontL, p.armL), armRFront = front(p.frontR, p.armR);
  if (!armLFront) arm(layer, shoulderL, p.armL, armLen * p.reachL, true, thick, L.fur);
  if (!armRFront) arm(layer, shoulderR, p.armR, armLen * p.reachR, false, thick, L.fur);

  // Feet stay on the ground unless lifted; they follow the body when it jumps.
  double footY = groundY - footH * 0.5;
  double fy = footY + p.dy;
  foot(layer, bx - rx * 0.42 + p.footL, fy - p.liftL, footW, footH, L.fur);
  foot(layer, bx + rx * 0.42 + p.footR, fy - p.liftR, footW, footH, L.fur);

  // Ear tufts, then the body over their roots.
  if (L.tufts > 0) {
    for (int side : {-1, 1}) {
      Path tuft;
      double tx = bx + side * rx * 0.45, ty = bodyCy - ry * 0.86;
      // tufts stretches the tip alone; the base keeps its place inside the body's outline.
      tuft.polygon({{tx - rx * 0.18, ty + ry * 0.12}, {tx + side * rx * 0.14, ty - ry * 0.32 * L.tufts},
                    {tx + rx * 0.18, ty + ry * 0.1}});
      fillEdged(layer, tuft, L.fur.shade(-0.1f), 2.5);
    }
  }
  std::vector<Pt> body = furOutline(bx, bodyCy, rx, ry, 0.045);
  Path bodyPath;
  bodyPath.polygon(body);
  Path bodyLine;
  // Filled before the body, which covers the line's inner half.
  bodyLine.stroke(body, 5 * scale + 2, true);
  layer.fill(bodyLine, outline);
  layer.fill(bodyPath, Paint::radial({bx - rx * 0.3, bodyCy - ry * 0.4}, std::max(rx, ry) * 1.5, L.fur.shade(0.18f),
                                     L.fur.shade(-0.1f)));
  const double fx = bx + p.face * rx * 0.28;  // where the face sits across the body
  if (p.back) {
    // From behind: only a fluffy tail.
    Path tail;
    tail.circle(bx, bodyCy + ry * 0.55, rx * 0.2).circle(bx - rx * 0.12, bodyCy + ry * 0.5, rx * 0.14)
        .circle(bx + rx * 0.12, bodyCy + ry * 0.5, rx * 0.14);
    fillEdged(layer, tail, L.fur.shade(0.25f), 2);
  } else {
    Path belly;
    // Halfway between the body's centre and the face's, so the belly shifts half as far and the
    // body seems to turn.
    belly.ellipse(fx * 0.5 + bx * 0.5, bodyCy + ry * 0.38, rx * 0.58, ry * 0.5);
    layer.fill(belly, L.belly);
    double er = 19 * scale * L.eyeSize * (L.rx / 78);
    // Tall bodies carry the face higher: 0.38 of ry for the mother, 0.22 for the tolvo. The test
    // reads the look's own ry, so scale can't switch it.
    double eyeY = bodyCy - ry * (L.ry > 100 ? 0.38 : 0.22);
    double eyeDx = rx * 0.32;
    eye(layer, fx - eyeDx, eyeY, er, p, L.lashes, true);
    eye(layer, fx + eyeDx, eyeY, er, p, L.lashes, false);
    if (L.glasses) {
      Path g;
      g.stroke(Path::ellipsePoints(fx - eyeDx, eyeY, er * 1.25, er * 1.3), 3, true);
      g.stroke(Path::ellipsePoints(fx + eyeDx, eyeY, er * 1.25, er * 1.3), 3, true);
      g.line(fx - eyeDx + er * 1.2, eyeY, fx + eyeDx - er * 1.2, eyeY, 3);
      layer.fill(g, Rgba::hex(0x37474f));
    }
    Path cheeks;
    cheeks.ellipse(fx - rx * 0.55, eyeY + er * 1.35, er * 0.6, er * 0.38)
        .ellipse(fx + rx * 0.55, eyeY + er * 1.35, er * 0.6, er * 0.38);
    // blush scales the cheek's own alpha: 0 hides it, and 0.5 turns 0.55 into 0.275.
    layer.fill(cheeks, L.cheek.withAlpha(L.cheek.a * static_cast<float>(p.blush)));
    Path nose;
    nose.ellipse(fx, eyeY + er * 0.95, er * 0.22, er * 0.15);
    layer.fill(nose, L.fur.shade(-0.45f));
    mouth(layer, fx, eyeY + er * 1.45, er * 1.0, p);
  }
  // Scarf, bag, hat and flower lie outside the branch above, so a figure seen from behind wears
  // them too.
  if (L.scarf) {
    Path s;
    s.roundRect(bx - rx * 0.85, bodyCy + ry * 0.02, rx * 1.7, ry * 0.2, ry * 0.1);
    s.roundRect(bx + rx * 0.3, bodyCy + ry * 0.1, rx * 0.22, ry * 0.5, 6);
    fillEdged(layer, s, L.accent, 2.5);
  }
  if (L.bag) {
    Path strap;
    strap.line(bx - rx * 0.7, bodyCy - ry * 0.3, bx + rx * 0.75, bodyCy + ry * 0.55, 5 * scale + 2);
    layer.fill(strap, L.accent.shade(-0.3f));
    Path b;
    b.roundRect(bx + rx * 0.6, bodyCy + ry * 0.4, rx * 0.5, ry * 0.42, 8);
    fillEdged(layer, b, L.accent, 2.5);
  }
  if (armLFront) arm(layer, shoulderL, p.armL, armLen * p.reachL, true, thick, L.fur);
  if (armRFront) arm(layer, shoulderR, p.armR, armLen * p.reachR, false, thick, L.fur);
  double top = bodyCy - ry * 0.95;
  // The hat shifts with the face, while the flower stays fixed to the body.
  hat(layer, fx, top, rx, L.hat, L.accent);
  if (L.flower) flower(layer, bx + rx * 0.45, bodyCy - ry * 0.86, rx * 0.22, Rgba::hex(0xffffff));

  if (p.tilt != 0) {
    // The pivot is on the ground below the body, so the feet hold their place while the head
    // swings. The shadow is already on the target and doesn't lean.
    c.drawImageXform(layer, Xform::rotate(p.tilt, bx, groundY));
  } else {
    c.drawImage(layer, 0, 0, c.width(), c.height());
  }
}

}  // namespace gen
