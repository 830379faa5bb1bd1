// Letters and numerals: sticker-style glyphs in the game's rounded hand.
//
// Word letters (vocabulary sets) are cut so that words can be set from their pictures alone: every picture's
// bottom edge is the base line plus a fixed allowance, and a letter with a descender reaches further down by
// its drop, so standing it "drop" lower than a capital puts both on one base line. Widths follow each letter.
// Big capitals and counting-hint numerals are white with a grey edge, because the game tints them.
#include <algorithm>
#include <cmath>
#include <map>

#include "assets/generator/art.hpp"
#include "assets/generator/text.hpp"

namespace gen {
namespace {

const std::vector<Rgba>& lively() {
  static const std::vector<Rgba> colours = {Rgba::hex(0xe53935), Rgba::hex(0xfb8c00), Rgba::hex(0xfbc02d),
                                            Rgba::hex(0x43a047), Rgba::hex(0x1e88e5), Rgba::hex(0x8e24aa),
                                            Rgba::hex(0xd81b60), Rgba::hex(0x00acc1)};
  return colours;
}

// A colour that belongs to a character, the same wherever it is drawn.
Rgba colourOf(const std::string& s) {
  unsigned k = 0;
  for (unsigned char c : s) k = k * 31 + c;
  return lively()[k % lively().size()];
}

// Fill, a ring around it and an edge around the ring, set on one base line.
struct Sticker {
  Canvas picture;
  int baseline = 0;
  int outline = 0;  // ring + edge, in px
};

Sticker sticker(const std::string& text, int px, const Rgba& fill, const Rgba& ring, int ringPx, const Rgba& edge,
                int edgePx) {
  int total = ringPx + edgePx;
  TextLine outer = renderLine(text, Font::rounded, px, edge, total);
  Sticker s;
  s.picture = outer.picture;
  s.baseline = outer.baseline;
  s.outline = total;
  if (s.picture.empty()) return s;
  if (ringPx > 0) {
    TextLine mid = renderLine(text, Font::rounded, px, ring, ringPx);
    s.picture.drawImage(mid.picture, total - ringPx, total - ringPx, mid.picture.width(), mid.picture.height());
  }
  TextLine inner = renderLine(text, Font::rounded, px, fill, 0);
  // A soft highlight on the upper half of the fill.
  Canvas lit = inner.picture;
  for (int y = 0; y < lit.height(); ++y) {
    float t = 1.f - static_cast<float>(y) / std::max(1, inner.baseline);
    if (t <= 0) continue;
    for (int x = 0; x < lit.width(); ++x) {
      float* p = lit.px(x, y);
      float a = p[3] * 0.22f * t;
      p[0] += (p[3] - p[0]) * a;
      p[1] += (p[3] - p[1]) * a;
      p[2] += (p[3] - p[2]) * a;
    }
  }
  s.picture.drawImage(lit, total, total, lit.width(), lit.height());
  return s;
}

// Cuts a sticker to its ink across, and from its top to the base line plus `below` down.
Canvas cutToBaseline(const Sticker& s, int below) {
  Canvas::Box ink = s.picture.opaqueBox(0.02f);
  if (ink.x1 < ink.x0) return {};
  Canvas::Box cut{ink.x0 - 2, ink.y0, ink.x1 + 2, s.baseline + below - 1};
  return s.picture.crop(cut);
}

// Word letters: "letter" (a..z or "-"), "capital" for the first glyph of a word; "set" large or small.
Canvas wordLetter(const Entry& e) {
  bool small = e.str("set") == "small";
  std::string letter = e.str("letter");
  bool capital = e.flag("capital");
  std::string text = letter;
  if (capital) std::transform(text.begin(), text.end(), text.begin(), ::toupper);
  int px = small ? 64 : 160;
  int ring = small ? 3 : 7, edge = small ? 2 : 3;
  Sticker s = sticker(text, px, colourOf(letter), Rgba::hex(0xffffff), ring, Rgba::hex(0x3a2f4a), edge);
  double drop = 0;
  if (!capital && e.recipe.contains("drops") && e.recipe["drops"].contains(letter))
    drop = e.recipe["drops"][letter].get<double>();
  // The allowance below the base line: round letters dip a little, and the ring and edge go round them.
  int allowance = (small ? 2 : 3) + s.outline;
  return cutToBaseline(s, allowance + static_cast<int>(std::lround(drop)));
}

// A character fitted into the picture (numerals, key labels): centred, sticker or tintable white.
Canvas fittedGlyph(const Entry& e) {
  std::string text = e.str("text");
  bool white = e.flag("tintable");
  double w = e.width, h = e.height;
  int ring = static_cast<int>(e.num("ring", std::round(h / 28))), edge = static_cast<int>(e.num("edge", std::round(h / 60) + 1));
  Rgba fill = white ? Rgba::hex(0xffffff) : (e.has("color") ? e.color("color") : colourOf(text));
  Rgba ringColour = Rgba::hex(0xffffff);
  Rgba edgeColour = white ? Rgba::hex(0x8a8a8a) : Rgba::hex(0x3a2f4a);
  if (white) ring = 0, edge = std::max(edge, static_cast<int>(h / 40));
  Sticker s = sticker(text, static_cast<int>(h * 1.25), fill, ringColour, ring, edgeColour, edge);
  Canvas::Box ink = s.picture.opaqueBox(0.02f);
  Canvas glyph = s.picture.crop(ink);
  Canvas c(e.width, e.height);
  if (glyph.empty()) return c;
  double margin = e.num("margin", 0.04);
  double bw = w * (1 - 2 * margin), bh = h * (1 - 2 * margin);
  double k = std::min(bw / glyph.width(), bh / glyph.height());
  // Wide numerals ("10") may be squeezed across rather than shrunk.
  double kx = k, ky = k;
  if (e.flag("squeeze") && glyph.width() * (bh / glyph.height()) > bw) ky = bh / glyph.height(), kx = bw / glyph.width();
  double gw = glyph.width() * kx, gh = glyph.height() * ky;
  c.drawImage(glyph, (w - gw) / 2, (h - gh) / 2, gw, gh);
  return c;
}

// The big capitals of the letter lessons: white (the game tints them) with a grey edge, "height" px high and
// at most "maxWidth" wide.
Canvas bigCapital(const Entry& e) {
  std::string text = e.str("letter");
  double height = e.height > 0 ? e.height : e.num("height", 250);
  double maxW = e.num("maxWidth", 180);
  Sticker s = sticker(text, 340, Rgba::hex(0xffffff), Rgba::hex(0xffffff), 0, Rgba::hex(0x8f8f8f), 10);
  Canvas glyph = s.picture.crop(s.picture.opaqueBox(0.02f));
  if (glyph.empty()) return {};
  double k = height / glyph.height();
  int w = static_cast<int>(std::lround(std::min(maxW, glyph.width() * k)));
  return glyph.resized(w, static_cast<int>(height));
}

// A key of the name-entry keyboard: its letter on a transparent ground, "size" wide and high.
Canvas keyLabel(const Entry& e) {
  Canvas c(e.width, e.height);
  std::string text = e.str("text");
  if (text == "back") {
    Path arrow;
    double w = e.width, h = e.height;
    arrow.polygon({{w * 0.08, h * 0.5}, {w * 0.4, h * 0.18}, {w * 0.4, h * 0.36}, {w * 0.92, h * 0.36},
                   {w * 0.92, h * 0.64}, {w * 0.4, h * 0.64}, {w * 0.4, h * 0.82}});
    fillEdged(c, arrow, Rgba::hex(0xe53935), 2);
    return c;
  }
  drawLabel(c, text, e.width / 2.0, e.height / 2.0, e.width, e.height * 0.9, Rgba::hex(0x3a2f4a), Font::rounded);
  return c;
}

}  // namespace

void registerGlyphs(Registry& r) {
  r.add("word-letter", wordLetter, __FILE__);
  r.add("glyph", fittedGlyph, __FILE__);
  r.add("big-capital", bigCapital, __FILE__);
  r.add("key-label", keyLabel, __FILE__);
}

}  // namespace gen
