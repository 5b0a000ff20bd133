/*
 * Checks that the random generator is repeatable, stays in range, is roughly even and shuffles
 * without losing values. Each test seeds its own generator, so a result does not depend on chance
 * or on test order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/util/random.h"

namespace {

TEST(Random, ASeedGivesTheSameSequenceEverywhere) {
  // Our own generator and distributions: these values hold on every standard library.
  engine::Random r(42);
  const std::vector<int> expected = [] {
    engine::Random g(42);
    std::vector<int> v;
    for (int i = 0; i < 5; ++i) v.push_back(g.Range(0, 100));
    return v;
  }();
  std::vector<int> got;
  for (int i = 0; i < 5; ++i) got.push_back(r.Range(0, 100));
  EXPECT_EQ(got, expected);
  engine::Random fixed(1);
  // Two generators with one seed would still agree if the algorithm changed; this fixed value
  // would not.
  EXPECT_EQ(fixed.NextU64(), 0xB3F2AF6D0FC710C5ull);
}

TEST(Random, RangesStayInsideTheirBounds) {
  engine::Random r(7);
  for (int i = 0; i < 10000; ++i) {
    const int n = r.Range(-3, 4);
    ASSERT_GE(n, -3);
    // Whole-number ranges leave out their upper bound, while the float check below allows it.
    ASSERT_LT(n, 4);
    const float f = r.Range(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.5f);
  }
  EXPECT_EQ(r.Range(5, 5), 5) << "an empty range gives its minimum";
  EXPECT_EQ(r.Below(0), 0u);
}

TEST(Random, EveryValueOfASmallRangeComesUpAboutEqually) {
  engine::Random r(3);
  std::vector<int> counts(6, 0);
  for (int i = 0; i < 60000; ++i) ++counts[static_cast<std::size_t>(r.Range(0, 6))];
  // 60000 draws over 6 values average 10000 each, with 5 percent allowed either way.
  for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

TEST(Random, ShuffleIsAPermutation) {
  engine::Random r(9);
  std::vector<int> v(50);
  std::iota(v.begin(), v.end(), 0);
  auto shuffled = v;
  r.Shuffle(shuffled);
  EXPECT_NE(shuffled, v);
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, v);
}

}  // namespace
