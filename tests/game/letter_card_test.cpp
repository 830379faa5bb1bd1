// The letter card: back, coloured capital and face on one centre, face and letter edge-on until the card
// turns in two halves; the card is placed by its centre.
#include "class/lesson/letter_card.hpp"

#include <set>

#include "tests/game/palette_checks.hpp"
#include "tests/engine/render_fixture.hpp"

using lessonKit::createLetterCard;

namespace {

// Each test starts with the same solid pictures, so sizes on screen can be worked out by hand:
// every card side is 300 x 500 and the letter is 160 x 250. Only the capital E is written, which
// is why each test here draws 'e'; another letter would need its own picture.
class LetterCardTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    for (int d = 1; d <= 5; ++d) {
      writeSolid("images/scene/card/" + std::to_string(d) + ".png", 300, 500, 0xffffffff);
      writeSolid("images/scene/card/" + std::to_string(d) + "b.png", 300, 500, 0xff3050a0);
    }
    writeSolid("images/letter/upper/E.png", 160, 250, 0xffffffff);
  }
};

}  // namespace

TEST_F(LetterCardTest, ACardShowsOnlyItsBackAndIsPlacedByItsCentre) {
  auto card = createLetterCard('e', 3, 500);
  EXPECT_EQ(card->letter, 'e');
  EXPECT_EQ(card->bg->path(), "images/scene/card/3.png");
  EXPECT_EQ(card->bg2->path(), "images/scene/card/3b.png");
  EXPECT_EQ(card->image->path(), "images/letter/upper/E.png");
  // Back to front: face, letter, back.
  EXPECT_EQ(card->indexOf(card->bg.get()), 0);
  EXPECT_EQ(card->indexOf(card->image.get()), 1);
  EXPECT_EQ(card->indexOf(card->bg2.get()), 2);
  // Edge-on means an x scale of 0.001 while the height stays at its final value, so the turn has
  // only widths to change.
  EXPECT_DOUBLE_EQ(card->bg->xScale, 0.001);
  EXPECT_DOUBLE_EQ(card->bg->yScale, 1);
  EXPECT_DOUBLE_EQ(card->image->xScale, 0.001);
  EXPECT_DOUBLE_EQ(card->image->yScale, 0.5);
  EXPECT_DOUBLE_EQ(card->bg2->xScale, 1);
  EXPECT_TRUE(isMaterialColour(card->image->fill));

  rt->stage().add(card);
  card->setPosition(265, 350);
  card->setScale(0.4);
  for (const auto& p : {card->bg, card->image, card->bg2}) {
    EXPECT_NEAR(p->screenBounds().centre().x, 265, 1e-9);
    EXPECT_NEAR(p->screenBounds().centre().y, 350, 1e-9);
  }
  // The back alone gives the card its width while the other two are edge-on: 300 x 0.4 = 120
  // across and 500 x 0.4 = 200 down.
  EXPECT_NEAR(card->screenBounds().width(), 120, 1e-9);
  EXPECT_NEAR(card->screenBounds().height(), 200, 1e-9);
}

TEST_F(LetterCardTest, TheTurnNarrowsTheBackThenWidensLetterAndFace) {
  struct Case {
    double half;
  };
  // Two lengths are run so that a turn with a fixed duration would fail on one of them.
  for (const Case c : {Case{500}, Case{250}}) {
    auto card = createLetterCard('e', 1, c.half);
    rt->stage().add(card);
    int done = 0;
    const double start = rt->now();
    card->action([&] { ++done; });
    // Part way: the share of the half gone by, on whichever frame the clock stopped.
    auto gone = [&](double from) { return (rt->now() - from) / c.half; };
    rt->advanceTo(start + c.half / 2);
    // The back covers 0.999 on its way from 1 to 0.001, so exactly midway it would stand at
    // 0.5005.
    EXPECT_NEAR(card->bg2->xScale, 1 - 0.999 * gone(start), 1e-9) << c.half;
    EXPECT_TRUE(card->bg2->visible);
    EXPECT_DOUBLE_EQ(card->bg->xScale, 0.001);
    rt->advanceTo(start + c.half);
    EXPECT_FALSE(card->bg2->visible) << c.half;
    EXPECT_DOUBLE_EQ(card->bg2->xScale, 0.001);
    rt->advanceTo(start + c.half * 1.5);
    // The second half is timed from start + half. Letter and face share its progress but end at
    // different widths, 0.5 and 1: exactly midway they would be at 0.2505 and 0.5005.
    EXPECT_NEAR(card->image->xScale, 0.001 + 0.499 * gone(start + c.half), 1e-9) << c.half;
    EXPECT_NEAR(card->bg->xScale, 0.001 + 0.999 * gone(start + c.half), 1e-9) << c.half;
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(card->turned());
    rt->advanceTo(start + c.half * 2);
    EXPECT_DOUBLE_EQ(card->image->xScale, 0.5);
    EXPECT_DOUBLE_EQ(card->bg->xScale, 1);
    // The callback runs once, at the end of the second half, and the card counts as turned from
    // then on.
    EXPECT_EQ(done, 1) << c.half;
    EXPECT_TRUE(card->turned());
    card->remove();
  }
}

TEST_F(LetterCardTest, ACardRemovedMidTurnEndsItsTurnQuietly) {
  auto card = createLetterCard('e', 2, 500);
  rt->stage().add(card);
  int done = 0;
  card->action([&] { ++done; });
  // With halves of 500 ms, 700 ms falls in the second one, so the card goes while its letter and
  // face are widening.
  rt->advance(700);
  card->remove();
  // The turn would have ended at 1000 ms. Running well past that shows that the callback stays
  // unrun and that no tween is left behind.
  rt->advance(2000);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(rt->counts().tweens, 0);
}

TEST_F(LetterCardTest, EachCardDrawsItsOwnColour) {
  std::set<std::tuple<double, double, double>> colours;
  for (int i = 0; i < 40; ++i) {
    auto card = createLetterCard('e', 1, 500);
    ASSERT_TRUE(isMaterialColour(card->image->fill));
    colours.insert({card->image->fill.r, card->image->fill.g, card->image->fill.b});
  }
  // The colours are drawn at random and may repeat, so the test asks for more than five different
  // ones in 40 cards, not for 40.
  EXPECT_GT(colours.size(), 5u);
}
