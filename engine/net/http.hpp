// HTTP for the outreach services: requests and downloads whose completions come on the event thread, in
// the order they finish. Only a 2xx status counts as success: a network failure, or any other status, comes
// with isError true (the status is still given, 0 when no answer came). A download goes to a temporary name
// in the documents folder and takes its own name only on success; a failed one leaves nothing behind and
// the file of that name as it was.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

using Headers = std::vector<std::pair<std::string, std::string>>;
using RequestCallback = std::function<void(bool isError, int status, const std::string& text)>;
using DownloadCallback = std::function<void(bool isError, int status)>;

// True for the 2xx statuses.
inline bool isSuccess(int status) { return status >= 200 && status < 300; }

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Sends method ("GET", "POST", ...) to url with the headers and body; cb gets the reply's text.
  virtual void request(const std::string& method, const std::string& url, const Headers& headers,
                       const std::string& body, RequestCallback cb) = 0;
  // Fetches url into the documents-folder file documentsName (a plain name; any other fails).
  virtual void download(const std::string& url, const std::string& documentsName, DownloadCallback cb) = 0;
};

// A client with no network: every request fails as a network error (status 0) on the next frame. The
// default on the virtual clock, so headless runs never reach out.
std::unique_ptr<HttpClient> makeOfflineHttpClient();

// The current runtime's client, made on first use: libcurl on the real clock, offline on the virtual one.
HttpClient& http();
// Replaces the current runtime's client (the executable, tests with a fake).
HttpClient& useHttpClient(std::unique_ptr<HttpClient> client);

// True for a server address: "http://" or "https://", then a host (letters, digits, "." and "-", or
// "[::1]") and an optional port, and nothing after them (no path, no trailing "/").
bool isServerAddress(const std::string& url);
// True when url is plain http to a loopback host (127.0.0.1, localhost or [::1]), with any port and path;
// an address whose authority names a user ("http://localhost@elsewhere/") is not.
bool isLoopbackHttp(const std::string& url);

}  // namespace engine::net
