// The libcurl client's transport rules against loopback servers, HTTPS ones with certificates made when the
// tests start: a certificate must be signed by an authority the client trusts and name the host; a redirect
// is followed to https only, and not for ever; a loopback address is one by its host, and a loopback request
// never goes through a proxy, whatever the environment names; a fetched file is a whole 2xx reply within the
// cap, written to a fresh part file that no planted link can redirect; a server that never answers is left
// behind.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/files.hpp"
#include "engine/net/curl_http.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/loopback_server.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using namespace engine;
using namespace engine::net;
using Tls = LoopbackServer::Tls;

namespace {

// What one request or download came to. The starting status of -1 differs from the 0 of kNoAnswer,
// so a callback that never ran can't pass for a refused request.
struct Outcome {
  bool isError = true;
  int status = -1;
  std::string text;
  bool operator==(const Outcome&) const = default;
};
// Lets the test framework print an Outcome when a comparison fails. The text is cut at 40
// characters because some bodies here run to hundreds of thousands of bytes.
std::ostream& operator<<(std::ostream& o, const Outcome& r) {
  return o << "{" << (r.isError ? "error" : "ok") << ", " << r.status << ", \"" << r.text.substr(0, 40) << "\"}";
}

// Drives a client from start to finish inside one test. get and download start a transfer and hand
// over to settle, which waits for the transfer and then runs a frame, since the callback is run by
// the frame and not by the transfer itself. The tests that need to look at a transfer under way
// call the client directly and settle afterwards.
class Transport : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    files::setFolder(files::Base::documents, docs.path());
  }
  // The game's client, but for plain http to loopback hosts and the tests' authority.
  static CurlOptions testing(CurlOptions o = {}) {
    // The options come in by value, so a test can set its own limits, such as a short timeout, and
    // still get these two settings on top.
    o.allowLoopbackHttp = true;
    o.authorityFile = LoopbackServer::authorityFile();
    return o;
  }
  // Sends one GET and runs frames until its answer has been handled.
  Outcome get(CurlHttpClient& client, const std::string& url) {
    Outcome out;
    bool done = false;
    client.request("GET", url, {}, "", [&](bool e, int s, const std::string& t) {
      out = {e, s, t};
      done = true;
    });
    settle(client, done);
    return out;
  }
  // Downloads url into the documents file name and runs frames until it has been handled.
  Outcome download(CurlHttpClient& client, const std::string& url, const std::string& name) {
    Outcome out;
    bool done = false;
    client.download(url, name, [&](bool e, int s) {
      // The file is read inside the callback, so the text is what a caller finds on disk at the
      // moment it is told. "(none)" keeps a missing file apart from an empty one.
      out = {e, s, files::read(name).value_or("(none)")};
      done = true;
    });
    settle(client, done);
    return out;
  }
  // done is a reference because the callback changes it while the loop runs; a copy would stay
  // false. A failed ASSERT returns from settle alone, not from the test, so the caller then goes
  // on with the Outcome it has. The guard ends the loop after 50 frames if the transfers finish
  // but the callback doesn't come.
  void settle(CurlHttpClient& client, const bool& done) {
    for (int guard = 0; !done && guard < 50; ++guard) {
      ASSERT_TRUE(client.waitForFinished(std::chrono::seconds(10))) << "no answer came";
      rt->runFrame();
    }
  }
  std::vector<std::string> inDocuments() const {
    std::vector<std::string> out;
    for (auto& f : fs::directory_iterator(docs.path())) out.push_back(f.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  TempFolder docs;
};

// What a request comes to when it ends without a reply that may be used: an error, status 0 and no
// text.
const Outcome kNoAnswer{true, 0, ""};

}  // namespace

// ---------------------------------------------------------------- certificates

TEST_F(Transport, OnlyACertificateSignedByATrustedAuthorityForTheHostIsTaken) {
  // One row joins the certificate the server shows with the authorities the client trusts. The
  // same properly signed certificate appears twice, and is taken only when the tests' authority is
  // trusted.
  struct Case {
    const char* what;
    Tls tls;
    bool trustTheTestsAuthority;
    bool taken;
  };
  const Case cases[] = {
      {"signed for 127.0.0.1 by a trusted authority", Tls::trusted, true, true},
      {"signed by an authority the system does not know", Tls::trusted, false, false},
      {"signed by itself", Tls::selfSigned, true, false},
      {"signed by itself, and the system's authorities only", Tls::selfSigned, false, false},
      {"signed by a trusted authority for another host", Tls::otherHost, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackServer server({{"/list", {200, "the list"}}}, c.tls);
    // The plain options leave the client with the system's authorities, which don't include the
    // one made for these tests.
    CurlOptions o = c.trustTheTestsAuthority ? testing() : CurlOptions{};
    CurlHttpClient client(o);
    Outcome got = get(client, server.url("/list"));
    EXPECT_EQ(got, c.taken ? (Outcome{false, 200, "the list"}) : kNoAnswer);
    // The certificate is checked in the handshake, before the request is sent, so a refusal leaves
    // a connection on the server's count but no request.
    EXPECT_EQ(server.seen().size(), c.taken ? 1u : 0u) << "a refused certificate sends no request";
    // Counted before the download below connects, so this is the get alone: a refused handshake
    // isn't tried again.
    EXPECT_EQ(server.connections(), 1);
    Outcome file = download(client, server.url("/list"), "list.txt");
    EXPECT_EQ(file.isError, !c.taken);
    EXPECT_EQ(files::exists("list.txt"), c.taken);
    // The next row must start without the file, or its exists check would see this row's.
    files::remove("list.txt");
  }
  EXPECT_EQ(inDocuments(), std::vector<std::string>{});
}

// ---------------------------------------------------------------- redirects

TEST_F(Transport, ARedirectIsFollowedToHttpsOnlyAndNotForEver) {
  // Four servers play the parts: start sends the redirect, and the other three are places it may
  // lead to. What each target has seen at the end tells whether a refused redirect was stopped
  // before it was sent.
  LoopbackServer plain({{"/x", {200, "plain text"}}});
  // /loop points back to itself, for the check on the number of redirects.
  LoopbackServer secure({{"/x", {200, "secure text"}}, {"/loop", {302, "", "Location: /loop\r\n"}}}, Tls::trusted);
  LoopbackServer untrusted({{"/x", {200, "untrusted text"}}}, Tls::selfSigned);
  // This server speaks plain http, which the test options allow on loopback for a first address. A
  // refusal below is therefore about where the redirect leads, not about where it starts.
  LoopbackServer start;
  struct Case {
    const char* what;
    int status;
    std::string to;
    Outcome outcome;
  };
  const Case cases[] = {
      {"302 to https", 302, secure.url("/x"), {false, 200, "secure text"}},
      {"301 to https", 301, secure.url("/x"), {false, 200, "secure text"}},
      {"307 to https", 307, secure.url("/x"), {false, 200, "secure text"}},
      {"302 to plain http on loopback", 302, plain.url("/x"), kNoAnswer},
      {"301 to plain http on loopback", 301, plain.url("/x"), kNoAnswer},
      {"303 to plain http on loopback", 303, plain.url("/x"), kNoAnswer},
      {"307 to plain http on loopback", 307, plain.url("/x"), kNoAnswer},
      {"308 to plain http on loopback", 308, plain.url("/x"), kNoAnswer},
      {"302 to a page of another scheme", 302, "file:///etc/passwd", kNoAnswer},
      {"302 to https with a certificate signed by itself", 302, untrusted.url("/x"), kNoAnswer},
  };
  CurlHttpClient client(testing());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The answer at /go is replaced for each row, so one client goes through them all.
    start.answer("/go", {c.status, "moved", "Location: " + c.to + "\r\n"});
    EXPECT_EQ(get(client, start.url("/go")), c.outcome);
    Outcome file = download(client, start.url("/go"), "moved.txt");
    // Only the error flag is compared: a failed download reports "(none)" as its text, which would
    // not equal the empty text of kNoAnswer.
    EXPECT_EQ(file.isError, c.outcome.isError);
    files::remove("moved.txt");
  }
  EXPECT_TRUE(plain.seen().empty()) << "no redirect reached plain http";
  EXPECT_TRUE(untrusted.seen().empty());

  // The rows above have already sent requests to this server, so only those made from here on are
  // counted.
  size_t before = secure.seen().size();
  EXPECT_EQ(get(client, secure.url("/loop")), kNoAnswer);
  size_t asked = secure.seen().size() - before;
  EXPECT_GE(asked, 2u) << "redirects are followed";
  // One first request and five redirects make six, and a seventh would mean the limit has moved.
  // The lower bound of two rules out a client that stops at the first redirect.
  EXPECT_LE(asked, 6u) << "the first request and five redirects at most";
  EXPECT_EQ(inDocuments(), std::vector<std::string>{});
}

// ---------------------------------------------------------------- the loopback exception

TEST(LoopbackAddresses, PlainHttpIsLoopbackByItsHostAlone) {
  // In the last address the # ends the host, so the @ and what follows belong to the fragment and
  // the host is still localhost.
  for (const char* yes : {"http://127.0.0.1", "http://127.0.0.1:8080/list?x=1", "http://localhost/", "http://localhost:1",
                          "http://[::1]/", "http://[::1]:443/a#b", "http://localhost#@elsewhere.example/"})
    EXPECT_TRUE(isLoopbackHttp(yes)) << yes;
  for (const char* no :
       {"https://127.0.0.1/", "HTTP://127.0.0.1/", "http://127.0.0.1.elsewhere.example/", "http://localhost.elsewhere.example/",
        "http://localhost@elsewhere.example/", "http://localhost:80@elsewhere.example/", "http://user@127.0.0.1/",
        "http://127.0.0.1%2f@elsewhere.example/", "http://127.0.0.1\\@elsewhere.example/", "http://127.0.0.2/",
        "http://127.1/", "http://0x7f000001/", "http://LOCALHOST/", "http://localhost./", "http://127.0.0.1:/",
        "http://127.0.0.1:8o/", "http://127.0.0.1:1234567/", "http://[::1/", "http://[::1]x/", "http://[::2]/",
        "http://", "http:///127.0.0.1/", " http://127.0.0.1/", "http://elsewhere.example/?127.0.0.1", ""})
    EXPECT_FALSE(isLoopbackHttp(no)) << no;
}

namespace {

// Sets environment variables for one test and puts back what was there.
class Environment {
 public:
  void set(const char* name, const char* value) {
    // Only the first change of a name saves its value. Setting the same name twice would otherwise
    // save the test's own first value and put that back.
    if (!saved_.count(name)) {
      const char* was = std::getenv(name);
      // A name that wasn't set is kept as nullopt, apart from one set to an empty string. The
      // value is copied because the pointer from getenv may not outlive the next change.
      saved_[name] = was ? std::optional<std::string>(was) : std::nullopt;
    }
    // A null value removes the variable; the 1 lets setenv replace one that is there.
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  // Runs however the scope is left, including when a failed ASSERT returns early, so later tests
  // find the environment as it was.
  ~Environment() {
    for (auto& [name, was] : saved_) {
      if (was) setenv(name.c_str(), was->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }

 private:
  // The value each changed name had before its first change, or nullopt if it had none.
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace

TEST_F(Transport, ALoopbackRequestNeverGoesThroughAProxyWhateverTheEnvironmentNames) {
  LoopbackServer proxy;  // records whatever is sent to it, and answers 404
  LoopbackServer plain({{"/x", {200, "plain text"}}});
  LoopbackServer secure({{"/x", {200, "secure text"}}}, Tls::trusted);
  CurlHttpClient client(testing());
  // Three settings of the exemption list: none, one naming an unrelated host, and one naming
  // everything. The cast gives the list a single element type, which a bare nullptr beside string
  // literals would not.
  for (const char* exempt : {static_cast<const char*>(nullptr), "elsewhere.example", "*"}) {
    SCOPED_TRACE(exempt ? exempt : "no exemptions");
    // Declared inside the loop, so each round's variables are put back before the next round saves
    // its own.
    Environment env;
    // HTTP_PROXY is left out because libcurl reads that name in lower case only.
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
      env.set(name, proxy.address().c_str());
    env.set("no_proxy", exempt);
    // The upper-case name is cleared so that the exemptions come from no_proxy alone; a value
    // already on the machine could exempt loopback hosts and let the test pass for the wrong
    // reason.
    env.set("NO_PROXY", nullptr);
    size_t before = proxy.seen().size();
    EXPECT_EQ(get(client, plain.url("/x")), (Outcome{false, 200, "plain text"}));
    EXPECT_EQ(get(client, secure.url("/x")), (Outcome{false, 200, "secure text"}));
    EXPECT_FALSE(download(client, plain.url("/x"), "x.txt").isError);
    EXPECT_FALSE(download(client, secure.url("/x"), "y.txt").isError);
    auto asked = proxy.seen();
    EXPECT_EQ(asked.size(), before) << "the proxy was asked: " << asked.back().head;
  }
  // Any other host does go through it: the environment is heard.
  Environment env;
  // The counterpart of the loop above: without it, a client that ignored the environment
  // altogether would pass as well.
  env.set("https_proxy", proxy.address().c_str());
  env.set("no_proxy", nullptr);
  env.set("NO_PROXY", nullptr);
  // The .invalid ending is reserved and names no real host, so only a proxy could receive this. It
  // answers the tunnel request with 404, and the client is left with no reply.
  EXPECT_EQ(get(client, "https://proxied.invalid/x"), kNoAnswer);
  auto asked = proxy.seen();
  // The count covers the whole test, so the single request here also confirms that the rounds
  // above sent none.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].method, "CONNECT");
  // For https a proxy is asked for a tunnel, by host and port; 443 is the default port, as the
  // address names none.
  EXPECT_EQ(asked[0].path, "proxied.invalid:443");
}

// ---------------------------------------------------------------- what counts as a fetched file

TEST_F(Transport, AFileIsFetchedOnlyFromAWhole2xxReplyWithinTheCap) {
  const size_t cap = 2000;
  struct Case {
    const char* what;
    LoopbackServer::Answer answer;
    bool fetched;
  };
  // The two rows around the cap fix its edge: 2000 bytes are taken and 2001 are not. The row far
  // past it sends 200 * 2000 = 400000 bytes.
  const Case cases[] = {
      {"200", {200, "ABC"}, true},
      {"204 with nothing", {204, ""}, true},
      {"as long as the cap", {200, std::string(cap, 'c')}, true},
      {"one byte past the cap", {200, std::string(cap + 1, 'c')}, false},
      {"far past the cap", {200, std::string(200 * cap, 'c')}, false},
      {"cut short of its length", {200, "ABC", "", 3000}, false},
      {"404", {404, "ABC"}, false},
      {"500", {500, "ABC"}, false},
      {"a redirect with nowhere to go", {302, "ABC"}, false},
      {"no answer before the time is up", {200, "ABC", "", std::nullopt, true}, false},
  };
  LoopbackServer server;
  // The short timeout is for the last row, which runs into it twice, once in the download and once
  // in the plain request.
  CurlHttpClient client(testing({.timeoutMs = 500, .maxBytes = cap}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written anew for each row, because a row that succeeds replaces it.
    ASSERT_TRUE(files::write("kept.png", "OLD"));
    server.answer("/f", c.answer);
    Outcome got = download(client, server.url("/f"), "kept.png");
    EXPECT_EQ(got.isError, !c.fetched);
    // For the 204 the body is empty, so the old file must have become an empty one.
    EXPECT_EQ(got.text, c.fetched ? c.answer.body : "OLD") << "a failure leaves the file as it was";
    EXPECT_EQ(inDocuments(), std::vector<std::string>{"kept.png"}) << "no part file is left";
    // The same rules hold for a reply kept in memory: one that is too long or cut short is an
    // error there too.
    Outcome reply = get(client, server.url("/f"));
    EXPECT_EQ(reply.isError, !c.fetched);
  }
}

TEST_F(Transport, APartFileIsNewEachTimeInTheDocumentsFolderAndNoPlantedLinkIsFollowed) {
  LoopbackServer server({{"/a", {200, "AAA"}}});
  TempFolder outside;
  // The stream is a temporary, so it is closed and the text is on disk by the end of this
  // statement.
  std::ofstream(outside / "victim") << "MINE";
  // A download's part file, seen while it is under way.
  auto partFiles = [&] {
    // Links are skipped because the one planted after the first run has a part file's name too,
    // and would be counted in the second.
    std::vector<std::string> parts;
    for (auto& n : inDocuments())
      if (n.ends_with(".part") && !fs::is_symlink(docs / n)) parts.push_back(n);
    return parts;
  };
  std::vector<std::string> seen;
  for (int run = 0; run < 2; ++run) {
    // The fixed seed makes both clients try the same names in the same order, so the first run
    // tells which name the second will try first.
    CurlHttpClient client(testing({.partNameSeed = 7}));
    bool done = false;
    // done turns true only on success, so the check after settle covers the result as well as the
    // arrival.
    client.download(server.url("/a"), "a.png", [&](bool e, int) { done = !e; });
    // No frame has run yet: the part file is there as soon as download returns.
    auto parts = partFiles();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0].starts_with(".a.png.")) << parts[0];
    struct stat st {};
    // lstat describes the entry itself. stat would follow a link and report the file behind it as
    // a regular one.
    ASSERT_EQ(lstat((docs / parts[0]).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "only this user reads it";
    seen.push_back(parts[0]);
    settle(client, done);
    EXPECT_TRUE(done);
    EXPECT_EQ(files::read("a.png"), "AAA");
    // The next client, on the same seed, would take the same name first: a link is planted there.
    if (run == 0) fs::create_symlink(outside / "victim", docs / parts[0]);
  }
  EXPECT_NE(seen[0], seen[1]) << "the planted name is passed over";
  std::ifstream victim(outside / "victim");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "MINE");
  EXPECT_TRUE(fs::is_symlink(docs / seen[0])) << "the link is left alone";

  // Two downloads of one name at once write two part files.
  CurlHttpClient client(testing());
  // This counts callbacks rather than successes, and settle takes a bool, so the test runs its own
  // loop with the same guard.
  int done = 0;
  client.download(server.url("/a"), "b.png", [&](bool, int) { ++done; });
  client.download(server.url("/a"), "b.png", [&](bool, int) { ++done; });
  EXPECT_EQ(partFiles().size(), 2u);
  for (int guard = 0; done < 2 && guard < 50; ++guard) {
    ASSERT_TRUE(client.waitForFinished(std::chrono::seconds(10)));
    rt->runFrame();
  }
  EXPECT_EQ(files::read("b.png"), "AAA");
  // The planted link goes first, so that the listing below shows the finished files and would show
  // a part file left by any of the four downloads.
  fs::remove(docs / seen[0]);
  EXPECT_EQ(inDocuments(), (std::vector<std::string>{"a.png", "b.png"}));
}

TEST_F(Transport, ADownloadOverALinkReplacesTheLinkNotWhatItPointsTo) {
  LoopbackServer server({{"/a", {200, "AAA"}}});
  TempFolder outside;
  std::ofstream(outside / "victim") << "MINE";
  fs::create_symlink(outside / "victim", docs / "a.png");
  CurlHttpClient client(testing());
  // Writing through the name would put AAA into the victim file, so the link itself has to give
  // way to a new file.
  EXPECT_FALSE(download(client, server.url("/a"), "a.png").isError);
  EXPECT_FALSE(fs::is_symlink(docs / "a.png"));
  EXPECT_EQ(files::read("a.png"), "AAA");
  std::ifstream victim(outside / "victim");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "MINE");
}

TEST_F(Transport, AConnectionThatIsNeverMadeIsGivenUpAtItsOwnTimeout) {
  // A listening socket that never accepts, its queue already full: a new connection is never made.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port in the address is still 0, so the system picks a free one; getsockname below reads it
  // back for the fillers and the URL.
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  listen(fd, 0);
  std::vector<int> fillers;
  // These connections take up the queue. They are non-blocking because connect would otherwise
  // hang on the first one that finds no room.
  for (int i = 0; i < 4; ++i) {
    int f = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    connect(f, reinterpret_cast<sockaddr*>(&a), sizeof a);
    fillers.push_back(f);
  }
  std::string url = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/x";
  // The whole request may take 60 seconds and the connection 0.3, so ending within 5 seconds can
  // only come from the connection's own limit.
  CurlHttpClient client(testing({.timeoutMs = 60000, .connectTimeoutMs = 300}));
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(get(client, url), kNoAnswer);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "the connection's own time";
  // Closed only after the request has ended, since closing the listening socket earlier would get
  // the client a quick refusal instead of silence.
  for (int f : fillers) close(f);
  close(fd);
}
