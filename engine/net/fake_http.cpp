/*
 * Turns each request and download into a record in sent_ and a waiting entry in queue_, with the
 * reply already looked up in routes_. The deliver methods choose an entry by age or URL and pass
 * it to release, the one place that runs callbacks and writes files. A route must therefore be set
 * before the request it answers is sent.
 */
#include "engine/net/fake_http.hpp"

#include <algorithm>

#include "engine/files.hpp"

namespace engine::net {

void FakeHttpClient::route(const std::string& method, const std::string& url, Reply reply) {
  routes_[{method, url}] = std::move(reply);
}

FakeHttpClient::Reply FakeHttpClient::replyFor(const std::string& method, const std::string& url) const {
  auto it = routes_.find({method, url});
  return it != routes_.end() ? it->second : Reply{0, "", true};
}

void FakeHttpClient::request(const std::string& method, const std::string& url, const Headers& headers,
                             const std::string& body, RequestCallback cb) {
  sent_.push_back({method, url, headers, body, ""});
  queue_.push_back({url, replyFor(method, url), "", false, std::move(cb), nullptr});
}

void FakeHttpClient::download(const std::string& url, const std::string& documentsName, DownloadCallback cb) {
  sent_.push_back({"GET", url, {}, "", documentsName});
  // As the real client does, a name that is not plain is refused before anything is fetched.
  Reply reply = files::isPlainName(documentsName) ? replyFor("GET", url) : Reply{0, "", true};
  queue_.push_back({url, reply, documentsName, true, nullptr, std::move(cb)});
}

void FakeHttpClient::release(std::deque<Waiting>::iterator it) {
  // The entry leaves the queue before its callback runs: the callback may send again, and pushing
  // onto a deque invalidates its iterators.
  Waiting w = std::move(*it);
  queue_.erase(it);
  bool isError = w.reply.networkError || !isSuccess(w.reply.status);
  // A routed 404 arrives as an error with status 404 and its body; a network error arrives with
  // status 0 and empty text, whatever else the reply holds.
  int status = w.reply.networkError ? 0 : w.reply.status;
  if (!w.isDownload) {
    if (w.onRequest) w.onRequest(isError, status, w.reply.networkError ? "" : w.reply.body);
  } else {
    // As the real client does: the file takes its name only on success (files::write replaces it whole).
    bool ok = !isError && files::write(w.documentsName, w.reply.body);
    if (w.onDownload) w.onDownload(!ok, status);
  }
}

bool FakeHttpClient::deliverNext() {
  if (queue_.empty()) return false;
  release(queue_.begin());
  return true;
}

bool FakeHttpClient::deliver(const std::string& url) {
  auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Waiting& w) { return w.url == url; });
  if (it == queue_.end()) return false;
  release(it);
  return true;
}

void FakeHttpClient::deliverAll() {
  while (deliverNext()) {
  }
}

}  // namespace engine::net
