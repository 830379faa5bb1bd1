// The reward shelf as the child sees it, from the rendered picture: every count reads on its badge, and the
// shelf hides the street behind it, on every screen shape.
#include <algorithm>
#include <cmath>
#include <ostream>

#include "class/classShelf.hpp"
#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene_manager.hpp"
#include "scene/achivement.hpp"
#include "tests/support/lesson_fixture.hpp"

namespace {

struct Shape {
  const char* name;
  int w, h;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

// Counts of one, two and three digits, a nought among them.
constexpr int kCounts[10] = {3, 17, 0, 5, 42, 8, 1, 99, 26, 100};

double channelLight(uint32_t argb, int shift) {
  const double c = double((argb >> shift) & 0xff) / 255;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(uint32_t argb) {
  return 0.2126 * channelLight(argb, 16) + 0.7152 * channelLight(argb, 8) + 0.0722 * channelLight(argb, 0);
}

double contrast(uint32_t a, uint32_t b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<uint32_t> drawn() {
  auto* r = engine::render::screenRenderer();
  if (!r) return {};
  r->drawFrame(engine::runtime().stage());
  return r->readPixels();
}

// The pixels of a box on the screen (clipped to it), as indices into a drawn picture.
template <class Fn>
void eachPixel(const engine::Bounds& b, Fn fn) {
  const int x0 = std::max(0, int(std::floor(b.xMin))), x1 = std::min(800, int(std::ceil(b.xMax)));
  const int y0 = std::max(0, int(std::floor(b.yMin))), y1 = std::min(480, int(std::ceil(b.yMax)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) fn(size_t(y) * 800 + size_t(x));
}

// How a text reads against what lies behind it, from two pictures, one with the text and one without: its ink is
// the pixel that stands out most from what it covers, and the text reads as its ink does against the most alike
// of the pixels its glyphs cover. A text that changes no pixel reads as nothing (contrast 1).
struct Reading {
  double contrast = 1;
  int inked = 0;  // pixels the text changes
};

Reading readingOf(const engine::DisplayObject& text, const std::vector<uint32_t>& with,
                  const std::vector<uint32_t>& without) {
  std::vector<size_t> glyphs;
  eachPixel(text.screenBounds(), [&](size_t i) {
    if (with[i] != without[i]) glyphs.push_back(i);
  });
  Reading r{.inked = int(glyphs.size())};
  if (glyphs.empty()) return r;
  uint32_t ink = with[glyphs[0]];
  double best = 0;
  for (size_t i : glyphs)
    if (double c = contrast(with[i], without[i]); c > best) best = c, ink = with[i];
  r.contrast = best;
  for (size_t i : glyphs) r.contrast = std::min(r.contrast, contrast(ink, without[i]));
  return r;
}

class RewardShelf : public LessonTest, public ::testing::WithParamInterface<Shape> {
 public:
  RewardShelf() { screen = {GetParam().w, GetParam().h}; }

 protected:
  void SetUp() override {
    LessonTest::SetUp();
    soundsOn();
    auto& record = INIT.localData["achivement"];
    for (int i = 1; i <= 10; ++i) record["achi" + std::to_string(i)] = static_cast<long long>(kCounts[i - 1]);
  }
  AchivementScene* reward() const { return dynamic_cast<AchivementScene*>(engine::scenes().currentScene()); }
  // The shelf as the title's achievements button opens it, on screen.
  AchivementScene& openToView() {
    engine::scenes().gotoScene("scene.achivement", {.params = true});
    rt->advance(100);
    return *reward();
  }
  // Every count's reading, from a picture with the counts and one without.
  std::vector<Reading> readings(AchivementScene& r) {
    const auto with = drawn();
    for (const auto& c : r.counts) c->visible = false;
    const auto without = drawn();
    for (const auto& c : r.counts) c->visible = true;
    std::vector<Reading> out;
    for (const auto& c : r.counts) out.push_back(readingOf(*c, with, without));
    return out;
  }
};

TEST_P(RewardShelf, EveryCountIsWrittenDarkOnItsBadgeAndInsideIt) {
  AchivementScene& r = openToView();
  ASSERT_NE(engine::render::screenRenderer(), nullptr);
  const auto read = readings(r);
  for (size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE("count of item " + std::to_string(i + 1));
    EXPECT_EQ(r.counts[i]->text(), std::to_string(kCounts[i]));
    EXPECT_GT(read[i].inked, 20) << "the count leaves no mark on the screen";
    EXPECT_GE(read[i].contrast, 4.5);
    // Its badge is the picture drawn just behind it, and the count stands inside the badge.
    const auto& group = *r.shelfGroup;
    const auto badge = group.child(size_t(group.indexOf(r.counts[i].get()) - 1));
    const engine::Bounds b = badge->screenBounds(), t = r.counts[i]->screenBounds();
    EXPECT_GE(t.xMin, b.xMin);
    EXPECT_LE(t.xMax, b.xMax);
    EXPECT_GE(t.yMin, b.yMin);
    EXPECT_LE(t.yMax, b.yMax);
  }
}

TEST_P(RewardShelf, NothingBehindTheShelfShowsThroughItBetweenItsSides) {
  AchivementScene& r = openToView();
  const auto with = drawn();
  // The street is the first group under the scene's root.
  auto street = r.root->child(0);
  street->visible = false;
  const auto without = drawn();
  street->visible = true;
  // The shelf's own compartments: from the top one down to the floor of the lowest, between the two sides.
  const auto& shelf = *r.shelfGroup->child(0);
  const classShelf::ShelfRow* row = nullptr;
  for (const auto& s : classShelf::shelfTable())
    if (s.type == 10) row = &s;
  ASSERT_TRUE(row);
  double side = 1e9, top = 1e9, floor = 0;
  for (const auto& c : row->contentBounds) {
    side = std::min(side, c.xMin);
    top = std::min(top, c.yMin);
    floor = std::max(floor, c.yMax);
  }
  const engine::Bounds s = shelf.screenBounds();
  const double sx = s.width() / shelf.width(), sy = s.height() / shelf.height();
  const engine::Bounds inside{s.xMin + side * sx + 1, s.yMin + top * sy + 1, s.xMax - side * sx - 1,
                              s.yMin + floor * sy - 1};
  int through = 0;
  eachPixel(inside, [&](size_t i) { through += with[i] != without[i]; });
  EXPECT_EQ(through, 0) << "pixels of the street seen through the shelf";
}

INSTANTIATE_TEST_SUITE_P(Shapes, RewardShelf,
                         ::testing::Values(Shape{"s800x480", 800, 480}, Shape{"s2400x1080", 2400, 1080},
                                           Shape{"s1024x768", 1024, 768}),
                         [](const auto& info) { return std::string(info.param.name); });

// A won count is written anew, as dark as before.
class RewardWin : public RewardShelf {};

TEST_P(RewardWin, TheWonItemsNewCountIsWrittenDarkToo) {
  engine::scenes().gotoScene("scene.achivement");
  AchivementScene& r = *reward();
  const int won = r.wonItem();
  rt->advance(2000);
  engine::headless::tapObject(*r.giftBox);
  rt->advance(2100);
  const size_t i = size_t(won - 1);
  ASSERT_EQ(r.counts[i]->text(), std::to_string(kCounts[i] + 1));
  const auto read = readings(r);
  EXPECT_GT(read[i].inked, 20);
  EXPECT_GE(read[i].contrast, 4.5);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RewardWin, ::testing::Values(Shape{"s800x480", 800, 480}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
