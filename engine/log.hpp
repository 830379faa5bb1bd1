// The engine's log: one line at a time to a sink, the console unless tests capture it.
#pragma once

#include <functional>
#include <string>

namespace engine {

void log(const std::string& line);
// Replaces the sink; an empty function restores the console.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
