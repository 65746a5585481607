/*
 * Does angle differences, frame-by-frame approach to a target, and rounding for single floats.
 * DeltaAngle is the base of the angle versions: each turns its target into a nearby goal and so
 * takes the short way round a circle. SmoothDamp keeps its state in the caller's velocity, which
 * must be passed back in each step.
 */
#include "platform/math/Mathf.h"

#include <climits>

namespace engine {

// Repeat puts the difference in [0, 360), and anything above 180 loses a full turn. From 350 to 10
// it goes -340, then 20. Exactly half a turn stays +180.
float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  // Within reach the target is returned as given, not wrapped next to current, so the value may
  // jump by whole turns.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Cheap fit of exp(-x), good enough for frame-sized steps and never negative.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  // Capping the distance also caps the spring's pull, which is how maxSpeed takes effect.
  const float change = Clamp(current - target, -maxChange, maxChange);
  const float goal = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = goal + (change + temp) * decay;
  // Sitting exactly on the target counts as arrived too, or leftover velocity would carry it past.
  const float toTarget = target - current;
  // Equal signs mean the step ended on the far side of the target from where it began.
  if (toTarget == 0.0f || (toTarget > 0.0f) == (output > target)) {
    output = target;
    currentVelocity = 0.0f;
  }
  return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
  return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime, maxSpeed,
                    deltaTime);
}

int Mathf::FloorToInt(float f) {
  const float r = std::floor(f);
  // Only NaN differs from itself, and casting it to int would be undefined.
  if (r != r) return 0;
  // 2^31 is exact in float; anything at or beyond it would overflow the cast.
  if (r >= 2147483648.0f) return INT_MAX;
  if (r < -2147483648.0f) return INT_MIN;
  return static_cast<int>(r);
}

float Mathf::Round(float f) {
  const float down = std::floor(f);
  const float frac = f - down;  // exact for floats
  if (frac > 0.5f) return down + 1.0f;
  if (frac < 0.5f) return down;
  // A tie picks the even side: 2.5 stays at 2, 3.5 goes to 4, and -2.5 floors to -3 and goes to
  // -2.
  return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

int Mathf::RoundToInt(float f) { return FloorToInt(Round(f)); }

}  // namespace engine
