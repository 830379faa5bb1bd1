// The other-apps catalogue "module.mMoreApps.mMoreApps": the maker's other apps as picture tiles on four
// horizontally scrolling pages (all, education, stories, other), chosen with four category tabs on the left.
// A tap on a tile opens that app if it is installed, or the store's pop-up for it; a tap on an advert tile of
// the link kind opens its web page. A footer leads to the maker's web site and social pages, and the back
// button returns to the scene that opened the catalogue. No screen opens it in this build (the title's
// handler for other apps would, behind the parental gate).
//
// The tiles come from the built-in rows (module/mMoreApps/settings.hpp) and from "moreapps.txt", which the
// list loader keeps (module/mMoreApps/mMoreAppsLoadServer.hpp). They are kept in one list, in this order:
// adverts, server apps, education, stories, other. Slot k of a page lies at x = 110 + floor((k - 1) / 3) x 232,
// y = 70 + ((k - 1) mod 3) x 130 in the page's content: three to a column, then the next column.
//
// A downloaded entry is left out when its picture name is not a plain name of the loader's or its picture
// does not load. A server's link opens only when it is a web address, and an app's scheme only when it is an
// app's own (module/links.hpp).
//
// Index: MoreAppsScene (the scene, its tiles, pages and tabs) · slotPosition · kStoreNames.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/json.hpp"
#include "engine/picture.hpp"
#include "engine/scene.hpp"
#include "engine/text.hpp"
#include "engine/widget/button.hpp"
#include "engine/widget/scrollview.hpp"
#include "module/mMoreApps/mMoreAppsLoadServer.hpp"

namespace mMoreApps {

inline constexpr const char* kSceneName = "module.mMoreApps.mMoreApps";
// The Android stores the store's pop-up is offered, in this order.
inline constexpr std::array<const char*, 4> kStoreNames = {"google", "samsung", "amazon", "nook"};

// Where slot k (from 1) of a page lies in the page's content.
engine::Point slotPosition(int k);

enum class Source { advert, serverApp, education, story, other };

// One tile: its picture (the button a tap opens through), its frame above it and its badges, which move
// together from page to page.
struct AppTile {
  Source source = Source::education;
  int i = 0;              // the index (from 1) of its row or entry in its own source table
  engine::Json entry;     // the fields it opens with: the downloaded entry, or the row's
  std::shared_ptr<engine::Button> tile;
  std::shared_ptr<engine::Picture> bg, newapp, free;
  int slot = 0;  // its slot on the page it stands on
};

class MoreAppsScene : public engine::Scene {
 public:
  // The pages, in tab order.
  enum Page { viewApps, viewEdu, viewStory, viewOther };

  void create(const std::any& params) override;
  void hide(engine::ScenePhase phase) override;
  void destroy() override;

  // For tests.
  const std::vector<AppTile>& tiles() const { return tiles_; }
  const std::shared_ptr<engine::ScrollView>& page(Page p) const { return pages_[p]; }
  // The tab's button (the "btRadio" button over its pictures), and its two pictures.
  const std::shared_ptr<engine::Button>& tabButton(Page p) const { return tabs_[p].button; }
  bool tabSelected(Page p) const { return tabs_[p].selected->visible; }
  Page selectedTab() const { return selected_; }
  const std::shared_ptr<engine::Button>& backButton() const { return btBack_; }
  // The footer's link buttons: home, Facebook, Google+, YouTube, Twitter.
  const std::vector<std::shared_ptr<engine::Button>>& footerButtons() const { return links_; }
  const std::shared_ptr<engine::Text>& footerText() const { return footerText_; }

 private:
  struct Tab {
    std::shared_ptr<engine::Group> group;
    std::shared_ptr<engine::Picture> plain, selected;
    std::shared_ptr<engine::Button> button;
  };

  void addTile(Source source, int i, const engine::Json& entry, const std::string& picture,
               const std::string& baseDir, bool drawnAtTileSize);
  void addDownloaded(const engine::Json& list, const char* key, Source source, mMoreAppsLoadServer::Kind kind);
  void buildPages();
  void buildTabs();
  void buildFooter();
  // Lays the page's tiles out on it by its rule, with fresh draws.
  void layOut(Page p);
  void release(Page p);
  void open(const AppTile& t);

  std::shared_ptr<engine::Group> background_, content_;
  std::array<std::shared_ptr<engine::ScrollView>, 4> pages_;
  std::array<Tab, 4> tabs_;
  Page selected_ = viewApps;
  std::vector<AppTile> tiles_;
  std::shared_ptr<engine::Button> btBack_;
  std::shared_ptr<engine::Text> footerText_;
  std::vector<std::shared_ptr<engine::Button>> links_;
};

}  // namespace mMoreApps
