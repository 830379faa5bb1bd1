// Contact sheets: many generated pictures on one page, for a person to look over.
#pragma once

#include <string>
#include <vector>

namespace gen {

struct ContactOptions {
  std::string out;                    // the sheet to write (.png)
  std::string root;                   // the asset root
  std::vector<std::string> prefixes;  // pictures whose path below the root starts with one of these
  int cell = 160;                     // cell size in px
  int cols = 0;                       // 0: about square
};

// Lays the matching pictures out in a grid over a checkerboard, each with its file name; false on failure.
bool contactSheet(const ContactOptions& opt);

}  // namespace gen
