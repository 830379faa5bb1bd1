// The two older question bars: layout, their one clip on channel 29, taps, stop and removal.
#include "class/older/classQuestionOlder.hpp"
#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "tests/game/question_kit_fixture.hpp"

using namespace engine;
using classQuestionOlder::OlderQuestionBar;
using classQuestionOlder::OlderQuestionOptions;

// Drives both older question bars, the one that writes its text and the one that shows a picture,
// through one fixture. SetUp supplies a background, a question picture and a 1500 ms voice clip,
// and fewer() returns options that match them. A test then builds a bar, plays or taps it, moves
// the game clock on and reads the bar's flags, the channels and the audio log.
class OlderQuestionBarTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    picture("images/bg/bg_question.png", 800, 50);
    picture("images/txt/find_fewer.png", 300, 30);
    setSoundLength("questions/voice_find_fewer", 1500);
  }
  OlderQuestionOptions fewer() {
    OlderQuestionOptions o;
    o.text = "Find the fewer";
    o.file = "find_fewer";
    return o;
  }
};

TEST_F(OlderQuestionBarTest, TheBitmapBarWritesItsTextFromTheLeftEdge) {
  auto bar = classQuestionBitmapFont::newQuestion(fewer());
  rt->stage().add(bar);
  // An 800 px wide background centred on x 400 covers the screen's width unscaled, and its 50 px
  // height puts the centre at y 25.
  EXPECT_EQ(bar->bg->x, 400);
  EXPECT_EQ(bar->bg->y, 25);
  EXPECT_EQ(bar->bg->xScale, 1);
  ASSERT_TRUE(bar->txt);
  EXPECT_EQ(bar->txt->font(), "RobotoFont");
  EXPECT_EQ(bar->txt->fontSize(), 24);
  EXPECT_EQ(bar->txt->screenBounds().xMin, 20);
  EXPECT_DOUBLE_EQ(bar->txt->screenBounds().centre().y, 25);
  double shortRight = bar->txt->screenBounds().xMax;
  OlderQuestionOptions longer = fewer();
  longer.text = "Find the group that has fewer things in it";
  auto wide = classQuestionBitmapFont::newQuestion(longer);
  EXPECT_EQ(wide->txt->screenBounds().xMin, 20) << "a longer text grows to the right";
  EXPECT_GT(wide->txt->screenBounds().xMax, shortRight);
  EXPECT_EQ(classQuestionBitmapFont::newQuestion()->txt->text(), "");
}

TEST_F(OlderQuestionBarTest, ThePictureBarShowsItsQuestionPictureCentred) {
  auto bar = classQuestionImage::newQuestion(fewer());
  EXPECT_FALSE(bar->txt);
  ASSERT_TRUE(bar->text);
  EXPECT_EQ(bar->text->path(), "images/txt/find_fewer.png");
  EXPECT_EQ(bar->text->x, 400);
  EXPECT_EQ(bar->text->y, 25);
  // The 300 x 30 picture keeps its natural size: 400 - 150 to 400 + 150 across, 25 - 15 to 25 + 15
  // down.
  EXPECT_EQ(bar->text->screenBounds(), (Bounds{250, 10, 550, 40}));
}

TEST_F(OlderQuestionBarTest, TheClipGetsTheVoicePrefixAndPlaysOnChannel29) {
  auto bar = classQuestionImage::newQuestion(fewer());
  // The length was set for "questions/voice_find_fewer" while the options say "find_fewer", so
  // 1500 comes back only if the bar adds the prefix.
  EXPECT_EQ(bar->getPlayDurationAudio(), 1500);
  bar->play();
  EXPECT_TRUE(bar->isPlay);
  EXPECT_EQ(bar->audioChannel, 29);
  rt->advanceTo(2000);
  EXPECT_FALSE(bar->isPlay);
  EXPECT_EQ(audioLines(), (std::vector<std::string>{"play ch29 questions/voice_find_fewer @0",
                                                    "complete ch29 questions/voice_find_fewer @1500"}));
}

TEST_F(OlderQuestionBarTest, AMissingClipCountsAThousandAndVoicesOffLoadNothing) {
  OlderQuestionOptions o = fewer();
  o.file = "missing";
  EXPECT_EQ(classQuestionBitmapFont::newQuestion(o)->getPlayDurationAudio(), 1000);
  // The switch goes off before the bar is built, and this clip does exist, so the missing sound
  // below is due to the switch alone.
  INIT.options["isAudioVoice"] = false;
  auto silent = classQuestionBitmapFont::newQuestion(fewer());
  EXPECT_FALSE(silent->getPlayDurationAudio());
  EXPECT_FALSE(silent->audio);
  silent->play();
  EXPECT_TRUE(silent->isPlay) << "with voices off the older bars stay marked playing until stop";
  silent->stop();
  EXPECT_FALSE(silent->isPlay);
}

TEST_F(OlderQuestionBarTest, TheOlderBarsIgnoreChannelTwo) {
  setSoundLength("answers/correct_cool", 3000);
  playOn(2, "answers/correct_cool");
  auto bar = classQuestionBitmapFont::newQuestion(fewer());
  bar->play();
  EXPECT_TRUE(audio().isPlaying(2));
  EXPECT_TRUE(audio().isPlaying(29));
  // A stop of any kind ends its play.
  audio().stop(29);
  EXPECT_FALSE(bar->isPlay);
}

TEST_F(OlderQuestionBarTest, TapsPlayAndStopAndStopCancelsEveryTimer) {
  auto bar = classQuestionImage::newQuestion(fewer());
  rt->stage().add(bar);
  headless::tap(400, 25);
  EXPECT_TRUE(bar->isPlay);
  headless::tap(400, 25);
  EXPECT_FALSE(bar->isPlay);
  EXPECT_FALSE(audio().isPlaying(29));
  // Two starts are pending at once, so stop() has to cancel both and not just the latest; 1000 ms
  // is past the two delays.
  bar->play(500);
  bar->play(700);
  bar->stop();
  EXPECT_TRUE(bar->timers().empty());
  rt->advanceTo(1000);
  EXPECT_FALSE(bar->isPlay) << "both delayed starts were cancelled";
  bar->isActive = false;
  headless::tap(400, 25);
  EXPECT_FALSE(bar->isPlay);
}

TEST_F(OlderQuestionBarTest, RemoveStoryEndsEverything) {
  auto bar = classQuestionBitmapFont::newQuestion(fewer());
  rt->stage().add(bar);
  bar->play();
  bar->play(3000);
  // A copy of the handle, taken before the removal, lets the test ask the engine afterwards
  // whether the clip was disposed of.
  Sound clip = bar->audio;
  bar->removeStory();
  EXPECT_TRUE(bar->removed());
  EXPECT_FALSE(audio().isPlaying(29));
  EXPECT_FALSE(audio().alive(clip));
  // This counts the whole runtime's timers, so the start still waiting at 3000 ms must be gone
  // too.
  EXPECT_EQ(rt->counts().timers, 0);
  bar->closeStory();
  EXPECT_TRUE(bar->isTrans);
}
