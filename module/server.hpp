// The maker's server: the one address the outreach services (the other-apps list, the advert server, push
// registration) build their requests on. It is scheme and host with an optional port, and never ends in "/";
// a service appends its own path ("/serverapis/moreapps/update.php?version=1").
//
// The default is the build's setting VENDARO_SERVER, under the reserved ".invalid" domain, so an ordinary run
// reaches nobody; --server points a run at another one (a loopback server in tests).
#pragma once

#include <string>

namespace outreach {

// The build's own address.
const std::string& defaultServerAddress();
// The address in use: the one set, else the build's.
const std::string& serverAddress();
// Sets the address for this run (a trailing "/" is dropped); empty restores the build's. A setting made while
// a runtime lives is undone when it shuts down.
void setServerAddress(const std::string& url);
// The address in use followed by path (which begins with "/").
std::string serverURL(const std::string& path);

}  // namespace outreach
