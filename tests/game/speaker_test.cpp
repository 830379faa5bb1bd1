// Tap-to-hear speakers: which taps say the word, on which channel, and what they cut.
#include "class/classQuestion.hpp"
#include "class/classSpeaker.hpp"
#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "engine/shapes.hpp"
#include "tests/game/question_kit_fixture.hpp"

using namespace engine;

// Adds one tappable rectangle to the question kit and gives three clips fixed lengths in
// milliseconds. The tests advance the clock themselves, so the times in the expected audio lines
// can be worked out by hand.
class SpeakerTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    setSoundLength("vocabulary/board", 900);
    setSoundLength("numbers/7", 600);
    setSoundLength("questions/voice_find_fewer", 2000);
    // The position is the centre, so the board spans x 300 to 500 and y 250 to 350.
    board = newRect(&rt->stage(), 400, 300, 200, 100);
  }
  std::shared_ptr<Rect> board;
};

TEST_F(SpeakerTest, ATapSaysTheWordOnChannelThree) {
  classSpeaker::addSpeaker(board, "board");
  headless::tap(400, 300);
  rt->advanceTo(1000);
  // The clip starts at 0 and lasts 900 ms, so it completes at 900, within the 1000 ms advanced.
  EXPECT_EQ(audioLines(), (std::vector<std::string>{"play ch3 vocabulary/board @0",
                                                    "complete ch3 vocabulary/board @900"}));
  EXPECT_TRUE(INIT.audio.contains("vocabulary/board"));
}

TEST_F(SpeakerTest, ANumberSpeakerSaysItsNumber) {
  auto seven = newRect(&rt->stage(), 100, 100, 50, 50);
  classSpeaker::addNumberSpeaker(seven, 7);
  headless::tap(100, 100);
  EXPECT_EQ(audioLines(3), (std::vector<std::string>{"play ch3 numbers/7 @0"}));
}

TEST_F(SpeakerTest, OnlyATouchThatBeginsAndEndsOnTheSpeakerSaysTheWord) {
  classSpeaker::addSpeaker(board, "board");
  // Touch 1 begins outside the board and ends on it; touch 2 begins on it and ends outside. Each
  // meets only half of the rule.
  headless::touchBegan(1, 100, 100);
  headless::touchEnded(1, 400, 300);
  headless::touchBegan(2, 400, 300);
  headless::touchMoved(2, 700, 450);
  headless::touchEnded(2, 700, 450);
  EXPECT_TRUE(audioLines().empty());
  // The edge counts as inside.
  headless::touchBegan(3, 400, 300);
  // The release is on the board's corner: 400 + 200/2 = 500 and 300 + 100/2 = 350.
  headless::touchEnded(3, 500, 350);
  EXPECT_EQ(audioLines().size(), 1u);
}

TEST_F(SpeakerTest, ACancelledTouchOrOneThatTheSpeakerIsSilencedDuringSaysNothing) {
  auto speaker = classSpeaker::addSpeaker(board, "board");
  headless::touchBegan(1, 400, 300);
  headless::touchCancelled(1, 400, 300);
  headless::touchBegan(2, 400, 300);
  // True means silenced, the reverse of what the name suggests. It is set between the start and
  // the end of the touch, so the flag has to be looked at on release.
  speaker->isSpeaker = true;
  headless::touchEnded(2, 400, 300);
  EXPECT_TRUE(audioLines().empty());
  speaker->isSpeaker = false;
  headless::tap(400, 300);
  EXPECT_EQ(audioLines(3), (std::vector<std::string>{"play ch3 vocabulary/board @0"}));
}

TEST_F(SpeakerTest, ANewTapSaysTheWordAgainFromTheStart) {
  classSpeaker::addSpeaker(board, "board");
  headless::tap(400, 300);
  rt->advanceTo(400);
  headless::tap(400, 300);
  rt->advanceTo(2000);
  // The second tap cuts the first run at 400 and starts the clip over, so it completes at 400 +
  // 900 = 1300. The first run gets a stop and no complete.
  EXPECT_EQ(audioLines(3), (std::vector<std::string>{"play ch3 vocabulary/board @0", "stop ch3 vocabulary/board @400",
                                                     "play ch3 vocabulary/board @400",
                                                     "complete ch3 vocabulary/board @1300"}));
}

TEST_F(SpeakerTest, WithVoicesOffOrSilencedItOnlyConsumesTheTouch) {
  bool below = false;
  auto under = newRect(&rt->stage(), 400, 300, 400, 400);
  under->setTouchListener([&](const TouchEvent&) { return below = true; });
  // The larger rectangle was added later and would lie over the board, so the board has to come to
  // the front to get the tap first.
  board->toFront();
  auto speaker = classSpeaker::addSpeaker(board, "board");
  INIT.options["isAudioVoice"] = false;
  headless::tap(400, 300);
  EXPECT_TRUE(audioLines().empty());
  INIT.options["isAudioVoice"] = true;
  speaker->isSpeaker = true;
  headless::tap(400, 300);
  EXPECT_TRUE(audioLines().empty());
  // The listener below would have set the flag if either silent tap had been passed on.
  EXPECT_FALSE(below);
  speaker->isSpeaker = false;
  headless::tap(400, 300);
  EXPECT_EQ(audioLines().size(), 1u);
}

TEST_F(SpeakerTest, ASpeakerReplacesTheObjectsOwnHandler) {
  bool old = false;
  board->setTouchListener([&](const TouchEvent&) { return old = true; });
  classSpeaker::addSpeaker(board, "board");
  headless::tap(400, 300);
  EXPECT_FALSE(old);
  EXPECT_EQ(audioLines().size(), 1u);
}

TEST_F(SpeakerTest, ASpeakerTappedDuringTheQuestionEndsItsChain) {
  classQuestion::QuestionOptions o;
  o.file = "voice_find_fewer";
  auto bar = classQuestion::newQuestion(o);
  rt->stage().add(bar);
  classSpeaker::addSpeaker(board, "board");
  bar->play();
  // 500 ms into a 2000 ms clip the question is still speaking, so the tap has something to cut.
  // The stop on channel 2 must come before the play on channel 3.
  rt->advanceTo(500);
  headless::tap(400, 300);
  EXPECT_FALSE(bar->isPlay);
  EXPECT_EQ(audioLines(), (std::vector<std::string>{"play ch2 questions/voice_find_fewer @0",
                                                    "stop ch2 questions/voice_find_fewer @500",
                                                    "play ch3 vocabulary/board @500"}));
}

TEST_F(SpeakerTest, AWordWithoutAClipSaysNothingAndStallsNothing) {
  classSpeaker::addSpeaker(board, "no_such_word");
  headless::tap(400, 300);
  rt->advanceTo(100);
  EXPECT_FALSE(audio().isPlaying(3));
  EXPECT_EQ(audio().counts().completions, 0);
}

TEST_F(SpeakerTest, TheMascotTalksWhileTheWordSoundsAndVoicesOffLeaveItAlone) {
  withMascot();
  classSpeaker::addSpeaker(board, "board");
  headless::tap(400, 300);
  EXPECT_EQ(pose(), "noichuyen");
  rt->advanceTo(900);
  EXPECT_EQ(pose(), "default");
  // A pose other than the talking and default ones is set first, so a change to either would show.
  INIT.tolvo->action(std::string("cuoi"));
  INIT.options["isAudioVoice"] = false;
  headless::tap(400, 300);
  EXPECT_EQ(pose(), "cuoi");
}

TEST_F(SpeakerTest, AWordWithoutAClipDoesNotLeaveTheMascotTalking) {
  withMascot();
  classSpeaker::addSpeaker(board, "no_such_word");
  headless::tap(400, 300);
  rt->advanceTo(50);
  EXPECT_EQ(pose(), "default");
}
