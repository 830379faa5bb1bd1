// Explanation voices: single clips and sentences on channel 3, what they return, what they do to channel 2
// and to the shared sound cache.
#include "class/classLearn/voices.hpp"
#include "class/classQuestion.hpp"
#include "class/init.hpp"
#include "tests/game/question_kit_fixture.hpp"

using namespace engine;
using classLearn::learnMultiVoice;
using classLearn::learnVoice;
using classLearn::Piece;

// Calls the explanation voices directly and compares the audio log, the sound cache and the
// mascot's pose with times worked out from fixed clip lengths. A voice call returns its length at
// once, stops a question on channel 2 and speaks on channel 3, while the tests move the clock with
// advanceTo. A single clip stays in INIT.audio, but a sentence takes its keys out when it ends, so
// the order of calls decides what is still cached.
class LearnVoiceTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // These lengths in milliseconds are the base of the sums in the tests; keys without a length
    // here, such as learns/missing_piece, stand for clips that do not load.
    setSoundLength("numbers/3", 800);
    setSoundLength("numbers/5", 700);
    setSoundLength("learns/is_smaller_than", 1200);
    setSoundLength("learns/it_s", 500);
    setSoundLength("learns/than", 400);
    setSoundLength("compare/group_less", 900);
    setSoundLength("questions/voice_find_fewer", 2000);
    setSoundLength("answers/correct_cool", 1500);
  }
  bool cached(const std::string& key) const { return INIT.audio.contains(key); }
  // A question bar saying "voice_find_fewer" from 0 until time t.
  std::shared_ptr<classQuestion::QuestionBar> questionSaidUntil(double t) {
    classQuestion::QuestionOptions o;
    o.file = "voice_find_fewer";
    auto bar = classQuestion::newQuestion(o);
    rt->stage().add(bar);
    bar->play();
    rt->advanceTo(t);
    return bar;
  }
};

TEST_F(LearnVoiceTest, AClipIsSaidOnChannelThreeAndItsLengthReturnedAtOnce) {
  auto t = learnVoice(3, "numbers");
  EXPECT_EQ(t.time, 800);
  EXPECT_TRUE(audio().isPlaying(3));
  EXPECT_TRUE(cached("numbers/3"));
  rt->advanceTo(1000);
  EXPECT_EQ(audioLines(3), (std::vector<std::string>{"play ch3 numbers/3 @0", "complete ch3 numbers/3 @800"}));
  EXPECT_TRUE(cached("numbers/3")) << "a single clip stays for the run";
}

TEST_F(LearnVoiceTest, ASecondCallUsesTheCachedClip) {
  // The name is given as text here and as a number below; both lead to the key numbers/3, so the
  // second call finds the first one's clip.
  learnVoice(std::string("3"), "numbers");
  Sound first = *INIT.audio.find("numbers/3");
  int64_t sounds = audio().counts().sounds;
  // Past the clip's end at 800, so the second call starts on a free channel and cuts nothing.
  rt->advanceTo(1000);
  EXPECT_EQ(learnVoice(3, "numbers").time, 800);
  EXPECT_EQ(*INIT.audio.find("numbers/3"), first);
  EXPECT_EQ(audio().counts().sounds, sounds) << "nothing loaded again";
}

TEST_F(LearnVoiceTest, NoNameOrVoicesOffSayNothingAndLeaveChannelTwoAlone) {
  playOn(2, "questions/voice_find_fewer");
  // Without a name the call gives up before it touches channel 2, in contrast to an empty
  // sentence, which does stop the question.
  EXPECT_EQ(learnVoice(std::nullopt, "numbers").time, 0);
  EXPECT_EQ(classLearn::learnCompare(std::nullopt).time, 0);
  EXPECT_TRUE(audio().isPlaying(2)) << "the question goes on";
  INIT.options["isAudioVoice"] = false;
  EXPECT_EQ(learnVoice(3, "numbers").time, 0);
  EXPECT_EQ(learnMultiVoice({{"numbers", 3}}).time, 0);
  EXPECT_EQ(classLearn::learnCompare("group_less").time, 0);
  EXPECT_TRUE(audio().isPlaying(2));
  EXPECT_TRUE(audioLines(3).empty());
  EXPECT_FALSE(cached("numbers/3")) << "nothing was loaded";
  EXPECT_EQ(classLearn::runningSentences(), 0);
}

TEST_F(LearnVoiceTest, ZeroCountsAsAName) {
  setSoundLength("numbers/0", 600);
  // 0 is a real name, giving the key numbers/0; only nullopt means that there is nothing to say.
  EXPECT_EQ(learnVoice(0, "numbers").time, 600);
}

TEST_F(LearnVoiceTest, AMissingClipCountsZeroAndStallsNothing) {
  EXPECT_EQ(learnVoice("nothing_here", "learns").time, 0);
  EXPECT_FALSE(cached("learns/nothing_here"));
  rt->advanceTo(100);
  EXPECT_FALSE(audio().isPlaying(3));
  // As the message tells, this count is of ends still due, so 0 means that the missing clip left
  // none waiting.
  EXPECT_EQ(audio().counts().completions, 0) << "its length-0 end has come";
}

TEST_F(LearnVoiceTest, AComparisonClipComesFromTheCompareFolder) {
  EXPECT_EQ(classLearn::learnCompare("group_less").time, 900);
  EXPECT_EQ(audioLines(3), (std::vector<std::string>{"play ch3 compare/group_less @0"}));
}

TEST_F(LearnVoiceTest, AnExplanationDuringTheQuestionStopsItAndIsHeardOnChannelThree) {
  auto bar = questionSaidUntil(300);
  learnVoice(3, "numbers");
  EXPECT_FALSE(bar->isPlay);
  EXPECT_FALSE(audio().isPlaying(2));
  // Read over all channels to pin the order: at 300 the question stops first, then the explanation
  // starts.
  EXPECT_EQ(audioLines(), (std::vector<std::string>{"play ch2 questions/voice_find_fewer @0",
                                                    "stop ch2 questions/voice_find_fewer @300",
                                                    "play ch3 numbers/3 @300"}));
}

TEST_F(LearnVoiceTest, ASecondClipCutsTheFirst) {
  learnVoice(3, "numbers");
  rt->advanceTo(200);
  learnVoice(5, "numbers");
  rt->advanceTo(2000);
  // The first clip has a stop and no complete entry; the second runs its full length from the cut,
  // 200 + 700 = 900.
  EXPECT_EQ(audioLines(3), (std::vector<std::string>{"play ch3 numbers/3 @0", "stop ch3 numbers/3 @200",
                                                     "play ch3 numbers/5 @200", "complete ch3 numbers/5 @900"}));
}

TEST_F(LearnVoiceTest, ASentenceReturnsTheSumAndItsPiecesFollowWithoutAPause) {
  auto t = learnMultiVoice({{"numbers", 3}, {"learns", "is_smaller_than"}, {"numbers", 5}});
  // 800 + 1200 + 700 = 2700, known before the first piece has ended. Each piece starts where the
  // one before ends: at 0, 800 and 2000.
  EXPECT_EQ(t.time, 2700);
  EXPECT_EQ(classLearn::runningSentences(), 1);
  rt->advanceTo(3000);
  EXPECT_EQ(audioLines(3), (std::vector<std::string>{
                               "play ch3 numbers/3 @0", "complete ch3 numbers/3 @800",
                               "play ch3 learns/is_smaller_than @800", "complete ch3 learns/is_smaller_than @2000",
                               "play ch3 numbers/5 @2000", "complete ch3 numbers/5 @2700"}));
  EXPECT_EQ(classLearn::runningSentences(), 0);
}

TEST_F(LearnVoiceTest, AfterASentenceItsKeysAreGoneAndTheNextCallLoadsAgain) {
  learnVoice(3, "numbers");
  Sound single = *INIT.audio.find("numbers/3");
  rt->advanceTo(1000);
  learnMultiVoice({{"numbers", 3}, {"learns", "is_smaller_than"}, {"numbers", 5}});
  // The sentence starts at 1000 and lasts 2700, so 3699 is its last millisecond and its keys are
  // dropped at 3700.
  rt->advanceTo(3699);
  EXPECT_TRUE(cached("numbers/3")) << "kept while the sentence is said";
  rt->advanceTo(3700);
  EXPECT_FALSE(cached("numbers/3")) << "also the key an earlier single clip had loaded";
  EXPECT_FALSE(cached("learns/is_smaller_than"));
  EXPECT_FALSE(cached("numbers/5"));
  // The handle copied into single does not keep the sound alive; once the cache entry is gone it
  // is freed, and a later call has to load a new one.
  EXPECT_FALSE(audio().alive(single)) << "nothing held it any more, so it was freed";
  EXPECT_EQ(learnVoice(3, "numbers").time, 800);
  ASSERT_TRUE(cached("numbers/3"));
  EXPECT_NE(*INIT.audio.find("numbers/3"), single) << "loaded afresh";
}

TEST_F(LearnVoiceTest, APieceThatStandsTwiceCountsTwice) {
  // 800 + 400 + 800 = 2000, with the second numbers/3 starting at 800 + 400 = 1200. Keys are
  // dropped only when the whole sentence ends, so the repeat still has its clip.
  EXPECT_EQ(learnMultiVoice({{"numbers", 3}, {"learns", "than"}, {"numbers", 3}}).time, 2000);
  rt->advanceTo(3000);
  EXPECT_EQ(audioLines(3).size(), 6u);
  EXPECT_EQ(audioLines(3)[4], "play ch3 numbers/3 @1200");
}

TEST_F(LearnVoiceTest, AnEmptySentenceReturnsZeroAndStopsChannelTwo) {
  playOn(2, "questions/voice_find_fewer");
  EXPECT_EQ(learnMultiVoice({}).time, 0);
  // Stopping channel 2 does not depend on having a piece to say.
  EXPECT_FALSE(audio().isPlaying(2));
  EXPECT_EQ(classLearn::runningSentences(), 0) << "finished at once";
  EXPECT_TRUE(audioLines(3).empty());
}

TEST_F(LearnVoiceTest, AMissingPieceCountsNothingAndTheRestIsStillSaid) {
  auto t = learnMultiVoice({{"numbers", 3}, {"learns", "missing_piece"}, {"numbers", 5}});
  // The missing piece adds 0 to the sum: 800 + 0 + 700 = 1500.
  EXPECT_EQ(t.time, 1500);
  rt->advanceTo(3000);
  std::vector<std::string> plays;
  // Keeps the completion entries only. The first and last of them must belong to the two real
  // clips; what the missing piece logs in between is left open.
  for (auto& l : audioLines(3))
    if (l.rfind("complete", 0) == 0) plays.push_back(l);
  EXPECT_EQ(plays.front(), "complete ch3 numbers/3 @800");
  // The 22 characters cover the entry up to the key and leave out the time, so the exact end of
  // the last piece is not fixed here.
  EXPECT_EQ(plays.back().substr(0, 22), "complete ch3 numbers/5");
  EXPECT_EQ(classLearn::runningSentences(), 0) << "the sentence was not stalled by its missing piece";
  EXPECT_FALSE(cached("numbers/3"));
}

TEST_F(LearnVoiceTest, StoppingChannelThreeOnlyMovesTheSentenceOn) {
  learnMultiVoice({{"numbers", 3}, {"learns", "than"}, {"numbers", 5}});
  rt->advanceTo(100);
  // A stop ends the current piece, not the sentence: the next piece starts at 100, so the rest
  // runs to 100 + 400 + 700 = 1200 instead of 1900.
  audio().stop(3);
  rt->advanceTo(3000);
  EXPECT_EQ(audioLines(3), (std::vector<std::string>{
                               "play ch3 numbers/3 @0", "stop ch3 numbers/3 @100", "play ch3 learns/than @100",
                               "complete ch3 learns/than @500", "play ch3 numbers/5 @500",
                               "complete ch3 numbers/5 @1200"}));
}

TEST_F(LearnVoiceTest, ASentenceStillSaysAPieceThatAnEarlierSentenceLetGo) {
  learnMultiVoice({{"numbers", 3}, {"learns", "than"}});
  rt->advanceTo(100);
  // The second sentence cuts through the first, whose end takes "numbers/3" out of the cache while the
  // second still has it to say.
  auto t = learnMultiVoice({{"learns", "it_s"}, {"numbers", 3}});
  EXPECT_EQ(t.time, 1300);
  // The second sentence starts at 100: learns/it_s lasts until 600, then numbers/3 until 1400. The
  // extra 10 ms let its end and clean-up happen.
  rt->advanceTo(100 + 1300 + 10);
  std::vector<std::string> lines = audioLines(3);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "play ch3 numbers/3 @600");
  EXPECT_EQ(lines.back(), "complete ch3 numbers/3 @1400") << "heard in full, not a freed clip";
  EXPECT_FALSE(cached("numbers/3"));
  EXPECT_EQ(audio().counts().sounds, 0) << "every piece freed once both sentences were done";
}

TEST_F(LearnVoiceTest, ASentenceDoesNotCutAHintPlayingTheSameClip) {
  learnVoice(3, "numbers");
  rt->advanceTo(800);
  // The counting hint plays the cached clip on channel 4.
  PlayOptions p;
  p.channel = 4;
  // The hint runs from 800 to 1600 and the sentence from 900 to 1700, so the same clip sounds on
  // two channels at once; the hint must still reach its own end.
  audio().play(*INIT.audio.find("numbers/3"), p);
  rt->advanceTo(900);
  learnMultiVoice({{"numbers", 3}});
  rt->advanceTo(1700);
  EXPECT_FALSE(cached("numbers/3"));
  EXPECT_EQ(audioLines(4), (std::vector<std::string>{"play ch4 numbers/3 @800", "complete ch4 numbers/3 @1600"}));
}

TEST_F(LearnVoiceTest, RemoveAllEmptiesTheListsAndStopsChannelTwo) {
  auto target = newGroup(&rt->stage());
  bool fired = false;
  // One named timer, one named transition and one added without a name, so that removeAll is tried
  // on both ways of storing.
  classLearn::timers().set("pulse", engine::after(500, [&] { fired = true; }));
  classLearn::transitions().set("moveLeft", engine::tween(target, Props{.x = 100}, {}));
  classLearn::transitions().add(engine::tween(target, Props{.y = 100}, {}));
  playOn(2, "answers/correct_cool");
  classLearn::removeAll();
  rt->advanceTo(1000);
  EXPECT_FALSE(fired);
  // removeAll came before the clock moved, so neither transition had shifted the target at all.
  EXPECT_EQ(target->x, 0);
  EXPECT_EQ(target->y, 0);
  EXPECT_TRUE(classLearn::timers().empty());
  EXPECT_TRUE(classLearn::transitions().empty());
  EXPECT_FALSE(audio().isPlaying(2));
}

TEST_F(LearnVoiceTest, TheMascotTalksUntilTheClipHasPlayedToItsEnd) {
  withMascot();
  learnVoice(3, "numbers");
  EXPECT_EQ(pose(), "noichuyen");
  // One millisecond before the end at 800 the mascot still talks, so its rest is tied to the end
  // of the clip.
  rt->advanceTo(799);
  EXPECT_EQ(pose(), "noichuyen");
  rt->advanceTo(800);
  EXPECT_EQ(pose(), "default");
}

TEST_F(LearnVoiceTest, AStoppedClipLeavesTheMascotTalkingUntilTheNextVoiceEnds) {
  withMascot();
  learnVoice(3, "numbers");
  rt->advanceTo(100);
  audio().stop(3);
  rt->advanceTo(2000);
  // A stop does not bring the mascot back to rest, even long after the clip would have ended; only
  // a voice that plays out does, here at 2000 + 700 = 2700.
  EXPECT_EQ(pose(), "noichuyen");
  learnVoice(5, "numbers");
  rt->advanceTo(2700);
  EXPECT_EQ(pose(), "default");
}

TEST_F(LearnVoiceTest, AClipThatDidNotLoadDoesNotLeaveTheMascotTalking) {
  withMascot();
  learnVoice("nothing_here", "learns");
  rt->advanceTo(50);
  EXPECT_EQ(pose(), "default");
}

TEST_F(LearnVoiceTest, AnExplanationCuttingTheQuestionKeepsTheMascotTalking) {
  withMascot();
  auto bar = questionSaidUntil(300);
  learnVoice(3, "numbers");
  // The order inside the call matters: were the mascot set talking first, the end report of the
  // stopped question would put it back to default.
  EXPECT_EQ(pose(), "noichuyen") << "the question's own end report came before the explanation set it talking";
  rt->advanceTo(1100);
  EXPECT_EQ(pose(), "default");
}

TEST_F(LearnVoiceTest, TheMascotTalksThroughTheWholeSentence) {
  withMascot();
  learnMultiVoice({{"numbers", 3}, {"learns", "missing_piece"}, {"numbers", 5}});
  EXPECT_EQ(pose(), "noichuyen");
  // With the missing piece taking no time, numbers/5 runs from 800 to about 1500, so 1400 lies
  // inside it and 1600 after it.
  rt->advanceTo(1400);
  EXPECT_EQ(pose(), "noichuyen") << "past the missing piece, into the last one";
  rt->advanceTo(1600);
  EXPECT_EQ(classLearn::runningSentences(), 0);
  EXPECT_EQ(pose(), "default");
  // An empty sentence talks and rests at once.
  INIT.tolvo->action(std::string("cuoi"));
  learnMultiVoice({});
  EXPECT_EQ(pose(), "default");
}

TEST_F(LearnVoiceTest, NoNameLeavesTheMascotAsItWas) {
  withMascot();
  // A pose that is neither talking nor default shows that these calls change nothing, not even by
  // a quick talk and rest.
  INIT.tolvo->action(std::string("cuoi"));
  learnVoice(std::nullopt, "numbers");
  INIT.options["isAudioVoice"] = false;
  learnVoice(3, "numbers");
  learnMultiVoice({{"numbers", 3}});
  EXPECT_EQ(pose(), "cuoi");
}

TEST_F(LearnVoiceTest, ASentenceCuttingTheQuestionKeepsTheMascotTalking) {
  withMascot();
  auto bar = questionSaidUntil(300);
  // A sentence has to keep the same order as a single clip: stop the question first, then set the
  // mascot talking.
  learnMultiVoice({{"numbers", 3}, {"numbers", 5}});
  EXPECT_FALSE(bar->isPlay);
  EXPECT_EQ(pose(), "noichuyen");
}
