/*
 * Checks where each letter of a vocabulary word lands, for the normal words from createWord and
 * the smaller ones from createWordSmall. The fixture writes plain rectangles of known sizes as
 * letter pictures, so every edge can be worked out by hand. Tests build a word, then compare the
 * left, right and bottom edges of neighbouring entries in imageChar, which holds the letters in
 * reading order. Picture paths, blanks, one-letter words and centring on the stage are checked on
 * the same words.
 */
#include "class/classCreate/word.hpp"

#include <string>
#include <vector>

#include "tests/engine/render_fixture.hpp"

using classCreate::createWord;
using classCreate::createWordSmall;
using classCreate::LetterWord;

namespace {

// Letter pictures of known sizes: capitals 100 wide (v 110) and 120 high, small letters 80 x 80, and the
// descender letters 132 high (their tails hang below the line).
class LetterWordTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    for (const std::string& set : {std::string("images/vocabulary/"), std::string("images/vocabulary/small/")}) {
      // The small set is the same alphabet at 0.4, cut to whole pixels: capitals 40 x 48, plain
      // letters 32 x 32, and tailed letters 52 high from 52.8.
      const double k = set.find("small") == std::string::npos ? 1 : 0.4;
      for (char c = 'a'; c <= 'z'; ++c) {
        writeSolid(set + "upper/" + c + ".png", int((c == 'v' ? 110 : 100) * k), int(120 * k), 0xffffffff);
        const bool tail = std::string_view("gjpqy").find(c) != std::string_view::npos;
        writeSolid(set + "lower/" + c + ".png", int((c == 'm' ? 90 : 80) * k), int((tail ? 132 : 80) * k),
                   0xffffffff);
      }
      // The hyphen exists only among the lower pictures, so it can stand anywhere in a test word
      // but first.
      writeSolid(set + "lower/-.png", int(40 * k), int(20 * k), 0xffffffff);
    }
  }
  // Left and right take x as the picture's left edge, so they hold only while letters are anchored
  // there. The vertical anchor may differ from letter to letter, and bottom allows for it.
  static double left(const classCreate::WordLetter& l) { return l.image->x; }
  static double right(const classCreate::WordLetter& l) { return l.image->x + l.image->width(); }
  static double bottom(const classCreate::WordLetter& l) {
    return l.image->y + (1 - l.image->anchorY) * l.image->height();
  }
};

}  // namespace

TEST_F(LetterWordTest, TheSecondLetterTucksUnderSomeCapitals) {
  // In these cases t and v pull the next letter back by 40 and y by 50, but only before a, e, o or
  // a hyphen. In "tomato" the capital ends at 100 and the o starts at 60; in "tshirt" the s starts
  // at 100.
  const std::vector<std::pair<std::string, double>> cases = {
      {"tomato", 40}, {"telephone", 40}, {"yoyo", 50}, {"vase", 40}, {"t-shirt", 40}, {"y-yo", 50},
      {"tshirt", 0},  {"ball", 0},       {"vmt", 0},   {"to", 40},   {"yi", 0},       {"ve", 40}};
  for (const auto& [word, kern] : cases) {
    auto w = createWord(word);
    ASSERT_EQ(w->imageChar.size(), word.size()) << word;
    EXPECT_DOUBLE_EQ(left(w->imageChar[1]), right(w->imageChar[0]) - kern) << word;
    // The letters after it follow on without a gap.
    for (size_t i = 2; i < word.size(); ++i) EXPECT_DOUBLE_EQ(left(w->imageChar[i]), right(w->imageChar[i - 1])) << word;
  }
  // The small letters never tuck under.
  auto small = createWordSmall("tomato");
  EXPECT_DOUBLE_EQ(left(small->imageChar[1]), right(small->imageChar[0]) + 5);
}

TEST_F(LetterWordTest, LettersStandOnTheCapitalsBottomAndTailsHangBelow) {
  auto egg = createWord("egg");
  ASSERT_EQ(egg->imageChar.size(), 3u);
  const double line = bottom(egg->imageChar[0]);
  EXPECT_EQ(egg->imageChar[0].image->y, 0);  // the capital's top-left corner is the word's origin
  EXPECT_EQ(egg->imageChar[0].image->x, 0);
  EXPECT_DOUBLE_EQ(line, 120);
  // The g ends at 172 and is 132 high, so its top is at 40, level with an 80 high letter standing
  // on the line at 120.
  EXPECT_DOUBLE_EQ(bottom(egg->imageChar[1]), line + 52);
  EXPECT_DOUBLE_EQ(bottom(egg->imageChar[2]), line + 52);

  const std::vector<std::pair<char, double>> drops = {{'j', 49}, {'p', 52}, {'q', 52}, {'y', 51.2}, {'g', 52},
                                                      {'a', 0},  {'-', 0}};
  for (const auto& [c, drop] : drops) {
    // The leading a keeps the tested letter in second place, since a first letter would be drawn
    // as a capital.
    auto w = createWord(std::string("a") + c);
    EXPECT_DOUBLE_EQ(bottom(w->imageChar[1]), 120 + drop) << c;
  }

  auto small = createWordSmall("egg");
  const double smallLine = bottom(small->imageChar[0]);
  EXPECT_DOUBLE_EQ(smallLine, 48);
  EXPECT_DOUBLE_EQ(bottom(small->imageChar[1]), smallLine + 20);
  EXPECT_DOUBLE_EQ(bottom(small->imageChar[2]), smallLine + 20);
  EXPECT_DOUBLE_EQ(left(small->imageChar[1]), right(small->imageChar[0]) + 5);
  EXPECT_DOUBLE_EQ(left(small->imageChar[2]), right(small->imageChar[1]) + 5);
  const std::vector<std::pair<char, double>> smallDrops = {{'j', 21}, {'p', 20}, {'q', 20}, {'y', 21}, {'g', 20}};
  for (const auto& [c, drop] : smallDrops)
    EXPECT_DOUBLE_EQ(bottom(createWordSmall(std::string("a") + c)->imageChar[1]), smallLine + drop) << c;
}

TEST_F(LetterWordTest, PicturesComeFromTheirFoldersByLowerCaseLetter) {
  auto w = createWord("Ball");
  EXPECT_EQ(w->imageChar[0].image->path(), "images/vocabulary/upper/b.png");
  EXPECT_EQ(w->imageChar[1].image->path(), "images/vocabulary/lower/a.png");
  std::string letters;
  for (auto& l : w->imageChar) letters += l.letter;
  EXPECT_EQ(letters, "ball");
  auto s = createWordSmall("yo-yo");
  EXPECT_EQ(s->imageChar[0].image->path(), "images/vocabulary/small/upper/y.png");
  EXPECT_EQ(s->imageChar[2].image->path(), "images/vocabulary/small/lower/-.png");
  for (auto& l : s->imageChar) EXPECT_TRUE(l.image->loaded()) << l.letter;
  EXPECT_EQ(w->time, 0);
}

TEST_F(LetterWordTest, ABlankIsAnEmptySquare) {
  auto w = createWord("a_b");
  ASSERT_EQ(w->imageChar.size(), 3u);
  const auto& blank = w->imageChar[1];
  EXPECT_EQ(blank.letter, "_");
  EXPECT_EQ(blank.image->path(), "images/bg/empty.png");
  EXPECT_EQ(blank.image->width(), 50);
  EXPECT_EQ(blank.image->height(), 50);
  EXPECT_DOUBLE_EQ(bottom(blank), 120);
  // The blank takes its full 50 of width: the a ends at 100 and the b starts at 150.
  EXPECT_DOUBLE_EQ(left(w->imageChar[2]), right(w->imageChar[0]) + 50);
  // A blank right after a kerning capital takes no kerning either.
  auto t = createWord("t_");
  EXPECT_DOUBLE_EQ(left(t->imageChar[1]), right(t->imageChar[0]));
}

TEST_F(LetterWordTest, AOneLetterWordIsItsCapital) {
  auto w = createWord("a");
  ASSERT_EQ(w->imageChar.size(), 1u);
  EXPECT_EQ(w->numChildren(), 1u);
  EXPECT_EQ(w->imageChar[0].letter, "a");
}

// Letters are laid out from the capital's top-left corner, yet the position sets the middle of the
// whole word, tail included. Here 340 x 172 at half size spans 315 to 485 across and 197 to 283
// down.
TEST_F(LetterWordTest, TheWordIsCentredOnItsPosition) {
  auto w = createWord("jeep");
  rt->stage().add(w);
  w->setPosition(400, 240);
  w->setScale(0.5);
  const engine::Bounds b = w->screenBounds();
  EXPECT_NEAR(b.centre().x, 400, 1e-9);
  EXPECT_NEAR(b.centre().y, 240, 1e-9);
  // 100 + 3 x 80 wide; from the capital's top to the p's tail, 120 + 52 high; at half size.
  EXPECT_NEAR(b.width(), 170, 1e-9);
  EXPECT_NEAR(b.height(), 86, 1e-9);
}
