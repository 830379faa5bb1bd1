/*
 * Makes a share button that logs in to the social network and, once logged in, opens a feed dialog
 * about the player's score. The login answer comes later to onEvent, a plain function that
 * captures nothing, so state() carries the score from the release to the answer.
 */
#include "module/cfacebook.hpp"

#include <sstream>

#include "class/init.hpp"
#include "class/script.hpp"
#include "engine/system_lifetime.hpp"
#include "module/mSocial/settings.hpp"
#include "module/server.hpp"

namespace cfacebook {
namespace {

struct State {
  std::string appId;
  std::optional<double> score;
};

State& state() {
  static engine::PerRuntime<State> s;
  return s.get([] { return std::make_unique<State>(); });
}

// A score as the player reads it: whole numbers without a fraction.
std::string scoreText(double score) {
  // Fourteen digits keep a score such as 1234567 as written; the stream's default of six would
  // give 1.23457e+06.
  std::ostringstream out;
  out.precision(14);
  out << score;
  return out.str();
}

void onEvent(const engine::services::SocialEvent& e) {
  if (e.type != "login") return;
  if (e.phase == "login") {
    engine::services::socialNetwork().showFeedDialog(feedStory(state().score));
  } else if (e.phase != "logout") {
    script.showAlert("Error", "Connect failed, please check your network connection", {"OK"});
  }
}

}  // namespace

engine::services::FeedStory feedStory(std::optional<double> score) {
  // A score of 12.0 reads "My score is 12"; zero and negative scores are treated like none.
  std::string description = score && *score > 0
                                ? "My score is " + scoreText(*score) + ", can you beat it? Play now!"
                                : "Want new challenges? Play it now!";
  return {std::string(mSocial::kStorePage),
          outreach::serverURL("/serverapis/sharefb/" + std::string(mSocial::kPreviewPicture)),
          std::string(mSocial::kGameTitle), std::string(mSocial::kWebSiteName), description};
}

std::shared_ptr<FacebookButton> newFacebook(const std::string& appId) {
  state().appId = appId;
  engine::services::socialNetwork().publishInstall(appId);
  return std::make_shared<FacebookButton>(engine::ButtonOptions{
      .defaultFile = "images/bt/bt_facebook.png",
      .overFile = "images/bt/bt_facebookOver.png",
      .font = INIT.fontName,
      .id = "btFacebook",
      .onRelease = [](const engine::TouchEvent& e) {
        auto button = std::dynamic_pointer_cast<FacebookButton>(e.target);
        // Read at release, so a score the caller sets after newFacebook counts. A button without
        // one clears the score left by an earlier release.
        state().score = button ? button->score : std::nullopt;
        engine::services::socialNetwork().login(state().appId, onEvent);
      }});
}

}  // namespace cfacebook
