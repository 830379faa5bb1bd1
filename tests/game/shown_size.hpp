// What a thing shows a child, measured from the pixels of its pictures as the generator drew them, not from the
// boxes the lesson reads: the area of the pixels at least half opaque and the box around them, in stage px. A
// picture under a mask shows only inside the mask's box (the game's masks are solid).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/display.hpp"
#include "engine/mask.hpp"
#include "engine/picture.hpp"
#include "tests/assets/picture.hpp"

namespace shownSize {

struct Shown {
  double area = 0;
  engine::Bounds box = engine::Bounds::empty();
};

// Opaque pixels of a picture file inside a window of its own pixels: their count and the pixel box around them.
struct Counted {
  double count = 0;
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; x1 < x0 when none
};

inline const testpics::Picture& pixelsOf(const std::string& path) {
  static std::map<std::string, testpics::Picture> loaded;
  auto it = loaded.find(path);
  if (it == loaded.end()) it = loaded.emplace(path, testpics::load(path)).first;
  return it->second;
}

inline Counted counted(const std::string& path, int wx0, int wx1, int wy0, int wy1) {
  static std::map<std::tuple<std::string, int, int, int, int>, Counted> known;
  const auto key = std::make_tuple(path, wx0, wx1, wy0, wy1);
  if (auto it = known.find(key); it != known.end()) return it->second;
  const testpics::Picture& pic = pixelsOf(path);
  Counted c{0, pic.w, pic.h, -1, -1};
  for (int y = std::max(0, wy0); y < std::min(pic.h, wy1); ++y)
    for (int x = std::max(0, wx0); x < std::min(pic.w, wx1); ++x) {
      if (pic.alpha(x, y) < 128) continue;
      ++c.count;
      c.x0 = std::min(c.x0, x);
      c.y0 = std::min(c.y0, y);
      c.x1 = std::max(c.x1, x);
      c.y1 = std::max(c.y1, y);
    }
  known.emplace(key, c);
  return c;
}

// Adds what one picture shows to `out`. The picture and everything above it stand unrotated and unmirrored, as
// every thing does until it is touched.
inline void addPicture(const engine::Picture& p, Shown& out) {
  for (const engine::DisplayObject* o = &p; o; o = o->parent()) {
    EXPECT_EQ(o->rotation, 0) << o->name;
    EXPECT_GT(o->xScale, 0) << o->name;
    EXPECT_GT(o->yScale, 0) << o->name;
  }
  const testpics::Picture& pic = pixelsOf(p.path());
  ASSERT_TRUE(pic.ok()) << p.path() << " is not in the generated tree";
  // The picture's own units run over its box; its pixels spread evenly over them.
  const engine::Bounds local = p.localBox();
  const double perX = pic.w / local.width(), perY = pic.h / local.height();
  int wx0 = 0, wx1 = pic.w, wy0 = 0, wy1 = pic.h;
  if (p.mask) {
    const engine::Point c = local.centre();
    const double halfW = p.mask->width() * p.maskScaleX / 2, halfH = p.mask->height() * p.maskScaleY / 2;
    wx0 = int(std::lround((c.x + p.maskX - halfW - local.xMin) * perX));
    wx1 = int(std::lround((c.x + p.maskX + halfW - local.xMin) * perX));
    wy0 = int(std::lround((c.y + p.maskY - halfH - local.yMin) * perY));
    wy1 = int(std::lround((c.y + p.maskY + halfH - local.yMin) * perY));
  }
  const Counted c = counted(p.path(), wx0, wx1, wy0, wy1);
  if (c.x1 < c.x0) return;
  const engine::Bounds screen = p.screenBounds();
  const double sx = screen.width() / pic.w, sy = screen.height() / pic.h;
  out.area += c.count * sx * sy;
  out.box = out.box.united({screen.xMin + c.x0 * sx, screen.yMin + c.y0 * sy, screen.xMin + (c.x1 + 1) * sx,
                            screen.yMin + (c.y1 + 1) * sy});
}

// What the object and everything in it show; overlapping pictures count twice (the things measured here are
// one picture each, or pictures laid end to end).
inline Shown shown(const engine::DisplayObject& o) {
  Shown out;
  if (!o.visible) return out;
  if (const auto* p = dynamic_cast<const engine::Picture*>(&o)) {
    addPicture(*p, out);
  } else if (const auto* g = dynamic_cast<const engine::Group*>(&o)) {
    for (const auto& child : g->children()) {
      const Shown s = shown(*child);
      out.area += s.area;
      out.box = out.box.united(s.box);
    }
  }
  return out;
}

}  // namespace shownSize
