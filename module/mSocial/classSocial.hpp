// The share modules' second form, "module.mSocial.classSocial": a share button and an entry point that post a
// feed story about one of the maker's games, linked through the maker's server, and thank the player after
// a post; an entry point that only logs in; and a button that opens a share page in a web view over the
// screen. Nothing loads it in this build, so no share button is shown.
//
// The module keeps, for the whole run, the application id and the share parameters of the last newFacebook,
// and its mode: feed (newFacebook's button, autoFacebook) or page (shareFacebookGetPage). Events of the
// social network come to its listener, which reads the mode as it stands when the event comes:
//   login "login"           feed mode: the feed dialog with the story; page mode: nothing
//   login "logout"          nothing
//   login "loginFailed"     the alert "Login Error", "Login failed, please check your network connection."
//   login "loginCancelled"  nothing
//   login, any other phase  the alert "Network Error", "Connect failed. Please check your network connection."
//   dialog without error    when the response holds "fbconnect://success" and is not exactly that: the alert
//                           with the maker's web-site name as title, "Thanks for sharing our app on Facebook."
// Every alert has the one button "OK"; one asked for while another is open is dropped.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/display.hpp"
#include "engine/services/social.hpp"
#include "engine/widget/button.hpp"

namespace classSocial {

// What a caller shares; the module keeps it and writes into it.
struct ShareParams {
  int index = 0;      // the shared game's number on the maker's server (caller)
  std::string image;  // its picture's name in the server folder "/serverapis/sharefb/" (caller)
  std::string os;     // "android", "ios" or "other", from the platform (newFacebook)
  int page = 0;       // 10 after newFacebook, then what shareFacebookGetPage sets
};

enum class Mode { feed, page };

// Reports the app's installation with appId, keeps appId and params, sets params' page to 10 and its os
// from the platform, and returns a button ("module/mSocial/bt_facebook.png", pressed "bt_facebookOver.png")
// whose release switches to feed mode and logs in.
std::shared_ptr<engine::Button> newFacebook(const std::string& appId, std::shared_ptr<ShareParams> params);
// Switches to feed mode and logs in with the kept id. Nothing before newFacebook.
void autoFacebook();
// Switches to page mode, sets the kept parameters' page (5 when none is given) and logs in. Nothing before
// newFacebook.
void shareFacebookGetPage(std::optional<int> page = std::nullopt);
// Returns a button ("module/mSocial/bt_googleplus.png", pressed "bt_googleplusOver.png") whose release opens
// the share overlay for the game of that number.
std::shared_ptr<engine::Button> newGooglePlus(int index);

Mode mode();
// The story from the kept parameters: its link "/serverapis/sharefb/gotolink.php?os=..&index=.." and its
// picture "/serverapis/sharefb/" + image on the maker's server, the name, caption and description of
// module/mSocial/settings.hpp.
engine::services::FeedStory feedStory();

// The share site's page for a game: "/share" whose query value url is the maker's share page of the game,
// written without a scheme and percent-encoded (so it stays one value of a valid address).
std::string sharePageAddress(int index);

// The share overlay: on the stage above everything, a black backdrop that takes every touch, a web view of
// 760 x 410 centred at (400, 270) showing sharePageAddress(index), and a close button at (768, 32) that
// closes the web view and then removes the overlay.
class ShareOverlay : public engine::Group {
 public:
  explicit ShareOverlay(int index);
  std::shared_ptr<engine::DisplayObject> backdrop;
  std::shared_ptr<engine::Button> btClose;
};
// Opens the overlay (what the share button's release does).
std::shared_ptr<ShareOverlay> openGooglePlus(int index);

}  // namespace classSocial
