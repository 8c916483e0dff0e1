// The random source. Every draw of the game goes through randomSource(); a run is repeatable from a
// seed, and tests can install a source of their own. Draws are computed here (not by the standard
// library's distributions) so a seed gives the same sequence on every platform.
#pragma once

#include <cstdint>
#include <random>

namespace tl::engine {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // 32 uniformly distributed bits.
  virtual uint32_t nextU32() = 0;

  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // Uniform in [0, 1).
  float value01();
};

class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(uint64_t seed = 5489u) : mEngine(seed) {}
  void seed(uint64_t seed) { mEngine.seed(seed); }
  uint32_t nextU32() override { return static_cast<uint32_t>(mEngine()); }

 private:
  std::mt19937 mEngine;
};

// The source in use: a SeededRandom seeded from the system's entropy unless one was installed.
RandomSource& randomSource();
// Installs a source (not owned; nullptr restores the default). Returns the previous one.
RandomSource* setRandomSource(RandomSource* source);

}  // namespace tl::engine
