// The share buttons on the scripted social network and web view: every row of both modules' event tables,
// the score story, the kept parameters and the mode (a dialog that completes after a switch to page mode),
// the thanks for a post ("fbconnect://success" exactly or with more text), the share overlay and its
// address, and the stand-ins' "not available" of a real run.
#include <gtest/gtest.h>

#include "module/cfacebook.hpp"
#include "class/init.hpp"
#include "class/script.hpp"
#include "engine/headless/driver.hpp"
#include "engine/picture.hpp"
#include "engine/text.hpp"
#include "engine/services/social.hpp"
#include "engine/services/webview.hpp"
#include "module/mSocial/classSocial.hpp"
#include "module/mSocial/settings.hpp"
#include "module/server.hpp"
#include "tests/support/game_fixture.hpp"

using engine::services::SocialEvent;

namespace {

const std::string kServer = "https://apps.example.org";

// Puts scripted fakes in place of the social network and the web view. A login is only recorded by
// the fake; the test then plays the network's part with social->send, which makes it possible to
// change things between the request and its answer.
class Sharing : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    outreach::setServerAddress(kServer);
    // The services take over the fakes, and social and web only borrow them. A test that installs
    // other implementations, as the last one does, must leave both pointers alone from then on.
    social = &static_cast<engine::services::FakeSocialNetwork&>(
        engine::services::useSocialNetwork(std::make_unique<engine::services::FakeSocialNetwork>()));
    web = &static_cast<engine::services::FakeWebView&>(
        engine::services::useWebView(std::make_unique<engine::services::FakeWebView>()));
  }
  // A tap goes to a place on the screen, so a button must have a position and be on the stage
  // before release() can reach it. The default place is the middle of the 800 by 480 screen.
  template <class B>
  std::shared_ptr<B> onStage(std::shared_ptr<B> b, double x = 400, double y = 240) {
    b->setPosition(x, y);
    rt->stage().add(b);
    return b;
  }
  // The touch goes to whatever lies on top at that place, not straight to b. The overlay test
  // relies on this when it taps the share button under the backdrop.
  void release(const engine::DisplayObject& b) { engine::headless::tapObject(b); }
  // The open alert's title and message, "" when none is open; then closes it.
  std::string takeAlert() {
    if (!script.params.showAlert) return "";
    auto d = script.object.showAlert;
    std::string shown = d->title->text() + " / " + d->message->text();
    EXPECT_EQ(d->button.size(), 1u);
    if (!d->button.empty()) {
      EXPECT_EQ(d->button[0]->label(), "OK");
    }
    // Closing the alert lets the next row start with none open. It also means that a second
    // takeAlert() returning "" proves that no other alert followed.
    script.closeAlert();
    return shown;
  }

  engine::services::FakeSocialNetwork* social = nullptr;
  engine::services::FakeWebView* web = nullptr;
};

// One login or dialog event with the answer expected to it; both buttons' tables use it, as they
// answer the same events differently.
struct EventRow {
  const char* type;
  const char* phase;
  bool dialog;        // the feed dialog is shown
  const char* alert;  // "title / message", or "" for none
};

}  // namespace

// ---------------------------------------------------------------- the score button

TEST_F(Sharing, TheScoreButtonReportsTheInstallationAndLogsInWithTheIdOnRelease) {
  // Making the button reports the installation at once, while the login waits for the release.
  auto b = onStage(cfacebook::newFacebook("app-1"));
  EXPECT_EQ(social->installs, (std::vector<std::string>{"app-1"}));
  EXPECT_EQ(b->defaultPicture()->path(), "images/bt/bt_facebook.png");
  EXPECT_EQ(b->overPicture()->path(), "images/bt/bt_facebookOver.png");
  EXPECT_TRUE(social->logins.empty());
  release(*b);
  EXPECT_EQ(social->logins, (std::vector<std::string>{"app-1"}));
}

TEST_F(Sharing, TheScoreButtonsListenerAnswersEveryEventByItsTable) {
  // The rows keep error.c_str(), a pointer into this string, so it has to outlive them and stay
  // unchanged.
  const std::string error = "Error / Connect failed, please check your network connection";
  const EventRow rows[] = {
      {"login", "login", true, ""},
      {"login", "logout", false, ""},
      {"login", "loginFailed", false, error.c_str()},
      {"login", "loginCancelled", false, error.c_str()},
      {"login", "sessionExpired", false, error.c_str()},
      {"dialog", "", false, ""},
  };
  auto b = onStage(cfacebook::newFacebook("app-1"));
  for (const EventRow& r : rows) {
    SCOPED_TRACE(std::string(r.type) + " " + r.phase);
    // The fake goes on collecting stories, so the list is emptied to make the count below that of
    // this row alone.
    social->stories.clear();
    release(*b);
    // Every row carries a response that would earn thanks from the game share button. The dialog
    // row shows that the score button's listener gives none.
    social->send({r.type, r.phase, false, "fbconnect://success?post_id=1"});
    EXPECT_EQ(social->stories.size(), r.dialog ? 1u : 0u);
    EXPECT_EQ(takeAlert(), r.alert);
  }
}

TEST_F(Sharing, TheScoreStoryCarriesAScoreAboveZeroAndOtherwiseAsksForANewChallenge) {
  // Zero and below are treated like no score at all. The number is written without needless
  // decimals: 1500 stays "1500", while 12.5 keeps its fraction.
  const std::pair<std::optional<double>, std::string> cases[] = {
      {std::nullopt, "Want new challenges? Play it now!"},
      {0, "Want new challenges? Play it now!"},
      {-5, "Want new challenges? Play it now!"},
      {1500, "My score is 1500, can you beat it? Play now!"},
      {12.5, "My score is 12.5, can you beat it? Play now!"},
  };
  auto b = onStage(cfacebook::newFacebook("app-1"));
  for (const auto& [score, text] : cases) {
    b->score = score;
    release(*b);
    b->score = 999;  // the score was taken at the release
    social->send({"login", "login", false, ""});
    ASSERT_FALSE(social->stories.empty());
    // The stories are not cleared in this loop, so back() is the one from this round.
    EXPECT_EQ(social->stories.back().description, text);
  }
  const auto& story = social->stories.back();
  EXPECT_EQ(story.link, mSocial::kStorePage);
  EXPECT_EQ(story.picture, kServer + "/serverapis/sharefb/" + std::string(mSocial::kPreviewPicture));
  EXPECT_EQ(story.name, mSocial::kGameTitle);
  EXPECT_EQ(story.caption, mSocial::kWebSiteName);
}

// ---------------------------------------------------------------- the game share button and its entry points

TEST_F(Sharing, TheGameShareButtonKeepsItsParametersAndSetsThePageAndThePlatform) {
  // Only two platform names have a short form of their own; the rest, here Linux and WinPhone,
  // become "other".
  const std::pair<const char*, const char*> platforms[] = {
      {"Android", "android"}, {"iPhone OS", "ios"}, {"Linux", "other"}, {"WinPhone", "other"}};
  for (auto [platform, os] : platforms) {
    INIT.platformName = platform;
    // The object starts with an empty os and page 0. The values checked below were therefore
    // written by newFacebook into the caller's own object, which is why the parameters are passed
    // as a shared pointer.
    auto params = std::make_shared<classSocial::ShareParams>(classSocial::ShareParams{12, "game12.png", "", 0});
    auto b = classSocial::newFacebook("app-2", params);
    EXPECT_EQ(params->os, os) << platform;
    EXPECT_EQ(params->page, 10);
    EXPECT_EQ(b->defaultPicture()->path(), "module/mSocial/bt_facebook.png");
    EXPECT_EQ(b->overPicture()->path(), "module/mSocial/bt_facebookOver.png");
  }
  EXPECT_EQ(social->installs.size(), 4u);
  // feedStory() takes no argument and reads the parameters kept from the last button made. That
  // was the WinPhone round, hence os=other, and index=12 is the 12 the parameters were given.
  auto story = classSocial::feedStory();
  EXPECT_EQ(story.link, kServer + "/serverapis/sharefb/gotolink.php?os=other&index=12");
  EXPECT_EQ(story.picture, kServer + "/serverapis/sharefb/game12.png");
  EXPECT_EQ(story.name, mSocial::kFinishedName);
  EXPECT_EQ(story.caption, mSocial::kWebSiteName);
  EXPECT_EQ(story.description, mSocial::kRecommendation);
}

TEST_F(Sharing, TheGameShareListenerAnswersEveryLoginEventByItsTable) {
  // Unlike the score button, this one stays silent when the player cancels the login, and it has
  // separate texts for a failed login and an expired session.
  const EventRow rows[] = {
      {"login", "login", true, ""},
      {"login", "logout", false, ""},
      {"login", "loginFailed", false, "Login Error / Login failed, please check your network connection."},
      {"login", "loginCancelled", false, ""},
      {"login", "sessionExpired", false, "Network Error / Connect failed. Please check your network connection."},
  };
  auto params = std::make_shared<classSocial::ShareParams>();
  auto b = onStage(classSocial::newFacebook("app-2", params));
  for (const EventRow& r : rows) {
    SCOPED_TRACE(r.phase);
    social->stories.clear();
    release(*b);
    // Each row logs in again, so the newest login is the one to look at.
    EXPECT_EQ(social->logins.back(), "app-2");
    EXPECT_EQ(classSocial::mode(), classSocial::Mode::feed);
    social->send({r.type, r.phase, false, ""});
    EXPECT_EQ(social->stories.size(), r.dialog ? 1u : 0u);
    EXPECT_EQ(takeAlert(), r.alert);
  }
}

TEST_F(Sharing, OnlyAPostWhoseResponseHoldsTheSuccessMarkAndMoreIsThanked) {
  const std::string thanks = std::string(mSocial::kWebSiteName) + " / Thanks for sharing our app on Facebook.";
  struct Row {
    bool isError;
    const char* response;
    std::string alert;
  };
  // The response has to hold the mark and be longer than it: the bare mark gets no thanks, while
  // the third row, with text on both sides of it, does. An error outweighs the mark, as the last
  // row has the same response as the second and stays without an alert.
  const Row rows[] = {
      {false, "fbconnect://success", ""},
      {false, "fbconnect://success?post_id=123_456", thanks},
      {false, "https://m.example.org/?r=fbconnect://success#", thanks},
      {false, "fbconnect://cancel", ""},
      {false, "", ""},
      {true, "fbconnect://success?post_id=123_456", ""},
  };
  // The button is dropped at once: the entry points work from the id and parameters the module
  // keeps, not from a button on the stage.
  classSocial::newFacebook("app-2", std::make_shared<classSocial::ShareParams>());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.response);
    // Does without a tap what a release of the button does: it logs in and sets feed mode, so the
    // login event that follows opens the dialog.
    classSocial::autoFacebook();
    social->send({"login", "login", false, ""});
    social->send({"dialog", "", r.isError, r.response});
    EXPECT_EQ(takeAlert(), r.alert);
    EXPECT_EQ(takeAlert(), "") << "one alert for one post";
  }
}

TEST_F(Sharing, ThePageEntryPointLogsInAndShowsNothingAndADialogFinishingAfterTheSwitchIsStillThanked) {
  // The mode decides what a login event leads to, and a dialog event is answered without regard to
  // it. So the switch to page mode stops a second dialog, while the post from the one already open
  // still gets its thanks.
  auto params = std::make_shared<classSocial::ShareParams>();
  classSocial::newFacebook("app-2", params);
  classSocial::autoFacebook();
  EXPECT_EQ(social->logins.size(), 1u);
  social->send({"login", "login", false, ""});
  ASSERT_EQ(social->stories.size(), 1u) << "feed mode: the dialog opens";

  classSocial::shareFacebookGetPage();  // while that dialog is still open
  EXPECT_EQ(classSocial::mode(), classSocial::Mode::page);
  // Called without a number, the page entry point writes 5 over the 10 that newFacebook had set.
  EXPECT_EQ(params->page, 5);
  EXPECT_EQ(social->logins.size(), 2u);
  social->send({"login", "login", false, ""});
  EXPECT_EQ(social->stories.size(), 1u) << "page mode: no dialog";
  EXPECT_EQ(takeAlert(), "");
  social->send({"dialog", "", false, "fbconnect://success?post_id=9"});
  EXPECT_EQ(takeAlert(), std::string(mSocial::kWebSiteName) + " / Thanks for sharing our app on Facebook.");

  classSocial::shareFacebookGetPage(7);
  EXPECT_EQ(params->page, 7);
  // Going back to feed mode changes the mode only; were the page reset here too, the 7 would be
  // lost.
  classSocial::autoFacebook();
  EXPECT_EQ(classSocial::mode(), classSocial::Mode::feed);
  EXPECT_EQ(params->page, 7) << "the page stays as it was set";
}

// Needs a start with nothing kept: an id or parameters left over from another test would turn
// these two calls into logins.
TEST_F(Sharing, TheEntryPointsDoNothingBeforeTheButtonIsMade) {
  classSocial::autoFacebook();
  classSocial::shareFacebookGetPage(3);
  EXPECT_TRUE(social->logins.empty());
  EXPECT_TRUE(social->installs.empty());
}

TEST_F(Sharing, ALaterButtonReplacesTheKeptIdAndParameters) {
  auto first = std::make_shared<classSocial::ShareParams>(classSocial::ShareParams{1, "one.png", "", 0});
  auto second = std::make_shared<classSocial::ShareParams>(classSocial::ShareParams{2, "two.png", "", 0});
  classSocial::newFacebook("app-a", first);
  classSocial::newFacebook("app-b", second);
  classSocial::shareFacebookGetPage(4);
  EXPECT_EQ(social->logins.back(), "app-b");
  EXPECT_EQ(second->page, 4);
  // This 10 was written when the first button was made. The later page call reaches only the
  // parameters kept now, so the first object stays as it was.
  EXPECT_EQ(first->page, 10);
  EXPECT_EQ(classSocial::feedStory().picture, kServer + "/serverapis/sharefb/two.png");
}

// ---------------------------------------------------------------- the share overlay

TEST_F(Sharing, TheShareButtonOpensAWebViewOverABlackBackdropWithTheGamesSharePage) {
  // The 3 is the game's index and comes back at the end of the address as index=3, encoded as
  // index%3D3.
  auto b = onStage(classSocial::newGooglePlus(3));
  EXPECT_EQ(b->defaultPicture()->path(), "module/mSocial/bt_googleplus.png");
  EXPECT_EQ(b->overPicture()->path(), "module/mSocial/bt_googleplusOver.png");
  release(*b);
  // Checked before the last child is fetched, since on an empty stage numChildren() - 1 would be
  // no valid index.
  ASSERT_GT(rt->stage().numChildren(), 0u);
  auto overlay = std::dynamic_pointer_cast<classSocial::ShareOverlay>(rt->stage().child(rt->stage().numChildren() - 1));
  ASSERT_TRUE(overlay) << "on the stage, above everything";
  EXPECT_EQ(overlay->backdrop->screenBounds(), (engine::Bounds{0, 0, 800, 480}));
  EXPECT_EQ(overlay->backdrop->fill, (engine::Color{0, 0, 0, 1}));
  EXPECT_TRUE(web->open);
  // The view keeps 20 from each side and 5 from the bottom, but 65 from the top. That strip holds
  // the close button, centred at y 32, which the web view must not cover.
  EXPECT_EQ(web->frame, (engine::Bounds{20, 65, 780, 475}));
  // The game's share page rides in the query as one value: without a scheme, percent-encoded.
  EXPECT_EQ(web->loaded, (std::vector<std::string>{std::string(mSocial::kShareSite) +
                                                   "/share?url=www.vendaro-maker.invalid%2Fprojects%2Fsharefb%2F%3Findex%3D3"}));
  // The address is written out above and only then compared with sharePageAddress(3), so a mistake
  // in that function cannot hide by being on both sides.
  EXPECT_EQ(classSocial::sharePageAddress(3), web->loaded[0]);
  EXPECT_EQ(overlay->btClose->screenBounds().centre(), (engine::Point{768, 32}));
  EXPECT_EQ(overlay->btClose->defaultPicture()->path(), "module/mSocial/bt_close.png");

  // The backdrop takes every touch: the share button below it opens nothing more.
  EXPECT_EQ(rt->hitTest(400, 240), overlay->backdrop);
  release(*b);
  EXPECT_EQ(web->loaded.size(), 1u);

  // Closing has to end both parts, the web view and the overlay. A backdrop left on the stage
  // would go on taking the touches, and the share button below could not be used again.
  release(*overlay->btClose);
  EXPECT_FALSE(web->open);
  EXPECT_TRUE(overlay->removed());
  release(*b);
  EXPECT_EQ(web->loaded.size(), 2u) << "once closed, the button opens it again";
}

// ---------------------------------------------------------------- a real run's stand-ins

TEST_F(Sharing, WithNoSocialNetworkOrWebViewEveryLoginFailsWithItsAlertAndTheOverlayStillCloses) {
  engine::services::useSocialNetwork(engine::services::makeNoSocialNetwork());
  engine::services::useWebView(engine::services::makeNoWebView());
  auto score = onStage(cfacebook::newFacebook("app-1"), 100, 100);
  release(*score);
  EXPECT_FALSE(script.params.showAlert) << "the answer comes later, never inside the call";
  // The failed login is answered in a later frame, so one has to run before the alert can be read;
  // the same holds for the second login below.
  rt->runFrame();
  EXPECT_EQ(takeAlert(), "Error / Connect failed, please check your network connection");

  classSocial::newFacebook("app-2", std::make_shared<classSocial::ShareParams>());
  classSocial::autoFacebook();
  rt->runFrame();
  EXPECT_EQ(takeAlert(), "Login Error / Login failed, please check your network connection.");

  // openGooglePlus() opens the overlay without a button and returns it. Its close button must work
  // even with no web view behind it, or the player would be stuck under a backdrop that takes
  // every touch.
  auto overlay = classSocial::openGooglePlus(1);
  release(*overlay->btClose);
  EXPECT_TRUE(overlay->removed());
}
