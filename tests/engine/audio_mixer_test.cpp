// The SDL_mixer backend, on SDL's silent driver: the mixer follows the channel model, and every report
// still comes on the event thread at the engine clock's end.
#include <SDL_mixer.h>

#include <thread>

#include "engine/audio.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace engine;

namespace {
class AudioMixer : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    files::setFolder(files::Base::resources, VENDARO_TEST_SOUNDS);
    a = &useAudioBackend(makeMixerAudioBackend());
  }
  Audio* a = nullptr;
};
}  // namespace

TEST_F(AudioMixer, OpensOnTheSilentDriverWhenThereIsNoSoundDevice) {
  EXPECT_EQ(a->backend().name(), "silent");
  EXPECT_EQ(Mix_AllocateChannels(-1), 32);
}

TEST_F(AudioMixer, ChannelNIsMixerChannelNMinusOneAndStopHaltsIt) {
  Sound voice = a->load("tone2s.ogg");
  ASSERT_TRUE(voice);
  EXPECT_EQ(a->duration(voice), 2000);
  a->setVolume(0.3, 2);
  EXPECT_EQ(Mix_Volume(1, -1), 38);
  a->play(voice, {.channel = 2});
  EXPECT_TRUE(Mix_Playing(1));
  EXPECT_FALSE(Mix_Playing(0));
  a->stop(2);
  EXPECT_FALSE(Mix_Playing(1));
}

TEST_F(AudioMixer, TheEndComesOnTheEngineClockOnTheEventThreadAndHaltsTheMixer) {
  Sound voice = a->load("tone2s.mp3");
  double t0 = rt->now();
  std::thread::id reportedOn;
  double at = -1;
  a->play(voice, {.channel = 5, .onComplete = [&](const AudioCompletion& c) {
                    reportedOn = std::this_thread::get_id();
                    at = c.completed ? rt->now() : -2;
                  }});
  // The silent driver plays in real time, so the mixer still sounds when the virtual clock gets there.
  rt->advance(static_cast<double>(a->duration(voice)) + 50);
  EXPECT_EQ(at, t0 + static_cast<double>(a->duration(voice)));
  EXPECT_EQ(reportedOn, std::this_thread::get_id());
  EXPECT_FALSE(Mix_Playing(4));
}

TEST_F(AudioMixer, ReservedChannelsAreReservedInTheMixerToo) {
  a->reserveChannels(4);
  EXPECT_EQ(Mix_ReserveChannels(4), 4);
  a->setDuration("short", 10);
  Sound s = a->load("tone2s.ogg");
  EXPECT_EQ(a->play(s), 5);
  EXPECT_TRUE(Mix_Playing(4));
}

TEST_F(AudioMixer, DisposeWhilePlayingKeepsTheSamplesUntilTheEnd) {
  Sound voice = a->load("tone2s.ogg");
  a->play(voice, {.channel = 3});
  a->dispose(voice);
  EXPECT_TRUE(Mix_Playing(2)) << "the chunk was not freed under the mixer";
  EXPECT_EQ(Clip::liveCount(), 1);
  rt->advance(2100);
  EXPECT_EQ(Clip::liveCount(), 0);
  EXPECT_FALSE(Mix_Playing(2));
}
