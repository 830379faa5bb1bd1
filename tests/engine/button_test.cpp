// Push buttons: pressed picture while held inside, release only inside for a touch that began on it.
#include <string>
#include <vector>

#include "engine/picture.hpp"
#include "engine/text.hpp"
#include "engine/widget/button.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace engine;
using namespace engine::headless;

namespace {
// Feeds synthetic touches to buttons and checks which callbacks run, in what order, and which
// picture shows. The builder puts a button on the stage and hooks its press and release callbacks
// to one shared log, so a test compares a single ordered list of lines naming the button that was
// hit. A touch is known by its number from began through moved to ended, and positions are in
// stage units. Where it matters what a button lets through, a listening box the size of the stage
// is made first, so that it lies below.
class Buttons : public EngineTest {
 protected:
  // Only fields left empty or zero are filled in, so a button without a pressed picture cannot be
  // made here. The press and release callbacks are always replaced. At (400, 240) the default size
  // covers x 300 to 500 and y 200 to 280, which the touch positions below rely on.
  std::shared_ptr<Button> make(double x, double y, ButtonOptions o = {}) {
    if (o.defaultFile.empty()) o.defaultFile = "images/bt/bt_alert.png";
    if (o.overFile.empty()) o.overFile = "images/bt/bt_alertOver.png";
    if (!o.width) o.width = 200;
    if (!o.height) o.height = 80;
    o.onPress = [this](const TouchEvent& e) { heard.push_back("press " + idOf(e)); };
    o.onRelease = [this](const TouchEvent& e) { heard.push_back("release " + idOf(e)); };
    return newButton(&rt->stage(), x, y, std::move(o));
  }
  // The cast is unchecked, so the event's target must be a Button; that holds because only a
  // button's own callbacks call this.
  static std::string idOf(const TouchEvent& e) { return std::static_pointer_cast<Button>(e.target)->id(); }
  std::vector<std::string> heard;
};
}  // namespace

TEST_F(Buttons, ReleasedInsideCallsOnReleaseWithTheButtonAsTarget) {
  auto b = make(400, 240, {.id = "button1"});
  EXPECT_FALSE(b->pressedShown());
  touchBegan(1, 400, 240);
  EXPECT_TRUE(b->pressedShown());
  EXPECT_TRUE(b->overPicture()->visible);
  EXPECT_FALSE(b->defaultPicture()->visible);
  // Not where the touch began, but still within 300 to 500 by 200 to 280, so it counts as a
  // release inside.
  touchEnded(1, 450, 250);
  EXPECT_EQ(heard, (std::vector<std::string>{"press button1", "release button1"}));
  EXPECT_FALSE(b->pressedShown());
  EXPECT_TRUE(b->defaultPicture()->visible);
}

TEST_F(Buttons, ThePressedPictureShowsOnlyWhileTheFingerIsInsideAndReleaseOutsideCallsNothing) {
  auto b = make(400, 240, {.id = "ok"});
  touchBegan(1, 400, 240);
  touchMoved(1, 700, 240);  // out: the focus keeps the touch on the button
  EXPECT_FALSE(b->pressedShown());
  touchMoved(1, 499, 279);  // back in, at the corner
  EXPECT_TRUE(b->pressedShown());
  // One unit past the right edge at 500, as (499, 279) was one unit within the right and bottom
  // edges.
  touchMoved(1, 501, 240);
  touchEnded(1, 501, 240);
  EXPECT_EQ(heard, (std::vector<std::string>{"press ok"}));
  EXPECT_FALSE(b->pressedShown());
}

TEST_F(Buttons, ACancelledTouchCallsNothing) {
  auto b = make(400, 240, {.id = "ok"});
  touchBegan(1, 400, 240);
  rt->cancelAllTouches();
  EXPECT_EQ(heard, (std::vector<std::string>{"press ok"}));
  EXPECT_FALSE(b->pressedShown());
}

TEST_F(Buttons, ATouchThatBeganElsewhereNeverReleasesIt) {
  auto b = make(400, 240, {.id = "ok"});
  // Nothing stands at (100, 100), so the touch belongs to no button when it later slides onto this
  // one and ends there.
  touchBegan(2, 100, 100);
  touchMoved(2, 400, 240);
  touchEnded(2, 400, 240);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(b->pressedShown());
}

TEST_F(Buttons, AButtonSwallowsItsTouchesSoNothingBelowHearsThem) {
  int below = 0;
  auto under = box(400, 240, 800, 480);
  under->setTouchListener([&](const TouchEvent&) { ++below; return true; });
  make(400, 240, {.id = "ok"});
  tap(400, 240);
  // The tap stayed inside; this touch leaves the button while held. (10, 10) is over the box
  // below, which still must not hear the move or the end.
  touchBegan(3, 400, 240);
  touchMoved(3, 10, 10);
  touchEnded(3, 10, 10);
  EXPECT_EQ(below, 0);
}

TEST_F(Buttons, ADisabledButtonLetsTouchesPassBelowAndShowsItsDefaultPicture) {
  int belowEnded = 0;
  auto under = box(400, 240, 800, 480);
  // The comparison adds 1 for an ended phase and 0 for others, so one whole tap counts once.
  under->setTouchListener([&](const TouchEvent& e) { belowEnded += e.phase == Phase::ended; return true; });
  auto b = make(400, 240, {.id = "play"});
  b->setEnabled(false);
  tap(400, 240);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(belowEnded, 1);
  EXPECT_TRUE(b->defaultPicture()->visible);
  b->setEnabled(true);
  tap(400, 240);
  EXPECT_EQ(heard, (std::vector<std::string>{"press play", "release play"}));
  // Still 1: the enabled button took the second tap itself.
  EXPECT_EQ(belowEnded, 1);
}

TEST_F(Buttons, DisablingAHeldButtonDropsTheRestOfThatTouch) {
  int belowEnded = 0;
  auto under = box(400, 240, 800, 480);
  under->setTouchListener([&](const TouchEvent& e) { belowEnded += e.phase == Phase::ended; return true; });
  auto b = make(400, 240, {.id = "play"});
  touchBegan(1, 400, 240);
  // The picture falls back at once, before the finger lifts. The end of this touch then reaches
  // neither the release callback nor the box, unlike a touch that begins on a button already
  // disabled.
  b->setEnabled(false);
  EXPECT_FALSE(b->pressedShown());
  touchEnded(1, 400, 240);
  EXPECT_EQ(heard, (std::vector<std::string>{"press play"}));
  EXPECT_EQ(belowEnded, 0) << "the end of a press on the button is no tap on what lies below";
}

TEST_F(Buttons, AScaledAndMovedButtonAnswersWithinItsDrawnBoundsOnly) {
  auto b = make(400, 240, {.id = "think"});
  b->setScale(0.5);
  b->x = 200;
  b->y = 100;
  // Drawn 100 x 40 around (200, 100).
  tap(290, 100);  // inside the unscaled size but outside the drawn one
  EXPECT_TRUE(heard.empty());
  // One unit within the drawn right and bottom edges: 200 + 50 = 250 and 100 + 20 = 120.
  tap(249, 119);
  EXPECT_EQ(heard, (std::vector<std::string>{"press think", "release think"}));
  b->visible = false;
  tap(200, 100);
  EXPECT_EQ(heard.size(), 2u) << "a hidden button takes no touches";
}

TEST_F(Buttons, PicturesAreStretchedToTheSizeAndTheLabelChangesColourWhenPressed) {
  Color white{1, 1, 1, 1}, pink{1, 0.6, 0.6, 1};
  auto b = make(400, 240, {.width = 240, .height = 96, .label = "OK", .labelColor = white, .labelOverColor = pink,
                           .font = "Valken", .fontSize = 36, .id = "button1"});
  EXPECT_EQ(b->defaultPicture()->width(), 240);
  EXPECT_EQ(b->overPicture()->height(), 96);
  EXPECT_EQ(b->label(), "OK");
  EXPECT_EQ(b->labelText()->font(), "Valken");
  EXPECT_EQ(b->labelText()->fontSize(), 36);
  EXPECT_EQ(b->labelText()->fill, white);
  touchBegan(1, 400, 240);
  EXPECT_EQ(b->labelText()->fill, pink);
  touchEnded(1, 400, 240);
  EXPECT_EQ(b->labelText()->fill, white);
  // The position is the centre: 400 ± 120 across and 240 ± 48 down.
  EXPECT_EQ(b->screenBounds(), (Bounds{280, 192, 520, 288}));
}

TEST_F(Buttons, WithoutAPressedPictureTheDefaultOneStaysAndOnEventHearsEveryPhase) {
  std::vector<Phase> phases;
  // Made directly, since the fixture's builder would supply a pressed picture.
  auto b = newButton(&rt->stage(), 100, 100,
                     {.defaultFile = "images/imgEmpty.png", .width = 50, .height = 50, .id = "button",
                      .onEvent = [&](const TouchEvent& e) { phases.push_back(e.phase); }});
  EXPECT_EQ(b->overPicture(), nullptr);
  touchBegan(1, 100, 100);
  EXPECT_TRUE(b->defaultPicture()->visible);
  // Tells that the button is held inside, even with no second picture to show for it.
  EXPECT_TRUE(b->pressedShown());
  touchMoved(1, 110, 100);
  touchEnded(1, 110, 100);
  EXPECT_EQ(phases, (std::vector<Phase>{Phase::began, Phase::moved, Phase::ended}));
}
