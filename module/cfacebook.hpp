// The score share button "class.cfacebook": a button that logs in to the social network with the app's
// application id and posts a feed story with the player's score. No screen shows it in this build.
//
// Events of the social network come to the module's listener:
//   login "login"            the feed dialog with the score story
//   login "logout"           nothing
//   login, any other phase   (a failed or cancelled login, an error) the alert "Error", "Connect failed,
//                            please check your network connection", "OK"
//   dialog                   nothing
// The module keeps, for the whole run, the id of the last newFacebook and the score of the last release.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/services/social.hpp"
#include "engine/widget/button.hpp"

namespace cfacebook {

class FacebookButton : public engine::Button {
 public:
  using engine::Button::Button;
  // The player's score, set by the caller; none counts as 0.
  std::optional<double> score;
};

// Reports the app's installation with appId and returns the button ("images/bt/bt_facebook.png", pressed
// "images/bt/bt_facebookOver.png") for the caller to insert. On release the module takes the button's score
// and logs in with appId.
std::shared_ptr<FacebookButton> newFacebook(const std::string& appId);

// The story for a score: "My score is N, can you beat it? Play now!" for a score above 0, else "Want new
// challenges? Play it now!"; the shared game's store page, preview picture and title, and the maker's
// web-site name (module/mSocial/settings.hpp).
engine::services::FeedStory feedStory(std::optional<double> score);

}  // namespace cfacebook
