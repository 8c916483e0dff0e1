// Token buckets by name (an address, a uid): each holds up to burst tokens, refilled at rate
// per second; a request takes one. Safe to use from several threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tl::server {

class RateLimiter {
 public:
  RateLimiter(double rate, double burst);
  // True when the bucket of that name had a token (and takes it); nowSeconds is a steady clock.
  bool Take(const std::string& name, double nowSeconds);

 private:
  struct Bucket {
    double tokens = 0;
    double updated = 0;
  };
  double mRate;
  double mBurst;
  std::mutex mMutex;
  std::unordered_map<std::string, Bucket> mBuckets;
  double mLastSweep = 0;
};

}  // namespace tl::server
