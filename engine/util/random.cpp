/*
 * Produces xoshiro256** values from a 64-bit seed and maps them to integers and floats. Seed fills
 * the four state words through SplitMix, and the draws then advance that state through NextU64.
 * Integer ranges build on Below.
 */
#include "engine/util/random.h"

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(std::uint64_t seed) {
  for (auto& s : s_) s = SplitMix(seed);
}

std::uint64_t Random::NextU64() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

std::uint64_t Random::Below(std::uint64_t bound) {
  if (bound == 0) return 0;
  // Lemire's method would need 128-bit multiply; rejection keeps it portable.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  // limit is a multiple of bound, which makes each remainder equally likely. For bound 10,
  // UINT64_MAX ends in 5, limit ends in 0, and the top six values are drawn again. One call may
  // therefore use up several raw values.
  std::uint64_t r;
  do {
    r = NextU64();
  } while (r >= limit);
  return r % bound;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting: the span from INT_MIN to INT_MAX does not fit an int.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span)));
}

// Keeps the top 53 bits, which a double holds exactly, so rounding cannot reach 1.
double Random::Value01() { return static_cast<double>(NextU64() >> 11) * 0x1.0p-53; }

float Random::Value() {
  // 24 bits with both ends reachable.
  return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
