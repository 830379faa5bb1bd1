/*
 * Runs the display widgets in cdisplay on a headless runtime and reads the outcome from their
 * public fields, so no drawn pixels are compared. A test first writes the PNGs its widget will
 * load, then builds the widget and, where touch matters, puts it on the stage at a known position.
 * Input comes as synthetic touches at screen coordinates, and animations move only when the test
 * advances the runtime's clock. The picture sizes are chosen so that expected edges can be worked
 * out by hand from position, size and scale.
 */
#include "class/classDisplay.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "engine/shapes.hpp"
#include "engine/text.hpp"
#include "tests/support/game_fixture.hpp"

using namespace engine;

namespace {

// The two check box pictures differ in size, 120 x 50 and 80 x 40, so a tap between their edges
// tells which one sets the touch area.
class Display : public GameTest {
 protected:
  // A plain w x h PNG in the resource folder.
  void writePicture(const std::string& name, int w, int h) {
    std::filesystem::path p = resources / name;
    // The name may hold subfolders, as in images/bt, and saving a PNG does not create them.
    std::filesystem::create_directories(p.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF3366CCu);
    ASSERT_EQ(IMG_SavePNG(s, p.string().c_str()), 0);
    SDL_FreeSurface(s);
  }
  void SetUp() override {
    GameTest::SetUp();
    writePicture("images/bt/bt_music.png", 120, 50);
    writePicture("images/bt/bt_music2.png", 80, 40);
  }
  // Each call adds one more box at the same spot, so a test that taps should call this only once.
  // An empty optional passes "no first state" through to the widget.
  std::shared_ptr<cdisplay::CheckBox> musicSwitch(std::optional<bool> on, engine::ButtonCallback onRelease = {}) {
    auto box = cdisplay::newCheckBox({.checkFile = "images/bt/bt_music.png",
                                      .uncheckFile = "images/bt/bt_music2.png",
                                      .isOn = on,
                                      .onRelease = std::move(onRelease),
                                      .id = "music"});
    rt->stage().add(box);
    box->setPosition(200, 100);
    return box;
  }
  // Entry 0 is the check picture and entry 1 the uncheck picture. Both flags are tested, so this
  // and showsUncheck are both false when the two pictures show together or not at all.
  static bool showsCheck(const cdisplay::CheckBox& b) { return b.images[0]->visible && !b.images[1]->visible; }
  static bool showsUncheck(const cdisplay::CheckBox& b) { return !b.images[0]->visible && b.images[1]->visible; }
};

}  // namespace

TEST_F(Display, ACheckBoxShowsThePictureOfItsFirstState) {
  EXPECT_TRUE(showsCheck(*musicSwitch(true)));
  EXPECT_TRUE(musicSwitch(true)->button->isOn);
  EXPECT_TRUE(showsUncheck(*musicSwitch(false)));
  auto unset = musicSwitch(std::nullopt);
  EXPECT_TRUE(showsUncheck(*unset));
  EXPECT_FALSE(unset->button->isOn);
}

TEST_F(Display, TheButtonIsInvisibleSizedToTheCheckPictureAndOnTop) {
  auto box = musicSwitch(false);
  auto& b = *box->button;
  EXPECT_EQ(b.id(), "button");
  // The button has an empty picture stretched to 120 x 50, which gives it a touch area without
  // covering the pictures beneath.
  EXPECT_EQ(b.defaultPicture()->path(), INIT.imgEmpty);
  EXPECT_DOUBLE_EQ(b.defaultPicture()->width(), 120);
  EXPECT_DOUBLE_EQ(b.defaultPicture()->height(), 50);
  EXPECT_EQ(b.label(), "");
  // Child indexes start at 0: the pictures take 0 and 1, and index 2 puts the button above them.
  EXPECT_EQ(box->indexOf(box->button.get()), 2);
  EXPECT_DOUBLE_EQ(box->images[0]->x, 0);
  EXPECT_DOUBLE_EQ(box->images[1]->y, 0);
  // The touch area is the check picture's 120 x 50 about (200, 100), whichever picture shows.
  headless::tap(259, 124);
  EXPECT_TRUE(box->isOn());
  // The area spans x 140 to 260 and y 75 to 125. The tap at (259, 124) was just inside the corner;
  // these two miss by 2 px, one on each axis.
  headless::tap(262, 100);
  headless::tap(200, 127);
  EXPECT_TRUE(box->isOn());
}

TEST_F(Display, TwoReleasesToggleTwiceAndReportTheNewStateEachTime) {
  std::vector<bool> seen;
  auto box = musicSwitch(true, [&](const engine::TouchEvent& e) {
    // The state is switched before the callback runs: starting from true, the first release
    // already reads false.
    seen.push_back(std::dynamic_pointer_cast<cdisplay::CheckButton>(e.target)->isOn);
  });
  headless::tap(200, 100);
  EXPECT_TRUE(showsUncheck(*box));
  // The uncheck picture is showing here and ends at x 240, so a tap at 250 works only because the
  // area keeps the check picture's width.
  headless::tap(250, 110);
  EXPECT_TRUE(showsCheck(*box));
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(Display, AReleaseOutsideOrACancelDoesNotToggle) {
  int calls = 0;
  auto box = musicSwitch(false, [&](const engine::TouchEvent&) { ++calls; });
  headless::touchBegan(1, 200, 100);
  headless::touchEnded(1, 400, 400);
  // The second touch stays on the button and is cancelled there, so only the kind of ending keeps
  // it from counting.
  headless::touchBegan(2, 200, 100);
  headless::touchCancelled(2, 200, 100);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(showsUncheck(*box));
}

TEST_F(Display, ScalingTheGroupScalesTheTouchArea) {
  auto box = musicSwitch(false);
  box->setScale(0.5);
  headless::tap(228, 100);  // inside 30 px of the centre at half scale
  EXPECT_TRUE(box->isOn());
  // At scale 0.5 the area ends at 200 + 120 * 0.5 / 2 = 230. An unscaled one would reach 260 and
  // this tap would switch the box off again.
  headless::tap(235, 100);  // outside
  EXPECT_TRUE(box->isOn());
}

TEST_F(Display, SetCheckedShowsTheStateWithoutCallingOnRelease) {
  int calls = 0;
  auto box = musicSwitch(false, [&](const engine::TouchEvent&) { ++calls; });
  box->setChecked(true);
  EXPECT_TRUE(showsCheck(*box));
  EXPECT_TRUE(box->isOn());
  box->setChecked(false);
  EXPECT_TRUE(showsUncheck(*box));
  EXPECT_FALSE(box->isOn());
  EXPECT_EQ(calls, 0);
}

TEST_F(Display, RemoveTakesACheckBoxApartAndAnyOtherObjectAway) {
  auto box = musicSwitch(true);
  // Own references keep the parts readable after the removal, whatever becomes of the box's
  // members.
  auto button = box->button;
  auto picture = box->images[0];
  cdisplay::remove(box);
  EXPECT_TRUE(box->removed());
  EXPECT_TRUE(button->removed());
  EXPECT_TRUE(picture->removed());
  EXPECT_EQ(rt->stage().indexOf(box.get()), -1);

  auto plain = newRect(&rt->stage(), 10, 10, 5, 5);
  cdisplay::remove(plain);
  EXPECT_TRUE(plain->removed());
  cdisplay::remove(nullptr);
}

TEST_F(Display, ClickImageStepsThroughItsPicturesAndWrapsAround) {
  writePicture("images/object/a.png", 40, 20);
  writePicture("images/object/b.png", 40, 20);
  int calls = 0;
  // File names are given without a folder; the pictures were written to images/object, where the
  // widget finds them.
  auto c = cdisplay::newClickImage({.images = {"a.png", "b.png"}, .onRelease = [&] { ++calls; }});
  rt->stage().add(c);
  c->setPosition(100, 100);
  EXPECT_EQ(c->imageMax, 2);
  EXPECT_TRUE(c->pictures[0]->visible);
  EXPECT_FALSE(c->pictures[1]->visible);
  Bounds b = c->screenBounds();
  EXPECT_DOUBLE_EQ(b.xMin, 80);  // centred on its content
  EXPECT_DOUBLE_EQ(b.yMax, 110);
  headless::tap(100, 100);
  // imageCurrent counts from 1 while pictures is indexed from 0, so 2 means pictures[1].
  EXPECT_EQ(c->imageCurrent, 2);
  EXPECT_TRUE(c->pictures[1]->visible);
  headless::tap(100, 100);
  EXPECT_EQ(c->imageCurrent, 1);
  EXPECT_TRUE(c->pictures[0]->visible);
  EXPECT_EQ(calls, 2);
}

TEST_F(Display, AnAchievementBadgeReactsToItsFirstReleaseOnly) {
  writePicture("images/achi/achi3.png", 60, 60);
  auto parent = newGroup(&rt->stage());
  auto badge = cdisplay::newAchievement(3, parent.get(), 100, 400);
  badge->setAlpha(0.5);
  EXPECT_EQ(badge->parent(), parent.get());
  EXPECT_EQ(badge->defaultPicture()->path(), "images/achi/achi3.png");
  headless::tap(100, 400);
  EXPECT_TRUE(badge->isClick);
  EXPECT_EQ(cdisplay::achievementTable().at("achi3"), 1);
  rt->advance(500);
  // The rise from 400 to 240 is half done after 500 ms: 400 - 160 / 2 = 320.
  EXPECT_NEAR(badge->y, 320, 1);
  // The badge is moving, so the second tap is aimed at its present centre. It must neither restart
  // nor lengthen the rise, which is over 600 ms later.
  headless::tap(badge->screenBounds().centre().x, badge->screenBounds().centre().y);
  rt->advance(600);
  EXPECT_DOUBLE_EQ(badge->y, 240);
  EXPECT_DOUBLE_EQ(badge->xScale, 1.2);
  EXPECT_DOUBLE_EQ(badge->alpha(), 1);
  EXPECT_FALSE(badge->visible);
}

TEST_F(Display, RadioButtonsSelectOneEntryAtATime) {
  writePicture("images/r1.png", 30, 30);
  writePicture("images/r2.png", 30, 30);
  std::vector<int> seen;
  // Declared before it is assigned because the callback captures it by reference and reads isOn
  // through it on release.
  std::shared_ptr<cdisplay::RadioButton> radio;
  radio = cdisplay::newRadioButton([&](const engine::TouchEvent&) { seen.push_back(radio->isOn); });
  auto first = radio->add({"images/r1.png", "images/r2.png", "small"});
  auto second = radio->add({"images/r1.png", "images/r2.png", "large"});
  rt->stage().add(first);
  rt->stage().add(second);
  first->setPosition(100, 100);
  second->setPosition(200, 100);
  EXPECT_EQ(radio->isOn, 1);
  // images2 is the picture of a selected entry and images1 that of an unselected one. isOn and the
  // button names count from 1, the radio vector from 0.
  EXPECT_TRUE(radio->radio[0].images2->visible);
  EXPECT_TRUE(radio->radio[1].images1->visible);
  EXPECT_EQ(radio->radio[1].button->name, "btRadio2");
  EXPECT_EQ(radio->radio[1].index, "large");
  headless::tap(100, 100);  // the selected one: nothing
  EXPECT_TRUE(seen.empty());
  headless::tap(200, 100);
  EXPECT_EQ(seen, std::vector<int>{2});
  EXPECT_TRUE(radio->radio[0].images1->visible);
  EXPECT_FALSE(radio->radio[0].images2->visible);
  EXPECT_TRUE(radio->radio[1].images2->visible);
  cdisplay::remove(radio);
  EXPECT_TRUE(first->removed());
  EXPECT_TRUE(second->removed());
}

TEST_F(Display, TextStrokeDrawsEveryOffsetThenTheTextOnTop) {
  EXPECT_EQ(cdisplay::newTextStroke(std::nullopt, "GosmickSansBold", 20, {1, 1, 1, 1}, 2, {0, 0, 0, 1}), nullptr);
  auto g = cdisplay::newTextStroke("Hi", "GosmickSansBold", 20, {1, 1, 0, 1}, 2, {0, 0, 0, 1});
  ASSERT_NE(g, nullptr);
  // Offsets from -2 to 2 on both axes make 5 x 5 places; without the centre that is 24 strokes,
  // and the text itself is child 24.
  ASSERT_EQ(g->numChildren(), 25u);
  auto top = g->child(24);
  EXPECT_EQ(top->fill, (Color{1, 1, 0, 1}));
  EXPECT_DOUBLE_EQ(top->x, 0);
  EXPECT_EQ(g->child(0)->fill, (Color{0, 0, 0, 1}));
  EXPECT_DOUBLE_EQ(g->child(0)->x, -2);
  EXPECT_DOUBLE_EQ(g->child(0)->y, -2);
  EXPECT_DOUBLE_EQ(g->pivotX, g->localBox().centre().x);
}

TEST_F(Display, BarViewSlidesItsMaskAcrossTheBar) {
  writePicture("images/object/barview.png", 300, 20);
  auto bar = cdisplay::newBarView();
  rt->stage().add(bar);
  EXPECT_DOUBLE_EQ(bar->view1->x, 354);
  EXPECT_NE(bar->view1->mask, nullptr);
  bar->start(1000);
  rt->advance(500);
  // The mask travels the bar's 300 px in the given 1000 ms, so 500 ms bring it to -150. The pause
  // adds nothing, and 250 ms more give -225.
  EXPECT_NEAR(bar->view1->maskX, -150, 1);
  bar->pause();
  rt->advance(500);
  EXPECT_NEAR(bar->view1->maskX, -150, 1);
  bar->resume();
  rt->advance(250);
  EXPECT_NEAR(bar->view1->maskX, -225, 1);
  bar->stop();
  double held = bar->view1->maskX;
  rt->advance(1000);
  EXPECT_DOUBLE_EQ(bar->view1->maskX, held);
  // A new start begins at 0 again, not at the place where stop left the mask.
  bar->start(100);
  EXPECT_DOUBLE_EQ(bar->view1->maskX, 0);
}
