/*
 * Pins down how the effect, voice and music players use the sound cache, the audio channels and
 * the options, with time driven by hand so that clip lengths in milliseconds give exact results. A
 * player checks its option, finds or loads the sound under its cache key, plays it on a channel
 * and arranges the completion call. Effects go to a free channel, voices to channel 2 unless told
 * otherwise, and music chains random tracks on channel 1. The outcome is read from the audio log,
 * the channel volumes and INIT.audio.
 */
#include "class/classFunction/sound.hpp"

#include <string>
#include <vector>

#include "class/init.hpp"
#include "engine/random.hpp"
#include "engine/shapes.hpp"
#include "tests/support/game_fixture.hpp"

using namespace classFunction;

class SoundPlayers : public GameTest {
 protected:
  // The base set-up runs first, since the later calls work on the runtime and INIT it prepares.
  // The tests count on channels 1 to 4 being reserved and on channel 1 having volume 0.3
  // afterwards. A clip with no length set here counts as missing when it is loaded.
  void SetUp() override {
    GameTest::SetUp();
    soundsOn();
    audioLikeSplash();
    setSoundLength("au_e_click", 60);
    setSoundLength("answers/correct_cool", 1200);
    setSoundLength("answers/correct_great", 900);
    setSoundLength("numbers/3", 700);
  }
  const std::string ext() const { return INIT.fileNameAudio; }
};

TEST_F(SoundPlayers, TheCacheKeyIsTheFileNameLessItsExtension) {
  // The folder stays in the key, so clips with the same file name in different folders do not
  // collide.
  EXPECT_EQ(cacheKey("au_e_click.mp3"), "au_e_click");
  EXPECT_EQ(cacheKey("numbers/3.ogg"), "numbers/3");
  EXPECT_EQ(cacheKey("answers/correct_cool.mp3"), "answers/correct_cool");
  EXPECT_EQ(cacheKey("abc"), "");
}

TEST_F(SoundPlayers, EffectsOffLoadNothingAndReturnTheChannelGiven) {
  INIT.options["isAudioEffect"] = false;
  // With the option off, the result is simply the channel passed in, or nothing when none was
  // given.
  EXPECT_EQ(playAudioEffect(INIT.audio, "au_e_click" + ext()), std::nullopt);
  EXPECT_EQ(playAudioEffect(INIT.audio, "au_e_click" + ext(), {.channel = 7}), 7);
  INIT.options["isAudioEffect"] = "true";  // only exactly true is on
  EXPECT_EQ(playAudioEffect(INIT.audio, "au_e_click" + ext()), std::nullopt);
  INIT.options.erase("isAudioEffect");
  EXPECT_EQ(playAudioEffect(INIT.audio, "au_e_click" + ext()), std::nullopt);
  EXPECT_TRUE(INIT.audio.empty());
  EXPECT_EQ(audio().counts().sounds, 0);
  EXPECT_TRUE(audioLog().empty());
}

TEST_F(SoundPlayers, VoicesOffReturnTheChannelAndTouchNothing) {
  engine::Sound playing = cachedSound(INIT.audio, "numbers/3" + ext());
  // A sound is put on the voice channel first, to show that a muted voice does not cut what is
  // playing there.
  audio().play(playing, {.channel = 2});
  INIT.options["isAudioVoice"] = false;
  // Unlike an effect, a voice without a channel reports its default, 2, even when it is off.
  EXPECT_EQ(playAudioVoice(INIT.audio, "answers/correct_cool" + ext()), 2);
  EXPECT_EQ(playAudioVoice(INIT.audio, "answers/correct_cool" + ext(), {.channel = 3}), 3);
  EXPECT_FALSE(INIT.audio.contains("answers/correct_cool"));
  EXPECT_TRUE(audio().isPlaying(2));  // nothing stopped
}

TEST_F(SoundPlayers, AnEffectTakesAFreeChannelAboveTheReservedOnesAndIsLoadedOnce) {
  std::optional<int> ch = playAudioEffect(INIT.audio, "au_e_click" + ext());
  ASSERT_TRUE(ch);
  // Channels 1 to 4 are reserved, so 5 is the first free one.
  EXPECT_EQ(*ch, 5);
  ASSERT_TRUE(INIT.audio.find("au_e_click"));
  engine::Sound first = *INIT.audio.find("au_e_click");
  EXPECT_EQ(playAudioEffect(INIT.audio, "au_e_click" + ext()), 6);  // 5 is still busy
  EXPECT_EQ(*INIT.audio.find("au_e_click"), first);
  EXPECT_EQ(audio().counts().sounds, 1);
  // Naming a channel overrides the search, even for a reserved one.
  EXPECT_EQ(playAudioEffect(INIT.audio, "au_e_click" + ext(), {.channel = 2}), 2);
}

TEST_F(SoundPlayers, AnEffectsCompletionComesWhenItEndsAndWhenItIsStopped) {
  int calls = 0;
  int ch = *playAudioEffect(INIT.audio, "au_e_click" + ext(), {.onComplete = [&] { ++calls; }});
  // The click lasts 60 ms, so 100 ms carries it past its natural end.
  rt->advance(100);
  EXPECT_EQ(calls, 1);
  ch = *playAudioEffect(INIT.audio, "au_e_click" + ext(), {.onComplete = [&] { ++calls; }});
  // Stopping an effect also runs its completion, unlike a voice, whose completion is dropped when
  // it is cut. Code that waits on an effect is therefore called either way.
  audio().stop(ch);
  EXPECT_EQ(calls, 2);
}

TEST_F(SoundPlayers, ANewVoiceCutsThePreviousOne) {
  std::vector<std::string> calls;
  auto cool = [&] { calls.push_back("cool"); };
  EXPECT_EQ(playAudioVoice(INIT.audio, "answers/correct_cool" + ext(), {.onComplete = cool}), 2);
  rt->advance(500);
  playAudioVoice(INIT.audio, "answers/correct_great" + ext(), {.onComplete = [&] { calls.push_back("great"); }});
  rt->advance(2000);
  // The first voice is cut at 500 of its 1200 ms and its callback never runs. The second starts at
  // 500 and lasts 900, so it completes at 1400.
  EXPECT_EQ(calls, std::vector<std::string>{"great"});
  std::vector<std::string> expected = {"play ch2 answers/correct_cool @0", "stop ch2 answers/correct_cool @500",
                                       "play ch2 answers/correct_great @500",
                                       "complete ch2 answers/correct_great @1400"};
  EXPECT_EQ(audioLines(2), expected);
}

TEST_F(SoundPlayers, AStoppedVoiceDoesNotCallItsCompletion) {
  bool called = false;
  playAudioVoice(INIT.audio, "numbers/3" + ext(), {.onComplete = [&] { called = true; }, .channel = 3});
  rt->advance(300);
  // The stop comes at 300 of 700 ms; the further second shows that the completion is not merely
  // late.
  audio().stop(3);
  rt->advance(1000);
  EXPECT_FALSE(called);
}

TEST_F(SoundPlayers, VolumesComeBackWhenTheSoundEnds) {
  // The volume belongs to the channel, not the sound, so without a reset the next clip on channel
  // 2 would be half as loud.
  playAudioVoice(INIT.audio, "numbers/3" + ext(), {.volume = 0.5});
  EXPECT_DOUBLE_EQ(audio().getVolume(2), 0.5);
  rt->advance(800);
  EXPECT_DOUBLE_EQ(audio().getVolume(2), 1);

  int ch = *playAudioEffect(INIT.audio, "au_e_click" + ext());
  rt->advance(100);
  EXPECT_DOUBLE_EQ(audio().getVolume(ch), 1);

  // An effect at the default volume leaves a channel's own volume as it was.
  playAudioEffect(INIT.audio, "au_e_click" + ext(), {.channel = 1});
  rt->advance(100);
  EXPECT_DOUBLE_EQ(audio().getVolume(1), 0.3);

  // A volume set by the call is undone when the effect is stopped early too, not only when it runs
  // out.
  ch = *playAudioEffect(INIT.audio, "au_e_click" + ext(), {.volume = 0.2});
  EXPECT_DOUBLE_EQ(audio().getVolume(ch), 0.2);
  audio().stop(ch);
  EXPECT_DOUBLE_EQ(audio().getVolume(ch), 1);
}

TEST_F(SoundPlayers, AnEffectRepeatsItsLoopCountWithOrWithoutAChannel) {
  // An empty channel means a free one is searched for, while 9 is given outright; both paths have
  // to pass the loop count on.
  for (std::optional<int> channel : {std::optional<int>{}, std::optional<int>{9}}) {
    // Clearing the log leaves just this pass's entries, even if both passes use the same channel.
    audio().clearLog();
    double start = rt->now();
    int ch = *playAudioEffect(INIT.audio, "au_e_click" + ext(), {.loops = 2, .channel = channel});
    rt->advance(1000);
    std::vector<engine::AudioLogEntry> log = audioLog(ch);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].loops, 2);
    EXPECT_EQ(log[1].event, engine::AudioEvent::complete);
    // The loop count is the number of repeats after the first play, so 2 means three plays: 3 * 60
    // = 180 ms, with a single completion at the end.
    EXPECT_DOUBLE_EQ(log[1].t, start + 3 * 60);
  }
}

TEST_F(SoundPlayers, AMissingSoundLeavesNoEntryCompletesAndIsTriedAgain) {
  bool voiceDone = false;
  // No length was set for this clip, so loading it fails. The completion still has to come, or a
  // scene waiting on it would hang, but a frame later, so the caller never gets it before its own
  // call has returned.
  playAudioVoice(INIT.audio, "questions/voice_missing" + ext(), {.onComplete = [&] { voiceDone = true; }});
  EXPECT_FALSE(INIT.audio.contains("questions/voice_missing"));
  EXPECT_FALSE(voiceDone);  // never inside the call
  rt->runFrame();
  EXPECT_TRUE(voiceDone);
  bool effectDone = false;
  playAudioEffect(INIT.audio, "au_e_missing" + ext(), {.onComplete = [&] { effectDone = true; }});
  rt->runFrame();
  EXPECT_TRUE(effectDone);
  playAudioVoice(INIT.audio, "questions/voice_missing" + ext());
  // Failed loads are logged under channel 0. Filtering by key leaves out the missing effect, so
  // the two voice calls should give exactly two failures.
  int loadFailures = 0;
  for (const auto& e : audioLog(0))
    if (e.event == engine::AudioEvent::fail && e.channel == 0 && e.key == "questions/voice_missing") ++loadFailures;
  EXPECT_EQ(loadFailures, 2);
}

TEST_F(SoundPlayers, ADisposedCachedSoundIsLoadedAgain) {
  playAudioVoice(INIT.audio, "numbers/3" + ext(), {.channel = 3});
  engine::Sound first = *INIT.audio.find("numbers/3");
  // Disposing through the device leaves the dead handle in INIT.audio, so the player has to check
  // that a cached sound is still alive before reusing it.
  audio().dispose(first);
  rt->advance(1000);
  playAudioVoice(INIT.audio, "numbers/3" + ext(), {.channel = 3});
  ASSERT_TRUE(INIT.audio.find("numbers/3"));
  EXPECT_NE(*INIT.audio.find("numbers/3"), first);
  EXPECT_TRUE(audio().isPlaying(3));
}

TEST_F(SoundPlayers, ASoundsCompletionWaitsForItsOwner) {
  auto owner = engine::newRect(&rt->stage(), 0, 0, 10, 10);
  bool called = false;
  playAudioVoice(INIT.audio, "numbers/3" + ext(), {.onComplete = [&] { called = true; }, .owner = owner});
  // The owner goes while the 700 ms clip is still playing. The callback is dropped with it, which
  // keeps it from touching objects that have left the screen.
  owner->remove();
  rt->advance(1000);
  EXPECT_FALSE(called);
}

TEST_F(SoundPlayers, SoundsComeFromTheAudioFolder) {
  playAudioEffect(INIT.audio, "au_e_click" + ext());
  ASSERT_FALSE(audio().log().empty());
  // The log names a sound by its path without the extension.
  EXPECT_EQ(audio().log()[0].key, "audio/common/au_e_click");
}

class SoundPlayersOnWinPhone : public GameTest {
 protected:
  // This fixture derives from GameTest directly, so none of the SoundPlayers set-up applies and
  // the test has to switch the sounds on itself.
  std::string platform() override { return "WinPhone"; }
};

TEST_F(SoundPlayersOnWinPhone, TheClickComesFromTheWinPhoneFolderAsOgg) {
  soundsOn();
  EXPECT_EQ(INIT.audioPath + "au_e_click" + INIT.fileNameAudio, "audio/winphone/au_e_click.ogg");
  playAudioEffect(INIT.audio, "au_e_click" + INIT.fileNameAudio);
  ASSERT_FALSE(audio().log().empty());
  EXPECT_EQ(audio().log()[0].key, "audio/winphone/au_e_click");
}

// ---- music

class Music : public SoundPlayers {
 protected:
  void SetUp() override {
    SoundPlayers::SetUp();
    // Like the splash's preload: tracks of 1, 2, 3 and 4 s in the shared cache.
    for (int n = 1; n <= 4; ++n) {
      std::string name = "au_music" + std::to_string(n);
      setSoundLength(name, 1000.0 * n);
      INIT.audio.set(name, audio().load(INIT.audioPath + name + ext()));
    }
    // The loads above should not show up in what the tests read, so the log is emptied last.
    audio().clearLog();
  }
  // Lists the starts on channel 1 in order; stops, completions and failures are skipped.
  std::vector<std::string> tracksPlayed() const {
    std::vector<std::string> out;
    for (const auto& e : audioLog(1))
      if (e.event == engine::AudioEvent::play) out.push_back(e.key);
    return out;
  }
};

TEST_F(Music, AnEndlessChainOfRandomTracksOnChannelOne) {
  engine::rng().reseed(42);
  std::vector<std::string> expected;
  double total = 0;
  // Predicts the chain by making the same draws the player will make, adding each track's length:
  // track 3 then track 1 would end at 4000 ms.
  while (total < 60000) {
    int n = static_cast<int>(engine::random(1, 4));
    expected.push_back("au_music" + std::to_string(n));
    total += 1000.0 * n;
  }
  // The prediction used up draws, so the generator goes back to the same seed. An extra draw
  // anywhere in the player would shift the sequence and fail the comparison.
  engine::rng().reseed(42);
  playAudioMusic();
  // One millisecond before the last predicted track ends, the next one has not been drawn yet.
  rt->advance(total - 1);
  EXPECT_EQ(tracksPlayed(), expected);
  // Draws are from all four, so a track can follow itself.
  bool repeated = false;
  for (size_t i = 1; i < expected.size(); ++i) repeated = repeated || expected[i] == expected[i - 1];
  EXPECT_TRUE(repeated);
  EXPECT_DOUBLE_EQ(audio().getVolume(1), 0.3);
}

TEST_F(Music, NothingNewWhileChannelOnePlaysOrWhenMusicIsOff) {
  playAudioMusic();
  playAudioMusic();
  EXPECT_EQ(tracksPlayed().size(), 1u);
  audio().stop(1);
  INIT.options["isAudioMusic"] = false;
  playAudioMusic();
  EXPECT_EQ(tracksPlayed().size(), 1u);
  EXPECT_FALSE(audio().isPlaying(1));
}

TEST_F(Music, StoppingChannelOneEndsTheChain) {
  playAudioMusic();
  rt->advance(200);
  audio().stop(1);
  // 20 s is far longer than the longest track, 4 s, so a chain still alive would have started
  // another.
  rt->advance(20000);
  EXPECT_EQ(tracksPlayed().size(), 1u);
  EXPECT_FALSE(audio().isPlaying(1));
  // Switched on again, it starts anew.
  playAudioMusic();
  EXPECT_TRUE(audio().isPlaying(1));
}

TEST_F(Music, AMissingTrackEndsTheChainInsteadOfSpinning) {
  // Two kinds of missing track: number 2 has no cache entry, while number 3 has one whose sound is
  // disposed.
  INIT.audio.erase("au_music2");
  audio().dispose(*INIT.audio.find("au_music3"));
  // A seed whose first draw is a track that is there, so the chain runs before it meets a missing one.
  uint32_t seed = 1;
  for (;; ++seed) {
    engine::rng().reseed(seed);
    int64_t n = engine::random(1, 4);
    if (n == 1 || n == 4) break;
  }
  // The search consumed the first draw, so reseeding makes the player draw that same playable
  // track.
  engine::rng().reseed(seed);
  playAudioMusic();
  rt->advance(120000);
  EXPECT_FALSE(audio().isPlaying(1));
  EXPECT_FALSE(tracksPlayed().empty());
  // A chain that kept retrying a missing track would flood the log, so its size is bounded.
  EXPECT_LT(audioLog(1).size(), 200u);
  for (const std::string& t : tracksPlayed()) EXPECT_TRUE(t == "au_music1" || t == "au_music4") << t;
}
