/*
 * Turns the platform's notification events into a registration request or a badge change. load()
 * installs onEvent, which picks by the event's type; a token goes through a timer to
 * registerToken, which posts the form built by registrationBody.
 */
#include "module/m_notifications.hpp"

#include "class/init.hpp"
#include "engine/runtime.hpp"
#include "engine/services/notifications.hpp"
#include "engine/system_lifetime.hpp"
#include "module/download.hpp"
#include "module/links.hpp"
#include "module/server.hpp"

namespace m_notifications {
namespace {

// Its presence in the current runtime is what load() tests before adding a listener.
struct Installed {
  engine::ListenerId listener;
};

engine::PerRuntime<Installed>& installed() {
  static engine::PerRuntime<Installed> i;
  return i;
}

// A form value as it is, but for what would end its field or start another.
std::string formValue(const std::string& value) {
  // The predicate names the bytes that stay. Bytes from 0x80 up pass, so UTF-8 text is unchanged,
  // while "a+b=c" becomes "a%2Bb%3Dc".
  return outreach::percentEncode(value, [](unsigned char c) {
    return c >= 0x20 && c != 0x7f && c != '%' && c != '&' && c != '+' && c != '=';
  });
}

void registerToken(const std::string& token) {
  outreach::postText(outreach::serverURL(kRegistrationPath),
                     {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept-Language", "en-US"}},
                     registrationBody(token, INIT.platformName), nullptr);
}

void onEvent(const engine::services::NotificationEvent& e) {
  auto& n = engine::services::notifications();
  if (e.type == "remoteRegistration") {
    if (e.token.empty()) return;
    // The timer keeps its own copy of the token, since e is only a reference to the caller's
    // event.
    engine::after(kRegistrationDelay, [token = e.token] { registerToken(token); });
  } else if (e.type == "local") {
    n.setBadge(n.badge() - 1);
  } else if (e.type == "remote") {
    if (e.badge > 0) n.setBadge(e.badge - 1);
  }
}

}  // namespace

std::string registrationBody(const std::string& token, const std::string& platform) {
  return "key=" + formValue(token) + "&platform=" + formValue(platform) + "&application=" + formValue(kApplication);
}

void load() {
  if (installed().find()) return;
  installed().get([] {
    return std::make_unique<Installed>(Installed{engine::services::notifications().addListener(onEvent)});
  });
}

}  // namespace m_notifications
