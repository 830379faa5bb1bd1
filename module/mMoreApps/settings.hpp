// The build's own content of the other-apps catalogue: its built-in rows (education, stories, other, in
// that order) and the maker's addresses. All of it is placeholder content of this build: the apps, their
// store ids, package names and schemes name nothing real, and every address lies under the reserved
// ".invalid" domain. Each row's picture is generated with the other assets (assets/manifest/outreach.json).
#pragma once

#include <span>
#include <string_view>

namespace mMoreApps {

struct OtherAppRow {
  std::string_view name;  // the app's title; shown nowhere
  std::string_view iOSAppId;
  std::string_view nookAppEAN;  // empty in every row
  std::string_view androidAppPackageName;
  std::string_view image;   // below "module/"
  std::string_view scheme;  // without "://"
  bool free = false;        // read on story and other rows only
};

std::span<const OtherAppRow> educationRows();  // 14
std::span<const OtherAppRow> storyRows();      // 8
std::span<const OtherAppRow> otherRows();      // 2

// The maker's web site, its social pages, and the same accounts as their own apps open them.
inline constexpr std::string_view kWebSite = "https://www.vendaro-maker.invalid/";
inline constexpr std::string_view kFacebookApp = "fb://profile/100000000000001";
inline constexpr std::string_view kFacebookPage = "https://facebook.vendaro-maker.invalid/vendaromaker";
inline constexpr std::string_view kGooglePlusApp = "gplus://plus.google.com/100000000000000000001";
inline constexpr std::string_view kGooglePlusPage = "https://plus.vendaro-maker.invalid/100000000000000000001";
inline constexpr std::string_view kYouTubeChannel = "https://youtube.vendaro-maker.invalid/vendaromaker";
inline constexpr std::string_view kTwitterApp = "twitter://user?id=100000001";
inline constexpr std::string_view kTwitterPage = "https://twitter.vendaro-maker.invalid/vendaromaker";

}  // namespace mMoreApps
