// The scripted HTTP client the outreach tests use, and the offline default of headless runs.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files.hpp"
#include "engine/net/fake_http.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

using namespace engine;
using namespace engine::net;

namespace {
// Each test starts with an empty temporary documents folder and a client of its own, so routes,
// recorded requests and files don't carry over from one test to the next. The client is used
// directly except in the headless test, which goes through http().
class FakeHttp : public EngineTest {
 protected:
  void SetUp() override {
    // The test framework calls only this override, so the base's set-up has to be called by hand.
    EngineTest::SetUp();
    files::setFolder(files::Base::documents, docs.path());
  }
  TempFolder docs;
  FakeHttpClient fake;
};
}  // namespace

TEST_F(FakeHttp, CompletionsWaitUntilReleasedAndComeInTheOrderTheTestChooses) {
  fake.route("GET", "https://apps.example/list", {200, R"([{"name":"a"}])"});
  fake.route("GET", "https://apps.example/ads", {200, "[]"});
  std::vector<std::string> order;
  fake.request("GET", "https://apps.example/list", {}, "", [&](bool err, int status, const std::string& text) {
    order.push_back("list " + std::to_string(err) + " " + std::to_string(status) + " " + text);
  });
  fake.request("GET", "https://apps.example/ads", {}, "", [&](bool, int, const std::string&) { order.push_back("ads"); });
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(fake.pending(), 2u);
  // Delivery by address takes the second request out of turn; deliverNext then takes the one still
  // waiting, and the next call finds none and returns false.
  EXPECT_TRUE(fake.deliver("https://apps.example/ads"));
  EXPECT_TRUE(fake.deliverNext());
  EXPECT_FALSE(fake.deliverNext());
  // The error flag goes through to_string, so a success shows as 0.
  EXPECT_EQ(order, (std::vector<std::string>{"ads", R"(list 0 200 [{"name":"a"}])"}));
}

TEST_F(FakeHttp, OnlyTwoHundredsSucceedAndUnroutedAddressesFailAsNetworkErrors) {
  fake.route("GET", "https://x.example/missing", {404, "not here"});
  fake.route("GET", "https://x.example/moved", {301, ""});
  struct Got {
    bool err;
    int status;
    bool operator==(const Got&) const = default;
  };
  std::vector<Got> got;
  for (const char* url : {"https://x.example/missing", "https://x.example/moved", "https://x.example/unrouted"})
    fake.request("GET", url, {}, "", [&](bool e, int s, const std::string&) { got.push_back({e, s}); });
  fake.deliverAll();
  // An error keeps the status that was answered, so a caller can tell a 404 or a 301 from 0, which
  // stands for no answer at all.
  EXPECT_EQ(got, (std::vector<Got>{{true, 404}, {true, 301}, {true, 0}}));
}

TEST_F(FakeHttp, RequestsAreRecordedWithTheirHeadersAndBody) {
  fake.request("POST", "https://push.example/register", {{"Content-Type", "application/x-www-form-urlencoded"}},
               "key=abc&platform=iPhone%20OS", nullptr);
  // The request is on record before anything is delivered. The check is an ASSERT because the
  // lines below index the first entry.
  ASSERT_EQ(fake.sent().size(), 1u);
  EXPECT_EQ(fake.sent()[0].method, "POST");
  EXPECT_EQ(fake.sent()[0].headers.at(0).second, "application/x-www-form-urlencoded");
  EXPECT_EQ(fake.sent()[0].body, "key=abc&platform=iPhone%20OS");
  fake.deliverAll();  // a null completion is allowed
}

TEST_F(FakeHttp, ADownloadTakesItsNameOnlyOnSuccessAndAFailureKeepsTheOldFile) {
  fake.route("GET", "https://x.example/tile.png", {200, "PNGDATA"});
  fake.route("GET", "https://x.example/gone.png", {500, "<html>error page</html>"});
  // This file bears the name the failing download asks for, so its old content shows whether the
  // error page was written over it.
  ASSERT_TRUE(files::write("moreapps_old.png", "OLD"));
  std::vector<std::pair<bool, int>> got;
  fake.download("https://x.example/tile.png", "moreapps_tile.png", [&](bool e, int s) { got.push_back({e, s}); });
  fake.download("https://x.example/gone.png", "moreapps_old.png", [&](bool e, int s) { got.push_back({e, s}); });
  // The address is routed to a 200, yet the result is an error with status 0: the name is what
  // gets it refused, since it climbs out of the documents folder.
  fake.download("https://x.example/tile.png", "../escape.png", [&](bool e, int s) { got.push_back({e, s}); });
  fake.deliverAll();
  EXPECT_EQ(got, (std::vector<std::pair<bool, int>>{{false, 200}, {true, 500}, {true, 0}}));
  EXPECT_EQ(files::read("moreapps_tile.png"), "PNGDATA");
  EXPECT_EQ(files::read("moreapps_old.png"), "OLD");
  std::vector<std::string> left;
  for (auto& f : std::filesystem::directory_iterator(docs.path())) left.push_back(f.path().filename().string());
  // A directory is listed in no fixed order, so the names are sorted before they are compared.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"moreapps_old.png", "moreapps_tile.png"})) << "no temporary file is left";
  EXPECT_FALSE(std::filesystem::exists(docs.path().parent_path() / "escape.png"));
}

TEST_F(FakeHttp, HeadlessRunsAreOfflineAndTheirFailuresComeOnTheNextFrame) {
  bool failed = false;
  // The start value differs from the 0 expected later, so the check can't pass unless the
  // completion ran.
  int status = -1;
  http().request("GET", "https://apps.example/list", {}, "", [&](bool e, int s, const std::string&) {
    failed = e;
    status = s;
  });
  EXPECT_FALSE(failed) << "never inside the call";
  rt->runFrame();
  EXPECT_TRUE(failed);
  EXPECT_EQ(status, 0);
  FakeHttpClient* mine = nullptr;
  auto installed = std::make_unique<FakeHttpClient>();
  // The address is taken before the move, which leaves the unique_ptr empty and hands the client
  // over to the engine.
  mine = installed.get();
  EXPECT_EQ(&useHttpClient(std::move(installed)), mine);
  EXPECT_EQ(&http(), mine);
}
