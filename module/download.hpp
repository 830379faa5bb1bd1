// What the outreach services take from a server, and how: the one place that fetches lists and pictures,
// so that every service keeps the same rules.
//
//   - Only a 2xx reply counts. A network error, any other status and a reply longer than its cap are all
//     failures, reported the same way; nothing is kept of them.
//   - A picture name a server gives is used only when it is a plain file name (isPlainPictureName), so no
//     reply can name a file outside the documents folder.
//   - A picture is stored only once it has fully arrived with a 2xx reply, is no longer than kMaxPictureBytes,
//     declares in its header at most kMaxPictureSide on each side (in a format the game reads, so that nothing
//     is decoded before its size is known) and then decodes; until then the file of that name stays as it
//     was. It arrives under a hidden name ("." + name + ".new") that no plain name can be, so no entry's
//     download touches another's picture. Two fetches of one name at once share one download.
//   - The requests go through engine::net::http(): https, and plain http only to a loopback host.
//
// Index: caps · names · fetchText / postText / fetchJsonObject · fetchPicture / isUsablePicture.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/json.hpp"
#include "engine/net/http.hpp"

namespace outreach {

// The longest list or record reply taken (a longer one fails).
inline constexpr size_t kMaxReplyBytes = 64 * 1024;
// The longest picture file kept.
inline constexpr size_t kMaxPictureBytes = 1024 * 1024;
// The longest side, in pixels, of a picture kept.
inline constexpr int kMaxPictureSide = 2048;
// The longest picture name taken from a server.
inline constexpr size_t kMaxPictureName = 100;

// True for a plain picture name: 1 to kMaxPictureName letters, digits, ".", "_" or "-", not beginning with
// "." (so never "/", "\", "." or "..", and no hidden file).
bool isPlainPictureName(std::string_view name);

// cb(ok, status, text): ok only for a 2xx reply of at most maxBytes; text is empty when it is not ok. status
// is the server's (0 when none answered).
using TextCallback = std::function<void(bool ok, int status, const std::string& text)>;
// GETs url.
void fetchText(const std::string& url, TextCallback cb, size_t maxBytes = kMaxReplyBytes);
// POSTs body to url with the headers; cb (which may be empty) is called as fetchText's is.
void postText(const std::string& url, const engine::net::Headers& headers, const std::string& body, TextCallback cb,
              size_t maxBytes = kMaxReplyBytes);

// cb(ok, object): ok only when fetchText was and the text decodes as a JSON object.
using ObjectCallback = std::function<void(bool ok, const engine::Json& object)>;
// GETs url and decodes the reply.
void fetchJsonObject(const std::string& url, ObjectCallback cb, size_t maxBytes = kMaxReplyBytes);

// cb(ok): ok when the documents file `name` now holds the picture from url.
using PictureCallback = std::function<void(bool ok)>;
// Downloads url into the documents file `name` (refused at once, on the next frame, unless
// isPlainPictureName), keeping it by the rules above.
void fetchPicture(const std::string& url, const std::string& name, PictureCallback cb);
// True when the documents file `name` is a plain picture name, within the caps, and decodes as a picture
// (the pictures stored before, which the catalogue and the advert box draw, are held to the same rules).
bool isUsablePicture(const std::string& name);

}  // namespace outreach
