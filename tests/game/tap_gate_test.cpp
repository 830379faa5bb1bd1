// The one tap gate of the lessons and the front scenes: which touches act, which take the focus, and that
// every phase is consumed.
#include "class/tap_gate.hpp"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.hpp"

using namespace engine::headless;

namespace {

class TapGateTest : public EngineTest {
 protected:
  // A 100 x 100 box on (400, 240) with a tap object on it, over a listener that counts what reaches it.
  void make(tapGate::Rules rules) {
    below = box(400, 240, 300, 300);
    below->setTouchListener([this](const engine::TouchEvent&) {
      ++reachedBelow;
      return true;
    });
    object = box(400, 240, 100, 100);
    tapGate::onTap(object, [this] { ++acts; }, std::move(rules));
  }
  std::shared_ptr<engine::Rect> below, object;
  int acts = 0, reachedBelow = 0;
};

// A touch's way: down at the first point, moves to the middle ones, up (or cancelled) at the last.
struct Way {
  const char* what;
  tapGate::Release release;
  std::vector<engine::Point> points;
  bool cancelled;
  int acts;
};

TEST_F(TapGateTest, ATouchActsOnlyWhenItLiftsWhereTheRuleSaysAndNeverReachesWhatLiesBelow) {
  const Way ways[] = {
      {"lifted inside", tapGate::Release::inside, {{400, 240}, {600, 400}, {449, 289}}, false, 1},
      {"lifted on the edge", tapGate::Release::inside, {{400, 240}, {450, 290}}, false, 1},
      {"lifted outside", tapGate::Release::inside, {{400, 240}, {451, 240}}, false, 0},
      {"cancelled inside", tapGate::Release::inside, {{400, 240}, {400, 240}}, true, 0},
      {"near, 50 px away after wandering", tapGate::Release::near, {{400, 240}, {700, 50}, {450, 190}}, false, 1},
      {"near, 51 px away though inside", tapGate::Release::near, {{360, 240}, {411, 240}}, false, 0},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.what);
    TearDown();
    SetUp();
    acts = reachedBelow = 0;
    make({.release = w.release});
    touchBegan(1, w.points.front().x, w.points.front().y);
    EXPECT_EQ(rt->focusOf(1), object);
    for (size_t i = 1; i + 1 < w.points.size(); ++i) touchMoved(1, w.points[i].x, w.points[i].y);
    if (w.cancelled) touchCancelled(1, w.points.back().x, w.points.back().y);
    else touchEnded(1, w.points.back().x, w.points.back().y);
    EXPECT_EQ(acts, w.acts);
    EXPECT_EQ(reachedBelow, 0);
    EXPECT_EQ(rt->focusOf(1), nullptr);
  }
}

TEST_F(TapGateTest, OnlyTheTouchThatTookTheFocusActsAndAGuardThatFailsTakesNone) {
  bool allowed = true, ready = true;
  make({.guard = [&] { return allowed; }, .ready = [&] { return ready; }});
  // A second finger lifting on the object while the first holds it does nothing; the first still acts.
  touchBegan(1, 400, 240);
  touchEnded(2, 410, 250);
  EXPECT_EQ(acts, 0);
  touchEnded(1, 400, 240);
  EXPECT_EQ(acts, 1);
  // Not ready at the release: nothing, and the focus is given back all the same.
  ready = false;
  touchBegan(1, 400, 240);
  touchEnded(1, 400, 240);
  EXPECT_EQ(acts, 1);
  EXPECT_EQ(rt->focusOf(1), nullptr);
  ready = true;
  // A guard failing at the touch-down takes no focus, and the release of that touch does nothing.
  allowed = false;
  touchBegan(1, 400, 240);
  EXPECT_EQ(rt->focusOf(1), nullptr);
  allowed = true;
  touchEnded(1, 400, 240);
  EXPECT_EQ(acts, 1);
  // A guard failing by the release: nothing.
  touchBegan(1, 400, 240);
  allowed = false;
  touchEnded(1, 400, 240);
  EXPECT_EQ(acts, 1);
  EXPECT_EQ(reachedBelow, 0);
}

}  // namespace
