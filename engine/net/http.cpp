#include "engine/net/http.hpp"

#include "engine/net/curl_http.hpp"
#include "engine/runtime.hpp"
#include "engine/system_lifetime.hpp"

namespace engine::net {
namespace {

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
