// The build's own content of the share buttons (module/cfacebook.hpp, module/mSocial/classSocial.hpp): the
// stories' titles and texts, the maker's web-site name, the shared game's store page and preview picture,
// and the share site. All of it is placeholder content of this build: every address lies under the reserved
// ".invalid" domain. The social network's application id is the build's setting VENDARO_FB_APP_ID
// (fbData.appID of INIT), and the maker's server is module/server.hpp's.
#pragma once

#include <string_view>

namespace mSocial {

// The maker's web-site name: the caption of every story and the title of the thanks for sharing. It is also
// the host of the maker's share page of a game, "/projects/sharefb/?index=" + the game's number.
inline constexpr std::string_view kWebSiteName = "www.vendaro-maker.invalid";
// The share site whose page "/share?url=..." the share overlay opens.
inline constexpr std::string_view kShareSite = "https://plus.share-site.invalid";

// The score story of the share button of module/cfacebook: the shared game's store page, its preview
// picture in the maker's server folder "/serverapis/sharefb/", and its title.
inline constexpr std::string_view kStorePage = "https://store.vendaro-maker.invalid/apps/vendaro";
inline constexpr std::string_view kPreviewPicture = "vendaro.png";
inline constexpr std::string_view kGameTitle = "Vendaro";

// The story of classSocial: what the player and their children have done, and a word to other parents.
inline constexpr std::string_view kFinishedName = "We have finished this game together!";
inline constexpr std::string_view kRecommendation =
    "A street of little shops where children count, sort, compare and learn their colours and letters. "
    "We loved playing it together: try it with your children too.";

}  // namespace mSocial
