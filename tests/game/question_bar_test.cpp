// The question bar: its layout and chasing bulbs, its chained voice on channel 2, taps, and its removal.
#include <map>
#include <set>

#include "class/classQuestion.hpp"
#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "engine/shapes.hpp"
#include "tests/game/question_kit_fixture.hpp"

using namespace engine;
using classQuestion::newQuestion;
using classQuestion::QuestionBar;
using classQuestion::QuestionOptions;
using classQuestion::VoicePiece;

namespace {

// Returns the numbers of the visible bulbs in ascending order. Bulbs count from 1 while lightOn
// counts from 0, so lightOn[0] is bulb 1. A run that wraps past 68 therefore comes out sorted, its
// low numbers first.
std::vector<int> lit(const QuestionBar& bar) {
  std::vector<int> out;
  for (size_t i = 0; i < bar.lightOn.size(); ++i)
    if (bar.lightOn[i]->visible) out.push_back(static_cast<int>(i + 1));
  return out;
}

// Both ends are included, so range(1, 4) is {1, 2, 3, 4}; a start above the end gives an empty
// list.
std::vector<int> range(int from, int to) {
  std::vector<int> out;
  for (int n = from; n <= to; ++n) out.push_back(n);
  return out;
}

}  // namespace

class QuestionBarTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The picture sizes matter: the frame at half scale covers 800 x 60, which the bounds check
    // and the tap positions below rely on.
    picture("images/bg/bg_question.png", 1600, 120);
    picture("images/bg/bg_question_light.png", 40, 40);
    // Lengths are in milliseconds. The usual three pieces last 1200 + 800 + 500 = 2500, so a
    // question begun at 0 changes piece at 1200 and 2000 and ends at 2500. Changing a length here
    // shifts the times expected throughout the tests.
    setSoundLength("questions/voice_find_fewer", 1200);
    setSoundLength("numbers/3", 800);
    setSoundLength("colors/red", 500);
    setSoundLength("questions/voice_other", 300);
  }
  // The question's own clip is looked up under questions/, while each further piece names its
  // folder and then a number or a word: {"numbers", 3} is the clip numbers/3.
  QuestionOptions threePieces() {
    QuestionOptions o;
    o.text = "Find the fewer";
    o.file = "voice_find_fewer";
    o.file2 = VoicePiece{"numbers", 3};
    o.file3 = VoicePiece{"colors", "red"};
    return o;
  }
  // newQuestion only builds the bar; adding it to the stage is left to the caller. The returned
  // pointer lets a test look at the bar's state even after it has been removed.
  std::shared_ptr<QuestionBar> barOnStage(const QuestionOptions& o) {
    auto bar = newQuestion(o);
    rt->stage().add(bar);
    return bar;
  }
  // Something else speaking on channel 2 (the mascot's praise, say).
  void otherVoiceOnChannel2(double ms) {
    // The length is set on each call, before playing, so that every test chooses how long channel
    // 2 stays occupied.
    setSoundLength("answers/correct_cool", ms);
    playOn(2, "answers/correct_cool");
  }
};

TEST_F(QuestionBarTest, FrameBulbsAndTextStandWhereTheBarIsLaidOut) {
  QuestionOptions o = threePieces();
  o.textX = 80;
  o.fontSize = 30;
  auto bar = barOnStage(o);
  // 1 frame + 68 bulbs + 1 text = 70 children. The frame is child 0, bulb n is child n and the
  // text is child 69; the count is asserted first because the child lookups below depend on it.
  ASSERT_EQ(bar->numChildren(), 70u) << "frame, 68 bulbs, text";
  EXPECT_EQ(bar->child(0), bar->bg);
  EXPECT_EQ(bar->bg->path(), "images/bg/bg_question.png");
  EXPECT_EQ(bar->bg->x, 400);
  EXPECT_EQ(bar->bg->y, 30);
  EXPECT_EQ(bar->bg->xScale, 0.5);
  EXPECT_EQ(bar->child(69), bar->txt) << "the text lies on top";
  EXPECT_EQ(bar->txt->text(), "Find the fewer");
  EXPECT_EQ(bar->txt->x, 360) << "textX changes nothing";
  EXPECT_EQ(bar->txt->y, 30);
  EXPECT_EQ(bar->txt->font(), "GosmickSansBold");
  EXPECT_EQ(bar->txt->fontSize(), 30);
  EXPECT_EQ(bar->txt->fill, Color::rgb255(230, 212, 94));

  // Samples around the corners show the numbering going clockwise: 1 to 33 along the top from the
  // left, 34 halfway down the right side, 35 to 67 back along the bottom, 68 halfway up the left
  // side. The chasing patterns look continuous only because neighbouring numbers are neighbouring
  // bulbs.
  struct Bulb {
    int n;
    double x, y;
  } bulbs[] = {{1, 12.5, 7.5},  {2, 29, 7.5},     {33, 705, 7.5},  {34, 705, 29.5}, {35, 705, 50},
               {36, 687.5, 52}, {37, 664.5, 52},  {66, 29, 52},    {67, 12.5, 50},  {68, 12.5, 29.5}};
  for (const Bulb& b : bulbs) {
    SCOPED_TRACE(b.n);
    auto& p = bar->lightOn[static_cast<size_t>(b.n - 1)];
    EXPECT_EQ(bar->child(static_cast<size_t>(b.n)), p) << "bulbs in number order, between frame and text";
    EXPECT_EQ(p->path(), "images/bg/bg_question_light.png");
    EXPECT_EQ(p->x, b.x);
    EXPECT_EQ(p->y, b.y);
    EXPECT_EQ(p->xScale, 0.25);
    EXPECT_EQ(p->yScale, 0.25);
  }
  // The bar's box is the frame's: 1600 x 120 at half size around (400, 30).
  EXPECT_EQ(bar->screenBounds(), (Bounds{0, 0, 800, 60}));
}

TEST_F(QuestionBarTest, ColourAndDefaultsOfTheText) {
  // With no text, size or file given, the bar still builds: the text is empty and the size falls
  // back to 25. Only the colour is set, which shows that it replaces the usual one.
  QuestionOptions o;
  o.color = {0.1, 0.2, 0.3, 1};
  auto bar = barOnStage(o);
  EXPECT_EQ(bar->txt->text(), "");
  EXPECT_EQ(bar->txt->fontSize(), 25);
  EXPECT_EQ(bar->txt->fill, (Color{0.1, 0.2, 0.3, 1}));
  EXPECT_TRUE(bar->isActive);
  EXPECT_FALSE(bar->isPlay);
  EXPECT_FALSE(bar->isTrans);
  // closeStory raises isTrans, which is false on a new bar.
  bar->closeStory();
  EXPECT_TRUE(bar->isTrans);
}

class QuestionBarOnA4By3Screen : public QuestionBarTest {
 protected:
  RuntimeOptions runtimeOptions() override {
    // Starts from the parent's options so that the pixel size is the only difference from the
    // other tests.
    RuntimeOptions o = QuestionBarTest::runtimeOptions();
    o.pixelWidth = 1024;
    o.pixelHeight = 768;
    return o;
  }
};

TEST_F(QuestionBarOnA4By3Screen, BulbsAreCorrectedForTheScreensAspect) {
  // The expected bulb height below rests on this factor: 0.25 * 0.8 = 0.2. The width keeps the
  // plain 0.25.
  ASSERT_EQ(INIT.contentScaleY, 0.8);
  auto bar = barOnStage(threePieces());
  for (auto& b : bar->lightOn) {
    EXPECT_EQ(b->xScale, 0.25);
    EXPECT_DOUBLE_EQ(b->yScale, 0.2);
  }
}

TEST_F(QuestionBarTest, PatternOneRunsFourBulbsRoundTheWholeRing) {
  auto bar = barOnStage(threePieces());
  // The builder has already started a random pattern, so each pattern test calls startLight itself
  // to get a known first state at time 0.
  bar->startLight(1);
  EXPECT_EQ(lit(*bar), range(1, 4));
  rt->advanceTo(100);
  EXPECT_EQ(lit(*bar), range(2, 5));
  // The run moves one bulb every 100 ms, so after 66 ticks it covers 67, 68, 69 and 70. The last
  // two wrap round the ring of 68 to bulbs 1 and 2.
  rt->advanceTo(6600);  // 66 ticks
  EXPECT_EQ(lit(*bar), (std::vector<int>{1, 2, 67, 68}));
  rt->advanceTo(6800);  // 68 ticks: once round
  EXPECT_EQ(lit(*bar), range(1, 4));
}

TEST_F(QuestionBarTest, PatternTwoAlternatesTheHalves) {
  auto bar = barOnStage(threePieces());
  bar->startLight(2);
  // This pattern begins dark and lights its first half only on the first tick. Odd ticks then show
  // 1 to 34 and even ticks 35 to 68.
  EXPECT_TRUE(lit(*bar).empty());
  rt->advanceTo(100);
  EXPECT_EQ(lit(*bar), range(1, 34));
  rt->advanceTo(200);
  EXPECT_EQ(lit(*bar), range(35, 68));
  rt->advanceTo(300);
  EXPECT_EQ(lit(*bar), range(1, 34));
}

TEST_F(QuestionBarTest, PatternThreeRunsTwoRunsOfFiveEachInItsOwnHalf) {
  auto bar = barOnStage(threePieces());
  bar->startLight(3);
  std::vector<int> start = range(1, 5);
  for (int n : range(35, 39)) start.push_back(n);
  EXPECT_EQ(lit(*bar), start);
  rt->advanceTo(3000);  // 30 ticks
  // Each run wraps inside its own half. After 30 ticks the first covers 31 to 34 and then 1, not
  // 35; the second covers 65 to 68 and then 35, not 1. With 34 bulbs in a half, 34 ticks complete
  // a lap.
  EXPECT_EQ(lit(*bar), (std::vector<int>{1, 31, 32, 33, 34, 35, 65, 66, 67, 68}));
  rt->advanceTo(3400);  // 34 ticks: both runs are back where they began
  EXPECT_EQ(lit(*bar), start);
}

TEST_F(QuestionBarTest, TheBuilderStartsOneOfTheThreePatternsAtRandom) {
  std::set<std::vector<int>> firstTicks;
  for (int i = 0; i < 30; ++i) {
    auto bar = barOnStage(threePieces());
    // The clock runs on from one bar to the next, so the first tick is timed from this bar's own
    // start.
    double t0 = rt->now();
    std::vector<int> atOnce = lit(*bar);
    rt->advanceTo(t0 + 100);
    std::vector<int> tick = lit(*bar);
    // The number of bulbs lit at once identifies the pattern before any tick: none for 2, four for
    // 1, ten for 3.
    if (atOnce.empty())
      EXPECT_EQ(tick, range(1, 34)) << "pattern 2";
    else if (atOnce.size() == 4)
      EXPECT_EQ(tick, range(2, 5)) << "pattern 1";
    else
      EXPECT_EQ(atOnce.size(), 10u) << "pattern 3";
    firstTicks.insert(atOnce);
    bar->removeObject();
  }
  // If the three patterns are equally likely, 30 draws miss one of them with a chance of about 3 *
  // (2/3)^30, roughly 1 in 60,000.
  EXPECT_EQ(firstTicks.size(), 3u) << "each pattern comes up";
}

TEST_F(QuestionBarTest, AnUnknownPatternStartsNothingAndANewPatternReplacesTheOldOne) {
  auto bar = barOnStage(threePieces());
  bar->startLight(1);
  // Counted while pattern 1 runs, as the baseline for both checks: an unknown number must leave
  // the running pattern alone, and a known one must cancel the old timer before starting its own.
  auto before = rt->countsWithin(*bar);
  bar->startLight(4);
  EXPECT_EQ(rt->countsWithin(*bar), before);
  EXPECT_EQ(lit(*bar), range(1, 4));
  bar->startLight(2);
  EXPECT_TRUE(lit(*bar).empty()) << "the old run went dark";
  EXPECT_EQ(rt->countsWithin(*bar).timers, before.timers) << "one bulb timer, not two";
  rt->advanceTo(100);
  EXPECT_EQ(lit(*bar), range(1, 34));
}

TEST_F(QuestionBarTest, ClipsLoadAtBuildAndTheirLengthsAddUp) {
  auto bar = barOnStage(threePieces());
  EXPECT_TRUE(bar->audio);
  EXPECT_TRUE(bar->audio2);
  EXPECT_TRUE(bar->audio3);
  EXPECT_FALSE(bar->audio4);
  EXPECT_EQ(bar->getPlayDurationAudio(), 2500);
  // audioChannel stays empty until a play actually gets a channel; loading the clips does not set
  // it.
  EXPECT_FALSE(bar->audioChannel);
}

TEST_F(QuestionBarTest, MissingClipsCountAThousandForTheQuestionAndNothingForAPiece) {
  // The lengths, case by case: 1000 + 800 = 1800 for a question that fails to load; 1200 + 0 + 500
  // = 1700 for a failed second piece; 1200 when the second piece is not given, since nothing after
  // the gap is read; 1200 + 800 = 2000 when the gap is at the third; and 1000 for no file at all.
  struct Case {
    std::optional<std::string> file;
    std::optional<VoicePiece> file2, file3, file4;
    double length;
  } cases[] = {
      {"voice_missing", VoicePiece{"numbers", 3}, std::nullopt, std::nullopt, 1800},
      {"voice_find_fewer", VoicePiece{"numbers", 99}, VoicePiece{"colors", "red"}, std::nullopt, 1700},
      {"voice_find_fewer", std::nullopt, VoicePiece{"colors", "red"}, VoicePiece{"numbers", 3}, 1200},
      {"voice_find_fewer", VoicePiece{"numbers", 3}, std::nullopt, VoicePiece{"colors", "red"}, 2000},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1000},
  };
  for (const Case& c : cases) {
    QuestionOptions o;
    o.file = c.file;
    o.file2 = c.file2;
    o.file3 = c.file3;
    o.file4 = c.file4;
    auto bar = barOnStage(o);
    EXPECT_EQ(bar->getPlayDurationAudio(), c.length) << c.file.value_or("(no file)");
    bar->removeObject();
  }
}

TEST_F(QuestionBarTest, WithVoicesOffAtBuildNothingLoadsAndTheBarNeverSounds) {
  // Must be set before the bar is built, because the clips load during the build. The length is
  // then empty, not the 1000 that a missing question clip counts for.
  INIT.options["isAudioVoice"] = false;
  auto bar = barOnStage(threePieces());
  EXPECT_FALSE(bar->audio);
  EXPECT_FALSE(bar->getPlayDurationAudio());
  bar->play();
  EXPECT_FALSE(bar->isPlay) << "a start that says nothing leaves the bar idle";
  rt->advance(3000);
  EXPECT_TRUE(audioLines(2).empty());
}

TEST_F(QuestionBarTest, ThePiecesFollowEachOtherOnChannelTwo) {
  auto bar = barOnStage(threePieces());
  bar->play();
  EXPECT_TRUE(bar->isPlay);
  EXPECT_EQ(bar->audioChannel, 2);
  // At 2000 the second piece completes and the third starts in the same millisecond; isPlay stays
  // true across such a handover and falls only after the last piece.
  rt->advanceTo(2000);
  EXPECT_TRUE(bar->isPlay);
  rt->advanceTo(3000);
  EXPECT_FALSE(bar->isPlay);
  EXPECT_EQ(audioLines(2), (std::vector<std::string>{
                               "play ch2 questions/voice_find_fewer @0", "complete ch2 questions/voice_find_fewer @1200",
                               "play ch2 numbers/3 @1200", "complete ch2 numbers/3 @2000", "play ch2 colors/red @2000",
                               "complete ch2 colors/red @2500"}));
}

// Up to four pieces follow one another; a piece is read only when every piece before it is given.
TEST_F(QuestionBarTest, UpToFourPiecesAreSaidAndAPieceWithoutTheOnesBeforeItIsNotRead) {
  // The fixture gives no length for this clip. All four pieces together last 1200 + 800 + 500 +
  // 400 = 2900.
  setSoundLength("numbers/5", 400);
  struct Case {
    const char* what;
    bool two, three, four;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"all four", true, true, true,
       {"questions/voice_find_fewer", "numbers/3", "colors/red", "numbers/5"}},
      {"the third and fourth without the second", false, true, true, {"questions/voice_find_fewer"}},
      {"the fourth without the third", true, false, true, {"questions/voice_find_fewer", "numbers/3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuestionOptions o;
    o.file = "voice_find_fewer";
    if (c.two) o.file2 = VoicePiece{"numbers", 3};
    if (c.three) o.file3 = VoicePiece{"colors", "red"};
    if (c.four) o.file4 = VoicePiece{"numbers", 5};
    auto bar = barOnStage(o);
    // The bar keeps only the pieces it reads.
    EXPECT_EQ(bar->file3.has_value(), c.two && c.three);
    EXPECT_EQ(bar->file4.has_value(), c.two && c.three && c.four);
    // These must match the lengths set for the clips, since the expected total is summed from
    // them.
    const std::map<std::string, double> lengths = {
        {"questions/voice_find_fewer", 1200}, {"numbers/3", 800}, {"colors/red", 500}, {"numbers/5", 400}};
    double length = 0;
    for (const auto& key : c.said) length += lengths.at(key);
    EXPECT_DOUBLE_EQ(*bar->getPlayDurationAudio(), length);
    // The audio log is kept across the cases, so only plays from this moment on belong to the
    // current bar.
    const double from = rt->now();
    bar->play();
    rt->advance(length + 100);
    EXPECT_FALSE(bar->isPlay);
    std::vector<std::string> said;
    for (const auto& e : audioLog(2))
      if (e.event == AudioEvent::play && e.t >= from) said.push_back(e.key);
    EXPECT_EQ(said, c.said);
    bar->removeObject();
  }
}

TEST_F(QuestionBarTest, AZeroDelayStartsAtOnceAndStopOrRemovalCancelsAPendingStart) {
  auto now = barOnStage(threePieces());
  // A delay of 0 starts within the call itself: isPlay is already true and no timer is left in
  // timerShow.
  now->play(0);
  EXPECT_TRUE(now->isPlay);
  EXPECT_FALSE(now->timerShow);
  EXPECT_EQ(audioLines(2), (std::vector<std::string>{"play ch2 questions/voice_find_fewer @0"}));
  now->removeObject();
  for (bool removed : {false, true}) {
    SCOPED_TRACE(removed ? "removeObject" : "stop");
    auto bar = barOnStage(threePieces());
    // The log still holds lines from the earlier bars, so the check is that the count does not
    // grow, not that the log is empty.
    const size_t lines = audioLines(2).size();
    bar->play(500);
    rt->advance(100);
    if (removed) bar->removeObject();
    else bar->stop();
    rt->advance(1000);
    EXPECT_FALSE(bar->isPlay);
    EXPECT_EQ(audioLines(2).size(), lines) << "the pending start never ran";
    if (!removed) bar->removeObject();
  }
}

TEST_F(QuestionBarTest, PlayWhileSpeakingDoesNothingAndADelayedPlayWaits) {
  auto bar = barOnStage(threePieces());
  // The pieces start at 500, at 500 + 1200 = 1700 and at 1700 + 800 = 2500. The two calls made at
  // 700 fall inside the first piece; had either restarted the question or queued another, extra
  // play lines would appear.
  bar->play(500);
  EXPECT_FALSE(bar->isPlay);
  rt->advanceTo(499);
  EXPECT_TRUE(audioLines(2).empty());
  rt->advanceTo(500);
  EXPECT_TRUE(bar->isPlay);
  rt->advanceTo(700);
  bar->play();
  bar->play(0);
  rt->advanceTo(4000);
  std::vector<std::string> plays;
  // rfind with position 0 matches only at the start of the line, so this keeps the play lines and
  // drops the complete ones.
  for (auto& l : audioLines(2))
    if (l.rfind("play", 0) == 0) plays.push_back(l);
  EXPECT_EQ(plays, (std::vector<std::string>{"play ch2 questions/voice_find_fewer @500", "play ch2 numbers/3 @1700",
                                             "play ch2 colors/red @2500"}));
}

TEST_F(QuestionBarTest, TwoDelayedPlaysKeepTheLaterAndStopCancelsOnlyThatOne) {
  auto bar = barOnStage(threePieces());
  bar->play(500);
  // The second call does not cancel the first: both timers stay pending, but timerShow now refers
  // to the later one alone. That is why the stop at 100 cancels the start due at 800 and leaves
  // the one due at 500.
  bar->play(800);
  EXPECT_EQ(bar->timers().size(), 2u);
  EXPECT_EQ(bar->timerShow, *bar->timers().at(2));
  rt->advanceTo(100);
  bar->stop();
  EXPECT_FALSE(bar->timerShow);
  rt->advanceTo(600);
  EXPECT_TRUE(bar->isPlay) << "the earlier start was not in timerShow, so it still ran";
  rt->advanceTo(900);
  EXPECT_EQ(audioLines(2).front(), "play ch2 questions/voice_find_fewer @500");
}

TEST_F(QuestionBarTest, AStartThatFiresWhileTheQuestionPlaysDoesNothing) {
  auto bar = barOnStage(threePieces());
  bar->play(500);
  bar->play(800);
  // The start at 500 keeps the bar speaking until 3000, so the one at 800 fires in the middle of
  // the question and is ignored.
  rt->advanceTo(5000);
  int plays = 0;
  for (auto& l : audioLines(2)) plays += l.rfind("play ch2 questions/", 0) == 0;
  EXPECT_EQ(plays, 1);
}

// Channel 2 is shared with the mascot and with the scene that comes after the lesson: a stop, and the bar's end,
// cut it only while one of the bar's own pieces plays there.
TEST_F(QuestionBarTest, StopAndTheEndCutChannelTwoOnlyWhileTheBarsOwnVoicePlaysThere) {
  // Each way of ending the bar goes through the same three situations: the bar never spoke, its
  // question is over, and one of its pieces is playing.
  const std::pair<const char*, void (*)(QuestionBar&)> ends[] = {
      {"stop", [](QuestionBar& b) { b.stop(); }},
      {"removeObject", [](QuestionBar& b) { b.removeObject(); }},
      {"removeStory", [](QuestionBar& b) { b.removeStory(); }}};
  for (const auto& [name, end] : ends) {
    SCOPED_TRACE(name);
    {
      auto bar = barOnStage(threePieces());
      otherVoiceOnChannel2(5000);
      end(*bar);
      EXPECT_TRUE(audio().isPlaying(2)) << "the bar never sounded";
      // Channel 2 has to be freed here, because a busy channel would make the next block's play
      // refuse to start.
      audio().stop(2);
    }
    {
      auto bar = barOnStage(threePieces());
      bar->play();
      rt->advance(3000);  // its three pieces have been said
      ASSERT_FALSE(bar->isPlay);
      otherVoiceOnChannel2(5000);
      end(*bar);
      EXPECT_TRUE(audio().isPlaying(2)) << "the bar's voice had ended: channel 2 carries another";
      // The channel's key carries INIT.audioPath in front, while the lines from audioLines leave
      // it out.
      EXPECT_EQ(audio().channel(2).key, INIT.audioPath + "answers/correct_cool");
      audio().stop(2);
    }
    {
      auto bar = barOnStage(threePieces());
      bar->play();
      // 1600 lies between 1200 and 2000, the span of numbers/3, so the cut is tried on a later
      // piece and not only on the question's own clip.
      rt->advance(1600);  // its second piece plays
      ASSERT_TRUE(audio().isPlaying(2));
      end(*bar);
      EXPECT_FALSE(audio().isPlaying(2)) << "the bar's own voice plays on";
      // Only the beginning of the line is compared, since the clock differs from one pass of the
      // loop to the next.
      EXPECT_EQ(audioLines(2).back().rfind("stop ch2 numbers/3 @", 0), 0u) << audioLines(2).back();
    }
  }
}

TEST_F(QuestionBarTest, AnotherPartStoppingChannelTwoEndsTheChain) {
  auto bar = barOnStage(threePieces());
  bar->play();
  rt->advanceTo(600);
  // The chain moves on when a piece completes, not when it is stopped. isPlay drops within the
  // stop call itself, and advancing to 5000 shows that no later piece follows.
  audio().stop(2);
  EXPECT_FALSE(bar->isPlay);
  rt->advanceTo(5000);
  EXPECT_EQ(audioLines(2), (std::vector<std::string>{"play ch2 questions/voice_find_fewer @0",
                                                     "stop ch2 questions/voice_find_fewer @600"}));
}

TEST_F(QuestionBarTest, ABusyChannelTwoLeavesTheBarIdleSoTheNextTapSaysTheQuestion) {
  auto bar = barOnStage(threePieces());
  otherVoiceOnChannel2(1000);
  bar->play();
  // A tap toggles between starting and stopping by the bar's state. Had the refused start left
  // isPlay true, the tap at 1500 would count as a stop and the question would stay unsaid.
  EXPECT_FALSE(bar->isPlay);
  EXPECT_FALSE(bar->audioChannel);
  rt->advanceTo(1500);
  headless::tap(400, 30);
  EXPECT_TRUE(bar->isPlay) << "one tap is enough once channel 2 is quiet";
  EXPECT_EQ(audioLines(2).back(), "play ch2 questions/voice_find_fewer @1500");
}

TEST_F(QuestionBarTest, VoicesTurnedOffAfterTheBuildLeaveTheBarIdle) {
  auto bar = barOnStage(threePieces());
  // The option is read at play time as well as at build time: the clips are loaded here, yet the
  // start is refused.
  INIT.options["isAudioVoice"] = false;
  bar->play();
  EXPECT_FALSE(bar->isPlay);
  EXPECT_TRUE(audioLines(2).empty());
}

TEST_F(QuestionBarTest, AMissingPieceEndsTheChainAfterThePieceBeforeIt) {
  QuestionOptions o = threePieces();
  o.file2 = VoicePiece{"numbers", 99};  // does not load
  auto bar = barOnStage(o);
  bar->play();
  rt->advanceTo(5000);
  // The third piece exists but is not said, because the chain does not skip over a piece that
  // failed to load. A failed question clip behaves differently: the chain passes on to the second
  // piece.
  EXPECT_FALSE(bar->isPlay);
  EXPECT_EQ(audioLines(2), (std::vector<std::string>{"play ch2 questions/voice_find_fewer @0",
                                                     "complete ch2 questions/voice_find_fewer @1200"}));
}

TEST_F(QuestionBarTest, AMissingQuestionClipIsSilentAndTheNextPieceFollowsAtOnce) {
  QuestionOptions o = threePieces();
  o.file = "voice_missing";
  auto bar = barOnStage(o);
  bar->play();
  // The start is accepted even though its first clip is missing, so isPlay is true before anything
  // sounds.
  EXPECT_TRUE(bar->isPlay);
  rt->advanceTo(10);
  EXPECT_TRUE(audio().isPlaying(2));
  EXPECT_EQ(audio().channel(2).key, INIT.audioPath + "numbers/3");
  rt->advanceTo(3000);
  EXPECT_FALSE(bar->isPlay) << "the chain is not stalled by the missing clip";
}

TEST_F(QuestionBarTest, ATapSaysTheQuestionAgainOrStopsIt) {
  auto bar = barOnStage(threePieces());
  // The three tap points differ on purpose; all lie in the bar's 800 x 60 box, so the whole bar
  // answers. A tap after a stop begins again from the first piece instead of resuming.
  headless::tap(400, 30);
  EXPECT_TRUE(bar->isPlay);
  rt->advanceTo(300);
  headless::tap(100, 50);
  EXPECT_FALSE(bar->isPlay);
  EXPECT_FALSE(audio().isPlaying(2));
  rt->advanceTo(400);
  headless::tap(700, 10);
  EXPECT_TRUE(bar->isPlay);
  EXPECT_EQ(audioLines(2), (std::vector<std::string>{"play ch2 questions/voice_find_fewer @0",
                                                     "stop ch2 questions/voice_find_fewer @300",
                                                     "play ch2 questions/voice_find_fewer @400"}));
}

TEST_F(QuestionBarTest, ATouchThatEndsOutsideTheBarDoesNothing) {
  auto bar = barOnStage(threePieces());
  // The touch must both begin and end on the bar to count as a tap. The first one leaves the bar
  // before it ends, the second begins below it.
  headless::touchBegan(1, 400, 30);
  headless::touchMoved(1, 400, 200);
  headless::touchEnded(1, 400, 200);
  EXPECT_FALSE(bar->isPlay);
  // A touch that began elsewhere and ends on the bar does nothing either.
  headless::touchBegan(2, 400, 300);
  headless::touchEnded(2, 400, 30);
  EXPECT_FALSE(bar->isPlay);
  EXPECT_TRUE(audioLines(2).empty());
}

TEST_F(QuestionBarTest, AnInactiveBarStillConsumesTouches) {
  bool below = false;
  // This rectangle covers the same area as the bar and is added before it, so it lies underneath
  // and would receive any touch the bar lets through.
  auto under = newRect(&rt->stage(), 400, 30, 800, 60);
  under->setTouchListener([&](const TouchEvent&) { return below = true; });
  auto bar = barOnStage(threePieces());
  bar->isActive = false;
  headless::tap(400, 30);
  EXPECT_FALSE(bar->isPlay);
  EXPECT_FALSE(below) << "the bar consumed the touch";
}

TEST_F(QuestionBarTest, RemoveObjectStopsCancelsFreesAndRemoves) {
  auto bar = barOnStage(threePieces());
  bar->play();
  rt->advanceTo(200);
  // Asked for while the question is speaking, this leaves a delayed start pending, so removal has
  // a voice, a pending start and the bulbs' timer to clear up.
  bar->play(500);
  // The handles are copied before the removal so that the clips can still be asked about
  // afterwards.
  std::vector<Sound> clips{bar->audio, bar->audio2, bar->audio3};
  bar->removeObject();
  EXPECT_TRUE(bar->removed());
  EXPECT_EQ(rt->stage().indexOf(bar.get()), -1);
  EXPECT_FALSE(audio().isPlaying(2));
  for (Sound s : clips) EXPECT_FALSE(audio().alive(s));
  EXPECT_EQ(rt->counts().timers, 0) << "bulbs and delayed starts are gone";
  rt->advanceTo(5000);
  EXPECT_EQ(audioLines(2), (std::vector<std::string>{"play ch2 questions/voice_find_fewer @0",
                                                     "stop ch2 questions/voice_find_fewer @200"}));
  bar->removeObject();  // a second end is harmless
}

TEST_F(QuestionBarTest, RemoveStoryEndsTheBarTheSameWay) {
  auto bar = barOnStage(threePieces());
  bar->play();
  Sound clip = bar->audio;
  bar->removeStory();
  EXPECT_TRUE(bar->removed());
  EXPECT_FALSE(audio().alive(clip));
  EXPECT_FALSE(audio().isPlaying(2));
  EXPECT_EQ(rt->counts().timers, 0);
}

// Under this platform name the builder makes the variant whose bitmapText() is true. Its stop
// reaches further than the ordinary bar's.
class BitmapQuestionBarTest : public QuestionBarTest {
 protected:
  std::string platform() override { return "WinPhone"; }
};

TEST_F(BitmapQuestionBarTest, StopCancelsEveryTimerBulbsIncluded) {
  auto bar = barOnStage(threePieces());
  EXPECT_TRUE(bar->bitmapText());
  EXPECT_EQ(bar->txt->text(), "Find the fewer");
  bar->startLight(1);
  bar->play(500);
  bar->play(800);
  rt->advanceTo(100);
  // Here stop cancels both delayed starts, not just the one in timerShow, and the bulbs' timer
  // with them. The bulbs are not switched off; they keep the state of the last tick.
  bar->stop();
  std::vector<int> frozen = lit(*bar);
  rt->advanceTo(2000);
  EXPECT_EQ(lit(*bar), frozen) << "the bulbs stay as they were";
  EXPECT_TRUE(audioLines(2).empty()) << "neither delayed start ran";
  EXPECT_EQ(rt->counts().timers, 0);
}

TEST_F(BitmapQuestionBarTest, TheBuilderIsChosenOnceForTheRun) {
  auto first = barOnStage(threePieces());
  // The first bar has already settled which builder is used, so a platform name changed afterwards
  // has no effect on the second.
  INIT.platformName = "Android";
  auto second = barOnStage(threePieces());
  EXPECT_TRUE(second->bitmapText());
}

TEST_F(QuestionBarTest, TheMascotTalksWhileTheQuestionIsSaidAndRestsAtItsEnd) {
  withMascot();
  auto bar = barOnStage(threePieces());
  EXPECT_EQ(pose(), "default");
  // The talking pose begins when the delayed start fires, not when play is called, and lasts from
  // 500 to 500 + 2500 = 3000 without falling back between pieces.
  bar->play(500);
  rt->advanceTo(499);
  EXPECT_EQ(pose(), "default");
  rt->advanceTo(500);
  EXPECT_EQ(pose(), "noichuyen");
  rt->advanceTo(2999);
  EXPECT_EQ(pose(), "noichuyen") << "through every piece";
  rt->advanceTo(3000);
  EXPECT_EQ(pose(), "default");
}

TEST_F(QuestionBarTest, TheMascotRestsWhenTheQuestionIsStoppedOrCut) {
  withMascot();
  auto bar = barOnStage(threePieces());
  bar->play();
  rt->advanceTo(100);
  bar->stop();
  EXPECT_EQ(pose(), "default");
  bar->play();
  rt->advanceTo(200);
  // Asserted before each remaining way of ending, so that the return to the default pose is a real
  // change and not a pose that was never left.
  ASSERT_EQ(pose(), "noichuyen");
  audio().stop(2);  // the mascot's praise, say, cuts the question
  EXPECT_EQ(pose(), "default");
  bar->play();
  rt->advanceTo(300);
  ASSERT_EQ(pose(), "noichuyen");
  bar->removeObject();
  EXPECT_EQ(pose(), "default") << "the end reported after removal still rests the mascot";
}

TEST_F(QuestionBarTest, ABarTakenOffTheScreenMidQuestionSaysNoFurtherPieceAndStillRestsTheMascot) {
  withMascot();
  auto bar = barOnStage(threePieces());
  bar->play();
  rt->advanceTo(100);
  // Plain removal does not silence the voice. The piece under way runs to its end at 1200, where
  // the chain stops because the bar is gone, and that end still brings the mascot back to its
  // default pose.
  bar->remove();  // its scene went without removeObject: the piece plays on to its end
  ASSERT_EQ(pose(), "noichuyen");
  rt->advanceTo(3000);
  EXPECT_EQ(audioLines(2), (std::vector<std::string>{"play ch2 questions/voice_find_fewer @0",
                                                     "complete ch2 questions/voice_find_fewer @1200"}));
  EXPECT_EQ(pose(), "default");
}

TEST_F(QuestionBarTest, AQuestionThatCannotStartLeavesTheMascotAlone) {
  withMascot();
  // A pose other than the default is needed here: it shows both that the refused start never set
  // the talking pose and that no rest was reported, which would have reset it to the default.
  INIT.tolvo->action(std::string("cuoi"));
  otherVoiceOnChannel2(1000);
  barOnStage(threePieces())->play();
  EXPECT_EQ(pose(), "cuoi");
}

TEST_F(QuestionBarTest, AQuestionWhoseClipsAllFailedDoesNotLeaveTheMascotTalking) {
  withMascot();
  QuestionOptions o;
  o.file = "voice_missing";
  auto bar = barOnStage(o);
  bar->play();
  // The start is accepted, so the mascot begins to talk; with no further piece to follow the
  // missing clip, the end comes within 50 ms and rests it.
  EXPECT_EQ(pose(), "noichuyen");
  rt->advanceTo(50);
  EXPECT_EQ(pose(), "default");
  EXPECT_FALSE(bar->isPlay);
}
