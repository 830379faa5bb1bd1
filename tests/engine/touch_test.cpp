/*
 * Feeds touches, keys and system events to the engine and checks who hears them. A touch goes to
 * the objects under the point from front to back until a listener returns true; takeFocus binds
 * the rest of a finger's touch to one object instead. Boxes are given by centre and size, and
 * those created later lie in front unless moved. The last test checks the random generator and
 * needs no engine fixture.
 */
#include <functional>
#include <vector>

#include "tests/support/engine_fixture.hpp"

using namespace engine;
using namespace engine::headless;

using Touch = EngineTest;

TEST_F(Touch, TheTopmostHitObjectHearsFirstAndTrueSwallows) {
  std::vector<std::string> heard;
  auto back = box(400, 240, 100, 100);
  auto front = box(400, 240, 50, 50);
  back->setTouchListener([&](const TouchEvent&) { heard.push_back("back"); return true; });
  front->setTouchListener([&](const TouchEvent&) { heard.push_back("front"); return true; });
  tap(400, 240);
  // A tap is two events, began and ended, so one listener hears it twice.
  EXPECT_EQ(heard, (std::vector<std::string>{"front", "front"}));
  heard.clear();
  tap(360, 240);  // only the back box is there
  EXPECT_EQ(heard, (std::vector<std::string>{"back", "back"}));
}

TEST_F(Touch, ALayerThatReturnsFalseSeesEveryTouchAndPassesItOn) {
  int catcherDowns = 0, below = 0;
  auto target = box(100, 100, 50, 50);
  target->setTouchListener([&](const TouchEvent& e) { if (e.phase == Phase::ended) ++below; return true; });
  // The catcher covers the whole 800 by 480 stage and lies in front, so both taps reach it first;
  // target is under the tap at (100, 100) alone.
  auto catcher = box(400, 240, 800, 480);
  catcher->setTouchListener([&](const TouchEvent& e) { if (e.phase == Phase::began) ++catcherDowns; return false; });
  tap(100, 100);
  tap(700, 400);
  EXPECT_EQ(catcherDowns, 2);
  EXPECT_EQ(below, 1);
}

TEST_F(Touch, AGroupHearsItsChildrenOnceAndHiddenOrTransparentObjectsTakeNone) {
  auto g = newGroup(&rt->stage());
  auto a = box(100, 100, 50, 50, g.get());
  auto b = box(110, 100, 50, 50, g.get());
  int groupHeard = 0;
  g->setTouchListener([&](const TouchEvent&) { ++groupHeard; return false; });
  // The boxes span x 75 to 125 and 85 to 135, so x 105 lies in both; the group is still told once
  // for the event, not once per child.
  touchBegan(1, 105, 100);  // hits both children
  EXPECT_EQ(groupHeard, 1);
  b->visible = false;
  a->setAlpha(0);
  EXPECT_EQ(rt->hitTest(105, 100), nullptr);
}

TEST_F(Touch, AChildOfAHiddenOrFadedOutGroupTakesNoTouch) {
  // Two levels, so the alpha is taken down the whole chain: the child itself stays visible and opaque.
  auto outer = newGroup(&rt->stage());
  auto inner = newGroup(outer.get());
  auto child = box(100, 100, 50, 50, inner.get());
  int taps = 0;
  child->setTouchListener([&](const TouchEvent& e) { taps += e.phase == Phase::ended; return true; });
  tap(100, 100);
  ASSERT_EQ(taps, 1);
  struct Case {
    const char* what;
    std::function<void()> set, reset;
  } cases[] = {
      {"outer group at alpha 0", [&] { outer->setAlpha(0); }, [&] { outer->setAlpha(1); }},
      {"inner group at alpha 0", [&] { inner->setAlpha(0); }, [&] { inner->setAlpha(1); }},
      {"outer group hidden", [&] { outer->visible = false; }, [&] { outer->visible = true; }},
  };
  for (const auto& c : cases) {
    // Each case is undone before the next, so a failure points at one cause; taps stays at 1 from
    // the check above.
    c.set();
    tap(100, 100);
    EXPECT_EQ(taps, 1) << c.what;
    EXPECT_EQ(rt->hitTest(100, 100), nullptr) << c.what;
    c.reset();
  }
  // Half see-through at each level still takes it.
  outer->setAlpha(0.5);
  // Together the levels give 0.5 * 0.5 = 0.25, which is above 0 and so can still be hit.
  inner->setAlpha(0.5);
  tap(100, 100);
  EXPECT_EQ(taps, 2);
}

TEST_F(Touch, FocusKeepsTheTouchWhileTheFingerLeavesAndEndsWithIt) {
  std::vector<Phase> phases;
  auto r = box(100, 100, 50, 50);
  r->setTouchListener([&](const TouchEvent& e) {
    phases.push_back(e.phase);
    if (e.phase == Phase::began) rt->takeFocus(e.target, e.id);
    EXPECT_DOUBLE_EQ(e.xStart, 100);
    return true;
  });
  touchBegan(3, 100, 100);
  touchMoved(3, 700, 400);
  touchEnded(3, 700, 400);
  EXPECT_EQ(phases, (std::vector<Phase>{Phase::began, Phase::moved, Phase::ended}));
  EXPECT_EQ(rt->focusOf(3), nullptr);
  EXPECT_EQ(rt->counts().focuses, 0);
}

TEST_F(Touch, RemovalDuringItsOwnEventIsSafeAndDropsTheRestOfTheTouch) {
  int calls = 0;
  auto r = box(100, 100, 50, 50);
  auto below = box(100, 100, 80, 80);
  // below spans 60 to 140 on both axes, so it lies under the later points too and would hear them
  // if the touch were dispatched afresh.
  below->toBack();
  int belowCalls = 0;
  below->setTouchListener([&](const TouchEvent&) { ++belowCalls; return true; });
  r->setTouchListener([&](const TouchEvent& e) {
    ++calls;
    rt->takeFocus(e.target, e.id);
    e.target->remove();
    return true;
  });
  std::weak_ptr<DisplayObject> weak = r;
  // The test lets go of its own reference so that the engine alone keeps the object alive. The
  // object must last until its listener returns and be gone right after, which weak shows.
  r.reset();
  touchBegan(0, 100, 100);
  EXPECT_TRUE(weak.expired());
  touchMoved(0, 101, 100);
  touchEnded(0, 101, 100);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(belowCalls, 0);  // the rest of that touch is dropped, not re-dispatched
}

TEST_F(Touch, CancelAllSendsCancelledToTheHolder) {
  std::vector<Phase> phases;
  auto r = box(100, 100, 50, 50);
  r->setTouchListener([&](const TouchEvent& e) {
    phases.push_back(e.phase);
    if (e.phase == Phase::began) rt->takeFocus(e.target, e.id);
    return true;
  });
  touchBegan(2, 100, 100);
  touchMoved(2, 300, 300);
  rt->cancelAllTouches();
  EXPECT_EQ(phases.back(), Phase::cancelled);
  EXPECT_TRUE(rt->heldTouches().empty());
}

TEST_F(Touch, RefusedNewTouchesAreDroppedButHeldOnesGoOn) {
  int downs = 0, ups = 0;
  auto r = box(100, 100, 50, 50);
  r->setTouchListener([&](const TouchEvent& e) {
    if (e.phase == Phase::began) ++downs;
    if (e.phase == Phase::ended) ++ups;
    return true;
  });
  touchBegan(1, 100, 100);
  rt->setRefuseNewTouches(true);
  // Both events of finger 2 are dropped, so ups stays at 0 until finger 1, down before the
  // refusal, is lifted.
  tap(100, 100, 2);
  touchEnded(1, 100, 100);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
}

TEST_F(Touch, KeysStopAtTheFirstListenerThatHandlesThem) {
  std::vector<int> order;
  rt->addKeyListener([&](const KeyEvent& k) { order.push_back(1); return k.name == "back"; });
  rt->addKeyListener([&](const KeyEvent&) { order.push_back(2); return true; });
  EXPECT_TRUE(rt->key("back", "up"));
  EXPECT_EQ(order, (std::vector<int>{1}));
  EXPECT_TRUE(rt->key("a", "down"));
  EXPECT_EQ(order, (std::vector<int>{1, 1, 2}));
}

TEST_F(Touch, ApplicationExitIsDeliveredOnce) {
  int exits = 0;
  rt->addSystemListener([&](const SystemEvent& e) { exits += e.type == "applicationExit"; });
  rt->systemEvent("applicationExit");
  rt->systemEvent("applicationExit");
  EXPECT_EQ(exits, 1);
}

TEST(Random, SameSeedSameDrawsAndRangesAreInclusive) {
  Random a(7), b(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int64_t v = a.range(3, 6);
    EXPECT_EQ(v, b.range(3, 6));
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 6);
    sawLow |= v == 3;
    sawHigh |= v == 6;
    double u = a.unit();
    // b has to draw here too, or the two generators would fall out of step and the next range
    // values would differ.
    b.unit();
    ASSERT_GE(u, 0);
    ASSERT_LT(u, 1);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // A fresh generator is needed, as a and b have already moved on; the value is the first draw for
  // seed 7.
  Random c(7);
  EXPECT_EQ(c.next(), 327741615u);  // std::mt19937 is fixed by the standard
}
