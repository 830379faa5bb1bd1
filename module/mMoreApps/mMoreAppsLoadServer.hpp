// The other-apps list loader: keeps the downloaded part of the other-apps catalogue up to date. It asks the
// maker's server for the list of apps and adverts, fetches each entry's picture into the documents folder,
// and stores the entries whose pictures are there in "moreapps.txt", which the catalogue reads. It is that
// file's only writer.
//
// The file is one JSON object, the other-apps list: `apps` and `ads`, each an array of the entries the server
// sent, stored whole, with `image` holding the local picture's name ("moreapps_" or "moreapps_ads_" followed
// by the server's name, see storedPicture); any other key is written back as it was read. Every write
// replaces the file whole.
//
// An update, once the list has come (a 2xx reply that decodes as a JSON object; anything else leaves the file
// and the pictures as they were): the stored apps are emptied and the file written; each listed app whose
// picture is already there is added at once, in reply order, and the others once their pictures have arrived,
// in the order the downloads finish; an entry whose picture cannot be fetched is left out. The adverts follow
// in the same way. Entries whose picture name is not plain are left out, so no reply writes outside the
// documents folder (module/download.hpp has the rules for what is fetched).
#pragma once

#include <string>

#include "engine/json.hpp"

namespace mMoreAppsLoadServer {

inline constexpr const char* kListFile = "moreapps.txt";
// Appended to the maker's server (module/server.hpp).
inline constexpr const char* kListPath = "/serverapis/moreapps/update.php?version=1";
inline constexpr const char* kPictureFolder = "/serverapis/moreapps/";
inline constexpr const char* kAppPrefix = "moreapps_";
inline constexpr const char* kAdvertPrefix = "moreapps_ads_";

enum class Kind { app, advert };
// The stored picture's name for a server's picture name of an app or an advert: kAppPrefix or kAdvertPrefix
// followed by that name; "" when it has none, for a name that is not plain, or for an app's name that begins
// with "ads_", which would take the stored name of an advert's picture. So no server name of one kind ever
// names the picture of the other, and the stored names of every other picture stay as they were.
std::string storedPicture(Kind kind, const std::string& serverName);
// Whether a stored entry's picture name is one its kind can have (an app's never names an advert's picture).
bool isStoredPicture(Kind kind, const std::string& local);

// The stored other-apps list: always an object with the arrays `apps` and `ads` (empty when the file is
// missing, does not decode, or lacks them), with the file's other keys.
engine::Json readList();

// Starts one update and returns at once; it reports nothing.
void init();

}  // namespace mMoreAppsLoadServer
