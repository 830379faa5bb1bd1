// The figure table of the tracing plug-in: every figure keeps the rules the tracing relies on, the digits
// 1 to 7 have their fixed shapes, and the dot path and directions are computed as the tracing expects.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "plugin/plimbTraceLetter/figures.hpp"

namespace {

using namespace plimbTraceLetter;

// Throws for an unknown key, so a test fails with that key in the message instead of reading
// through a null pointer. The reference is to the table's own figure, not to a copy.
const Figure& figureOf(std::string_view key) {
  const Figure* f = defaults::pointTrace(key);
  if (!f) throw std::runtime_error("no figure for " + std::string(key));
  return *f;
}

double length(const TracePoint& a, const TracePoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

TEST(TraceFigures, TheTableHoldsTheNineDigitsAndTheTwentySixSmallLetters) {
  std::set<std::string> expected;
  for (char c = '1'; c <= '9'; ++c) expected.insert(std::string(1, c));
  for (char c = 'a'; c <= 'z'; ++c) expected.insert(std::string(1, c));
  std::set<std::string> keys;
  for (auto k : defaults::traceKeys()) {
    keys.insert(std::string(k));
    EXPECT_NE(defaults::pointTrace(k), nullptr) << k;
  }
  EXPECT_EQ(keys, expected);
  // 9 digits and 26 letters. The set above would hide a key listed twice; the count does not.
  EXPECT_EQ(defaults::traceKeys().size(), 35u);
  for (std::string_view missing : {"", "0", "10", "A", "Z", " a", "aa"})
    EXPECT_EQ(defaults::pointTrace(missing), nullptr) << '"' << missing << '"';
}

class EveryFigure : public ::testing::TestWithParam<std::string_view> {};

TEST_P(EveryFigure, StartsAStrokeFirstAndNeverEndsOnAStart) {
  const Figure& f = figureOf(GetParam());
  ASSERT_GE(f.size(), 2u);
  EXPECT_EQ(f.front().mark, Mark::start);
  EXPECT_NE(f.back().mark, Mark::start);
}

// So a stroke has at least two points, and an automatic finish can't come straight after its
// start.
TEST_P(EveryFigure, ThePointAfterAStartCarriesNoMark) {
  const Figure& f = figureOf(GetParam());
  for (size_t i = 0; i + 1 < f.size(); ++i)
    if (f[i].mark == Mark::start) {
      EXPECT_EQ(f[i + 1].mark, Mark::none) << "point " << i + 2;
    }
}

TEST_P(EveryFigure, HasAtMostTenStrokesAndOneAutoPointInsideEach) {
  const Figure& f = figureOf(GetParam());
  auto list = strokes(f);
  ASSERT_GE(list.size(), 1u);
  // Start arrows take their colours from a list of ten without repeats, so an eleventh stroke
  // would have none left.
  EXPECT_LE(list.size(), 10u);
  size_t covered = 0;
  for (const auto& s : list) {
    // Strokes must follow one another without gap or overlap. In "1" the first covers indices 0 to
    // 10, so the second has to begin at 11 and end at 15, the last of 16 points.
    EXPECT_EQ(s.first, covered);
    EXPECT_GT(s.last, s.first) << "a stroke needs a segment";
    covered = s.last + 1;
    int autos = 0;
    for (size_t i = s.first; i <= s.last; ++i) autos += f[i].mark == Mark::autoFinish;
    EXPECT_LE(autos, 1) << "stroke from point " << s.first + 1;
    // The automatic point lies strictly inside its stroke: at least two points after the start and
    // before the last. In the first stroke of "1" it is index 7, between 0 and 10.
    if (s.autoPoint) {
      // Lifting on the stroke's last point finishes it anyway, so an "auto" there would mean nothing.
      EXPECT_GT(*s.autoPoint, s.first + 1);
      EXPECT_LT(*s.autoPoint, s.last);
    }
  }
  EXPECT_EQ(covered, f.size());
}

TEST_P(EveryFigure, SegmentsAreTwentyTwoToFiftyPixels) {
  const Figure& f = figureOf(GetParam());
  for (size_t i = 1; i < f.size(); ++i) {
    // The gap before a start is a jump and not a drawn segment, so its length is free. In "5" it
    // is zero where the bowl begins on the end of the down stroke.
    if (f[i].mark == Mark::start) continue;
    double d = length(f[i - 1], f[i]);
    EXPECT_GE(d, 22.0) << "segment into point " << i + 1;
    // Fifty pixels are ten steps of five, the most a dot path of eleven points can cover without a
    // wide gap at its end.
    EXPECT_LE(d, 50.0) << "segment into point " << i + 1;
  }
}

TEST_P(EveryFigure, TheDotPathCoversEverySegmentInStepsOfAtMostFivePixels) {
  const Figure& f = figureOf(GetParam());
  for (size_t i = 1; i < f.size(); ++i) {
    if (f[i].mark == Mark::start) continue;
    auto path = dotPath(f[i - 1].point(), f[i].point());
    EXPECT_LE(path.size(), kDotPathCap);
    EXPECT_EQ(path.front(), f[i - 1].point());
    EXPECT_EQ(path.back(), f[i].point());
    // The small allowance covers rounding on slanted segments, where a step of five is split into
    // x and y.
    for (size_t k = 1; k < path.size(); ++k)
      EXPECT_LE(std::hypot(path[k].x - path[k - 1].x, path[k].y - path[k - 1].y), kDotStep + 1e-6)
          << "segment into point " << i + 1 << ", dot " << k;
  }
}

TEST_P(EveryFigure, LiesInsideItsPictureWithRoomForTheHitCircles) {
  // A hit circle of radius 20 and the pen around it must stay on the picture.
  const Figure& f = figureOf(GetParam());
  for (size_t i = 0; i < f.size(); ++i) {
    // Twenty pixels for the circle and four to spare.
    EXPECT_GE(f[i].x, 24) << i + 1;
    EXPECT_LE(f[i].x, kFigureWidth - 24) << i + 1;
    EXPECT_GE(f[i].y, 24) << i + 1;
    EXPECT_LE(f[i].y, kFigureHeight - 24) << i + 1;
  }
}

TEST_P(EveryFigure, SegmentCountIsThePointsLessTheStrokes) {
  const Figure& f = figureOf(GetParam());
  // A stroke of n points has n - 1 segments, so each stroke takes one off the total: "5" has 17
  // points in three strokes, hence 14.
  EXPECT_EQ(segmentCount(f), f.size() - strokes(f).size());
}

INSTANTIATE_TEST_SUITE_P(AllKeys, EveryFigure, ::testing::ValuesIn(defaults::traceKeys().begin(),
                                                                     defaults::traceKeys().end()),
                         [](const auto& info) { return std::string(info.param); });

// The shapes of the digits 1 to 7, numbered from 1 as the points are counted when teaching them.
struct DigitShape {
  std::string_view key;
  size_t points;
  // The first and last point of each stroke, both included.
  std::vector<std::pair<size_t, size_t>> strokes;
  // One entry per stroke, empty where the stroke has no automatic finish.
  std::vector<std::optional<size_t>> autos;
  size_t segments;
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter in its
// messages.
void PrintTo(const DigitShape& s, std::ostream* os) { *os << "digit " << s.key; }

class DigitShapes : public ::testing::TestWithParam<DigitShape> {};

TEST_P(DigitShapes, MatchTheirFixedCountsStrokesAndAutoPoints) {
  const DigitShape& want = GetParam();
  const Figure& f = figureOf(want.key);
  EXPECT_EQ(f.size(), want.points);
  EXPECT_EQ(segmentCount(f), want.segments);
  auto got = strokes(f);
  // The loop below indexes the expected lists by stroke, so a different count has to stop the test
  // first.
  ASSERT_EQ(got.size(), want.strokes.size());
  for (size_t s = 0; s < got.size(); ++s) {
    EXPECT_EQ(got[s].first + 1, want.strokes[s].first) << "stroke " << s + 1;
    EXPECT_EQ(got[s].last + 1, want.strokes[s].second) << "stroke " << s + 1;
    // The index is shifted to count from 1 only when there is one; two empty values compare equal.
    std::optional<size_t> autoNumber;
    if (got[s].autoPoint) autoNumber = *got[s].autoPoint + 1;
    EXPECT_EQ(autoNumber, want.autos[s]) << "stroke " << s + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    OneToSeven, DigitShapes,
    ::testing::Values(DigitShape{"1", 16, {{1, 11}, {12, 16}}, {8, 14}, 14},
                      DigitShape{"2", 16, {{1, 16}}, {13}, 15},
                      DigitShape{"3", 14, {{1, 14}}, {9}, 13},
                      DigitShape{"4", 18, {{1, 11}, {12, 18}}, {7, 15}, 16},
                      DigitShape{"5", 17, {{1, 4}, {5, 13}, {14, 17}}, {std::nullopt, 9, 16}, 14},
                      DigitShape{"6", 14, {{1, 14}}, {10}, 13},
                      DigitShape{"7", 11, {{1, 4}, {5, 11}}, {3, 9}, 9}),
    [](const auto& info) { return "digit" + std::string(info.param.key); });

// Points written without a third value take the default mark of TracePoint, which the comparisons
// below expect to match the table's unmarked points.
Figure written(std::initializer_list<TracePoint> points) { return Figure(points); }

TEST(TraceFigures, OneClimbsTheFlagRunsDownTheStemThenDrawsTheFootLeftToRight) {
  constexpr Mark S = Mark::start, A = Mark::autoFinish;
  Figure want = written({{75, 153, S}, {100, 127}, {125, 97}, {147, 71}, {147, 104}, {147, 138}, {147, 171},
                         {147, 205, A}, {147, 238}, {147, 272}, {147, 294}, {75, 294, S}, {111, 294},
                         {147, 294, A}, {183, 294}, {219, 294}});
  const Figure& got = figureOf("1");
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].x, want[i].x) << i + 1;
    EXPECT_EQ(got[i].y, want[i].y) << i + 1;
    EXPECT_EQ(got[i].mark, want[i].mark) << i + 1;
  }
}

// The point (101, 179) appears twice, as the end of the down stroke and as the start of the bowl,
// because a stroke holds its own start even where the pen would not move.
TEST(TraceFigures, FiveDrawsTheDownStrokeThenTheBowlFromItsEndThenTheTopBar) {
  constexpr Mark S = Mark::start, A = Mark::autoFinish;
  Figure want = written({{115, 84, S}, {111, 112}, {105, 146}, {101, 179}, {101, 179, S}, {140, 167}, {180, 173},
                         {202, 206}, {201, 248, A}, {178, 280}, {143, 293}, {104, 285}, {75, 261},
                         {109, 84, S}, {143, 84}, {177, 84, A}, {211, 84}});
  const Figure& got = figureOf("5");
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].x, want[i].x) << i + 1;
    EXPECT_EQ(got[i].y, want[i].y) << i + 1;
    EXPECT_EQ(got[i].mark, want[i].mark) << i + 1;
  }
}

TEST(TraceFigures, SevenStartsItsSlantOnTheEndOfItsBar) {
  const Figure& f = figureOf("7");
  EXPECT_EQ(f[4].mark, Mark::start);
  EXPECT_EQ(f[4].point(), f[3].point());
  // The bar runs left to right, the slant down and to the left.
  EXPECT_LT(f[0].x, f[3].x);
  EXPECT_EQ(f[0].y, f[3].y);
  // y grows downward, so the end of the slant has the larger y.
  EXPECT_GT(f[10].y, f[4].y);
  EXPECT_LT(f[10].x, f[4].x);
}

TEST(TraceFigures, StrokeOfCountsTheStartsUpToThePoint) {
  const Figure& f = figureOf("5");
  struct Case { size_t point; size_t stroke; };
  // Strokes count from 0 here. The starts of "5" are at 0, 4 and 13, so point 12 has passed two of
  // them and belongs to stroke 1.
  for (Case c : {Case{0, 0}, Case{3, 0}, Case{4, 1}, Case{12, 1}, Case{13, 2}, Case{16, 2}})
    EXPECT_EQ(strokeOf(f, c.point), c.stroke) << "point " << c.point + 1;
}

// With y pointing down, rising angles turn clockwise. A negative angle is raised by 360: straight
// up is -90 and becomes 270.
TEST(TraceDirections, AreMeasuredClockwiseFromPlusXIntoZeroToThreeSixty) {
  struct Case { engine::Point a, b; double degrees; };
  for (Case c : {Case{{0, 0}, {10, 0}, 0}, Case{{0, 0}, {0, 10}, 90}, Case{{0, 0}, {-10, 0}, 180},
                 Case{{0, 0}, {0, -10}, 270}, Case{{5, 5}, {15, 15}, 45}, Case{{5, 5}, {15, -5}, 315}}) {
    double d = direction(c.a, c.b);
    EXPECT_NEAR(d, c.degrees, 1e-9);
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 360.0);
  }
}

TEST(TraceDirections, AnArrowOnAPointFacesTheNextOneAndOnTheLastFacesAlongTheLastSegment) {
  // From (75, 153) to (100, 127) is 25 right and 26 up, about -46.1 degrees, which becomes about
  // 313.9.
  const Figure& one = figureOf("1");
  // Point 1 (75, 153) toward point 2 (100, 127).
  EXPECT_NEAR(directionAt(one, 0), std::atan2(-26.0, 25.0) * 180 / M_PI + 360, 1e-9);
  // The foot runs toward +x.
  EXPECT_NEAR(directionAt(one, 11), 0, 1e-9);
  // The last point has no next one, so its direction comes from the segment that leads into it.
  EXPECT_NEAR(directionAt(one, 15), 0, 1e-9);
  // The stem runs down.
  EXPECT_NEAR(directionAt(one, 4), 90, 1e-9);
}

TEST(TraceDotPath, TwoPointsWhenTheEndsAreFivePixelsApartOrLess) {
  // At exactly 5 there is still no dot in between, and a distance of 0 gives the same point twice,
  // not a path of one.
  for (double d : {0.0, 3.0, 5.0}) {
    auto path = dotPath({10, 10}, {10 + d, 10});
    ASSERT_EQ(path.size(), 2u) << d;
    EXPECT_EQ(path[0], (engine::Point{10, 10}));
    EXPECT_EQ(path[1], (engine::Point{10 + d, 10}));
  }
}

TEST(TraceDotPath, StepsFivePixelsTowardTheEnd) {
  auto path = dotPath({0, 0}, {0, 22});
  std::vector<double> ys;
  for (auto p : path) {
    EXPECT_NEAR(p.x, 0, 1e-9);
    ys.push_back(p.y);
  }
  // The last gap is whatever remains, here 2 pixels.
  std::vector<double> want{0, 5, 10, 15, 20, 22};
  ASSERT_EQ(ys.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(ys[i], want[i], 1e-9);
}

TEST(TraceDotPath, FollowsASlantedSegment) {
  auto path = dotPath({0, 0}, {30, 40});  // 50 px long
  // Fifty pixels make ten steps of (3, 4), so eleven points with both ends.
  ASSERT_EQ(path.size(), 11u);
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_NEAR(path[i].x, 3.0 * double(i), 1e-9);
    EXPECT_NEAR(path[i].y, 4.0 * double(i), 1e-9);
  }
  // Compared exactly, since the path must close on the given end and not on a sum of rounded
  // steps.
  EXPECT_EQ(path.back(), (engine::Point{30, 40}));
}

TEST(TraceDotPath, HoldsAtMostElevenPointsSoALongSegmentEndsWithAWideGap) {
  auto path = dotPath({0, 0}, {80, 0});
  ASSERT_EQ(path.size(), 11u);
  // Ten points reach 45 in steps of five, and the eleventh is kept for the end, which leaves a gap
  // of 35 pixels.
  EXPECT_NEAR(path[9].x, 45, 1e-9);
  EXPECT_EQ(path[10], (engine::Point{80, 0}));
}

// The key goes straight after the word, so "a" gives "maska.png"; the arrow and brush pictures are
// shared by the figures.
TEST(TracePictures, AreNamedAfterTheKeyInThePluginFolder) {
  EXPECT_EQ(strokePicture("8"), "plugin/plimbTraceLetter/stroke8.png");
  EXPECT_EQ(maskPicture("a"), "plugin/plimbTraceLetter/maska.png");
  EXPECT_EQ(arrowPicture(), "plugin/plimbTraceLetter/arrow_trace.png");
  EXPECT_EQ(startArrowPicture(), "plugin/plimbTraceLetter/arrow_trace2_color.png");
  EXPECT_EQ(brushPicture(), "plugin/plimbTraceLetter/brush.png");
}

}  // namespace
