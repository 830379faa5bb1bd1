/*
 * Offers share buttons and entry points that log in to a social network, and an overlay that shows
 * a share page in a web view. The login paths go through one helper, which records the mode and
 * registers a single listener; that listener later decides from the mode whether a feed dialog
 * follows. The application id and share parameters must first be stored by newFacebook. The
 * overlay path uses none of this state.
 */
#include "module/mSocial/classSocial.hpp"

#include "class/init.hpp"
#include "class/script.hpp"
#include "engine/runtime.hpp"
#include "engine/services/webview.hpp"
#include "engine/shapes.hpp"
#include "engine/system_lifetime.hpp"
#include "module/links.hpp"
#include "module/mSocial/settings.hpp"
#include "module/server.hpp"

namespace classSocial {
namespace {

constexpr const char* kFolder = "module/mSocial/";
constexpr const char* kSuccess = "fbconnect://success";

// A null params means newFacebook has not run; autoFacebook and shareFacebookGetPage test it
// before logging in.
struct State {
  std::string appId;
  std::shared_ptr<ShareParams> params;
  Mode mode = Mode::feed;
};

State& state() {
  static engine::PerRuntime<State> s;
  return s.get([] { return std::make_unique<State>(); });
}

void alert(const std::string& title, const std::string& message) { script.showAlert(title, message, {"OK"}); }

// The mode is read when the event arrives, not when the login was asked for: a page login started
// before a feed login has answered suppresses the feed dialog.
void onEvent(const engine::services::SocialEvent& e) {
  if (e.type == "login") {
    if (e.phase == "login") {
      if (state().mode == Mode::feed) engine::services::socialNetwork().showFeedDialog(feedStory());
    } else if (e.phase == "loginFailed") {
      alert("Login Error", "Login failed, please check your network connection.");
    } else if (e.phase != "logout" && e.phase != "loginCancelled") {
      alert("Network Error", "Connect failed. Please check your network connection.");
    }
  } else if (e.type == "dialog" && !e.isError) {
    // A bare success address stays silent, while one with something after it, such as
    // "?post_id=1", brings the thanks.
    if (e.response.find(kSuccess) != std::string::npos && e.response != kSuccess)
      alert(std::string(mSocial::kWebSiteName), "Thanks for sharing our app on Facebook.");
  }
}

void logIn(Mode mode) {
  // Set before the login call, so an event delivered during that call already sees the new mode.
  state().mode = mode;
  engine::services::socialNetwork().login(state().appId, onEvent);
}

// One base name gives both pictures: "bt_facebook" leads to bt_facebook.png and
// bt_facebookOver.png. The button is not added to a group here; that is left to the caller.
std::shared_ptr<engine::Button> button(const std::string& name, const std::string& id, engine::ButtonCallback onRelease) {
  return std::make_shared<engine::Button>(engine::ButtonOptions{.defaultFile = kFolder + name + ".png",
                                                                .overFile = kFolder + name + "Over.png",
                                                                .font = INIT.fontName,
                                                                .id = id,
                                                                .onRelease = std::move(onRelease)});
}

}  // namespace

// The parameters stay shared with the caller, so a later change to index or image shows up in the
// next story. The button captures no id, so after a second call an earlier button also logs in
// with the newer one.
std::shared_ptr<engine::Button> newFacebook(const std::string& appId, std::shared_ptr<ShareParams> params) {
  if (!params) params = std::make_shared<ShareParams>();
  engine::services::socialNetwork().publishInstall(appId);
  state().appId = appId;
  state().params = params;
  params->page = 10;
  const std::string& platform = INIT.platformName;
  params->os = platform == "Android" ? "android" : platform == "iPhone OS" ? "ios" : "other";
  return button("bt_facebook", "btFacebook", [](const engine::TouchEvent&) { logIn(Mode::feed); });
}

void autoFacebook() {
  if (!state().params) return;
  logIn(Mode::feed);
}

// Page mode stays set until the next feed login.
void shareFacebookGetPage(std::optional<int> page) {
  if (!state().params) return;
  state().params->page = page.value_or(5);
  logIn(Mode::page);
}

std::shared_ptr<engine::Button> newGooglePlus(int index) {
  return button("bt_googleplus", "btGooglePlus", [index](const engine::TouchEvent&) { openGooglePlus(index); });
}

Mode mode() { return state().mode; }

// Works on a copy and falls back to defaults when nothing is kept. With os "ios" and index 7 the
// link ends in "?os=ios&index=7".
engine::services::FeedStory feedStory() {
  ShareParams p = state().params ? *state().params : ShareParams{};
  return {outreach::serverURL("/serverapis/sharefb/gotolink.php?os=" + outreach::encodeQueryValue(p.os) +
                              "&index=" + std::to_string(p.index)),
          outreach::serverURL("/serverapis/sharefb/" + p.image), std::string(mSocial::kFinishedName),
          std::string(mSocial::kWebSiteName), std::string(mSocial::kRecommendation)};
}

// Encoding keeps the inner page's own "?index=" inside the url value instead of letting it mix
// with the outer query.
std::string sharePageAddress(int index) {
  std::string page = std::string(mSocial::kWebSiteName) + "/projects/sharefb/?index=" + std::to_string(index);
  return std::string(mSocial::kShareSite) + "/share?url=" + outreach::encodeQueryValue(page);
}

ShareOverlay::ShareOverlay(int index) {
  name = "shareOverlay";
  auto black = engine::newRect(this, 400, 240, 800, 480);
  black->setFillColor({0, 0, 0, 1});
  black->setTouchListener([](const engine::TouchEvent&) { return true; });
  backdrop = black;
  auto& web = engine::services::webView();
  // The rectangle is given by its edges: 780 - 20 = 760 wide and 475 - 65 = 410 high. If the view
  // cannot be created, the backdrop and close button still appear.
  if (web.create({20, 65, 780, 475})) web.load(sharePageAddress(index));
  std::string close = std::string(kFolder) + "bt_close.png";
  btClose = engine::newButton(this, 768, 32,
                              {.defaultFile = close,
                               .overFile = close,
                               .font = INIT.fontName,
                               .id = "btClose",
                               .onRelease = [this](const engine::TouchEvent&) {
                                 auto keep = shared_from_this();  // the stage may hold the last reference
                                 // The web view belongs to the service, not to this group, so it
                                 // has to be closed separately.
                                 engine::services::webView().remove();
                                 remove();
                               }});
}

std::shared_ptr<ShareOverlay> openGooglePlus(int index) {
  return engine::stage().add(std::make_shared<ShareOverlay>(index));
}

}  // namespace classSocial
