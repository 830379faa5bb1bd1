// Spelling a word: the row of cards for short and long words, the one tap on the picture or a card, the
// turn, the letters spelled one by one on channel 3 (doubled letters twice), the word and the praise, the
// demonstration that clicks and counts nothing, and missing clips.
#include "scene/letter/learn_spell_word.hpp"

#include <set>

#include "class/classAutoRun.hpp"
#include "scene/letter/letter_kit.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

// Opens the spelling lesson by seed or by the shape of its word and follows one round from a tap,
// or from the demonstration, towards the change of scene. The round keeps a fixed order: click and
// hearts, the turn of all cards, the letters, the whole word, the praise. The timed tests call
// clips before opening, so that expected times can be summed from a letter's and a word's length.
// The row test needs no lesson, since cardRow is called on the class itself.
const std::string kScene = "scene.letter.learn_spell_word";

class SpellWordLesson : public SingleLessonTest {
 protected:
  LearnSpellWord* openWith(uint32_t seed) { return openSeeded<LearnSpellWord>(kScene, seed); }
  // Lets a test ask for a word of a certain shape instead of a seed; the predicate sees only the
  // item's name. The caller checks the result for null.
  template <class Pred>
  LearnSpellWord* openWithWord(Pred pred) {
    return openWhere<LearnSpellWord>(kScene, [&](const LearnSpellWord& l) { return pred(l.item.name); });
  }
  // A set drops repeats, so it is smaller than the word as soon as a letter comes twice, side by
  // side or not: "robot" has 5 letters but 4 different ones, which counts.
  static bool hasDoubledLetter(const std::string& w) {
    return std::set<char>(w.begin(), w.end()).size() < w.size();
  }
};

}  // namespace

TEST_F(SpellWordLesson, TheRowNarrowsForWordsLongerThanSevenLetters) {
  struct Case {
    size_t letters;
    double step, first, last, scale;
  };
  // Up to seven letters the step is 100; beyond that 700 is shared out, and the scale shrinks with
  // it as 0.3 * step / 100. The row stays centred on 450: for 8 letters the step is 87.5, the
  // first card sits at 450 - 3.5 * 87.5 = 143.75 and the scale is 0.2625.
  const std::vector<Case> cases = {{3, 100, 350, 550, 0.3},
                                   {7, 100, 150, 750, 0.3},
                                   {8, 87.5, 143.75, 756.25, 0.2625},
                                   {10, 70, 135, 765, 0.21},
                                   {11, 700.0 / 11, 131.818181818, 768.181818182, 0.190909090909}};
  for (const auto& c : cases) {
    const auto row = LearnSpellWord::cardRow(c.letters);
    EXPECT_DOUBLE_EQ(row.step, c.step) << c.letters;
    EXPECT_NEAR(row.firstX, c.first, 1e-6) << c.letters;
    EXPECT_NEAR(row.firstX + double(c.letters - 1) * row.step, c.last, 1e-6) << c.letters;
    EXPECT_NEAR(row.scale, c.scale, 1e-9) << c.letters;
  }
}

TEST_F(SpellWordLesson, EachLetterOfTheItemsNameGetsACardInOneDesign) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    auto* l = openWith(seed);
    ASSERT_NE(l, nullptr);
    // The category is optional and is dereferenced next, so an item without one must end the test
    // here.
    ASSERT_TRUE(l->item.cate);
    EXPECT_NE(dataImage::table(*l->item.cate), nullptr);
    EXPECT_EQ(l->picture->path(), l->item.image);
    const auto row = LearnSpellWord::cardRow(l->item.name.size());
    ASSERT_EQ(l->cards.size(), l->item.name.size());
    for (size_t i = 0; i < l->cards.size(); ++i) {
      const auto& card = l->cards[i];
      // Cards stand in the order of the letters, and a repeated letter gets a card of its own each
      // time, so card i can be checked against letter i.
      EXPECT_EQ(card->letter, l->item.name[i]);
      EXPECT_EQ(card->half, 250);
      EXPECT_EQ(card->bg->path(), "images/scene/card/" + std::to_string(l->design) + ".png");
      EXPECT_NEAR(card->x, row.firstX + double(i) * row.step, 1e-9);
      EXPECT_DOUBLE_EQ(card->y, 320);
      EXPECT_DOUBLE_EQ(card->xScale, row.scale);
    }
    leaveLesson();
  }
}

TEST_F(SpellWordLesson, ATapOnACardTurnsTheRowSpellsEveryLetterAndSaysTheWord) {
  // A letter clip lasts 300 ms and the word clip 700; the times further down are built from these
  // two.
  clips(300, 700);
  auto* l = openWithWord(hasDoubledLetter);
  ASSERT_NE(l, nullptr);
  untilOpen();
  const std::string word = l->item.name;
  ASSERT_TRUE(hasDoubledLetter(word)) << word;
  // The second card is tapped on purpose: the spelling must still start with the first one.
  const auto tappedCard = l->cards[1];
  const double tapped = rt->now();
  tapObject(tappedCard);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  auto burst = hearts(*l->content);
  ASSERT_EQ(burst.size(), 5u);
  for (const auto& h : burst) EXPECT_TRUE(tappedCard->screenBounds().contains(h->screenBounds().centre()));
  EXPECT_FALSE(INIT.layerAutoRun->armed());

  // All cards turn in 250 + 250 ms.
  rt->advanceTo(tapped + 500 + 1);
  for (const auto& card : l->cards) EXPECT_TRUE(card->turned());

  // From 1000 ms on, one card after another grows by 0.1 and its letter sounds straight on channel 3.
  const double scale = l->cards[0]->xScale;
  rt->advanceTo(tapped + 1000);
  rt->runFrame();
  EXPECT_TRUE(lessonEvents("burstStop").size() == 1u);
  EXPECT_GT(l->cards[0]->xScale, scale + 0.09);
  EXPECT_DOUBLE_EQ(l->cards[1]->xScale, scale);
  // A letter's turn lasts 200 + 300 = 500 ms, so 1500 ms after the tap the first card is back at
  // rest and the second has grown.
  rt->advanceTo(tapped + 1000 + 500 + 1);
  EXPECT_DOUBLE_EQ(l->cards[0]->xScale, scale);
  EXPECT_GT(l->cards[1]->xScale, scale + 0.09);

  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 30000));
  std::vector<std::string> expected;
  for (char c : word) expected.push_back(std::string("letters/") + c);
  expected.push_back(*l->item.cate + "/" + word);
  EXPECT_EQ(playedSince(3, tapped), expected);
  // Each letter takes 200 ms + its clip; the praise comes 500 ms after the word's clip.
  const double wordAt = tapped + 1000 + double(word.size()) * 500;
  // Stays at -1 if the word was never played, which then fails the comparison below.
  double saidAt = -1;
  for (const auto& e : audioLog(3))
    if (e.event == engine::AudioEvent::play && e.key == *l->item.cate + "/" + word) saidAt = e.t;
  EXPECT_NEAR(saidAt, wordAt, 0.5);
  EXPECT_NEAR(lessonEvents("praise")[0].t, wordAt + 700 + 500, 0.5);
  EXPECT_TRUE(INIT.lockScene->visible);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(SpellWordLesson, APictureTapActsLikeACardTapAndASecondTapDoesNothing) {
  auto* l = openWith(3);
  // The picture slides in from beyond the left edge as the lesson shows.
  EXPECT_LT(l->picture->x + l->picture->width() * l->picture->xScale / 2, 1);
  untilOpen();
  EXPECT_DOUBLE_EQ(l->picture->x, 440);
  tapObject(l->picture);
  auto burst = hearts(*l->content);
  ASSERT_EQ(burst.size(), 5u);
  for (const auto& h : burst) EXPECT_TRUE(l->picture->screenBounds().contains(h->screenBounds().centre()));
  rt->advance(200);
  INIT.lockScene->visible = false;  // even with the lock out of the way
  // With the lock lowered by hand, only the lesson's own state can refuse these two taps; the
  // click count shows that it does.
  tapObject(l->cards.back());
  tapObject(l->picture);
  INIT.lockScene->visible = true;
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  // 200 + 600 = 800 ms after the first tap, well past the 500 ms turn.
  rt->advance(600);
  for (const auto& card : l->cards) EXPECT_TRUE(card->turned());
}

TEST_F(SpellWordLesson, TheDemonstrationClicksSpellsFromThePictureAndCountsNothing) {
  clips(200, 400);
  auto* l = openWith(5);
  const double did = sceneEventTime(kScene, "show", "did");
  // The demonstration is due 41500 ms after the show event's did phase if nobody taps.
  rt->advanceTo(did + 41500 + 1);
  ASSERT_EQ(l->phase(), LessonPhase::demonstrating);
  const double began = rt->now();
  // Here the demonstration logs a click of its own, yet the round is not counted:
  // numberPlayedScene is still 0 at the end.
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  auto burst = hearts(*l->content);
  ASSERT_EQ(burst.size(), 5u);
  for (const auto& h : burst) EXPECT_TRUE(l->picture->screenBounds().contains(h->screenBounds().centre()));
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  std::vector<std::string> expected;
  for (char c : l->item.name) expected.push_back(std::string("letters/") + c);
  expected.push_back(*l->item.cate + "/" + l->item.name);
  // The window opens 17 ms early, so a clip logged just before began was read would still be
  // included.
  EXPECT_EQ(playedSince(3, began - 17), expected);
  auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 2000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

TEST_F(SpellWordLesson, MissingClipsShortenTheSpellingToItsFixedPauses) {
  clips(0, 0);
  auto* l = openWith(7);
  untilOpen();
  const double tapped = rt->now();
  tapObject(l->picture);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 20000));
  // 1000 ms to the first letter, 200 ms a letter, then 500 ms after the (silent) word.
  EXPECT_NEAR(lessonEvents("praise")[0].t, tapped + 1000 + 200 * double(l->item.name.size()) + 500, 17);
}

