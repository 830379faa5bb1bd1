#include "module/mMoreApps/mMoreAppsLoadServer.hpp"

#include <memory>
#include <string>

#include "engine/files.hpp"
#include "module/download.hpp"
#include "module/server.hpp"

namespace mMoreAppsLoadServer {
namespace {

// One update's stored list, shared by the reply's handler and the downloads that finish after it.
struct Update {
  engine::Json list;
  // Replaces the file with the whole list; a folder that cannot be written leaves the file as it was, and
  // the update goes on in memory.
  void write() const { engine::writeJson(kListFile, list); }
};

// Fills one of the stored arrays from the reply's array of the same key.
void take(const std::shared_ptr<Update>& update, const engine::Json& reply, const char* key, Kind kind) {
  update->list[key] = engine::Json::array();
  update->write();
  auto found = reply.find(key);
  if (found == reply.end() || !found->is_array()) return;
  for (const engine::Json& element : *found) {
    if (!element.is_object()) continue;
    auto image = element.find("image");
    if (image == element.end() || !image->is_string()) continue;
    std::string serverName = image->get<std::string>();
    std::string local = storedPicture(kind, serverName);
    if (local.empty()) continue;
    engine::Json entry = element;
    entry["image"] = local;
    auto add = [update, key, entry] {
      update->list[key].push_back(entry);
      update->write();
    };
    if (outreach::isUsablePicture(local)) {
      add();
      continue;
    }
    outreach::fetchPicture(outreach::serverURL(kPictureFolder + serverName), local, [add](bool ok) {
      if (ok) add();
    });
  }
}

}  // namespace

std::string storedPicture(Kind kind, const std::string& serverName) {
  std::string local = (kind == Kind::app ? kAppPrefix : kAdvertPrefix) + serverName;
  bool plain = outreach::isPlainPictureName(serverName) && outreach::isPlainPictureName(local);
  return plain && isStoredPicture(kind, local) ? local : std::string();
}

bool isStoredPicture(Kind kind, const std::string& local) {
  if (kind == Kind::advert) return local.starts_with(kAdvertPrefix);
  return local.starts_with(kAppPrefix) && !local.starts_with(kAdvertPrefix);
}

engine::Json readList() {
  std::optional<engine::Json> file = engine::readJson(kListFile);
  engine::Json list = file && file->is_object() ? *file : engine::Json::object();
  for (const char* key : {"apps", "ads"})
    if (!list.contains(key) || !list[key].is_array()) list[key] = engine::Json::array();
  return list;
}

void init() {
  auto update = std::make_shared<Update>(Update{readList()});
  outreach::fetchJsonObject(outreach::serverURL(kListPath), [update](bool ok, const engine::Json& reply) {
    if (!ok) return;
    take(update, reply, "apps", Kind::app);
    take(update, reply, "ads", Kind::advert);
  });
}

}  // namespace mMoreAppsLoadServer
