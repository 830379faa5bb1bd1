// A hostile maker's server against every outreach service, on loopback servers and temporary folders: one
// table of picture replies (pictures of each format at and past the caps, bombs of a few hundred bytes in
// every format the picture library knows, pictures that do not decode, error statuses, redirects to plain
// http, bodies cut short), each row with what must follow, for the other-apps list loader and the advert box;
// names that look like the loader's own temporary names; pictures planted in the documents folder, which the
// catalogue and the advert box draw; and replies to push registration. Whatever the server sends, nothing is
// written outside the documents folder, no stored file is touched but by its own rule, and no reply takes
// the memory of a bomb's pixels or more than a moment.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "class/script.hpp"
#include "engine/files.hpp"
#include "engine/resources.hpp"
#include "engine/scene_manager.hpp"
#include "engine/services/notifications.hpp"
#include "module/download.hpp"
#include "module/mAds/mAds.hpp"
#include "module/mMoreApps/mMoreApps.hpp"
#include "module/mMoreApps/mMoreAppsLoadServer.hpp"
#include "module/m_notifications.hpp"
#include "module/server.hpp"
#include "tests/support/loopback_fixture.hpp"
#include "tests/support/picture_files.hpp"

namespace fs = std::filesystem;
using engine::Json;
using picture_files::Format;

namespace {

// More than a picture of 2048 x 2048 (its pixels, and their one conversion), far less than any bomb's.
constexpr size_t kPictureMemory = 48u * 1024 * 1024;
// Bounds the whole loop of a test, from the first reply to the last check, and not each reply by
// itself.
constexpr auto kMoment = std::chrono::seconds(30);

// One reply and its outcome. A kept picture must be stored byte for byte as answer.body and be
// used; a refused one must leave no new file and no new entry.
struct PictureRow {
  std::string name;  // the server's name for it
  LoopbackServer::Answer answer;
  bool kept;
};

// The table: what the server answers for each picture, and whether the picture is kept.
std::vector<PictureRow> hostilePictures(const LoopbackServer& elsewhere) {
  using picture_files::bomb;
  using picture_files::picture;
  // Each refused row breaks one rule where it can, so that a missing check shows up by name:
  // missing.png and failing.png carry good pictures and fail by status alone, and short.png
  // announces 100000 bytes but sends a small picture. For the byte cap, at three bytes a pixel a
  // row of 512 is 1536 bytes: 682 rows make 1,047,552 and 683 make 1,049,088, on either side of
  // 1,048,576.
  std::vector<PictureRow> rows = {
      {"square.png", {200, picture(Format::png, 2048, 2048)}, true},  // the longest sides taken
      {"photo.jpg", {200, picture(Format::jpeg, 64, 32)}, true},
      {"anim.gif", {200, picture(Format::gif, 20, 10)}, true},
      {"bitmap.bmp", {200, picture(Format::bmp, 512, 682)}, true},  // just within the bytes
      {"wide.png", {200, picture(Format::png, 2049, 1)}, false},
      {"tall.png", {200, picture(Format::png, 1, 2049)}, false},
      {"wide.jpg", {200, picture(Format::jpeg, 2049, 8)}, false},
      {"heavy.bmp", {200, picture(Format::bmp, 512, 683)}, false},  // just past the bytes
      {"broken.png", {200, picture_files::brokenPng(64, 64)}, false},
      {"empty.png", {200, ""}, false},
      {"missing.png", {404, picture(Format::png, 8, 8)}, false},
      {"failing.png", {500, picture(Format::png, 8, 8)}, false},
      {"moved.png", {302, "", "Location: " + elsewhere.url("/p.png") + "\r\n"}, false},
      {"short.png", {200, picture(Format::png, 8, 8), "", 100000}, false},
  };
  // 20000 x 20000 is 400 million pixels, or 1.6 GB at four bytes each. The size must be refused
  // from the header, before the pixels are given memory, or the allocation watch of the tests goes
  // far over its limit.
  for (Format f : {Format::png, Format::jpeg, Format::gif, Format::bmp})
    rows.push_back({std::string("bomb.") + picture_files::extension(f), {200, bomb(f, 20000, 20000)}, false});
  // These are formats beyond the four above; the picture library could open them, so they must be
  // refused as well.
  for (auto& b : picture_files::otherFormatBombs()) rows.push_back({b.name, {200, b.bytes}, false});
  return rows;
}

// Adds to the loopback server a second one, reached only through redirects, and a file beside the
// documents folder. Tests finish with expectNothingOutside() to show that neither was touched.
class HostileServer : public LoopbackGameTest {
 protected:
  void SetUp() override {
    LoopbackGameTest::SetUp();
    // The redirect leads to a good picture, so a loader that followed it would keep the row and
    // fail the test, besides being seen here.
    elsewhere.answer("/p.png", {200, picture_files::picture(Format::png, 8, 8)});
    writeDocument("outside.txt", "MINE");
  }
  bool inDocs(const std::string& name) { return fs::exists(documents / "docs" / name); }
  // A missing file reads as "(none)", so a comparison fails with a readable message instead of
  // stopping the test.
  std::string docsFile(const std::string& name) { return engine::files::read(name).value_or("(none)"); }
  // Nothing but "docs" and the file planted beside it, as it was.
  void expectNothingOutside() {
    // The exact list is compared, so a new file beside "docs" fails as surely as a missing one;
    // the content is checked after it because an overwrite would leave the names the same.
    EXPECT_EQ(besideDocuments(), (std::vector<std::string>{"docs", "outside.txt"}));
    std::ifstream in(documents / "outside.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "MINE");
    EXPECT_TRUE(elsewhere.seen().empty()) << "a redirect reached plain http";
  }

  LoopbackServer elsewhere;
};

// The smallest entry the tests need. In a server's reply the image is the server's name; in a
// stored list it is the local name, with its "moreapps_" in front.
Json app(const std::string& image) { return {{"image", image}, {"scheme", "vendarotest"}}; }

}  // namespace

// ---------------------------------------------------------------- the list loader

TEST_F(HostileServer, TheListLoaderKeepsOrRefusesEachPictureByItsRuleAndTouchesNothingElse) {
  const std::string kFolder = mMoreAppsLoadServer::kPictureFolder;
  auto rows = hostilePictures(elsewhere);
  // Two entries whose stored files are no pictures: each is asked for again, and a refusal leaves it be.
  writeDocument("docs/moreapps_missing.png", "OLD");
  // These are the local names of the rows missing.png and bomb.png. One is refused by its status
  // and the other by its picture's size, so both ways of refusing are shown to leave old bytes
  // alone.
  writeDocument("docs/moreapps_bomb.png", "OLD");
  Json apps = Json::array();
  for (const PictureRow& r : rows) {
    apps.push_back(app(r.name));
    server.answer(kFolder + r.name, r.answer);
  }
  server.answer(mMoreAppsLoadServer::kListPath, {200, Json{{"apps", apps}, {"ads", Json::array()}}.dump()});
  // Started after the table is built, so the memory used for making the pictures does not count;
  // only what the loader does with them is measured.
  picture_files::AllocationWatch watch;
  auto start = std::chrono::steady_clock::now();
  mMoreAppsLoadServer::init();
  // init() only starts the request for the list; the checks are meaningful only once that and the
  // downloads it leads to are over.
  settle();
  EXPECT_LT(std::chrono::steady_clock::now() - start, kMoment);
  EXPECT_LT(watch.largest(), kPictureMemory);

  // Three views of the result: what the stored list names, what the table says is kept, and which
  // files may be in the documents folder. The last starts with the list itself and the two planted
  // files, which stay although their pictures are refused.
  std::set<std::string> listed, kept, expectedFiles{"moreapps.txt", "moreapps_missing.png", "moreapps_bomb.png"};
  Json list = readDocument("moreapps.txt").value_or(Json{{"apps", Json::array()}});
  for (const Json& e : list["apps"]) listed.insert(e["image"].get<std::string>());
  for (const PictureRow& r : rows) {
    SCOPED_TRACE(r.name);
    std::string local = "moreapps_" + r.name;
    // The two planted files exist and still must not be listed: a file under the right name is not
    // enough when it is no picture and its download was refused.
    EXPECT_EQ(listed.count(local), r.kept ? 1u : 0u);
    if (r.kept) {
      // The stored bytes are the reply's own, neither converted nor packed again.
      EXPECT_EQ(docsFile(local), r.answer.body);
      expectedFiles.insert(local);
      kept.insert(local);
    } else if (local == "moreapps_missing.png" || local == "moreapps_bomb.png") {
      EXPECT_EQ(docsFile(local), "OLD") << "a refused picture leaves the stored file as it was";
    } else {
      EXPECT_FALSE(inDocs(local));
    }
  }
  // The loop only looks up names from the table; this also catches an entry that belongs to no
  // row.
  EXPECT_EQ(listed, kept);
  std::vector<std::string> files = inDocuments();
  EXPECT_EQ(std::set<std::string>(files.begin(), files.end()), expectedFiles) << "no temporary file is left";
  expectNothingOutside();
}

TEST_F(HostileServer, NamesLikeTheLoadersOwnTemporaryNamesTouchNoOtherEntrysPicture) {
  const std::string kFolder = mMoreAppsLoadServer::kPictureFolder;
  // A loader that made its temporary name by adding an ending to the picture's name would, while
  // fetching a.png, write to moreapps_a.png.new, which is here the stored picture of another
  // entry. The other names do the same for other endings.
  const std::vector<std::string> names = {"a.png", "a.png.new", "a.png.new.part", "a.png.part", "a.png.tmp"};
  // The second entry's picture is there already; the others come now, each different.
  std::map<std::string, std::string> bytes;
  Json apps = Json::array();
  for (size_t i = 0; i < names.size(); ++i) {
    // The widths run from 3 to 7, so no two pictures have the same bytes and a swap between
    // entries cannot pass.
    bytes[names[i]] = picture_files::picture(Format::png, int(3 + i), 3);
    server.answer(kFolder + names[i], {200, bytes[names[i]]});
    apps.push_back(app(names[i]));
  }
  // This one is stored beforehand, so it is listed without a download. If the download of a.png
  // passed through this name, the picture would be overwritten or moved away, and nothing would
  // fetch it again.
  writeDocument("docs/moreapps_a.png.new", bytes["a.png.new"]);
  server.answer(mMoreAppsLoadServer::kListPath, {200, Json{{"apps", apps}}.dump()});
  mMoreAppsLoadServer::init();
  settle();
  std::set<std::string> listed;
  Json list = readDocument("moreapps.txt").value_or(Json{{"apps", Json::array()}});
  for (const Json& e : list["apps"]) listed.insert(e["image"].get<std::string>());
  std::set<std::string> expected{"moreapps.txt"};
  for (const std::string& n : names) {
    // Both are needed: an entry could be listed with another entry's bytes, or have its picture
    // stored and be left out of the list.
    EXPECT_EQ(docsFile("moreapps_" + n), bytes[n]) << n;
    EXPECT_EQ(listed.count("moreapps_" + n), 1u) << n << " is listed and its picture is there";
    expected.insert("moreapps_" + n);
  }
  std::vector<std::string> files = inDocuments();
  EXPECT_EQ(std::set<std::string>(files.begin(), files.end()), expected);
  for (const auto& s : server.seen()) EXPECT_NE(s.path, kFolder + "a.png.new") << "a stored picture is not fetched";
  expectNothingOutside();
}

TEST_F(HostileServer, TheListReplyIsTakenUpToItsCapAndAStoredLinkIsFetchedOverNotFollowed) {
  writeDocument("elsewhere.png", "NOT A PICTURE OF OURS");
  // The link has the local name of the entry linked.png and leads out of the documents folder.
  // Writing through it would change elsewhere.png; the download must replace the link itself with
  // a plain file.
  fs::create_symlink(documents / "elsewhere.png", documents / "docs" / "moreapps_linked.png");
  std::string picture = picture_files::picture(Format::png, 8, 8);
  server.answer(mMoreAppsLoadServer::kPictureFolder + std::string("linked.png"), {200, picture});
  // A reply of exactly the cap, padded with blanks, then one a byte longer.
  std::string reply = Json{{"apps", {app("linked.png")}}}.dump();
  // Blanks after a JSON value do not change its meaning, so the two replies differ in length only,
  // and the length alone decides.
  reply += std::string(outreach::kMaxReplyBytes - reply.size(), ' ');
  server.answer(mMoreAppsLoadServer::kListPath, {200, reply});
  mMoreAppsLoadServer::init();
  settle();
  Json list = readDocument("moreapps.txt").value_or(Json());
  ASSERT_EQ(list["apps"].size(), 1u) << "a reply as long as the cap is taken";
  EXPECT_FALSE(fs::is_symlink(documents / "docs" / "moreapps_linked.png")) << "the link was fetched over";
  EXPECT_EQ(docsFile("moreapps_linked.png"), picture);
  std::ifstream in(documents / "elsewhere.png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "NOT A PICTURE OF OURS");

  server.answer(mMoreAppsLoadServer::kListPath, {200, reply + " "});
  // The accepted list is replaced by a text of the test's own, so a refusal shows as exactly this
  // text. Had the longer reply been taken, linked.png would be listed again.
  writeDocument("docs/moreapps.txt", "{\"apps\": [], \"mine\": 1}");
  mMoreAppsLoadServer::init();
  settle();
  EXPECT_EQ(docsFile("moreapps.txt"), "{\"apps\": [], \"mine\": 1}") << "a byte longer is refused";
}

// ---------------------------------------------------------------- the advert box

TEST_F(HostileServer, TheAdvertBoxKeepsOrRefusesEachPictureByItsRuleAndTouchesNothingElse) {
  const std::string kFolder = mAds::kPictureFolder;
  auto rows = hostilePictures(elsewhere);
  // A good picture, so that after a refusal the box has a complete older advert to fall back on.
  std::string old = picture_files::picture(Format::png, 30, 20);
  picture_files::AllocationWatch watch;
  auto start = std::chrono::steady_clock::now();
  std::set<std::string> expectedFiles{"ads.txt", "ads_old.png"};
  // Raised before each reply, so the first row is offered as version 2 against the stored 1. Every
  // row is therefore a newer advert, and only its picture can decide.
  double version = 1;
  for (const PictureRow& r : rows) {
    SCOPED_TRACE(r.name);
    // The stored advert is written anew for each row, because a row that was kept has replaced
    // ads.txt and the next one must not start from it.
    writeDocument("docs/ads_old.png", old);
    writeDocument("docs/ads.txt", Json{{"version", 1}, {"image", "old.png"}, {"content", "the old one"},
                                       {"type", "image"}, {"showAds", true}, {"loadSuccesful", true}}
                                      .dump());
    // Kept as text, so that a refusal must leave the very bytes of the file, not only the same
    // values.
    const std::string before = docsFile("ads.txt");
    version += 1;
    server.answer(mAds::kUpdatePath,
                  {200, Json{{"version", version}, {"image", r.name}, {"content", "new"}, {"type", "image"}}.dump()});
    server.answer(kFolder + r.name, r.answer);
    auto box = mAds::init();
    rt->stage().add(box);
    settle();
    // Called after the update has finished, so the box shows the outcome: the new advert if its
    // picture was kept, the old one if not.
    box->showAds();
    std::string local = "ads_" + r.name;
    if (r.kept) {
      // The advert keeps the server's name for its picture, while the file has "ads_" in front;
      // the list loader, in contrast, stores the local name in its entries.
      Json stored = readDocument("ads.txt").value_or(Json());
      EXPECT_EQ(stored["image"], r.name);
      EXPECT_EQ(stored["loadSuccesful"], true);
      EXPECT_EQ(docsFile(local), r.answer.body);
      EXPECT_EQ(box->content->text(), "new");
      EXPECT_TRUE(box->view->image) << "the new picture is shown";
      expectedFiles.insert(local);
    } else {
      EXPECT_EQ(docsFile("ads.txt"), before);
      EXPECT_FALSE(inDocs(local));
      EXPECT_EQ(box->content->text(), "the old one");
    }
    // Taken off the stage before the next row, so that each pass has one box and reads no text
    // left by another.
    box->remove();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, kMoment);
  EXPECT_LT(watch.largest(), kPictureMemory);
  std::vector<std::string> files = inDocuments();
  EXPECT_EQ(std::set<std::string>(files.begin(), files.end()), expectedFiles) << "no temporary file is left";
  expectNothingOutside();
}

// ---------------------------------------------------------------- pictures already stored

namespace {

// Pictures planted in the documents folder that break a rule of the downloads: none may be drawn.
std::vector<std::pair<std::string, std::string>> plantedPictures() {
  // These files are written straight to the folder, so no download check has seen them and the
  // check must be made again when drawing. At four bytes a pixel, 4000 x 4000 is 64,000,000 bytes,
  // over kPictureMemory (50,331,648), so decoding it would show in the watch. 3000 x 3000 is
  // 36,000,000 and would show only by being drawn.
  std::vector<std::pair<std::string, std::string>> out = {
      {"wide.png", picture_files::picture(Format::png, 2049, 1)},
      {"large.png", picture_files::bomb(Format::png, 4000, 4000)},  // under the engine's own cap
      {"large.jpg", picture_files::bomb(Format::jpeg, 3000, 3000)},
      {"heavy.bmp", picture_files::picture(Format::bmp, 512, 683)},
      {"broken.png", picture_files::brokenPng(64, 64)},
  };
  for (Format f : {Format::png, Format::jpeg, Format::gif, Format::bmp})
    out.push_back({std::string("bomb.") + picture_files::extension(f), picture_files::bomb(f, 20000, 20000)});
  for (auto& b : picture_files::otherFormatBombs()) out.push_back({b.name, b.bytes});
  return out;
}

}  // namespace

TEST_F(HostileServer, TheCatalogueDrawsNoStoredPictureThatBreaksADownloadRule) {
  engine::setResourceDir(VENDARO_TEST_ASSETS);
  auto& sm = engine::scenes();
  sm.registerScene<mMoreApps::MoreAppsScene>(mMoreApps::kSceneName);
  sm.registerScene("scene.title", [] { return std::make_unique<engine::Scene>(); });
  // The good picture is the control: without it, a catalogue that drew no stored pictures at all
  // would pass.
  Json apps = Json::array({app("moreapps_good.png")}), ads = Json::array();
  writeDocument("docs/moreapps_good.png", picture_files::picture(Format::png, 205, 100));
  // Each picture is stored under an app's name and an advert's name, as the two lists lead to
  // different kinds of tile.
  for (auto& [name, bytes] : plantedPictures()) {
    writeDocument("docs/moreapps_" + name, bytes);
    writeDocument("docs/moreapps_ads_" + name, bytes);
    apps.push_back(app("moreapps_" + name));
    ads.push_back(app("moreapps_ads_" + name));
  }
  // A link to a good picture outside the documents folder is no stored picture either.
  writeDocument("elsewhere.png", picture_files::picture(Format::png, 205, 100));
  // The target would pass as a picture, so being a link is the only ground for leaving it out.
  fs::create_symlink(documents / "elsewhere.png", documents / "docs" / "moreapps_link.png");
  apps.push_back(app("moreapps_link.png"));
  writeDocument("docs/moreapps.txt", Json{{"apps", apps}, {"ads", ads}}.dump());
  // Started before the scene is entered, since the scene decides there which pictures to load.
  picture_files::AllocationWatch watch;
  sm.gotoScene("scene.title");
  sm.gotoScene(mMoreApps::kSceneName);
  auto* scene = dynamic_cast<mMoreApps::MoreAppsScene*>(sm.currentScene());
  ASSERT_TRUE(scene);
  std::vector<std::string> downloaded;
  // Tiles of other sources are passed over; only the two kinds that come from the stored list can
  // show a downloaded picture.
  for (const auto& t : scene->tiles())
    if (t.source == mMoreApps::Source::serverApp || t.source == mMoreApps::Source::advert)
      downloaded.push_back(t.tile->defaultPicture()->path());
  EXPECT_EQ(downloaded, std::vector<std::string>{"moreapps_good.png"});
  EXPECT_LT(watch.largest(), kPictureMemory);
}

TEST_F(HostileServer, TheAdvertBoxDrawsNoStoredPictureThatBreaksADownloadRule) {
  picture_files::AllocationWatch watch;
  for (auto& [name, bytes] : plantedPictures()) {
    SCOPED_TRACE(name);
    writeDocument("docs/ads_" + name, bytes);
    writeDocument("docs/ads.txt", Json{{"version", 3}, {"image", name}, {"content", "planted"}, {"type", "image"},
                                       {"showAds", true}, {"loadSuccesful", true}}
                                      .dump());
    // The server offers the version already stored, 3, so nothing new is fetched and the box has
    // only the planted advert to work with.
    server.answer(mAds::kUpdatePath, {200, Json{{"version", 3}}.dump()});
    auto box = mAds::init();
    rt->stage().add(box);
    settle();
    EXPECT_FALSE(box->view->image);
    box->showAds();
    // The advert's text and flags are in order, yet without a picture the box stays hidden rather
    // than showing the text alone.
    EXPECT_FALSE(box->visible);
    box->remove();
  }
  EXPECT_LT(watch.largest(), kPictureMemory);
}

// ---------------------------------------------------------------- push registration

namespace {

// Runs the same fixture as an Android device, for the registration requests.
class HostilePushServer : public HostileServer {
 protected:
  std::string platform() override { return "Android"; }
};

}  // namespace

TEST_F(HostilePushServer, NoReplyToARegistrationIsStoredRetriedOrFollowedElsewhere) {
  struct Case {
    const char* what;
    LoopbackServer::Answer answer;
  };
  // The 307 matters most: a client that follows one sends the same method and body again, so the
  // token would go to the plain http server. The check that elsewhere saw nothing covers that. The
  // others try an error, a very long body, a broken connection and a picture where only a short
  // answer is expected.
  const Case cases[] = {
      {"ok", {200, "ok"}},
      {"an error status", {500, "<html>oops</html>"}},
      {"a redirect to plain http", {307, "", "Location: " + elsewhere.url("/steal") + "\r\n"}},
      {"a reply longer than any", {200, std::string(9 * 1024 * 1024, 'x')}},
      {"a reply cut short", {200, "ok", "", 5000}},
      {"a picture bomb", {200, picture_files::bomb(Format::png, 20000, 20000)}},
  };
  // Done once before the first token, so that the handler is in place when a registration is
  // injected.
  m_notifications::load();
  auto start = std::chrono::steady_clock::now();
  int token = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.answer(m_notifications::kRegistrationPath, c.answer);
    size_t before = server.seen().size();
    // Each case has a new token, tok1 to tok6, so none can be passed over as one already sent.
    engine::services::notifications().inject({"remoteRegistration", "tok" + std::to_string(++token), 0});
    rt->advance(1000);
    settle();
    // A further minute of game time, in which a second attempt on a timer would show up in the
    // count below.
    rt->advance(60000);
    settle();
    EXPECT_EQ(server.seen().size(), before + 1) << "one request, never again";
    EXPECT_EQ(server.seen().back().method, "POST");
    EXPECT_FALSE(script.params.showAlert);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, kMoment);
  EXPECT_EQ(inDocuments(), std::vector<std::string>{}) << "nothing is stored";
  expectNothingOutside();
  // All the tokens begin with "tok", so this one search finds any of them in the log.
  for (const auto& line : logLines()) EXPECT_EQ(line.find("tok"), std::string::npos) << line;
}
