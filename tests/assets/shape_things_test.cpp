// The things that stand for a shape in the shape lessons are that shape: every picture a lesson shows as a
// circle, a rectangle, a square or a triangle is opaque where the ideal shape fitted to it lies and clear
// elsewhere, and it reaches every side of that shape's box, with no transparent margin around it. And none is
// an emoji pasted on a plain backing in the shape, which would pass for the shape while showing a small icon
// of another outline on a tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "assets/generator/manifest.hpp"
#include "scene/shape/choice_shape_object.hpp"
#include "scene/shape/match_shape.hpp"
#include "scene/shape/shape_kit.hpp"
#include "scene/shape/shape_outlines.hpp"
#include "tests/assets/picture.hpp"

namespace {

// A thing a lesson shows for a shape: its picture, the shape, and for a triangle the picture number whose
// corners it has.
struct ShapeThing {
  std::string picture;
  std::string kind;
  int triangle = 0;
};

// The number a learn_<kind>/<n>.png picture carries (0 for any other picture).
int numberOf(const std::string& path) {
  const size_t slash = path.rfind('/'), dot = path.rfind('.');
  if (path.find("images/scene/learn_") != 0 || slash == std::string::npos || dot <= slash + 1) return 0;
  return std::stoi(path.substr(slash + 1, dot - slash - 1));
}

// Every picture any shape lesson shows as a thing of a shape, from the lessons' own tables, once each.
std::vector<ShapeThing> shapeThings() {
  std::map<std::string, ShapeThing> all;
  auto add = [&](const std::string& picture, const std::string& kind, int triangle) {
    auto [it, fresh] = all.emplace(picture, ShapeThing{picture, kind, triangle});
    if (!fresh) {
      EXPECT_EQ(it->second.kind, kind) << picture << " stands for two shapes";
    }
  };
  for (const OutlineMember* m : {&kLearnCircle, &kLearnRectangle, &kLearnSquare, &kLearnTriangle})
    for (int n = 1; n <= m->pictures; ++n)
      add(shapeKit::thingPicture(m->kind, n), m->kind, m->kind == "triangle" ? n : 0);
  for (const std::string& kind : ChoiceShapeObject::kinds())
    for (const ChoiceShapeObject::Row& r : ChoiceShapeObject::rows(kind))
      add(r.image, kind, kind == "triangle" ? numberOf(r.image) : 0);
  for (const MatchShape::ThingRow& r : MatchShape::things())
    add(r.picture, r.kind, r.kind == "triangle" ? r.triangle : 0);
  std::vector<ShapeThing> out;
  for (auto& [path, t] : all) out.push_back(t);
  return out;
}

// The ideal shape fitted to a w x h picture: a circle as wide as the picture's shorter side on its centre, a
// rectangle or a square filling it, a triangle through the corners the lessons lay over the picture (given
// about its centre).
struct Ideal {
  std::string kind;
  double w, h;
  std::vector<engine::Point> corners;

  bool contains(double x, double y) const {
    if (kind == "circle") {
      const double r = std::min(w, h) / 2, dx = x - w / 2, dy = y - h / 2;
      return dx * dx + dy * dy <= r * r;
    }
    if (kind == "triangle") {
      bool neg = false, pos = false;
      for (size_t i = 0; i < 3; ++i) {
        const engine::Point a = corners[i], b = corners[(i + 1) % 3];
        const double cross = (b.x - a.x) * (y - h / 2 - a.y) - (b.y - a.y) * (x - w / 2 - a.x);
        (cross < 0 ? neg : pos) = true;
      }
      return !(neg && pos);
    }
    return true;
  }
  // The shape's box in the picture's pixels, clipped to the picture: x0, y0, x1, y1.
  std::array<double, 4> box() const {
    if (kind == "circle") {
      const double d = std::min(w, h);
      return {(w - d) / 2, (h - d) / 2, (w + d) / 2, (h + d) / 2};
    }
    if (kind == "triangle") {
      std::array<double, 4> b{w, h, 0, 0};
      for (const auto& p : corners) {
        b[0] = std::min(b[0], std::max(0.0, p.x + w / 2));
        b[1] = std::min(b[1], std::max(0.0, p.y + h / 2));
        b[2] = std::max(b[2], std::min(w, p.x + w / 2));
        b[3] = std::max(b[3], std::min(h, p.y + h / 2));
      }
      return b;
    }
    return {0, 0, w, h};
  }
};

// How the picture's opaque pixels (alpha above half) agree with the ideal shape.
struct Fit {
  double iou = 0;                  // intersection over union
  std::array<double, 4> margin{};  // how far the opaque box stops short of the shape's box on each side, or
                                   // runs past it, as a share of the picture's width or height
};

Fit fitOf(const testpics::Picture& p, const Ideal& ideal) {
  long both = 0, either = 0;
  int x0 = p.w, y0 = p.h, x1 = -1, y1 = -1;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const bool opaque = p.alpha(x, y) > 128, inside = ideal.contains(x + 0.5, y + 0.5);
      both += opaque && inside;
      either += opaque || inside;
      if (opaque) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
      }
    }
  Fit f;
  f.iou = either ? static_cast<double>(both) / static_cast<double>(either) : 0;
  const auto b = ideal.box();
  f.margin = {std::abs(x0 - b[0]) / p.w, std::abs(y0 - b[1]) / p.h, std::abs(b[2] - x1) / p.w,
              std::abs(b[3] - y1) / p.h};
  return f;
}

// The agreement a thing must reach: a rounded corner, a knob or the cut of a slice may cost a little of it,
// another outline (an icon standing on its own, a leaf or a wrapper sticking out, a thing that is not the
// shape at all) costs far more.
constexpr double kMinIou = 0.9;
// The largest margin around a thing, or past its shape, on any side.
constexpr double kMaxMargin = 0.03;
// A circle fills only a square picture, and a square is square: their pictures' sides differ by this at most.
constexpr double kMaxSkew = 0.05;

}  // namespace

TEST(ShapeThings, EveryThingThatStandsForAShapeIsThatShapeAndFillsItsBox) {
  const std::vector<ShapeThing> things = shapeThings();
  ASSERT_GT(things.size(), 30u);
  for (const ShapeThing& t : things) {
    SCOPED_TRACE(t.picture + " (" + t.kind + ")");
    const testpics::Picture p = testpics::load(t.picture);
    ASSERT_TRUE(p.ok()) << "not generated";
    Ideal ideal{t.kind, static_cast<double>(p.w), static_cast<double>(p.h), {}};
    if (t.kind == "triangle") {
      // Where the lessons lay the triangle: the middle of its box on the picture's centre, or lifted above it.
      ASSERT_GE(t.triangle, 1);
      const auto& corners = shapeKit::triangleCorners(t.triangle);
      const engine::Point middle = shapeKit::middleOf(corners);
      for (const auto& c : corners) ideal.corners.push_back({c.x - middle.x, c.y - middle.y - shapeKit::triangleLift(t.triangle)});
    }
    if (t.kind == "circle" || t.kind == "square") {
      EXPECT_LE(std::abs(p.w - p.h), kMaxSkew * std::max(p.w, p.h)) << p.w << " x " << p.h << " is not square";
    }
    const Fit f = fitOf(p, ideal);
    EXPECT_GE(f.iou, kMinIou);
    for (int side = 0; side < 4; ++side) {
      EXPECT_LE(f.margin[side], kMaxMargin) << "side " << side << " (left, top, right, bottom)";
    }
  }
}

// The pictures above could be a plain tile cut in the shape with a small emoji of some other outline on it, a
// tile that is the shape while the thing the child sees is not: none is. Each is drawn as the thing itself by a
// recipe of its own, or is the catalogue's emoji of the thing standing alone, on nothing.
TEST(ShapeThings, NoneIsAnEmojiPastedOnABackingOfTheShape) {
  std::vector<std::string> errors;
  std::map<std::string, gen::Entry> made;
  for (gen::Entry& e : gen::loadManifest(VENDARO_MANIFEST_DIR, errors)) made.emplace(e.output, std::move(e));
  for (const std::string& e : errors) ADD_FAILURE() << e;
  for (const ShapeThing& t : shapeThings()) {
    const auto it = made.find(t.picture);
    ASSERT_NE(it, made.end()) << t.picture << " is made by no entry";
    const gen::Entry& e = it->second;
    if (e.has("emoji")) {
      EXPECT_EQ(e.str("draw"), "emoji") << t.picture << " draws its emoji " << e.str("emoji") << " on a "
                                        << e.str("draw") << " backing";
    }
    EXPECT_NE(gen::recipes().find(e.str("draw")), nullptr) << t.picture << " has no recipe";
  }
}
