// Loading, durations, natural ends, stops and failed sounds on the virtual backend.
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/resources.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace engine;

namespace {

// Plays tone files and sounds of made-up length on a virtual clock, and checks when, on which
// channel and with what outcome each one reports its end. A natural end is reported while until or
// runFrame moves the clock; a stop is reported inside the call that causes it, be it stop, stopAll
// or a play on a busy channel. The callbacks write into local lists, and the audio's own log gives
// a second account of the same events.
class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    files::setFolder(files::Base::resources, VENDARO_TEST_SOUNDS);
    a = &audio();
  }
  // Runs frames until the virtual clock has reached t.
  void until(double t) { rt->advanceTo(t); }

  Audio* a = nullptr;
};

// Equality compares the time exactly, so a report even one frame late fails.
struct Report {
  double t;
  int channel;
  bool completed;
  bool operator==(const Report&) const = default;
};

}  // namespace

TEST_F(AudioTest, LengthsComeFromTheDecodedFileBeforeAnyPlay) {
  Sound ogg = a->load("tone2s.ogg");
  Sound mp3 = a->load("tone2s.mp3");
  ASSERT_TRUE(ogg);
  ASSERT_TRUE(mp3);
  EXPECT_EQ(a->duration(ogg), 2000);
  // mp3 frames pad the end a little.
  EXPECT_GE(a->duration(mp3), 2000);
  EXPECT_LE(a->duration(mp3), 2100);
  // Loading and asking for a length leave no entry; in the next test a failed load does.
  EXPECT_TRUE(a->log().empty());
}

TEST_F(AudioTest, AFileThatDoesNotLoadGivesNothingAndLogsAFailure) {
  for (const char* path : {"missing.ogg", "../tone2s.ogg", "numbers/3.mp3"}) {
    SCOPED_TRACE(path);
    Sound s = a->load(path);
    EXPECT_FALSE(s);
    EXPECT_EQ(a->duration(s), 0);
  }
  ASSERT_EQ(a->log().size(), 3u);
  // The key keeps the folder and drops the extension.
  EXPECT_EQ(a->log()[2].key, "numbers/3");
  EXPECT_EQ(a->log()[2].event, AudioEvent::fail);
  EXPECT_EQ(a->counts().sounds, 0);
}

TEST_F(AudioTest, ATwoSecondVoicePlaysForTwoVirtualSecondsAndCompletes) {
  Sound voice = a->load("tone2s.ogg");
  // Starting away from zero shows that the end is counted from the play and not from the start of
  // the clock.
  until(100);
  double t0 = rt->now();
  std::vector<Report> reports;
  int ch = a->play(voice, {.channel = 2, .onComplete = [&](const AudioCompletion& c) {
                             reports.push_back({rt->now(), c.channel, c.completed});
                           }});
  EXPECT_EQ(ch, 2);
  EXPECT_TRUE(a->isPlaying(2));
  EXPECT_EQ(a->channel(2).dueEnd, t0 + 2000);
  until(t0 + 1999);
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(a->isPlaying(2));
  until(t0 + 2100);
  // The report runs at the due end, t0 + 2000, although the clock was sent on to t0 + 2100.
  EXPECT_EQ(reports, (std::vector<Report>{{t0 + 2000, 2, true}}));
  EXPECT_FALSE(a->isPlaying(2));
  ASSERT_EQ(a->log().size(), 2u);
  EXPECT_EQ(a->log()[0], (AudioLogEntry{t0, 2, "tone2s", AudioEvent::play, 0, 1}));
  EXPECT_EQ(a->log()[1], (AudioLogEntry{t0 + 2000, 2, "tone2s", AudioEvent::complete, 0, 1}));
}

TEST_F(AudioTest, LoopsPlayThatManyTimesMoreAndMinusOneNeverEnds) {
  a->setDuration("click", 300);
  Sound click = a->load("click.mp3");
  std::vector<Report> reports;
  auto note = [&](const AudioCompletion& c) { reports.push_back({rt->now(), c.channel, c.completed}); };
  // Two loops mean three plays in all, so the end is at 3 * 300 = 900.
  a->play(click, {.channel = 7, .loops = 2, .onComplete = note});
  a->play(click, {.channel = 8, .loops = -1, .onComplete = note});
  until(5000);
  EXPECT_EQ(reports, (std::vector<Report>{{900, 7, true}}));
  EXPECT_TRUE(a->isPlaying(8));
  // An endless sound has no due end; only a stop ends it, and that reports completed as false.
  EXPECT_FALSE(a->channel(8).dueEnd);
  a->stop(8);
  EXPECT_EQ(reports.back(), (Report{rt->now(), 8, false}));
}

TEST_F(AudioTest, StopReportsAtOnceInsideTheCallAndNothingComesLater) {
  Sound voice = a->load("tone2s.ogg");
  std::vector<std::string> events;
  a->play(voice, {.channel = 3, .onComplete = [&](const AudioCompletion& c) {
                    events.push_back(c.completed ? "completed" : "stopped");
                  }});
  until(500);
  a->stop(3);
  // Pushed after the call returns, so its place in the list proves that the report came inside
  // stop.
  events.push_back("after stop");
  EXPECT_FALSE(a->isPlaying(3));
  a->stop(3);  // idle now: nothing happens
  a->stop(4);
  until(5000);
  EXPECT_EQ(events, (std::vector<std::string>{"stopped", "after stop"}));
  EXPECT_EQ(a->log().back().event, AudioEvent::stop);
  // Just the play and the one stop: stopping an idle channel logs nothing.
  EXPECT_EQ(a->log().size(), 2u);
}

TEST_F(AudioTest, PlayingOnABusyChannelStopsWhatPlaysThereFirst) {
  a->setDuration("q1", 1000);
  a->setDuration("q2", 1000);
  Sound first = a->load("q1.mp3"), second = a->load("q2.mp3");
  std::vector<std::string> events;
  a->play(first, {.channel = 2, .onComplete = [&](const AudioCompletion& c) {
                    events.push_back(std::string("first ") + (c.completed ? "completed" : "stopped"));
                    // The stopped sound sees its channel idle when it hears of the stop.
                    events.push_back(a->isPlaying(2) ? "busy" : "idle");
                  }});
  until(200);
  a->play(second, {.channel = 2, .onComplete = [&](const AudioCompletion& c) {
                     events.push_back(std::string("second ") + (c.completed ? "completed" : "stopped"));
                   }});
  // Must come after "first stopped" in the list, as the second play stops the first sound and runs
  // its report before it returns.
  events.push_back("second started");
  until(3000);
  EXPECT_EQ(events, (std::vector<std::string>{"first stopped", "idle", "second started", "second completed"}));
  std::vector<AudioEvent> kinds;
  for (auto& e : a->log()) kinds.push_back(e.event);
  EXPECT_EQ(kinds, (std::vector<AudioEvent>{AudioEvent::play, AudioEvent::stop, AudioEvent::play,
                                            AudioEvent::complete}));
}

TEST_F(AudioTest, AStopReportThatRestartsItsChannelIsStoppedUntilTheChannelIsIdle) {
  // A sentence-like chain: each stopped piece starts the next one on the same channel.
  a->setDuration("piece", 500);
  Sound piece = a->load("piece.mp3");
  a->setDuration("new", 700);
  Sound fresh = a->load("new.mp3");
  // Counts the pieces started. The first play makes it 1 and the reports take it to 3, where the
  // chain ends; without a limit each stop would fill the channel again.
  int started = 1;
  std::vector<bool> pieceEnds;
  // A named std::function, because the callback has to pass itself on to the next play.
  std::function<void(const AudioCompletion&)> next = [&](const AudioCompletion& c) {
    pieceEnds.push_back(c.completed);
    if (started < 3) {
      ++started;
      a->play(piece, {.channel = 3, .onComplete = next});
    }
  };
  a->play(piece, {.channel = 3, .onComplete = next});
  bool freshDone = false;
  // This play stops piece one, whose report starts piece two on the same channel. That is stopped
  // too and starts piece three, whose report starts nothing. Only then is the channel idle and the
  // new sound begins, which gives the three false entries below.
  EXPECT_EQ(a->play(fresh, {.channel = 3, .onComplete = [&](const AudioCompletion& c) { freshDone = c.completed; }}),
            3);
  EXPECT_EQ(pieceEnds, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(a->channel(3).key, "new");
  until(1000);
  EXPECT_TRUE(freshDone);
}

TEST_F(AudioTest, AFailedSoundPlaysAsLengthZeroAndCompletesOnTheNextFrame) {
  Sound missing = a->load("missing.ogg");
  a->setDuration("busy", 5000);
  Sound busy = a->load("busy.mp3");
  std::vector<std::string> events;
  a->play(busy, {.channel = 3, .onComplete = [&](const AudioCompletion& c) {
                   events.push_back(c.completed ? "busy completed" : "busy stopped");
                 }});
  until(1000);
  // Read before the play, since the failed sound must report at exactly this frame.
  double frameTime = rt->nextFrameTime();
  std::vector<Report> reports;
  int ch = a->play(missing, {.channel = 3, .onComplete = [&](const AudioCompletion& c) {
                                reports.push_back({rt->now(), c.channel, c.completed});
                              }});
  EXPECT_EQ(ch, 3);
  // A failed sound still takes over the channel it names, so what played there is stopped although
  // nothing replaces it.
  EXPECT_EQ(events, (std::vector<std::string>{"busy stopped"}));
  EXPECT_TRUE(reports.empty()) << "never inside the call";
  EXPECT_FALSE(a->isPlaying(3));
  // The report waits in a queue, counted here, until the next frame empties it.
  EXPECT_EQ(a->counts().completions, 1);
  rt->runFrame();
  EXPECT_EQ(reports, (std::vector<Report>{{frameTime, 3, true}}));
  EXPECT_EQ(a->counts().completions, 0);
  // With no channel named, it reports channel 0.
  EXPECT_EQ(a->play(missing, {.onComplete = [&](const AudioCompletion& c) {
                                reports.push_back({rt->now(), c.channel, c.completed});
                              }}),
            0);
  rt->runFrame();
  EXPECT_EQ(reports.back().channel, 0);
  EXPECT_TRUE(reports.back().completed);
}

TEST_F(AudioTest, ASoundOfLengthZeroAlsoCompletesOnTheNextFrameNotInsideThePlay) {
  a->setDuration("empty", 0);
  Sound empty = a->load("empty.ogg");
  // A length of zero is still a loaded sound, unlike a missing file, though both end on the next
  // frame.
  ASSERT_TRUE(empty);
  bool done = false;
  a->play(empty, {.channel = 5, .onComplete = [&](const AudioCompletion& c) { done = c.completed; }});
  EXPECT_FALSE(done);
  rt->runFrame();
  EXPECT_TRUE(done);
}

TEST_F(AudioTest, DisposeWhilePlayingLetsTheChannelFinishAndKillsTheSoundForEveryHolder) {
  Sound voice = a->load("tone2s.ogg");
  Sound copy = voice;
  std::vector<Report> reports;
  a->play(voice, {.channel = 4, .onComplete = [&](const AudioCompletion& c) {
                    reports.push_back({rt->now(), c.channel, c.completed});
                  }});
  until(500);
  a->dispose(voice);
  a->dispose(copy);  // idempotent
  // Dispose acts on the sound that both handles share, so the copy is dead as well and its length
  // reads 0.
  EXPECT_FALSE(a->alive(copy));
  EXPECT_EQ(a->duration(copy), 0);
  EXPECT_TRUE(a->isPlaying(4));
  EXPECT_EQ(a->counts().sounds, 0);
  EXPECT_EQ(Clip::liveCount(), 1) << "the channel keeps the data";
  until(2500);
  EXPECT_EQ(reports, (std::vector<Report>{{2000, 4, true}}));
  // The playing channel was the last holder, so the data goes when the sound ends and not at
  // dispose.
  EXPECT_EQ(Clip::liveCount(), 0);
  // A later play of the dead sound is a failed play that still completes.
  bool done = false;
  // The named channel is returned even though the sound is dead, as for a file that failed to
  // load.
  EXPECT_EQ(a->play(copy, {.channel = 4, .onComplete = [&](const AudioCompletion& c) { done = c.completed; }}), 4);
  rt->runFrame();
  EXPECT_TRUE(done);
  EXPECT_EQ(a->log().back().key, "tone2s");
}

TEST_F(AudioTest, ACompletionWhoseOwnerWasRemovedNeverRunsButTheChannelFrees) {
  Sound voice = a->load("tone2s.ogg");
  auto owner = box(100, 100, 10, 10);
  bool called = false;
  a->play(voice, {.channel = 2, .onComplete = [&](const AudioCompletion&) { called = true; }, .owner = owner});
  // Removing the owner drops the report but does not stop the sound, which still frees its channel
  // at its end.
  owner->remove();
  until(3000);
  EXPECT_FALSE(called);
  EXPECT_FALSE(a->isPlaying(2));
  // An owner that is already gone does not prevent the play; this time the stop's report is the
  // one dropped.
  a->play(voice, {.channel = 2, .onComplete = [&](const AudioCompletion&) { called = true; }, .owner = owner});
  a->stop(2);
  EXPECT_FALSE(called);
}

TEST_F(AudioTest, SuspendPausesEveryChannelAndResumeMovesTheirEndsOn) {
  Sound voice = a->load("tone2s.ogg");
  std::vector<Report> reports;
  a->play(voice, {.channel = 2, .onComplete = [&](const AudioCompletion& c) {
                    reports.push_back({rt->now(), c.channel, c.completed});
                  }});
  // A fine step lets the clock halt at 500 and 4000 exactly, which the sum below depends on.
  rt->setFrameStep(1);
  until(500);
  rt->systemEvent("applicationSuspend");
  EXPECT_TRUE(a->channel(2).paused);
  // A paused channel still counts as playing, so it is not free for another sound.
  EXPECT_TRUE(a->isPlaying(2));
  until(4000);
  EXPECT_TRUE(reports.empty());
  rt->systemEvent("applicationResume");
  until(10000);
  // The pause lasted from 500 to 4000, so the end moves from 2000 to 2000 + 3500 = 5500.
  EXPECT_EQ(reports, (std::vector<Report>{{5500, 2, true}}));
}

TEST_F(AudioTest, StopAllStopsEveryChannelInChannelOrder) {
  a->setDuration("x", 1000);
  Sound x = a->load("x.ogg");
  std::vector<int> order;
  for (int ch : {9, 1, 30, 5}) a->play(x, {.channel = ch, .onComplete = [&](const AudioCompletion& c) {
                                                // A completion would be stored as a negative number,
                                                // so a wrong outcome fails the comparison as well as
                                                // a wrong order.
                                                order.push_back(c.completed ? -c.channel : c.channel);
                                              }});
  a->stopAll();
  EXPECT_EQ(order, (std::vector<int>{1, 5, 9, 30}));
  EXPECT_EQ(a->counts().playing, 0);
}

TEST_F(AudioTest, EachRuntimeHasItsOwnAudio) {
  Sound voice = a->load("tone2s.ogg");
  a->play(voice, {.channel = 2});
  // Destroying the runtime frees the clip even though a channel was playing it. The pointer a
  // belongs to that runtime and must not be used after this.
  rt.reset();
  EXPECT_EQ(Clip::liveCount(), 0);
  rt = std::make_unique<Runtime>();
  Audio& fresh = audio();
  EXPECT_FALSE(fresh.isPlaying(2));
  // A handle from the old runtime means nothing to the new one and reads as dead.
  EXPECT_FALSE(fresh.alive(voice));
  EXPECT_TRUE(fresh.log().empty());
}

TEST_F(AudioTest, EverySoundFileAskedForIsRecordedWithWhetherItWasFound) {
  // The record is not part of this test's audio object, so earlier entries are cleared before the
  // loads.
  clearResourceUses();
  a->load("tone2s.ogg");
  a->load("missing.ogg");
  // The list comes in name order, not in the order of the loads, and holds the failed file too.
  EXPECT_EQ(resourceUses(), (std::vector<ResourceUse>{{"missing.ogg", false}, {"tone2s.ogg", true}}));
}
