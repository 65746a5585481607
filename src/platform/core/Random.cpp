#include "platform/core/Random.h"

#include <algorithm>
#include <exception>
#include <random>
#include <string>

#include "platform/core/Log.h"

namespace engine {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
// One fixed stream; the reference PCG32 test vector uses the same (seq 54).
constexpr uint64_t kIncrement = (54ULL << 1u) | 1u;
constexpr uint32_t kValueSteps = (1u << 24) - 1u;
}  // namespace

Random::Random(uint32_t seed) { Seed(seed); }

void Random::Seed(uint32_t seed) {
  state_ = 0;
  Next();
  state_ += seed;
  Next();
}

uint32_t Random::Next() {
  const uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps every value equally likely whatever the span.
  const uint32_t threshold = (0u - span) % span;
  uint32_t r = Next();
  while (r < threshold) r = Next();
  return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

float Random::Range(float a, float b) {
  const float lo = std::min(a, b);
  const float hi = std::max(a, b);
  const float t = value();
  // Weighted form hits both ends exactly and cannot overflow on hi - lo.
  return std::clamp(lo * (1.0f - t) + hi * t, lo, hi);
}

float Random::value() {
  // 24 bits fit a float exactly; dividing by 2^24 - 1 lets 1.0 come out.
  return static_cast<float>(Next() >> 8u) / static_cast<float>(kValueSteps);
}

uint32_t Random::EntropySeed() {
  try {
    std::random_device device;
    return device();
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("Random: no entropy source (") + e.what() + "), using a fixed seed");
    return 1;
  }
}

}  // namespace engine
