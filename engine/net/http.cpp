/*
 * Checks server addresses by their text alone and supplies the client that sends requests. Both
 * address checks cut out the authority with authorityOf and validate it with splitAuthority, so
 * they agree on what a host and port may look like. http() makes the runtime's client when it is
 * first needed, and useHttpClient puts another in its place.
 */
#include "engine/net/http.hpp"

#include <string_view>

#include "engine/net/curl_http.hpp"
#include "engine/runtime.hpp"
#include "engine/system_lifetime.hpp"

namespace engine::net {
namespace {

bool isHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// Splits "host[:port]" (no user, no path); false when it is anything else.
bool splitAuthority(std::string_view authority, std::string_view& host) {
  // "[::1]" has colons of its own, so its length is fixed instead of searched for. Without a
  // colon, find gives npos, the host is the whole text and the port check is skipped.
  size_t hostEnd = authority.starts_with("[::1]") ? 5 : authority.find(':');
  host = authority.substr(0, hostEnd);
  if (hostEnd < authority.size()) {
    std::string_view port = authority.substr(hostEnd);
    // The size counts the colon, so one to five digits are allowed.
    if (port.size() < 2 || port.size() > 6 || port[0] != ':') return false;
    for (char c : port.substr(1))
      if (c < '0' || c > '9') return false;
  }
  if (host == "[::1]") return true;
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  // "@" is no host character, which is what refuses "localhost@elsewhere".
  for (char c : host)
    if (!isHostChar(c)) return false;
  return true;
}

// The part between "://" and the first "/", "?" or "#"; empty for another scheme.
std::string_view authorityOf(std::string_view url, std::string_view scheme) {
  if (!url.starts_with(scheme)) return {};
  url.remove_prefix(scheme.size());
  return url.substr(0, url.find_first_of("/?#"));
}

class OfflineClient : public HttpClient {
 public:
  void request(const std::string&, const std::string&, const Headers&, const std::string&,
               RequestCallback cb) override {
    runtime().at(runtime().now(), [cb = std::move(cb)] {
      if (cb) cb(true, 0, "");
    });
  }
  void download(const std::string&, const std::string&, DownloadCallback cb) override {
    runtime().at(runtime().now(), [cb = std::move(cb)] {
      if (cb) cb(true, 0);
    });
  }
};

PerRuntime<HttpClient>& current() {
  static PerRuntime<HttpClient> c;
  return c;
}

}  // namespace

bool isServerAddress(const std::string& url) {
  std::string_view scheme = url.starts_with("https://") ? "https://" : "http://";
  std::string_view authority = authorityOf(url, scheme), host;
  return !authority.empty() && scheme.size() + authority.size() == url.size() && splitAuthority(authority, host);
}

bool isLoopbackHttp(const std::string& url) {
  std::string_view host;
  // An https url yields an empty authority here, which splitAuthority refuses.
  if (!splitAuthority(authorityOf(url, "http://"), host)) return false;
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

std::unique_ptr<HttpClient> makeOfflineHttpClient() { return std::make_unique<OfflineClient>(); }

HttpClient& http() {
  return current().get([]() -> std::unique_ptr<HttpClient> {
    if (runtime().virtualClock()) return makeOfflineHttpClient();
    return std::make_unique<CurlHttpClient>();
  });
}

HttpClient& useHttpClient(std::unique_ptr<HttpClient> client) {
  return current().replace([&] { return std::move(client); });
}

}  // namespace engine::net
