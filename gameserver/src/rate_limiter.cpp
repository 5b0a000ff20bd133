/*
 * Limits calls per key with buckets that are refilled only when looked at, from the time passed
 * since, with one mutex held over the whole check.
 */
#include "rate_limiter.hpp"

#include <algorithm>

namespace gameserver {

double RateLimiter::refilled(const Bucket& bucket, Clock::time_point now) const {
  const std::chrono::duration<double> elapsed = now - bucket.updated;
  // At 30 per minute, an empty bucket holds 2 tokens after 4 seconds. The max keeps a `now` older
  // than `updated` from taking tokens away.
  return std::min(perMinute_, bucket.tokens + std::max(0.0, elapsed.count()) * perMinute_ / 60.0);
}

void RateLimiter::forgetFullBuckets(Clock::time_point now) {
  for (auto it = buckets_.begin(); it != buckets_.end();)
    it = refilled(it->second, now) >= perMinute_ ? buckets_.erase(it) : std::next(it);
}

bool RateLimiter::allow(std::string_view key, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  auto it = buckets_.find(std::string(key));
  if (it == buckets_.end()) {
    if (buckets_.size() >= maxKeys_ && now - lastSweep_ >= std::chrono::seconds(1)) {
      lastSweep_ = now;
      forgetFullBuckets(now);
    }
    // Still full of keys being limited: refuse rather than grow without bound.
    if (buckets_.size() >= maxKeys_) return false;
    // A new key starts full, so forgetting a full bucket loses nothing.
    it = buckets_.emplace(std::string(key), Bucket{perMinute_, now}).first;
  }
  Bucket& bucket = it->second;
  bucket.tokens = refilled(bucket, now);
  bucket.updated = now;
  // The refill is already stored, so a refused call keeps its fraction of a token.
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}

}  // namespace gameserver
