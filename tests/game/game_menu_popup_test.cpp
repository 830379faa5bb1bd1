// The in-game menu's drops and slide, and the pause popup, whose sound switches save the settings the title's
// switches then read.
#include "retired/source/cpopupmenu.hpp"
#include "retired/source/layerbutton.hpp"

#include "class/classFunction/records.hpp"
#include "class/classFunction/sound.hpp"
#include "class/classLayerButton.hpp"
#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "scene/title.hpp"
#include "tests/support/lesson_fixture.hpp"


namespace {

// Sounds are turned on after the lesson set-up, so the tests begin with both switches on and can
// tell a stop or a saved false from a sound that was off all along.
class Menus : public LessonTest {
 protected:
  void SetUp() override {
    LessonTest::SetUp();
    soundsOn();
  }
  // The name stays empty until a first change of scene, so comparing it with "" shows that a tap
  // led nowhere.
  const std::string& current() const { return engine::scenes().currentSceneName(); }
};

class GameMenu : public Menus {
 protected:
  void SetUp() override {
    Menus::SetUp();
    menu = gameMenu::newLayerButton();
    rt->stage().add(menu);
  }
  // Home, info and next page in that order, so one comparison covers the three heights.
  std::vector<double> buttonsY() const { return {menu->btMenu->y, menu->btInfoPage->y, menu->btNextPage->y}; }
  std::shared_ptr<gameMenu::GameMenu> menu;
};

}  // namespace

TEST_F(GameMenu, TheStripFadesInThenTheButtonsDropAndOnlyThenHomeAndNextAct) {
  EXPECT_FALSE(menu->isShow);
  EXPECT_DOUBLE_EQ(menu->btShowView->x, 50);
  EXPECT_DOUBLE_EQ(menu->btShowView->y, 50);
  engine::headless::tapObject(*menu->btShowView);
  EXPECT_DOUBLE_EQ(menu->btShowView->yScale, -1);
  EXPECT_DOUBLE_EQ(menu->bg->alpha(), 0);
  EXPECT_EQ(buttonsY(), (std::vector<double>{-100, -100, -100}));
  // The fade goes first: 200 ms in, the strip's alpha is 0.5 while the three buttons still wait
  // above the screen at -100.
  rt->advance(200);
  EXPECT_NEAR(menu->bg->alpha(), 0.5, 1e-9);
  EXPECT_EQ(buttonsY(), (std::vector<double>{-100, -100, -100}));
  rt->advance(1300);  // home and info have landed, next page not yet
  EXPECT_DOUBLE_EQ(menu->btMenu->y, 150);
  EXPECT_DOUBLE_EQ(menu->btInfoPage->y, 250);
  EXPECT_LT(menu->btNextPage->y, 350);
  // Home has landed, yet the menu is still opening, so this tap must be dropped; the empty scene
  // name further down shows that it was.
  engine::headless::tapObject(*menu->btMenu);
  engine::headless::tapObject(*menu->btShowView);  // busy: nothing
  EXPECT_DOUBLE_EQ(menu->btShowView->yScale, -1);
  // 200 + 1300 + 117 makes 1617 ms, enough for the whole opening; the closing test advances by
  // that figure in one go.
  rt->advance(117);
  EXPECT_TRUE(menu->isShow);
  EXPECT_FALSE(menu->busy());
  EXPECT_EQ(buttonsY(), (std::vector<double>{150, 250, 350}));
  EXPECT_EQ(current(), "");
  // Info leads to no scene even with the menu open, and it gets the same 600 ms that home gets
  // below.
  engine::headless::tapObject(*menu->btInfoPage);
  rt->advance(600);
  EXPECT_EQ(current(), "");
  // Open: home leads to the title, and the menu stays open.
  engine::headless::tapObject(*menu->btMenu);
  rt->advance(600);
  EXPECT_EQ(current(), "scene.title");
  EXPECT_TRUE(menu->isShow);
}

TEST_F(GameMenu, ClosingSlidesTheViewUpAndNothingActsUntilItIsAway) {
  engine::headless::tapObject(*menu->btShowView);
  rt->advance(1617);
  ASSERT_TRUE(menu->isShow);
  engine::headless::tapObject(*menu->btShowView);
  // isShow drops at the tap itself, while busy() stays true until the slide ends, so the two
  // differ during the slide.
  EXPECT_FALSE(menu->isShow);
  EXPECT_DOUBLE_EQ(menu->btShowView->yScale, 1);
  EXPECT_TRUE(menu->busy());
  engine::headless::tapObject(*menu->btNextPage);
  engine::headless::tapObject(*menu->btShowView);
  // The slide covers 480 in about 500 ms: 250 ms gives -240, and 267 ms more passes the end.
  rt->advance(250);
  EXPECT_NEAR(menu->groupView->y, -240, 1e-9);
  rt->advance(267);
  EXPECT_DOUBLE_EQ(menu->groupView->y, -480);
  EXPECT_FALSE(menu->busy());
  EXPECT_EQ(current(), "");
  // Opened again from the top: the next page leads to the game's next page.
  engine::headless::tapObject(*menu->btShowView);
  EXPECT_DOUBLE_EQ(menu->groupView->y, 0);
  rt->advance(1617);
  engine::headless::tapObject(*menu->btNextPage);
  rt->advance(600);
  EXPECT_EQ(current(), "scene.game");
  EXPECT_TRUE(menu->isShow);
}

TEST_F(GameMenu, RemoveLayerStopsTheSoundsEndsTheDropsAndTakesTheButtonsAway) {
  classFunction::playAudioMusic();
  // The music must be heard first, or the check after removeLayer would pass without any stop.
  ASSERT_TRUE(audio().isPlaying(1));
  engine::headless::tapObject(*menu->btShowView);
  rt->advance(600);
  // Taken 600 ms into the opening; finding the same height 2000 ms after removeLayer proves the
  // drop was ended and not left to run.
  const double y = menu->btMenu->y;
  menu->removeLayer();
  EXPECT_FALSE(audio().isPlaying(1));
  EXPECT_TRUE(gameMenu::transitions().empty());
  EXPECT_TRUE(menu->btMenu->removed());
  EXPECT_TRUE(menu->btInfoPage->removed());
  EXPECT_TRUE(menu->btNextPage->removed());
  EXPECT_FALSE(menu->removed());
  rt->advance(2000);
  EXPECT_DOUBLE_EQ(menu->btMenu->y, y);
  EXPECT_FALSE(menu->isShow);
}

TEST_F(Menus, ThePopupTakesEveryTouchContinueHidesItAndMenuLeadsToTheTitle) {
  int below = 0, continued = 0;
  engine::newButton(&rt->stage(), 400, 400,
                    {.defaultFile = "images/bt/bt_home.png", .onRelease = [&](const engine::TouchEvent&) { ++below; }});
  auto popup = cpopupmenu::init({.onContinues = [&] { ++continued; }});
  // The popup is added after the button and so lies over it, which is what lets it take the touch
  // at (400, 400).
  rt->stage().add(popup);
  EXPECT_DOUBLE_EQ(popup->btContinues->y, 160);
  EXPECT_DOUBLE_EQ(popup->btMenu->y, 240);
  EXPECT_EQ(popup->screenBounds(), (engine::Bounds{0, 0, 800, 480}));
  engine::headless::tap(400, 400);
  EXPECT_EQ(below, 0);
  engine::headless::tapObject(*popup->btMenu);
  rt->advance(600);
  EXPECT_EQ(current(), "scene.title");
  EXPECT_TRUE(popup->visible);
  engine::headless::tapObject(*popup->btContinues);
  EXPECT_FALSE(popup->visible);
  EXPECT_EQ(continued, 1);
  // The same point as the first tap: the button answers now, so it was the popup that held the
  // touch back and not a miss.
  engine::headless::tap(400, 400);
  EXPECT_EQ(below, 1);
}

TEST_F(Menus, EveryFlipOfAPopupSwitchIsSavedAtOnceAndTheTitlesSwitchesReadIt) {
  classFunction::playAudioMusic();
  auto popup = cpopupmenu::init();
  rt->stage().add(popup);
  EXPECT_TRUE(popup->btMusic->isOn());
  EXPECT_TRUE(popup->btSoundEffect->isOn());
  // Reads the file anew at each call, so the checks see what was written to disk and not the
  // options in memory.
  auto saved = [&](const char* key) { return (*readDocument("options.txt"))[key].get<bool>(); };

  engine::headless::tapObject(*popup->btMusic->button);
  EXPECT_FALSE(popup->btMusic->isOn());
  EXPECT_FALSE(saved("isAudioMusic"));
  EXPECT_FALSE(audio().isPlaying(1));
  EXPECT_FALSE(INIT.layerButton->btMusic->isOn());
  engine::headless::tapObject(*popup->btSoundEffect->button);
  EXPECT_FALSE(saved("isAudioEffect"));
  // Saving the effect switch must keep the music value written just before it.
  EXPECT_FALSE(saved("isAudioMusic"));
  EXPECT_FALSE(INIT.layerButton->btSoundEffect->isOn());
  engine::headless::tapObject(*popup->btMusic->button);
  EXPECT_TRUE(saved("isAudioMusic"));
  EXPECT_TRUE(audio().isPlaying(1));
  // This leaves both switches off, the opposite of how the test began, so a title that fell back
  // to on would be caught.
  engine::headless::tapObject(*popup->btMusic->button);

  // The next start reads the file, and the title's switches show what the popup left.
  INIT.options = classFunction::loadOptions().record;
  engine::scenes().gotoScene("scene.title");
  rt->advance(100);
  auto* title = dynamic_cast<TitleScene*>(engine::scenes().currentScene());
  ASSERT_TRUE(title);
  EXPECT_FALSE(title->btMusic->isOn());
  EXPECT_FALSE(title->btSoundEffect->isOn());
  EXPECT_FALSE(audio().isPlaying(1));
}
