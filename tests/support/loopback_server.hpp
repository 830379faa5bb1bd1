// A small HTTP server on the loopback address, on a port the system chooses, for tests of the network code:
// it answers each request from a table by its path (query included), one connection at a time, and closes
// the connection after each answer. Paths it has no answer for get 404.
//
// It can speak HTTPS with a certificate made when the tests start: one that the tests' own certificate
// authority signed for 127.0.0.1 (trusted by a client given authorityFile()), one signed by that authority for
// another host, or one that signed itself. An answer can also play a hostile server: extra header lines (a
// redirect's Location), a body cut short of the length it declared, or no answer at all until the client
// gives up.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    // Header lines sent after the status, each ending in "\r\n" ("Location: https://...\r\n").
    std::string headers = {};
    // The Content-Length sent, when not the body's own: a longer one cuts the body short.
    std::optional<size_t> declaredLength = std::nullopt;
    // Reads the request and never answers, until the client closes the connection or the server stops.
    bool silent = false;
  };
  struct Seen {
    std::string method, path, head, body;
  };
  enum class Tls { none, trusted, otherHost, selfSigned };

  explicit LoopbackServer(std::map<std::string, Answer> answers = {}, Tls tls = Tls::none);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT", or "https://..." for a server that speaks HTTPS.
  std::string address() const;
  // The address followed by path.
  std::string url(const std::string& path) const { return address() + path; }
  // Sets (or replaces) the answer to a path.
  void answer(const std::string& path, Answer a);
  // Every request received so far, in order.
  std::vector<Seen> seen();
  // Connections accepted so far (a client that refused the certificate made one and sent no request).
  int connections() const { return connections_; }

  // The file of the tests' certificate authority, made once per run, for CurlOptions::authorityFile.
  static const std::string& authorityFile();

 private:
  struct Connection;
  void serve();
  void reply(Connection& c);

  std::map<std::string, Answer> answers_;
  int fd_ = -1, port_ = 0;
  void* tls_ = nullptr;  // the server's SSL_CTX, when it speaks HTTPS
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
  std::mutex m_;
  std::vector<Seen> seen_;
};
