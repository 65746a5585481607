/*
 * Supplies the shared test comparisons for vectors, colours and rotations. Each applies gtest
 * expectations, so a mismatch is recorded and the calling test carries on.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine::test {

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation, whichever of q and -q each side happens to be.
inline void ExpectSameRotation(Quaternion actual, Quaternion expected, float toleranceDeg = 0.01f) {
  // Rounding can push the dot product of two unit quaternions just above 1, where acos returns
  // NaN, so it is capped. The dot is the cosine of half the angle: identity against a 90 degree
  // yaw gives 0.7071, acos 45 degrees, doubled to 90.
  const float d = Mathf::Min(std::fabs(Quaternion::Dot(actual.normalized(), expected.normalized())), 1.0f);
  EXPECT_LT(2.0f * std::acos(d) * Mathf::Rad2Deg, toleranceDeg)
      << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ") expected ("
      << expected.x << ", " << expected.y << ", " << expected.z << ", " << expected.w << ")";
}

inline void ExpectUnit(Quaternion q) { EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f); }

inline void ExpectNear(Color actual, Color expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

}  // namespace engine::test
