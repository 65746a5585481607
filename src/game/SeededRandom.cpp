/*
 * Turns a seed into a repeatable sequence of numbers. The constructor fills and mixes slots 1 to
 * 55 of the table; Sample then subtracts one slot from another, stores the result back and scales
 * it. The other draws go through Sample, so each one that reaches it shifts all later results.
 */
#include "game/SeededRandom.h"

#include <string>

#include "platform/core/Log.h"

namespace {

constexpr std::int32_t MBIG = 2147483647;
constexpr std::int32_t MSEED = 161803398;

// Signed overflow is undefined in C++, while unsigned subtraction wraps.
std::int32_t Sub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t Add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

SeededRandom::SeededRandom(std::int32_t seed) {
  std::int32_t s = seed < 0 ? Sub(0, seed) : seed;  // the most negative seed stays itself
  std::int32_t mj = Sub(MSEED, s);
  seedArray[55] = mj;
  std::int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so the 54 steps fill slots 1 to 54 once each, in the order 21,
    // 42, 8 and so on.
    const int ii = (21 * i) % 55;
    seedArray[ii] = mk;
    mk = Sub(mj, mk);
    if (mk < 0) mk = Add(mk, MBIG);
    mj = seedArray[ii];
  }
  for (int k = 0; k < 4; ++k) {
    for (int i = 1; i < 56; ++i) {
      // The partner lies 31 slots ahead, wrapping within 1 to 55: slot 1 uses 32, slot 24 uses 55,
      // slot 25 uses 1.
      seedArray[i] = Sub(seedArray[i], seedArray[1 + (i + 30) % 55]);
      if (seedArray[i] < 0) seedArray[i] = Add(seedArray[i], MBIG);
    }
  }
  nextIndex = 0;
  // Sample advances both indices before reading, so the first draw uses slots 1 and 32.
  lagIndex = 31;
}

double SeededRandom::Sample() {
  if (++nextIndex >= 56) nextIndex = 1;
  if (++lagIndex >= 56) lagIndex = 1;
  std::int32_t r = Sub(seedArray[nextIndex], seedArray[lagIndex]);
  if (r < 0) r = Add(r, MBIG);
  seedArray[nextIndex] = r;
  return static_cast<double>(r) * (1.0 / 2147483647.0);
}

std::int32_t SeededRandom::NextRaw() { return static_cast<std::int32_t>(Sample() * 2147483647.0); }

std::int32_t SeededRandom::NextInRange(std::int32_t min, std::int32_t max) {
  if (max < min) {
    engine::Debug::LogWarning("SeededRandom: empty range [" + std::to_string(min) + ", " + std::to_string(max) +
                              "); returning " + std::to_string(min));
    return min;
  }
  // The width can exceed a signed int, so it is taken unsigned.
  const std::uint32_t d = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min);
  if (d <= 1) return min;
  // The fraction is cut off: for 5 to 8, d is 3 and a sample of 0.5 gives 1, hence 6.
  const auto u = static_cast<std::uint32_t>(Sample() * static_cast<double>(d));
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(min) + u);
}
