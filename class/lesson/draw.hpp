// Uniform draws from a list through the run's one generator.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/random.hpp"

namespace lessonDraw {

// An element drawn uniformly from the list and taken out of it; the list must not be empty.
template <class T>
T takeRandom(std::vector<T>& list) {
  const auto k = static_cast<size_t>(engine::random(1, static_cast<int64_t>(list.size()))) - 1;
  T v = list[k];
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
  return v;
}

}  // namespace lessonDraw
