#include "tests/game/lesson_sight.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "class/classAutoRun.hpp"
#include "class/classLayerButton.hpp"
#include "class/init.hpp"
#include "engine/mask.hpp"
#include "engine/picture.hpp"

namespace lessonSight {
namespace {

constexpr engine::Bounds kScreen{0, 0, 800, 480};
// Rounding of the layouts' halves and aspect factors.
constexpr double kSlack = 0.5;

bool inside(const engine::Bounds& b, const engine::Bounds& outer) {
  return b.xMin >= outer.xMin - kSlack && b.yMin >= outer.yMin - kSlack && b.xMax <= outer.xMax + kSlack &&
         b.yMax <= outer.yMax + kSlack;
}

engine::Bounds clip(const engine::Bounds& b, const engine::Bounds& to) {
  return {std::max(b.xMin, to.xMin), std::max(b.yMin, to.yMin), std::min(b.xMax, to.xMax),
          std::min(b.yMax, to.yMax)};
}

bool overlaps(const engine::Bounds& a, const engine::Bounds& b) {
  engine::Bounds c = clip(a, b);
  return c.width() > kSlack && c.height() > kSlack;
}

bool within(const engine::DisplayObject* o, const engine::DisplayObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// A leaf that draws something where it stands (a transparent filler of a touch area draws nothing).
bool drawsPixels(const engine::DisplayObject& o) {
  switch (o.kind()) {
    case engine::Kind::group: return false;
    case engine::Kind::picture: return static_cast<const engine::Picture&>(o).path() != INIT.imgEmpty;
    case engine::Kind::rect:
    case engine::Kind::circle:
    case engine::Kind::polygon: return o.fill.a > 0;
    default: return true;
  }
}

// A leaf's box on the screen, cut to every mask on the way up.
engine::Bounds maskedBox(const engine::DisplayObject& o) {
  engine::Bounds b = o.screenBounds();
  for (const engine::DisplayObject* m = &o; m; m = m->parent()) {
    if (!m->mask || !m->mask->loaded()) continue;
    b = clip(b, maskToStage(*m).map({0, 0, double(m->mask->width()), double(m->mask->height())}));
  }
  return b;
}

void unionOfLeaves(const engine::DisplayObject& o, engine::Bounds& out) {
  if (!o.visible) return;
  if (o.isGroup()) {
    for (const auto& c : static_cast<const engine::Group&>(o).children()) unionOfLeaves(*c, out);
  } else if (drawsPixels(o)) {
    out = out.united(maskedBox(o));
  }
}

// The part of the object the child can see, whether shown yet or not: the boxes of the leaves that draw,
// each cut to its masks.
engine::Bounds seenBox(const engine::DisplayObject& o) {
  engine::Bounds b = engine::Bounds::empty();
  unionOfLeaves(o, b);
  return b.isEmpty() ? o.screenBounds() : b;
}

// A leaf the child sees now: shown, not see-through, and drawing something.
bool seen(const engine::DisplayObject& o) {
  return drawsPixels(o) && o.effectivelyVisible() && o.effectiveAlpha() > 0;
}

// The stage in drawing order: each object's place, and the last place inside its subtree.
class PaintOrder {
 public:
  explicit PaintOrder(const engine::Group& stage) { walk(stage); }
  size_t first(const engine::DisplayObject& o) const { return at(o).first; }
  size_t last(const engine::DisplayObject& o) const { return at(o).second; }
  // The seen leaves of o's subtree drawn after the whole of `under`.
  std::vector<engine::Bounds> leavesOver(const engine::DisplayObject& o, const engine::DisplayObject& under) const {
    std::vector<engine::Bounds> out;
    const size_t after = last(under);
    collect(o, after, out);
    return out;
  }

 private:
  std::pair<size_t, size_t> at(const engine::DisplayObject& o) const {
    auto it = places_.find(&o);
    return it == places_.end() ? std::pair<size_t, size_t>{0, 0} : it->second;
  }
  void walk(const engine::DisplayObject& o) {
    const size_t mine = next_++;
    if (o.isGroup())
      for (const auto& c : static_cast<const engine::Group&>(o).children()) walk(*c);
    places_[&o] = {mine, next_ - 1};
  }
  void collect(const engine::DisplayObject& o, size_t after, std::vector<engine::Bounds>& out) const {
    if (!o.visible) return;
    if (o.isGroup()) {
      for (const auto& c : static_cast<const engine::Group&>(o).children()) collect(*c, after, out);
    } else if (first(o) > after && seen(o)) {
      out.push_back(maskedBox(o));
    }
  }

  size_t next_ = 0;
  std::unordered_map<const engine::DisplayObject*, std::pair<size_t, size_t>> places_;
};

struct Target {
  std::shared_ptr<engine::DisplayObject> object;
  engine::Point at;  // where the child's finger comes down
  std::string role;
};

// What must be seen of the object: all of it, or of a picture hanging on strings the part below them.
engine::Bounds frameOf(const engine::DisplayObject& o, const LessonFrame::Sight& sight) {
  engine::Bounds b = seenBox(o);
  for (const auto& [hung, strings] : sight.hanging)
    if (hung.get() == &o) b.yMin += b.height() * strings;
  return b;
}

std::vector<Target> targetsOf(const LessonFrame& lesson, const LessonFrame::Sight& sight) {
  std::vector<Target> out;
  auto fromMove = [&](const std::optional<Move>& m, const char* role) {
    if (!m || !m->object) return;
    engine::Point p = m->path.empty() ? frameOf(*m->object, sight).centre() : m->path.front();
    out.push_back({m->object, p, role});
  };
  fromMove(lesson.nextMove(), "right move");
  fromMove(lesson.wrongMove(), "wrong move");
  for (const auto& o : lesson.sideTaps())
    if (o) out.push_back({o, frameOf(*o, sight).centre(), "side tap"});
  return out;
}

std::optional<engine::Bounds> barBox(const LessonFrame& lesson) {
  if (!lesson.bar || !lesson.bar->bg || !lesson.bar->effectivelyVisible()) return std::nullopt;
  return lesson.bar->bg->screenBounds();
}

}  // namespace

engine::Affine maskToStage(const engine::DisplayObject& m) {
  const engine::Point centre = m.isGroup() ? engine::Point{} : m.localBox().centre();
  return m.stageTransform() * engine::Affine::translate(centre.x + m.maskX, centre.y + m.maskY) *
         engine::Affine::rotate(m.maskRotation) * engine::Affine::scale(m.maskScaleX, m.maskScaleY) *
         engine::Affine::translate(-m.mask->width() / 2.0, -m.mask->height() / 2.0);
}

std::string box(const engine::Bounds& b) {
  char s[96];
  std::snprintf(s, sizeof s, "(%.0f, %.0f)-(%.0f, %.0f)", b.xMin, b.yMin, b.xMax, b.yMax);
  return s;
}

std::string describe(const engine::DisplayObject* o) {
  if (!o) return "nothing";
  std::string d = o->name.empty() ? engine::kindName(o->kind()) : o->name;
  if (o->kind() == engine::Kind::picture) d += " " + static_cast<const engine::Picture*>(o)->path();
  return d;
}

// The object a touch at p reaches first. The idle timer's layer over the whole screen only watches touches
// and lets every one pass, so it is looked through.
std::shared_ptr<engine::DisplayObject> reached(const engine::Runtime& rt, engine::Point p) {
  const bool watching = INIT.layerAutoRun && INIT.layerAutoRun->visible;
  if (watching) INIT.layerAutoRun->visible = false;
  auto hit = rt.hitTest(p.x, p.y);
  if (watching) INIT.layerAutoRun->visible = true;
  return hit;
}

double coveredShare(const engine::Bounds& b, const std::vector<engine::Bounds>& covers) {
  const double area = b.width() * b.height();
  if (area <= 0) return 0;
  std::vector<engine::Bounds> parts;
  std::vector<double> xs{b.xMin, b.xMax}, ys{b.yMin, b.yMax};
  for (const auto& c : covers) {
    engine::Bounds k = clip(c, b);
    if (k.width() <= 0 || k.height() <= 0) continue;
    parts.push_back(k);
    xs.insert(xs.end(), {k.xMin, k.xMax});
    ys.insert(ys.end(), {k.yMin, k.yMax});
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  double hidden = 0;
  for (size_t i = 0; i + 1 < xs.size(); ++i)
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
      const engine::Point mid{(xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2};
      for (const auto& k : parts)
        if (mid.x > k.xMin && mid.x < k.xMax && mid.y > k.yMin && mid.y < k.yMax) {
          hidden += (xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]);
          break;
        }
    }
  return hidden / area;
}

std::vector<std::string> checkTargets(const engine::Runtime& rt, const LessonFrame& lesson) {
  std::vector<std::string> problems;
  const LessonFrame::Sight sight = lesson.sight();
  const auto targets = targetsOf(lesson, sight);
  auto reaches = [&](engine::Point p, const engine::DisplayObject& o) {
    auto hit = reached(rt, p);
    return hit && (within(hit.get(), &o) || within(&o, hit.get()));
  };
  for (const auto& t : targets) {
    const std::string who = t.role + " " + describe(t.object.get());
    const engine::Bounds b = frameOf(*t.object, sight);
    if (!t.object->effectivelyVisible() || t.object->effectiveAlpha() <= 0) problems.push_back(who + " is not shown");
    if (!inside(b, kScreen)) problems.push_back(who + " at " + box(b) + " is cut by the screen's edge");
    if (reaches(t.at, *t.object)) continue;
    // A board or a table that says its name may hold the lesson's other targets or the things it shows, one of
    // them at its centre: the child reaches it around them.
    auto hit = reached(rt, t.at);
    std::vector<std::shared_ptr<engine::DisplayObject>> others = sight.shown;
    for (const auto& other : targets) others.push_back(other.object);
    bool holdsTheHit = false;
    for (const auto& other : others)
      holdsTheHit |= hit && other.get() != t.object.get() && within(hit.get(), other.get()) &&
                     inside(seenBox(*other), b);
    bool around = false;
    for (int i = 1; holdsTheHit && !around && i < 8; ++i)
      for (int j = 1; !around && j < 8; ++j)
        around = reaches({b.xMin + b.width() * i / 8, b.yMin + b.height() * j / 8}, *t.object);
    if (!around) problems.push_back(who + " at " + box(b) + ": a touch at its centre reaches " + describe(hit.get()));
  }
  return problems;
}

std::vector<std::string> checkSight(const engine::Runtime& rt, const LessonFrame& lesson) {
  std::vector<std::string> problems;
  const LessonFrame::Sight sight = lesson.sight();
  const PaintOrder order(rt.stage());
  const auto bar = barBox(lesson);

  // What may lie over a copy: the answers, their plates and the shown things, and the other copies. (The
  // mascot's pictures are boxes far larger than their figures: taps on them are checked above.)
  std::vector<std::shared_ptr<engine::DisplayObject>> over;
  for (const auto& t : targetsOf(lesson, sight)) over.push_back(t.object);
  over.insert(over.end(), sight.shown.begin(), sight.shown.end());
  over.insert(over.end(), sight.counted.begin(), sight.counted.end());
  for (const auto& h : sight.hanging) over.push_back(h.first);
  over.insert(over.end(), sight.plates.begin(), sight.plates.end());

  for (size_t i = 0; i < sight.counted.size(); ++i) {
    const auto& copy = sight.counted[i];
    const std::string who = "counted copy " + std::to_string(i + 1) + " " + describe(copy.get());
    const engine::Bounds b = seenBox(*copy);
    if (!inside(b, kScreen)) problems.push_back(who + " at " + box(b) + " is cut by the screen's edge");
    std::vector<engine::Bounds> covers;
    if (bar) covers.push_back(*bar);
    for (const auto& o : over) {
      if (o == copy || within(copy.get(), o.get())) continue;
      auto leaves = order.leavesOver(*o, *copy);
      covers.insert(covers.end(), leaves.begin(), leaves.end());
    }
    const double hidden = coveredShare(b, covers);
    if (hidden > 1 - kCountedVisible) {
      char s[64];
      std::snprintf(s, sizeof s, " is %.0f%% covered", hidden * 100);
      problems.push_back(who + " at " + box(b) + s);
    }
  }
  std::vector<std::shared_ptr<engine::DisplayObject>> shown = sight.shown;
  for (const auto& h : sight.hanging) shown.push_back(h.first);
  for (const auto& o : shown) {
    const std::string who = "shown " + describe(o.get());
    const engine::Bounds b = frameOf(*o, sight);
    if (!inside(b, kScreen)) problems.push_back(who + " at " + box(b) + " is cut by the screen's edge");
    if (bar && overlaps(b, *bar)) problems.push_back(who + " at " + box(b) + " lies under the question bar");
  }
  const auto hints = checkHints(lesson);
  problems.insert(problems.end(), hints.begin(), hints.end());
  return problems;
}

namespace {

// The gap between two boxes, 0 where they touch or overlap.
double gapBetween(const engine::Bounds& a, const engine::Bounds& b) {
  const double dx = std::max({0.0, a.xMin - b.xMax, b.xMin - a.xMax});
  const double dy = std::max({0.0, a.yMin - b.yMax, b.yMin - a.yMax});
  return std::hypot(dx, dy);
}

}  // namespace

std::vector<std::string> checkHints(const LessonFrame& lesson) {
  std::vector<std::string> problems;
  const LessonFrame::Sight sight = lesson.sight();
  const auto bar = barBox(lesson);
  const engine::DisplayObject* menu = INIT.layerButton ? INIT.layerButton->btShowView.get() : nullptr;
  // Everything the child taps, counts or reads.
  std::vector<std::shared_ptr<engine::DisplayObject>> things;
  for (const auto& t : targetsOf(lesson, sight)) things.push_back(t.object);
  things.insert(things.end(), sight.counted.begin(), sight.counted.end());
  things.insert(things.end(), sight.shown.begin(), sight.shown.end());
  for (const auto& h : sight.hanging) things.push_back(h.first);
  things.insert(things.end(), sight.plates.begin(), sight.plates.end());
  for (const auto& hint : sight.hints) {
    if (!hint.button || !hint.button->effectivelyVisible() || hint.button->effectiveAlpha() <= 0) continue;
    const std::string who = "hint " + describe(hint.button.get());
    const engine::Bounds b = seenBox(*hint.button);
    auto at = [&] { return who + " at " + box(b); };
    if (!inside(b, kScreen)) problems.push_back(at() + " is cut by the screen's edge");
    if (bar && overlaps(b, *bar)) problems.push_back(at() + " lies on the question bar");
    if (menu && menu->effectivelyVisible() && overlaps(b, seenBox(*menu)))
      problems.push_back(at() + " lies on the menu's button");
    std::vector<std::shared_ptr<engine::DisplayObject>> covered = things;
    covered.insert(covered.end(), hint.on.begin(), hint.on.end());
    for (const auto& o : covered) {
      // The button itself, and its shelf or a group that holds the shelf (the cabinet the child taps).
      if (!o || within(hint.button.get(), o.get()) || within(o.get(), hint.button.get()) ||
          (hint.shelf && within(hint.shelf.get(), o.get())))
        continue;
      const engine::Bounds ob = frameOf(*o, sight);
      if (overlaps(b, ob)) problems.push_back(at() + " covers " + describe(o.get()) + " at " + box(ob));
    }
    if (!hint.shelf) continue;
    const engine::Bounds shelf = seenBox(*hint.shelf);
    if (const double gap = gapBetween(b, shelf); gap > kHintReach) {
      char s[48];
      std::snprintf(s, sizeof s, " stands %.0f from its shelf ", gap);
      problems.push_back(at() + s + describe(hint.shelf.get()) + " at " + box(shelf));
    }
  }
  return problems;
}

}  // namespace lessonSight
