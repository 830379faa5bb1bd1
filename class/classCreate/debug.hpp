// TEMPORARY until the print filter lands.
#pragma once
#include <string>
inline void debugPrint(const std::string&) {}
