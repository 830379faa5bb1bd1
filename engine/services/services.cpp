// The stand-ins of the platform services this build has no platform for, and each service's slot in the
// current runtime.
#include <algorithm>

#include "engine/runtime.hpp"
#include "engine/services/gamenet.hpp"
#include "engine/services/notifications.hpp"
#include "engine/services/social.hpp"
#include "engine/services/store.hpp"
#include "engine/services/webview.hpp"
#include "engine/system_lifetime.hpp"

namespace engine::services {
namespace {

// Runs fn at the next frame: a service never answers inside the call that asked.
void later(std::function<void()> fn) { runtime().at(runtime().now(), std::move(fn)); }

// Refuses through the return value, so no answer follows later.
class NoAppStore : public AppStore {
 public:
  bool showStorePopup(const StoreIds&) override { return false; }
  bool canLoadAppIcon(const std::string&) override { return false; }
};

// No view can open here: create fails and isOpen stays false, which leaves remove with nothing to
// close.
class NoWebView : public WebView {
 public:
  bool create(const Bounds&) override { return false; }
  bool load(const std::string&) override { return false; }
  void remove() override {}
  bool isOpen() const override { return false; }
};

// login stores its listener, and a feed dialog answers the one most recently given; before any
// login there is nobody to answer. publishInstall is dropped without an answer.
class NoSocialNetwork : public SocialNetwork {
 public:
  void publishInstall(const std::string&) override {}
  void login(const std::string&, SocialListener l) override {
    listener_ = l;
    // The listener is captured by value and not through this, so the answer does not depend on the
    // service still being there at the next frame.
    later([l] {
      if (l) l({"login", "loginFailed", true, kNotAvailable});
    });
  }
  void showFeedDialog(const FeedStory&) override {
    later([l = listener_] {
      if (l) l({"dialog", "", true, kNotAvailable});
    });
  }

 private:
  SocialListener listener_;
};

// init and each request end in the same error answer, with the request's kind as its type:
// request("loadScores") is answered with type "loadScores". A request made before init goes
// unheard, since the listener is still empty.
class NoGameNetwork : public GameNetwork {
 public:
  void init(const std::string&, GameNetworkListener l) override {
    listener_ = l;
    answer("init");
  }
  void request(const std::string& kind, const Json&) override { answer(kind); }
  bool show(const std::string&, const Json&) override { return false; }

 private:
  void answer(const std::string& type) {
    // Takes the listener of this moment; a second init before the answer runs does not redirect
    // it.
    later([l = listener_, type] {
      if (l) l({type, true, kNotAvailable, nullptr});
    });
  }
  GameNetworkListener listener_;
};

// One service of each kind per runtime, the stand-in until replaced.
template <class T>
struct Slot {
  // The static sits in a function of a template, so each service type T has its own holder, made
  // on first use.
  static PerRuntime<T>& held() {
    static PerRuntime<T> p;
    return p;
  }
  template <class Make>
  static T& get(Make make) {
    return held().get(make);
  }
  static T& use(std::unique_ptr<T> s) {
    // The maker can serve one call only, because it moves s out.
    return held().replace([&] { return std::move(s); });
  }
};

}  // namespace

std::unique_ptr<AppStore> makeNoAppStore() { return std::make_unique<NoAppStore>(); }
std::unique_ptr<WebView> makeNoWebView() { return std::make_unique<NoWebView>(); }
std::unique_ptr<SocialNetwork> makeNoSocialNetwork() { return std::make_unique<NoSocialNetwork>(); }
std::unique_ptr<GameNetwork> makeNoGameNetwork() { return std::make_unique<NoGameNetwork>(); }

// Each get and use pair below shares the slot of its type, so a service put in by use is the one
// its getter then finds.
AppStore& appStore() { return Slot<AppStore>::get(makeNoAppStore); }
AppStore& useAppStore(std::unique_ptr<AppStore> s) { return Slot<AppStore>::use(std::move(s)); }
WebView& webView() { return Slot<WebView>::get(makeNoWebView); }
WebView& useWebView(std::unique_ptr<WebView> v) { return Slot<WebView>::use(std::move(v)); }
SocialNetwork& socialNetwork() { return Slot<SocialNetwork>::get(makeNoSocialNetwork); }
SocialNetwork& useSocialNetwork(std::unique_ptr<SocialNetwork> s) { return Slot<SocialNetwork>::use(std::move(s)); }
GameNetwork& gameNetwork() { return Slot<GameNetwork>::get(makeNoGameNetwork); }
GameNetwork& useGameNetwork(std::unique_ptr<GameNetwork> s) { return Slot<GameNetwork>::use(std::move(s)); }
Notifications& notifications() {
  return Slot<Notifications>::get([] { return std::make_unique<Notifications>(); });
}

// ---------------------------------------------------------------- notifications

ListenerId Notifications::addListener(std::function<void(const NotificationEvent&)> fn) {
  // Ids count up from 1 and are not reused, so an old id cannot remove a later listener.
  listeners_.emplace_back(++lastId_, std::move(fn));
  return ListenerId{lastId_};
}

void Notifications::removeListener(ListenerId id) {
  // An id that is unknown or already removed matches nothing and is ignored.
  std::erase_if(listeners_, [&](auto& l) { return l.first == id.id; });
}

void Notifications::inject(const NotificationEvent& e) {
  // Works on a copy, because a listener may add or remove listeners while it runs. One removed
  // during the event can still hear it, and one added hears only the next.
  auto copy = listeners_;
  for (auto& [id, fn] : copy)
    if (fn) fn(e);
}

}  // namespace engine::services
