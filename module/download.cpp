#include "module/download.hpp"

#include <filesystem>
#include <map>
#include <vector>

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/net/http.hpp"
#include "engine/render/image.hpp"
#include "engine/runtime.hpp"
#include "engine/system_lifetime.hpp"

namespace outreach {
namespace {

// The downloads under way in this run, by the name they will take, with everyone waiting for each.
using Waiting = std::map<std::string, std::vector<PictureCallback>>;

Waiting& waiting() {
  static engine::PerRuntime<Waiting> w;
  return w.get([] { return std::make_unique<Waiting>(); });
}

// The name a picture arrives under while it is checked: hidden, so no server's plain name is ever it.
std::string arrivingName(const std::string& name) { return "." + name + ".new"; }

// What a request's completion hands on: a reply of more than maxBytes fails like an error status.
engine::net::RequestCallback replyTo(TextCallback cb, size_t maxBytes) {
  return [cb = std::move(cb), maxBytes](bool isError, int status, const std::string& text) {
    bool ok = !isError && text.size() <= maxBytes;
    if (cb) cb(ok, status, ok ? text : std::string());
  };
}

bool withinCaps(const std::string& name) {
  auto path = engine::files::pathIn(engine::files::Base::documents, name);
  std::error_code ec;
  // A link is no picture of ours, wherever it points.
  if (!path || !std::filesystem::is_regular_file(std::filesystem::symlink_status(*path, ec))) return false;
  auto bytes = std::filesystem::file_size(*path, ec);
  // (An empty file has no header, so the decoder refuses it.)
  return !ec && bytes <= kMaxPictureBytes && engine::decodedPictureSize(path->string(), kMaxPictureSide).has_value();
}

void finish(const std::string& name, bool ok) {
  auto it = waiting().find(name);
  if (it == waiting().end()) return;
  std::vector<PictureCallback> callbacks = std::move(it->second);
  waiting().erase(it);
  for (auto& cb : callbacks)
    if (cb) cb(ok);
}

}  // namespace

bool isPlainPictureName(std::string_view name) {
  if (name.empty() || name.size() > kMaxPictureName || name.front() == '.') return false;
  for (char c : name) {
    bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                   c == '_' || c == '-';
    if (!allowed) return false;
  }
  return name.find("..") == std::string_view::npos;
}

void fetchText(const std::string& url, TextCallback cb, size_t maxBytes) {
  engine::net::http().request("GET", url, {}, "", replyTo(std::move(cb), maxBytes));
}

void postText(const std::string& url, const engine::net::Headers& headers, const std::string& body, TextCallback cb,
              size_t maxBytes) {
  engine::net::http().request("POST", url, headers, body, replyTo(std::move(cb), maxBytes));
}

void fetchJsonObject(const std::string& url, ObjectCallback cb, size_t maxBytes) {
  fetchText(
      url,
      [cb = std::move(cb)](bool ok, int, const std::string& text) {
        std::optional<engine::Json> object = ok ? engine::parseJson(text) : std::nullopt;
        bool isObject = object && object->is_object();
        if (cb) cb(isObject, isObject ? *object : engine::Json::object());
      },
      maxBytes);
}

void fetchPicture(const std::string& url, const std::string& name, PictureCallback cb) {
  if (!isPlainPictureName(name)) {
    engine::log("outreach: refused the picture name \"" + name + "\"");
    engine::runtime().at(engine::runtime().now(), [cb = std::move(cb)] {
      if (cb) cb(false);
    });
    return;
  }
  auto& list = waiting()[name];
  list.push_back(std::move(cb));
  if (list.size() > 1) return;  // already on its way
  std::string arriving = arrivingName(name);
  engine::net::http().download(url, arriving, [name, arriving](bool isError, int) {
    bool ok = !isError && withinCaps(arriving) && engine::files::rename(arriving, name);
    if (!ok) engine::files::remove(arriving);
    finish(name, ok);
  });
}

bool isUsablePicture(const std::string& name) { return isPlainPictureName(name) && withinCaps(name); }

}  // namespace outreach
