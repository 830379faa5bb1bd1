/*
 * Presses hint buttons in a headless runtime, moves the clock on and checks what is drawn, which
 * clips start on which channel and when the hint is over. The buttons share one flag, read through
 * classHelp::busy(): a press takes it, and a second button does nothing until it is free. Much of
 * the testing is therefore about endings. A hint may run out, lose its button or scene, have its
 * motions cleared or be ended by removeAll, and after each of these the flag must be free, or
 * later hints would stay blocked.
 */
#include "class/classHelp.hpp"

#include <string>
#include <vector>

#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"
#include "tests/game/question_kit_fixture.hpp"
#include "tests/game/teaching_fixture.hpp"

using classHelp::addHelpCount;
using classHelp::addHelpDraw;
using classHelp::addHelpObject;
using classHelp::CountList;
using classHelp::HelpButton;

namespace {

class HelpTest : public KitTest {
 protected:
  // Numbers 1 to 5 get clips of 500 ms, so the nth number of a count starts (n - 1) * 500 ms after
  // the press. The scene is a group of its own, which lets a test hide or remove it as a change of
  // scene would.
  void SetUp() override {
    KitTest::SetUp();
    scene = engine::newGroup(&rt->sceneLayer());
    for (int n = 1; n <= 5; ++n) setSoundLength("numbers/" + std::to_string(n), 500);
  }
  // A hint button in the scene, its think button moved to (x, y).
  template <class B>
  std::shared_ptr<B> place(std::shared_ptr<B> b, double x, double y) {
    scene->add(b);
    // Just the think button is moved. The hint's own group keeps its place, so the numbers drawn
    // in it still match the points of the scene.
    b->btHelp->setPosition(x, y);
    return b;
  }
  static void press(const HelpButton& b) { engine::headless::tapObject(*b.btHelp); }
  // The plays on a channel, as "key @t".
  std::vector<std::string> plays(int channel) {
    // Other events on the channel, such as stops, are left out, and the time is cut to whole
    // milliseconds so that it can be compared as text.
    std::vector<std::string> out;
    for (const auto& e : audioLog(channel))
      if (e.event == engine::AudioEvent::play) out.push_back(e.key + " @" + std::to_string(int(e.t)));
    return out;
  }
  std::shared_ptr<CountList> points(std::vector<engine::Point> ps) {
    auto list = std::make_shared<CountList>();
    for (auto p : ps) list->push_back(p);
    return list;
  }

  std::shared_ptr<engine::Group> scene;
};

}  // namespace

TEST_F(HelpTest, ACountSaysEachNumberOnChannelFourAndDrawsItOnItsThing) {
  withMascot();  // standing at the left: the button goes to the right
  auto help = place(addHelpCount(points({{100, 150}, {300, 150}, {500, 150}})), 700, 60);
  EXPECT_EQ(help->view, nullptr);
  // Taken before the press, because the first clip starts within the press and carries this very
  // time.
  const double t0 = rt->now();
  press(*help);
  EXPECT_EQ(pose(), "noichuyen");
  EXPECT_TRUE(classHelp::busy());
  EXPECT_TRUE(help->running());
  ASSERT_NE(help->view, nullptr);
  ASSERT_EQ(help->txtNumber.size(), 1u);
  EXPECT_EQ(help->txtNumber[0]->path(), "images/help/number/1.png");
  EXPECT_EQ(help->txtNumber[0]->x, 100);
  EXPECT_EQ(help->txtNumber[0]->y, 150);
  EXPECT_EQ(help->txtNumber[0]->xScale, 0.5);
  EXPECT_NE(help->txtNumber[0]->fill, (engine::Color{1, 1, 1, 1}));
  // 600 ms is past the first clip's 500, so the second number has joined the first, which stays on
  // screen until the count ends.
  rt->advance(600);
  ASSERT_EQ(help->txtNumber.size(), 2u);
  EXPECT_EQ(help->txtNumber[1]->x, 300);
  // 1600 ms in all, past the 1500 that three clips last: the view, the numbers, the flag and the
  // mascot's pose are all given back.
  rt->advance(1000);
  EXPECT_FALSE(classHelp::busy());
  EXPECT_EQ(help->view, nullptr);
  EXPECT_TRUE(help->txtNumber.empty());
  EXPECT_EQ(pose(), "default");
  const int at = int(t0);
  // Starts exactly 500 ms apart show that a number begins as the clip before it ends, with no
  // pause between.
  EXPECT_EQ(plays(4), (std::vector<std::string>{"numbers/1 @" + std::to_string(at),
                                                "numbers/2 @" + std::to_string(at + 500),
                                                "numbers/3 @" + std::to_string(at + 1000)}));
}

TEST_F(HelpTest, OneHintAtATimeAcrossButtons) {
  auto first = place(addHelpCount(points({{100, 100}, {200, 100}})), 330, 100);
  auto second = place(addHelpCount(points({{400, 100}, {500, 100}, {600, 100}})), 470, 100);
  press(*first);
  rt->advance(300);
  // The first count runs for 1000 ms, so at 300 ms the flag is taken and this press is dropped,
  // not kept for later.
  press(*second);
  EXPECT_FALSE(second->running());
  EXPECT_EQ(second->view, nullptr);
  rt->advance(800);
  EXPECT_FALSE(classHelp::busy());
  // Two plays after 1100 ms are the first button's alone; the second button's three come after its
  // new press and make five.
  EXPECT_EQ(plays(4).size(), 2u);
  press(*second);
  EXPECT_TRUE(second->running());
  rt->advance(2000);
  EXPECT_EQ(plays(4).size(), 5u);
  EXPECT_FALSE(classHelp::busy());
}

TEST_F(HelpTest, TheListIsSortedTopToBottomThenLeftToRightUnlessAskedNot) {
  auto list = points({{300, 100}, {200, 100}, {500, 90}});
  auto help = place(addHelpCount(list), 50, 240);
  // The caller's own list is put in order, since it is shared with the button: y 90 goes first,
  // then x 200 before x 300 at the same y of 100.
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[0].x(), 500);
  EXPECT_EQ((*list)[1].x(), 200);
  EXPECT_EQ((*list)[2].x(), 300);
  press(*help);
  // The third number starts at 1000 ms and the count ends at 1500, so at 1100 all three can be
  // read before they are cleared.
  rt->advance(1100);
  ASSERT_EQ(help->txtNumber.size(), 3u);
  EXPECT_EQ(help->txtNumber[0]->y, 90);
  EXPECT_EQ(help->txtNumber[1]->x, 200);
  EXPECT_EQ(help->txtNumber[2]->x, 300);

  auto kept = points({{300, 100}, {200, 100}, {500, 90}});
  addHelpCount(kept, false);
  EXPECT_EQ((*kept)[0].x(), 300);
  EXPECT_EQ((*kept)[2].x(), 500);
}

TEST_F(HelpTest, TheCountReadsTheListAndTheThingsAtThePress) {
  auto a = engine::newRect(scene.get(), 100, 100, 10, 10);
  auto list = std::make_shared<CountList>();
  list->push_back(a);
  auto help = place(addHelpCount(list), 50, 240);
  // Both changes come after the button was made. The number must show at (120, 130), not at the
  // old (100, 100), and the point added late must be counted too.
  a->setPosition(120, 130);
  list->push_back(engine::Point{400, 400});
  press(*help);
  EXPECT_EQ(help->txtNumber[0]->x, 120);
  EXPECT_EQ(help->txtNumber[0]->y, 130);
  rt->advance(600);
  ASSERT_EQ(help->txtNumber.size(), 2u);
  EXPECT_EQ(help->txtNumber[1]->x, 400);
}

TEST_F(HelpTest, AnEmptyCountTakesAndFreesTheFlagAtOnce) {
  auto help = place(addHelpCount(std::make_shared<CountList>()), 50, 240);
  // With nothing to count no clip will ever end, so the press itself has to give the flag back.
  press(*help);
  EXPECT_FALSE(classHelp::busy());
  EXPECT_EQ(help->view, nullptr);
  EXPECT_TRUE(plays(4).empty());
}

TEST_F(HelpTest, TheCountSpeaksWithVoicesOffAndCutsChannelTwo) {
  INIT.options["isAudioVoice"] = false;
  // Ten seconds long, so the clip would still be sounding after the press if the count did not cut
  // it.
  setSoundLength("questions/long", 10000);
  engine::Sound q = audio().load(INIT.audioPath + "questions/long" + INIT.fileNameAudio);
  audio().play(q, {.channel = 2});
  auto help = place(addHelpCount(points({{100, 100}})), 50, 240);
  press(*help);
  EXPECT_FALSE(audio().isPlaying(2));
  EXPECT_TRUE(audio().isPlaying(4));
  EXPECT_EQ(plays(4).size(), 1u);
}

TEST_F(HelpTest, ACountWhoseClipIsMissingGoesOnAndFreesTheFlag) {
  // numbers/6 and numbers/7 have no sound at all.
  auto help = place(addHelpCount(points({{100, 100}, {200, 100}, {300, 100}, {400, 100}, {500, 100}, {600, 100},
                                         {700, 100}})),
                    50, 240);
  press(*help);
  // Five clips of 500 ms last 2500, so at 2490 the fifth is still sounding and five numbers are
  // drawn.
  rt->advance(2490);
  EXPECT_TRUE(help->running());
  EXPECT_EQ(help->txtNumber.size(), 5u);
  // The two missing clips count as clips of no length: each ends at the next frame.
  rt->advance(100);
  EXPECT_FALSE(classHelp::busy());
  EXPECT_EQ(help->view, nullptr);
}

TEST_F(HelpTest, RemovingAButtonEndsItsCount) {
  withMascot();
  auto help = place(addHelpCount(points({{100, 100}, {200, 100}, {300, 100}})), 700, 60);
  press(*help);
  rt->advance(600);
  // A pointer of the test's own keeps the view alive, so that it can still be asked whether it was
  // removed.
  auto view = help->view;
  EXPECT_EQ(pose(), "noichuyen");
  help->removeObject();
  EXPECT_EQ(pose(), "default");
  EXPECT_FALSE(classHelp::busy());
  EXPECT_FALSE(audio().isPlaying(4));
  EXPECT_TRUE(view->removed());
  EXPECT_TRUE(help->removed());
  rt->advance(2000);
  // By 600 ms the clips at 0 and 500 had started; the third, due at 1000, must not follow once the
  // button is gone.
  EXPECT_EQ(plays(4).size(), 2u);
  // Removing an idle button leaves another button's hint alone.
  auto other = place(addHelpCount(points({{100, 100}, {200, 100}})), 700, 60);
  auto idle = place(addHelpCount(points({{100, 100}})), 600, 60);
  press(*other);
  // An idle button does not hold the flag, so removing it must neither free the flag nor stop the
  // other button's clip.
  idle->removeObject();
  EXPECT_TRUE(other->running());
}

TEST_F(HelpTest, ASceneLeftInTheMiddleOfAHintDoesNotBlockTheNextScenesHints) {
  auto help = place(addHelpCount(points({{100, 100}, {200, 100}, {300, 100}})), 50, 240);
  press(*help);
  rt->advance(100);
  // The scene goes off screen: its view is hidden, then removed with everything in it.
  scene->visible = false;
  // One frame is enough for the hint to notice that its scene is hidden and to end, before the
  // scene is removed.
  rt->runFrames(1);
  EXPECT_FALSE(classHelp::busy());
  EXPECT_FALSE(audio().isPlaying(4));
  EXPECT_EQ(plays(4).size(), 1u);
  scene->remove();
  auto next = engine::newGroup(&rt->sceneLayer());
  auto again = addHelpCount(points({{100, 100}}));
  next->add(again);
  again->btHelp->setPosition(50, 240);
  press(*again);
  EXPECT_TRUE(again->running());
}

TEST_F(HelpTest, AViewRemovedWithoutRemoveObjectFreesTheFlag) {
  auto help = place(addHelpCount(points({{100, 100}, {200, 100}})), 50, 240);
  press(*help);
  scene->remove();
  // No frame is run in between: taking the scene away ends the hint at once, though the button's
  // removeObject was not called by the test.
  EXPECT_FALSE(classHelp::busy());
  EXPECT_FALSE(audio().isPlaying(4));
}

TEST_F(HelpTest, ABlinkRunsThreeCyclesOnEveryObjectTogether) {
  std::vector<std::shared_ptr<engine::DisplayObject>> things;
  for (int i = 0; i < 3; ++i) things.push_back(engine::newRect(scene.get(), 100 + 100 * i, 300, 40, 40));
  // The third thing starts half clear, to show that a blink returns each thing to its own alpha
  // and not to 1.
  things[2]->setAlpha(0.5);
  auto help = place(addHelpObject(things), 700, 100);
  press(*help);
  EXPECT_TRUE(classHelp::busy());
  // A cycle lasts 400 ms: gone at 200 and back at 400, so three cycles take 1200.
  rt->advance(200);
  for (auto& t : things) EXPECT_NEAR(t->alpha(), 0, 1e-9);
  rt->advance(200);
  EXPECT_NEAR(things[0]->alpha(), 1, 1e-9);
  EXPECT_NEAR(things[2]->alpha(), 0.5, 1e-9);
  rt->advance(200);
  // Pressed at 600 ms. Had it restarted the blink, that would last until 1800, and the flag would
  // not be free at 1400 as checked below.
  press(*help);  // still blinking: nothing
  rt->advance(500);
  EXPECT_TRUE(classHelp::busy());
  rt->advance(300);
  EXPECT_FALSE(classHelp::busy());
  EXPECT_FALSE(audio().isPlaying(4));
  press(*help);
  EXPECT_TRUE(help->running());
  rt->advance(200);
  EXPECT_NEAR(things[1]->alpha(), 0, 1e-9);
}

TEST_F(HelpTest, ABlinkCutShortByTheMotionCleanUpFreesTheFlag) {
  auto thing = engine::newRect(scene.get(), 100, 300, 40, 40);
  auto help = place(addHelpObject({thing}), 700, 100);
  press(*help);
  rt->advance(300);
  // The scene begins to hide and ends every motion; the blink never reports its end.
  plimbTransition::removeAll();
  // The flag is looked at after a frame, since with the motions gone there is no end of a motion
  // left to free it.
  rt->runFrames(1);
  EXPECT_FALSE(classHelp::busy());
  auto other = place(addHelpCount(points({{100, 100}})), 50, 240);
  press(*other);
  EXPECT_TRUE(other->running());
}

TEST_F(HelpTest, ABlinkOfNothingLeavesTheFlagFree) {
  auto help = place(addHelpObject({}), 700, 100);
  press(*help);
  EXPECT_FALSE(classHelp::busy());
}

TEST_F(HelpTest, TheDrawnDemonstrationMovesTheNumeralTwiceWithTheScreenLocked) {
  // Stands in for the game's lock over the whole 800 x 480 screen. It starts hidden, and the
  // demonstration is expected to show and hide it.
  auto lock = engine::newRect(&rt->stage(), 400, 240, 800, 480);
  lock->visible = false;
  INIT.lockScene = lock;
  auto help = place(addHelpDraw(), 700, 100);
  ASSERT_TRUE(help->view && help->number && help->frame && help->arrow && help->black && help->bg);
  EXPECT_FALSE(help->view->visible);
  // Later children are drawn over earlier ones: the black sheet lies at the bottom and the numeral
  // over it.
  EXPECT_EQ(help->view->child(0), help->black);
  EXPECT_EQ(help->view->child(4), help->number);
  EXPECT_EQ(help->black->alpha(), 0.5);
  EXPECT_EQ(help->bg->width(), 700);
  EXPECT_EQ(help->frame->path(), "images/scene/other/frame_color.png");
  EXPECT_EQ(help->frame->xScale, 0.8);
  EXPECT_EQ(help->arrow->x, 420);
  const std::string numeral = help->number->path();
  EXPECT_EQ(numeral.substr(0, 14), "images/number/");
  // The numeral may differ from run to run, so a range is checked. The folder name has 14
  // characters, which puts the digit at index 14.
  EXPECT_GE(numeral[14], '1');
  EXPECT_LE(numeral[14], '9');
  EXPECT_EQ(help->number->xScale, 0.5);

  rt->runFrames(1);
  // The lock lies over the button, as it does in the game: the press comes before it shows.
  press(*help);
  EXPECT_TRUE(lock->visible);
  EXPECT_TRUE(help->view->visible);
  // A move runs evenly from about x 550 to 200 in 750 ms, so halfway, at 375 ms, x is (550 + 200)
  // / 2 = 375.
  rt->advance(375);
  EXPECT_NEAR(help->number->x, 375, 1e-6);
  EXPECT_NEAR(help->number->y, 250, 1e-6);
  rt->advance(375);
  EXPECT_NEAR(help->number->x, 200, 1e-6);
  // After the move the numeral rests for 500 ms, until 1250. At 1249 it is still at 200, and at
  // 1251 it has jumped back to begin the second move.
  rt->advance(499);
  EXPECT_NEAR(help->number->x, 200, 1e-6);
  rt->advance(2);
  EXPECT_GT(help->number->x, 540);
  rt->advance(749);
  EXPECT_NEAR(help->number->x, 200, 1e-6);
  EXPECT_TRUE(classHelp::busy());
  EXPECT_TRUE(lock->visible);
  // The second move ends at 2000 ms and is followed by the same rest, so the flag and the lock
  // hold at 2499 and are let go by 2501.
  rt->advance(499);
  EXPECT_TRUE(classHelp::busy());
  rt->advance(2);
  EXPECT_FALSE(classHelp::busy());
  EXPECT_FALSE(lock->visible);
  EXPECT_FALSE(help->view->visible);
}

TEST_F(HelpTest, RemovingTheDrawButtonMidDemonstrationFreesTheFlag) {
  auto help = place(addHelpDraw(), 700, 100);
  press(*help);
  // 900 ms falls in the rest between the moves, when the second is still to come; no tween may be
  // left waiting after the removal.
  rt->advance(900);
  help->removeObject();
  EXPECT_FALSE(classHelp::busy());
  EXPECT_EQ(rt->counts().tweens, 0);
}

TEST_F(HelpTest, RemoveAllEndsTheHintAndFreesTheFlag) {
  auto help = place(addHelpCount(points({{100, 100}, {200, 100}})), 50, 240);
  press(*help);
  classHelp::removeAll();
  EXPECT_FALSE(classHelp::busy());
  EXPECT_FALSE(audio().isPlaying(4));
  // Long enough for the second number, due at 500 ms, to have been said if the count had only been
  // hidden.
  rt->advance(2000);
  EXPECT_EQ(plays(4).size(), 1u);
  EXPECT_EQ(help->view, nullptr);
}

TEST_F(HelpTest, OlderKindsShowWhileTheirClipSounds) {
  setSoundLength("other/help_view", 800);
  setSoundLength("other/help_arrow", 600);
  auto view = place(classHelp::addHelpView({{100, 100, 300, 200}, {400, 300, 500, 350}}), 700, 100);
  press(*view);
  ASSERT_NE(view->view, nullptr);
  ASSERT_EQ(view->view->numChildren(), 2u);
  auto rect = view->view->child(0);
  // The boxes are given by their corners: x from 100 to 300 and y from 100 to 200 give a centre of
  // (200, 150) and a width of 200.
  EXPECT_EQ(rect->x, 200);
  EXPECT_EQ(rect->y, 150);
  EXPECT_EQ(rect->width(), 200);
  EXPECT_EQ(rect->alpha(), 0.3);
  EXPECT_EQ(plays(3), (std::vector<std::string>{"other/help_view @" + std::to_string(int(rt->now()))}));
  rt->advance(850);
  EXPECT_FALSE(classHelp::busy());
  EXPECT_EQ(view->view, nullptr);

  auto target = engine::newRect(scene.get(), 300, 200, 50, 50);
  auto arrow = place(classHelp::addHelpArrow(target), 700, 200);
  ASSERT_EQ(arrow->numChildren(), 2u);
  auto picture = std::dynamic_pointer_cast<engine::Picture>(arrow->child(1));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->path(), "images/scene/other/arrow_guide.png");
  // The arrow is set 20 to the right of the target and 50 above it. Unlike the boxes, it is made
  // with the button and just shown while its clip sounds.
  EXPECT_EQ(picture->x, 320);
  EXPECT_EQ(picture->y, 150);
  EXPECT_EQ(picture->rotation, -20);
  EXPECT_FALSE(picture->visible);
  press(*arrow);
  EXPECT_TRUE(picture->visible);
  rt->advance(650);
  EXPECT_FALSE(picture->visible);
  EXPECT_FALSE(classHelp::busy());

  auto old = classHelp::createHelp();
  ASSERT_EQ(old->numChildren(), 1u);
  auto button = std::dynamic_pointer_cast<engine::Button>(old->child(0));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->id(), "btPlay");
}

using HelpOnAWideScreenTest = OnScreen<HelpTest, 1024, 768>;

TEST_F(HelpOnAWideScreenTest, ButtonsAndNumbersAreCorrectedForTheScreensShape) {
  // 1024 x 768 scaled to a width of 800 is 600 high, and 480 / 600 gives 0.8.
  ASSERT_DOUBLE_EQ(INIT.contentScaleY, 0.8);
  auto count = place(addHelpCount(points({{100, 100}})), 50, 240);
  EXPECT_DOUBLE_EQ(count->btHelp->xScale, 0.5);
  EXPECT_DOUBLE_EQ(count->btHelp->yScale, 0.4);
  EXPECT_EQ(count->xScale, 1);
  EXPECT_EQ(count->yScale, 1);
  press(*count);
  EXPECT_DOUBLE_EQ(count->txtNumber[0]->yScale, 0.4);
  rt->advance(600);
  // The drawing kind corrects and shifts its whole group onto the 800 x 480 screen.
  auto draw = place(addHelpDraw(), 700, 100);
  // The group is squeezed by 0.8 and moved down (480 - 480 * 0.8) / 2 = 48 to stay centred. Its
  // button keeps 0.5, or it would be corrected twice, and the black sheet is 600 high because 600
  // * 0.8 fills the 480.
  EXPECT_DOUBLE_EQ(draw->yScale, 0.8);
  EXPECT_DOUBLE_EQ(draw->y, 48);
  EXPECT_DOUBLE_EQ(draw->btHelp->yScale, 0.5);
  EXPECT_DOUBLE_EQ(draw->black->height(), 600);
}
