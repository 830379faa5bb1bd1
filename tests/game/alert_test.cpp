#include "class/script.hpp"

#include <string>
#include <vector>

#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "engine/picture.hpp"
#include "engine/shapes.hpp"
#include "engine/text.hpp"
#include "engine/widget/button.hpp"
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
    script.closeAlert();
  }
}

TEST_F(Alert, OneDialogAtATime) {
  EXPECT_TRUE(script.showAlert("first", "one", {"OK"}));
  auto first = script.object.showAlert;
  size_t onStage = rt->stage().numChildren();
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
  script.showAlert("t", "m", {"OK"}, [&](const AlertEvent&) { secondAnswer = script.showAlert("again", "m", {"X"}); });
  engine::Point c = centreOf(script.object.showAlert->button[0]);
  tap(c.x, c.y);
  EXPECT_TRUE(secondAnswer);
  EXPECT_FALSE(script.params.showAlert);
  EXPECT_FALSE(engine::headless::find(rt->stage(), "alert"));
}

TEST_F(Alert, AHandlerThatClosesAndOpensAnotherKeepsTheNewOne) {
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
  tap(50, 50);
  EXPECT_EQ(below, 1);
}

TEST_F(Alert, ObjectsMadeLaterLieAboveTheDialog) {
  script.showAlert("t", "m", {"OK"});
  auto later = engine::newRect(&rt->stage(), 400, 240, 800, 480);
  EXPECT_GT(rt->stage().indexOf(later.get()), rt->stage().indexOf(script.object.showAlert.get()));
}

class AlertOnWinPhone : public GameTest {
 protected:
  std::string platform() override { return "WinPhone"; }
};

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
