// A half-traced "8" and "a" drawn headless with the generated pictures: the screenshot shows the outline,
// the brush inside the figure only where the finger has been, and the arrow where the child takes it up.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "engine/render/renderer.hpp"
#include "engine/resources.hpp"
#include "tests/game/trace_fixture.hpp"

using namespace plimbTraceLetter;

namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
};
std::ostream& operator<<(std::ostream& o, Rgb c) { return o << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

class TraceScreenshot : public TraceTest {
 protected:
  void SetUp() override {
    TraceTest::SetUp();
    engine::setResourceDir(VENDARO_TEST_ASSETS);
  }
  void TearDown() override {
    engine::setResourceDir("");
    TraceTest::TearDown();
  }
  // Reads the screenshot file back.
  void load(const std::string& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_EQ(s->w, 800);
    ASSERT_EQ(s->h, 480);
    pixels.assign(static_cast<uint32_t*>(s->pixels), static_cast<uint32_t*>(s->pixels) + 800 * 480);
    SDL_FreeSurface(s);
  }
  Rgb pixel(engine::Point p) const {
    uint32_t v = pixels[size_t(std::lround(p.y)) * 800 + size_t(std::lround(p.x))];
    return {int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)};
  }
  // Scaled pictures pick up a dark fringe at their edges where dots overlap, so colours are compared loosely.
  static bool near(Rgb a, Rgb b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
  }
  // The middle of the segment into point i of t, on the screen.
  static engine::Point middle(const Trace& t, size_t i) {
    engine::Point a = t.figure()[i - 1].point(), b = t.figure()[i].point();
    return t.toStage({(a.x + b.x) / 2, (a.y + b.y) / 2});
  }
  // A point across the segment into point i, d px to its left, on the screen.
  static engine::Point across(const Trace& t, size_t i, double d) {
    engine::Point a = t.figure()[i - 1].point(), b = t.figure()[i].point();
    double len = std::hypot(b.x - a.x, b.y - a.y);
    return t.toStage({(a.x + b.x) / 2 + d * (b.y - a.y) / len, (a.y + b.y) / 2 - d * (b.x - a.x) / len});
  }

  std::vector<uint32_t> pixels;
};

TEST_F(TraceScreenshot, AHalfTracedEightAndAShowTheOutlineTheBrushAndTheArrow) {
  const Rgb backdrop{40, 90, 160};
  auto sky = box(400, 240, 800, 480);
  sky->setFillColor({40 / 255.0, 90 / 255.0, 160 / 255.0, 1});

  // The "8": the finger goes round the top loop and is then called away (a cancelled touch).
  auto eight = newTrace("8");
  ASSERT_TRUE(eight->stroke()->loaded());
  eight->setPosition(60, 72);
  eight->activeTrace();
  eight->setOrgColor({1, 0, 0, 1});
  trace = eight;
  down(0);
  moveAlong(1, 9);
  engine::headless::touchCancelled(finger, at(9).x, at(9).y);

  // The "a": its bowl is traced and lifted, so the arrow waits on the stick.
  auto a = newTrace("a");
  a->setPosition(420, 40);
  a->activeTrace();
  a->setOrgColor({1, 0.8, 0, 1});
  trace = a;
  traceStroke(0);
  rt->advance(500);  // every dot has grown

  // Kept in the temporary folder after the run, for a person to look at.
  std::string file = (std::filesystem::temp_directory_path() / "vendaro-trace-half-traced.png").string();
  ASSERT_TRUE(engine::saveScreenshot(file));
  load(file);

  // The brush fills the traced segments and stays off the untraced ones.
  // (The segment into point 10, the last one reached, lies under the arrow.)
  for (size_t i = 1; i <= 8; ++i)
    EXPECT_TRUE(near(pixel(middle(*eight, i)), {255, 0, 0}, 60))
        << "8, segment " << i << ": " << pixel(middle(*eight, i));
  // The lower loop's untraced segments (those crossing the middle pass near painted ones).
  for (size_t i = 11; i <= 15; ++i) EXPECT_TRUE(near(pixel(middle(*eight, i)), backdrop, 12)) << "8, segment " << i;
  for (size_t i = 1; i <= 10; ++i)
    EXPECT_TRUE(near(pixel(middle(*a, i)), {255, 204, 0}, 60)) << "a, segment " << i << ": " << pixel(middle(*a, i));

  // The outline's white border runs beside an untraced segment; beyond it lies the backdrop.
  for (size_t i : {13, 14, 15}) {
    int brightest = 0;
    for (double d = 17; d <= 26; d += 1) {
      Rgb c = pixel(across(*eight, i, d));
      brightest = std::max(brightest, std::min({c.r, c.g, c.b}));
    }
    EXPECT_GT(brightest, 200) << "8, border beside segment " << i;
  }
  EXPECT_TRUE(near(pixel(across(*eight, 14, 40)), backdrop, 12));

  // The arrows: on the 8 where the finger got to, on the a at the start of the stick; both orange knobs.
  for (auto [t, at] : {std::pair{eight.get(), size_t(9)}, std::pair{a.get(), size_t(11)}}) {
    ASSERT_TRUE(t->arrow()->visible);
    EXPECT_EQ(t->arrow()->alpha(), 1);
    engine::Point c = t->toStage(t->figure()[at].point());
    double turn = t->arrow()->rotation * M_PI / 180;
    // 10 px to the side of the knob's centre lies the knob, off the white glyph.
    Rgb knob = pixel({c.x - 10 * std::sin(turn), c.y + 10 * std::cos(turn)});
    EXPECT_GT(knob.r, 200);
    EXPECT_GT(knob.r - knob.b, 120);
  }
}

class TraceBox : public TraceScreenshot, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(TraceBox, IsTheOutlinePictureBeforeAndAfterTracing) {
  // The writing lessons place and fly the Trace by its box, taking it to be the 288 x 336 outline.
  Trace& t = make(GetParam());
  ASSERT_TRUE(t.stroke()->loaded());
  auto expectOutlineBox = [&](const char* when) {
    engine::Bounds b = t.screenBounds();
    EXPECT_DOUBLE_EQ(b.xMin, 256) << when;
    EXPECT_DOUBLE_EQ(b.yMin, 52) << when;
    EXPECT_DOUBLE_EQ(b.width(), 288) << when;
    EXPECT_DOUBLE_EQ(b.height(), 336) << when;
  };
  expectOutlineBox("as made");
  arm();
  traceAll();
  ASSERT_EQ(completions, 1);
  rt->advance(500);
  expectOutlineBox("once traced");
}

TEST_P(TraceBox, StaysTheOutlineWhenTheLastLiftIsOffThePoint) {
  Trace& t = make(GetParam());
  arm();
  auto list = strokes(fig());
  for (size_t s = 0; s + 1 < list.size(); ++s) traceStroke(s);
  // The finger takes the arrow 15 px above and left of its centre, then lifts at the far corner of the last
  // point's hit square: the hidden arrow would lie 34 px off the point.
  size_t first = list.back().first, last = list.back().last;
  engine::Point grab{at(first).x - 15, at(first).y - 15};
  down(grab);
  moveAlong(first + 1, last);
  engine::Point corner{at(last).x + 19, at(last).y + 19};
  moveTo(corner);
  up(corner);
  ASSERT_EQ(completions, 1);
  EXPECT_DOUBLE_EQ(t.screenBounds().width(), 288);
  EXPECT_DOUBLE_EQ(t.screenBounds().height(), 336);
}

INSTANTIATE_TEST_SUITE_P(AllKeys, TraceBox,
                         ::testing::ValuesIn(defaults::traceKeys().begin(), defaults::traceKeys().end()),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
