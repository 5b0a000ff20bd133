#pragma once
// The one source of randomness the game uses. Seedable, and with our own
// distributions so a seed gives the same results on every standard library.

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }

  /// Restarts the sequence from `seed`.
  void Seed(std::uint64_t seed);

  /// Next raw 64-bit value (xoshiro256**).
  std::uint64_t NextU64();

  /// Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
  int Range(int minInclusive, int maxExclusive);

  /// Uniform float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);

  /// Uniform double in [0, 1).
  double Value01();

  /// Uniform float in [0, 1].
  float Value();

  /// True with probability p.
  bool Chance(double p) { return Value01() < p; }

  /// In-place Fisher-Yates shuffle.
  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) {
      const auto j = static_cast<std::size_t>(Below(i));
      using std::swap;
      swap(items[i - 1], items[j]);
    }
  }

  /// Uniform integer in [0, bound), without modulo bias; bound 0 gives 0.
  std::uint64_t Below(std::uint64_t bound);

 private:
  std::uint64_t s_[4];
};

}  // namespace engine
