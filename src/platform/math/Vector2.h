/*
 * A plain pair of floats with component-wise arithmetic, passed by value throughout. The
 * arithmetic is constexpr and defined here, while whatever needs a square root, logging or Mathf
 * is only declared and lives in the source file. Equality is a distance test, not a bitwise one.
 */
#pragma once

namespace engine {

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  // Index 0 is x, 1 is y; any other index logs and gives x.
  float& operator[](int i);
  float operator[](int i) const;

  // Needs no square root, so compare it with a squared limit: a length under 3 means a result
  // under 9.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const;
  // (3, 4) has length 5 and gives (0.6, 0.8); a vector too short to have a direction gives zero.
  Vector2 normalized() const;

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  // t is clamped to [0, 1], so the result stays between a and b.
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 right() { return {1, 0}; }

  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
// Tolerant on purpose: game code compares computed positions with ==.
constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
// Built on ==, so it shares the tolerance of about 1e-5 in distance. A NaN component makes vectors
// unequal, even to themselves.
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

}  // namespace engine
