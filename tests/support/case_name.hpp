// The name of a parameterised test case: a prefix and a number ("n10").
#pragma once

#include <string>

// Appended rather than written "n" + std::to_string(n), which GCC 12 at -O3 falsely warns of (-Wrestrict).
inline std::string caseName(const char* prefix, long long number) {
  std::string name = prefix;
  name += std::to_string(number);
  return name;
}
