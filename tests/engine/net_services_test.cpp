// The platform services with no platform here: their stand-ins say "not available" on the event thread,
// their fakes record calls and take scripted events, and the badge never goes below 0.
#include <string>
#include <vector>

#include "engine/services/gamenet.hpp"
#include "engine/services/notifications.hpp"
#include "engine/services/social.hpp"
#include "engine/services/store.hpp"
#include "engine/services/webview.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace engine;
using namespace engine::services;

using Services = EngineTest;

TEST_F(Services, TheSocialStandInFailsLoginsAndDialogsAtTheNextFrame) {
  std::vector<std::string> heard;
  SocialNetwork& s = socialNetwork();
  // This call brings no event: the list at the end holds only the login and the dialog.
  s.publishInstall("1234");
  s.login("1234", [&](const SocialEvent& e) { heard.push_back(e.type + ":" + e.phase + ":" + std::to_string(e.isError)); });
  s.showFeedDialog({.description = "My score is 5, can you beat it? Play now!"});
  EXPECT_TRUE(heard.empty()) << "never inside the call";
  rt->runFrame();
  // The dialog was given no callback, so its event reaches the one passed to login. Its phase is
  // empty, which puts the two colons side by side.
  EXPECT_EQ(heard, (std::vector<std::string>{"login:loginFailed:1", "dialog::1"}));
}

TEST_F(Services, TheGameNetworkStandInAnswersEveryRequestWithNotAvailable) {
  std::vector<GameNetworkEvent> heard;
  GameNetwork& g = gameNetwork();
  // The callback given here hears the answers to the later requests too, in the order they were
  // made.
  g.init("google", [&](const GameNetworkEvent& e) { heard.push_back(e); });
  g.request("login", {{"userInitiated", true}});
  g.request("loadScores", {{"range", {1, 5}}});
  // A refused show is told by the return value alone: it adds no event, so init and the two
  // requests make the three counted below.
  EXPECT_FALSE(g.show("leaderboards", nullptr));
  EXPECT_TRUE(heard.empty());
  rt->runFrame();
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].type, "init");
  EXPECT_EQ(heard[1].type, "login");
  EXPECT_EQ(heard[2].type, "loadScores");
  for (auto& e : heard) {
    EXPECT_TRUE(e.isError);
    EXPECT_EQ(e.errorMessage, kNotAvailable);
  }
}

TEST_F(Services, NoStoreAndNoWebViewOpenAnything) {
  EXPECT_FALSE(appStore().showStorePopup({.iOSAppId = "1", .androidAppPackageName = "com.example.app"}));
  EXPECT_FALSE(appStore().canLoadAppIcon("com.example.app"));
  EXPECT_FALSE(webView().create({20, 65, 780, 475}));
  EXPECT_FALSE(webView().load("https://share.example/share"));
  EXPECT_FALSE(webView().isOpen());
  // Removing a view that was never opened has to be allowed.
  webView().remove();
}

TEST_F(Services, FakesRecordWhatWasAskedAndDeliverScriptedEvents) {
  // The engine owns the fake from here on. The cast gets back its own type, for the records the
  // interface doesn't offer, and is valid because the object is the very one just passed in.
  auto* store = static_cast<FakeAppStore*>(&useAppStore(std::make_unique<FakeAppStore>()));
  store->installed.insert("com.example.other");
  EXPECT_TRUE(appStore().canLoadAppIcon("com.example.other"));
  EXPECT_FALSE(appStore().canLoadAppIcon("com.example.none"));
  // The installed set decides about icons only; the popup opens for an app that isn't in it.
  EXPECT_TRUE(appStore().showStorePopup({.nookAppEAN = "294"}));
  EXPECT_EQ(store->popups.at(0).nookAppEAN, "294");

  auto* view = static_cast<FakeWebView*>(&useWebView(std::make_unique<FakeWebView>()));
  // A refused load isn't recorded either, so the list checked below holds just the later address.
  EXPECT_FALSE(webView().load("https://early.example")) << "nothing loads before the view is open";
  EXPECT_TRUE(webView().create({20, 65, 780, 475}));
  EXPECT_TRUE(webView().load("https://share.example/share?url=x"));
  EXPECT_EQ(view->loaded, (std::vector<std::string>{"https://share.example/share?url=x"}));
  EXPECT_EQ(view->frame, (Bounds{20, 65, 780, 475}));

  auto* social = static_cast<FakeSocialNetwork*>(&useSocialNetwork(std::make_unique<FakeSocialNetwork>()));
  std::string phase;
  socialNetwork().login("99", [&](const SocialEvent& e) { phase = e.phase; });
  // The fake keeps the callback that login was given, and send calls it at once, with no frame in
  // between.
  social->send({"login", "loginCancelled"});
  EXPECT_EQ(phase, "loginCancelled");
  EXPECT_EQ(social->logins, (std::vector<std::string>{"99"}));
}

TEST_F(Services, NotificationListenersHearInjectedEventsAndTheBadgeStopsAtZero) {
  Notifications& n = notifications();
  std::vector<std::string> heard;
  ListenerId first = n.addListener([&](const NotificationEvent& e) { heard.push_back("1 " + e.type); });
  n.addListener([&](const NotificationEvent& e) { heard.push_back("2 " + e.type + " " + e.token); });
  n.inject({"remoteRegistration", "tok"});
  // From here only the second listener is left, so the local event is heard once. It has no token,
  // which leaves "2 local " with a space at its end.
  n.removeListener(first);
  n.inject({"local"});
  EXPECT_EQ(heard, (std::vector<std::string>{"1 remoteRegistration", "2 remoteRegistration tok", "2 local "}));
  n.setBadge(3);
  EXPECT_EQ(n.badge(), 3);
  // 3 - 4 asks for -1, which is stored as 0.
  n.setBadge(n.badge() - 4);
  EXPECT_EQ(n.badge(), 0);
}

TEST_F(Services, AServiceReplacedForOneRunIsTheStandInAgainInTheNext) {
  useAppStore(std::make_unique<FakeAppStore>());
  EXPECT_TRUE(appStore().showStorePopup({}));
  notifications().setBadge(5);
  // The old runtime is destroyed before the new one is built; a plain assignment would build the
  // new one while the old one still lived. Both the store and the badge of 5 must be gone
  // afterwards.
  rt.reset();
  rt = std::make_unique<Runtime>();
  EXPECT_FALSE(appStore().showStorePopup({}));
  EXPECT_EQ(notifications().badge(), 0);
}
