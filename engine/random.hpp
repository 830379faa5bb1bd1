// The run's one random generator. Every draw of the game goes through it, so a seed fixes a whole run.
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace engine {

class Random {
 public:
  explicit Random(uint32_t seed = 0) : gen_(seed) {}

  void reseed(uint32_t seed) { gen_.seed(seed); }
  // A whole number uniform in m..n, both ends included (m > n swaps them).
  int64_t range(int64_t m, int64_t n);
  // random(n): 1..n.
  int64_t upTo(int64_t n) { return range(1, n); }
  // Uniform in [0, 1).
  double unit() { return static_cast<double>(gen_()) / 4294967296.0; }
  // A raw 32-bit draw.
  uint32_t next() { return gen_(); }

  template <class T>
  const T& pick(std::span<const T> list) { return list[static_cast<size_t>(range(0, int64_t(list.size()) - 1))]; }
  template <class T>
  const T& pick(const std::vector<T>& list) { return pick(std::span<const T>(list)); }
  // An in-place uniform shuffle (Fisher-Yates from the back).
  template <class T>
  void shuffle(std::vector<T>& list) {
    for (size_t i = list.size(); i > 1; --i) std::swap(list[i - 1], list[static_cast<size_t>(range(0, int64_t(i) - 1))]);
  }

 private:
  std::mt19937 gen_;
};

// The generator of the current runtime.
Random& rng();

// Shorthands in the game's own terms: random(m, n), random(n), random().
inline int64_t random(int64_t m, int64_t n) { return rng().range(m, n); }
inline int64_t random(int64_t n) { return rng().upTo(n); }
inline double random() { return rng().unit(); }
// A whole number between two bounds that may be fractional: uniform in ceil(lo)..floor(hi), or the middle
// rounded (no draw) when no whole number lies between them. The bounds may come in either order.
long wholeBetween(double lo, double hi);

}  // namespace engine
