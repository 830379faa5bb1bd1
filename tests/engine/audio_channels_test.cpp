// The free-channel choice, reserved channels and per-channel volume.
#include <vector>

#include "engine/audio.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace engine;

namespace {
// Plays one made-up sound of 1000 ms on a virtual clock and checks which channel each play gets
// and what volume that channel has before, during and after. Time moves only when a test runs a
// frame or advances the clock, so sounds started one after another all stay busy and the channel
// choice can be foreseen. The log shows the volume a sound played at after the channel has gone
// back to its own.
class AudioChannels : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    a = &audio();
    // The length is set under the name without its extension, before the load, so that the load
    // needs no file.
    a->setDuration("fx", 1000);
    fx = a->load("fx.mp3");
  }
  Audio* a = nullptr;
  Sound fx;
};
}  // namespace

TEST_F(AudioChannels, AnyFreeChannelSkipsTheReservedOnesAndTakesTheLowestIdle) {
  a->reserveChannels(4);
  EXPECT_EQ(a->play(fx), 5);
  EXPECT_EQ(a->play(fx), 6);
  EXPECT_EQ(a->play(fx, {.channel = 2}), 2) << "a reserved channel can still be named";
  // Channel 6 is still busy and 5 is idle again, so the next play must go back to 5 and not on to
  // 7.
  a->stop(5);
  EXPECT_EQ(a->play(fx), 5);
  a->reserveChannels(0);
  EXPECT_EQ(a->play(fx), 1);
}

TEST_F(AudioChannels, WhenEveryFreeChannelIsBusyAPlayReturnsZeroAndStillCompletes) {
  a->reserveChannels(4);
  std::vector<int> got;
  // 32 channels less the 4 reserved leave 28, so these plays fill 5 to 32.
  for (int i = 0; i < 28; ++i) got.push_back(a->play(fx));
  EXPECT_EQ(got.front(), 5);
  EXPECT_EQ(got.back(), 32);
  bool done = false;
  EXPECT_EQ(a->play(fx, {.onComplete = [&](const AudioCompletion& c) { done = c.completed && c.channel == 0; }}), 0);
  EXPECT_FALSE(a->isPlaying(1)) << "reserved channels stay out of the choice even when all others are busy";
  rt->runFrame();
  EXPECT_TRUE(done);
}

TEST_F(AudioChannels, ChannelNumbersOutsideOneToThirtyTwoAreRefusedLikeAFailedSound) {
  for (int ch : {33, -1, 100}) {
    SCOPED_TRACE(ch);
    bool done = false;
    EXPECT_EQ(a->play(fx, {.channel = ch, .onComplete = [&](const AudioCompletion& c) { done = c.completed; }}), 0);
    EXPECT_FALSE(a->isPlaying(ch));
    rt->runFrame();
    EXPECT_TRUE(done);
  }
  EXPECT_EQ(a->counts().playing, 0);
}

TEST_F(AudioChannels, VolumesAreWhatWasSetAndStartAtOne) {
  EXPECT_EQ(a->getVolume(1), 1);
  a->setVolume(0.3, 1);
  EXPECT_EQ(a->getVolume(1), 0.3);
  a->setVolume(1.7, 2);
  a->setVolume(-0.2, 3);
  // Out of range values are clamped to 0 and 1, not refused.
  EXPECT_EQ(a->getVolume(2), 1);
  EXPECT_EQ(a->getVolume(3), 0);
  EXPECT_EQ(a->getVolume(4), 1);
  // Channel 0 stands for every channel here.
  a->setVolume(0.5, 0);
  for (int ch = 1; ch <= Audio::kChannels; ++ch) EXPECT_EQ(a->getVolume(ch), 0.5);
}

TEST_F(AudioChannels, AVolumeAskedForOneSoundIsRestoredWhenItEndsOrIsStopped) {
  a->setVolume(0.8, 2);
  // Starting at -1, which no volume can be, shows up a report that never ran.
  double during = -1, inReport = -1;
  a->play(fx, {.channel = 2, .volume = 0.5, .onComplete = [&](const AudioCompletion&) { inReport = a->getVolume(2); }});
  during = a->getVolume(2);
  rt->advance(1500);
  EXPECT_EQ(during, 0.5);
  EXPECT_EQ(inReport, 0.8) << "the earlier volume is back before the report runs";
  EXPECT_EQ(a->getVolume(2), 0.8);
  // Stopped early: restored as well. The log shows what the sound played at.
  a->play(fx, {.channel = 2, .volume = 0.25});
  a->stop(2);
  EXPECT_EQ(a->getVolume(2), 0.8);
  EXPECT_EQ(a->log().back().event, AudioEvent::stop);
  EXPECT_EQ(a->log().back().volume, 0.25);
}

TEST_F(AudioChannels, APlayThatAsksForNoVolumeLeavesTheChannelsVolumeAlone) {
  a->setVolume(0.3, 1);
  int ch = a->play(fx, {.channel = 1});
  EXPECT_EQ(a->getVolume(ch), 0.3);
  EXPECT_EQ(a->log().back().volume, 0.3);
  rt->advance(1500);
  EXPECT_EQ(a->getVolume(1), 0.3);
}
