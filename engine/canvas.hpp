// What display objects draw on: a small interface the renderer implements, so the display tree knows
// nothing of SDL. Every coordinate here is in stage units (the 800 x 480 content).
#pragma once

#include <memory>
#include <span>

#include "engine/geometry.hpp"

namespace engine {

class Image;
class MaskImage;

// Four corners in stage units, in the order top-left, top-right, bottom-right, bottom-left of the source.
struct Quad {
  Point p[4];
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Draws the pixel rectangle src of img onto dst, its colours multiplied by tint, faded by alpha.
  virtual void drawImage(const std::shared_ptr<const Image>& img, const Bounds& src, const Quad& dst, Color tint,
                         double alpha) = 0;
  // Fills triangles, three points each, with one colour faded by alpha.
  virtual void fillTriangles(std::span<const Point> points, Color color, double alpha) = 0;

  // What follows, up to the matching endMask, is drawn on a layer of its own...
  virtual void beginMask() = 0;
  // ...which the mask's luminance then clips; maskToStage maps the mask's pixels to the stage. Everything
  // outside the mask picture is hidden.
  virtual void endMask(const MaskImage& mask, const Affine& maskToStage) = 0;
};

// The quad of a local rectangle under a transform.
inline Quad quadOf(const Affine& m, const Bounds& r) {
  return {{m.apply({r.xMin, r.yMin}), m.apply({r.xMax, r.yMin}), m.apply({r.xMax, r.yMax}), m.apply({r.xMin, r.yMax})}};
}

}  // namespace engine
