#include "engine/random.hpp"

#include <cmath>
#include <utility>

namespace engine {

int64_t Random::range(int64_t m, int64_t n) {
  if (m > n) std::swap(m, n);
  uint64_t span = static_cast<uint64_t>(n - m) + 1;
  if (span == 0 || span > 0xFFFFFFFFull) {
    // Wider than one draw: combine two.
    uint64_t v = (static_cast<uint64_t>(gen_()) << 32) | gen_();
    return span == 0 ? static_cast<int64_t>(v) : m + static_cast<int64_t>(v % span);
  }
  // Rejection keeps the draw exactly uniform and the same on every standard library.
  uint64_t limit = (0x100000000ull / span) * span;
  uint64_t v;
  do { v = gen_(); } while (v >= limit);
  return m + static_cast<int64_t>(v % span);
}

long wholeBetween(double lo, double hi) {
  if (lo > hi) std::swap(lo, hi);
  double first = std::ceil(lo), last = std::floor(hi);
  if (first > last) return std::lround((lo + hi) / 2);
  return static_cast<long>(random(static_cast<int64_t>(first), static_cast<int64_t>(last)));
}

}  // namespace engine
