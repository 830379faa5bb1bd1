// The other-apps catalogue on the generated pictures: its pages' scroll widths and tile slots, the adverts in
// the first slots, the education page in row order, the tabs, what a tap on a tile opens on each platform,
// the footer's links, the back button, and the downloaded entries it leaves out.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "class/init.hpp"
#include "engine/device.hpp"
#include "engine/files.hpp"
#include "engine/headless/driver.hpp"
#include "engine/resources.hpp"
#include "engine/scene_manager.hpp"
#include "engine/services/store.hpp"
#include "engine/shapes.hpp"
#include "module/mMoreApps/mMoreApps.hpp"
#include "module/mMoreApps/settings.hpp"
#include "tests/support/game_fixture.hpp"

using engine::Json;
using mMoreApps::MoreAppsScene;
using mMoreApps::Source;

namespace {

// Reads the whole PNG as raw bytes, so binary mode matters: a text-mode stream could alter them on
// some platforms. A file that can't be opened gives an empty string. The same bytes serve as the
// picture of every downloaded entry.
std::string picture() {
  std::ifstream in(std::string(VENDARO_TEST_ASSETS) + "/module/mMoreApps/new.png", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Builds one list entry with the store ids fixed and the Android package derived from the scheme,
// so "adone" gives "invalid.test.adone". Tests add "type" and "link" afterwards where an advert
// needs them.
Json entry(const std::string& image, const std::string& scheme) {
  return {{"image", image}, {"scheme", scheme}, {"iOSAppId", "42"}, {"nookAppEAN", "978"},
          {"androidAppPackageName", "invalid.test." + scheme}};
}

// Each test prepares documents and the platform name, opens the catalogue, then taps through the
// headless driver and reads what the fake store and the URL opener recorded. Some tests run
// TearDown and SetUp again themselves, so SetUp has to reset all the state kept here.
class OtherAppsCatalogue : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::files::setFolder(engine::files::Base::resources, VENDARO_TEST_ASSETS);
    engine::setResourceDir(VENDARO_TEST_ASSETS);
    // Starts the record of resource uses afresh, so that the check in TearDown reports on this run
    // alone.
    engine::clearResourceUses();
    // The cast relies on useAppStore returning the fake just handed to it. The store is owned
    // elsewhere; this pointer is renewed by each SetUp.
    store = &static_cast<engine::services::FakeAppStore&>(
        engine::services::useAppStore(std::make_unique<engine::services::FakeAppStore>()));
    opened.clear();
    opens = true;
    // The address is recorded before the result is returned, so a refused attempt is listed too.
    // The flag is read at the time of the call, which lets a test change it after the scene is
    // open.
    engine::device::setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return opens;
    });
    auto& sm = engine::scenes();
    sm.registerScene<MoreAppsScene>(mMoreApps::kSceneName);
    // Plain empty scenes are enough here: they only give the catalogue somewhere to come from and
    // go back to.
    sm.registerScene("scene.title", [] { return std::make_unique<engine::Scene>(); });
    sm.registerScene("scene.publisher", [] { return std::make_unique<engine::Scene>(); });
  }
  void TearDown() override {
    // Every picture of the catalogue is one of the generated tree.
    for (const auto& use : engine::resourceUses())
      if (!use.found) ADD_FAILURE() << "missing asset: " << use.path;
    // The base class goes last, after the resource record has been read.
    GameTest::TearDown();
  }
  // Writes the downloaded list (and a picture for each entry) before the catalogue opens.
  void download(const Json& ads, const Json& apps) {
    // Entries that are not objects or have no image are skipped, so a list may hold malformed
    // ones. The pictures have to be there before the catalogue opens, as an entry without its
    // picture gets no tile.
    for (const Json* list : {&ads, &apps})
      for (const Json& e : *list)
        if (e.is_object() && e.contains("image")) writeDocument(e["image"].get<std::string>(), picture());
    writeDocument("moreapps.txt", Json{{"apps", apps}, {"ads", ads}}.dump());
  }
  // Goes through another scene first, so the catalogue has one to return to. The reference is good
  // only while that scene lives: a TearDown or leaving the catalogue ends it.
  MoreAppsScene& open(const std::string& from = "scene.title") {
    engine::scenes().gotoScene(from);
    engine::scenes().gotoScene(mMoreApps::kSceneName);
    auto* s = dynamic_cast<MoreAppsScene*>(engine::scenes().currentScene());
    EXPECT_TRUE(s);
    return *s;
  }
  static double scrollWidth(const engine::ScrollView& page) {
    // Measures the first child of the content, which spans the scrollable area, and not the view's
    // own frame. The const_cast is there to reach content() from a const page.
    auto extent = const_cast<engine::ScrollView&>(page).content().child(0);
    return extent->width();
  }
  // The slots of the tiles of a source, in tile order.
  static std::vector<int> slots(const MoreAppsScene& s, Source source) {
    std::vector<int> out;
    for (const auto& t : s.tiles())
      if (t.source == source) out.push_back(t.slot);
    return out;
  }
  static std::vector<engine::Point> places(const MoreAppsScene& s) {
    std::vector<engine::Point> out;
    // Positions are copied in tile order, so two results can be compared after the tiles have
    // moved or the scene is gone.
    for (const auto& t : s.tiles()) out.push_back({t.tile->x, t.tile->y});
    return out;
  }
  // Scrolls the tile's page to bring it into the frame, then taps it.
  void tapTile(const mMoreApps::AppTile& t) {
    // An ASSERT here leaves only this helper, not the calling test. The tile's tab must be
    // selected first, as a tile on a hidden page fails this check.
    ASSERT_TRUE(t.tile->effectivelyVisible());
    // A tile's parent is the page's content, and the content's parent is the scroll view.
    auto* page = dynamic_cast<engine::ScrollView*>(t.tile->parent()->parent());
    ASSERT_TRUE(page);
    // Scrolling left is negative. A tile at x 574 asks for -464, which puts it where a
    // first-column tile (x 110) stands with the page unscrolled.
    page->scrollTo(110 - t.tile->x, 0);
    engine::headless::tapObject(*t.tile->defaultPicture());
  }
  const mMoreApps::AppTile& first(const MoreAppsScene& s, Source source) {
    for (const auto& t : s.tiles())
      if (t.source == source) return t;
    // A reference needs a tile to refer to, so an absent source ends the test with an exception.
    throw std::runtime_error("no tile of that source");
  }

  engine::services::FakeAppStore* store = nullptr;
  std::vector<std::string> opened;
  bool opens = true;
};

}  // namespace

TEST_F(OtherAppsCatalogue, WithNothingDownloadedItShows24TilesAndEachPageScrollsOverItsColumns) {
  auto& s = open();
  EXPECT_EQ(s.tiles().size(), 24u);
  // Columns are 232 px wide and hold three tiles, and a part-filled column counts whole: 24 tiles
  // make 8 columns (1856), 14 make 5 (1160), 8 make 3 (696) and the last 2 make 1 (232).
  EXPECT_EQ(scrollWidth(*s.page(MoreAppsScene::viewApps)), 1856);
  EXPECT_EQ(scrollWidth(*s.page(MoreAppsScene::viewEdu)), 1160);
  EXPECT_EQ(scrollWidth(*s.page(MoreAppsScene::viewStory)), 696);
  EXPECT_EQ(scrollWidth(*s.page(MoreAppsScene::viewOther)), 232);
  EXPECT_EQ(s.page(MoreAppsScene::viewApps)->frameOnStage(), (engine::Bounds{110, 5, 800, 475}));
  // Every slot of the all page is taken once, and each tile stands where its slot lies.
  std::set<int> taken;
  for (const auto& t : s.tiles()) {
    taken.insert(t.slot);
    EXPECT_EQ((engine::Point{t.tile->x, t.tile->y}), mMoreApps::slotPosition(t.slot));
    EXPECT_EQ(t.tile->parent(), &s.page(MoreAppsScene::viewApps)->content());
  }
  EXPECT_EQ(taken.size(), 24u);
  // With slots counted from 1, 24 different numbers whose largest is 24 leave no gap.
  EXPECT_EQ(*taken.rbegin(), 24);
  EXPECT_EQ(mMoreApps::slotPosition(1), (engine::Point{110, 70}));
  // Slots run down a column before moving right, 130 px apart: slot 6 is the third row of the
  // second column, so x is 110 + 232 and y is 70 + 2 * 130.
  EXPECT_EQ(mMoreApps::slotPosition(6), (engine::Point{342, 330}));
  EXPECT_TRUE(s.page(MoreAppsScene::viewApps)->visible);
  EXPECT_FALSE(s.page(MoreAppsScene::viewEdu)->visible);
  // Education tiles are drawn 205 x 100; stories at their pictures' own size; every tile framed at 219 x 114.
  const auto& edu = first(s, Source::education);
  EXPECT_EQ(edu.tile->defaultPicture()->width(), 205);
  EXPECT_EQ(edu.tile->defaultPicture()->height(), 100);
  EXPECT_TRUE(first(s, Source::story).tile->defaultPicture()->loaded());
  // The frame stands 7 px beyond the picture on each side: 205 + 14 by 100 + 14.
  EXPECT_EQ(edu.bg->width(), 219);
  EXPECT_EQ(edu.bg->height(), 114);
}

TEST_F(OtherAppsCatalogue, AdvertsTakeTheFirstSlotsInListOrderEveryTimeTheAllTabIsChosen) {
  download({entry("moreapps_ads_1.png", "adone"), entry("moreapps_ads_2.png", "adtwo"),
            entry("moreapps_ads_3.png", "adthree")},
           Json::array({entry("moreapps_app.png", "server")}));
  auto& s = open();
  // Three adverts and one server app join the 24 built-in tiles. 28 tiles need ten columns, the
  // last holding a single tile.
  ASSERT_EQ(s.tiles().size(), 28u);
  EXPECT_EQ(scrollWidth(*s.page(MoreAppsScene::viewApps)), 10 * 232);
  std::vector<std::vector<engine::Point>> layouts;
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(slots(s, Source::advert), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(first(s, Source::advert).tile->y, 70);
    layouts.push_back(places(s));
    // The detour through another tab is needed, because tapping the tab already selected lays
    // nothing out again. The first layout recorded is the one made on opening, the next two come
    // from returning.
    engine::headless::tapObject(*s.tabButton(MoreAppsScene::viewStory));
    engine::headless::tapObject(*s.tabButton(MoreAppsScene::viewApps));
  }
  EXPECT_NE(layouts[0], layouts[1]) << "the other tiles change places";
  EXPECT_NE(layouts[1], layouts[2]);
}

TEST_F(OtherAppsCatalogue, TheEducationPageShowsItsRowsInRowOrderAndTakesThemOffTheAllPage) {
  auto& s = open();
  engine::headless::tapObject(*s.tabButton(MoreAppsScene::viewEdu));
  EXPECT_EQ(s.selectedTab(), MoreAppsScene::viewEdu);
  std::vector<int> want;
  for (int k = 1; k <= 14; ++k) want.push_back(k);
  // The slots are read in tile order, so this checks that the nth education tile has slot n, not
  // just that slots 1 to 14 are in use.
  EXPECT_EQ(slots(s, Source::education), want);
  for (const auto& t : s.tiles()) {
    bool edu = t.source == Source::education;
    // Choosing the tab moves the education tiles to another parent, while all others stay on the
    // first page.
    EXPECT_EQ(t.tile->parent(), &(edu ? s.page(MoreAppsScene::viewEdu) : s.page(MoreAppsScene::viewApps))->content());
    if (edu) {
      EXPECT_EQ((engine::Point{t.tile->x, t.tile->y}), mMoreApps::slotPosition(t.i));
    }
  }
  for (auto p : {MoreAppsScene::viewApps, MoreAppsScene::viewEdu, MoreAppsScene::viewStory, MoreAppsScene::viewOther}) {
    EXPECT_EQ(s.page(p)->visible, p == MoreAppsScene::viewEdu);
    EXPECT_EQ(s.tabSelected(p), p == MoreAppsScene::viewEdu);
  }
  // The story page: its eight tiles in a permutation of its eight slots.
  engine::headless::tapObject(*s.tabButton(MoreAppsScene::viewStory));
  auto story = slots(s, Source::story);
  // The order of the stories is drawn at random, so only the set of slots can be compared.
  std::sort(story.begin(), story.end());
  EXPECT_EQ(story, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(OtherAppsCatalogue, ChoosingTheSelectedTabAgainChangesNothing) {
  auto& s = open();
  auto before = places(s);
  engine::headless::tapObject(*s.tabButton(MoreAppsScene::viewApps));
  EXPECT_EQ(places(s), before);
  EXPECT_EQ(s.selectedTab(), MoreAppsScene::viewApps);
  // Drawing one number here shows how far the generator has advanced: any draw made by the second
  // tap would shift it.
  uint32_t next = engine::rng().next();
  // The same as a fresh draw would give had nothing been drawn: redo it from the start and compare.
  TearDown();
  SetUp();
  auto& again = open();
  EXPECT_EQ(places(again), before);
  EXPECT_EQ(engine::rng().next(), next) << "the second release drew nothing";
}

TEST_F(OtherAppsCatalogue, ALinkAdvertOpensItsWebAddressOnlyAndOtherAdvertsOpenTheirKind) {
  // The empty scheme leaves the link as the one thing this advert can open.
  Json link = entry("moreapps_ads_link.png", "");
  link["type"] = "link";
  link["link"] = "https://shop.example.org/spring";
  Json script = entry("moreapps_ads_script.png", "");
  script["type"] = "link";
  script["link"] = "javascript:alert(1)";
  Json banner = entry("moreapps_ads_banner.png", "bannerapp");
  banner["type"] = "banner";
  Json appAd = entry("moreapps_ads_app.png", "advertised");
  appAd["type"] = "app";
  download({link, script, banner, appAd}, Json::array());
  INIT.platformName = "iPhone OS";
  auto& s = open();
  ASSERT_EQ(slots(s, Source::advert), (std::vector<int>{1, 2, 3, 4}));
  // Indexing works because the adverts come first among the tiles, in list order. Index 0 is the
  // link, 1 the script, 2 the banner and 3 the app.
  tapTile(s.tiles()[0]);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://shop.example.org/spring"}));
  tapTile(s.tiles()[1]);
  tapTile(s.tiles()[2]);
  // The count stays at the one address opened before: the script fails on its link's scheme, and
  // the banner opens nothing although it has an app scheme.
  EXPECT_EQ(opened.size(), 1u) << "a script or an advert of another kind opens nothing";
  EXPECT_TRUE(store->popups.empty());
  tapTile(s.tiles()[3]);
  EXPECT_EQ(opened.back(), "advertised://");
  // Only the app advert carries the new badge, 73 px right of and 45 px above the tile's centre.
  ASSERT_TRUE(s.tiles()[3].newapp);
  EXPECT_EQ(s.tiles()[3].newapp->x, 73);
  EXPECT_EQ(s.tiles()[3].newapp->y, -45);
  EXPECT_FALSE(s.tiles()[0].newapp);
}

TEST_F(OtherAppsCatalogue, AnAppOpensByItsSchemeOrTheStoresPopUpAsThePlatformAllows) {
  struct Case {
    const char* platform;
    bool installed, schemeOpens;
    std::vector<std::string> urls;
    bool popup;
  };
  // On iPhone OS the scheme is tried whether or not the app is known to be installed, and the
  // pop-up follows a failure. On Android an app that isn't installed goes straight to the pop-up
  // with no address tried. The last two platforms do nothing on a tap.
  const Case cases[] = {
      {"iPhone OS", false, true, {"vendarocountingfair://"}, false},
      {"iPhone OS", false, false, {"vendarocountingfair://"}, true},
      {"Android", true, true, {"vendarocountingfair://"}, false},
      {"Android", true, false, {"vendarocountingfair://"}, true},
      {"Android", false, true, {}, true},
      {"WinPhone", true, true, {}, false},
      {"Linux", true, true, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + (c.installed ? " installed" : "") + (c.schemeOpens ? " opens" : ""));
    // The framework has already run SetUp once, so each case closes that run and starts its own.
    // The framework's final TearDown then closes the last one.
    TearDown();
    SetUp();
    INIT.platformName = c.platform;
    // The flag and the installed set must be filled after SetUp, which resets the flag to true and
    // puts in a new store.
    opens = c.schemeOpens;
    if (c.installed) store->installed.insert("invalid.vendaromaker.countingfair");
    auto& s = open();
    engine::headless::tapObject(*s.tabButton(MoreAppsScene::viewEdu));
    tapTile(first(s, Source::education));
    EXPECT_EQ(opened, c.urls);
    // An ASSERT, as the lines below read the first pop-up.
    ASSERT_EQ(store->popups.size(), c.popup ? 1u : 0u);
    if (c.popup) {
      const auto& ids = store->popups[0];
      EXPECT_EQ(ids.iOSAppId, "1000000101");
      EXPECT_EQ(ids.nookAppEAN, "");
      EXPECT_EQ(ids.androidAppPackageName, "invalid.vendaromaker.countingfair");
      EXPECT_EQ(ids.supportedAndroidStores, (std::vector<std::string>{"google", "samsung", "amazon", "nook"}));
    }
  }
}

TEST_F(OtherAppsCatalogue, AServerSchemeThatIsNotAnAppsOwnIsNeverOpenedAndTheStoreStandsIn) {
  download(Json::array(), Json::array({entry("moreapps_a.png", "javascript"), entry("moreapps_b.png", "file")}));
  INIT.platformName = "iPhone OS";
  auto& s = open();
  for (const auto& t : s.tiles())
    if (t.source == Source::serverApp) tapTile(t);
  // The opener would have accepted anything here, so the empty list shows the schemes were turned
  // down before reaching it. Each of the two taps gives one pop-up instead.
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(store->popups.size(), 2u);
}

TEST_F(OtherAppsCatalogue, ADragThatScrollsThePageOpensNothing) {
  INIT.platformName = "iPhone OS";
  auto& s = open();
  auto page = s.page(MoreAppsScene::viewApps);
  // From the middle of the tile in slot 5 (stage (452, 205)) 200 px to the left.
  engine::headless::drag({{452, 205}, {440, 205}, {252, 205}});
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(page->scrollPosition().x, -200);
  // One column to the right of the dragged tile in its new place: stage x 484 is the tile in slot
  // 8, at page x 574, less the 200 px scrolled, plus the frame's 110.
  engine::headless::tap(452 - 200 + 232, 205);
  EXPECT_EQ(opened.size(), 1u) << "a tap still opens";
}

TEST_F(OtherAppsCatalogue, DownloadedEntriesWithoutAUsablePictureOrWithAForeignNameAreLeftOut) {
  download(Json::array(), Json::array({entry("moreapps_ok.png", "ok")}));
  // Starts from the list with one good entry and adds the bad ones by hand, since download() would
  // also write a picture for each of them.
  Json list = *readDocument("moreapps.txt");
  list["apps"].push_back(entry("moreapps_missing.png", "missing"));  // its picture never arrived
  list["apps"].push_back(entry("../moreapps_x.png", "climber"));
  list["apps"].push_back(entry("data.txt", "progress"));               // not a picture of the loader's
  list["apps"].push_back("not an entry");
  // An app stored under an advert's picture name (an older list) does not show that picture.
  list["apps"].push_back(entry("moreapps_ads_ok.png", "taker"));
  // Both files exist, so these two entries can only be left out because of their names, not for
  // want of a file.
  writeDocument("moreapps_ads_ok.png", picture());
  writeDocument("data.txt", "{}");
  writeDocument("moreapps.txt", list.dump());
  auto& s = open();
  // The 24 built-in tiles and the single good entry. The 25th tile opens a ninth column.
  ASSERT_EQ(s.tiles().size(), 25u);
  EXPECT_EQ(s.tiles()[0].source, Source::serverApp);
  EXPECT_EQ(s.tiles()[0].i, 1);
  EXPECT_EQ(scrollWidth(*s.page(MoreAppsScene::viewApps)), 9 * 232);
}

TEST_F(OtherAppsCatalogue, AFileThatDoesNotDecodeGivesTheBuiltInAppsOnly) {
  // The JSON breaks off inside the array. The catalogue still opens, just as if nothing had been
  // downloaded.
  writeDocument("moreapps.txt", "{\"apps\": [");
  EXPECT_EQ(open().tiles().size(), 24u);
}

TEST_F(OtherAppsCatalogue, TheFooterLeadsToTheMakersPagesThroughTheirAppsWhereThePlatformHasThem) {
  auto& s = open();
  const auto& links = s.footerButtons();
  ASSERT_EQ(links.size(), 5u);
  const double xs[] = {520, 580, 640, 700, 760};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(links[i]->x, xs[i]);
    EXPECT_EQ(links[i]->y, 445);
  }
  EXPECT_EQ(s.footerText()->text(), "For more information please visit us at");
  // The text ends at 480, 40 px before the first button's x, so a longer text would grow to the
  // left.
  EXPECT_EQ(s.footerText()->screenBounds().xMax, 480);
  for (const auto& b : links) engine::headless::tapObject(*b);
  // The buttons' order is also the order of these addresses, which the indexes 1 and 4 below
  // depend on. No platform is set up to here, and the fixture's own leads to the web pages.
  EXPECT_EQ(opened, (std::vector<std::string>{std::string(mMoreApps::kWebSite), std::string(mMoreApps::kFacebookPage),
                                              std::string(mMoreApps::kGooglePlusPage),
                                              std::string(mMoreApps::kYouTubeChannel),
                                              std::string(mMoreApps::kTwitterPage)}));
  // On a phone the account opens in the service's app; when that fails, its page in the browser.
  INIT.platformName = "Android";
  opened.clear();
  engine::headless::tapObject(*links[1]);
  EXPECT_EQ(opened, (std::vector<std::string>{std::string(mMoreApps::kFacebookApp)}));
  opens = false;
  opened.clear();
  engine::headless::tapObject(*links[4]);
  // Both attempts are listed because the opener records an address even when it refuses it.
  EXPECT_EQ(opened,
            (std::vector<std::string>{std::string(mMoreApps::kTwitterApp), std::string(mMoreApps::kTwitterPage)}));
}

TEST_F(OtherAppsCatalogue, BackReturnsToTheSceneThatOpenedItAndEveryVisitIsBuiltAnew) {
  auto& s = open("scene.title");
  EXPECT_EQ(s.backButton()->width(), 55);
  EXPECT_EQ((engine::Point{s.backButton()->x, s.backButton()->y}), (engine::Point{45, 445}));
  engine::headless::tapObject(*s.backButton());
  // The change of scene takes time. Advancing the clock lets it finish, and only then is the
  // catalogue's instance gone.
  rt->advance(600);
  EXPECT_EQ(engine::scenes().currentSceneName(), "scene.title");
  EXPECT_FALSE(engine::scenes().instance(mMoreApps::kSceneName)) << "removed once it has left the screen";
  // Straight after the splash (a run opened on the catalogue), back leads to the title, not the splash again.
  open("scene.publisher");
  // The scene is fetched again because the first visit's object no longer exists.
  engine::headless::tapObject(*dynamic_cast<MoreAppsScene*>(engine::scenes().currentScene())->backButton());
  rt->advance(600);
  EXPECT_EQ(engine::scenes().currentSceneName(), "scene.title");
}
