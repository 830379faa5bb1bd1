// The pixel checks on small stages made for them: texts that read and texts that do not, on plates, over
// pictures and outlined; texts out of their frame, off the screen and under a button; things that show what
// lies behind them, and the backing that stops it.
#include "tests/game/lesson_pixels.hpp"

#include <gtest/gtest.h>

#include "class/classDisplay.hpp"
#include "class/lesson/backing.hpp"
#include "engine/picture.hpp"
#include "engine/shapes.hpp"
#include "engine/text.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using engine::Color;

// Whether one of the problems says all the words.
bool says(const std::vector<std::string>& problems, std::initializer_list<const char*> words) {
  for (const auto& p : problems) {
    bool all = true;
    for (const char* w : words) all &= p.find(w) != std::string::npos;
    if (all) return true;
  }
  return false;
}

std::string lines(const std::vector<std::string>& problems) {
  std::string out;
  for (const auto& p : problems) out += "\n  " + p;
  return out.empty() ? " none" : out;
}

TEST(Contrast, LuminanceAndRatiosAreThoseOfTheWebsRule) {
  EXPECT_DOUBLE_EQ(lessonPixels::luminance(0x000000), 0);
  EXPECT_DOUBLE_EQ(lessonPixels::luminance(0xFFFFFF), 1);
  EXPECT_NEAR(lessonPixels::luminance(0xFF0000), 0.2126, 1e-9);
  EXPECT_NEAR(lessonPixels::luminance(0x808080), 0.2159, 1e-3);
  EXPECT_DOUBLE_EQ(lessonPixels::contrast(1, 0), 21);
  EXPECT_DOUBLE_EQ(lessonPixels::contrast(0, 1), 21);
  // The grey that just passes against white, and the one that just fails.
  EXPECT_GE(lessonPixels::contrast(lessonPixels::luminance(0x767676), 1), 4.5);
  EXPECT_LT(lessonPixels::contrast(lessonPixels::luminance(0x777777), 1), 4.5);
}

const Color kNavy = Color::rgb255(36, 25, 74), kGold = Color::rgb255(230, 212, 94),
            kPale = Color::rgb255(250, 246, 236), kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1},
            kSky = Color::rgb255(120, 190, 235);

class TextPixels : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    backdrop = engine::newRect(&rt->stage(), 400, 240, 800, 480);
    backdrop->setFillColor(kSky);
  }
  // A plate of a colour in a group of its own, at (x, y), w x h: what a text is written on.
  std::shared_ptr<engine::Group> plate(Color c, double x = 400, double y = 240, double w = 400, double h = 100) {
    auto g = engine::newGroup(&rt->stage());
    auto r = engine::newRect(g.get(), x, y, w, h);
    r->setFillColor(c);
    r->name = "plate";
    return g;
  }
  std::shared_ptr<engine::Text> write(engine::Group& on, const std::string& text, Color c, double size = 30,
                                      double x = 400, double y = 240) {
    auto t = engine::newText(&on, text, x, y, "GosmickSansBold", size);
    t->setFillColor(c);
    return t;
  }
  std::vector<std::string> problems() { return lessonPixels::checkScreenTexts(*rt); }

  std::shared_ptr<engine::Rect> backdrop;
};

TEST_F(TextPixels, GoldOnANavyPlateReadsAndWhiteOnAPalePlateDoesNot) {
  auto g = plate(kNavy);
  write(*g, "Which one is a fruit?", kGold);
  EXPECT_TRUE(problems().empty()) << lines(problems());
  auto h = plate(kPale, 400, 380);
  write(*h, "How many are there?", kWhite, 30, 400, 380);
  const auto found = problems();
  EXPECT_TRUE(says(found, {"text 'How many are there?'", "stands out from what lies around it by 1.", "needs 3.0:1"}))
      << lines(found);
  EXPECT_FALSE(says(found, {"Which one is a fruit?"})) << lines(found);
}

// Small text needs 4.5:1, large text (24 screen pixels, or 18.66 in bold) 3:1: a grey that gives about 3.5:1
// against white reads large and not small, in the bold font and in the plain one.
TEST_F(TextPixels, SmallTextNeedsMoreContrastThanLargeText) {
  const Color grey = Color::rgb255(0x85, 0x85, 0x85);
  const struct {
    const char* font;
    double size;
    bool reads;
  } cases[] = {{"GosmickSansBold", 30, true},
               {"GosmickSansBold", 20, true},
               {"GosmickSansBold", 16, false},
               {"RobotoFont", 26, true},
               {"RobotoFont", 20, false}};
  for (const auto& c : cases) {
    if (&c != cases) {
      TearDown();
      SetUp();
    }
    auto g = plate(kWhite);
    auto t = engine::newText(g.get(), "Tap the bigger one", 400, 240, c.font, c.size);
    t->setFillColor(grey);
    const auto found = problems();
    EXPECT_EQ(found.empty(), c.reads) << c.font << " " << c.size << lines(found);
  }
}

// What lies just around the letters counts: an outline reads on a plate the fill alone does not.
TEST_F(TextPixels, AnOutlineAroundWhiteLettersMakesThemReadOnAPalePlate) {
  auto g = plate(kPale);
  auto outlined = cdisplay::newTextStroke("Well done", "GosmickSansBold", 30, kWhite, 2, Color::rgb255(60, 40, 30));
  g->add(outlined);
  outlined->setPosition(400, 240);
  EXPECT_TRUE(problems().empty()) << lines(problems());
  // The same outline in the plate's own colour is no outline.
  for (size_t i = 0; i + 1 < outlined->numChildren(); ++i) outlined->child(i)->setFillColor(kPale);
  EXPECT_TRUE(says(problems(), {"text 'Well done'", "stands out"})) << lines(problems());
}

// Over a picture, what shows around the letters is what they are read against.
TEST_F(TextPixels, OverStripesDarkLettersReadAndPaleOnesDoNot) {
  auto picture = engine::newGroup(&rt->stage());
  for (int i = 0; i < 20; ++i) {
    auto stripe = engine::newRect(picture.get(), 300 + 10 * i + 5, 240, 10, 80);
    stripe->setFillColor(i % 2 ? kWhite : Color::rgb255(225, 225, 225));
  }
  auto dark = write(*engine::newGroup(&rt->stage()), "Stripes", Color::rgb255(40, 30, 90));
  EXPECT_TRUE(problems().empty()) << lines(problems());
  dark->setFillColor(Color::rgb255(250, 250, 200));
  EXPECT_TRUE(says(problems(), {"text 'Stripes'", "stands out"})) << lines(problems());
}

TEST_F(TextPixels, LettersTheColourOfTheirPlateCannotBeSeen) {
  auto g = plate(kNavy);
  write(*g, "Hidden", kNavy);
  EXPECT_TRUE(says(problems(), {"text 'Hidden'", "cannot be seen"})) << lines(problems());
}

TEST_F(TextPixels, ATextPastItsPlatesEdgeRunsOutOfItsFrame) {
  auto g = plate(kNavy, 400, 240, 200, 80);
  auto t = write(*g, "Short", kGold);
  EXPECT_TRUE(problems().empty()) << lines(problems());
  t->setText("A good deal longer than its plate");
  EXPECT_TRUE(
      says(problems(), {"text 'A good deal longer than its plate'", "runs out of its frame, plate at (300, 200)"}))
      << lines(problems());
}

TEST_F(TextPixels, ATextAcrossTheScreensEdgeIsCutAndOneWhollyOffItIsNotShown) {
  auto g = plate(kNavy, 400, 240, 800, 100);
  auto t = write(*g, "Off the edge", kGold, 30, 20, 240);
  EXPECT_TRUE(says(problems(), {"text 'Off the edge'", "is cut by the screen's edge"})) << lines(problems());
  t->x = -300;
  EXPECT_TRUE(problems().empty()) << lines(problems());
}

TEST_F(TextPixels, AButtonDrawnOverTheEndOfATextHidesIt) {
  auto g = plate(kNavy, 400, 240, 600, 100);
  auto t = write(*g, "Under the button", kGold);
  auto button = engine::newCircle(&rt->stage(), t->screenBounds().xMax - 10, 240, 30);
  button->setFillColor(Color::rgb255(126, 87, 194));
  button->name = "menuButton";
  EXPECT_TRUE(says(problems(), {"text 'Under the button'", "lies under menuButton"})) << lines(problems());
  button->x = 700;
  EXPECT_TRUE(problems().empty()) << lines(problems());
  // The hearts of a burst fly past and fade: they hide nothing for long.
  auto heart = engine::newImageRect(&rt->stage(), "images/effect/heart3.png", 60, 60);
  heart->setPosition(t->screenBounds().xMax - 10, 240);
  EXPECT_TRUE(problems().empty()) << lines(problems());
}

TEST_F(TextPixels, ATextBehindAnOpenDialogsDimmingIsNotBeingShown) {
  auto g = plate(kPale);
  write(*g, "Behind", kWhite);
  ASSERT_FALSE(problems().empty());
  auto dim = engine::newRect(&rt->stage(), 400, 240, 800, 480);
  dim->setFillColor(kBlack);
  dim->setAlpha(0.5);
  EXPECT_TRUE(problems().empty()) << lines(problems());
}

// ---- things judged by their look

class JudgedPixels : public TextPixels {
 protected:
  // A striped street and, on it, a red thing at alpha 0.6 in a group of its own.
  std::shared_ptr<engine::Rect> dimmedThing() {
    for (int i = 0; i < 16; ++i) {
      auto stripe = engine::newRect(&rt->stage(), 25 + 50 * i, 240, 25, 480);
      stripe->setFillColor(i % 2 ? kNavy : kGold);
    }
    auto g = engine::newGroup(&rt->stage());
    auto thing = engine::newRect(g.get(), 400, 240, 160, 120);
    thing->setFillColor(Color::rgb255(229, 57, 53));
    thing->setAlpha(0.6);
    thing->name = "redThing";
    return thing;
  }
  std::vector<std::string> judged(const std::shared_ptr<engine::DisplayObject>& thing) {
    return lessonPixels::checkJudged(*rt, lessonPixels::drawStage(*rt), {thing});
  }
};

TEST_F(JudgedPixels, ADimmedThingShowsTheStreetThroughUntilItIsBacked) {
  auto thing = dimmedThing();
  EXPECT_TRUE(says(judged(thing), {"judged redThing", "shows what lies behind it through 100% of its inside"}))
      << lines(judged(thing));
  lessonKit::backThing(thing);
  EXPECT_TRUE(judged(thing).empty()) << lines(judged(thing));
  // Lit up, it is opaque with or without its backing.
  thing->setAlpha(1);
  EXPECT_TRUE(judged(thing).empty()) << lines(judged(thing));
}

TEST_F(JudgedPixels, AThingPartlyCoveredByTheStreetsOwnPictureStillShowsItThrough) {
  auto thing = dimmedThing();
  // Half of it opaque over the street: half of its inside is seen through.
  auto half = engine::newRect(thing->parent(), 440, 240, 80, 120);
  half->setFillColor(Color::rgb255(229, 57, 53));
  const auto found = judged(thing);
  ASSERT_EQ(found.size(), 1u) << lines(found);
  const auto at = found[0].find("through ");
  ASSERT_NE(at, std::string::npos) << found[0];
  const int share = std::stoi(found[0].substr(at + 8));
  EXPECT_GE(share, 40) << found[0];
  EXPECT_LE(share, 60) << found[0];
}

}  // namespace
