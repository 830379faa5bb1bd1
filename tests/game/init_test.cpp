/*
 * Checks the start-up table INIT and what goes with it: the values it gets for a platform, the
 * seeding of the random numbers, the reset, the print filter and the fixture's touch lock.
 * createINIT reads the platform, the environment, DEBUG and the calendar when it is called, so a
 * test sets these first and then calls it. The tests that change none of them use the table as the
 * fixture left it.
 */
#include "class/init.hpp"

#include <vector>

#include "engine/device.hpp"
#include "engine/headless/driver.hpp"
#include "engine/shapes.hpp"
#include "engine/random.hpp"
#include "tests/support/game_fixture.hpp"

using InitTable = GameTest;

TEST_F(InitTable, StartUpFieldsOnAnOrdinaryPlatform) {
  EXPECT_EQ(INIT.projectName, "Vendaro");
  EXPECT_EQ(INIT.platformName, "Linux");
  EXPECT_EQ(INIT.onSimulator, "device");
  EXPECT_EQ(INIT.fontName, "GosmickSansBold");
  EXPECT_EQ(INIT.fontSize, 25);
  EXPECT_EQ(INIT.fileNameAudio, ".mp3");
  EXPECT_EQ(INIT.audioPath, "audio/common/");
  EXPECT_EQ(INIT.imgEmpty, "images/bg/empty.png");
  EXPECT_FALSE(INIT.shouldRecycle);
  EXPECT_EQ(INIT.totalSceen, 0);
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  // The records start as empty objects, not as null, which is why the kind is checked along with
  // the emptiness.
  EXPECT_TRUE(INIT.options.is_object() && INIT.options.empty());
  EXPECT_TRUE(INIT.localData.is_object() && INIT.localData.empty());
  EXPECT_TRUE(INIT.ggData.is_object() && INIT.ggData.empty());
  EXPECT_TRUE(INIT.audio.empty());
  EXPECT_TRUE(INIT.transition.empty());
  EXPECT_TRUE(INIT.timer.empty());
  EXPECT_FALSE(INIT.layerControl);
  EXPECT_FALSE(INIT.tolvo);
}

TEST_F(InitTable, PlatformBranches) {
  struct Case {
    const char* platform;
    const char* extension;
    const char* folder;
    bool immersive;
  };
  const Case cases[] = {
      {"Android", ".mp3", "audio/common/", true},
      {"WinPhone", ".ogg", "audio/winphone/", false},
      {"iPhone OS", ".mp3", "audio/common/", false},
      {"Linux", ".mp3", "audio/common/", false},
  };
  for (const Case& c : cases) {
    // Each case on a runtime of its own, so the device settings start clean.
    rt.reset();
    rt = std::make_unique<engine::Runtime>(runtimeOptions());
    // The name has to be set before createINIT, which picks the extension and the folder from it.
    engine::device::setPlatformName(c.platform);
    resetINIT();
    createINIT();
    EXPECT_EQ(INIT.platformName, c.platform);
    EXPECT_EQ(INIT.fileNameAudio, c.extension) << c.platform;
    EXPECT_EQ(INIT.audioPath, c.folder) << c.platform;
    // Joined as the game joins them, a click on WinPhone is "audio/winphone/au_e_click.ogg".
    EXPECT_EQ(INIT.audioPath + "au_e_click" + INIT.fileNameAudio,
              std::string(c.folder) + "au_e_click" + c.extension);
    EXPECT_EQ(INIT.fontName, "GosmickSansBold") << c.platform;
    EXPECT_EQ(engine::device::immersive(), c.immersive) << c.platform;
    EXPECT_TRUE(engine::device::statusBarHidden()) << c.platform;
  }
}

TEST_F(InitTable, FontIsTheSameInTheSimulator) {
  engine::device::setEnvironment("simulator");
  createINIT();
  EXPECT_EQ(INIT.onSimulator, "simulator");
  EXPECT_EQ(INIT.fontName, "GosmickSansBold");
}

TEST_F(InitTable, DebugShowsTheFillerPicture) {
  DEBUG = true;
  createINIT();
  EXPECT_EQ(INIT.imgEmpty, "images/bg/emptydebug.png");
}

namespace {
// Draws move the shared generator on, so two runs agree only if it was seeded alike before each.
// The wide range makes a match by chance very unlikely.
std::vector<int64_t> draws(int n) {
  std::vector<int64_t> out;
  for (int i = 0; i < n; ++i) out.push_back(engine::random(1, 1000000));
  return out;
}
}  // namespace

TEST_F(InitTable, LaunchesInTheSameSecondDrawTheSameSequence) {
  engine::device::setCalendarEpoch(1800000000);
  createINIT();
  std::vector<int64_t> first = draws(8);
  // Seeds again from the same second, which puts the sequence back to its start even though eight
  // numbers were drawn.
  createINIT();
  EXPECT_EQ(draws(8), first);
  // 1.5 s later the calendar second has moved on.
  rt->advance(1500);
  createINIT();
  EXPECT_NE(draws(8), first);
}

TEST_F(InitTable, GivenSeedWinsOverTheCalendar) {
  createINIT(77);
  std::vector<int64_t> a = draws(4);
  // Seeding by hand gives the same four numbers, so createINIT leaves the generator at the start
  // of its sequence.
  engine::rng().reseed(77);
  EXPECT_EQ(draws(4), a);
}

TEST_F(InitTable, ResetGivesAFreshTable) {
  // Fields of several kinds are changed first, so that a reset which missed a number, a record, a
  // timer or a flag would show.
  INIT.numberPlayedScene = 7;
  INIT.totalSceen = 3;
  INIT.options["isAudioMusic"] = true;
  INIT.timer.set("x", engine::TimerId{5});
  INIT.onlineTimeAdded = true;
  resetINIT();
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  EXPECT_EQ(INIT.totalSceen, 0);
  EXPECT_TRUE(INIT.options.empty());
  EXPECT_TRUE(INIT.timer.empty());
  EXPECT_FALSE(INIT.onlineTimeAdded);
}

TEST_F(InitTable, PrintFilterIsSilentUnlessDebug) {
  print("hello", 3, true);
  EXPECT_TRUE(logLines().empty());
  DEBUG = true;
  print("hello", 3, true, 2.5);
  ASSERT_EQ(logLines().size(), 1u);
  // The values are joined by tabs into one line, with a bool written as a word.
  EXPECT_EQ(logLines()[0], "hello\t3\ttrue\t2.5");
}

TEST_F(InitTable, TheFixturesOverlayLocksTouchWhileShown) {
  overlayLikeSplash();
  int taps = 0;
  auto thing = engine::newRect(&rt->sceneLayer(), 700, 400, 50, 50);
  thing->setTouchListener([&](const engine::TouchEvent& e) {
    // One tap sends more than one phase, so just the end is counted.
    if (e.phase == engine::Phase::ended) ++taps;
    return true;
  });
  engine::headless::tap(700, 400);
  EXPECT_EQ(taps, 1);  // the overlay starts hidden
  INIT.layerControl->visible = true;
  engine::headless::tap(700, 400);
  EXPECT_EQ(taps, 2);  // layerControl shown, the lock still hidden
  // The lock is what stops touches: the count stays at 2 while it is shown and goes on to 3 once
  // it is hidden again.
  INIT.lockScene->visible = true;
  engine::headless::tap(700, 400);
  engine::headless::tap(5, 5);
  EXPECT_EQ(taps, 2);
  INIT.lockScene->visible = false;
  engine::headless::tap(700, 400);
  EXPECT_EQ(taps, 3);
}
