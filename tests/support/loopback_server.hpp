// A small HTTP server on the loopback address, on a port the system chooses, for tests of the network code:
// it answers each request from a table by its path (query included), one connection at a time, and closes
// the connection after each answer. Paths it has no answer for get 404.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
  };
  struct Seen {
    std::string method, path, head, body;
  };

  explicit LoopbackServer(std::map<std::string, Answer> answers = {});
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT"
  std::string address() const;
  // The address followed by path.
  std::string url(const std::string& path) const { return address() + path; }
  // Sets (or replaces) the answer to a path.
  void answer(const std::string& path, Answer a);
  // Every request received so far, in order.
  std::vector<Seen> seen();

 private:
  void serve();
  void reply(int connection);

  std::map<std::string, Answer> answers_;
  int fd_ = -1, port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex m_;
  std::vector<Seen> seen_;
};
