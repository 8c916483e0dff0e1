/*
 * Builds integer and float draws out of 32 raw bits from the source in use, which is the installed
 * pointer or, while that is null, a default created on first use.
 */
#include "engine/Random.h"

namespace tl::engine {

namespace {

SeededRandom& defaultRandom() {
  static SeededRandom source{std::random_device{}()};
  return source;
}

RandomSource* gRandom = nullptr;

}  // namespace

int RandomSource::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Subtracted in 64 bits because two ints can lie further apart than INT_MAX. A span of 10 gives
  // a threshold of 6: raw values 0 to 5 are redrawn, and the count of those left divides evenly by
  // 10.
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely.
  const uint32_t threshold = static_cast<uint32_t>(-span) % span;
  uint32_t r;
  do {
    r = nextU32();
  } while (r < threshold);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + r % span);
}

float RandomSource::value01() {
  // Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215/16777216
  // and never rounds up to 1.
  return static_cast<float>(nextU32() >> 8) * (1.0f / 16777216.0f);
}

RandomSource& randomSource() {
  return gRandom ? *gRandom : defaultRandom();
}

RandomSource* setRandomSource(RandomSource* source) {
  RandomSource* previous = gRandom ? gRandom : &defaultRandom();
  gRandom = source;
  return previous;
}

}  // namespace tl::engine
