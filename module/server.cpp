/*
 * Builds request addresses from one base: the address set for this runtime, or the build's default
 * while the set one is empty.
 */
#include "module/server.hpp"

#include "engine/system_lifetime.hpp"

#ifndef VENDARO_SERVER
#define VENDARO_SERVER "https://apps.vendaro-maker.invalid"
#endif

namespace outreach {
namespace {

engine::RuntimeScoped<std::string>& chosen() {
  static engine::RuntimeScoped<std::string> s;
  return s;
}

}  // namespace

const std::string& defaultServerAddress() {
  static const std::string address = VENDARO_SERVER;
  return address;
}

const std::string& serverAddress() {
  const std::string& set = chosen().get();
  return set.empty() ? defaultServerAddress() : set;
}

void setServerAddress(const std::string& url) {
  // The loop drops every trailing slash, so "host//" becomes "host" and a lone "/" becomes empty,
  // which selects the default.
  std::string address = url;
  while (address.ends_with('/')) address.pop_back();
  chosen().edit() = address;
}

std::string serverURL(const std::string& path) { return serverAddress() + path; }

}  // namespace outreach
