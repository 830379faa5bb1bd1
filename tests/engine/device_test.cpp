/*
 * Checks the device functions against a running Runtime: names, clock, calendar, link opening,
 * screen requests, quitting and screenshots. Most tests use the fixture's runtime and move its
 * time on with advance(), so results are exact; one builds its own runtime on the real clock. The
 * platform name and environment last only as long as the runtime they were set under.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <ctime>
#include <string>
#include <vector>

#include "engine/device.hpp"
#include "engine/files.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace engine;

using Device = EngineTest;

TEST_F(Device, PlatformNameIsSdlsUnlessSetAndTheSettingEndsWithTheRun) {
  std::string sdl = SDL_GetPlatform();
  EXPECT_EQ(device::platformName(), sdl == "iOS" ? "iPhone OS" : sdl);
  device::setPlatformName("Android");
  EXPECT_EQ(device::platformName(), "Android");
  device::setEnvironment("simulator");
  EXPECT_EQ(device::environment(), "simulator");
  // The old runtime must be gone before the next is built; assigning alone would construct the new
  // one while the old still lived.
  rt.reset();
  rt = std::make_unique<Runtime>();
  EXPECT_EQ(device::platformName(), sdl == "iOS" ? "iPhone OS" : sdl);
  EXPECT_EQ(device::environment(), "device");
}

TEST_F(Device, TheSystemTimerIsTheEngineClock) {
  rt->advance(1234);
  EXPECT_DOUBLE_EQ(device::systemTimer(), rt->now());
  // Also pins the unit: in seconds the value would be near 1.2.
  EXPECT_GT(device::systemTimer(), 1200);
  // Inside a due callback it is that item's exact time, fraction included.
  double start = rt->now(), seen = -1;
  rt->delay(250.5, [&](int) { seen = device::systemTimer(); });
  rt->advance(500);
  EXPECT_DOUBLE_EQ(seen, start + 250.5);
}

TEST_F(Device, TheVirtualCalendarIsTheEpochPlusWholeVirtualSeconds) {
  device::setCalendarEpoch(1000000);
  rt->setFrameStep(1);
  EXPECT_EQ(device::calendarSeconds(), 1000000);
  // 2.999 seconds count as 2 and one more millisecond makes 3, so fractions are cut, not rounded.
  rt->advance(2999);
  EXPECT_EQ(device::calendarSeconds(), 1000002);
  rt->advance(1);
  EXPECT_EQ(device::calendarSeconds(), 1000003);
}

TEST(DeviceRealClock, TheCalendarOnTheRealClockIsWallTime) {
  RuntimeOptions o;
  o.virtualClock = false;
  Runtime rt(o);
  // The second may turn between two readings, so the value is held between one taken before and
  // one after, not compared for equality.
  int64_t before = static_cast<int64_t>(std::time(nullptr));
  int64_t seen = device::calendarSeconds();
  EXPECT_GE(seen, before);
  EXPECT_LE(seen, static_cast<int64_t>(std::time(nullptr)));
}

TEST_F(Device, OpenUrlGoesThroughTheOpenerAndReportsItsResult) {
  std::vector<std::string> opened;
  // Stands in for the system's opener and accepts only https links, so both results can be seen
  // coming back. Refused links are logged too.
  device::setUrlOpener([&](const std::string& u) {
    opened.push_back(u);
    return u.rfind("https://", 0) == 0;
  });
  EXPECT_TRUE(device::openURL("https://example.org/app"));
  EXPECT_FALSE(device::openURL("fb://profile"));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/app", "fb://profile"}));
}

TEST_F(Device, ScreenSleepStatusBarAndImmersiveRecordTheirRequests) {
  EXPECT_TRUE(device::idleTimerAllowed());
  device::setIdleTimer(false);
  EXPECT_FALSE(device::idleTimerAllowed());
  device::setIdleTimer(true);
  EXPECT_TRUE(device::idleTimerAllowed());
  EXPECT_FALSE(device::statusBarHidden());
  device::hideStatusBar();
  device::setImmersive();
  EXPECT_TRUE(device::statusBarHidden());
  EXPECT_TRUE(device::immersive());
}

TEST_F(Device, QuitEndsTheLoopWithoutAnExitEventAndTheExitEventComesOnce) {
  int exits = 0;
  rt->addSystemListener([&](const SystemEvent& e) { exits += e.type == "applicationExit"; });
  rt->systemEvent("applicationExit");
  rt->systemEvent("applicationExit");
  EXPECT_EQ(exits, 1);
  int64_t frames = rt->frame();
  device::quit();
  rt->advance(1000);
  // No frame runs once quit() was called, however much time is asked for.
  EXPECT_EQ(rt->frame(), frames);
  EXPECT_EQ(exits, 1);
}

TEST_F(Device, AScreenshotGoesToTheDocumentsFolderAsAStagePicture) {
  TempFolder docs;
  files::setFolder(files::Base::documents, docs.path());
  box(400, 240, 100, 100)->setFillColor({1, 0, 0, 1});
  ASSERT_TRUE(device::saveScreenshot("shot_2_1.png"));
  SDL_Surface* s = IMG_Load((docs / "shot_2_1.png").c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 800);
  EXPECT_EQ(s->h, 480);
  // A fixed pixel layout, whatever the file decoded to, puts red in bits 16 to 23.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4 pixels. With
  // 3200 bytes a row, the index is 240 * 800 + 400 = 192400.
  uint32_t centre = static_cast<uint32_t*>(argb->pixels)[240 * (argb->pitch / 4) + 400];
  EXPECT_EQ((centre >> 16) & 255, 255u) << "the red box is in the middle";
  SDL_FreeSurface(argb);
  SDL_FreeSurface(s);
  EXPECT_FALSE(device::saveScreenshot("../outside.png"));
}
