/*
 * Hands each line to the current sink, or to stderr with a line break when none is set.
 */
#include "engine/log.hpp"

#include <cstdio>

namespace engine {
namespace {
// Made on first use, so logging works even during static initialisation.
std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> s;
  return s;
}
}  // namespace

void log(const std::string& line) {
  if (sink()) sink()(line);
  else std::fprintf(stderr, "%s\n", line.c_str());
}

void setLogSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

}  // namespace engine
