/*
 * Joins the game's frames, which run on virtual time, to real requests answered by the server's
 * thread; settle() is the meeting point, waiting in real time and then running a frame.
 */
#include "tests/support/loopback_fixture.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/files.hpp"
#include "module/server.hpp"

namespace fs = std::filesystem;

void LoopbackGameTest::SetUp() {
  GameTest::SetUp();
  fs::create_directories(documents / "docs");
  // Replaces the folder that GameTest::SetUp has just set, so it must come after that call.
  engine::files::setFolder(engine::files::Base::documents, documents / "docs");
  outreach::setServerAddress(server.address());
  // The client is handed over here; the member only borrows it.
  client = &static_cast<engine::net::CurlHttpClient&>(engine::net::useHttpClient(
      std::make_unique<engine::net::CurlHttpClient>(engine::net::CurlOptions{.allowLoopbackHttp = true})));
}

void LoopbackGameTest::settle() {
  // The guard ends the loop after 1000 rounds if requests keep starting new ones.
  for (int guard = 0; client->inFlight() > 0 && guard < 1000; ++guard) {
    ASSERT_TRUE(client->waitForFinished(std::chrono::seconds(10))) << "no answer came";
    rt->runFrame();
  }
  rt->runFrame();
}

std::vector<std::string> LoopbackGameTest::asked() {
  std::vector<std::string> out;
  for (auto& s : server.seen()) out.push_back(s.method + " " + s.path);
  return out;
}

namespace {
std::vector<std::string> names(const fs::path& dir) {
  std::vector<std::string> out;
  for (auto& f : fs::directory_iterator(dir)) out.push_back(f.path().filename().string());
  // Directory order is unspecified, so the names are sorted before tests compare them.
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

std::vector<std::string> LoopbackGameTest::besideDocuments() const { return names(documents.path()); }
std::vector<std::string> LoopbackGameTest::inDocuments() const { return names(documents / "docs"); }
