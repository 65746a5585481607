/*
 * Three floats for positions, directions and Euler angles, with component-wise operators and the
 * usual products. Cheap arithmetic is constexpr and inline, and normalising is inline too; the
 * movement, projection and angle functions are defined in the source file. Normalising yields
 * exact zero for very short vectors, and callers such as the quaternion code test for that zero to
 * detect a missing direction.
 */
#pragma once

#include <cmath>

namespace engine {

// Left-handed: x right, y up, z forward.
struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // z keeps its default of 0, so flat coordinates can be given as two numbers.
  constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}

  // Index 0..2 is x, y, z; any other index logs and gives x.
  float& operator[](int i);
  float operator[](int i) const;

  // Enough for comparing lengths, as long as the other side is squared too.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Zero when the length is below 1e-5, so callers never divide by nothing.
  Vector3 normalized() const {
    const float m = magnitude();
    return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
  }
  // Works in place; a vector too short to normalise is overwritten with zero.
  void Normalize() { *this = normalized(); }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, since swapping the arguments negates the result. With these axes Cross(right,
  // up) is forward and Cross(up, forward) is right.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // Multiplies component by component, unlike Dot and Cross: (1, 2, 3) with (2, 0, 1) gives (2, 0,
  // 3).
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b);
  // Unsigned degrees; 0 when either vector is near zero.
  static float Angle(Vector3 from, Vector3 to);
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  // t outside [0, 1] carries on past the ends: 1.5 lands half the distance beyond b.
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  // currentVelocity is both read and written, so keep one per moving value and pass it back each
  // step.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime);
  // Shortens a vector that is too long and returns shorter ones unchanged; it never lengthens.
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  // Removes the part of v along planeNormal, leaving the part that lies in the plane.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
// Tolerant on purpose: game code compares computed positions with ==.
constexpr bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }
// Follows the tolerance of ==, so points less than about 1e-5 apart are not different. Such
// equality does not chain: a may equal b and b equal c while a and c differ.
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

// Defined down here because its body uses the free operators, which are declared only after the
// struct.
constexpr Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

}  // namespace engine
