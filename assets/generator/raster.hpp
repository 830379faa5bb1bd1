// A small anti-aliased software rasteriser for the generated pictures.
//
// Index: Rgba · Paint · Path (polygons, curves, strokes) · Canvas (fill, images, effects, saving).
//
// Shapes are filled by the signed area each edge sweeps per pixel, which gives exact coverage along edges.
// Sub-paths add up by winding: two pieces drawn the same way round merge, a piece drawn the other way round
// inside another cuts a hole. Path helpers always wind solid pieces the same way; holes say so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

// A straight (not premultiplied) colour, channels 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
  // From a 0xRRGGBB value.
  static Rgba hex(uint32_t rgb, float alpha = 1);
  // Mixed with o by t (0 keeps this).
  Rgba mix(const Rgba& o, float t) const;
  // Lighter (t > 0, towards white) or darker (t < 0, towards black).
  Rgba shade(float t) const;
  Rgba withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

struct Pt {
  double x = 0, y = 0;
};

// How a filled shape is coloured: one colour, or a gradient between two colours.
struct Paint {
  enum class Kind { solid, linear, radial } kind = Kind::solid;
  Rgba c0, c1;
  Pt p0, p1;        // linear: from p0 (c0) to p1 (c1)
  double radius = 0;  // radial: centre p0, c0 at the centre and c1 at the radius

  Paint() = default;
  Paint(const Rgba& c) : c0(c), c1(c) {}  // NOLINT: a colour paints solid
  static Paint linear(Pt from, Rgba a, Pt to, Rgba b);
  static Paint radial(Pt centre, double radius, Rgba inner, Rgba outer);
  Rgba at(double x, double y) const;
};

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Xform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Pt apply(Pt p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Xform then(const Xform& o) const;  // this first, then o
  static Xform translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Xform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Degrees, clockwise on the y-down picture, about (cx, cy).
  static Xform rotate(double degrees, double cx = 0, double cy = 0);
};

// A set of closed polygons.
class Path {
 public:
  std::vector<std::vector<Pt>> polys;

  Path& moveTo(double x, double y);
  Path& lineTo(double x, double y);
  Path& quadTo(double cx, double cy, double x, double y);
  Path& cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);

  // Solid pieces, all wound the same way.
  Path& rect(double x, double y, double w, double h);
  Path& roundRect(double x, double y, double w, double h, double r);
  Path& ellipse(double cx, double cy, double rx, double ry);
  Path& circle(double cx, double cy, double r) { return ellipse(cx, cy, r, r); }
  Path& polygon(const std::vector<Pt>& pts);
  // A regular star or polygon of n points (inner == outer gives a polygon); the first point straight up.
  Path& star(double cx, double cy, int n, double outer, double inner, double turnDegrees = 0);
  // A thick line along the points, with round joins and ends.
  Path& stroke(const std::vector<Pt>& pts, double width, bool closed = false);
  Path& line(double x0, double y0, double x1, double y1, double width) { return stroke({{x0, y0}, {x1, y1}}, width); }
  // A thick arc of a circle, angles in degrees clockwise from 3 o'clock.
  Path& arc(double cx, double cy, double r, double fromDeg, double toDeg, double width);
  // A pie slice, angles as for arc.
  Path& pie(double cx, double cy, double r, double fromDeg, double toDeg);
  // A heart centred on (cx, cy), w wide.
  Path& heart(double cx, double cy, double w);
  // The holes of these pieces: reverse their winding, then add them after the solid piece they cut.
  Path& asHoles();
  // Appends the other path's pieces.
  Path& add(const Path& o);

  Path transformed(const Xform& m) const;
  // The points along a circle, for outlines built by hand.
  static std::vector<Pt> ellipsePoints(double cx, double cy, double rx, double ry, int n = 0);

 private:
  void closeOpen();
  bool open_ = false;
};

// A picture being drawn: premultiplied RGBA floats.
// Gives fully transparent pixels of an RGBA8 picture the colour of their nearest coloured neighbours.
void bleedIntoTransparent(std::vector<uint8_t>& rgba, int w, int h);

class Canvas {
 public:
  Canvas() = default;
  Canvas(int w, int h);
  int width() const { return w_; }
  int height() const { return h_; }
  bool empty() const { return w_ == 0 || h_ == 0; }

  // Fills the path with the paint at the given opacity.
  void fill(const Path& path, const Paint& paint, float opacity = 1);
  // The same shape drawn twice: an outline colour grown by `outline` px, then the paint.
  void fillOutlined(const Path& path, const Paint& paint, const Rgba& outlineColor, double outline);
  // Paints everything: a background.
  void clear(const Rgba& c);

  // Draws src scaled into the box (x, y, w, h), filtered, at an opacity.
  void drawImage(const Canvas& src, double x, double y, double w, double h, float opacity = 1);
  // Draws src through a transform of its pixel space (rotation allowed), bilinear.
  void drawImageXform(const Canvas& src, const Xform& m, float opacity = 1);
  // Draws src scaled to fit in the box, aspect kept; alignX/alignY 0..1 place it (0.5 centres).
  void drawImageFit(const Canvas& src, double x, double y, double w, double h, double alignX = 0.5,
                    double alignY = 0.5, float opacity = 1);

  // The box of pixels with alpha above the threshold; x0 > x1 when none.
  struct Box {
    int x0, y0, x1, y1;
    int w() const { return x1 - x0 + 1; }
    int h() const { return y1 - y0 + 1; }
  };
  Box opaqueBox(float threshold = 0.03f) const;
  Canvas crop(const Box& b) const;
  // A copy resampled to w x h.
  Canvas resized(int w, int h) const;
  // Every pixel's colour replaced by c, alpha kept (a silhouette).
  Canvas silhouette(const Rgba& c) const;
  // Multiplies every channel by the colour (a tint), keeping alpha.
  void tint(const Rgba& c);
  // Turns every coloured pixel to the colour's hue and saturation, and their mean lightness to the colour's,
  // each pixel's shading kept around it at half its depth; greys, white and black stay. A thing drawn in one
  // colour made to read as another, as that colour.
  void recolour(const Rgba& c);
  // Keeps only what lies where the other picture (of the same size) is opaque: every channel times its
  // alpha times strength. With a path: only what lies inside the path.
  void maskBy(const Canvas& mask, float strength = 1);
  void maskBy(const Path& shape, float strength = 1);
  // A soft blurred copy (box blur, radius px, three passes).
  Canvas blurred(int radius) const;

  // Premultiplied pixel access.
  const float* px(int x, int y) const { return &data_[(static_cast<size_t>(y) * w_ + x) * 4]; }
  float* px(int x, int y) { return &data_[(static_cast<size_t>(y) * w_ + x) * 4]; }
  // The straight colour at a pixel.
  Rgba at(int x, int y) const;
  // Composites one premultiplied colour over a pixel.
  void blendPixel(int x, int y, float r, float g, float b, float a);

  // 8-bit straight RGBA, row by row.
  std::vector<uint8_t> toRgba8() const;
  static Canvas fromRgba8(const uint8_t* rgba, int w, int h, int pitch);
  // Writes a PNG (or a JPEG when the path ends in ".jpg"); false on failure.
  bool save(const std::string& path) const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<float> data_;
};

}  // namespace gen
