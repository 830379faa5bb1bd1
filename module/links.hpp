// What a server's entry may have the device open: a web page, or another app by its own URL scheme. The
// outreach services open nothing else, so an entry can never launch a file, a script, a call or a message.
#pragma once

#include <string>
#include <string_view>

namespace outreach {

// True for an "http://" or "https://" address with a host and no spaces or control characters.
bool isWebLink(std::string_view url);
// True for an app's own URL scheme (without "://"): a lower-case letter, then up to 31 lower-case letters,
// digits, "+", "." or "-", and not one of the generic schemes (http, https, file, javascript, data, content,
// intent, tel, sms, mailto, about, blob, ftp).
bool isAppScheme(std::string_view scheme);
// Opens a web link with the platform's URL opener; false (and nothing opened) when it is not one.
bool openWebLink(const std::string& url);
// Opens scheme + "://" with the platform's URL opener; false (and nothing opened) when it is not an app scheme.
bool openAppScheme(const std::string& scheme);

}  // namespace outreach
