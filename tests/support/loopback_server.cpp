#include "tests/support/loopback_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackServer::LoopbackServer(std::map<std::string, Answer> answers) : answers_(std::move(answers)) {
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  int on = 1;
  setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
  listen(fd_, 64);
  thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
  stop_ = true;
  thread_.join();
  close(fd_);
}

std::string LoopbackServer::address() const { return "http://127.0.0.1:" + std::to_string(port_); }

void LoopbackServer::answer(const std::string& path, Answer a) {
  std::lock_guard lock(m_);
  answers_[path] = std::move(a);
}

std::vector<LoopbackServer::Seen> LoopbackServer::seen() {
  std::lock_guard lock(m_);
  return seen_;
}

void LoopbackServer::serve() {
  while (!stop_) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    int c = accept(fd_, nullptr, nullptr);
    if (c >= 0) reply(c);
  }
}

void LoopbackServer::reply(int c) {
  std::string in;
  char buf[4096];
  size_t headEnd;
  while ((headEnd = in.find("\r\n\r\n")) == std::string::npos) {
    ssize_t n = read(c, buf, sizeof buf);
    if (n <= 0) return (void)close(c);
    in.append(buf, static_cast<size_t>(n));
  }
  std::string head = in.substr(0, headEnd);
  size_t want = 0;
  if (auto cl = head.find("Content-Length: "); cl != std::string::npos) want = std::stoul(head.substr(cl + 16));
  std::string body = in.substr(headEnd + 4);
  while (body.size() < want) {
    ssize_t n = read(c, buf, sizeof buf);
    if (n <= 0) break;
    body.append(buf, static_cast<size_t>(n));
  }
  std::string method = head.substr(0, head.find(' '));
  std::string path = head.substr(method.size() + 1, head.find(' ', method.size() + 1) - method.size() - 1);
  Answer a{404, "no such page"};
  {
    std::lock_guard lock(m_);
    seen_.push_back({method, path, head, body});
    if (auto it = answers_.find(path); it != answers_.end()) a = it->second;
  }
  std::string out = "HTTP/1.1 " + std::to_string(a.status) + " X\r\nContent-Length: " + std::to_string(a.body.size()) +
                    "\r\nConnection: close\r\n\r\n" + a.body;
  for (size_t done = 0; done < out.size();) {
    ssize_t n = write(c, out.data() + done, out.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  close(c);
}
