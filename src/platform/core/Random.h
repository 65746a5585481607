#pragma once

#include <cstdint>

namespace engine {

// The engine's random numbers. PCG32 written out here rather than <random>
// distributions, whose results differ between standard libraries: a seed gives
// the same sequence on every build.
class Random {
 public:
  explicit Random(uint32_t seed = 1);

  void Seed(uint32_t seed);

  // [min, max); min when max <= min.
  int Range(int min, int max);
  // [a, b] inclusive, in either order.
  float Range(float a, float b);
  // [0, 1] inclusive.
  float value();

  // For the game's unseeded use; tests seed explicitly.
  static uint32_t EntropySeed();

 private:
  uint32_t Next();

  uint64_t state_ = 0;
};

}  // namespace engine
