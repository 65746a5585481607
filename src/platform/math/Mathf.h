#pragma once

#include <cmath>
#include <limits>

namespace engine {

// Single-precision helpers with the semantics game code expects from its engine.
struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // Smallest normal float: denormals may be flushed to zero, so the denormal minimum is unsafe.
  static constexpr float Epsilon = std::numeric_limits<float>::min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static constexpr float Clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
  static constexpr int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
  static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // 0 when a == b.
  static constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
  // Turns the short way; the result is not wrapped into [0, 360).
  static float LerpAngle(float a, float b, float t);
  // In [-180, 180].
  static float DeltaAngle(float current, float target);
  static float MoveTowards(float current, float target, float maxDelta);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  static constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    const float u = 3.0f * t * t - 2.0f * t * t * t;
    return from * (1.0f - u) + to * u;
  }
  // Floored modulo in [0, length); length <= 0 gives 0.
  // Here rather than out of line: bobbing props call these every frame.
  static float Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    const float r = t - std::floor(t / length) * length;
    // A tiny negative t rounds up to exactly length; that is the same place as 0.
    return (r >= length || r < 0.0f) ? 0.0f : r;
  }
  // Bounces between 0 and length; length 0 gives 0.
  static float PingPong(float t, float length) {
    if (length == 0.0f) return 0.0f;
    const float period = length * 2.0f;
    // Repeat clamps to a positive length; a negative one keeps the plain floored modulo.
    const float r = length > 0.0f ? Repeat(t, period) : t - std::floor(t / period) * period;
    return length - std::fabs(r - length);
  }
  // Critically damped spring; never overshoots target, and deltaTime <= 0 leaves everything as is.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                          float deltaTime);
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                               float maxSpeed, float deltaTime);
  // Relative tolerance, with a floor a few Epsilons wide around zero.
  static bool Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }

  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
  // Saturate at the int range; NaN gives 0.
  static int FloorToInt(float f);
  // Halves go to the even neighbour.
  static int RoundToInt(float f);

  static float Abs(float f) { return std::fabs(f); }
  static constexpr int Abs(int v) { return v < 0 ? -v : v; }
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  // Halves go to the even neighbour, like RoundToInt.
  static float Round(float f);
  static float Exp(float f) { return std::exp(f); }
  static float Log(float f) { return std::log(f); }
};

}  // namespace engine
