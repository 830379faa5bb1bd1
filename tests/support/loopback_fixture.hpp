// A game test whose outreach services talk to a server on the loopback address through the real HTTP client:
// the maker's server is `server`, and the documents folder is "docs" inside the test's folder, so that a
// write beside the documents folder would show.
#pragma once

#include <string>
#include <vector>

#include "engine/net/curl_http.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/loopback_server.hpp"

class LoopbackGameTest : public GameTest {
 protected:
  void SetUp() override;
  // Runs frames until every request has been answered and handled.
  void settle();
  // The requests the server has had, in order: "GET /path".
  std::vector<std::string> asked();
  // The names in the test's folder (beside "docs") and in the documents folder, each sorted.
  std::vector<std::string> besideDocuments() const;
  std::vector<std::string> inDocuments() const;

  LoopbackServer server;
  engine::net::CurlHttpClient* client = nullptr;
};
