#include "retired/source/leveldata.hpp"

#include <cmath>

namespace leveldata {

const std::vector<TileLevel>& levels() {
  // A round: 3 x 10 with 16 kinds, 5 x 8 standing, 5 x 8 closing, 6 x 14 standing, 6 x 14 closing twice.
  static const std::vector<TileLevel> table = [] {
    const TileLevel round[] = {{3, 10, 55, 1, 16}, {5, 8, 55, 1, {}},  {5, 8, 55, 2, {}},
                               {6, 14, 55, 1, {}}, {6, 14, 55, 2, {}}, {6, 14, 55, 2, {}}};
    std::vector<TileLevel> t;
    for (int r = 0; r < 3; ++r) t.insert(t.end(), std::begin(round), std::end(round));
    return t;
  }();
  return table;
}

const TileLevel& getLevel(double level) {
  const auto& t = levels();
  if (level >= 1 && level <= double(t.size()) && std::floor(level) == level) return t[size_t(level) - 1];
  return t.back();
}

}  // namespace leveldata
