// No thing that stands for a shape stands on a tile, a disc or any backing of its own: in every lesson that
// shows things or shapes for the child to name, find or match, nothing drawn behind a thing shows around it,
// but the boards and shelves that hold many things. A backing of the shape would teach the backing's outline,
// not the thing's.
#include <gtest/gtest.h>

#include <sstream>

#include "scene/number/choice_quantity_tiles.hpp"
#include "scene/shape/choice_shape.hpp"
#include "scene/shape/choice_shape_object.hpp"
#include "scene/shape/learn_shape.hpp"
#include "scene/shape/match_shape.hpp"
#include "scene/shape/shape_outlines.hpp"
#include "tests/game/lesson_shots.hpp"

namespace {

// A thing's own backing would be at most this many times its area (a board or a shelf holds several things and
// is larger), and shows when it reaches past the thing's box by more than this share of the thing's size.
constexpr double kBackingArea = 4;
constexpr double kShowsPast = 0.03;

void drawOrder(const engine::DisplayObject& o, std::vector<const engine::DisplayObject*>& out) {
  if (const auto* g = dynamic_cast<const engine::Group*>(&o)) {
    for (const auto& c : g->children()) drawOrder(*c, out);
    return;
  }
  out.push_back(&o);
}

std::string describe(const engine::DisplayObject& o) {
  std::ostringstream s;
  const engine::Bounds b = o.screenBounds();
  s << (o.name.empty() ? "an unnamed object" : o.name);
  if (const auto* p = dynamic_cast<const engine::Picture*>(&o)) s << " (" << p->path() << ")";
  s << " at " << b.xMin << ", " << b.yMin << " .. " << b.xMax << ", " << b.yMax;
  return s.str();
}

// What is drawn before the thing in the stage, is shown, lies over the thing's centre, is not much larger than
// the thing and reaches past its box: a backing of its own.
std::vector<std::string> backingsOf(const engine::Group& stage, const engine::DisplayObject& thing) {
  std::vector<const engine::DisplayObject*> order;
  drawOrder(stage, order);
  const engine::Bounds t = thing.screenBounds();
  const double area = t.width() * t.height();
  std::vector<std::string> out;
  for (const engine::DisplayObject* o : order) {
    if (o == &thing) return out;
    if (!o->effectivelyVisible() || o->effectiveAlpha() <= 0) continue;
    const engine::Bounds b = o->screenBounds();
    if (!b.contains(t.centre()) || b.width() * b.height() > kBackingArea * area) continue;
    const double dx = kShowsPast * t.width(), dy = kShowsPast * t.height();
    if (b.xMin < t.xMin - dx || b.xMax > t.xMax + dx || b.yMin < t.yMin - dy || b.yMax > t.yMax + dy)
      out.push_back(describe(*o) + " behind " + describe(thing));
  }
  ADD_FAILURE() << describe(thing) << " is not drawn in the lesson's stage";
  return out;
}

class ShapeThingsStandAlone : public SingleLessonTest {
 protected:
  // The things of a shape the lesson on screen shows.
  std::vector<std::shared_ptr<engine::DisplayObject>> thingsOnScreen() const {
    std::vector<std::shared_ptr<engine::DisplayObject>> out;
    LessonFrame* l = lesson();
    if (auto* o = dynamic_cast<ShapeOutlines*>(l))
      for (const auto& t : o->things) out.push_back(t.picture);
    if (auto* o = dynamic_cast<ChoiceShapeObject*>(l))
      for (const auto& t : o->things) out.push_back(t.picture);
    if (auto* o = dynamic_cast<MatchShape*>(l))
      for (const auto& p : o->pairs) {
        out.push_back(p.picture);
        out.push_back(p.answer);
      }
    if (auto* o = dynamic_cast<LearnShape*>(l))
      for (const auto& e : o->shapes.all()) out.push_back(e.tap);
    if (auto* o = dynamic_cast<ChoiceShape*>(l))
      for (const auto& e : o->shapes.all()) out.push_back(e.tap);
    if (auto* o = dynamic_cast<QuantityTiles*>(l))
      for (const auto& t : o->tiles()) out.push_back(t.face);
    return out;
  }
  void expectNoBackings(const std::string& when) {
    const auto things = thingsOnScreen();
    ASSERT_FALSE(things.empty()) << lesson()->row().scene << " shows no things of a shape";
    for (const auto& t : things)
      for (const std::string& b : backingsOf(*lesson()->stage, *t)) ADD_FAILURE() << when << ": " << b;
  }
};

}  // namespace

TEST_F(ShapeThingsStandAlone, NothingBehindAThingOfAShapeShowsAroundIt) {
  for (const char* scene :
       {"scene.shape.learn_circle", "scene.shape.learn_rectangle", "scene.shape.learn_square",
        "scene.shape.learn_triangle", "scene.shape.learn_shape", "scene.shape.choice_shape",
        "scene.shape.choice_shape_object", "scene.shape.match_shape", "scene.number.choice_quantity_shape",
        "scene.number.choice_quantity_color_shape"}) {
    SCOPED_TRACE(scene);
    for (uint32_t s = 1; s <= 8; ++s) {
      rt->random().reseed(s);
      open(scene);
      untilOpen();
      expectNoBackings("open, seed " + std::to_string(s));
      // The matched things lie over their silhouettes: those stay hidden under them.
      if (auto* m = dynamic_cast<MatchShape*>(lesson())) {
        for (const auto& p : m->pairs) {
          tapObject(p.answer);
          ASSERT_TRUE(advanceUntil([&] { return m->phase() != LessonPhase::busy; }, 10000));
        }
        ASSERT_EQ(m->matched, 3);
        expectNoBackings("matched, seed " + std::to_string(s));
      }
      leaveLesson();
    }
  }
}
