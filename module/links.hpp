// What a server's entry may have the device open: a web page, or another app by its own URL scheme. The
// outreach services open nothing else, so an entry can never launch a file, a script, a call or a message.
// And how a value is written into an address.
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

// The value with every byte for which keep is false written as "%XX" (upper-case hex).
std::string percentEncode(std::string_view value, bool (*keep)(unsigned char));
// A value for an address's query: every byte but the letters, digits, "-", ".", "_" and "~" percent-encoded,
// so a value holding "/", "?", "&", "=" or a blank stays one value of a valid address.
std::string encodeQueryValue(std::string_view value);

}  // namespace outreach
