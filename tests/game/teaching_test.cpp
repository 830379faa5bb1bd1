/*
 * Builds lesson panels from `classLesson` and `classLearn`, runs them through simulated time, and
 * checks their geometry, pictures, clips, fades and announced `time`. A test usually hands a new
 * panel to `shown`, steps the clock with `rt->advance`, then reads the panel's fields, the
 * mascot's `pose()` or the channel 3 log through `plays`. Clip lengths and voice options have to
 * be set before a panel is built, because its `time` is already read before the clock moves. The
 * audio log and the random generator carry over from panel to panel within a test, so tests clear
 * or reseed them where an earlier panel would disturb the result.
 */
#include <cmath>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "class/classLearn/teaching.hpp"
#include "class/classLesson.hpp"
#include "class/init.hpp"
#include "tests/game/teaching_fixture.hpp"

using classLearn::TeachingPanel;

namespace {

// Gives the clips used by most panels a length of 1000 ms, so the moments in the tests can be
// added up by hand: two opening clips, for example, put the first motion at 2000 ms. A test that
// needs another length sets it itself before building the panel.
class TeachingTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    for (const char* clip :
         {"lessons/lesson_square_1", "lessons/lesson_square_2", "lessons/lesson_rectangle_1",
          "lessons/lesson_rectangle_2", "lessons/lesson_triangle_1", "lessons/lesson_triangle_2", "lessons/lesson_8",
          "lessons/lesson_circle_1", "lessons/lesson_circle_2", "lessons/lesson_color_its", "numbers/1", "numbers/2",
          "numbers/3", "numbers/4"})
      setSoundLength(clip, 1000);
  }
  // The layer shares ownership of the panel, so a test may use the result within one expression
  // and drop it. The concrete panel type is kept for access to its own fields.
  template <class P>
  P shown(P p) {
    layer->add(p);
    return p;
  }
  // "key @t" of every play on channel 3.
  std::vector<std::string> plays() {
    // Times are rounded to whole milliseconds so that they compare as text. The log keeps growing
    // until it is cleared, so the entries may come from several panels.
    std::vector<std::string> out;
    for (const auto& e : audioLog(3))
      if (e.event == engine::AudioEvent::play) out.push_back(e.key + " @" + std::to_string(int(std::lround(e.t))));
    return out;
  }
  // The two ends of a side picture, in the panel's coordinates, once it has grown.
  static std::pair<engine::Point, engine::Point> ends(const classLearn::Side& side) {
    const engine::Picture& p = *side.picture;
    // A side picture is 500 px long at scale 1.
    const double r = p.rotation * M_PI / 180, len = 500 * side.maxScale;
    // Steps back from the anchor to the picture's left end, then goes one full length along the
    // rotation. For CD of the square, x 302 with anchor 1 and length 204 gives the ends 98 and
    // 302. The length comes from `maxScale`, not the current scale, so the result is the same
    // before and after growing.
    const engine::Point a{p.x - p.anchorX * len * std::cos(r), p.y - p.anchorX * len * std::sin(r)};
    return {a, {a.x + len * std::cos(r), a.y + len * std::sin(r)}};
  }
};

}  // namespace

TEST_F(TeachingTest, ASquaresNumberedSidesGrowOneByOne) {
  withMascot();
  const double t0 = rt->now();
  auto p = shown(classLesson::lessonSquare({100, 100}, {300, 100}, {300, 200}, {100, 200}));
  EXPECT_EQ(pose(), "noichuyen");
  EXPECT_EQ(p->time, 10000);
  // AB overshoots both corners by 2 px: from x 98 to 302 at 204 / 500.
  EXPECT_DOUBLE_EQ(p->lineAB.maxScale, 0.408);
  // BC is 100 px long, so (100 + 2 + 2) / 500 = 0.208.
  EXPECT_DOUBLE_EQ(p->lineBC.maxScale, 0.208);
  EXPECT_EQ(p->lineAB.picture->x, 98);
  EXPECT_EQ(p->lineAB.picture->anchorX, 0);
  EXPECT_EQ(p->lineBC.picture->y, 98);
  EXPECT_EQ(p->lineBC.picture->rotation, 90);
  // Anchored at its right end, CD grows from C towards D, which carries the drawing on around the
  // outline.
  EXPECT_EQ(p->lineCD.picture->x, 302);
  EXPECT_EQ(p->lineCD.picture->anchorX, 1);
  EXPECT_EQ(p->lineDA.picture->y, 202);
  EXPECT_EQ(p->lineAB.picture->fill, (engine::Color{1, 0, 0, 1}));
  EXPECT_DOUBLE_EQ(p->lineAB.picture->xScale, 0.001);
  // Numbers 10 px outside the middle of their side, invisible until their turn.
  const double h = p->txtA->height() * 0.6, w = p->txtB->width() * 0.6;
  // `h` and `w` are text sizes at a scale of 0.6; half of one is added to the 10 px gap because
  // the position is that of the text's centre.
  EXPECT_DOUBLE_EQ(p->txtA->x, 200);
  EXPECT_DOUBLE_EQ(p->txtA->y, 100 - 10 - h / 2);
  EXPECT_DOUBLE_EQ(p->txtB->x, 300 + 10 + w / 2);
  EXPECT_DOUBLE_EQ(p->txtB->y, 150);
  EXPECT_DOUBLE_EQ(p->txtC->y, 200 + 10 + h / 2);
  EXPECT_DOUBLE_EQ(p->txtD->x, 100 - 10 - w / 2);
  EXPECT_EQ(p->txtA->alpha(), 0);
  EXPECT_EQ(p->xScale, 1);

  rt->advance(2000 + 250);
  // At 2250 ms the first side is halfway through its 500 ms of growth, which began when the two
  // opening clips ended at 2000 ms.
  EXPECT_NEAR(p->lineAB.picture->xScale, (0.001 + 0.408) / 2, 1e-9);
  rt->advance(250 + 250);
  // At 2750 ms the first number is halfway through its fade, and the second side has not started:
  // a side waits for the number before it.
  EXPECT_NEAR(p->txtA->alpha(), 0.5, 1e-9);
  EXPECT_DOUBLE_EQ(p->lineBC.picture->xScale, 0.001);
  // The fourth number has faded in 6000 ms after the start: the mascot rests.
  rt->advance(3249);
  // The clock stands at 5999 ms here and at 6001 ms after the next step, so the two checks enclose
  // the change of pose at 6000 ms.
  EXPECT_EQ(pose(), "noichuyen");
  rt->advance(2);
  EXPECT_EQ(pose(), "default");
  const int at = int(t0);
  EXPECT_EQ(plays(), (std::vector<std::string>{
                         "lessons/lesson_square_1 @" + std::to_string(at), "lessons/lesson_square_2 @" + std::to_string(at + 1000),
                         "numbers/1 @" + std::to_string(at + 2500), "numbers/2 @" + std::to_string(at + 3500),
                         "numbers/3 @" + std::to_string(at + 4500), "numbers/4 @" + std::to_string(at + 5500)}));
  for (auto* s : {&p->lineAB, &p->lineBC, &p->lineCD, &p->lineDA}) EXPECT_DOUBLE_EQ(s->picture->xScale, s->maxScale);
  for (auto& n : {p->txtA, p->txtB, p->txtC, p->txtD}) EXPECT_EQ(n->alpha(), 1);
  // The grown sides meet the corners, 2 px beyond each.
  auto [a, b] = ends(p->lineAB);
  EXPECT_NEAR(a.x, 98, 1e-9);
  EXPECT_NEAR(b.x, 302, 1e-9);
  auto [c, d] = ends(p->lineDA);
  EXPECT_NEAR(c.y, 98, 1e-9);
  EXPECT_NEAR(d.y, 202, 1e-9);
  EXPECT_FALSE(p->removed());
}

TEST_F(TeachingTest, ARectangleIsTheSquaresOutlineWithItsOwnClips) {
  auto p = shown(classLesson::lessonRectangle({100, 100}, {400, 100}, {400, 200}, {100, 200}));
  EXPECT_EQ(p->time, 12500);
  // AB is 300 px long and gets the same 2 px overshoot at both ends as the square.
  EXPECT_DOUBLE_EQ(p->lineAB.maxScale, 304.0 / 500);
  rt->advance(2100);
  ASSERT_GE(plays().size(), 2u);
  EXPECT_EQ(plays()[1].substr(0, 26), "lessons/lesson_rectangle_2");
}

TEST_F(TeachingTest, TrianglesComeInTwoVariants) {
  const engine::Point A{200, 100}, B{300, 250}, C{100, 250};
  std::set<int> seen;
  for (uint32_t seed = 1; seen.size() < 2 && seed < 20; ++seed) {
    // The variant is drawn from the runtime's generator, so seeds are tried until both have turned
    // up. The bound of 19 seeds keeps the loop finite, and the check on `seen` after it fails if
    // one variant never came.
    rt->random().reseed(seed);
    // Without this, `plays()` would still hold the clips of the previous seed's panel and the
    // count of five below would be wrong.
    audio().clearLog();
    auto p = shown(classLesson::lessonTriangle(A, B, C));
    seen.insert(p->variant);
    const bool one = p->variant == 1;
    EXPECT_EQ(p->time, one ? 8000 : 9000);
    // Triangle sides run exactly from corner to corner, with no overshoot: the square root of 100²
    // + 150² is about 180.28 px, a scale of about 0.361.
    EXPECT_DOUBLE_EQ(p->lineAB.maxScale, std::hypot(100, 150) / 500);
    EXPECT_DOUBLE_EQ(p->lineCA.maxScale, std::hypot(100, 150) / 500);
    EXPECT_EQ(p->lineCA.picture->anchorX, 1);
    // The direction from C to A is about -56.3 degrees. The picture is anchored at its right end
    // on C, so it needs the half turn, about 123.7 degrees, for its body to reach towards A.
    EXPECT_NEAR(p->lineCA.picture->rotation, std::atan2(-150, 100) * 180 / M_PI + 180, 1e-9);
    EXPECT_EQ(p->lineAB.picture->x, one ? 199 : 200);
    EXPECT_EQ(p->lineBC.picture->y, one ? 249 : 250);
    EXPECT_EQ(p->lineAB.picture->fill, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(p->rect, nullptr);
    // Variant 1 puts its numbers by the corners, variant 2 by the middles of the sides.
    EXPECT_DOUBLE_EQ(p->txtA->x, one ? 200 : 250);
    // The middle of AB is at (200 + 300) / 2 = 250 and that of CA at (100 + 200) / 2 = 150.
    EXPECT_DOUBLE_EQ(p->txtC->x, one ? 100 : 150);
    rt->advance(2000);
    EXPECT_NEAR(p->lineAB.picture->xScale, 0.001, 1e-9);
    // Variant 1 says each number before its side grows, variant 2 after.
    rt->advance(500);
    EXPECT_NEAR(p->txtA->alpha(), one ? 1 : 0, 1e-9);
    EXPECT_NEAR(p->lineAB.picture->xScale, one ? 0.001 : p->lineAB.maxScale, 1e-9);
    // At 5500 ms both variants have started all five clips: two of speech and three numbers.
    rt->advance(3000);
    const std::vector<std::string> heard = plays();
    ASSERT_EQ(heard.size(), 5u);
    EXPECT_EQ(heard[1].substr(0, heard[1].find(' ')), one ? "lessons/lesson_8" : "lessons/lesson_triangle_2");
    auto [a, b] = ends(p->lineCA);
    EXPECT_NEAR(a.x, A.x, 1e-9);  // CA grows from C towards A
    EXPECT_NEAR(a.y, A.y, 1e-9);
    EXPECT_NEAR(b.x, C.x, 1e-9);
    p->remove();
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST_F(TeachingTest, TheLearningTriangleLiesOnAFilledTriangle) {
  const engine::Point A{200, 100}, B{300, 250}, C{100, 250};
  std::set<int> seen;
  for (uint32_t seed = 1; seen.size() < 2 && seed < 20; ++seed) {
    rt->random().reseed(seed);
    auto p = shown(classLearn::learnTriangle(A, B, C));
    seen.insert(p->variant);
    ASSERT_NE(p->rect, nullptr);
    // The fill has to be the first child to be drawn beneath the sides and numbers.
    EXPECT_EQ(p->child(0), p->rect);
    // The fill's own box is mapped into the panel's coordinates, where it must span exactly the
    // box around A, B and C, wherever the shape's origin lies.
    const engine::Bounds box = p->rect->localTransform().map(p->rect->localBox());
    EXPECT_NEAR(box.xMin, 100, 1e-9);
    EXPECT_NEAR(box.xMax, 300, 1e-9);
    EXPECT_NEAR(box.yMin, 100, 1e-9);
    EXPECT_NEAR(box.yMax, 250, 1e-9);
    const engine::Color sides = p->variant == 1 ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1};
    EXPECT_EQ(p->lineAB.picture->fill, sides);
    EXPECT_EQ(p->time, p->variant == 1 ? 8000 : 9000);
    p->remove();
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(TeachingTest, FlashOutlinesShowTheirShapeWhileTheNameIsSaid) {
  auto sq = shown(classLearn::learnSquare({100, 100}, {300, 100}, {300, 200}, {100, 200}));
  EXPECT_EQ(sq->time, 2000);
  ASSERT_NE(sq->rect, nullptr);
  EXPECT_EQ(sq->rect->x, 200);
  EXPECT_EQ(sq->rect->y, 150);
  EXPECT_EQ(sq->rect->width(), 200);
  // Unlike the numbered outline, a side here is centred on its middle and has its full length from
  // the start, as nothing grows.
  EXPECT_EQ(sq->lineAB.picture->x, 200);
  EXPECT_EQ(sq->lineAB.picture->y, 100);
  EXPECT_DOUBLE_EQ(sq->lineAB.picture->xScale, 0.408);
  EXPECT_DOUBLE_EQ(sq->lineAB.picture->yScale, 0.408);
  EXPECT_EQ(sq->lineBC.picture->rotation, 90);
  EXPECT_EQ(sq->lineAB.picture->fill, (engine::Color{1, 1, 1, 1}));
  rt->advance(750);
  EXPECT_NEAR(sq->rect->alpha(), 0.85, 1e-9);
  rt->advance(251);
  // The clip (1000 ms) has ended: the shapes are hidden.
  EXPECT_FALSE(sq->rect->visible);
  EXPECT_FALSE(sq->lineAB.picture->visible);
  // The panel hides its shapes but stays on the stage, so taking it down is left to its owner.
  EXPECT_FALSE(sq->removed());

  EXPECT_EQ(shown(classLearn::learnRectangle({100, 100}, {400, 100}, {400, 200}, {100, 200}))->time, 2350);
  auto circle = shown(classLearn::learnCircle({400, 240}, 148));
  EXPECT_EQ(circle->time, 2200);
  ASSERT_NE(circle->circle, nullptr);
  // A diameter of 148 is drawn here as 150: the second picture at 150 / 200 = 0.75, over a fill of
  // radius 75. `lessonCircle` keeps 148 as it is and so gets the first picture.
  EXPECT_EQ(circle->circle->path(), "images/lesson/circle_2.png");
  EXPECT_DOUBLE_EQ(circle->circle->xScale, 0.75);
  auto fill = std::dynamic_pointer_cast<engine::Circle>(circle->rect);
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->radius(), 75);
}

TEST_F(TeachingTest, CirclePicturesGoBySize) {
  // The divisor changes with the picture: 100 below 150, 200 from 150 to below 250, and 300 at
  // 250. The cases sit on both sides of the limits: 149.9 / 100 = 1.499, but 150 / 200 = 0.75.
  const std::vector<std::tuple<double, std::string, double>> cases = {
      {148, "circle_1", 1.48}, {149.9, "circle_1", 1.499}, {150, "circle_2", 0.75}, {249, "circle_2", 1.245},
      {250, "circle_3", 250.0 / 300}};
  for (const auto& [d, stem, scale] : cases) {
    auto c = classLearn::panels::circlePicture(d);
    EXPECT_EQ(c.path, "images/lesson/" + stem + ".png") << d;
    EXPECT_DOUBLE_EQ(c.scale, scale) << d;
  }
  auto p = shown(classLesson::lessonCircle({400, 240}, 148));
  EXPECT_EQ(p->circle->path(), "images/lesson/circle_1.png");
  EXPECT_DOUBLE_EQ(p->circle->xScale, 1.48);
  EXPECT_EQ(p->circle->alpha(), 0);
  EXPECT_EQ(p->circle->fill, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(p->time, 5500);
  rt->advance(1250);
  // Half opacity at 1250 ms fits a fade from 1000 to 1500 ms, after the first clip. The circle is
  // then hidden another 1000 ms later, by 2501 ms.
  EXPECT_NEAR(p->circle->alpha(), 0.5, 1e-9);
  rt->advance(250 + 1001);
  EXPECT_FALSE(p->circle->visible);
}

TEST_F(TeachingTest, ColourCardsSayTheColour) {
  setSoundLength("colors/green", 600);
  setSoundLength("colors/red", 700);
  auto green = shown(classLearn::learnColor("green"));
  EXPECT_EQ(green->bg->path(), "images/lesson/bg_color1.png");
  EXPECT_EQ(green->image->path(), "images/learn/colors/green.png");
  EXPECT_DOUBLE_EQ(green->image->xScale, 0.9);
  EXPECT_EQ(green->bg->x, 115);
  // The 1000 ms of "it's" plus the 600 ms of the colour's name. The card takes itself off the
  // stage at that moment, which the steps to 1599 and 1601 ms enclose.
  EXPECT_EQ(green->time, 1600);
  rt->advance(1599);
  EXPECT_FALSE(green->removed());
  rt->advance(2);
  EXPECT_TRUE(green->removed());
  // The dark colours stand on the second card, every other on the first.
  for (const char* dark : {"black", "red", "pink", "purple", "blue"})
    EXPECT_EQ(shown(classLearn::learnColor(dark))->bg->path(), "images/lesson/bg_color2.png") << dark;
  for (const char* light : {"yellow", "green", "orange", "white", "teal"})
    EXPECT_EQ(shown(classLearn::learnColor(light))->bg->path(), "images/lesson/bg_color1.png") << light;
  // A colour whose name clip is missing counts it as nothing.
  EXPECT_EQ(shown(classLearn::learnColor("teal"))->time, 1000);
  // No colour still yields a panel, empty and of no length, so the result can be added to a group
  // like any other.
  auto none = shown(classLearn::learnColor(std::nullopt));
  EXPECT_EQ(none->numChildren(), 0u);
  EXPECT_EQ(none->time, 0);
}

TEST_F(TeachingTest, TheOlderColourCardDrawsItsVariant) {
  setSoundLength("colors2/pink", 500);
  setSoundLength("lessons/lesson_pink_1", 2000);
  for (uint32_t seed = 1; seed < 6; ++seed) {
    rt->random().reseed(seed);
    auto pink = shown(classLesson::lessonColor("pink"));
    EXPECT_EQ(pink->variant, 1);
    EXPECT_EQ(pink->image->path(), "images/lesson/pink_1.png");
    // "It's" 1000 ms, the name 500 ms and the picture's own clip 2000 ms.
    EXPECT_EQ(pink->time, 3500);
    pink->remove();
  }
  // Clears the clips of the five seeded cards so that the third entry read below belongs to this
  // one.
  audio().clearLog();
  auto pink = shown(classLesson::lessonColor("pink"));
  EXPECT_EQ(pink->x, 50);
  EXPECT_EQ(pink->y, 220);
  EXPECT_EQ(pink->image->x, 85);
  EXPECT_DOUBLE_EQ(pink->image->xScale, 0.8);
  rt->advance(3501);
  // This card ends by hiding itself and stays in its group, whereas `learnColor` removes itself.
  EXPECT_FALSE(pink->visible);
  EXPECT_FALSE(pink->removed());
  const std::vector<std::string> heard = plays();
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[2].substr(0, 21), "lessons/lesson_pink_1");

  std::set<int> blackVariants, greenVariants;
  for (uint32_t seed = 1; seed < 40; ++seed) {
    rt->random().reseed(seed);
    auto black = shown(classLesson::lessonColor("black"));
    blackVariants.insert(black->variant);
    // Black changes its card with the variant: the second background goes with variant 2 alone.
    EXPECT_EQ(black->bg->path(), black->variant == 2 ? "images/lesson/bg_color2.png" : "images/lesson/bg_color1.png");
    black->remove();
    auto white = shown(classLesson::lessonColor("white"));
    EXPECT_EQ(white->bg->path(), "images/lesson/bg_color1.png");
    white->remove();
    greenVariants.insert(shown(classLesson::lessonColor("green"))->variant);
  }
  EXPECT_EQ(blackVariants, (std::set<int>{1, 2}));
  EXPECT_EQ(greenVariants, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(shown(classLesson::lessonColor(std::nullopt))->numChildren(), 0u);
}

TEST_F(TeachingTest, WithVoicesOffPanelsSayNothing) {
  // Has to come before the panels are built, since their `time` is already expected to be 0 on
  // return.
  INIT.options["isAudioVoice"] = false;
  auto outline = shown(classLesson::lessonSquare({100, 100}, {300, 100}, {300, 200}, {100, 200}));
  EXPECT_EQ(outline->time, 0);
  auto flash = shown(classLearn::learnSquare({100, 100}, {300, 100}, {300, 200}, {100, 200}));
  EXPECT_EQ(flash->time, 0);
  EXPECT_EQ(shown(classLesson::lessonColor("red"))->time, 0);
  EXPECT_EQ(shown(classLesson::lessonCircle({400, 240}, 100))->time, 0);
  EXPECT_EQ(shown(classLearn::learnTriangle({200, 100}, {300, 250}, {100, 250}))->time, 0);
  // Long enough for clips and motions to have begun if the panels had scheduled them.
  rt->advance(5000);
  // The numbered outline shows nothing; the flash outline shows its shape at full opacity.
  EXPECT_DOUBLE_EQ(outline->lineAB.picture->xScale, 0.001);
  EXPECT_EQ(outline->txtA->alpha(), 0);
  EXPECT_EQ(flash->rect->alpha(), 1);
  EXPECT_TRUE(flash->rect->visible && flash->lineAB.picture->visible);
  EXPECT_TRUE(audio().log().empty());
}

TEST_F(TeachingTest, AStoppedClipEndsTheSequenceAndAMissingOneIsPassedOver) {
  withMascot();
  auto stopped = shown(classLesson::lessonSquare({100, 100}, {300, 100}, {300, 200}, {100, 200}));
  rt->advance(500);
  // Cuts the first clip halfway. The following steps hang on that clip finishing by itself, so the
  // 8000 ms after it, more than the whole sequence needs, bring neither a second clip nor a
  // growing side.
  audio().stop(3);
  rt->advance(8000);
  EXPECT_EQ(plays().size(), 1u);
  EXPECT_EQ(pose(), "noichuyen");  // the panel leaves the mascot to the next voice
  EXPECT_DOUBLE_EQ(stopped->lineAB.picture->xScale, 0.001);

  // "colors2/orange" and the orange picture's clip are missing: the card still ends after "it's".
  audio().clearLog();
  auto orange = shown(classLesson::lessonColor("orange"));
  EXPECT_EQ(orange->time, 1000);
  rt->advance(1000);
  EXPECT_TRUE(orange->visible);
  // Missing clips add nothing to `time`, yet the card is still visible at exactly 1000 ms; the
  // check allows 50 ms for it to disappear.
  rt->advance(50);
  EXPECT_FALSE(orange->visible);
}

using TeachingOnA4By3ScreenTest = OnScreen<TeachingTest, 1024, 768>;

TEST_F(TeachingOnA4By3ScreenTest, LearningPanelsAreCorrectedAndOlderOnesAreNot) {
  // The content is 800 x 480, so 1024 / 800 = 1.28 across and 768 / 480 = 1.6 down, and 1.28 / 1.6
  // = 0.8. The expectations below rest on this value.
  ASSERT_DOUBLE_EQ(INIT.contentScaleY, 0.8);
  auto learn = classLearn::learnSquare({100, 100}, {300, 100}, {300, 200}, {100, 200});
  EXPECT_DOUBLE_EQ(learn->yScale, 0.8);
  // The fill is 125 high inside the panel, and the panel's scale of 0.8 brings it back to the 100
  // that was asked for.
  EXPECT_DOUBLE_EQ(learn->rect->height(), 100 / 0.8);
  EXPECT_DOUBLE_EQ(classLearn::learnCircle({0, 0}, 100)->yScale, 0.8);
  EXPECT_DOUBLE_EQ(classLearn::learnTriangle({0, 0}, {10, 10}, {0, 10})->yScale, 0.8);
  EXPECT_DOUBLE_EQ(classLesson::lessonSquare({100, 100}, {300, 100}, {300, 200}, {100, 200})->yScale, 1);
  EXPECT_DOUBLE_EQ(classLesson::lessonCircle({0, 0}, 100)->yScale, 1);
  // The colour card is moved onto the centred 800 x 480 screen instead.
  auto card = classLearn::learnColor("red");
  // The shift of 48 equals (480 - 480 x 0.8) / 2, half the height left free by the correction. The
  // panel is moved, not squeezed, so its own scale stays 1.
  EXPECT_DOUBLE_EQ(card->bg->y, 295 + 48);
  EXPECT_EQ(card->yScale, 1);
}

TEST_F(TeachingTest, LessonVoiceSpeaksOneClip) {
  setSoundLength("lessons/lesson_well_done", 1200);
  auto p = classLesson::lessonVoice("lesson_well_done");
  EXPECT_EQ(p->time, 1200);
  EXPECT_EQ(p->numChildren(), 0u);
  // The clip starts during the call itself: the panel was never put on the stage and the clock has
  // not moved.
  EXPECT_EQ(plays().size(), 1u);
  EXPECT_EQ(classLesson::lessonVoice(std::nullopt)->time, 0);
  EXPECT_EQ(plays().size(), 1u);
}

TEST_F(TeachingTest, RemoveAllCancelsTheOlderPanelsMotionsAndStopsChannelTwo) {
  auto p = shown(classLesson::lessonCircle({400, 240}, 148));
  // The circle's fade starts at 1000 ms, so at 1100 ms there is a running motion to cancel;
  // earlier, the check for no tweens would prove nothing.
  rt->advance(1100);
  ASSERT_GT(rt->counts().tweens, 0);
  // Long enough to be still playing when `removeAll` is called.
  setSoundLength("questions/q", 5000);
  audio().play(audio().load(INIT.audioPath + "questions/q" + INIT.fileNameAudio), {.channel = 2});
  classLesson::removeAll();
  EXPECT_EQ(rt->counts().tweens, 0);
  EXPECT_FALSE(audio().isPlaying(2));
  EXPECT_TRUE(classLesson::transitions().empty());
  // The panel itself survives with its circle partly faded in; an unchanged opacity 500 ms later
  // shows that the motion was dropped and not merely finished.
  const double alpha = p->circle->alpha();
  rt->advance(500);
  EXPECT_EQ(p->circle->alpha(), alpha);
}
