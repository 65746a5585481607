#pragma once

#include <array>
#include <cstdint>

// The manager's seeded generator: Knuth's subtractive method as in the published ran3
// routine, modulus 2147483647. Every career road depends on reproducing it exactly, so
// wrapping arithmetic is done on unsigned 32-bit values.
class SeededRandom {
 public:
  explicit SeededRandom(std::int32_t seed);

  // From min up to but not including max. A range of one value or none returns min
  // without advancing; max below min logs, returns min and leaves the state alone.
  std::int32_t NextInRange(std::int32_t min, std::int32_t max);
  // From 0 up to but not including 2147483647.
  std::int32_t NextRaw();
  double Sample();

 private:
  std::array<std::int32_t, 56> seedArray{};
  std::int32_t nextIndex = 0;
  std::int32_t lagIndex = 0;
};
