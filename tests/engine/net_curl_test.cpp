// The libcurl client against a small HTTP server on the loopback address: statuses, bodies, headers,
// downloads, size caps and the https-only rule. Completions must come on the event thread at a frame.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/files.hpp"
#include "engine/net/curl_http.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/loopback_server.hpp"
#include "tests/support/temp_folder.hpp"

using namespace engine;
using namespace engine::net;

namespace {

class CurlHttp : public EngineTest {
 protected:
  // Downloads are named relative to the documents folder, so it is pointed at a temporary one. The
  // client is limited to 2000 bytes a reply and may use plain http to loopback hosts, which the
  // test server needs.
  void SetUp() override {
    EngineTest::SetUp();
    files::setFolder(files::Base::documents, docs.path());
    client = std::make_unique<CurlHttpClient>(CurlOptions{.maxBytes = 2000, .allowLoopbackHttp = true});
  }
  // The client goes first, because its completions are delivered by rt's frames and it should not
  // outlive the engine it reports to.
  void TearDown() override {
    client.reset();
    EngineTest::TearDown();
  }
  // Runs frames until n completions have been reported (each waits for the worker, never for a clock).
  void settle(CurlHttpClient& c, int& reported, int n) {
    // The inFlight check stops the loop from waiting for a completion that can never come. It must
    // count transfers that have finished but are not yet reported, since several may finish before
    // the first frame runs.
    while (reported < n) {
      ASSERT_TRUE(c.inFlight() > 0) << "nothing left to wait for";
      ASSERT_TRUE(c.waitForFinished(std::chrono::seconds(10))) << "no transfer finished";
      rt->runFrame();
    }
  }
  TempFolder docs;
  // Longer than the client's cap of 2000 bytes, so /big has to fail although the server answers
  // 200.
  std::string bigBody = std::string(3000, 'z');
  LoopbackServer server{{{"/list", {200, R"([{"id":1}])"}},
                         {"/tile.png", {200, std::string("\x89PNG\r\n\x1a\n\0\0", 10)}},
                         {"/broken", {500, "<html>oops</html>"}},
                         {"/big", {200, bigBody}},
                         {"/register", {200, "ok"}}}};
  std::unique_ptr<CurlHttpClient> client;
};

// Equality leaves out the thread, so expected replies can be written with an empty id and the
// thread is checked on its own.
struct Reply {
  bool isError;
  int status;
  std::string text;
  std::thread::id thread;
  bool operator==(const Reply& o) const { return isError == o.isError && status == o.status && text == o.text; }
};

}  // namespace

TEST_F(CurlHttp, ARequestCompletesOnTheEventThreadAtAFrameWithTheReply) {
  std::vector<Reply> got;
  int reported = 0;
  // This appends to got without a lock, which holds only because completions run on the test's own
  // thread; the thread ids checked below confirm it.
  auto note = [&](bool e, int s, const std::string& t) {
    got.push_back({e, s, t, std::this_thread::get_id()});
    ++reported;
  };
  client->request("GET", server.url("/list"), {}, "", note);
  client->request("GET", server.url("/broken"), {}, "", note);
  client->request("GET", server.url("/nothing"), {}, "", note);
  // Waits for a transfer to finish without running a frame, so the zero below shows that finishing
  // alone calls nothing back.
  ASSERT_TRUE(client->waitForFinished(std::chrono::seconds(10)));
  EXPECT_EQ(reported, 0) << "finished transfers wait for the next frame";
  settle(*client, reported, 3);
  // Replies may arrive in any order, so they are looked up by their text instead of their
  // position.
  std::map<std::string, Reply> byText;
  for (auto& r : got) {
    EXPECT_EQ(r.thread, std::this_thread::get_id());
    byText[r.text] = r;
  }
  EXPECT_EQ(byText[R"([{"id":1}])"], (Reply{false, 200, R"([{"id":1}])", {}}));
  EXPECT_EQ(byText["<html>oops</html>"], (Reply{true, 500, "<html>oops</html>", {}}));
  EXPECT_EQ(byText["no such page"], (Reply{true, 404, "no such page", {}}));
}

// The callback adds !e, so reported grows only on success; a failed post would leave settle with
// nothing in flight and fail there.
TEST_F(CurlHttp, APostCarriesItsHeadersAndBody) {
  int reported = 0;
  client->request("POST", server.url("/register"),
                 {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept-Language", "en-US"}},
                 "key=t0k&platform=iPhone%20OS&application=trennik",
                 [&](bool e, int, const std::string&) { reported += !e; });
  settle(*client, reported, 1);
  auto seen = server.seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_NE(seen[0].head.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
  EXPECT_NE(seen[0].head.find("Accept-Language: en-US"), std::string::npos);
  EXPECT_EQ(seen[0].body, "key=t0k&platform=iPhone%20OS&application=trennik");
}

// Three outcomes run side by side: a good file, an error page aimed at a file that already exists,
// and a body over the cap. The old picture must survive, and no .part file may remain from any of
// them.
TEST_F(CurlHttp, ADownloadIsRenamedOnSuccessAndAFailedOneLeavesNothing) {
  ASSERT_TRUE(files::write("ads_old.png", "OLD"));
  int reported = 0;
  std::map<std::string, std::pair<bool, int>> got;
  auto note = [&](const std::string& name) {
    return [&, name](bool e, int s) {
      got[name] = {e, s};
      ++reported;
    };
  };
  client->download(server.url("/tile.png"), "moreapps_tile.png", note("tile"));
  client->download(server.url("/broken"), "ads_old.png", note("broken"));
  client->download(server.url("/big"), "big.png", note("big"));
  settle(*client, reported, 3);
  EXPECT_EQ(got["tile"], (std::pair<bool, int>{false, 200}));
  // The length of 10 is given explicitly because the bytes end in two NULs, which a plain C string
  // would drop. The comparison thus also shows that binary data is stored whole.
  EXPECT_EQ(files::read("moreapps_tile.png"), std::string("\x89PNG\r\n\x1a\n\0\0", 10));
  EXPECT_EQ(got["broken"], (std::pair<bool, int>{true, 500}));
  EXPECT_EQ(files::read("ads_old.png"), "OLD") << "an error page never replaces a picture";
  EXPECT_TRUE(got["big"].first) << "longer than the cap";
  EXPECT_FALSE(files::exists("big.png"));
  for (const char* n : {"moreapps_tile.png.part", "ads_old.png.part", "big.png.part"}) EXPECT_FALSE(files::exists(n));
}

// The server's 200 is not passed on: a reply cut off by the cap is reported as an error with
// status 0, the same as a failed connection.
TEST_F(CurlHttp, AReplyLongerThanTheCapFailsWithNoStatus) {
  int reported = 0;
  Reply r{};
  client->request("GET", server.url("/big"), {}, "", [&](bool e, int s, const std::string& t) {
    r = {e, s, t, {}};
    ++reported;
  });
  settle(*client, reported, 1);
  EXPECT_TRUE(r.isError);
  EXPECT_EQ(r.status, 0);
}

TEST_F(CurlHttp, OnlyHttpsGoesOutAndRefusalsAreReportedAtTheNextFrame) {
  // Built without options, so even the loopback server is refused over plain http, unlike with the
  // fixture's client.
  CurlHttpClient strict;  // the game's own settings
  int reported = 0;
  std::vector<std::pair<bool, int>> got;
  strict.request("GET", server.url("/list"), {}, "", [&](bool e, int s, const std::string&) {
    got.push_back({e, s});
    ++reported;
  });
  strict.request("GET", "ftp://files.example/x", {}, "", [&](bool e, int s, const std::string&) {
    got.push_back({e, s});
    ++reported;
  });
  strict.download("http://plain.example/a.png", "a.png", [&](bool e, int s) {
    got.push_back({e, s});
    ++reported;
  });
  // The address is allowed for this client; it is the file name, which climbs out of the documents
  // folder, that is refused.
  client->download(server.url("/tile.png"), "../a.png", [&](bool e, int s) {
    got.push_back({e, s});
    ++reported;
  });
  // Plain http names a loopback host in its first letters, but its host is another.
  std::string hostAfterUser = "http://localhost:1@" + server.url("/list").substr(7);
  client->request("GET", hostAfterUser, {}, "", [&](bool e, int s, const std::string&) {
    got.push_back({e, s});
    ++reported;
  });
  EXPECT_EQ(reported, 0);
  rt->runFrame();
  // All five refusals look alike, an error with status 0, and a single frame delivers them
  // together with no transfer to wait for.
  EXPECT_EQ(got, (std::vector<std::pair<bool, int>>(5, {true, 0})));
  EXPECT_TRUE(server.seen().empty()) << "nothing reached the network";
}

TEST_F(CurlHttp, ANetworkFailureHasStatusZero) {
  // A port with nobody listening.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The port is left at 0, so bind picks a free one and getsockname reads back which. Closing the
  // socket leaves that port with no listener, and the connection is refused at once instead of
  // running into a timeout.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  close(fd);
  int reported = 0;
  Reply r{};
  client->request("GET", "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/x", {}, "",
                 [&](bool e, int s, const std::string& t) {
                   r = {e, s, t, {}};
                   ++reported;
                 });
  settle(*client, reported, 1);
  EXPECT_TRUE(r.isError);
  EXPECT_EQ(r.status, 0);
}
