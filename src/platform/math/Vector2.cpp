/*
 * Gives the 2D vector its checked indexing, lengths and clamped blending; the const and mutable
 * accessors share one lookup.
 */
#include "platform/math/Vector2.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace engine {

float& Vector2::operator[](int i) {
  if (i == 1) return y;
  if (i != 0) Debug::LogWarning("Vector2 index out of range: " + std::to_string(i));
  return x;
}

// The cast only borrows the mutable lookup; nothing is written through it.
float Vector2::operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector2 Vector2::normalized() const {
  const float m = magnitude();
  // Lengths up to 1e-5 give zero, which avoids dividing by almost nothing.
  return m > 1e-5f ? *this / m : zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

}  // namespace engine
