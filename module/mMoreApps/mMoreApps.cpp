/*
 * Turns the downloaded list and the built-in rows into one vector of tiles and moves those same
 * tiles between four pages. create fills tiles_ first, because the widths from buildPages and the
 * draws in layOut depend on it, and builds the pages before anything is laid out on them. Choosing
 * another tab runs release, which lays the chosen page out afresh and then shows it. A tap on a
 * tile goes through open to a web page, the app itself or its store entry. destroy takes the
 * display objects down before the containers are emptied.
 */
#include "module/mMoreApps/mMoreApps.hpp"

#include <cmath>

#include "class/init.hpp"
#include "class/startup.hpp"
#include "engine/device.hpp"
#include "engine/files.hpp"
#include "engine/random.hpp"
#include "engine/scene_manager.hpp"
#include "engine/services/store.hpp"
#include "engine/shapes.hpp"
#include "module/download.hpp"
#include "module/links.hpp"
#include "module/mMoreApps/mMoreAppsLoadServer.hpp"
#include "module/mMoreApps/settings.hpp"

namespace mMoreApps {
namespace {

// A 205 x 100 tile in a 232 x 130 cell leaves 27 across and 30 down, of which the 219 x 114 frame
// takes 14 each way.
constexpr double kColumn = 232, kRow = 130;
constexpr double kTileWidth = 205, kTileHeight = 100;
constexpr const char* kFolder = "module/mMoreApps/";

struct PageInfo {
  const char* id;
  const char* tab;
  const char* picture;  // "bt_cate_" + this + "1.png" selected, "2.png" not
  double tabY;
};
// The order must follow the Page enum, since pages and tabs look their row up with the same index.
constexpr std::array<PageInfo, 4> kPages = {{{"viewApps", "btCateAll", "all", 52},
                                             {"viewEdu", "btCateEdu", "edu", 154},
                                             {"viewStory", "btCateStory", "story", 256},
                                             {"viewOther", "btCateOther", "other", 358}}};

// A text field of an entry, "" when it is missing or not text.
std::string field(const engine::Json& entry, const char* key) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Gives a built-in row the shape of a downloaded entry, so openApp and showStorePopup read both
// through field.
engine::Json rowEntry(const OtherAppRow& row) {
  return {{"name", row.name},
          {"iOSAppId", row.iOSAppId},
          {"nookAppEAN", row.nookAppEAN},
          {"androidAppPackageName", row.androidAppPackageName},
          {"image", row.image},
          {"scheme", row.scheme}};
}

void showStorePopup(const engine::Json& entry) {
  engine::services::StoreIds ids{field(entry, "iOSAppId"), field(entry, "nookAppEAN"),
                                 field(entry, "androidAppPackageName"), {}};
  for (const char* store : kStoreNames) ids.supportedAndroidStores.emplace_back(store);
  engine::services::appStore().showStorePopup(ids);
}

// The app by its own scheme if it is there, else its page in the store; only on the two platforms that
// have them.
void openApp(const engine::Json& entry) {
  const std::string& platform = INIT.platformName;
  std::string scheme = field(entry, "scheme");
  if (platform == "iPhone OS") {
    // False covers both a scheme that is refused, an empty one included, and one the device's
    // opener reports as not opened, so the store is the fallback for either.
    if (!outreach::openAppScheme(scheme)) showStorePopup(entry);
  } else if (platform == "Android") {
    // Whether the app's icon can be loaded stands in for an installed check; the scheme is tried
    // only after it succeeds.
    bool installed = engine::services::appStore().canLoadAppIcon(field(entry, "androidAppPackageName"));
    if (!installed || !outreach::openAppScheme(scheme)) showStorePopup(entry);
  }
}

// The maker's account in the service's own app where the platform has it, else its web page.
void openAccount(std::string_view app, std::string_view page) {
  bool mobile = INIT.platformName == "iPhone OS" || INIT.platformName == "Android";
  // If the app's address does not open, control falls through to the web page; other platforms go
  // there directly.
  if (mobile && engine::device::openURL(std::string(app))) return;
  engine::device::openURL(std::string(page));
}

// The scene the back button returns to. The splash runs once per run, so a catalogue opened straight after
// it (--scene) goes back to the title.
std::string sceneToGoBackTo() {
  const std::string& previous = engine::scenes().previousSceneName();
  if (previous.empty() || previous == app::kFirstScene || previous == app::kTestSplash) return app::kTitleScene;
  return previous;
}

}  // namespace

// The column advances after every third slot: k = 5 gives floor(4 / 3) = 1 and 4 mod 3 = 1, so x =
// 110 + 232 = 342 and y = 70 + 130 = 200.
engine::Point slotPosition(int k) {
  return {110 + std::floor((k - 1) / 3.0) * kColumn, 70 + ((k - 1) % 3) * kRow};
}

// ---------------------------------------------------------------- create

void MoreAppsScene::create(const std::any&) {
  engine::Json list = mMoreAppsLoadServer::readList();
  background_ = engine::newGroup(view.get());
  content_ = engine::newGroup(view.get());
  auto bg = engine::newImage(background_.get(), std::string(kFolder) + "bg.png");
  bg->x = 400;
  bg->y = 240;

  // Every tile, in the tile order.
  addDownloaded(list, "ads", Source::advert, mMoreAppsLoadServer::Kind::advert);
  addDownloaded(list, "apps", Source::serverApp, mMoreAppsLoadServer::Kind::app);
  // Row numbers restart at 1 for each table; layOut relies on that for the education slots.
  auto rows = [this](std::span<const OtherAppRow> table, Source source, bool atTileSize) {
    int i = 0;
    for (const OtherAppRow& row : table) {
      engine::Json entry = rowEntry(row);
      if (row.free) entry["free"] = true;
      addTile(source, ++i, entry, "module/" + std::string(row.image), {}, atTileSize);
    }
  };
  rows(educationRows(), Source::education, true);
  rows(storyRows(), Source::story, false);
  rows(otherRows(), Source::other, false);

  buildPages();
  layOut(viewApps);
  buildTabs();

  btBack_ = engine::newButton(content_.get(), 45, 445,
                              {.defaultFile = std::string(kFolder) + "bt_back.png",
                               .overFile = std::string(kFolder) + "bt_backOver.png",
                               .width = 55,
                               .height = 55,
                               .font = INIT.fontName,
                               .id = "_btBack",
                               .onRelease = [](const engine::TouchEvent&) {
                                 engine::scenes().gotoScene(sceneToGoBackTo(), {.effect = engine::SceneEffect::fade});
                               }});
  buildFooter();
}

void MoreAppsScene::addDownloaded(const engine::Json& list, const char* key, Source source,
                                  mMoreAppsLoadServer::Kind kind) {
  std::string documents = engine::files::folder(engine::files::Base::documents).string();
  int i = 0;
  for (const engine::Json& entry : list[key]) {
    // Counted before the checks, so i stays the entry's position in the list even when earlier
    // entries are left out.
    ++i;
    if (!entry.is_object()) continue;
    std::string image = field(entry, "image");
    // A stored picture is held to the rules of a downloaded one before anything decodes it.
    if (!mMoreAppsLoadServer::isStoredPicture(kind, image) || !outreach::isUsablePicture(image)) continue;
    addTile(source, i, entry, image, documents, true);
  }
}

void MoreAppsScene::addTile(Source source, int i, const engine::Json& entry, const std::string& picture,
                            const std::string& baseDir, bool drawnAtTileSize) {
  // The handler captures the index rather than a reference, because tiles_ may reallocate as it
  // grows. A tile dropped below is never pushed, so the next one takes the same index and each
  // handler still finds its own tile.
  size_t index = tiles_.size();
  engine::ButtonOptions o{.defaultFile = picture,
                          .id = "tile" + std::to_string(index + 1),
                          .baseDir = baseDir,
                          .onRelease = [this, index](const engine::TouchEvent&) { open(tiles_[index]); }};
  if (drawnAtTileSize) {
    o.width = kTileWidth;
    o.height = kTileHeight;
  }
  auto button = std::make_shared<engine::Button>(o);
  // Only downloaded pictures can drop a tile; built-in rows keep theirs, so each education row has
  // a tile for its fixed slot.
  bool downloaded = source == Source::advert || source == Source::serverApp;
  if (downloaded && !button->defaultPicture()->loaded()) return;  // its picture is missing or unreadable

  AppTile t{source, i, entry, button, nullptr, nullptr, nullptr, 0};
  // The frame and the badges lie inside the button, above its picture: a touch on them is the tile's.
  t.bg = engine::newImageRect(button.get(), std::string(kFolder) + "bg_ads.png", 219, 114);
  if (source == Source::advert && field(entry, "type") == "app") {
    t.newapp = engine::newImage(button.get(), std::string(kFolder) + "new.png");
    t.newapp->x = 73;
    t.newapp->y = -45;
  }
  auto isFree = entry.find("free");
  if ((source == Source::story || source == Source::other) && isFree != entry.end() && *isFree == true) {
    t.free = engine::newImage(button.get(), std::string(kFolder) + "free.png");
    t.free->x = -50;
    t.free->y = -45;
  }
  tiles_.push_back(std::move(t));
}

// ---------------------------------------------------------------- pages and layout

void MoreAppsScene::buildPages() {
  std::array<size_t, 4> counts{tiles_.size(), educationRows().size(), storyRows().size(), otherRows().size()};
  for (int p = 0; p < 4; ++p) {
    auto page = engine::newScrollView(content_.get(), {.x = 455,
                                                       .y = 240,
                                                       .width = 690,
                                                       .height = 470,
                                                       .horizontal = true,
                                                       .vertical = false,
                                                       .hideBackground = true,
                                                       .id = kPages[p].id});
    // The cast comes before the subtraction, as 0 - 1 in size_t would wrap round. A count of 0
    // gives 0 columns; 7 gives floor(6 / 3) + 1 = 3, which makes the extent 696 wide.
    double columns = std::floor((double(counts[p]) - 1) / 3) + 1;
    // This transparent rectangle holds the content at its full width, starting at 0, whichever
    // tiles are on the page at the time.
    auto extent = engine::newRect(nullptr, columns * kColumn / 2, 240, columns * kColumn, 480);
    extent->setFillColor({0, 0, 0, 0});
    extent->name = "scrollWidth";
    page->insert(extent);
    page->visible = p == viewApps;
    pages_[p] = page;
  }
}

void MoreAppsScene::layOut(Page p) {
  std::vector<AppTile*> onPage;
  for (AppTile& t : tiles_) {
    bool belongs = p == viewApps || (p == viewEdu && t.source == Source::education) ||
                   (p == viewStory && t.source == Source::story) || (p == viewOther && t.source == Source::other);
    if (belongs) onPage.push_back(&t);
  }
  std::vector<int> free;
  for (int k = 1; k <= int(onPage.size()); ++k) free.push_back(k);
  auto take = [&free](int slot) { std::erase(free, slot); };
  // The fixed slots first: the adverts in list order on the all page, the education rows in row order.
  int adverts = 0;
  for (AppTile* t : onPage) {
    t->slot = 0;
    // Counted here instead of taken from i, so an advert that was left out leaves no gap.
    if (p == viewApps && t->source == Source::advert) t->slot = ++adverts;
    if (p == viewEdu) t->slot = t->i;
    if (t->slot) take(t->slot);
  }
  // Then every other tile, in tile order, in a slot drawn among those still free.
  for (AppTile* t : onPage) {
    if (!t->slot) {
      // There are as many free slots as tiles still without one, so the list cannot be empty here.
      // With 3, 4 and 5 free, a draw of 2 gives index 1, which is slot 4, and leaves 3 and 5.
      size_t pick = size_t(engine::random(1, int64_t(free.size()))) - 1;
      t->slot = free[pick];
      free.erase(free.begin() + long(pick));
    }
    engine::Point at = slotPosition(t->slot);
    // A tile has one button for all pages; inserting it here takes it from the page it stood on
    // before.
    pages_[p]->insert(t->tile);
    t->tile->x = at.x;
    t->tile->y = at.y;
  }
}

// ---------------------------------------------------------------- tabs

void MoreAppsScene::buildTabs() {
  for (int p = 0; p < 4; ++p) {
    Tab& tab = tabs_[p];
    tab.group = engine::newGroup(content_.get());
    tab.group->name = kPages[p].tab;
    std::string stem = std::string(kFolder) + "bt_cate_" + kPages[p].picture;
    tab.plain = engine::newImage(tab.group.get(), stem + "2.png");
    tab.selected = engine::newImage(tab.group.get(), stem + "1.png");
    for (auto& pic : {tab.plain, tab.selected}) {
      pic->x = 58;
      pic->y = kPages[p].tabY;
    }
    // The button only catches the touch and takes its size from the plain picture, which therefore
    // has to exist first; the two pictures made above show the state.
    tab.button = engine::newButton(tab.group.get(), 58, kPages[p].tabY,
                                   {.defaultFile = INIT.imgEmpty,
                                    .width = tab.plain->width(),
                                    .height = tab.plain->height(),
                                    .id = "btRadio" + std::to_string(p + 1),
                                    .onRelease = [this, p](const engine::TouchEvent&) { release(Page(p)); }});
    tab.selected->visible = p == viewApps;
    tab.plain->visible = p != viewApps;
  }
}

void MoreAppsScene::release(Page p) {
  // Tapping the current tab returns early, so its tiles are not shuffled again; coming back from
  // another tab does draw new places for tiles without a fixed slot.
  if (p == selected_) return;
  selected_ = p;
  for (int q = 0; q < 4; ++q) {
    tabs_[q].selected->visible = q == p;
    tabs_[q].plain->visible = q != p;
  }
  layOut(p);
  for (int q = 0; q < 4; ++q) pages_[q]->visible = q == p;
}

// ---------------------------------------------------------------- taps

void MoreAppsScene::open(const AppTile& t) {
  if (t.source == Source::advert) {
    std::string type = field(t.entry, "type");
    if (type == "link") outreach::openWebLink(field(t.entry, "link"));
    // A link advert ends here too, as does one of an unknown type; only "app" goes on to openApp.
    if (type != "app") return;
  }
  openApp(t.entry);
}

void MoreAppsScene::buildFooter() {
  footerText_ = engine::newText(content_.get(), "For more information please visit us at", 480, 445, INIT.fontName, 22);
  footerText_->anchorX = 1;
  footerText_->setFillColor({1, 1, 1, 1});
  struct Link {
    const char* picture;
    double x;
    std::function<void()> act;
  };
  const Link links[] = {
      {"bt_home", 520, [] { engine::device::openURL(std::string(kWebSite)); }},
      {"bt_facebook", 580, [] { openAccount(kFacebookApp, kFacebookPage); }},
      {"bt_googleplus", 640, [] { openAccount(kGooglePlusApp, kGooglePlusPage); }},
      {"bt_youtube", 700, [] { engine::device::openURL(std::string(kYouTubeChannel)); }},
      {"bt_twitter", 760, [] { openAccount(kTwitterApp, kTwitterPage); }},
  };
  for (const Link& l : links) {
    std::string file = std::string(kFolder) + l.picture + ".png";
    // Each handler keeps its own copy of act, since the links array is gone once this function
    // returns.
    links_.push_back(engine::newButton(content_.get(), l.x, 445,
                                       {.defaultFile = file,
                                        .overFile = file,
                                        .font = INIT.fontName,
                                        .id = l.picture,
                                        .onRelease = [act = l.act](const engine::TouchEvent&) { act(); }}));
  }
}

// ---------------------------------------------------------------- leaving

void MoreAppsScene::hide(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::did) engine::scenes().removeScene(kSceneName, INIT.shouldRecycle);
}

// The null tests let this run even if create never got as far as building the tabs, pages or back
// button.
void MoreAppsScene::destroy() {
  for (Tab& tab : tabs_)
    if (tab.group) tab.group->remove();
  for (auto& page : pages_)
    if (page) page->remove();
  if (btBack_) btBack_->remove();
  for (auto& link : links_) link->remove();
  tabs_ = {};
  pages_ = {};
  // Tile buttons look themselves up in tiles_ by index, so the pages that hold them are removed
  // first.
  tiles_.clear();
  links_.clear();
  btBack_.reset();
}

}  // namespace mMoreApps
