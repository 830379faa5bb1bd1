// vendaro_test_server TABLE [SECONDS]: a small HTTP server on the loopback address for command-line checks of
// the outreach services. TABLE is a JSON object from request path (query included) to an answer,
// {"status": 200, "file": "picture.png"} (a file beside the table) or {"status": 500, "body": "text"}; other
// paths get 404. It prints its address ("http://127.0.0.1:PORT") on a line of its own once it listens, then
// serves until it is stopped or SECONDS (60 by default) have passed, printing a line "METHOD PATH" for each
// request it has had (within 20 ms of answering it).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "tests/support/loopback_server.hpp"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s TABLE [SECONDS]\n", argv[0]);
    return 2;
  }
  std::filesystem::path table = argv[1];
  std::ifstream in(table);
  nlohmann::json answers = nlohmann::json::parse(in, nullptr, false);
  if (!answers.is_object()) {
    std::fprintf(stderr, "%s: %s is not a JSON object\n", argv[0], argv[1]);
    return 2;
  }
  LoopbackServer server;
  for (auto& [path, a] : answers.items()) {
    LoopbackServer::Answer answer{a.value("status", 200), a.value("body", std::string())};
    if (a.contains("file")) {
      std::ifstream f(table.parent_path() / a["file"].get<std::string>(), std::ios::binary);
      answer.body.assign(std::istreambuf_iterator<char>(f), {});
    }
    server.answer(path, answer);
  }
  std::printf("%s\n", server.address().c_str());
  std::fflush(stdout);
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(argc > 2 ? std::stoi(argv[2]) : 60);
  size_t printed = 0;
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    auto seen = server.seen();
    for (; printed < seen.size(); ++printed) std::printf("%s %s\n", seen[printed].method.c_str(), seen[printed].path.c_str());
    std::fflush(stdout);
  }
  return 0;
}
