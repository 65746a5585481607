/*
 * Checks the vector types, chiefly Vector3, with Vector2 and Vector4 joining in where they offer
 * the same operation. Most tests loop over named rows and compare components within a tolerance.
 * Exact comparison is kept for the places where the precise value matters, such as arrival at a
 * target and element access. The index test also reads captured log output, so the number and
 * order of its accesses affect the counts it expects.
 */
#include <cmath>

#include "platform/core/Log.h"
#include "platform/math/MathTestUtil.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"

namespace engine {
namespace {

using test::ExpectNear;

// The first three rows are one cycle, right, up, forward, in which each pair's cross product gives
// the next axis. Swapping the operands negates the result.
TEST(Vector3, AxesAreLeftHanded) {
  struct Case {
    const char* name;
    Vector3 a, b, expected;
  };
  const Case cases[] = {
      {"right cross up is forward", Vector3::right(), Vector3::up(), Vector3::forward()},
      {"up cross forward is right", Vector3::up(), Vector3::forward(), Vector3::right()},
      {"forward cross right is up", Vector3::forward(), Vector3::right(), Vector3::up()},
      {"order flips the sign", Vector3::up(), Vector3::right(), Vector3::back()},
      {"parallel gives zero", Vector3(2, 0, 0), Vector3::left(), Vector3::zero()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(Vector3::Cross(c.a, c.b), c.expected);
  }
}

// The pairs bracket the tolerance: a difference of about 1e-6 in one component is equal, 1e-4 is
// not. Tests that compare vectors with == are only as strict as this.
TEST(Vector3, EqualityIsTolerant) {
  const Vector3 p{1, 2, 3};
  EXPECT_TRUE(p == Vector3(1, 2, 3.000001f));
  EXPECT_FALSE(p == Vector3(1, 2, 3.0001f));
  EXPECT_TRUE(p != Vector3(1, 2.0001f, 3));
  EXPECT_TRUE(Vector2(1, 2) == Vector2(1.000001f, 2));
  EXPECT_FALSE(Vector2(1, 2) == Vector2(1.0001f, 2));
  EXPECT_TRUE(Vector4(1, 2, 3, 4) != Vector4(1, 2, 3, 4.0001f));
}

TEST(Vector3, Normalized) {
  struct Case {
    const char* name;
    Vector3 v, expected;
  };
  // Dividing the tiny vector by its own length would give (1, 0, 0), so the row shows that such
  // lengths count as zero.
  const Case cases[] = {
      {"unit length keeps direction", {3, 0, 4}, {0.6f, 0, 0.8f}},
      {"tiny vector gives zero", {1e-6f, 0, 0}, Vector3::zero()},
      {"zero gives zero", Vector3::zero(), Vector3::zero()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(c.v.normalized(), c.expected);
    // Normalize changes the vector in place, so it works on a copy of the constant row and must
    // agree with normalized().
    Vector3 v = c.v;
    v.Normalize();
    ExpectNear(v, c.expected);
  }
  EXPECT_TRUE(Vector2(0, -5).normalized() == Vector2(0, -1));
  EXPECT_TRUE(Vector2(1e-6f, 0).normalized() == Vector2::zero());
}

TEST(Vector3, Angle) {
  struct Case {
    const char* name;
    Vector3 from, to;
    float expected;
  };
  // The angle has no sign and ignores length. With a zero vector the cosine would be 0/0, and the
  // result is fixed at 0.
  const Case cases[] = {
      {"perpendicular", Vector3::right(), Vector3::up(), 90},
      {"opposite", Vector3::right(), Vector3::left(), 180},
      {"same direction, different length", {0, 0, 2}, {0, 0, 5}, 0},
      {"unsigned either way round", {1, 0, 1}, Vector3::forward(), 45},
      {"zero from gives zero", Vector3::zero(), Vector3::up(), 0},
      {"zero to gives zero", Vector3::up(), Vector3::zero(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, 1e-3f);
  }
}

TEST(Vector3, Lerp) {
  struct Case {
    const char* name;
    float t;
    Vector3 clamped, unclamped;
  };
  const Vector3 a{0, 0, 0}, b{2, 4, -6};
  const Case cases[] = {
      {"inside", 0.5f, {1, 2, -3}, {1, 2, -3}},
      {"t above one", 1.5f, b, {3, 6, -9}},
      {"t below zero", -0.5f, a, {-1, -2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(Vector3::Lerp(a, b, c.t), c.clamped);
    ExpectNear(Vector3::LerpUnclamped(a, b, c.t), c.unclamped);
    const Vector2 v2 = Vector2::Lerp({0, 0}, {2, 4}, c.t);
    ExpectNear(Vector3(v2.x, v2.y), Vector3(c.clamped.x, c.clamped.y));
    const Vector4 v4 = Vector4::Lerp({0, 0, 0, 0}, {2, 4, -6, 8}, c.t);
    ExpectNear({v4.x, v4.y, v4.z}, c.clamped);
    // While x runs from 0 to 2, w runs from 0 to 8, so w is four times x at the same t. At 0.5
    // that is 1 and 4.
    EXPECT_NEAR(v4.w, c.clamped.x * 4, 1e-5f);
  }
}

TEST(Vector3, MoveTowards) {
  struct Case {
    const char* name;
    Vector3 current, target;
    float maxDelta;
    Vector3 expected;
  };
  // In the diagonal row the offset is (3, 4, 0) with length 5, so a step of 2.5 covers half of it:
  // (1, 1, 1) becomes (2.5, 3, 1). The row already at its target has zero distance and zero limit,
  // where a step fraction would be 0/0.
  const Case cases[] = {
      {"steps by max delta", {0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},
      {"steps along the diagonal", {1, 1, 1}, {4, 5, 1}, 2.5f, {2.5f, 3, 1}},
      {"arrives exactly", {0, 0, 0}, {0.1f, 0.2f, 0.3f}, 10, {0.1f, 0.2f, 0.3f}},
      {"already there", {1, 2, 3}, {1, 2, 3}, 0, {1, 2, 3}},
      {"negative delta moves away", {0, 0, 0}, {0, 0, 5}, -1, {0, 0, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(Vector3::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
  }
  // Stepping must land on the target bit for bit so that arrival checks with exact compares fire.
  Vector3 p{0, 0, 0};
  const Vector3 target{1.1f, -2.3f, 0.7f};
  // The target is about 2.64 away, so step 21 arrives and the remaining steps must leave the point
  // where it is.
  for (int i = 0; i < 100; ++i) p = Vector3::MoveTowards(p, target, 0.13f);
  // The components are compared one by one because == on the whole vector would accept a near
  // miss.
  EXPECT_EQ(p.x, target.x);
  EXPECT_EQ(p.y, target.y);
  EXPECT_EQ(p.z, target.z);
}

TEST(Vector3, SmoothDampConvergesWithoutOvershoot) {
  struct Case {
    const char* name;
    float smoothTime, maxSpeed, dt, speed;
  };
  const Case cases[] = {
      {"frame steps", 0.3f, Mathf::Infinity, 1.0f / 60, 0},
      {"step longer than smooth time", 0.1f, Mathf::Infinity, 1.0f, 0},
      {"zero smooth time", 0.0f, Mathf::Infinity, 1.0f / 60, 0},
      {"speed limited", 0.3f, 2.0f, 1.0f / 60, 0},
      {"arriving fast stops at the target", 0.3f, Mathf::Infinity, 1.0f / 60, 100},
  };
  // The offset (3, -4, 12) has length 13, so the speed limited row needs at least 6.5 seconds, or
  // 390 steps, of the 2000 allowed.
  const Vector3 start{0, 0, 0}, target{3, -4, 12};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The starting speed points straight at the target, so the fast row tries to shoot through it.
    Vector3 p = start, velocity = (target - start).normalized() * c.speed;
    float lastDistance = Vector3::Distance(p, target);
    for (int i = 0; i < 2000; ++i) {
      const Vector3 next = Vector3::SmoothDamp(p, target, velocity, c.smoothTime, c.maxSpeed, c.dt);
      ASSERT_FALSE(std::isnan(next.x) || std::isnan(velocity.x)) << "step " << i;
      // The dot product turns negative once the point passes the plane through the target at right
      // angles to the path, which is how overshoot shows in three dimensions.
      ASSERT_GE(Vector3::Dot(target - start, target - next), 0.0f) << "overshoot at step " << i;
      ASSERT_LE(Vector3::Distance(next, target), lastDistance + 1e-6f) << "step " << i;
      ASSERT_LE(Vector3::Distance(next, p) / c.dt, c.maxSpeed * 1.001f) << "step " << i;
      lastDistance = Vector3::Distance(next, target);
      p = next;
    }
    ExpectNear(p, target, 1e-3f);
  }
  Vector3 velocity{1, 2, 3};
  // Zero dt together with zero smooth time must leave both position and velocity as they were.
  ExpectNear(Vector3::SmoothDamp(start, target, velocity, 0.0f, Mathf::Infinity, 0.0f), start);
  ExpectNear(velocity, {1, 2, 3});
  // Leftover velocity must not carry it off the target it is sitting on.
  ExpectNear(Vector3::SmoothDamp(target, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60), target);
}

TEST(Vector3, ClampAndProject) {
  struct Case {
    const char* name;
    Vector3 actual, expected;
  };
  const Vector3 v{3, 4, 0};
  // The calls run while the table is built, before the loop. The vector has length 5, so clamping
  // to 2.5 halves it. Projecting on (0, 2, 0) gives 8 / 4 = 2 times that vector, so its length
  // drops out.
  const Case cases[] = {
      {"clamp shortens a long vector", Vector3::ClampMagnitude(v, 2.5f), {1.5f, 2, 0}},
      {"clamp keeps a short vector", Vector3::ClampMagnitude(v, 10), v},
      {"project onto an axis", Vector3::Project(v, {0, 2, 0}), {0, 4, 0}},
      {"project onto a zero normal gives zero", Vector3::Project(v, Vector3::zero()), Vector3::zero()},
      {"project onto a plane drops the normal part", Vector3::ProjectOnPlane(v, {0, 5, 0}), {3, 0, 0}},
      {"zero plane normal keeps the vector", Vector3::ProjectOnPlane(v, Vector3::zero()), v},
      {"scale is componentwise", Vector3::Scale({1, 2, 3}, {4, -5, 6}), {4, -10, 18}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(c.actual, c.expected);
  }
}

TEST(Vector3, IndexOutOfRangeLogsAndGivesX) {
  LogCapture log;
  Vector3 v{1, 2, 3};
  EXPECT_EQ(v[2], 3.0f);
  // Writing through the index changes the component itself, as y shows on the next line.
  v[1] = 5;
  EXPECT_EQ(v.y, 5.0f);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(v[3], 1.0f);
  EXPECT_EQ(log.Count("index out of range"), 1u);
  Vector2 v2{7, 8};
  Vector4 v4{1, 2, 3, 4};
  EXPECT_EQ(v2[-1], 7.0f);
  EXPECT_EQ(v4[3], 4.0f);
  EXPECT_EQ(v4[4], 1.0f);
  // The count covers the whole test: v[3], v2[-1] and v4[4]. Index 3 is valid for a Vector4 and
  // adds nothing.
  EXPECT_EQ(log.Count("index out of range"), 3u);
}

TEST(Vector4, FromVector3HasZeroW) {
  // This form of initialisation compiles only while the conversion from Vector3 is implicit.
  const Vector4 v = Vector3(1, 2, 3);
  EXPECT_TRUE(v == Vector4(1, 2, 3, 0));
  EXPECT_TRUE(v * 2.0f == Vector4(2, 4, 6, 0));
  EXPECT_TRUE(Vector4(2, 4, 6, 8) / 2.0f - Vector4(1, 1, 1, 1) == Vector4(0, 1, 2, 3));
}

}  // namespace
}  // namespace engine
