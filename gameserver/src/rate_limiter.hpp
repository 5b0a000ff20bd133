#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace gameserver {

// A token bucket per key: up to `perMinute` at once, refilled evenly over a minute.
// The number of keys it remembers is bounded; past that, the keys whose buckets have
// refilled are forgotten first (they would allow the next request anyway).
class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  RateLimiter(double perMinute, std::size_t maxKeys = 100000) : perMinute_(perMinute), maxKeys_(maxKeys) {}

  // Takes one from `key`'s bucket; false when it is empty.
  bool allow(std::string_view key, Clock::time_point now);

 private:
  struct Bucket {
    double tokens = 0;
    Clock::time_point updated;
  };
  double refilled(const Bucket& bucket, Clock::time_point now) const;
  void forgetFullBuckets(Clock::time_point now);

  const double perMinute_;
  const std::size_t maxKeys_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  Clock::time_point lastSweep_{};  // sweeps at most once a second, so a flood of new keys stays cheap
};

}  // namespace gameserver
