#include "scene/size/length_thing.hpp"

#include <algorithm>
#include <cmath>

#include "class/lesson/backing.hpp"
#include "class/classFunction/names.hpp"
#include "engine/mask.hpp"
#include "class/lesson/draw.hpp"
#include "engine/picture.hpp"
#include "engine/random.hpp"

namespace lengthThing {

namespace {

constexpr double kLeftEnd = 100;
const std::string kFolder = "images/scene/length/";

// A picture with its top-left corner (or, with right, its top-right corner) at (x, 0) of the group.
std::shared_ptr<engine::Picture> atTop(engine::Group& g, const std::string& path, double x, bool right = false) {
  auto p = engine::newImage(&g, path);
  p->anchorX = right ? 1 : 0;
  p->anchorY = 0;
  p->x = x;
  p->y = 0;
  return p;
}

void ruler(engine::Group& g, double length) {
  auto p = atTop(g, kFolder + "ruler.png", 0);
  p->name = "ruler";
  p->setMask(engine::newMask(kFolder + "ruler_mask.png"));
  // The mask, as long as the ruler and centred on it, squeezed to the length and moved left by what it lost
  // on each side: its left edge stays on the ruler's left end.
  p->maskScaleX = length / kRulerLength;
  p->maskX = -(kRulerLength - length) / 2;
}

void pencil(engine::Group& g, double length) {
  const engine::Color colour = classFunction::getMaterialColor();
  atTop(g, kFolder + "pencil2a.png", length, true)->name = "wood";
  auto body = atTop(g, kFolder + "pencil1.png", 0);
  body->name = "body";
  body->xScale = (length - kPencilPoint) / kPencilBody;
  body->setFillColor(colour);
  auto lead = atTop(g, kFolder + "pencil2b.png", length, true);
  lead->name = "lead";
  lead->setFillColor(colour);
}

}  // namespace

std::string kindName(Kind k) {
  switch (k) {
    case Kind::ruler: return "ruler";
    case Kind::pencil: return "pencil";
    case Kind::bread: return "bread";
    case Kind::crayon: return "crayon";
    case Kind::eraser: return "eraser";
  }
  return "ruler";
}

std::string category(Kind k) { return k == Kind::bread ? "foods" : "schools"; }

bool drawnToLength(Kind k) { return k == Kind::ruler || k == Kind::pencil; }

namespace {

std::string picturePath(Kind kind, double size) {
  return "images/scene/compare/" + kindName(kind) + std::to_string(int(size)) + ".png";
}

}  // namespace

double shownLength(Kind kind, double size) {
  if (drawnToLength(kind)) return size;
  const auto c = engine::pictureCoverage(picturePath(kind, size));
  if (!c) return 0;
  return (c->box.isEmpty() ? 0 : c->box.width()) * kPictureScale;
}

std::shared_ptr<engine::Group> build(Kind kind, double size) {
  auto g = engine::newGroup();
  g->name = kindName(kind);
  if (kind == Kind::ruler) {
    ruler(*g, size);
  } else if (kind == Kind::pencil) {
    pencil(*g, size);
  } else {
    auto p = atTop(*g, picturePath(kind, size), 0);
    p->setScale(kPictureScale);
  }
  g->centreOnContent();
  return g;
}

PairDraw drawPair(const PairRule& rule) {
  PairDraw d;
  const double length = 10.0 * double(engine::random(rule.lengthFrom, rule.lengthTo));
  std::vector<Kind> kinds = rule.kinds;
  d.first = lessonDraw::takeRandom(kinds);
  d.second = rule.twoKinds ? lessonDraw::takeRandom(kinds) : d.first;
  d.firstSize = drawnToLength(d.first) ? length : 2;
  d.secondSize = drawnToLength(d.second) ? length - 10.0 * double(engine::random(rule.shorterFrom, rule.shorterTo)) : 1;
  // A ruler or a pencil beside a picture of another kind: the one drawn to a length moves, in steps of 10,
  // until the first is plainly the longer.
  if (drawnToLength(d.first) && !drawnToLength(d.second))
    d.firstSize = std::max(d.firstSize, 10 * std::ceil(kClearlyLonger * shownLength(d.second, 1) / 10 - 1e-9));
  if (!drawnToLength(d.first) && drawnToLength(d.second))
    d.secondSize = std::min(d.secondSize, 10 * std::floor(shownLength(d.first, 2) / kClearlyLonger / 10 + 1e-9));
  if (rule.rowsDrawn && engine::random(1, 2) == 2) std::swap(d.firstRow, d.secondRow);
  return d;
}

std::vector<Thing> lay(engine::Group& content, const PairDraw& draw) {
  std::vector<Thing> things(2);
  const Kind kinds[] = {draw.first, draw.second};
  const double sizes[] = {draw.firstSize, draw.secondSize};
  const double rows[] = {draw.firstRow, draw.secondRow};
  for (size_t i = 0; i < 2; ++i) {
    Thing& t = things[i];
    t.kind = kinds[i];
    t.size = sizes[i];
    t.learn = i == 0 ? "longer" : "shorter";
    t.name = kindName(t.kind);
    t.cate = category(t.kind);
    t.group = build(t.kind, t.size);
    content.add(t.group);
    t.group->x = kLeftEnd + t.group->width() / 2;
    t.group->y = rows[i];
    t.group->setAlpha(0);
    lessonKit::backThing(t.group);
  }
  return things;
}

}  // namespace lengthThing
