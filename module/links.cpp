/*
 * Checks a web address or an app's scheme before handing it to the device's URL opener, and
 * percent-encodes values for addresses. Each open function runs its own check first and logs a
 * refusal, so its false means either a refused string or a false from the opener itself.
 */
#include "module/links.hpp"

#include <array>

#include "engine/device.hpp"
#include "engine/log.hpp"

namespace outreach {

bool isWebLink(std::string_view url) {
  std::string_view rest;
  if (url.starts_with("https://")) rest = url.substr(8);
  else if (url.starts_with("http://")) rest = url.substr(7);
  else return false;
  if (rest.empty() || rest.front() == '/' || url.size() > 2048) return false;
  // Read as unsigned, bytes above 0x7f pass; as a signed char they would be negative and fall
  // under the blank.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

bool isAppScheme(std::string_view scheme) {
  static constexpr std::array<std::string_view, 13> generic = {
      "http", "https", "file", "javascript", "data", "content", "intent", "tel", "sms", "mailto", "about", "blob", "ftp"};
  if (scheme.empty() || scheme.size() > 32 || scheme.front() < 'a' || scheme.front() > 'z') return false;
  for (char c : scheme) {
    bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '.' || c == '-';
    if (!allowed) return false;
  }
  for (auto g : generic)
    if (scheme == g) return false;
  return true;
}

bool openWebLink(const std::string& url) {
  if (!isWebLink(url)) {
    engine::log("outreach: refused to open \"" + url + "\" (not a web address)");
    return false;
  }
  return engine::device::openURL(url);
}

bool openAppScheme(const std::string& scheme) {
  if (!isAppScheme(scheme)) {
    engine::log("outreach: refused to open the scheme \"" + scheme + "\"");
    return false;
  }
  return engine::device::openURL(scheme + "://");
}

std::string percentEncode(std::string_view value, bool (*keep)(unsigned char)) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (unsigned char c : value) {
    if (keep(c)) {
      out += char(c);
    } else {
      out += '%';
      // The high four bits come first: "/" is 0x2F, so it becomes "%2F".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string encodeQueryValue(std::string_view value) {
  return percentEncode(value, [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
  });
}

}  // namespace outreach
