/*
 * Supplies the four-component vector's checked indexing and clamped blending, with out-of-range
 * indices logged and mapped to x.
 */
#include "platform/math/Vector4.h"

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace engine {

float& Vector4::operator[](int i) {
  switch (i) {
    case 1: return y;
    case 2: return z;
    case 3: return w;
    case 0: return x;
    default:
      Debug::LogWarning("Vector4 index out of range: " + std::to_string(i));
      return x;
  }
}

// Shares the mutable lookup, including its range check, and only reads.
float Vector4::operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

// All four components, w included, blend with the same clamped t.
Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

}  // namespace engine
