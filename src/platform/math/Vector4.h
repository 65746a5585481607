/*
 * Four floats with component-wise arithmetic in which w is treated like the other three. A Vector3
 * converts to it implicitly, so the two types can be mixed in one expression. Indexing and Lerp
 * are defined in the source file.
 */
#pragma once

#include "platform/math/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // w stays 0, the same as when converting from a Vector3.
  constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Implicit: game code passes positions where four components are wanted.
  constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}

  // Index 0..3 is x, y, z, w; any other index logs and gives x.
  float& operator[](int i);
  float operator[](int i) const;

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }

  static Vector4 Lerp(Vector4 a, Vector4 b, float t);

  static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
  static constexpr Vector4 one() { return {1, 1, 1, 1}; }
};

// A Vector3 on one side is converted first and adds 0 to w, so the sum keeps the other side's w.
constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr Vector4 operator*(float s, Vector4 a) { return a * s; }
constexpr Vector4 operator/(Vector4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
// Compares squared distance over all four components, so vectors that differ only in w are unequal
// once that gap reaches about 1e-5.
constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < 1e-10f; }
constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

}  // namespace engine
