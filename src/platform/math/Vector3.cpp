/*
 * Implements the 3D vector's checked indexing, its angle and projection maths, and its movement
 * towards a target. Comparisons use squared lengths where possible and take a root only once a
 * real distance is needed. Degenerate input, such as a zero vector, is caught before each
 * division. SmoothDamp carries its motion between calls in the caller's currentVelocity.
 */
#include "platform/math/Vector3.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace engine {

float& Vector3::operator[](int i) {
  switch (i) {
    case 1: return y;
    case 2: return z;
    case 0: return x;
    default:
      Debug::LogWarning("Vector3 index out of range: " + std::to_string(i));
      return x;
  }
}

float Vector3::operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

float Vector3::Angle(Vector3 from, Vector3 to) {
  const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine slightly outside [-1, 1], where acos gives NaN.
  return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  const Vector3 toTarget = target - current;
  const float sqrDistance = toTarget.sqrMagnitude();
  // The zero test comes first because a negative maxDistanceDelta skips the second one and would
  // then divide by zero.
  if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
    return target;
  // A negative maxDistanceDelta moves straight away from the target.
  return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Cheap fit of exp(-x), good enough for frame-sized steps and never negative.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // The offset is shortened as a whole, so the speed limit keeps its direction instead of bending
  // the path per axis.
  const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  const Vector3 goal = current - change;
  const Vector3 temp = (currentVelocity + change * omega) * deltaTime;
  currentVelocity = (currentVelocity - temp * omega) * decay;
  Vector3 output = goal + (change + temp) * decay;
  // Past the target means it arrived this frame: stop there instead of springing back. Sitting
  // exactly on the target counts as arrived too, or leftover velocity would carry it away.
  const Vector3 toTarget = target - current;
  // A positive dot means output lies beyond the plane through the target that faces the starting
  // point.
  if (toTarget.sqrMagnitude() == 0.0f || Dot(toTarget, output - target) > 0.0f) {
    output = target;
    currentVelocity = zero();
  }
  return output;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  const float sqrLength = v.sqrMagnitude();
  // A zero vector leaves here, so it never reaches the division.
  if (sqrLength <= maxLength * maxLength) return v;
  return v / std::sqrt(sqrLength) * maxLength;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  const float sqrLength = onNormal.sqrMagnitude();
  if (sqrLength < Mathf::Epsilon) return zero();
  // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (0, 2, 0) is 8 /
  // 4 = 2 times it, or (0, 4, 0).
  return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
  const float sqrLength = planeNormal.sqrMagnitude();
  // Without a usable normal there is nothing to remove, so v comes back whole, where Project gives
  // zero.
  if (sqrLength < Mathf::Epsilon) return v;
  return v - planeNormal * (Dot(v, planeNormal) / sqrLength);
}

}  // namespace engine
