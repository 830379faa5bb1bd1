/*
 * Runs the app's launch code on a headless runtime and checks what it leaves behind: the current
 * scene, the system bars, the back key and exit dialog, the debug aids and the screenshots. The
 * fixture registers two empty scenes first, because startUp goes straight to the splash by name.
 * Results are read from the shared globals INIT and script, from the stage and from the documents
 * folder. A test that wants the exit dialog moves on to the title before releasing the key, since
 * the splash opens none. DEBUG and DEBUGLINE have to be set before startUp, which builds the
 * overlay and the grid.
 */
#include "class/startup.hpp"

#include <filesystem>
#include <string>

#include "class/classFunction/aspect.hpp"
#include "class/classFunction/records.hpp"
#include "class/init.hpp"
#include "class/script.hpp"
#include "engine/device.hpp"
#include "engine/headless/driver.hpp"
#include "engine/scene_manager.hpp"
#include "engine/shapes.hpp"
#include "engine/text.hpp"
#include "engine/widget/button.hpp"
#include "tests/support/game_fixture.hpp"

using namespace engine::headless;

namespace {

// Stand-ins for the splash and the title, which the app flow builds.
class PlainScene : public engine::Scene {};

class StartUp : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::scenes().registerScene<PlainScene>("scene.publisher");
    engine::scenes().registerScene<PlainScene>("scene.title");
  }
  // The splash's settings loader, as it will run 1000 ms after the splash is on screen.
  void loadSettingsLikeTheSplash() { INIT.options = classFunction::loadOptions().record; }
  std::vector<std::string> lines;
  // Button numbers start at 1, so in the exit dialog 1 is OK and 2 is Cancel. A dialog must be
  // open, since the button is looked up through script.object.
  void tapButton(int i) {
    engine::Point c = script.object.showAlert->button[static_cast<size_t>(i - 1)]->screenBounds().centre();
    tap(c.x, c.y);
  }
};

}  // namespace

TEST_F(StartUp, GoesToTheSplashAtOnce) {
  app::startUp();
  EXPECT_EQ(engine::scenes().currentSceneName(), "scene.publisher");
  ASSERT_FALSE(engine::scenes().log().empty());
  EXPECT_EQ(engine::scenes().log().front().name, "scene.publisher");
  EXPECT_EQ(INIT.projectName, "Vendaro");
  EXPECT_FALSE(script.params.showAlert);
}

TEST_F(StartUp, WithoutASplashTheGoIsRefusedAndLogged) {
  rt.reset();
  // The old runtime is destroyed before the new one is made, and the new one has no scenes
  // registered, which is what makes the go fail.
  rt = std::make_unique<engine::Runtime>(runtimeOptions());
  engine::setLogSink([this](const std::string& l) { lines.push_back(l); });
  app::startUp();
  engine::setLogSink({});
  EXPECT_EQ(engine::scenes().currentSceneName(), "");
  bool logged = false;
  for (const std::string& l : lines) logged = logged || l.find("scene.publisher") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(StartUp, TheLaunchSeedFixesTheDraws) {
  engine::LaunchOptions launch;
  launch.seed = 1234;
  app::startUp(launch);
  int64_t a = engine::random(1, 1000000);
  // Reseeding and drawing once must give the same number, which also shows that startUp leaves the
  // generator at the seed's first draw.
  engine::rng().reseed(1234);
  EXPECT_EQ(engine::random(1, 1000000), a);
}

class StartUpOnPhone : public StartUp {
 protected:
  // googletest runs the constructor before SetUp, so the screen size is in place when the fixture
  // is set up.
  StartUpOnPhone() { screen = {1920, 1080}; }
  std::string platform() override { return "Android"; }
};

TEST_F(StartUpOnPhone, SystemBarsAndTheAspectFactors) {
  app::startUp();
  EXPECT_TRUE(engine::device::immersive());
  EXPECT_TRUE(engine::device::statusBarHidden());
  // 0.9375 is (800/480) / (1920/1080), the ratio of the two aspect ratios. At that factor 800
  // units shrink to 750, and half of the 50 left over is the offset of 25.
  EXPECT_NEAR(INIT.contentScaleX, 0.9375, 1e-12);
  EXPECT_NEAR(classFunction::dxPosition, 25, 1e-9);
}

TEST_F(StartUp, NoImmersiveModeOffAndroid) {
  app::startUp();
  EXPECT_FALSE(engine::device::immersive());
  EXPECT_TRUE(engine::device::statusBarHidden());
}

// ---- the back key

TEST_F(StartUp, BackDuringTheSplashDoesNothing) {
  app::startUp();
  // True means the key was handled, so the splash swallows it without opening a dialog.
  EXPECT_TRUE(rt->key("back", "up"));
  EXPECT_FALSE(script.params.showAlert);
}

TEST_F(StartUp, BackBeforeAnySceneDoesNothing) {
  app::m_function();
  EXPECT_TRUE(rt->key("back", "up"));
  EXPECT_FALSE(script.params.showAlert);
}

TEST_F(StartUp, BackOpensTheExitDialogAndBackAgainClosesIt) {
  app::startUp();
  engine::scenes().gotoScene("scene.title");
  EXPECT_TRUE(rt->key("back", "up"));
  ASSERT_TRUE(script.params.showAlert);
  // Held before the second key press, so that this same dialog can be asked afterwards whether it
  // was removed.
  auto d = script.object.showAlert;
  EXPECT_EQ(d->title->text(), "Vendaro");
  EXPECT_EQ(d->message->text(), "Do you want to exit?");
  ASSERT_EQ(d->button.size(), 2u);
  EXPECT_EQ(d->button[0]->label(), "OK");
  EXPECT_EQ(d->button[1]->label(), "Cancel");
  EXPECT_TRUE(rt->key("escape", "up"));
  EXPECT_FALSE(script.params.showAlert);
  EXPECT_TRUE(d->removed());
  EXPECT_FALSE(rt->quitRequested());
}

TEST_F(StartUp, OnlyTheReleaseOfBackOrEscapeIsHandled) {
  app::startUp();
  engine::scenes().gotoScene("scene.title");
  EXPECT_FALSE(rt->key("back", "down"));
  EXPECT_FALSE(rt->key("escape", "down"));
  EXPECT_FALSE(rt->key("a", "up"));
  EXPECT_FALSE(rt->key("return", "up"));
  EXPECT_FALSE(script.params.showAlert);
}

TEST_F(StartUp, AnyOtherDialogIsClosedByBackAsCancelled) {
  app::startUp();
  bool cancelled = false;
  script.showAlert("Online", "No connection", {"OK"}, {}, [&] { cancelled = true; });
  EXPECT_TRUE(rt->key("back", "up"));
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(script.params.showAlert);
}

TEST_F(StartUp, OkAddsThePlayTimeOnceSavesAndQuits) {
  writeDocument("options.txt", R"({"isAudioMusic":true,"isAudioEffect":true,"isAudioVoice":true,"onlineTime":100})");
  app::startUp();
  // Play time counts from the launch and not from the loading of the settings: 1000 + 89000 ms is
  // 90 s, and 100 + 90 = 190. The range checked below leaves room for a fraction of a second.
  rt->advance(1000);
  loadSettingsLikeTheSplash();
  engine::scenes().gotoScene("scene.title");
  // Turned off here so that the check after quitting shows that the exit allowed it again.
  engine::device::setIdleTimer(false);
  rt->advance(89000);
  rt->key("back", "up");
  tapButton(1);
  std::optional<engine::Json> saved = readDocument("options.txt");
  ASSERT_TRUE(saved);
  double t = (*saved)["onlineTime"].get<double>();
  EXPECT_GE(t, 190);
  EXPECT_LT(t, 191);
  EXPECT_EQ((*saved)["isAudioMusic"], true);
  EXPECT_TRUE(rt->quitRequested());
  EXPECT_TRUE(engine::device::idleTimerAllowed());
  EXPECT_FALSE(script.params.showAlert);
  // The application-exit handler that follows adds nothing more: 190, not 280.
  EXPECT_FALSE(classFunction::addOnlineTime());
  EXPECT_EQ((*readDocument("options.txt"))["onlineTime"].get<double>(), t);
}

TEST_F(StartUp, CancelSavesNothingAndStays) {
  app::startUp();
  // The options are filled so that a save would have something to write; the missing file then
  // shows that Cancel skips it.
  INIT.options = classFunction::defaultOptions();
  engine::scenes().gotoScene("scene.title");
  rt->key("back", "up");
  tapButton(2);
  EXPECT_FALSE(script.params.showAlert);
  EXPECT_FALSE(rt->quitRequested());
  EXPECT_FALSE(std::filesystem::exists(documents / "options.txt"));
  // The dialog can be opened again.
  rt->key("back", "up");
  EXPECT_TRUE(script.params.showAlert);
}

// ---- debug aids

TEST_F(StartUp, NoDebugAidsInThisBuild) {
  app::startUp();
  EXPECT_FALSE(find(rt->stage(), "performanceOverlay"));
  EXPECT_FALSE(find(rt->stage(), "debugGrid"));
}

TEST_F(StartUp, ThePerformanceOverlayCountsTheSecondsOn) {
  DEBUG = true;
  app::startUp();
  auto overlay = std::dynamic_pointer_cast<engine::Group>(find(rt->stage(), "performanceOverlay"));
  ASSERT_TRUE(overlay);
  ASSERT_EQ(overlay->numChildren(), 3u);
  auto onTime = std::dynamic_pointer_cast<engine::Text>(overlay->child(2));
  ASSERT_TRUE(onTime);
  EXPECT_EQ(onTime->text(), "OnTime:   ");
  rt->advance(3500);
  // Whole seconds are shown, so 3500 ms reads as 3.
  EXPECT_EQ(onTime->text(), "ON TIME= 3");
  auto memory = std::dynamic_pointer_cast<engine::Text>(overlay->child(0));
  EXPECT_EQ(memory->text(), "MEMORY= 0.0000 KB");
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(overlay->child(i)->screenBounds().xMin, 10, 1e-9);
    EXPECT_EQ(overlay->child(i)->fill, (engine::Color{1, 0, 0, 1}));
  }
  EXPECT_EQ(overlay->child(1)->screenBounds().centre().y, 35);
}

TEST_F(StartUp, TheDebugGrid) {
  DEBUGLINE = true;
  app::startUp();
  auto grid = std::dynamic_pointer_cast<engine::Group>(find(rt->stage(), "debugGrid"));
  ASSERT_TRUE(grid);
  // Seven vertical lines at x 100 to 700 come first, as children 0 to 6, then four horizontal ones
  // at y 100 to 400.
  ASSERT_EQ(grid->numChildren(), 11u);
  EXPECT_EQ(grid->child(0)->screenBounds(), (engine::Bounds{100, 0, 100, 480}));
  EXPECT_EQ(grid->child(6)->screenBounds(), (engine::Bounds{700, 0, 700, 480}));
  EXPECT_EQ(grid->child(7)->screenBounds(), (engine::Bounds{0, 100, 800, 100}));
  EXPECT_EQ(grid->child(10)->screenBounds(), (engine::Bounds{0, 400, 800, 400}));
}

TEST_F(StartUp, CaptureNamesAndSavesScreenshots) {
  app::startUp();
  engine::scenes().gotoScene("scene.title");
  EXPECT_EQ(app::captureFileName("_2_"), "Vendaro_2_480x800_scene.title.png");
  // With CAPTURE off the call returns false and writes no file, although the name can still be
  // built.
  EXPECT_FALSE(app::captureScreen("_2_"));
  EXPECT_FALSE(std::filesystem::exists(documents / "Vendaro_2_480x800_scene.title.png"));
  CAPTURE = true;
  EXPECT_TRUE(app::captureScreen("_1_"));
  EXPECT_GT(std::filesystem::file_size(documents / "Vendaro_1_480x800_scene.title.png"), 0u);
}
