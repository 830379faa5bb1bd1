// A Trace placed as the writing lessons place it, on a 1 ms virtual clock, with a scripted finger that moves
// from point to point of the figure one frame apart.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "plugin/plimbTraceLetter/trace.hpp"
#include "tests/support/engine_fixture.hpp"

class TraceTest : public EngineTest {
 protected:
  engine::RuntimeOptions options() override {
    engine::RuntimeOptions o;
    o.frameStep = 1;
    o.seed = 7;
    return o;
  }

  // Makes the Trace of key with its top-left corner at (256, 52), where the writing lessons put it.
  plimbTraceLetter::Trace& make(std::string_view key, const plimbTraceLetter::TraceOptions& o = {}) {
    if (trace) trace->removeObject();
    trace = plimbTraceLetter::newTrace(key, o);
    if (!trace) throw std::runtime_error("no trace for " + std::string(key));
    trace->setPosition(256, 52);
    return *trace;
  }
  // Arms the finger, counting completions.
  void arm() {
    trace->activeTrace([this] { ++completions; });
  }

  const plimbTraceLetter::Figure& fig() const { return trace->figure(); }
  // Point i (0-based) of the figure on the screen.
  engine::Point at(size_t i) const { return trace->toStage(fig()[i].point()); }
  // The arrow's place in the Trace's units.
  engine::Point arrowAt() const { return {trace->arrow()->x, trace->arrow()->y}; }
  engine::Point pointAt(size_t i) const { return fig()[i].point(); }

  void down(engine::Point p) { engine::headless::touchBegan(finger, p.x, p.y); }
  void moveTo(engine::Point p) {
    rt->runFrame();
    engine::headless::touchMoved(finger, p.x, p.y);
  }
  void up(engine::Point p) {
    rt->runFrame();
    engine::headless::touchEnded(finger, p.x, p.y);
  }
  void down(size_t i) { down(at(i)); }
  void moveTo(size_t i) { moveTo(at(i)); }
  // Moves along points from..to (both included).
  void moveAlong(size_t from, size_t to) {
    for (size_t i = from; i <= to; ++i) moveTo(i);
  }
  // Traces stroke s in one drag: down on its start, a move onto each next point, one more move on its last
  // point (which steps onto the next stroke), then the lift.
  void traceStroke(size_t s) {
    auto list = plimbTraceLetter::strokes(fig());
    const auto& st = list[s];
    down(st.first);
    moveAlong(st.first + 1, st.last);
    if (s + 1 < list.size()) moveTo(st.last);
    up(at(st.last));
  }
  void traceAll() {
    auto n = plimbTraceLetter::strokes(fig()).size();
    for (size_t s = 0; s < n; ++s) traceStroke(s);
  }

  // The dots of a layer, in order.
  static std::vector<std::shared_ptr<engine::DisplayObject>> dotsIn(const engine::Group& g) {
    std::vector<std::shared_ptr<engine::DisplayObject>> out;
    for (auto& c : g.children())
      if (c->name == "dot") out.push_back(c);
    return out;
  }
  size_t paintDots() const { return trace->paint() ? dotsIn(*trace->paint()).size() : 0; }
  // The dots a segment into point i gets.
  size_t segmentDots(size_t i) const { return plimbTraceLetter::dotPath(pointAt(i - 1), pointAt(i)).size(); }

  // Distance from p to the nearest segment of the figure (or its nearest point).
  double offFigure(engine::Point p) const {
    double best = 1e9;
    for (size_t i = 0; i < fig().size(); ++i) {
      engine::Point b = pointAt(i);
      best = std::min(best, std::hypot(p.x - b.x, p.y - b.y));
      if (i == 0 || fig()[i].mark == plimbTraceLetter::Mark::start) continue;
      engine::Point a = pointAt(i - 1);
      double vx = b.x - a.x, vy = b.y - a.y, len2 = vx * vx + vy * vy;
      double t = std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / len2, 0.0, 1.0);
      best = std::min(best, std::hypot(p.x - (a.x + t * vx), p.y - (a.y + t * vy)));
    }
    return best;
  }

  // Lets go of the removed Trace and checks that no timer, transition or object of it is left.
  void expectNothingLeftSince(const engine::Runtime::Counts& before) {
    trace.reset();
    auto after = rt->counts();
    EXPECT_EQ(after.timers, before.timers);
    EXPECT_EQ(after.tweens, before.tweens);
    EXPECT_EQ(after.displayObjects, before.displayObjects);
  }

  std::shared_ptr<plimbTraceLetter::Trace> trace;
  int completions = 0;
  int finger = 1;
};
