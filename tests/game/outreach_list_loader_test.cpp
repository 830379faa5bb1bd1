// The other-apps list loader against a server on the loopback address (the real HTTP client), and against
// the scripted client where the order downloads finish in matters: the requests on their paths, present and
// missing pictures, failed lists and pictures, hostile picture names, caps, and the order of the stored list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/files.hpp"
#include "engine/net/curl_http.hpp"
#include "engine/net/fake_http.hpp"
#include "module/mMoreApps/mMoreAppsLoadServer.hpp"
#include "module/server.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/loopback_fixture.hpp"

namespace fs = std::filesystem;
using engine::Json;

namespace {

// Written out here and not taken from the loader's constants, so a change of path in the loader
// fails these tests.
const std::string kList = "/serverapis/moreapps/update.php?version=1";
const std::string kFolder = "/serverapis/moreapps/";

// A real picture of the generated tree, and bytes that only look like one.
std::string picture() {
  // Opened as binary so the bytes come unchanged. If the file is missing this gives an empty
  // string, and the tests that expect a kept picture fail.
  std::ifstream in(std::string(VENDARO_TEST_ASSETS) + "/module/mMoreApps/new.png", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// Starts with the eight bytes every PNG starts with and goes on as a page. A check of the first
// bytes would take it; only decoding finds it out.
const std::string kNotAPicture = std::string("\x89PNG\r\n\x1a\n", 8) + "<html>sorry</html>";

// The scheme tells entries apart where their pictures cannot, and also makes the package name, so
// a mixed-up entry is noticed.
Json app(const std::string& image, const std::string& scheme = "vendarotest") {
  return {{"image", image}, {"scheme", scheme}, {"iOSAppId", "1"}, {"nookAppEAN", ""},
          {"androidAppPackageName", "invalid.test." + scheme}};
}

// Keeps the order of the list, because the order is part of what the tests check.
std::vector<std::string> images(const Json& list, const char* key) {
  std::vector<std::string> out;
  for (const Json& e : list[key]) out.push_back(e["image"].get<std::string>());
  return out;
}

// Answers come from a real server on the loopback address, so the order in which downloads finish
// is not fixed; tests that depend on it use ListLoaderOrder below.
class ListLoader : public LoopbackGameTest {
 protected:
  void serve(const Json& reply) { server.answer(kList, {200, reply.dump()}); }
  // Left to its defaults the answer is a good picture, so a test that expects a refusal has to
  // name what is wrong.
  void servePicture(const std::string& name, int status = 200, std::string body = picture()) {
    server.answer(kFolder + name, {status, std::move(body)});
  }
  // Gives null when the file is missing or does not decode; storedText() is for checks that the
  // file was not touched at all.
  Json stored() { return readDocument("moreapps.txt").value_or(Json()); }
  std::string storedText() { return engine::files::read("moreapps.txt").value_or("(none)"); }
  bool inDocs(const std::string& name) { return fs::exists(documents / "docs" / name); }
};

}  // namespace

TEST_F(ListLoader, AsksForTheListThenForEachMissingPictureAndStoresTheEntriesWhosePicturesAreThere) {
  writeDocument("docs/moreapps_here.png", picture());
  // Three cases in one reply: here.png is on disk, fetched.png is served, and gone.png has no
  // answer set up and so never becomes a picture.
  serve({{"apps", {app("here.png", "one"), app("fetched.png", "two"), app("gone.png", "three")}},
         {"ads", {{{"image", "ad1.png"}, {"type", "link"}, {"link", "https://shop.example.org/"}}}}});
  servePicture("fetched.png");
  servePicture("ad1.png");
  mMoreAppsLoadServer::init();
  settle();
  auto paths = asked();
  ASSERT_FALSE(paths.empty());
  EXPECT_EQ(paths[0], "GET " + kList);
  // Only the list is sure to come first. The downloads may reach the server in any order, so the
  // rest is sorted before comparing; the ASSERT above keeps begin() + 1 valid.
  std::sort(paths.begin() + 1, paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{"GET " + kList, "GET " + kFolder + "ad1.png",
                                             "GET " + kFolder + "fetched.png", "GET " + kFolder + "gone.png"}))
      << "a picture already there is not fetched again";
  Json list = stored();
  // The order is certain here, although downloads run freely: the present picture goes first, and
  // just one app's download succeeds.
  EXPECT_EQ(images(list, "apps"), (std::vector<std::string>{"moreapps_here.png", "moreapps_fetched.png"}));
  EXPECT_EQ(images(list, "ads"), (std::vector<std::string>{"moreapps_ads_ad1.png"}));
  EXPECT_EQ(list["apps"][1]["scheme"], "two") << "the entry is stored whole";
  EXPECT_EQ(list["ads"][0]["link"], "https://shop.example.org/");
  EXPECT_EQ(engine::files::read("moreapps_fetched.png"), picture());
  EXPECT_TRUE(inDocs("moreapps_ads_ad1.png"));
  EXPECT_FALSE(inDocs("moreapps_gone.png"));
}

TEST_F(ListLoader, OnlyAPictureThatArrivesWithA2xxReplyAndDecodesIsKept) {
  // Listed before: each must come again or go.
  writeDocument("docs/moreapps.txt", Json{{"apps", {app("moreapps_old.png")}}, {"ads", Json::array()}}.dump());
  // This entry is not in the reply below, so it must be gone from the stored list afterwards.
  struct Case {
    const char* name;
    int status;
    std::string body;
    bool kept;
  };
  // Where the status is at fault the body is a good picture, and where the body is at fault the
  // status is a good one, so neither check can hide the lack of the other. The last body is one
  // byte over 1 MiB.
  const Case cases[] = {
      {"ok.png", 200, picture(), true},
      {"missing.png", 404, "no such page", false},
      {"broken.png", 500, picture(), false},          // an error status, whatever comes with it
      {"redirected.png", 302, picture(), false},
      {"errorpage.png", 200, kNotAPicture, false},    // a 2xx whose body is no picture
      {"empty.png", 204, "", false},
      {"huge.png", 200, std::string(1024 * 1024 + 1, 'x'), false},
  };
  Json apps = Json::array();
  for (const Case& c : cases) {
    apps.push_back(app(c.name));
    servePicture(c.name, c.status, c.body);
  }
  serve({{"apps", apps}, {"ads", Json::array()}});
  mMoreAppsLoadServer::init();
  settle();
  EXPECT_EQ(images(stored(), "apps"), (std::vector<std::string>{"moreapps_ok.png"}));
  for (const Case& c : cases) {
    std::string local = std::string("moreapps_") + c.name;
    EXPECT_EQ(inDocs(local), c.kept) << c.name;
    // A refused download must clean up after itself, and a kept one must have been moved to its
    // final name.
    EXPECT_FALSE(inDocs(local + ".new")) << c.name;
    EXPECT_FALSE(inDocs(local + ".new.part")) << c.name;
  }
}

TEST_F(ListLoader, AListThatFailsOrDoesNotDecodeLeavesTheFileAndThePicturesAsTheyWere) {
  // The extra key and the listed picture make a change visible: a reply wrongly taken would empty
  // "apps".
  const std::string before = Json{{"apps", {app("moreapps_kept.png")}}, {"ads", Json::array()}, {"mine", 3}}.dump();
  struct Case {
    const char* what;
    int status;
    std::string body;
  };
  // The error statuses come with valid lists, and the long reply is valid JSON as well, padded by
  // 71,680 characters. If the status or the length were not checked, each of them would empty the
  // stored list.
  const Case cases[] = {
      {"404", 404, R"({"apps": []})"},
      {"500", 500, R"({"apps": []})"},
      {"not JSON", 200, "<html>maintenance</html>"},
      {"cut short", 200, R"({"apps": [{"image": "a.png"})"},
      {"an array", 200, R"([{"image": "a.png"}])"},
      {"longer than the cap", 200, R"({"apps": [], "pad": ")" + std::string(70 * 1024, 'x') + "\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written again in each pass, so a case that damaged the file cannot make the next one fail
    // too.
    writeDocument("docs/moreapps.txt", before);
    server.answer(kList, {c.status, c.body});
    mMoreAppsLoadServer::init();
    settle();
    EXPECT_EQ(storedText(), before);
  }
  // One request for each case, the list itself; the cut-short reply and the array both name a.png,
  // which must not be fetched.
  EXPECT_EQ(asked().size(), std::size(cases)) << "no picture was asked for";
}

TEST_F(ListLoader, ANetworkErrorChangesNothing) {
  const std::string before = Json{{"apps", {app("moreapps_kept.png")}}, {"ads", Json::array()}}.dump();
  writeDocument("docs/moreapps.txt", before);
  {
    LoopbackServer closed;  // a port nobody listens on once it is gone
    // The address is taken while the server still holds its port; at the end of the block the port
    // is given up, and the loader's request finds nobody.
    outreach::setServerAddress(closed.address());
  }
  mMoreAppsLoadServer::init();
  settle();
  EXPECT_EQ(storedText(), before);
}

TEST_F(ListLoader, AReplyWithoutAppsOrWithoutAdsEmptiesThatListAndKeepsTheFilesOtherKeys) {
  // Both pictures are on disk already, so nothing is downloaded and the stored list depends on the
  // replies alone.
  writeDocument("docs/moreapps_a.png", picture());
  writeDocument("docs/moreapps_ads_b.png", picture());
  writeDocument("docs/moreapps.txt",
                Json{{"version", 7}, {"apps", {app("moreapps_a.png")}}, {"ads", {app("moreapps_ads_b.png")}}}.dump());
  // A list left out of the reply counts as empty, not as unchanged: the stored app goes, although
  // its picture is still there, while "version" is no list of the loader's and stays.
  serve({{"ads", {app("b.png")}}});
  mMoreAppsLoadServer::init();
  settle();
  Json list = stored();
  EXPECT_EQ(list["version"], 7);
  EXPECT_TRUE(list["apps"].empty());
  EXPECT_EQ(images(list, "ads"), (std::vector<std::string>{"moreapps_ads_b.png"}));

  // A list of the wrong type is treated like a missing one. The app comes back because its picture
  // was never removed.
  serve({{"apps", {app("a.png")}}, {"ads", "not a list"}});
  mMoreAppsLoadServer::init();
  settle();
  list = stored();
  EXPECT_EQ(images(list, "apps"), (std::vector<std::string>{"moreapps_a.png"}));
  EXPECT_TRUE(list["ads"].is_array() && list["ads"].empty());
}

TEST_F(ListLoader, HostilePictureNamesAreDroppedAndNothingIsWrittenOutsideTheDocumentsFolder) {
  // Parent folders, absolute paths, both kinds of slash, a leading dot, a line break, a percent
  // sign and a blank: each would be a risk in a file name, in a request path or in both.
  const char* hostile[] = {"../x.png", "/etc/x", "a/b.png", "a\\b.png", "..", ".hidden.png", "x.png\n",
                           "%2e%2e%2fx.png", "x y.png"};
  Json apps = Json::array();
  for (const char* name : hostile) {
    apps.push_back(app(name));
    // The server would answer with a good picture, so a name that slipped through would end up
    // stored and listed instead of failing for another reason.
    servePicture(name);
  }
  apps.push_back(app(std::string(101, 'a')));  // longer than a name may be
  // Placed after the bad names and before two entries of the wrong type, so it shows that one bad
  // entry does not stop the rest.
  apps.push_back(app("fine.png"));
  apps.push_back({{"image", 5}});          // not a name at all
  apps.push_back("not an entry");
  servePicture("fine.png");
  serve({{"apps", apps}, {"ads", Json::array()}});
  mMoreAppsLoadServer::init();
  settle();
  EXPECT_EQ(images(stored(), "apps"), (std::vector<std::string>{"moreapps_fine.png"}));
  // The bad names must be dropped before a request is made, not merely refused when their files
  // are stored.
  EXPECT_EQ(asked(), (std::vector<std::string>{"GET " + kList, "GET " + kFolder + "fine.png"}));
  EXPECT_EQ(besideDocuments(), (std::vector<std::string>{"docs"}));
  std::vector<std::string> inside;
  // Goes into subfolders, since a name like "a/b.png" could otherwise hide a file in a new folder.
  for (auto& f : fs::recursive_directory_iterator(documents / "docs")) inside.push_back(f.path().filename().string());
  std::sort(inside.begin(), inside.end());
  EXPECT_EQ(inside, (std::vector<std::string>{"moreapps.txt", "moreapps_fine.png"}));
}

TEST_F(ListLoader, NoServerNameOfAnAppTakesTheStoredNameOfAnAdvertsPicture) {
  // "moreapps_" + "ads_a.png" is "moreapps_ads_" + "a.png": the app's name is left out, and the advert keeps
  // its own picture. Names that only look alike are kept.
  std::ifstream in(std::string(VENDARO_TEST_ASSETS) + "/module/mMoreApps/app_bravekite.png", std::ios::binary);
  const std::string appsPicture(std::istreambuf_iterator<char>(in), {});
  ASSERT_FALSE(appsPicture.empty());
  // If the two pictures were the same, the check that the advert kept its own would prove nothing.
  ASSERT_NE(appsPicture, picture());
  for (const char* name : {"ads_a.png", "ads_.png", "ads.png", "adsa.png", "x_ads_a.png"})
    servePicture(name, 200, appsPicture);
  servePicture("a.png");
  // "ads_.png" is left out too, although no advert uses its stored name: any app name beginning
  // with "ads_" falls among the adverts' names. "ads.png" and "adsa.png" lack the underscore
  // there, and "x_ads_a.png" has the letters further in, so they stay.
  serve({{"apps", {app("ads_a.png", "taker"), app("ads_.png", "taker2"), app("ads.png", "one"),
                   app("adsa.png", "two"), app("x_ads_a.png", "three")}},
         {"ads", {{{"image", "a.png"}, {"type", "link"}, {"link", "https://shop.example.org/"}}}}});
  mMoreAppsLoadServer::init();
  settle();
  Json list = stored();
  EXPECT_EQ(images(list, "apps"),
            (std::vector<std::string>{"moreapps_ads.png", "moreapps_adsa.png", "moreapps_x_ads_a.png"}));
  EXPECT_EQ(images(list, "ads"), (std::vector<std::string>{"moreapps_ads_a.png"}));
  EXPECT_EQ(engine::files::read("moreapps_ads_a.png"), picture()) << "the advert's own picture";
  // The name is refused before the download; fetching first would already have put the app's
  // picture in the advert's place.
  for (const std::string& seen : asked()) EXPECT_NE(seen, "GET " + kFolder + "ads_a.png");
  EXPECT_FALSE(inDocs("moreapps_ads_.png"));
}

TEST_F(ListLoader, AStoredListThatDoesNotDecodeIsReadAsEmptyAndAGoodReplyMakesItReadableAgain) {
  // Three kinds of damage: text that is no JSON, JSON that is no object, and an object whose lists
  // are no lists. readList() gives two empty arrays for each, so its callers need no checks of
  // their own.
  for (const char* text : {"{not json", "[1, 2]", R"({"apps": "x", "ads": 3})"}) {
    writeDocument("docs/moreapps.txt", text);
    Json list = mMoreAppsLoadServer::readList();
    EXPECT_TRUE(list["apps"].is_array() && list["apps"].empty()) << text;
    EXPECT_TRUE(list["ads"].is_array() && list["ads"].empty()) << text;
  }
  writeDocument("docs/moreapps.txt", "{not json");
  serve({{"apps", Json::array()}});
  mMoreAppsLoadServer::init();
  settle();
  // The reply had no "ads", and still both arrays are written, so the file is whole again.
  EXPECT_EQ(stored(), (Json{{"apps", Json::array()}, {"ads", Json::array()}}));
}

// ---------------------------------------------------------------- the order of the stored list

class ListLoaderOrder : public GameTest {
 protected:
  // The scripted client answers only when a test calls deliver(), so the test decides which
  // download finishes first. It is installed before any init(), as requests go to the client in
  // use.
  void SetUp() override {
    GameTest::SetUp();
    outreach::setServerAddress("https://apps.example.org");
    fake = &static_cast<engine::net::FakeHttpClient&>(
        engine::net::useHttpClient(std::make_unique<engine::net::FakeHttpClient>()));
  }
  std::string url(const std::string& path) { return "https://apps.example.org" + path; }
  // Borrowed: the net layer owns the client from the moment it is installed.
  engine::net::FakeHttpClient* fake = nullptr;
};

TEST_F(ListLoaderOrder, PresentPicturesComeFirstInReplyOrderThenTheRestAsTheirDownloadsFinish) {
  // writeDocument() takes the bare name in this fixture, while the loopback fixture above wants
  // "docs/" in front.
  for (const char* n : {"moreapps_a.png", "moreapps_c.png"}) writeDocument(n, picture());
  Json reply = {{"apps", {app("a.png"), app("b.png"), app("c.png"), app("d.png")}}, {"ads", Json::array()}};
  fake->route("GET", url(kList), {200, reply.dump()});
  for (const char* n : {"b.png", "d.png"}) fake->route("GET", url(kFolder + n), {200, picture()});
  mMoreAppsLoadServer::init();
  EXPECT_FALSE(readDocument("moreapps.txt")) << "nothing is written before the reply";
  ASSERT_TRUE(fake->deliver(url(kList)));
  // The list is written once with the present pictures, before any download is done, so a game
  // closed now would still have a usable list.
  EXPECT_EQ(images(*readDocument("moreapps.txt"), "apps"), (std::vector<std::string>{"moreapps_a.png", "moreapps_c.png"}))
      << "as soon as the reply has been handled";
  // d.png is finished before b.png, against the order of the reply, so the stored order a, c, d, b
  // can only come from the order of finishing.
  ASSERT_TRUE(fake->deliver(url(kFolder + "d.png")));
  ASSERT_TRUE(fake->deliver(url(kFolder + "b.png")));
  EXPECT_EQ(images(*readDocument("moreapps.txt"), "apps"),
            (std::vector<std::string>{"moreapps_a.png", "moreapps_c.png", "moreapps_d.png", "moreapps_b.png"}));
}

TEST_F(ListLoaderOrder, AllPicturesPresentMeansNoDownloadAndExactlyTheReplysEntriesInOrder) {
  for (const char* n : {"moreapps_x.png", "moreapps_y.png", "moreapps_ads_z.png"}) writeDocument(n, picture());
  writeDocument("moreapps.txt", Json{{"apps", {app("moreapps_old.png")}}, {"ads", Json::array()}}.dump());
  // The reply names y before x, so a list sorted by name or left in the order of the files would
  // not match.
  Json reply = {{"apps", {app("y.png", "why"), app("x.png", "ex")}}, {"ads", {app("z.png", "zed")}}};
  fake->route("GET", url(kList), {200, reply.dump()});
  mMoreAppsLoadServer::init();
  ASSERT_TRUE(fake->deliver(url(kList)));
  // Only the request for the list was sent; with nothing pending, the list written on its answer
  // is the final one.
  EXPECT_EQ(fake->sent().size(), 1u);
  EXPECT_EQ(fake->pending(), 0u);
  Json want = {{"apps", {app("moreapps_y.png", "why"), app("moreapps_x.png", "ex")}},
               {"ads", {app("moreapps_ads_z.png", "zed")}}};
  EXPECT_EQ(*readDocument("moreapps.txt"), want);
}

TEST_F(ListLoaderOrder, TwoEntriesOfOnePictureShareItsDownload) {
  // The entries differ only in their scheme. Two downloads of one name would write the same file
  // twice, so the second entry has to wait for the first one's download.
  Json reply = {{"apps", {app("same.png", "first"), app("same.png", "second")}}};
  fake->route("GET", url(kList), {200, reply.dump()});
  fake->route("GET", url(kFolder + "same.png"), {200, picture()});
  mMoreAppsLoadServer::init();
  ASSERT_TRUE(fake->deliver(url(kList)));
  EXPECT_EQ(fake->pending(), 1u) << "one download for both";
  fake->deliverAll();
  Json apps = (*readDocument("moreapps.txt"))["apps"];
  // Sharing the download must not merge the entries: both are stored, in the order of the reply.
  ASSERT_EQ(apps.size(), 2u);
  EXPECT_EQ(apps[0]["scheme"], "first");
  EXPECT_EQ(apps[1]["scheme"], "second");
}

TEST_F(ListLoaderOrder, TheListIsAskedOfTheServerInUseAndNothingElseIsSentUntilItAnswers) {
  // Changed after SetUp, so the address must be read when init() runs. Its closing slash must be
  // dropped, or the url would have two before "serverapis".
  outreach::setServerAddress("https://other.example.org/");
  mMoreAppsLoadServer::init();
  ASSERT_EQ(fake->sent().size(), 1u);
  EXPECT_EQ(fake->sent()[0].method, "GET");
  EXPECT_EQ(fake->sent()[0].url, "https://other.example.org" + kList);
}
