// The social-network service: reporting the app's installation, logging in, and the feed dialog. Events come
// to the listener given at login, on the event thread, never inside the call. The stand-in of platforms
// without the service fails every login ("loginFailed") and every dialog.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::services {

// type "login" with phase "login", "logout", "loginFailed", "loginCancelled" (or another the service
// names); type "dialog" with isError and the service's response text.
struct SocialEvent {
  std::string type;
  std::string phase;
  bool isError = false;
  std::string response;
};
using SocialListener = std::function<void(const SocialEvent&)>;

struct FeedStory {
  std::string link, picture, name, caption, description;
};

class SocialNetwork {
 public:
  virtual ~SocialNetwork() = default;
  virtual void publishInstall(const std::string& appId) = 0;
  virtual void login(const std::string& appId, SocialListener listener) = 0;
  // Shows the feed dialog; its result goes to the login's listener.
  virtual void showFeedDialog(const FeedStory& story) = 0;
};

std::unique_ptr<SocialNetwork> makeNoSocialNetwork();

// Records the calls; the test sends the events it scripts with `send`.
class FakeSocialNetwork : public SocialNetwork {
 public:
  void publishInstall(const std::string& appId) override { installs.push_back(appId); }
  void login(const std::string& appId, SocialListener l) override {
    logins.push_back(appId);
    listener = std::move(l);
  }
  void showFeedDialog(const FeedStory& story) override { stories.push_back(story); }
  // Delivers an event to the login's listener.
  void send(const SocialEvent& e) {
    if (listener) listener(e);
  }

  std::vector<std::string> installs, logins;
  std::vector<FeedStory> stories;
  SocialListener listener;
};

SocialNetwork& socialNetwork();
SocialNetwork& useSocialNetwork(std::unique_ptr<SocialNetwork> service);

}  // namespace engine::services
