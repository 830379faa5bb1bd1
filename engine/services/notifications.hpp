// Notification events and the app icon's badge. No platform here delivers notifications, so events come
// only from `inject` (a platform layer or a test); the badge is kept here and never goes below 0.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime.hpp"

namespace engine::services {

// type "remoteRegistration" (with the device token), "local", or "remote" (with a badge number, 0 if none).
struct NotificationEvent {
  std::string type;
  std::string token;
  int badge = 0;
};

class Notifications {
 public:
  // Listeners hear every event, in the order added.
  ListenerId addListener(std::function<void(const NotificationEvent&)> fn);
  void removeListener(ListenerId id);
  // Hands an event to every listener.
  void inject(const NotificationEvent& e);
  int badge() const { return badge_; }
  // Sets the badge, clamped at 0.
  void setBadge(int n) { badge_ = n < 0 ? 0 : n; }

 private:
  uint64_t lastId_ = 0;
  std::vector<std::pair<uint64_t, std::function<void(const NotificationEvent&)>>> listeners_;
  int badge_ = 0;
};

// The current runtime's notifications.
Notifications& notifications();

}  // namespace engine::services
