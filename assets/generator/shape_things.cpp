// Everyday things whose own outline is a shape, seen flat-on and filling their pictures, for the shape
// lessons: round things (a clock, a ball, a cookie, a pizza, a coin, an orange slice, a basketball, a wheel),
// oblong things (a door, a television, a phone, a banknote, an envelope, a book, a picture frame, a bar of
// chocolate) and three-cornered things (a slice of cheese, a slice of pizza, a sail, a warning sign) whose
// corners are the ones the lessons lay over them. Every detail lies inside the thing's outline, so the shape a
// lesson lays over the picture covers the thing and nothing else; the same drawings give the catalogue's
// book, orange and candy.
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "assets/generator/art.hpp"
#include "assets/generator/text.hpp"

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The dark edge every thing is drawn with; it lies inside the outline.
constexpr double kEdge = 3;

// Angles are in degrees from the three o'clock direction, and since y grows downwards on the
// canvas they run clockwise: 0 is right, 90 is down and -90 is up. That is why things that start
// at the top count from -90.
Pt polar(double cx, double cy, double r, double degrees) {
  const double t = degrees * kPi / 180;
  return {cx + r * std::cos(t), cy + r * std::sin(t)};
}

// Paints a path only where it lies inside the outline: details that run to a thing's edge end there.
void fillWithin(Canvas& c, const Path& outline, const Path& p, const Paint& paint, float opacity = 1) {
  // The mask has to work on a layer of its own. Masking the canvas itself would also wipe away
  // whatever was already painted outside the outline. Each call makes a layer the size of the
  // whole picture, so details of one colour are best gathered in one path and clipped together.
  Canvas layer(c.width(), c.height());
  layer.fill(p, paint, opacity);
  layer.maskBy(outline);
  c.drawImage(layer, 0, 0, c.width(), c.height());
}

// A soft white gleam: an ellipse of light.
void gleam(Canvas& c, double cx, double cy, double rx, double ry, float opacity = 0.35f) {
  Path g;
  g.ellipse(cx, cy, rx, ry);
  c.fill(g, Rgba{1, 1, 1, opacity});
}

// ---- round things: centre and radius of the outline

using Round = std::function<void(Canvas&, double, double, double)>;

// The body of a round thing: a disc just inside the outline, its edge included.
Path disc(double cx, double cy, double r) {
  // The radius is shortened by kEdge so that the dark edge has room before the true outline at r.
  // The callers pass the full radius and measure their details as shares of it, not of this
  // smaller disc. r must be larger than kEdge.
  Path p;
  p.circle(cx, cy, r - kEdge);
  return p;
}

// The parts are laid from back to front: casing, face, marks, hour and minute hands, then the red
// second hand, whose round hub covers the point where the hands meet. Every size is a share of r
// apart from the edge widths, which stay the same number of pixels at any scale.
void clock(Canvas& c, double cx, double cy, double r) {
  fillEdged(c, disc(cx, cy, r), Rgba::hex(0x42a5f5), kEdge, 0.2f);
  Path face;
  face.circle(cx, cy, r * 0.82);
  fillEdged(c, face, Rgba::hex(0xfffdf4), 2, 0.04f);
  Path marks;
  for (int i = 0; i < 12; ++i) {
    // Twelve steps of 30 degrees, starting at the top. Steps 0, 3, 6 and 9 get bars at twelve,
    // three, six and nine o'clock, and the other eight get dots.
    const double a = i * 30 - 90;
    if (i % 3 == 0) {
      const Pt p = polar(cx, cy, r * 0.7, a), q = polar(cx, cy, r * 0.58, a);
      marks.line(p.x, p.y, q.x, q.y, r * 0.06);
    } else {
      const Pt p = polar(cx, cy, r * 0.66, a);
      marks.circle(p.x, p.y, r * 0.035);
    }
  }
  c.fill(marks, Rgba::hex(0x37474f));
  Path hands;
  // Hand angles are written as degrees clockwise from twelve, with 90 taken off to suit polar. So
  // 300 puts the hour hand on the ten, 60 puts the minute hand on the two, and 180 below sends the
  // second hand straight down to the six.
  const Pt hour = polar(cx, cy, r * 0.38, 300 - 90), minute = polar(cx, cy, r * 0.58, 60 - 90);
  hands.line(cx, cy, hour.x, hour.y, r * 0.085).line(cx, cy, minute.x, minute.y, r * 0.06);
  c.fill(hands, Rgba::hex(0x263238));
  Path second;
  const Pt s = polar(cx, cy, r * 0.62, 180 - 90);
  second.line(cx, cy, s.x, s.y, r * 0.025);
  second.circle(cx, cy, r * 0.07);
  c.fill(second, Rgba::hex(0xe53935));
  gleam(c, cx - r * 0.45, cy - r * 0.55, r * 0.2, r * 0.08, 0.5f);
}

void soccerBall(Canvas& c, double cx, double cy, double r) {
  const Path ball = disc(cx, cy, r);
  fillEdged(c, ball, Rgba::hex(0xfafafa), kEdge, 0.06f);
  // A black pentagon in the middle, five more round the rim with one corner towards it, and the seams of the
  // white patches between them.
  Path seams, patches;
  const double inner = r * 0.28, width = r * 0.03;
  patches.star(cx, cy, 5, inner, inner);
  for (int k = 0; k < 5; ++k) {
    // The seams run out from the middle along each direction a, fork at 0.6r, and reach tips at
    // 0.68r, 36 degrees to either side. Neighbours share a tip: for k = 0, a is -90 and the tips
    // lie at -126 and -54; for k = 1, a is -18 and the tips lie at -54 and 18. The forks therefore
    // join into a closed ring.
    const double a = -90 + 72 * k;
    const Pt corner = polar(cx, cy, inner, a), joint = polar(cx, cy, r * 0.6, a), rim = polar(cx, cy, r, a);
    seams.line(corner.x, corner.y, joint.x, joint.y, width).line(joint.x, joint.y, rim.x, rim.y, width);
    for (double side : {-36.0, 36.0}) {
      const Pt tip = polar(cx, cy, r * 0.68, a + side);
      seams.line(joint.x, joint.y, tip.x, tip.y, width);
    }
    // The rim patch is centred at 0.98r with a radius of 0.3r, so its inward corner falls at
    // 0.68r, exactly on the tip where two seams meet. Changing one of these distances without the
    // other opens a gap. Much of the patch lies beyond the ball and is cut away by fillWithin.
    const Pt middle = polar(cx, cy, r * 0.68 + r * 0.3, a + 36);
    patches.star(middle.x, middle.y, 5, r * 0.3, r * 0.3, a + 36 + 180 + 90);
  }
  fillWithin(c, ball, seams, Rgba::hex(0x546e7a));
  fillWithin(c, ball, patches, Rgba::hex(0x263238));
  // The shade of its round body, lower right.
  Path shade;
  shade.circle(cx + r * 0.25, cy + r * 0.3, r * 1.02);
  Path lit;
  lit.circle(cx - r * 0.1, cy - r * 0.12, r * 0.95);
  // The shade is a crescent: a large dark disc set towards the lower right, minus a lighter disc
  // set towards the upper left. The second disc is drawn on a canvas of its own merely for its
  // coverage; its white never reaches the picture.
  Canvas layer(c.width(), c.height());
  layer.fill(shade, Rgba{0.1f, 0.15f, 0.2f, 0.16f});
  Canvas cut(c.width(), c.height());
  cut.fill(lit, Rgba{1, 1, 1, 1});
  for (int y = 0; y < layer.height(); ++y)
    for (int x = 0; x < layer.width(); ++x) {
      float* p = layer.px(x, y);
      // Channel 3 is the alpha of the cutting disc. Where that disc covers fully k is 0 and the
      // shade vanishes, where it is absent k is 1 and the shade stays, and the half-covered pixels
      // on its rim give a smooth border. Both canvases must have the same size, since one pair of
      // coordinates reads them both.
      const float k = 1 - cut.px(x, y)[3];
      for (int i = 0; i < 4; ++i) p[i] *= k;
    }
  layer.maskBy(ball);
  c.drawImage(layer, 0, 0, c.width(), c.height());
  gleam(c, cx - r * 0.42, cy - r * 0.5, r * 0.18, r * 0.1, 0.6f);
}

void cookie(Canvas& c, double cx, double cy, double r) {
  const Path dough = disc(cx, cy, r);
  fillEdged(c, dough, Rgba::hex(0xdca15a), kEdge, 0.14f);
  Path baked;
  baked.circle(cx, cy, r * 0.8);
  c.fill(baked, Rgba::hex(0xf0c27e), 0.55f);
  Path chips, crumbs;
  for (int i = 0; i < 11; ++i) {
    // Turning by 137.5 degrees each time while the distance grows with the square root spreads the
    // chips evenly without lining them up, and gives the same cookie on every run. The distance
    // goes from about 0.15r to 0.65r, so even the outermost chip stays within the baked disc of
    // 0.8r and needs no clipping.
    const double a = i * 137.5, d = r * 0.2 * std::sqrt(i + 0.6);
    const Pt p = polar(cx, cy, d, a);
    // The remainder by 3 makes the chips come in three sizes, 0.08r, 0.105r and 0.13r, in turn.
    const double s = r * (0.08 + 0.025 * (i % 3));
    chips.polygon({{p.x - s, p.y - s * 0.4}, {p.x - s * 0.2, p.y - s}, {p.x + s, p.y - s * 0.3},
                   {p.x + s * 0.6, p.y + s * 0.9}, {p.x - s * 0.7, p.y + s * 0.7}});
    // Each crumb sits a little nearer the centre than its chip and 60 degrees further round, which
    // scatters the crumbs between the chips with the same even spread.
    const Pt q = polar(cx, cy, d * 0.9, a + 60);
    crumbs.circle(q.x, q.y, r * 0.022);
  }
  fillEdged(c, chips, Rgba::hex(0x5d4037), 1.5, 0.2f);
  c.fill(crumbs, Rgba::hex(0xb07a3a));
}

void pizza(Canvas& c, double cx, double cy, double r) {
  fillEdged(c, disc(cx, cy, r), Rgba::hex(0xe0a04c), kEdge, 0.18f);
  Path sauce;
  sauce.circle(cx, cy, r * 0.83);
  c.fill(sauce, Rgba::hex(0xd84315));
  std::vector<Pt> wobble;
  // The border of the cheese is a circle with nine waves, its radius swinging between 0.725r and
  // 0.795r. Even at its widest it stays inside the sauce at 0.83r, so a red rim shows all the way
  // round. The wave count must be a whole number, or the border would jump where the last point
  // meets the first.
  for (int i = 0; i < 90; ++i) {
    const double a = i * 4;
    wobble.push_back(polar(cx, cy, r * (0.76 + 0.035 * std::sin(a * kPi / 180 * 9)), a));
  }
  Path cheese;
  cheese.polygon(wobble);
  fillLit(c, cheese, Rgba::hex(0xffd54f), 0.12f);
  Path cuts;
  // Each cut is a full diameter, so four of them, 45 degrees apart, make eight slices. The second
  // end is the first turned by 180 degrees.
  for (int k = 0; k < 4; ++k) {
    const Pt a = polar(cx, cy, r * 0.8, 22.5 + 45 * k), b = polar(cx, cy, r * 0.8, 202.5 + 45 * k);
    cuts.line(a.x, a.y, b.x, b.y, r * 0.02);
  }
  c.fill(cuts, Rgba::hex(0xe6a33a), 0.8f);
  Path pepperoni, spots, basil;
  for (int i = 0; i < 8; ++i) {
    // The first piece lies in the centre and the other seven go round it once, as 51.4 is about a
    // seventh of 360 degrees. Odd ones lie at 0.55r and even ones at 0.35r, which staggers them so
    // that they do not form a plain ring.
    const Pt p = polar(cx, cy, i == 0 ? 0 : r * (i % 2 ? 0.55 : 0.35), i * 51.4 + 10);
    pepperoni.circle(p.x, p.y, r * 0.12);
    spots.circle(p.x - r * 0.04, p.y - r * 0.03, r * 0.025).circle(p.x + r * 0.04, p.y + r * 0.03, r * 0.02);
    const Pt b = polar(cx, cy, r * 0.6, i * 51.4 + 36);
    if (i % 2 == 0) basil.ellipse(b.x, b.y, r * 0.06, r * 0.035);
  }
  fillEdged(c, pepperoni, Rgba::hex(0xc62828), 1.5, 0.12f);
  c.fill(spots, Rgba::hex(0x8e1b1b));
  fillEdged(c, basil, Rgba::hex(0x43a047), 1, 0.1f);
}

void coin(Canvas& c, double cx, double cy, double r) {
  fillEdged(c, disc(cx, cy, r), Rgba::hex(0xfbc02d), kEdge, 0.22f);
  Path ridges;
  // Forty-eight ridges at 7.5 degrees close the full circle. They run from 0.9r to 0.97r, outside
  // the ring at 0.78r, so the raised face and its star are left clear.
  for (int i = 0; i < 48; ++i) {
    const Pt a = polar(cx, cy, r * 0.9, i * 7.5), b = polar(cx, cy, r * 0.97, i * 7.5);
    ridges.line(a.x, a.y, b.x, b.y, r * 0.025);
  }
  c.fill(ridges, Rgba::hex(0xe0a010));
  Path ring;
  ring.arc(cx, cy, r * 0.78, 0, 360, r * 0.045);
  c.fill(ring, Rgba::hex(0xf9a825));
  Path face;
  face.circle(cx, cy, r * 0.74);
  c.fill(face, Rgba::hex(0xffd54f), 0.6f);
  Path star;
  star.star(cx, cy + r * 0.02, 5, r * 0.45, r * 0.2);
  fillEdged(c, star, Rgba::hex(0xfff59d), 2, 0.1f);
  gleam(c, cx - r * 0.4, cy - r * 0.5, r * 0.22, r * 0.08, 0.55f);
}

void orangeSlice(Canvas& c, double cx, double cy, double r) {
  fillEdged(c, disc(cx, cy, r), Rgba::hex(0xfb8c00), kEdge, 0.12f);
  Path pith;
  pith.circle(cx, cy, r * 0.88);
  c.fill(pith, Rgba::hex(0xfff3e0));
  Path segments;
  for (int k = 0; k < 10; ++k) {
    // A segment: a wedge with rounded outer corners, a little clear of the pith between it and the next.
    const double a0 = k * 36 + 3.5, a1 = (k + 1) * 36 - 3.5;
    // The wedge starts from a single point near the centre, on the middle line of the segment, and
    // then follows thirteen points along the arc at 0.8r. For k = 0 the arc runs from 3.5 to 32.5
    // degrees and the inner point lies at 18, leaving 7 degrees of pith before the next segment.
    // The polygon closes itself back to the inner point.
    std::vector<Pt> pts{polar(cx, cy, r * 0.09, (a0 + a1) / 2)};
    for (int i = 0; i <= 12; ++i) pts.push_back(polar(cx, cy, r * 0.8, a0 + (a1 - a0) * i / 12));
    segments.polygon(pts);
  }
  // All segments are filled as one path, so they share one gradient centred on the slice and grow
  // darker towards the peel together.
  c.fill(segments, Paint::radial({cx, cy}, r * 0.8, Rgba::hex(0xffcc80), Rgba::hex(0xffa726)));
  Path juice;
  for (int k = 0; k < 10; ++k) {
    const Pt p = polar(cx, cy, r * 0.55, k * 36 + 18);
    juice.ellipse(p.x, p.y, r * 0.05, r * 0.05);
  }
  c.fill(juice, Rgba{1, 1, 1, 0.45f});
  Path seeds;
  // Both angles fall well inside a segment, 60 in the one from 39.5 to 68.5 and 200 in the one
  // from 183.5 to 212.5, so the seeds lie on the flesh and not on the pith between.
  for (double a : {60.0, 200.0}) {
    const Pt p = polar(cx, cy, r * 0.3, a);
    seeds.ellipse(p.x, p.y, r * 0.04, r * 0.065);
  }
  c.fill(seeds, Rgba::hex(0xfff8e1));
}

void basketball(Canvas& c, double cx, double cy, double r) {
  const Path ball = disc(cx, cy, r);
  fillEdged(c, ball, Rgba::hex(0xf57c00), kEdge, 0.2f);
  Path lines;
  const double lw = r * 0.05;
  lines.line(cx, cy - r, cx, cy + r, lw).line(cx - r, cy, cx + r, cy, lw);
  lines.arc(cx - r * 1.35, cy, r * 1.0, -60, 60, lw).arc(cx + r * 1.35, cy, r * 1.0, 120, 240, lw);
  fillWithin(c, ball, lines, Rgba::hex(0x3e2723));
  gleam(c, cx - r * 0.45, cy - r * 0.45, r * 0.2, r * 0.1, 0.4f);
}

void wheel(Canvas& c, double cx, double cy, double r) {
  fillEdged(c, disc(cx, cy, r), Rgba::hex(0x37474f), kEdge, 0.12f);
  Path tread;
  for (int i = 0; i < 28; ++i) {
    // The outer end of each groove is turned 4 degrees further than the inner one, which slants
    // the tread.
    const Pt a = polar(cx, cy, r * 0.8, i * (360.0 / 28)), b = polar(cx, cy, r * 0.92, i * (360.0 / 28) + 4);
    tread.line(a.x, a.y, b.x, b.y, r * 0.04);
  }
  c.fill(tread, Rgba::hex(0x263238));
  Path rim;
  rim.circle(cx, cy, r * 0.64);
  fillEdged(c, rim, Rgba::hex(0xcfd8dc), 2, 0.2f);
  Path well;
  well.circle(cx, cy, r * 0.54);
  c.fill(well, Rgba::hex(0x607d8b));
  Path spokes;
  for (int k = 0; k < 5; ++k) {
    // The spokes end at 0.56r, just past the dark well at 0.54r and short of the rim's outside at
    // 0.64r, so they join the rim without a gap. The hub goes into the same path, so spokes and
    // hub are painted as one piece.
    const Pt a = polar(cx, cy, r * 0.56, -90 + 72 * k);
    spokes.line(cx, cy, a.x, a.y, r * 0.14);
  }
  spokes.circle(cx, cy, r * 0.24);
  fillEdged(c, spokes, Rgba::hex(0xcfd8dc), 1.5, 0.15f);
  Path bolts;
  for (int k = 0; k < 5; ++k) {
    // The bolts start at -54, halfway between the spokes at -90 and -18, and lie at 0.14r, on the
    // hub of 0.24r.
    const Pt p = polar(cx, cy, r * 0.14, -54 + 72 * k);
    bolts.circle(p.x, p.y, r * 0.03);
  }
  bolts.circle(cx, cy, r * 0.06);
  c.fill(bolts, Rgba::hex(0x78909c));
}

// A whole orange, a little dimpled, its stem and a small leaf lying on it.
void orange(Canvas& c, double cx, double cy, double r) {
  fillEdged(c, disc(cx, cy, r), Rgba::hex(0xfb8c00), kEdge, 0.2f);
  Path dimples;
  for (int i = 0; i < 30; ++i) {
    // The same even spread as the cookie's chips: a turn of 137.5 degrees and a distance growing
    // with the square root. The last dimple comes to about 0.82r, so all of them lie within the
    // body without clipping.
    const Pt p = polar(cx, cy, r * 0.15 * std::sqrt(i + 1.0), i * 137.5);
    dimples.circle(p.x, p.y, r * 0.018);
  }
  c.fill(dimples, Rgba::hex(0xef6c00), 0.7f);
  gleam(c, cx - r * 0.4, cy - r * 0.3, r * 0.16, r * 0.28, 0.3f);
  Path stem;
  stem.circle(cx, cy - r * 0.74, r * 0.07);
  fillEdged(c, stem, Rgba::hex(0x6d4c41), 1.5);
  Path leaf;
  leaf.polygon({{cx + r * 0.04, cy - r * 0.76}, {cx + r * 0.2, cy - r * 0.88}, {cx + r * 0.44, cy - r * 0.8},
                {cx + r * 0.5, cy - r * 0.68}, {cx + r * 0.28, cy - r * 0.62}});
  fillEdged(c, leaf, Rgba::hex(0x43a047), 1.5, 0.15f);
}

// A round boiled sweet with a swirl of white, as candy is drawn for children.
void candy(Canvas& c, double cx, double cy, double r) {
  const Path sweet = disc(cx, cy, r);
  fillEdged(c, sweet, Rgba::hex(0x43a047), kEdge, 0.18f);
  Path swirl;
  for (int k = 0; k < 6; ++k) {
    // An arm is a band 28 degrees wide that turns by 80 degrees on its way from the centre to the
    // rim. The first loop walks out along one side and the second comes back along the other, so
    // the outline does not cross itself. For k = 0 it goes out from 0 to 80 degrees and returns
    // from 108 to 28. Six arms at 60 degrees leave 32 degrees of green between them.
    std::vector<Pt> arm;
    const int n = 16;
    for (int i = 0; i <= n; ++i) arm.push_back(polar(cx, cy, r * i / n, k * 60 + 80.0 * i / n));
    for (int i = n; i >= 0; --i) arm.push_back(polar(cx, cy, r * i / n, k * 60 + 28 + 80.0 * i / n));
    swirl.polys.push_back(arm);
  }
  // The arms run to the full radius r, past the body's r - kEdge, so they must be clipped to the
  // sweet or they would spoil its outline. The small dark disc that follows hides the point where
  // all six arms meet.
  fillWithin(c, sweet, swirl, Rgba::hex(0xe8f5e9));
  Path middle;
  middle.circle(cx, cy, r * 0.1);
  c.fill(middle, Rgba::hex(0x2e7d32));
  gleam(c, cx - r * 0.4, cy - r * 0.45, r * 0.22, r * 0.1, 0.6f);
}

// The table from a recipe's "thing" to its drawing, built on first use. Whatever is added here can
// be named by a recipe straight away, as long as it keeps within the circle it is given. The keys
// "orange" and "candy" are also looked up by standingRound, so they cannot be renamed here alone.
const std::map<std::string, Round>& roundThings() {
  static const std::map<std::string, Round> things{
      {"clock", clock},   {"soccer-ball", soccerBall}, {"cookie", cookie},         {"pizza", pizza},
      {"coin", coin},     {"orange-slice", orangeSlice}, {"basketball", basketball}, {"wheel", wheel},
      {"orange", orange}, {"candy", candy}};
  return things;
}

// ---- oblong things: the box of the outline

using Oblong = std::function<void(Canvas&, double, double, double, double, const Rgba&)>;

// The body of an oblong thing: the box just inside the outline, its corners rounded by `round`.
Path slab(double x, double y, double w, double h, double round) {
  // Both sides lose twice kEdge, once at each end, so w and h must be larger than that. The
  // drawings below measure their details from the full box, as shares of w and h, and use this
  // smaller box just for the body.
  Path p;
  p.roundRect(x + kEdge, y + kEdge, w - 2 * kEdge, h - 2 * kEdge, round);
  return p;
}

void door(Canvas& c, double x, double y, double w, double h, const Rgba& colour) {
  // The panels take their tone from the colour passed in, so a recipe that recolours the door
  // recolours them too; the brass knob and the keyhole keep fixed colours.
  fillEdged(c, slab(x, y, w, h, w * 0.03), colour, kEdge, 0.12f);
  Path panels;
  panels.roundRect(x + w * 0.14, y + h * 0.08, w * 0.72, h * 0.38, w * 0.04);
  panels.roundRect(x + w * 0.14, y + h * 0.54, w * 0.72, h * 0.38, w * 0.04);
  fillEdged(c, panels, colour.shade(-0.12f), 2, -0.08f);
  Path knob;
  knob.circle(x + w * 0.8, y + h * 0.5, w * 0.06);
  fillEdged(c, knob, Rgba::hex(0xffca28), 2, 0.3f);
  Path keyhole;
  keyhole.circle(x + w * 0.8, y + h * 0.57, w * 0.018).rect(x + w * 0.792, y + h * 0.57, w * 0.016, h * 0.025);
  c.fill(keyhole, Rgba::hex(0x3e2723));
}

void television(Canvas& c, double x, double y, double w, double h, const Rgba& colour) {
  fillEdged(c, slab(x, y, w, h, h * 0.1), colour, kEdge, 0.15f);
  Path bezel;
  // The bezel and screen take the left of the front, up to 0.72w, and the knobs and grille share
  // the strip from about 0.8w to 0.92w. Radii and line widths are shares of h, so the knobs stay
  // round whatever the picture's proportions.
  bezel.roundRect(x + w * 0.06, y + h * 0.1, w * 0.66, h * 0.8, h * 0.1);
  c.fill(bezel, Rgba::hex(0x37474f));
  Path screen;
  screen.roundRect(x + w * 0.085, y + h * 0.14, w * 0.61, h * 0.72, h * 0.08);
  c.fill(screen, Paint::linear({0, y + h * 0.14}, Rgba::hex(0x80deea), {0, y + h * 0.86}, Rgba::hex(0x00838f)));
  Path glare;
  glare.polygon({{x + w * 0.14, y + h * 0.2}, {x + w * 0.3, y + h * 0.2}, {x + w * 0.16, y + h * 0.5},
                 {x + w * 0.11, y + h * 0.5}});
  c.fill(glare, Rgba{1, 1, 1, 0.35f});
  Path knobs;
  knobs.circle(x + w * 0.86, y + h * 0.25, h * 0.09).circle(x + w * 0.86, y + h * 0.5, h * 0.09);
  fillEdged(c, knobs, Rgba::hex(0xeceff1), 2, 0.2f);
  Path ticks;
  ticks.line(x + w * 0.86, y + h * 0.25, x + w * 0.86, y + h * 0.19, h * 0.025);
  ticks.line(x + w * 0.86, y + h * 0.5, x + w * 0.9, y + h * 0.46, h * 0.025);
  Path grille;
  // Four slots below the knobs, from 0.68h down to 0.845h in steps of 0.055h.
  for (int i = 0; i < 4; ++i) grille.line(x + w * 0.8, y + h * (0.68 + i * 0.055), x + w * 0.92, y + h * (0.68 + i * 0.055), h * 0.025);
  c.fill(ticks, Rgba::hex(0x455a64));
  c.fill(grille, colour.shade(-0.4f));
}

void phone(Canvas& c, double x, double y, double w, double h, const Rgba& colour) {
  fillEdged(c, slab(x, y, w, h, w * 0.12), colour, kEdge, 0.1f);
  Path screen;
  screen.roundRect(x + w * 0.08, y + h * 0.09, w * 0.84, h * 0.79, w * 0.04);
  c.fill(screen, Paint::linear({0, y + h * 0.09}, Rgba::hex(0x4fc3f7), {0, y + h * 0.88}, Rgba::hex(0x7e57c2)));
  const uint32_t apps[] = {0xef5350, 0x66bb6a, 0xffca28, 0xab47bc, 0x29b6f6, 0xff7043,
                           0x26a69a, 0xec407a, 0x9ccc65, 0xffa726, 0x5c6bc0, 0xfafafa};
  // Three icons of 0.2w leave 0.24w of the screen's 0.84w free, which four equal gaps of 0.06w
  // share, one at each side and two between. The four rows take 1.07w of height from 0.13h down,
  // so they stay on the screen, which ends at 0.88h, while h is at least about 1.43 times w.
  const double size = w * 0.2, gapX = (w * 0.84 - 3 * size) / 4, gapY = size * 0.45;
  // The icons fill row by row: the remainder gives the column and the whole-number division the
  // row, so icon 7 goes into column 1 of row 2. The loop's count must match the number of colours
  // in the list.
  for (int i = 0; i < 12; ++i) {
    Path app;
    app.roundRect(x + w * 0.08 + gapX + (i % 3) * (size + gapX), y + h * 0.13 + (i / 3) * (size + gapY), size, size,
                  size * 0.25);
    c.fill(app, Rgba::hex(apps[i]));
  }
  Path speaker;
  speaker.roundRect(x + w * 0.38, y + h * 0.04, w * 0.24, h * 0.018, h * 0.009);
  speaker.circle(x + w * 0.5, y + h * 0.94, w * 0.06);
  c.fill(speaker, colour.shade(0.35f));
}

void banknote(Canvas& c, double x, double y, double w, double h, const Rgba& colour) {
  fillEdged(c, slab(x, y, w, h, h * 0.04), colour, kEdge, 0.08f);
  // One ink made from the note's own colour serves the border, the numbers and the rings, so they
  // keep matching when a recipe gives another colour.
  const Rgba ink = colour.shade(-0.45f);
  Path border;
  border.stroke({{x + h * 0.1, y + h * 0.1}, {x + w - h * 0.1, y + h * 0.1}, {x + w - h * 0.1, y + h * 0.9},
                 {x + h * 0.1, y + h * 0.9}},
                h * 0.03, true);
  c.fill(border, ink, 0.6f);
  Path seal;
  seal.circle(x + w * 0.5, y + h * 0.5, h * 0.3);
  fillEdged(c, seal, colour.shade(0.4f), 2, 0.05f);
  drawLabel(c, "$", x + w * 0.5, y + h * 0.5, h * 0.4, h * 0.44, ink, Font::sans);
  drawLabel(c, "10", x + w * 0.14, y + h * 0.28, w * 0.14, h * 0.2, ink, Font::sans);
  drawLabel(c, "10", x + w * 0.86, y + h * 0.72, w * 0.14, h * 0.2, ink, Font::sans);
  Path waves;
  // These ellipses are the outsides of the rings beside the seal, three nested ones on each side.
  // The next loops build their insides, 1.5 px smaller, in the same order, since the two lists are
  // paired by index afterwards. The smallest is 0.1h wide from its centre, so h has to be more
  // than 15 px for its inside to exist.
  for (double side : {0.27, 0.73})
    for (int i = 0; i < 3; ++i) waves.ellipse(x + w * side, y + h * 0.5, h * (0.1 + 0.07 * i), h * (0.18 + 0.07 * i));
  Path holes;
  for (double side : {0.27, 0.73})
    for (int i = 0; i < 3; ++i)
      holes.ellipse(x + w * side, y + h * 0.5, h * (0.1 + 0.07 * i) - 1.5, h * (0.18 + 0.07 * i) - 1.5);
  Canvas rings(c.width(), c.height());
  for (size_t i = 0; i < waves.polys.size(); ++i) {
    // Each ring is filled on its own, one outside with its one hole. In a common path the hole of
    // a large ring would also act on the smaller rings lying within it. The pairing relies on each
    // ellipse adding exactly one polygon to its path.
    Path one, hole;
    one.polys.push_back(waves.polys[i]);
    hole.polys.push_back(holes.polys[i]);
    one.add(hole.asHoles());
    rings.fill(one, ink, 0.35f);
  }
  c.drawImage(rings, 0, 0, c.width(), c.height());
}

void envelope(Canvas& c, double x, double y, double w, double h, const Rgba& colour) {
  fillEdged(c, slab(x, y, w, h, h * 0.04), colour, kEdge, 0.06f);
  const Rgba fold = colour.shade(-0.3f);
  Path lower;
  // The two lower folds meet at 0.48h, and the flap, painted afterwards with its tip at 0.6h,
  // covers that meeting point, so the flap appears to lie on top. The heart comes later still, to
  // sit over the tip as its seal.
  lower.stroke({{x + kEdge, y + h - kEdge}, {x + w * 0.5, y + h * 0.48}, {x + w - kEdge, y + h - kEdge}}, 2.5);
  c.fill(lower, fold);
  Path flap;
  // The flap keeps twice kEdge from the top and sides, so its own edge does not fall on the edge
  // of the envelope.
  flap.polygon({{x + kEdge * 2, y + kEdge * 2}, {x + w - kEdge * 2, y + kEdge * 2}, {x + w * 0.5, y + h * 0.6}});
  fillEdged(c, flap, colour.shade(-0.06f), 2, -0.1f);
  Path heart;
  heart.heart(x + w * 0.5, y + h * 0.55, w * 0.1);
  fillEdged(c, heart, Rgba::hex(0xe53935), 1.5, 0.2f);
  Path stamp;
  stamp.rect(x + w * 0.77, y + h * 0.1, w * 0.15, h * 0.28);
  c.fill(stamp, Rgba::hex(0xffffff));
  Path picture;
  picture.rect(x + w * 0.79, y + h * 0.13, w * 0.11, h * 0.22);
  c.fill(picture, Rgba::hex(0x42a5f5));
  Path sun;
  sun.circle(x + w * 0.845, y + h * 0.22, h * 0.05);
  c.fill(sun, Rgba::hex(0xffee58));
}

void book(Canvas& c, double x, double y, double w, double h, const Rgba& colour) {
  fillEdged(c, slab(x, y, w, h, w * 0.04), colour, kEdge, 0.12f);
  Path spine;
  // The spine ends at x + kEdge + 0.16w. The gold bands have the same width and the hinge line
  // runs along that same x, so all three must change together.
  spine.rect(x + kEdge, y + kEdge, w * 0.16, h - 2 * kEdge);
  c.fill(spine, colour.shade(-0.2f));
  Path bands;
  bands.rect(x + kEdge, y + h * 0.1, w * 0.16, h * 0.03).rect(x + kEdge, y + h * 0.87, w * 0.16, h * 0.03);
  c.fill(bands, Rgba::hex(0xffd54f));
  Path hinge;
  hinge.line(x + kEdge + w * 0.16, y + kEdge, x + kEdge + w * 0.16, y + h - kEdge, 2);
  c.fill(hinge, colour.shade(-0.45f));
  Path label;
  // The label spans 0.32w to 0.88w, so its middle is at 0.6w. The title lines and the star below
  // are centred there too, in the middle of the cover that the spine leaves free.
  label.roundRect(x + w * 0.32, y + h * 0.16, w * 0.56, h * 0.22, w * 0.04);
  fillEdged(c, label, Rgba::hex(0xfffde7), 2, 0.03f);
  Path title;
  title.line(x + w * 0.4, y + h * 0.24, x + w * 0.8, y + h * 0.24, h * 0.025);
  title.line(x + w * 0.44, y + h * 0.31, x + w * 0.76, y + h * 0.31, h * 0.02);
  c.fill(title, colour.shade(-0.3f));
  Path star;
  star.star(x + w * 0.6, y + h * 0.62, 5, w * 0.15, w * 0.065);
  fillEdged(c, star, Rgba::hex(0xffd54f), 1.5, 0.15f);
}

void pictureFrame(Canvas& c, double x, double y, double w, double h, const Rgba& colour) {
  fillEdged(c, slab(x, y, w, h, h * 0.03), colour, kEdge, 0.2f);
  // The moulding is a share of h on all four sides, so it is equally wide across and down even
  // when the picture is not square. The bevel begins at three quarters of it: with h = 200, m is
  // 26, the bevel starts at 19.5 and the view at 26, leaving a darker strip 6.5 px wide round the
  // view.
  const double m = h * 0.13;
  Path bevel;
  bevel.rect(x + m * 0.75, y + m * 0.75, w - 1.5 * m, h - 1.5 * m);
  c.fill(bevel, colour.shade(-0.25f));
  Path view;
  view.rect(x + m, y + m, w - 2 * m, h - 2 * m);
  c.fill(view, Paint::linear({0, y + m}, Rgba::hex(0x81d4fa), {0, y + h - m}, Rgba::hex(0xe1f5fe)));
  Path sun, cloud, hills, far;
  sun.circle(x + w * 0.72, y + h * 0.36, h * 0.1);
  cloud.ellipse(x + w * 0.36, y + h * 0.32, h * 0.12, h * 0.06).ellipse(x + w * 0.42, y + h * 0.29, h * 0.08, h * 0.06);
  // The hills are large ellipses whose lower parts reach well below the view, so they are clipped
  // to it or they would cover the frame. The far hill is painted before the near one, which then
  // overlaps it.
  far.ellipse(x + w * 0.7, y + h * 0.92, w * 0.4, h * 0.3);
  hills.ellipse(x + w * 0.28, y + h * 0.95, w * 0.42, h * 0.32);
  fillWithin(c, view, sun, Rgba::hex(0xffee58));
  fillWithin(c, view, cloud, Rgba::hex(0xffffff));
  fillWithin(c, view, far, Rgba::hex(0x81c784));
  fillWithin(c, view, hills, Rgba::hex(0x43a047));
}

void chocolateBar(Canvas& c, double x, double y, double w, double h, const Rgba& colour) {
  const Path bar = slab(x, y, w, h, h * 0.05);
  fillEdged(c, bar, colour, kEdge, 0.08f);
  // The bar less a margin on each side is split into five columns and three rows. Each piece takes
  // 0.88 of its cell's width and 0.84 of its height, with the rest shared evenly on both sides as
  // the grooves.
  const double cols = 5, rows = 3, pad = h * 0.08, cw = (w - 2 * pad) / cols, ch = (h - 2 * pad) / rows;
  Path pieces, light;
  for (int i = 0; i < cols; ++i)
    for (int j = 0; j < rows; ++j) {
      const double px = x + pad + i * cw + cw * 0.06, py = y + pad + j * ch + ch * 0.08;
      pieces.roundRect(px, py, cw * 0.88, ch * 0.84, ch * 0.1);
      light.line(px + ch * 0.12, py + ch * 0.12, px + cw * 0.7, py + ch * 0.12, ch * 0.07);
    }
  c.fill(pieces, colour.shade(0.1f));
  c.fill(light, colour.shade(0.35f), 0.7f);
  // The wrapper over its right end, torn open in a zigzag of foil.
  std::vector<Pt> foil{{x + w * 0.55, y}, {x + w, y}, {x + w, y + h}, {x + w * 0.55, y + h}};
  std::vector<Pt> paper{{x + w * 0.6, y}, {x + w, y}, {x + w, y + h}, {x + w * 0.6, y + h}};
  // The four corners end at the bottom left, so the teeth are added from the bottom up, i from 7
  // to 1, to lead back to the top left without the outline crossing itself. Odd steps stick out
  // further than even ones, at 0.52w against 0.56w for the foil and 0.58w against 0.62w for the
  // paper. The teeth thus run side by side and a strip of foil 0.06w wide shows between.
  for (int i = 7; i >= 1; --i) {
    foil.push_back({x + w * (i % 2 ? 0.52 : 0.56), y + h * i / 8});
    paper.push_back({x + w * (i % 2 ? 0.58 : 0.62), y + h * i / 8});
  }
  Path foilPath, paperPath;
  foilPath.polygon(foil);
  paperPath.polygon(paper);
  // Both sheets are given the full height and right end of the box and get their rounded ends from
  // the bar's outline. The foil goes first, as the paper covers all but its torn strip.
  fillWithin(c, bar, foilPath, Rgba::hex(0xcfd8dc));
  fillWithin(c, bar, paperPath, Paint::linear({0, y}, Rgba::hex(0xef5350), {0, y + h}, Rgba::hex(0xc62828)));
  Path label;
  label.ellipse(x + w * 0.8, y + h * 0.5, w * 0.13, h * 0.26);
  fillEdged(c, label, Rgba::hex(0xfff8e1), 2, 0.05f);
  Path heart;
  heart.heart(x + w * 0.8, y + h * 0.5, h * 0.26);
  c.fill(heart, colour);
}

// Each name leads to a drawing and the colour it has when the recipe gives none. The names are the
// recipe's words, not always the functions': "frame" draws pictureFrame and "chocolate" draws
// chocolateBar.
const std::map<std::string, std::pair<Oblong, uint32_t>>& oblongThings() {
  static const std::map<std::string, std::pair<Oblong, uint32_t>> things{
      {"door", {door, 0xa1673f}},          {"television", {television, 0xff8a65}},
      {"phone", {phone, 0x263238}},        {"banknote", {banknote, 0xa5d6a7}},
      {"envelope", {envelope, 0xfff8e1}},  {"book", {book, 0x1e88e5}},
      {"frame", {pictureFrame, 0xffb300}}, {"chocolate", {chocolateBar, 0x6d4c41}}};
  return things;
}

// ---- three-cornered things: the corners of the outline

using Corners = std::array<Pt, 3>;
using ThreeCornered = std::function<void(Canvas&, const Corners&)>;

// The triangle moved in by d on every side (its corners drawn towards the centre of its inscribed circle).
Corners inset(const Corners& t, double d) {
  // len[i] is the side facing corner i, not the one that starts there. Weighting each corner by
  // its facing side gives the centre of the inscribed circle, the one point equally far from all
  // three sides. Shrinking towards it therefore moves every side in by the same distance, which
  // shrinking towards another point would not do.
  double len[3], perimeter = 0;
  for (int i = 0; i < 3; ++i) {
    const Pt a = t[(i + 1) % 3], b = t[(i + 2) % 3];
    len[i] = std::hypot(b.x - a.x, b.y - a.y);
    perimeter += len[i];
  }
  const Pt centre{(len[0] * t[0].x + len[1] * t[1].x + len[2] * t[2].x) / perimeter,
                  (len[0] * t[0].y + len[1] * t[1].y + len[2] * t[2].y) / perimeter};
  // The absolute value makes the result the same whichever way round the corners are given.
  const double area = std::abs((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y)) / 2;
  // Twice the area over the perimeter is the radius of the inscribed circle. With sides 30, 40 and
  // 50 the area is 600, the perimeter 120 and the radius 10, so d = 3 gives k = 0.7. From d = 10
  // on k stays at 0 and the corners fall together in the centre instead of turning inside out. The
  // corners must form a real triangle, with an area above zero.
  const double k = std::max(0.0, 1 - d / (2 * area / perimeter));
  Corners out;
  for (int i = 0; i < 3; ++i) out[i] = {centre.x + (t[i].x - centre.x) * k, centre.y + (t[i].y - centre.y) * k};
  return out;
}

Path triangle(const Corners& t) {
  Path p;
  p.polygon({t[0], t[1], t[2]});
  return p;
}

// A triangle with its corners rounded by r, inside the corners given.
Path roundedTriangle(const Corners& t, double r) {
  // The corners are first drawn in by r, and the closed stroke, 2r wide, then adds r back on the
  // outside, so the straight sides lie where those of t were. r should be less than the radius of
  // the inscribed circle, or the inner triangle shrinks to a point.
  const Corners core = inset(t, r);
  Path p = triangle(core);
  p.stroke({core[0], core[1], core[2]}, 2 * r, true);
  return p;
}

// A point given by its shares of the three corners.
Pt at(const Corners& t, double a, double b) {
  // The third corner gets what the first two leave, so (1, 0) is the first corner, (0, 0) the
  // third and (0.5, 0.5) the middle of the side between the first two. The point is inside the
  // triangle while a and b are not negative and add up to no more than 1.
  const double c = 1 - a - b;
  return {a * t[0].x + b * t[1].x + c * t[2].x, a * t[0].y + b * t[1].y + c * t[2].y};
}

// The smallest upright box round a triangle, with x0, y0 its top left and x1, y1 its bottom right.
struct Box {
  double x0, y0, x1, y1;
};
Box boxOf(const Corners& t) {
  return {std::min({t[0].x, t[1].x, t[2].x}), std::min({t[0].y, t[1].y, t[2].y}), std::max({t[0].x, t[1].x, t[2].x}),
          std::max({t[0].y, t[1].y, t[2].y})};
}

// A wedge of cheese seen from its side, full of holes.
void cheese(Canvas& c, const Corners& t) {
  const Path body = triangle(inset(t, kEdge));
  fillEdged(c, body, Rgba::hex(0xffca28), kEdge, 0.14f);
  const Box b = boxOf(t);
  const double s = std::min(b.x1 - b.x0, b.y1 - b.y0);
  Path holes;
  // Each row holds the share of the first corner, the share of the third corner, and the size as a
  // part of s. The second corner takes the rest.
  const double spots[][3] = {{0.2, 0.2, 0.09}, {0.45, 0.15, 0.06}, {0.15, 0.5, 0.07}, {0.3, 0.35, 0.05},
                             {0.6, 0.25, 0.045}, {0.55, 0.12, 0.035}, {0.38, 0.48, 0.04}};
  for (const auto& h : spots) {
    // The call passes the remainder as the second share, which leaves h[1] to the third corner:
    // the row 0.2, 0.2 becomes 0.2, 0.6 and 0.2. This differs from the table in pizzaSlice, which
    // lists the first and second corners, so rows cannot be copied from one to the other.
    const Pt p = at(inset(t, kEdge), h[0], 1 - h[0] - h[1]);
    holes.circle(p.x, p.y, s * h[2]);
  }
  fillEdged(c, holes, Rgba::hex(0xf9a825), 1.5, -0.2f);
  // A rind of lighter cheese along its longest straight side, the one it stands on.
  Path rind;
  const Corners in = inset(t, kEdge);
  // The line runs from the first corner to the third, a little above that side. It takes the side
  // as the bottom one with the first corner at its left, so the order of the recipe's points
  // matters here.
  rind.line(in[0].x + s * 0.06, in[0].y - s * 0.03, in[2].x - s * 0.03, in[2].y - s * 0.03, s * 0.025);
  c.fill(rind, Rgba::hex(0xffe082), 0.8f);
}

// A slice of pizza: crust along its wide end, cheese down to its tip, pepperoni and a little basil.
void pizzaSlice(Canvas& c, const Corners& t) {
  const Corners in = inset(t, kEdge);
  const Path body = triangle(in);
  fillEdged(c, body, Rgba::hex(0xffd54f), kEdge, 0.1f);
  // The crust runs along the side between the first two corners.
  const Pt a = in[0], b = in[1], tip = in[2];
  const double depth = 0.17;
  // Moves a point the share k of its way to the tip: 0 leaves it on the crust's side and 1 puts it
  // on the tip. Depths measured this way follow the taper of the slice.
  auto toward = [&](const Pt& p, double k) { return Pt{p.x + (tip.x - p.x) * k, p.y + (tip.y - p.y) * k}; };
  Path sauce;
  // The sauce reaches 0.05 deeper than the crust. The crust is painted over it, so just a red
  // strip of about that width stays in sight.
  sauce.polygon({a, b, toward(b, depth + 0.05), toward(a, depth + 0.05)});
  fillWithin(c, body, sauce, Rgba::hex(0xe64a19));
  std::vector<Pt> crust{a, b};
  // The outline begins along the outer side from a to b, so the wavy inner side has to come back
  // from b to a: k is 1 at the first step and 0 at the last. The depth sways between 0.155 and
  // 0.185.
  for (int i = 0; i <= 12; ++i) {
    const double k = 1 - i / 12.0;
    const Pt p{a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k};
    const double wave = depth + 0.015 * std::sin(i * 1.7);
    crust.push_back(toward(p, wave));
  }
  Path crustPath;
  crustPath.polygon(crust);
  // This is fillWithin done by hand, because the crust needs an edge of its own and fillWithin
  // fills without one.
  Canvas layer(c.width(), c.height());
  fillEdged(layer, crustPath, Rgba::hex(0xd9943f), 2.5, 0.2f);
  layer.maskBy(body);
  c.drawImage(layer, 0, 0, c.width(), c.height());
  const double s = std::hypot(b.x - a.x, b.y - a.y);
  Path bubbles;
  for (int i = 0; i < 5; ++i) {
    const Pt p = toward({a.x + (b.x - a.x) * (0.15 + 0.18 * i), a.y + (b.y - a.y) * (0.15 + 0.18 * i)}, 0.07);
    bubbles.ellipse(p.x, p.y, s * 0.03, s * 0.012);
  }
  c.fill(bubbles, Rgba::hex(0xf0b865));
  Path pepperoni, spots;
  // By their shares of the two crust corners (the tip takes the rest) and their size.
  const double slices[][3] = {{0.5, 0.2, 0.075}, {0.2, 0.5, 0.075}, {0.25, 0.25, 0.07}, {0.12, 0.12, 0.045}};
  for (const auto& p : slices) {
    const Pt q = at(in, p[0], p[1]);
    pepperoni.circle(q.x, q.y, s * p[2]);
    spots.circle(q.x - s * 0.02, q.y - s * 0.015, s * 0.012).circle(q.x + s * 0.025, q.y + s * 0.02, s * 0.01);
  }
  fillEdged(c, pepperoni, Rgba::hex(0xc62828), 1.5, 0.12f);
  c.fill(spots, Rgba::hex(0x8e1b1b));
  Path basil;
  // Just the first pair is spelled out. The list takes its element type from it, so whichever
  // entry comes first has to keep the std::pair.
  for (const auto& p : {std::pair{0.38, 0.38}, {0.55, 0.12}, {0.12, 0.55}}) {
    const Pt q = at(in, p.first, p.second);
    basil.ellipse(q.x, q.y, s * 0.03, s * 0.018);
  }
  fillEdged(c, basil, Rgba::hex(0x43a047), 1, 0.1f);
}

// A sail: white with red stripes, its mast up its upright side and its boom along its foot.
void sail(Canvas& c, const Corners& t) {
  const Corners in = inset(t, kEdge);
  const Path body = triangle(in);
  fillEdged(c, body, Rgba::hex(0xfafafa), kEdge, 0.06f);
  // The box is that of the triangle already drawn in, so the stripes, mast and boom are measured
  // from the visible body and not from the outline.
  const Box b = boxOf(in);
  const double w = b.x1 - b.x0, h = b.y1 - b.y0;
  Path stripes;
  // The stripes are plain bars across the whole box, starting at 0.3 and 0.62 of its height.
  // Clipping to the body gives them their slanting ends.
  for (double k : {0.3, 0.62}) stripes.rect(b.x0, b.y0 + h * k, w, h * 0.14);
  fillWithin(c, body, stripes, Rgba::hex(0xe53935));
  Path seams;
  for (double k : {0.16, 0.48, 0.82}) seams.line(b.x0, b.y0 + h * k, b.x1, b.y0 + h * k, 1.5);
  fillWithin(c, body, seams, Rgba::hex(0xb0bec5));
  // The mast stands on the side whose two corners share an x, the boom on the one whose corners share a y.
  const bool mastLeft = std::abs(in[0].x - b.x0) < 1 && std::abs(in[2].x - b.x0) < 1;
  const double mastX = mastLeft ? b.x0 : b.x1 - w * 0.08;
  Path mast;
  mast.roundRect(mastX, b.y0, w * 0.08, h, w * 0.03);
  Path boom;
  boom.roundRect(b.x0, b.y1 - h * 0.045, w, h * 0.045, h * 0.02);
  // Mast and boom are straight pieces as long as the box, so they stick out beyond the pointed
  // ends of the sail. They are drawn with their edges on a layer of their own and cut to the body
  // together, the boom over the foot of the mast.
  Canvas spars(c.width(), c.height());
  fillEdged(spars, mast, Rgba::hex(0x8d6e63), 2, 0.15f);
  fillEdged(spars, boom, Rgba::hex(0x8d6e63), 2, 0.15f);
  spars.maskBy(body);
  c.drawImage(spars, 0, 0, c.width(), c.height());
}

// A warning sign: a red triangle with its corners just rounded, yellow inside, and a black "!".
void warningSign(Canvas& c, const Corners& t) {
  const Box b = boxOf(t);
  const double s = std::min(b.x1 - b.x0, b.y1 - b.y0);
  const Path sign = roundedTriangle(inset(t, kEdge), s * 0.012);
  fillEdged(c, sign, Rgba::hex(0xe53935), kEdge, 0.15f);
  // The yellow face is drawn in by 0.12 of the shorter side, while the red sign is drawn in by
  // kEdge, and the difference is the width of the red border.
  const Path face = roundedTriangle(inset(t, s * 0.12), s * 0.035);
  fillEdged(c, face, Rgba::hex(0xffd54f), 2, 0.08f);
  // The mark, on the middle of the face's inscribed circle.
  const Corners in = inset(t, s * 0.12);
  const Pt m = at(in, 1 / 3.0, 1 / 3.0);
  const Box f = boxOf(in);
  const double fh = f.y1 - f.y0;
  Path bar;
  // The bar narrows from 0.09s at the top to 0.05s at the bottom. The circle at its upper end has
  // half the top width as its radius, which rounds the end off, and the second circle is the dot
  // below. Heights follow the face and widths follow s.
  bar.polygon({{m.x - s * 0.045, m.y - fh * 0.3}, {m.x + s * 0.045, m.y - fh * 0.3}, {m.x + s * 0.025, m.y + fh * 0.1},
               {m.x - s * 0.025, m.y + fh * 0.1}});
  bar.circle(m.x, m.y - fh * 0.3, s * 0.045);
  bar.circle(m.x, m.y + fh * 0.22, s * 0.045);
  c.fill(bar, Rgba::hex(0x212121));
}

// The names a recipe can use. Each drawing gives its own meaning to the order of the corners: the
// pizza's tip is the third, and the cheese stands on the side from the first to the third.
const std::map<std::string, ThreeCornered>& threeCorneredThings() {
  static const std::map<std::string, ThreeCornered> things{
      {"cheese", cheese}, {"pizza-slice", pizzaSlice}, {"sail", sail}, {"warning-sign", warningSign}};
  return things;
}

// ---- the recipes

// "thing": a round thing as wide as the picture's shorter side, on its centre.
Canvas roundThing(const Entry& e) {
  // A name that is not in the table gives an empty picture of the right size and no error. In a
  // picture that is not square, the longer direction keeps empty margins at both ends.
  Canvas c(e.width, e.height);
  const auto& all = roundThings();
  const auto it = all.find(e.str("thing"));
  if (it == all.end()) return c;
  const double r = std::min(e.width, e.height) / 2.0;
  it->second(c, e.width / 2.0, e.height / 2.0, r);
  return c;
}

// "thing": an oblong thing filling the picture, in "color" or its own colour.
Canvas oblongThing(const Entry& e) {
  Canvas c(e.width, e.height);
  const auto& all = oblongThings();
  const auto it = all.find(e.str("thing"));
  if (it == all.end()) return c;
  // The box is the whole picture, so the thing is stretched to the picture's proportions. The
  // table's colour is used when the recipe has no "color".
  it->second.first(c, 0, 0, e.width, e.height, e.color("color", Rgba::hex(it->second.second)));
  return c;
}

// "thing": a three-cornered thing through the corners "points", laid as the lessons lay their triangle over
// the picture: the middle of the corners' box on the picture's centre, or "lift" px above it.
Canvas threeCorneredThing(const Entry& e) {
  Canvas c(e.width, e.height);
  const auto& all = threeCorneredThings();
  const auto it = all.find(e.str("thing"));
  // A recipe without points is treated as an empty list, so it gives an empty picture just as an
  // unknown name does. The count is checked before the list is indexed.
  const Json points = e.recipe.value("points", Json::array());
  if (it == all.end() || points.size() != 3) return c;
  Corners t;
  for (size_t i = 0; i < 3; ++i) t[i] = {points[i].at(0).get<double>(), points[i].at(1).get<double>()};
  const Box b = boxOf(t);
  // The triangle is moved but not scaled, so its points must already be in picture pixels. With
  // points (0, 0), (100, 0), (0, 80), a picture of 200 by 200 and a lift of 10, the box's middle
  // (50, 40) moves by 50 and 50 to (100, 90), which is 10 above the centre.
  const double dx = e.width / 2.0 - (b.x0 + b.x1) / 2, dy = e.height / 2.0 - e.num("lift") - (b.y0 + b.y1) / 2;
  for (Pt& p : t) p = {p.x + dx, p.y + dy};
  it->second(c, t);
  return c;
}

// The catalogue's things among them: a red book, an orange and a green candy, standing on the bottom edge.
Canvas itemBook(const Entry& e) {
  Canvas c(e.width, e.height);
  // The same drawing as the lessons' book, so a change to it shows in both; just the colour
  // differs.
  book(c, 0, 0, e.width, e.height, Rgba::hex(0xe53935));
  return c;
}

DrawFn standingRound(const std::string& thing) {
  // The name is captured by copy, because the returned function is kept and runs long after the
  // argument is gone. The lookup uses at, so a name missing from the table throws when the picture
  // is drawn, where roundThing would return an empty picture.
  return [thing](const Entry& e) {
    Canvas c(e.width, e.height);
    const double r = std::min(e.width, e.height) / 2.0;
    // The centre lies one radius above the bottom edge, so that the thing touches it. In a picture
    // of 100 by 140, r is 50 and the centre is at y = 90, which leaves the spare 40 px above the
    // thing.
    roundThings().at(thing)(c, e.width / 2.0, e.height - r, r);
    return c;
  };
}

}  // namespace

// The first three recipes read "thing" from their entry and so serve many pictures each. The three
// items are fixed things that take no more than the picture's size from it.
void registerShapeThings(Registry& r) {
  r.add("round-thing", roundThing, __FILE__);
  r.add("oblong-thing", oblongThing, __FILE__);
  r.add("three-cornered-thing", threeCorneredThing, __FILE__);
  r.add("item-book", itemBook, __FILE__);
  r.add("item-orange", standingRound("orange"), __FILE__);
  r.add("item-candy", standingRound("candy"), __FILE__);
}

}  // namespace gen
