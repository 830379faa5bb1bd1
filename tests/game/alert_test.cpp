/*
 * Opens the game's alert dialog through script.showAlert and checks its parts, its button clicks
 * and how it closes. script.params.showAlert tells whether a dialog is open and
 * script.object.showAlert holds it; both are set on opening and cleared on closing, and while one
 * is open a further showAlert changes nothing. A released button runs the click handler first and
 * closes the dialog after it, while closeAlert runs the cancel function instead. The last test
 * loads the pictures and measures the contrast between each text and what lies behind it.
 */
#include "class/script.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "engine/picture.hpp"
#include "engine/shapes.hpp"
#include "engine/text.hpp"
#include "engine/files.hpp"
#include "engine/render/fonts.hpp"
#include "engine/resources.hpp"
#include "engine/widget/button.hpp"
#include "tests/assets/picture.hpp"
#include "tests/support/game_fixture.hpp"

using namespace engine::headless;

using Alert = GameTest;

namespace {
engine::Point centreOf(const std::shared_ptr<engine::Button>& b) { return b->screenBounds().centre(); }
}  // namespace

TEST_F(Alert, TheDialogsPartsAndWhereTheyLie) {
  EXPECT_TRUE(script.showAlert("Vendaro", "Do you want to exit?", {"OK", "Cancel"}));
  ASSERT_TRUE(script.params.showAlert);
  std::shared_ptr<AlertDialog> d = script.object.showAlert;
  ASSERT_TRUE(d);
  EXPECT_EQ(rt->stage().child(rt->stage().numChildren() - 1), d);  // above everything
  ASSERT_EQ(d->numChildren(), 6u);
  // The order of children is the order of painting, back to front: the lock covers the scene, the
  // panel lies over the lock, and texts and buttons lie on the panel.
  EXPECT_EQ(d->child(0), d->lock);
  EXPECT_EQ(d->child(1), d->bg);
  EXPECT_EQ(d->child(2), d->title);
  EXPECT_EQ(d->child(3), d->message);
  EXPECT_EQ(d->child(4), d->button[0]);
  EXPECT_EQ(d->child(5), d->button[1]);

  EXPECT_EQ(d->lock->screenBounds(), (engine::Bounds{0, 0, 800, 480}));
  EXPECT_EQ(d->lock->fill, (engine::Color{0, 0, 0, 1}));
  EXPECT_DOUBLE_EQ(d->lock->alpha(), 0.5);
  EXPECT_EQ(d->bg->path(), "images/bg/bg_alert.png");
  EXPECT_EQ(d->bg->screenBounds().centre(), (engine::Point{400, 240}));

  EXPECT_EQ(d->title->text(), "Vendaro");
  EXPECT_EQ(d->title->font(), INIT.fontName);
  EXPECT_EQ(d->title->fontSize(), 30);
  // The left and top edges on screen are compared, so the check does not depend on the anchor or
  // on how wide the font makes the text.
  EXPECT_DOUBLE_EQ(d->title->screenBounds().xMin, 250);
  EXPECT_DOUBLE_EQ(d->title->screenBounds().yMin, 130);
  EXPECT_EQ(d->message->text(), "Do you want to exit?");
  EXPECT_EQ(d->message->font(), INIT.fontName);
  EXPECT_EQ(d->message->options().width, 450);
  EXPECT_DOUBLE_EQ(d->message->screenBounds().xMin, 250);
  EXPECT_DOUBLE_EQ(d->message->screenBounds().yMin, 170);
  EXPECT_EQ(d->message->fill, (engine::Color{0.898, 0.451, 0.451, 1}));

  const char* labels[] = {"OK", "Cancel"};
  for (int i = 0; i < 2; ++i) {
    const auto& b = d->button[static_cast<size_t>(i)];
    // Ids count from 1, like the index a click reports, while the vector counts from 0.
    EXPECT_EQ(b->id(), "button" + std::to_string(i + 1));
    EXPECT_EQ(b->label(), labels[i]);
    EXPECT_EQ(b->labelText()->font(), INIT.fontName);
    EXPECT_EQ(b->labelText()->fontSize(), 36);
    EXPECT_EQ(b->labelText()->fill, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(b->defaultPicture()->path(), "images/bt/bt_alert.png");
    EXPECT_EQ(b->overPicture()->path(), "images/bt/bt_alertOver.png");
  }
}

TEST_F(Alert, ButtonPlacesForOneTwoAndThreeLabels) {
  // Buttons start at x = 270 and follow 240 apart, whatever their number: the third is at 270 + 2
  // * 240 = 750.
  const std::vector<std::vector<double>> expected = {{270}, {270, 510}, {270, 510, 750}};
  for (const auto& xs : expected) {
    std::vector<std::string> labels(xs.size(), "x");
    script.showAlert("t", "m", labels);
    const auto& buttons = script.object.showAlert->button;
    ASSERT_EQ(buttons.size(), xs.size());
    for (size_t i = 0; i < xs.size(); ++i) {
      EXPECT_EQ(buttons[i]->x, xs[i]);
      EXPECT_EQ(buttons[i]->y, 330);
    }
    // Without this the next showAlert would keep the old dialog and the button count would not
    // change.
    script.closeAlert();
  }
}

TEST_F(Alert, OneDialogAtATime) {
  EXPECT_TRUE(script.showAlert("first", "one", {"OK"}));
  auto first = script.object.showAlert;
  size_t onStage = rt->stage().numChildren();
  // The answer is true although nothing new is shown, so a caller can't tell from it whether its
  // own dialog opened.
  EXPECT_TRUE(script.showAlert("second", "two", {"A", "B"}));
  EXPECT_EQ(script.object.showAlert, first);
  EXPECT_EQ(first->title->text(), "first");
  EXPECT_EQ(first->button.size(), 1u);
  EXPECT_EQ(rt->stage().numChildren(), onStage);
}

TEST_F(Alert, ReleasingAButtonReportsItsNumberThenCloses) {
  std::vector<AlertEvent> clicks;
  bool cancelled = false;
  bool openDuringClick = false;
  script.showAlert("t", "m", {"OK", "Cancel", "Later"},
                   [&](const AlertEvent& e) {
                     clicks.push_back(e);
                     // The flag is read inside the handler, to show that the dialog closes after
                     // the handler returns.
                     openDuringClick = script.params.showAlert;
                   },
                   [&] { cancelled = true; });
  auto d = script.object.showAlert;
  auto second = d->button[1];
  engine::Point c = centreOf(second);
  tap(c.x, c.y);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].action, "clicked");
  EXPECT_EQ(clicks[0].index, 2);
  EXPECT_EQ(clicks[0].event.target, second);
  EXPECT_TRUE(openDuringClick);
  EXPECT_FALSE(cancelled);
  EXPECT_FALSE(script.params.showAlert);
  EXPECT_FALSE(script.object.showAlert);
  EXPECT_TRUE(d->removed());
}

TEST_F(Alert, ATouchThatLeavesTheButtonClicksNothing) {
  int clicks = 0;
  script.showAlert("t", "m", {"OK"}, [&](const AlertEvent&) { ++clicks; });
  engine::Point c = centreOf(script.object.showAlert->button[0]);
  touchBegan(1, c.x, c.y);
  touchMoved(1, 700, 50);
  touchEnded(1, 700, 50);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(script.params.showAlert);
}

TEST_F(Alert, ADialogAskedForInsideAClickHandlerIsNotShown) {
  bool secondAnswer = false;
  // The first dialog is still open while its handler runs, so the inner showAlert answers true and
  // does nothing. The request is not kept for later: after the close no dialog is left.
  script.showAlert("t", "m", {"OK"}, [&](const AlertEvent&) { secondAnswer = script.showAlert("again", "m", {"X"}); });
  engine::Point c = centreOf(script.object.showAlert->button[0]);
  tap(c.x, c.y);
  EXPECT_TRUE(secondAnswer);
  EXPECT_FALSE(script.params.showAlert);
  EXPECT_FALSE(engine::headless::find(rt->stage(), "alert"));
}

TEST_F(Alert, AHandlerThatClosesAndOpensAnotherKeepsTheNewOne) {
  // The handler closes its own dialog, which frees the place for the next. The close that follows
  // a click must then notice that its dialog is already gone and leave the new one alone.
  script.showAlert("t", "m", {"OK"}, [&](const AlertEvent&) {
    script.closeAlert();
    script.showAlert("next", "m", {"X"});
  });
  engine::Point c = centreOf(script.object.showAlert->button[0]);
  tap(c.x, c.y);
  ASSERT_TRUE(script.params.showAlert);
  ASSERT_TRUE(script.object.showAlert);
  EXPECT_EQ(script.object.showAlert->title->text(), "next");
  EXPECT_FALSE(script.object.showAlert->removed());
}

TEST_F(Alert, CloseAlertRunsTheCancelFunction) {
  int cancelled = 0;
  script.closeAlert();  // none open: nothing
  script.showAlert("t", "m", {"OK"}, {}, [&] { ++cancelled; });
  auto d = script.object.showAlert;
  script.closeAlert();
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(d->removed());
  EXPECT_FALSE(script.params.showAlert);
  script.closeAlert();
  EXPECT_EQ(cancelled, 1);
  // A new dialog may open now.
  script.showAlert("t2", "m", {"OK"});
  EXPECT_EQ(script.object.showAlert->title->text(), "t2");
}

TEST_F(Alert, TapsOutsideTheButtonsReachNothingBelow) {
  int below = 0;
  // This rectangle fills the stage and would count a touch that began at any of the points below.
  auto lesson = engine::newRect(&rt->sceneLayer(), 400, 240, 800, 480);
  lesson->setTouchListener([&](const engine::TouchEvent& e) {
    if (e.phase == engine::Phase::began) ++below;
    return true;
  });
  script.showAlert("t", "m", {"OK", "Cancel"});
  tap(50, 50);
  tap(400, 240);   // on the panel
  tap(390, 330);   // between the two buttons
  drag({{100, 400}, {300, 400}, {700, 100}});
  EXPECT_EQ(below, 0);
  EXPECT_TRUE(script.params.showAlert);
  script.closeAlert();
  // The same tap gets through once the dialog is closed, so the 0 above was the dialog's doing and
  // not a deaf listener.
  tap(50, 50);
  EXPECT_EQ(below, 1);
}

TEST_F(Alert, ObjectsMadeLaterLieAboveTheDialog) {
  script.showAlert("t", "m", {"OK"});
  auto later = engine::newRect(&rt->stage(), 400, 240, 800, 480);
  // The dialog is put on top when it opens and isn't kept there; a higher index is nearer the
  // front.
  EXPECT_GT(rt->stage().indexOf(later.get()), rt->stage().indexOf(script.object.showAlert.get()));
}

class AlertOnWinPhone : public GameTest {
 protected:
  std::string platform() override { return "WinPhone"; }
};

// Both texts move 20 to the right, from 250 to 270; their heights and the button places are those
// of the default platform.
TEST_F(AlertOnWinPhone, TheTextsStartFurtherRightAndTheButtonsStay) {
  script.showAlert("Vendaro", "Do you want to exit?", {"OK", "Cancel"});
  auto d = script.object.showAlert;
  EXPECT_DOUBLE_EQ(d->title->screenBounds().xMin, 270);
  EXPECT_DOUBLE_EQ(d->title->screenBounds().yMin, 130);
  EXPECT_DOUBLE_EQ(d->message->screenBounds().xMin, 270);
  EXPECT_DOUBLE_EQ(d->message->screenBounds().yMin, 170);
  EXPECT_EQ(d->button[0]->x, 270);
  EXPECT_EQ(d->button[1]->x, 510);
}

namespace {

// The dialog over the generated pictures, as the game shows it.
class AlertLook : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    useGeneratedTree();
  }
};

// The relative luminance of a colour, and the contrast ratio of two (1 to 21).
double luminance(double r, double g, double b) {
  // Undoes the gamma of a channel from 0 to 1, with a straight line near black. The three weights
  // add up to 1, so white gives 1 and black 0.
  auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
// The 0.05 keeps the divisor above 0; white on black gives 1.05 / 0.05 = 21, and a colour on
// itself 1.
double contrast(double l1, double l2) { return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05); }

// The lowest contrast between the text's colour and the pixels of the picture under its drawn box (the picture
// opaque there), and a note of where it is; a text over a see-through part of the picture is reported.
std::pair<double, std::string> lowestContrast(const engine::Text& text, const engine::Color& colour,
                                              const engine::Picture& under) {
  const testpics::Picture pic = testpics::load(under.path());
  // A ratio of 0 is below what the test accepts, so the note in the second half turns up in the
  // failure message.
  if (!pic.ok()) return {0, under.path() + " is not in the tree"};
  const engine::Bounds p = under.screenBounds(), t = text.screenBounds();
  const double textLum = luminance(colour.r, colour.g, colour.b);
  double lowest = 21;
  std::string where;
  for (int y = 0; y < pic.h; ++y)
    for (int x = 0; x < pic.w; ++x) {
      // Takes the middle of the pixel and scales it to the drawn size: in a picture 100 pixels
      // wide drawn 50 wide from x = 10, pixel 0 lies at 10 + 0.5 * 50 / 100 = 10.25.
      const engine::Point at{p.xMin + (x + 0.5) * p.width() / pic.w, p.yMin + (y + 0.5) * p.height() / pic.h};
      if (!t.contains(at)) continue;
      const uint8_t* px = pic.at(x, y);
      // What lies behind shows through such a pixel, so its own colour doesn't settle the
      // contrast.
      if (px[3] < 250) return {0, "the text lies over a see-through part of " + under.path()};
      const double c = contrast(textLum, luminance(px[0] / 255.0, px[1] / 255.0, px[2] / 255.0));
      if (c < lowest) {
        lowest = c;
        where = under.path() + " pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  return {lowest, where};
}

}  // namespace

TEST_F(AlertLook, EveryTextReadsAgainstWhatLiesBehindItInTheGamesOwnFont) {
  // The exit dialog, and an alert with a longer message.
  for (const auto& [title, message] : {std::pair<std::string, std::string>{INIT.projectName, "Do you want to exit?"},
                                       {"Vendaro", "The other apps cannot be shown just now. Please try again later."}}) {
    script.showAlert(title, message, {"OK", "Cancel"});
    const auto d = script.object.showAlert;
    ASSERT_TRUE(d);
    struct Case {
      const engine::Text& text;
      // A copy, because a label's fill can change with the press and is compared after the
      // release. The two references stay valid as d holds the dialog until the checks are done.
      engine::Color colour;
      const engine::Picture& under;
    };
    std::vector<Case> cases{{*d->title, d->title->fill, *d->bg}, {*d->message, d->message->fill, *d->bg}};
    for (const auto& b : d->button) {
      cases.push_back({*b->labelText(), b->labelText()->fill, *b->defaultPicture()});
      // Held down, the button shows its pressed picture and label colour.
      const engine::Point at = b->screenBounds().centre();
      touchBegan(3, at.x, at.y);
      ASSERT_TRUE(b->pressedShown());
      cases.push_back({*b->labelText(), b->labelText()->fill, *b->overPicture()});
      // Cancelled rather than ended: a release here would click the button and close the dialog
      // before the next button is checked.
      touchCancelled(3, at.x, at.y);
    }
    for (const auto& c : cases) {
      const auto [lowest, where] = lowestContrast(c.text, c.colour, c.under);
      EXPECT_GE(lowest, 4.5) << "\"" << c.text.text() << "\" at " << where;
      // The font of the question bar and of every label of the game.
      EXPECT_EQ(engine::fontFileFor(c.text.font()), engine::fontFileFor(INIT.fontName));
    }
    script.closeAlert();
  }
}
