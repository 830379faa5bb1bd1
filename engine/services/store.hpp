// The app store: its pop-up for another app of the maker, and whether an app is installed. The stand-in of
// platforms without one reports "not available" (false) to both.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine::services {

struct StoreIds {
  std::string iOSAppId, nookAppEAN, androidAppPackageName;
  std::vector<std::string> supportedAndroidStores;  // "google", "samsung", "amazon", "nook"
};

class AppStore {
 public:
  virtual ~AppStore() = default;
  // Opens the store's page of an app; false when there is no store to open.
  virtual bool showStorePopup(const StoreIds& ids) = 0;
  // True when the app of this package is installed (its icon can be loaded).
  virtual bool canLoadAppIcon(const std::string& package) = 0;
};

// No store: nothing opens and no app counts as installed.
std::unique_ptr<AppStore> makeNoAppStore();

// Records the pop-ups asked for; the installed packages and the pop-up's result are set by the test.
class FakeAppStore : public AppStore {
 public:
  bool showStorePopup(const StoreIds& ids) override {
    popups.push_back(ids);
    return popupOpens;
  }
  bool canLoadAppIcon(const std::string& package) override { return installed.count(package) != 0; }

  std::vector<StoreIds> popups;
  bool popupOpens = true;
  std::set<std::string> installed;
};

// The current runtime's store (the stand-in unless replaced).
AppStore& appStore();
AppStore& useAppStore(std::unique_ptr<AppStore> store);

}  // namespace engine::services
