// The letter kit: the letter lists against the catalogue, the first-letter draw, the descender drops, the
// poster chosen by the word's width, the label's fit, the item stand's sizes and the basket rule; with letter
// and item pictures of known sizes.
#include "scene/letter/letter_kit.hpp"

#include <set>
#include <string>

#include "class/classCreate/tray.hpp"
#include "tests/engine/render_fixture.hpp"

using namespace letterKit;

namespace {

// The helpers write pictures of chosen widths, since poster choice, stretching and shrinking all
// follow from the widths of the letters. Each test calls just the helpers it needs.
class LetterKitTest : public RenderTest {
 protected:
  // Large word letters: capitals `capW` wide and 200 high, small letters `lowW` wide and 150 high.
  void largeLetters(int capW, int lowW) {
    for (char c = 'a'; c <= 'z'; ++c) {
      writeSolid(std::string("images/vocabulary/upper/") + c + ".png", capW, 200, 0xffffffff);
      writeSolid(std::string("images/vocabulary/lower/") + c + ".png", lowW, 150, 0xffffffff);
    }
  }
  void posters() {
    writeSolid("images/scene/other/poster_1.png", 375, 150, 0xff2060c0);
    writeSolid("images/scene/other/poster_2.png", 500, 150, 0xff20c060);
    writeSolid("images/scene/other/poster_3.png", 750, 150, 0xffc06020);
    // This is the label's background, not one of the three posters a word can be given.
    writeSolid("images/scene/other/poster_600x250.png", 600, 250, 0xffc02020);
  }
};

}  // namespace

TEST_F(LetterKitTest, TheItemLettersAreExactlyTheFirstLettersOfTheCatalogue) {
  std::set<char> first;
  for (const auto& [l, entries] : dataImage::getAlphabet("all"))
    if (!entries.empty()) first.insert(l);
  // The set holds each letter once in alphabetical order, so itemLetters must be sorted and free
  // of duplicates to match. Letters with an empty entry list are left out.
  EXPECT_EQ(std::string(first.begin(), first.end()), std::string(itemLetters));
  EXPECT_EQ(allLetters.size(), 26u);
  for (size_t i = 0; i < allLetters.size(); ++i) EXPECT_EQ(allLetters[i], char('a' + i));
}

TEST_F(LetterKitTest, AFirstLetterDrawGivesAnItemOfThatLetterAndNothingForLettersWithoutItems) {
  const auto index = dataImage::getAlphabet("all");
  for (char l : itemLetters) {
    std::set<std::string> seen;
    // If the draw is even, 60 tries miss one of three items less than once in a billion runs, so
    // the check on small lists below is steady.
    for (int i = 0; i < 60; ++i) {
      auto e = drawEntry(index, l);
      // The result may be empty, so this must stop the test before e is dereferenced.
      ASSERT_TRUE(e) << l;
      EXPECT_EQ(e->name.front(), l);
      ASSERT_NE(e->row, nullptr);
      EXPECT_NE(dataImage::table(e->cate), nullptr) << e->cate;
      seen.insert(e->name);
    }
    // Every item of a letter with few of them turns up.
    if (index.at(l).size() <= 3) {
      EXPECT_EQ(seen.size(), index.at(l).size()) << l;
    }
  }
  // A letter without items gives an empty result, not an item of some other letter.
  for (char l : std::string("quvxz")) EXPECT_FALSE(drawEntry(index, l)) << l;
}

TEST_F(LetterKitTest, DrawnLettersComeOnlyFromTheirList) {
  std::set<char> seen;
  for (int i = 0; i < 500; ++i) seen.insert(drawLetter(itemLetters));
  // Equality checks both directions: no stray letter was drawn, and 500 draws reached every letter
  // in the list.
  EXPECT_EQ(std::string(seen.begin(), seen.end()), std::string(itemLetters));
}

TEST_F(LetterKitTest, CapitalsAndTheirPictures) {
  EXPECT_EQ(capital('q'), "Q");
  EXPECT_EQ(bigCapitalPath('a'), "images/letter/upper/A.png");
  EXPECT_EQ(bigCapitalPath('z'), "images/letter/upper/Z.png");
}

TEST_F(LetterKitTest, OnlyTheFiveTailedLettersDropBelowTheLine) {
  // The drops differ slightly by letter, so a single shared value would fail for j and y. The
  // letters with 0 include f and l, which are tall but have no tail.
  const std::vector<std::pair<char, double>> cases = {{'j', 49}, {'p', 52}, {'q', 52}, {'y', 51.2}, {'g', 52},
                                                      {'a', 0},  {'f', 0},  {'l', 0},  {'z', 0}};
  for (const auto& [l, drop] : cases) EXPECT_DOUBLE_EQ(descenderDrop(l), drop) << l;
}

TEST_F(LetterKitTest, ThePosterIsChosenByTheWordsWidthAtScaleSixTenths) {
  struct Case {
    double width;
    std::string image;
    double xScale;
  };
  const std::vector<Case> cases = {
      {100, "poster_1", 1},   {355, "poster_1", 1},   {355.5, "poster_2", 1}, {480, "poster_2", 1},
      {480.5, "poster_3", 1}, {730, "poster_3", 1},   {731, "poster_3", 751.0 / 750},
      {1000, "poster_3", 1020.0 / 750},
  };
  for (const auto& c : cases) {
    // Each poster takes a word up to 20 px narrower than itself, limit included: 375 - 20 = 355,
    // 500 - 20 = 480, 750 - 20 = 730. Beyond 730 the widest poster is stretched to the word plus
    // 20, so 731 gives 751 / 750. At 730 that formula gives exactly 1, so the width does not jump
    // there.
    const PosterChoice p = choosePoster(c.width);
    EXPECT_EQ(p.image, "images/scene/other/" + c.image + ".png") << c.width;
    EXPECT_DOUBLE_EQ(p.xScale, c.xScale) << c.width;
  }
}

TEST_F(LetterKitTest, AWordPosterCentresTheWordOnThePosterAndIsPlacedByItsCentre) {
  largeLetters(100, 100);
  posters();
  // "ball": 400 px, 240 at scale 0.6: the first poster.
  auto small = createWordPoster("ball");
  // The choice goes by the scaled width: the unscaled 400 px would have called for poster_2.
  EXPECT_EQ(small->bg->path(), "images/scene/other/poster_1.png");
  EXPECT_DOUBLE_EQ(small->word->xScale, 0.6);
  ASSERT_EQ(small->word->imageChar.size(), 4u);
  rt->stage().add(small);
  small->setPosition(400, 300);
  EXPECT_NEAR(small->bg->screenBounds().centre().x, 400, 1e-9);
  EXPECT_NEAR(small->bg->screenBounds().centre().y, 300, 1e-9);
  EXPECT_NEAR(small->word->screenBounds().centre().x, 400, 1e-9);
  EXPECT_NEAR(small->word->screenBounds().centre().y, 300, 1e-9);
  EXPECT_NEAR(small->screenBounds().width(), 375, 1e-9);

  // Thirteen letters: 1300 px, 780 at 0.6: the widest poster stretched to the word plus 20 px.
  auto wide = createWordPoster("cauliflowerss");
  EXPECT_EQ(wide->bg->path(), "images/scene/other/poster_3.png");
  // 780 is over the 730 limit, so the poster becomes 780 + 20 = 800 wide. Only the width is
  // stretched; the height keeps its scale.
  EXPECT_DOUBLE_EQ(wide->bg->xScale, 800.0 / 750);
  EXPECT_DOUBLE_EQ(wide->bg->yScale, 1);
  rt->stage().add(wide);
  wide->setPosition(400, 240);
  EXPECT_NEAR(wide->bg->screenBounds().width(), 800, 1e-9);
  // The 20 px are shared evenly: the poster spans 0 to 800 and the word 10 to 790.
  EXPECT_NEAR(wide->word->screenBounds().xMin, 10, 1e-9);
  EXPECT_NEAR(wide->word->screenBounds().xMax, 790, 1e-9);
}

TEST_F(LetterKitTest, ALabelKeepsAWordThatFitsAndShrinksAWiderOneToTheRoom) {
  posters();
  // Small letters: "c" 290 wide, "a" 285, 5 px after each: "ca" is exactly 580 px.
  for (char c = 'a'; c <= 'z'; ++c) {
    // The first letter of a word is drawn as a capital, so "ca" takes its c from the upper set.
    // Its width is 290 + 5 + 285 = 580, with no gap counted after the last letter.
    writeSolid(std::string("images/vocabulary/small/upper/") + c + ".png", c == 'c' ? 290 : 100, 60, 0xffffffff);
    writeSolid(std::string("images/vocabulary/small/lower/") + c + ".png", c == 'a' ? 285 : 40, 50, 0xffffffff);
  }
  auto exact = createWordLabel("ca", 1, 580);
  EXPECT_DOUBLE_EQ(exact->word->width(), 580);
  // A word exactly as wide as the room still counts as fitting and keeps scale 1.
  EXPECT_DOUBLE_EQ(exact->word->xScale, 1);

  auto wider = createWordLabel("caa", 1, 580);
  // width() gives the word's width before its own scale, so it still reads as wider than the room
  // after the shrink.
  const double natural = wider->word->width();
  ASSERT_GT(natural, 580);
  EXPECT_DOUBLE_EQ(wider->word->xScale, 580 / natural);
  // Both scales shrink by the same factor, which keeps the letters in proportion.
  EXPECT_DOUBLE_EQ(wider->word->yScale, 580 / natural);

  // At a label scale of 0.75 the room is 550 x 0.75; the label is centred on its position.
  auto matched = createWordLabel("caa", 0.75, 550);
  rt->stage().add(matched);
  matched->setPosition(400, 240);
  // Room and background are both measured before the label's scale: 550 x 0.75 = 412.5 for the
  // word and 600 x 0.75 = 450 for the background.
  EXPECT_NEAR(matched->word->screenBounds().width(), 412.5, 1e-9);
  EXPECT_NEAR(matched->bg->screenBounds().width(), 450, 1e-9);
  EXPECT_NEAR(matched->bg->screenBounds().centre().x, 400, 1e-9);
  EXPECT_NEAR(matched->word->screenBounds().centre().x, 400, 1e-9);
  EXPECT_NEAR(matched->word->screenBounds().centre().y, 240, 1e-9);
}

TEST_F(LetterKitTest, AnItemStandDrawsTheItemBySizeClassOnAFrameOfOneSize) {
  writeSolid("images/test/thing.png", 100, 80, 0xff00ff00);
  struct Case {
    double size, scale;
  };
  // The size class picks the factor: 1 gives 2, 2 gives 2.5 and 3 gives 3. The frame must stay the
  // same for all three.
  for (const Case c : {Case{1, 2}, Case{2, 2.5}, Case{3, 3}}) {
    dataImage::CatalogueItem item{.image = "images/test/thing.png", .name = "thing", .width = 100, .height = 80,
                                  .size = c.size};
    auto stand = createItemStand(item);
    EXPECT_EQ(stand->itemName, "thing");
    rt->stage().add(stand);
    stand->setPosition(400, 240);
    stand->setScale(0.2);
    // The frame: 900 x 1000 at 0.2, centred on the stand's position.
    const auto frame = stand->frame->screenBounds();
    EXPECT_NEAR(frame.width(), 180, 1e-9) << c.size;
    EXPECT_NEAR(frame.height(), 200, 1e-9) << c.size;
    EXPECT_NEAR(frame.centre().x, 400, 1e-9);
    EXPECT_NEAR(frame.centre().y, 240, 1e-9);
    // The item at 2, 2.5 or 3 times its size, centred across, its bottom on y 900 of the frame.
    const auto pic = stand->image->screenBounds();
    // For class 2 the picture is 100 x 2.5 x 0.2 = 50 wide and 80 x 2.5 x 0.2 = 40 high.
    EXPECT_NEAR(pic.width(), 100 * c.scale * 0.2, 1e-9) << c.size;
    EXPECT_NEAR(pic.height(), 80 * c.scale * 0.2, 1e-9) << c.size;
    EXPECT_NEAR(pic.centre().x, 400, 1e-9);
    // The items share a floor, not a centre, so a larger one grows upwards. The frame's top is at
    // 140 here, which puts the bottom at 140 + 180 = 320 for each class.
    EXPECT_NEAR(pic.yMax, frame.yMin + 900 * 0.2, 1e-9);
    stand->remove();
  }
}

TEST_F(LetterKitTest, FruitsAndVegetablesShowAsBasketsAndEverythingElseOnAStand) {
  const std::vector<std::pair<std::string, bool>> cases = {{"fruits", true}, {"vegetables", true},
                                                           {"clothes", false}, {"foods", false},
                                                           {"schools", false}, {"toys", false}};
  for (const auto& [cate, basket] : cases) {
    EXPECT_EQ(showsAsBasket(cate), basket) << cate;
    // Which item comes back is left open, so the checks below compare names with this item and not
    // with fixed text.
    auto item = dataImage::getItemFromCate(cate);
    ASSERT_TRUE(item) << cate;
    auto look = createItemLook(*item, cate);
    ASSERT_NE(look, nullptr);
    // The look comes back as a common base type, and the casts tell which kind was built: one must
    // succeed and the other give null.
    auto* tray = dynamic_cast<classCreate::Tray*>(look.get());
    auto* stand = dynamic_cast<ItemStand*>(look.get());
    EXPECT_EQ(tray != nullptr, basket) << cate;
    EXPECT_EQ(stand != nullptr, !basket) << cate;
    if (tray) {
      EXPECT_EQ(tray->name, item->name);
      EXPECT_FALSE(tray->number);  // heaped full
    }
    if (stand) {
      EXPECT_EQ(stand->itemName, item->name);
    }
  }
}
