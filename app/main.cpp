// vendaro: the game's executable.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/runtime.hpp"

int main(int argc, char** argv) {
  double seconds = 1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
  }
  engine::Runtime rt;
  rt.advance(seconds * 1000);
  std::printf("ran %lld frames\n", static_cast<long long>(rt.frame()));
  return 0;
}
