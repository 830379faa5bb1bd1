/*
 * Checks how text is measured, placed, coloured and cached, mostly by drawing it and counting
 * inked pixels in chosen areas. Sizes are compared with each other or held between loose limits,
 * since exact widths depend on the font. A text's width and height follow its content at once,
 * without a draw, while its texture is made only when a draw needs one that does not exist yet.
 */
#include "engine/text.hpp"
#include "tests/engine/render_fixture.hpp"

using namespace engine;

using Texts = RenderTest;

// A name is found bare, with a folder or extension, or with a "#" part. An unknown or empty name
// falls back to the plain font instead of failing.
TEST(FontTable, GameFontNamesMapToInstalledFiles) {
  const std::string comic = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";
  const std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  const std::string plain = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  struct Case {
    const char* name;
    std::string file;
  } cases[] = {{"GosmickSansBold", comic}, {"Valken", bold},        {"Valken.ttf#Valken", bold},
               {"RobotoFont", plain},      {kSystemFont, plain},    {"NoSuchFont", plain},
               {"", plain},                {"fonts/Valken.ttf", bold}, {"GosmickSansBold.otf", comic}};
  for (const Case& c : cases) EXPECT_EQ(fontFileFor(c.name), c.file) << c.name;
}

TEST_F(Texts, ALineOfTextHasTheSizeOfItsRenderedBoxAndFollowsItsContent) {
  auto t = newText(&rt->stage(), "Hi", 400, 240, "GosmickSansBold", 30);
  double w1 = t->width(), h1 = t->height();
  EXPECT_GT(w1, 10);
  EXPECT_GT(h1, 30);  // a line is taller than the size, with its ascent and descent
  EXPECT_LT(h1, 50);
  t->setText("Hi there, friend");
  EXPECT_GT(t->width(), 3 * w1);
  EXPECT_DOUBLE_EQ(t->height(), h1);
  auto big = newText(&rt->stage(), "Hi", 400, 240, "GosmickSansBold", 60);
  // Twice the size gives twice the width only roughly, because glyph widths may be rounded at each
  // size.
  EXPECT_NEAR(big->width(), 2 * w1, 4);
  // An empty text keeps its line height, and no width.
  t->setText("");
  EXPECT_EQ(t->width(), 0);
  EXPECT_DOUBLE_EQ(t->height(), h1);
}

TEST_F(Texts, WrappedTextKeepsItsWidthAndGrowsDownward) {
  std::string sentence = "The little tolvo pushes the cart down the street of shops with its mother";
  auto one = newText(&rt->stage(), sentence, 400, 240, "Valken", 30);
  auto wrapped = newText(&rt->stage(), sentence, 400, 240, "Valken", 30, {.width = 450});
  EXPECT_GT(one->width(), 450);
  EXPECT_EQ(wrapped->width(), 450);
  // Two lines would give about twice the height of one, so 2.5 asks for at least three without
  // fixing the line spacing.
  EXPECT_GE(wrapped->height(), 2.5 * one->height());
}

TEST_F(Texts, TextDrawsInItsColourInsideItsBoxByItsAnchor) {
  auto t = newText(&rt->stage(), "MMMM", 250, 130, "Valken", 40);
  // With both anchors at 0 the position is the box's top left corner, so the area to count starts
  // at (250, 130).
  t->anchorX = 0;
  t->anchorY = 0;
  t->setFillColor({230 / 255.0, 212 / 255.0, 94 / 255.0});
  draw();
  int w = int(t->width()), h = int(t->height());
  int inside = inked(250, 130, 250 + w, 130 + h);
  EXPECT_GT(inside, w * h / 8);
  // The count for the whole screen equals the count for the box, so no glyph spills over its edge.
  EXPECT_EQ(inked(0, 0, 800, 480), inside) << "nothing outside the box";
  // Find a fully inked pixel: it has the text colour.
  bool found = false;
  for (int y = 130; y < 130 + h && !found; ++y)
    for (int x = 250; x < 250 + w && !found; ++x)
      if (at(x, y).r > 225) {
        // Glyph edges blend into the black background and come out darker, so only a pixel with
        // red close to the full 230 can be compared with the text colour.
        found = true;
        EXPECT_TRUE(near(at(x, y), {230, 212, 94}, 4));
      }
  EXPECT_TRUE(found);
}

TEST_F(Texts, AlignmentPlacesWrappedLinesInsideTheBox) {
  auto left = newText(&rt->stage(), "ab", 400, 100, "Valken", 30, {.width = 400, .align = TextAlign::left});
  auto right = newText(&rt->stage(), "ab", 400, 200, "Valken", 30, {.width = 400, .align = TextAlign::right});
  auto centre = newText(&rt->stage(), "ab", 400, 300, "Valken", 30, {.width = 400, .align = TextAlign::center});
  draw();
  // The box spans x 200..600.
  EXPECT_GT(inked(200, 80, 260, 120), 0);
  // "ab" is far narrower than its 400 px box, so each alignment leaves a wide stretch that must
  // stay empty.
  EXPECT_EQ(inked(300, 80, 600, 120), 0);
  EXPECT_GT(inked(540, 180, 600, 220), 0);
  EXPECT_EQ(inked(200, 180, 500, 220), 0);
  EXPECT_GT(inked(370, 280, 430, 320), 0);
  EXPECT_EQ(inked(200, 280, 340, 320), 0);
  EXPECT_EQ(inked(460, 280, 600, 320), 0);
}

TEST_F(Texts, UnchangedTextIsNeverRenderedAgain) {
  auto t = newText(&rt->stage(), "Score 3", 400, 240, "GosmickSansBold", 25);
  draw();
  int64_t made = renderer->stats().texturesMade;
  t->setText("Score 3");
  t->setFillColor({1, 0, 0});  // colour is applied when drawn, not rendered in
  draw();
  // A second object with the same string, font and size shares the existing texture, so the cache
  // is not tied to one object.
  auto twin = newText(&rt->stage(), "Score 3", 400, 300, "GosmickSansBold", 25);
  draw();
  EXPECT_EQ(renderer->stats().texturesMade, made);
  t->setText("Score 4");
  draw();
  // Exactly one more: the new string is rendered once, and the twin still showing the old one
  // costs nothing.
  EXPECT_EQ(renderer->stats().texturesMade, made + 1);
}
