// Push registration "m_notifications": registers the device for push notifications with the maker's server
// (module/server.hpp) and keeps the app icon's badge in step as notifications arrive. It has nothing to
// call: load() installs its listener for the platform's notification events, which then lives for the rest
// of the run. Nothing loads it in this build, so the app neither registers nor touches the badge.
//
// On each notification event:
//   "remoteRegistration" with a token   1000 ms later, the registration request below
//   "local"                             the badge goes down by 1 (never below 0)
//   "remote" with a badge above 0       the badge becomes that badge minus 1
//   anything else                       nothing
//
// The registration request is a POST to kRegistrationPath with the headers "Content-Type:
// application/x-www-form-urlencoded" and "Accept-Language: en-US" and the body "key=" + the device token +
// "&platform=" + INIT.platformName + "&application=" + kApplication, each value as it is ("iPhone OS" keeps
// its blank) except that "%", "&", "+", "=" and control characters are percent-encoded, so no value can end
// its field or add another. Nothing else is sent: no key or secret of the push service. It goes by the rules
// of module/download.hpp, as every request of the outreach services does. The answer is not used, a failure
// is not retried, nothing is stored, and the token is never logged.
#pragma once

#include <string>

namespace m_notifications {

inline constexpr const char* kRegistrationPath = "/serverapis/notifications/googlecloudmessaging.php";
// The application code sent with every registration.
inline constexpr const char* kApplication = "trennik";
inline constexpr double kRegistrationDelay = 1000;

// Installs the listener, once per run (a second call changes nothing).
void load();
// The registration request's body for a token on a platform.
std::string registrationBody(const std::string& token, const std::string& platform);

}  // namespace m_notifications
