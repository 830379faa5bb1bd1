// A scripted HTTP client for tests: replies come from a route table, and every completion waits in a queue
// until the test releases it, so tests choose the order transfers "finish" in. Every request is recorded.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/http.hpp"

namespace engine::net {

class FakeHttpClient : public HttpClient {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    bool networkError = false;  // no answer at all (status 0)
  };
  struct Sent {
    std::string method, url;
    Headers headers;
    std::string body;
    std::string documentsName;  // set for downloads
  };

  // The reply to method + url; unrouted requests fail as network errors.
  void route(const std::string& method, const std::string& url, Reply reply);
  // Every request and download sent so far, in order.
  const std::vector<Sent>& sent() const { return sent_; }
  // Completions waiting to be released.
  size_t pending() const { return queue_.size(); }
  // Releases the oldest waiting completion; false when none waits.
  bool deliverNext();
  // Releases the oldest waiting completion for url; false when none waits.
  bool deliver(const std::string& url);
  // Releases every waiting completion, oldest first (completions that send more are released too).
  void deliverAll();

  void request(const std::string& method, const std::string& url, const Headers& headers, const std::string& body,
               RequestCallback cb) override;
  void download(const std::string& url, const std::string& documentsName, DownloadCallback cb) override;

 private:
  struct Waiting {
    std::string url;
    Reply reply;
    std::string documentsName;
    bool isDownload = false;
    RequestCallback onRequest;
    DownloadCallback onDownload;
  };
  Reply replyFor(const std::string& method, const std::string& url) const;
  void release(std::deque<Waiting>::iterator it);

  std::map<std::pair<std::string, std::string>, Reply> routes_;
  std::vector<Sent> sent_;
  std::deque<Waiting> queue_;
};

}  // namespace engine::net
