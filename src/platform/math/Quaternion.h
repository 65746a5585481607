#pragma once

#include <cmath>
#include <limits>

#include "platform/math/Vector3.h"

namespace engine {

// Unit quaternion rotation. Composition reads right to left: (a * b) * v == a * (b * v).
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  // Degrees. Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward):
  // z is applied first, then x, then y, all about world axes.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
  // Each angle in [0, 360); x in [0, 90] or [270, 360). At x = +-90 all yaw goes into y, z = 0.
  Vector3 eulerAngles() const;

  // Axis is normalised; a zero axis gives identity.
  static Quaternion AngleAxis(float angleDeg, Vector3 axis);
  // Angle in [0, 360]; identity gives angle 0 about right.
  void ToAngleAxis(float& angleDeg, Vector3& axis) const;

  // Zero forward gives identity; forward parallel to up turns forward() straight onto it.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  // Opposite vectors turn 180 degrees about a perpendicular axis; zero vectors give identity.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);

  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Angle(Quaternion a, Quaternion b);
  // A quaternion too short to invert gives identity.
  static constexpr Quaternion Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n < std::numeric_limits<float>::min()) return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
  }
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

  Quaternion normalized() const {
    const float n = std::sqrt(Dot(*this, *this));
    if (n < 1e-10f) return identity();
    return {x / n, y / n, z / n, w / n};
  }
};

constexpr Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr Vector3 operator*(Quaternion q, Vector3 v) {
  const Vector3 u{q.x, q.y, q.z};
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

// q and -q are the same rotation, hence the absolute dot.
bool operator==(Quaternion a, Quaternion b);
inline bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

}  // namespace engine
