// Spelled words: the letter layout, the reveal, the spoken name and its length.
#include "class/classVocabulary.hpp"
#include "class/init.hpp"
#include "tests/game/question_kit_fixture.hpp"

using namespace engine;
using classVocabulary::createVocabulary;

// Gives the letter pictures and clips known sizes and lengths, so that positions and times can be
// worked out by hand. The tests build a word with createVocabulary, call start or show, then read
// the letters' opacity, the word's time and the log of channel 3 as the clock advances.
class VocabularyTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The first letter of a word is taken from the upper folder and the later ones from the lower
    // folder. Their widths add up to the positions the layout test expects, so a change here moves
    // those numbers too.
    picture("images/vocabulary/upper/h.png", 100, 120);
    picture("images/vocabulary/upper/e.png", 90, 120);
    picture("images/vocabulary/lower/a.png", 60, 70);
    picture("images/vocabulary/lower/t.png", 40, 90);
    picture("images/vocabulary/lower/g.png", 60, 100);
    picture("images/vocabulary/lower/y.png", 60, 100);
    picture("images/bg/empty.png", 4, 4);
    setSoundLength("vocabulary/hat", 700);
    setSoundLength("schools/eraser", 900);
    setSoundLength("answers/correct_cool", 1500);
  }
  // Opacities in letter order, 0 for hidden and 1 for shown: {1, 0, 0} is a three-letter word with
  // just its capital showing.
  std::vector<double> alphas(const classVocabulary::SpelledWord& w) {
    std::vector<double> out;
    for (auto& c : w.imageChar) out.push_back(c.image->alpha());
    return out;
  }
};

TEST_F(VocabularyTest, LettersStandInARowOnTheCapitalsBottomWithTheirDrops) {
  auto word = createVocabulary("hagty");
  ASSERT_EQ(word->imageChar.size(), 5u);
  struct Letter {
    std::string path, letter;
    // A left edge is the sum of the widths before it, so t stands at 100 + 60 + 60 = 220. Bottoms
    // rest on the capital's 120, except for g and y, which hang 52 and 51.2 lower.
    double left, bottom;
  } want[] = {
      {"images/vocabulary/upper/h.png", "h", 0, 120},
      {"images/vocabulary/lower/a.png", "a", 100, 120},
      {"images/vocabulary/lower/g.png", "g", 160, 172},
      {"images/vocabulary/lower/t.png", "t", 220, 120},
      {"images/vocabulary/lower/y.png", "y", 260, 171.2},
  };
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(want[i].letter);
    const auto& c = word->imageChar[i];
    EXPECT_EQ(c.letter, want[i].letter);
    EXPECT_EQ(c.image->path(), want[i].path);
    Bounds b = c.image->localBox();
    // Shifting the local box by the picture's own x and y gives its place inside the word, before
    // the word's scale of 0.5 applies.
    b = {b.xMin + c.image->x, b.yMin + c.image->y, b.xMax + c.image->x, b.yMax + c.image->y};
    EXPECT_DOUBLE_EQ(b.xMin, want[i].left);
    EXPECT_DOUBLE_EQ(b.yMax, want[i].bottom);
    EXPECT_EQ(c.image->alpha(), 0);
  }
  EXPECT_EQ(word->imageChar[0].image->localBox().yMin + word->imageChar[0].image->y, 0) << "capital's top at 0";
  EXPECT_EQ(word->xScale, 0.5);
  EXPECT_EQ(word->yScale, 0.5);
  EXPECT_EQ(word->time, 0);
  // Centred on its position: the whole word, 320 x 172, half size around (200, 100).
  word->setPosition(200, 100);
  rt->stage().add(word);
  Bounds onScreen = word->screenBounds();
  EXPECT_DOUBLE_EQ(onScreen.centre().x, 200);
  EXPECT_DOUBLE_EQ(onScreen.centre().y, 100);
  // The row is 100 + 60 + 60 + 40 + 60 = 320 wide and reaches down to the bottom of g at 172,
  // which at half size makes 160 by 86.
  EXPECT_DOUBLE_EQ(onScreen.width(), 160);
  EXPECT_DOUBLE_EQ(onScreen.height(), 86);
}

TEST_F(VocabularyTest, ABlankIsAFiftyByFiftyTransparentPicture) {
  auto word = createVocabulary("h_a");
  ASSERT_EQ(word->imageChar.size(), 3u);
  const auto& blank = word->imageChar[1];
  EXPECT_EQ(blank.letter, "_");
  EXPECT_EQ(blank.image->path(), "images/bg/empty.png");
  // The picture file is 4 by 4, so the 50 by 50 is set by the word and not taken from the file.
  EXPECT_EQ(blank.image->width(), 50);
  EXPECT_EQ(blank.image->height(), 50);
  EXPECT_EQ(blank.image->alpha(), 0);
  EXPECT_DOUBLE_EQ(word->imageChar[2].image->x, 150) << "the next letter follows the blank";
  word->start();
  rt->advanceTo(1000);
  EXPECT_EQ(blank.image->alpha(), 1) << "shown like a letter";
}

TEST_F(VocabularyTest, CapitalsInTheWordPickLowerCasePicturesButTheClipKeepsTheWord) {
  // Only this spelling lasts 650 ms, while the lower-case clip lasts 700, so the time read below
  // tells which of the two was looked up.
  setSoundLength("vocabulary/HaT", 650);
  auto word = createVocabulary("HaT");
  EXPECT_EQ(word->imageChar[0].image->path(), "images/vocabulary/upper/h.png");
  EXPECT_EQ(word->imageChar[2].image->path(), "images/vocabulary/lower/t.png");
  EXPECT_EQ(word->imageChar[2].letter, "t");
  word->start();
  EXPECT_EQ(word->time, 650);
  EXPECT_EQ(audioLines(3), (std::vector<std::string>{"play ch3 vocabulary/HaT @0"}));
}

TEST_F(VocabularyTest, StartShowsTheCapitalThenTheRestAndSaysTheName) {
  auto word = createVocabulary("hat");
  EXPECT_EQ(word->time, 0) << "read before start, as the colour lesson does";
  word->start();
  // The length becomes known in start, not when the word is built, so code that reads time earlier
  // gets 0.
  EXPECT_EQ(word->time, 700);
  EXPECT_EQ(alphas(*word), (std::vector<double>{1, 0, 0}));
  // The remaining letters appear together 1000 ms after start. They do not wait for the clip,
  // which has already ended at 700.
  rt->advanceTo(999);
  EXPECT_EQ(alphas(*word), (std::vector<double>{1, 0, 0}));
  rt->advanceTo(1000);
  EXPECT_EQ(alphas(*word), (std::vector<double>{1, 1, 1}));
  EXPECT_EQ(audioLines(3), (std::vector<std::string>{"play ch3 vocabulary/hat @0", "complete ch3 vocabulary/hat @700"}));
}

TEST_F(VocabularyTest, TheFolderGivenIsTheClipsFolder) {
  picture("images/vocabulary/lower/r.png", 50, 70);
  // The second argument replaces the vocabulary folder in the clip's path; the letter pictures
  // still come from the vocabulary images.
  auto word = createVocabulary("eraser", "schools");
  word->start();
  EXPECT_EQ(word->time, 900);
  EXPECT_TRUE(INIT.audio.contains("schools/eraser"));
}

TEST_F(VocabularyTest, StartStopsChannelTwo) {
  // This clip lasts 1500 ms and would still be sounding, so its silence after start means it was
  // cut off. The name itself goes out on channel 3.
  playOn(2, "answers/correct_cool");
  createVocabulary("hat")->start();
  EXPECT_FALSE(audio().isPlaying(2));
  EXPECT_TRUE(audio().isPlaying(3));
}

TEST_F(VocabularyTest, AOneLetterWordShowsItsCapitalAndNothingMore) {
  auto word = createVocabulary("h");
  ASSERT_EQ(word->imageChar.size(), 1u);
  word->start();
  EXPECT_EQ(alphas(*word), (std::vector<double>{1}));
  // Goes past the 1000 ms reveal, which has no letters left to show after the capital.
  rt->advanceTo(1500);
  EXPECT_EQ(alphas(*word), (std::vector<double>{1}));
}

TEST_F(VocabularyTest, StartingTwiceSaysTheNameAgainWithTheSameClip) {
  auto word = createVocabulary("hat");
  word->start();
  // Copies the cached sound before the second start, so the two can be compared afterwards.
  Sound first = *INIT.audio.find("vocabulary/hat");
  int64_t sounds = audio().counts().sounds;
  rt->advanceTo(300);
  word->start();
  EXPECT_EQ(*INIT.audio.find("vocabulary/hat"), first) << "the cached clip is used again";
  EXPECT_EQ(audio().counts().sounds, sounds) << "no second copy is loaded";
  EXPECT_TRUE(audio().alive(first));
  // The second start at 300 has its own reveal 1000 ms later.
  rt->advanceTo(1300);
  EXPECT_EQ(alphas(*word), (std::vector<double>{1, 1, 1}));
  // The replay cuts the first playing at 300, which therefore logs a stop and no completion, and
  // ends at 300 + 700 = 1000.
  EXPECT_EQ(audioLines(3), (std::vector<std::string>{"play ch3 vocabulary/hat @0", "stop ch3 vocabulary/hat @300",
                                                     "play ch3 vocabulary/hat @300",
                                                     "complete ch3 vocabulary/hat @1000"}));
}

TEST_F(VocabularyTest, AMissingNameCountsTwoHundred) {
  auto word = createVocabulary("tea");
  word->start();
  // No clip length is set for this word. Time falls back to 200 rather than 0, although nothing
  // plays and no completion is counted.
  EXPECT_EQ(word->time, 200);
  rt->advanceTo(1000);
  EXPECT_EQ(audio().counts().completions, 0);
}

TEST_F(VocabularyTest, WithVoicesOffTheLettersShowAndTimeStaysZero) {
  INIT.options["isAudioVoice"] = false;
  auto word = createVocabulary("hat");
  word->start();
  rt->advanceTo(1000);
  EXPECT_EQ(alphas(*word), (std::vector<double>{1, 1, 1}));
  // Differs from a missing clip, which counts 200: with voices switched off time is left at 0, and
  // the reveal still comes at 1000 because it does not depend on sound.
  EXPECT_EQ(word->time, 0);
  EXPECT_TRUE(audioLines().empty());
}

TEST_F(VocabularyTest, ShowRevealsEverythingAtOnceSilently) {
  auto word = createVocabulary("hat");
  word->show();
  EXPECT_EQ(alphas(*word), (std::vector<double>{1, 1, 1}));
  EXPECT_TRUE(audioLines().empty());
  // show sets the opacities directly, so no reveal is left pending.
  EXPECT_EQ(rt->counts().timers, 0);
}

TEST_F(VocabularyTest, TheModuleKeepsTheLatestRevealAndEarlierOnesStillRun) {
  auto first = createVocabulary("hat");
  auto second = createVocabulary("ha");
  first->start();
  // The module keeps one timer under this name. A later start overwrites the entry without
  // cancelling the timer it held, so a lookup by name reaches the latest reveal and not the
  // earlier ones.
  TimerId firstReveal = *classVocabulary::timers().find("showCharacter");
  rt->advanceTo(200);
  second->start();
  TimerId secondReveal = *classVocabulary::timers().find("showCharacter");
  EXPECT_NE(secondReveal, firstReveal) << "the later reveal took the name";
  EXPECT_TRUE(rt->pending(firstReveal));
  rt->advanceTo(1000);
  EXPECT_EQ(alphas(*first), (std::vector<double>{1, 1, 1})) << "the replaced reveal still ran";
  // The second word started at 200, so its reveal is due at 1200 and just its capital shows here.
  EXPECT_EQ(alphas(*second), (std::vector<double>{1, 0}));
  rt->advanceTo(1200);
  EXPECT_EQ(alphas(*second), (std::vector<double>{1, 1}));
}

TEST_F(VocabularyTest, ARevealAfterTheWordWasRemovedIsHarmless) {
  auto word = createVocabulary("hat");
  rt->stage().add(word);
  word->start();
  // The test still holds the word, so its letters can be read after it has left the stage. They
  // stay hidden past the 1000 ms reveal, and no timer remains.
  word->remove();
  rt->advanceTo(2000);
  EXPECT_EQ(word->imageChar[1].image->alpha(), 0);
  EXPECT_EQ(rt->counts().timers, 0);
}

TEST_F(VocabularyTest, RemoveAllStopsChannelTwo) {
  playOn(2, "answers/correct_cool");
  // Works without a word having been made, since it acts on the channel and not on a particular
  // word.
  classVocabulary::removeAll();
  EXPECT_FALSE(audio().isPlaying(2));
}

TEST_F(VocabularyTest, TheMascotTalksWhileTheNameIsSaid) {
  withMascot();
  auto word = createVocabulary("hat");
  word->start();
  EXPECT_EQ(pose(), "noichuyen");
  // The clip is 700 ms long, so the pose changes back as the name ends, before the letters are
  // revealed at 1000.
  rt->advanceTo(700);
  EXPECT_EQ(pose(), "default");
  auto missing = createVocabulary("tea");
  missing->start();
  // Only 50 ms into the 200 counted for a missing name, so the default pose here cannot come from
  // that time running out.
  rt->advanceTo(750);
  EXPECT_EQ(pose(), "default") << "a name that did not load does not leave it talking";
}
