// The Trace as it is made, and its demonstration: the arrow glides along every segment while dots grow.
#include <algorithm>
#include <set>

#include "class/classFunction/names.hpp"
#include "engine/mask.hpp"
#include "tests/game/trace_fixture.hpp"

using namespace plimbTraceLetter;

namespace {

using TraceMade = TraceTest;

// A key without a figure gives null and must leave the stage as it was, with no half-built group
// on it.
TEST_F(TraceMade, NothingIsMadeForAKeyWithoutAFigure) {
  size_t before = rt->stage().numChildren();
  for (std::string_view key : {"", "0", "A", "ab"}) EXPECT_EQ(newTrace(key), nullptr) << key;
  EXPECT_EQ(rt->stage().numChildren(), before);
}

// Children are checked by position because later ones lie above earlier ones: the paint group
// comes first, and the outline covers it.
TEST_F(TraceMade, LayersThePaintUnderTheOutlineAndClipsItByTheMask) {
  Trace& t = make("4");
  ASSERT_EQ(t.numChildren(), 2u);
  EXPECT_EQ(t.child(0), t.gTrace());
  EXPECT_EQ(t.child(1), t.stroke());
  ASSERT_EQ(t.gTrace()->numChildren(), 3u);
  EXPECT_EQ(t.gTrace()->child(0), t.gPoint());
  EXPECT_EQ(t.gTrace()->child(1), t.gPointMau());
  EXPECT_EQ(t.gTrace()->child(2), t.gPointView());
  // The arrow lies above the start arrows.
  EXPECT_EQ(t.gPointView()->child(t.gPointView()->numChildren() - 1), t.arrow());

  EXPECT_EQ(t.stroke()->path(), "plugin/plimbTraceLetter/stroke4.png");
  EXPECT_EQ(t.stroke()->anchorX, 0);
  EXPECT_EQ(t.stroke()->anchorY, 0);
  ASSERT_TRUE(t.gTrace()->mask);
  EXPECT_EQ(t.gTrace()->mask->path(), "plugin/plimbTraceLetter/mask4.png");
  // The outline is anchored at 0, 0, so offsets of half its width and height bring the middle of
  // the mask onto the middle of the picture.
  EXPECT_DOUBLE_EQ(t.gTrace()->maskX, t.stroke()->width() / 2);
  EXPECT_DOUBLE_EQ(t.gTrace()->maskY, t.stroke()->height() / 2);
}

TEST_F(TraceMade, HasATransparentHitCircleOfRadiusTwentyOnEveryPoint) {
  Trace& t = make("8");
  ASSERT_EQ(t.arrPoint().size(), fig().size());
  // Circle i belongs to figure point i, so the two lists must keep the same order.
  for (size_t i = 0; i < fig().size(); ++i) {
    auto& c = t.arrPoint()[i];
    EXPECT_EQ(c->radius(), 20);
    EXPECT_EQ(c->alpha(), 0);
    EXPECT_EQ((engine::Point{c->x, c->y}), pointAt(i));
    EXPECT_EQ(c->parent(), t.gPointMau().get());
  }
}

TEST_F(TraceMade, PutsAStartArrowOfItsOwnColourOnEveryStroke) {
  Trace& t = make("m");  // three strokes
  auto list = strokes(fig());
  ASSERT_EQ(t.arrPointView().size(), list.size());
  // Ten colours are enough for no repeats, as a figure has at most ten strokes.
  std::vector<engine::Color> allowed;
  for (auto name : {"red", "pink", "purple", "indigo", "blue", "yellow", "cyan", "green", "teal", "orange"})
    allowed.push_back(classFunction::getMaterialColor(name));
  std::vector<engine::Color> seen;
  for (size_t s = 0; s < list.size(); ++s) {
    auto& a = t.arrPointView()[s];
    EXPECT_EQ(a->path(), "plugin/plimbTraceLetter/arrow_trace2_color.png");
    EXPECT_EQ((engine::Point{a->x, a->y}), pointAt(list[s].first));
    // The arrow faces the second point of its stroke, which exists because a stroke has at least
    // one segment.
    EXPECT_DOUBLE_EQ(a->rotation, direction(pointAt(list[s].first), pointAt(list[s].first + 1)));
    EXPECT_EQ(a->xScale, 0.5);
    EXPECT_EQ(a->yScale, 0.5);
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), a->fill), allowed.end());
    EXPECT_EQ(std::find(seen.begin(), seen.end(), a->fill), seen.end()) << "colour repeated on stroke " << s + 1;
    seen.push_back(a->fill);
  }
}

TEST_F(TraceMade, StartArrowColoursVaryFromOneTraceToTheNext) {
  // The colours are drawn at random: over a few traces of a three-stroke figure, more than one set comes up.
  std::set<std::vector<double>> sets;
  for (int i = 0; i < 6; ++i) {
    auto t = newTrace("m");
    std::vector<double> reds;
    for (auto& a : t->arrPointView()) reds.push_back(a->fill.r * 1000 + a->fill.g);
    // Red and green are packed into one number per arrow, in stroke order, so the set grows when a
    // trace comes up with a different row of colours. Ten colours can fill three strokes in 10 x 9
    // x 8 = 720 ways, which makes six equal rows very unlikely.
    sets.insert(reds);
    t->removeObject();
  }
  EXPECT_GT(sets.size(), 1u);
}

// Until the arrow has a touch listener, pressing and lifting on point 1 records no paint.
TEST_F(TraceMade, TheArrowWaitsOnPointOneTurnedTowardPointTwoAndTakesNoTouchYet) {
  Trace& t = make("1");
  EXPECT_EQ(t.arrow()->path(), "plugin/plimbTraceLetter/arrow_trace.png");
  EXPECT_EQ(arrowAt(), (engine::Point{75, 153}));
  EXPECT_DOUBLE_EQ(t.arrow()->rotation, direction({75, 153}, {100, 127}));
  EXPECT_EQ(t.arrow()->xScale, 0.5);
  EXPECT_FALSE(t.arrow()->touchListener());
  down(0);
  up(at(0));
  EXPECT_EQ(t.paint(), nullptr);
}

// The outline colour is read once, when the trace is made, and also becomes the first brush
// colour. Setting it later changes the stored value but not the picture.
TEST_F(TraceMade, TheOutlineTakesTheOutlineColourAndLaterChangesDoNotRetintIt) {
  engine::Color blue{0.1, 0.2, 0.9, 1};
  Trace& t = make("3", {.outlineColor = blue});
  EXPECT_EQ(t.stroke()->fill, blue);
  EXPECT_EQ(t.brushColor(), blue);
  t.setOutLineColor({1, 0, 0, 1});
  EXPECT_EQ(t.stroke()->fill, blue);
  EXPECT_EQ(t.outlineColor(), (engine::Color{1, 0, 0, 1}));

  Trace& plain = make("3");
  EXPECT_EQ(plain.stroke()->fill, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(plain.timeTrace(), 200);
}

using TraceDemo = TraceTest;

// The time is the number of segments times the default 200 ms. "1" has 16 points in two strokes,
// so 14 segments and 2800 ms; "7" has 11 points in two strokes, so 9 segments and 1800 ms.
TEST_F(TraceDemo, OneTakesTwentyEightHundredMillisecondsAndSevenEighteenHundred) {
  struct Case { std::string_view key; double ms; };
  for (Case c : {Case{"1", 2800}, Case{"7", 1800}}) {
    make(c.key);
    // The clock runs on from one case to the next, so the end is measured from here.
    double t0 = rt->now();
    // Stays negative until the callback runs, which shows that it has not come a millisecond
    // early.
    double doneAt = -1;
    trace->viewTrace([&] { doneAt = rt->now(); });
    rt->advance(c.ms - 1);
    EXPECT_LT(doneAt, 0) << c.key;
    rt->advance(1);
    EXPECT_DOUBLE_EQ(doneAt - t0, c.ms) << c.key;
    trace->removeObject();
  }
}

class EveryFigureDemo : public TraceTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(EveryFigureDemo, TracesTheWholeFigureOnceAndLeavesItPainted) {
  Trace& t = make(GetParam(), {.timeTrace = 100});
  int done = 0;
  double t0 = rt->now();
  double doneAt = 0;
  t.autoTrace([&] {
    ++done;
    doneAt = rt->now();
  });
  // The extra 500 ms let the last dots finish growing and would bring a second callback to light.
  rt->advance(100.0 * double(segmentCount(fig())) + 500);
  EXPECT_EQ(done, 1);
  EXPECT_DOUBLE_EQ(doneAt - t0, 100.0 * double(segmentCount(fig())));
  // One dot on each stroke's start and the dots of every segment, all grown and on the figure.
  size_t want = 0;
  // A point that starts a stroke has one dot. Any other point i stands for the segment from i - 1
  // to i and adds that segment's dots.
  for (size_t i = 0; i < fig().size(); ++i) want += fig()[i].mark == Mark::start || i == 0 ? 1 : segmentDots(i);
  auto dots = dotsIn(*t.gPoint());
  EXPECT_EQ(dots.size(), want);
  for (auto& d : dots) {
    EXPECT_DOUBLE_EQ(d->xScale, 1.1);
    EXPECT_LT(offFigure({d->x, d->y}), 1e-6);
  }
  // When autoTrace ends, the arrow rests on the last point but is faded out, and the guides are
  // hidden. After viewTrace the guides stay.
  EXPECT_EQ(arrowAt(), pointAt(fig().size() - 1));
  EXPECT_EQ(t.arrow()->alpha(), 0);
  EXPECT_FALSE(t.gPointView()->visible);
  // The demonstration leaves the finger's record alone.
  EXPECT_EQ(t.paint(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(AllKeys, EveryFigureDemo,
                         ::testing::ValuesIn(defaults::traceKeys().begin(), defaults::traceKeys().end()),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(TraceDemo, TheArrowGlidesAlongEachSegmentAndJumpsToTheNextStrokeAtOnce) {
  Trace& t = make("1");
  t.viewTrace();
  // Halfway through the first segment, from point 1 toward point 2.
  rt->advance(100);
  // 100 of the 200 ms have passed, so an even glide puts the arrow at the midpoint, (87.5, 140).
  EXPECT_NEAR(t.arrow()->x, (75 + 100) / 2.0, 1e-9);
  EXPECT_NEAR(t.arrow()->y, (153 + 127) / 2.0, 1e-9);
  EXPECT_DOUBLE_EQ(t.arrow()->rotation, direction({75, 153}, {100, 127}));
  // Down the stem: point 5 to point 6 runs straight down.
  rt->advanceTo(4 * 200 + 50);
  // Four segments end at 800 ms, so at 850 the arrow is a quarter of the way from (147, 104) to
  // (147, 138), and x holds still.
  EXPECT_NEAR(t.arrow()->x, 147, 1e-9);
  EXPECT_DOUBLE_EQ(t.arrow()->rotation, 90);
  // The first stroke's ten segments end at 2000 ms; the foot's first glide starts from point 12 at once.
  rt->advanceTo(2000 + 1);
  // The foot's first segment is 36 pixels long and takes 200 ms, so one millisecond moves the
  // arrow 0.18 pixels. No time goes into the jump between strokes.
  EXPECT_NEAR(t.arrow()->x, 75 + 36.0 / 200, 1e-9);
  EXPECT_NEAR(t.arrow()->y, 294, 1e-9);
  EXPECT_DOUBLE_EQ(t.arrow()->rotation, 0);
  EXPECT_EQ(t.arrow()->alpha(), 1);
  rt->advanceTo(2800);
  EXPECT_EQ(t.arrow()->alpha(), 0);
  // viewTrace keeps the guides on show.
  EXPECT_TRUE(t.gPointView()->visible);
}

TEST_F(TraceDemo, EachDotOfASegmentStartsGrowingInTurnAndTheEndDotAfterTheSegmentTime) {
  Trace& t = make("l");
  t.viewTrace();
  // The first stroke start's dot, then the first segment's dots: all made at once.
  auto dots = dotsIn(*t.gPoint());
  // Segments are named by the point they lead into, so 1 is the one from point 0 to point 1.
  size_t n = segmentDots(1);
  ASSERT_EQ(dots.size(), 1 + n);
  rt->runFrame();
  EXPECT_GT(dots[0]->xScale, 0.001);  // grows at once
  for (size_t k = 1; k <= n; ++k) EXPECT_DOUBLE_EQ(dots[k]->xScale, 0.001) << k;
  // Dot k of n waits k x 200 / n ms, then grows for 100 ms with outExpo.
  for (size_t k = 1; k <= n; ++k) {
    // With five dots the waits would be 40, 80, 120, 160 and 200 ms: the last dot starts just as
    // the arrow arrives.
    double wait = double(k) * 200 / double(n);
    // Rounding down gives a whole millisecond no later than the wait, when the dot is still at its
    // starting size; two milliseconds on, the wait is surely over.
    rt->advanceTo(std::floor(wait));
    EXPECT_NEAR(dots[k]->xScale, 0.001, 1e-9) << k;
    rt->advanceTo(std::floor(wait) + 2);
    EXPECT_GT(dots[k]->xScale, 0.001) << k;
  }
  rt->advanceTo(200 + 100);
  EXPECT_DOUBLE_EQ(dots[n]->xScale, 1.1);
  EXPECT_DOUBLE_EQ(dots[n]->yScale, 1.1);
}

TEST_F(TraceDemo, ViewTraceNeitherMovesNorShowsTheArrowFirstWhileAutoTraceShowsItOnPointOne) {
  Trace& t = make("7", {.timeTrace = 50});
  t.viewTrace();
  // Nine segments of 50 ms: the run is just finished and the arrow has faded out.
  rt->advance(50 * 9);
  ASSERT_EQ(t.arrow()->alpha(), 0);
  // A second viewTrace leaves the arrow faded, whereas autoTrace below brings it back and puts it
  // on the first point.
  t.viewTrace();
  rt->advance(10);
  EXPECT_EQ(t.arrow()->alpha(), 0);
  rt->advance(50 * 9);
  t.autoTrace();
  EXPECT_EQ(t.arrow()->alpha(), 1);
  EXPECT_TRUE(t.arrow()->visible);
  EXPECT_EQ(arrowAt(), pointAt(0));
}

TEST_F(TraceDemo, DotsTakeTheBrushColourOfTheMomentTheyAreMade) {
  Trace& t = make("1");
  t.viewTrace();
  engine::Color red{1, 0, 0, 1};
  rt->advance(100);  // the first segment is filling
  t.setOrgColor(red);
  rt->advance(150);  // the second segment has begun
  auto dots = dotsIn(*t.gPoint());
  // The start dot and the first segment's dots were made before the colour changed, and they keep
  // the old one.
  size_t first = 1 + segmentDots(1);
  for (size_t k = 0; k < first; ++k) EXPECT_EQ(dots[k]->fill, (engine::Color{1, 1, 1, 1})) << k;
  // Without a dot from the second segment the loop below would check nothing.
  ASSERT_GT(dots.size(), first);
  for (size_t k = first; k < dots.size(); ++k) EXPECT_EQ(dots[k]->fill, red) << k;
}

TEST_F(TraceDemo, RemovingTheTraceMidwayEndsEverythingAndNoCallbackRuns) {
  auto before = rt->counts();
  Trace& t = make("5");
  int done = 0;
  t.autoTrace([&] { ++done; });
  // At 200 ms a segment this falls inside the seventh of 14, with dots growing and the arrow on
  // its way.
  rt->advance(1234);
  t.removeObject();
  EXPECT_TRUE(t.removed());
  // Far longer than the 2800 ms of a full run, so a surviving timer or transition would have shown
  // itself.
  rt->advance(10000);
  EXPECT_EQ(done, 0);
  expectNothingLeftSince(before);
}

TEST_F(TraceDemo, ANewerTraceGoesOnWhenTheOlderOneIsRemoved) {
  auto older = newTrace("2");
  auto newer = newTrace("3");
  int doneOld = 0, doneNew = 0;
  older->viewTrace([&] { ++doneOld; });
  newer->viewTrace([&] { ++doneNew; });
  rt->advance(500);
  older->removeObject();
  // Together with the first 500 ms this makes 3100 ms, past the 2600 of "3" and also past the 3000
  // of "2". The older callback would therefore have run had its trace not been removed.
  rt->advance(200.0 * double(segmentCount(newer->figure())));
  EXPECT_EQ(doneOld, 0);
  EXPECT_EQ(doneNew, 1);
}

}  // namespace
