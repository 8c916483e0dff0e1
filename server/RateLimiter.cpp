#include "RateLimiter.h"

#include <algorithm>

namespace tl::server {

RateLimiter::RateLimiter(double rate, double burst) : mRate(rate), mBurst(burst) {}

bool RateLimiter::Take(const std::string& name, double nowSeconds) {
  std::lock_guard lock(mMutex);
  // Buckets that have been full for a minute are the same as new ones: drop them now and then,
  // so the table does not grow with every address ever seen.
  if (nowSeconds - mLastSweep > 60) {
    std::erase_if(mBuckets, [&](const auto& entry) {
      return entry.second.tokens + (nowSeconds - entry.second.updated) * mRate >= mBurst;
    });
    mLastSweep = nowSeconds;
  }
  auto [it, added] = mBuckets.try_emplace(name, Bucket{mBurst, nowSeconds});
  Bucket& bucket = it->second;
  bucket.tokens = std::min(mBurst, bucket.tokens + (nowSeconds - bucket.updated) * mRate);
  bucket.updated = nowSeconds;
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

}  // namespace tl::server
