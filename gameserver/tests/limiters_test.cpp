// The counters behind the connection caps and the "gn" limits.
#include <gtest/gtest.h>

#include "connection_limiter.hpp"
#include "rate_limiter.hpp"

namespace gameserver {
namespace {

using namespace std::chrono_literals;

TEST(RateLimiter, AllowsABurstThenRefillsOverTheMinute) {
  RateLimiter limiter(6);  // one every 10 s
  const auto t0 = RateLimiter::Clock::time_point{} + 1h;
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(limiter.allow("a", t0)) << i;
  EXPECT_FALSE(limiter.allow("a", t0));
  EXPECT_TRUE(limiter.allow("b", t0)) << "keys are apart";
  EXPECT_FALSE(limiter.allow("a", t0 + 9s));
  EXPECT_TRUE(limiter.allow("a", t0 + 10s));
  EXPECT_FALSE(limiter.allow("a", t0 + 10s));
  // A long pause refills to the burst, never past it.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(limiter.allow("a", t0 + 1h)) << i;
  EXPECT_FALSE(limiter.allow("a", t0 + 1h));
}

TEST(RateLimiter, RemembersABoundedNumberOfKeys) {
  RateLimiter limiter(1, 2);
  const auto t0 = RateLimiter::Clock::time_point{} + 1h;
  EXPECT_TRUE(limiter.allow("a", t0));
  EXPECT_TRUE(limiter.allow("b", t0));
  // Both still limited: a third key is refused rather than remembered.
  EXPECT_FALSE(limiter.allow("c", t0));
  EXPECT_FALSE(limiter.allow("a", t0));
  // Once the buckets have refilled they are forgotten, and room is made.
  EXPECT_TRUE(limiter.allow("c", t0 + 2min));
}

TEST(ConnectionLimiter, CapsInAllAndPerAddressUntilSlotsGo) {
  ConnectionLimiter limiter(3, 2, 1);
  auto a1 = limiter.admit("a"), a2 = limiter.admit("a");
  EXPECT_TRUE(a1 && a2);
  EXPECT_FALSE(limiter.admit("a")) << "per address";
  auto b1 = limiter.admit("b");
  EXPECT_TRUE(b1);
  EXPECT_FALSE(limiter.admit("c")) << "in all";
  EXPECT_EQ(limiter.open(), 3u);
  {
    const auto gone = std::move(a1);
  }
  EXPECT_EQ(limiter.open(), 2u);
  EXPECT_TRUE(limiter.admit("a"));
  EXPECT_EQ(limiter.open(), 2u) << "a refused or dropped slot holds no place";
}

TEST(ConnectionLimiter, CapsSlowConnectionsPerAddressUntilDoneOrGone) {
  ConnectionLimiter limiter(10, 10, 2);
  auto a1 = limiter.admit("a"), a2 = limiter.admit("a"), a3 = limiter.admit("a"), b1 = limiter.admit("b");
  EXPECT_TRUE(a1.markSlow() && a2.markSlow());
  EXPECT_TRUE(a1.markSlow()) << "marking twice counts once";
  EXPECT_FALSE(a3.markSlow()) << "past the address's cap";
  EXPECT_FALSE(a3.slow());
  EXPECT_TRUE(b1.markSlow()) << "another address has its own";
  a1.markDone();
  EXPECT_TRUE(a3.markSlow()) << "a request come in whole frees its place";
  {
    const auto gone = std::move(a2);
  }
  auto a4 = limiter.admit("a");
  EXPECT_TRUE(a4.markSlow()) << "so does a connection gone";
}

}  // namespace
}  // namespace gameserver
