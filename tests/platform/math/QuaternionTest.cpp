/*
 * Checks quaternion construction, composition, comparison and interpolation, mostly with named
 * rows run through one loop. Results are judged in two ways: by where they send a vector, and by
 * the angle left between them and an expected rotation, which ignores the overall sign. Many
 * expected rotations are built with Quaternion::Euler, so the first two tests, which pin its turn
 * order and exact bits, underpin the later ones.
 */
#include <cmath>
#include <cstring>

#include "platform/math/MathTestUtil.h"

namespace engine {
namespace {

using test::ExpectNear;
using test::ExpectSameRotation;
using test::ExpectUnit;

// Rows with two angles tell the order apart. With pitch and yaw both 90, forward first pitches to
// down, and the yaw about the vertical leaves it there. Yaw first would turn forward to right,
// which the pitch about that same axis would not move.
TEST(Quaternion, EulerOrderIsZThenXThenY) {
  struct Case {
    const char* name;
    Vector3 euler, v, expected;
  };
  const Case cases[] = {
      {"yaw turns forward to the right", {0, 90, 0}, Vector3::forward(), Vector3::right()},
      {"pitch turns forward down", {90, 0, 0}, Vector3::forward(), Vector3::down()},
      {"roll turns right up", {0, 0, 90}, Vector3::right(), Vector3::up()},
      {"pitch before yaw: forward ends down", {90, 90, 0}, Vector3::forward(), Vector3::down()},
      {"pitch before yaw: right ends back", {90, 90, 0}, Vector3::right(), Vector3::back()},
      {"roll before pitch: right ends forward", {90, 0, 90}, Vector3::right(), Vector3::forward()},
      {"roll before yaw: right stays up", {0, 90, 90}, Vector3::right(), Vector3::up()},
      {"minus 180 and 180 agree", {0, -180, 0}, Vector3::forward(), Vector3::back()},
      {"360 is a full turn", {360, 360, 360}, {1, 2, 3}, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Quaternion q = Quaternion::Euler(c.euler);
    ExpectUnit(q);
    ExpectNear(q * c.v, c.expected);
  }
}

// Seeded runs repeat bit for bit: Euler must give the very bits of its three turns about
// the axes, signed zeros and negative angles included.
TEST(Quaternion, EulerIsItsThreeAxisTurnsToTheBit) {
  const Vector3 cases[] = {{0, 0, 0}, {-0.0f, -0.0f, -0.0f}, {90, 0, 0}, {0, -90, 0}, {12.5f, -370, 0.001f},
                           {-45, 180, -720}, {1e-6f, 33.3f, -1e6f}};
  for (const Vector3& e : cases) {
    // The rightmost factor acts first on a vector, so the product below reads z, then x, then y.
    // Float multiplication is not associative, so regrouping the factors may change the last bits
    // even though the rotation is the same.
    const Quaternion q = Quaternion::Euler(e);
    const Quaternion turns = Quaternion::AngleAxis(e.y, Vector3::up()) * Quaternion::AngleAxis(e.x, Vector3::right()) *
                             Quaternion::AngleAxis(e.z, Vector3::forward());
    // The bytes are compared because the quaternion's == accepts small differences, and a float
    // comparison treats 0.0 and -0.0 as equal.
    EXPECT_EQ(std::memcmp(&q, &turns, sizeof q), 0) << e.x << ", " << e.y << ", " << e.z;
  }
}

TEST(Quaternion, EulerAnglesRoundTrip) {
  struct Case {
    const char* name;
    Vector3 in, expected;
  };
  // At a pitch of 90 or -90, yaw and roll turn about the same line and only their combination
  // survives. It is reported as yaw, with roll zero: looking down, 30 - 40 = -10 reads as 350;
  // looking up, 30 + 40 = 70. At 89.9 the two must still come out separately.
  const Case cases[] = {
      {"ordinary angles come back", {10, 20, 30}, {10, 20, 30}},
      {"negative angles wrap to [0, 360)", {-10, -20, -30}, {350, 340, 330}},
      {"360 reads as zero", {0, 360, 0}, {0, 0, 0}},
      {"yaw 180", {0, 180, 0}, {0, 180, 0}},
      {"roll minus 180", {0, 0, -180}, {0, 0, 180}},
      {"pitch past 90 flips yaw and roll", {100, 0, 0}, {80, 180, 180}},
      {"pitch up reads near 360", {-45, 10, 0}, {315, 10, 0}},
      {"just short of lock keeps roll", {89.9f, 30, 40}, {89.9f, 30, 40}},
      {"lock down puts yaw minus roll into yaw", {90, 30, 40}, {90, 350, 0}},
      {"lock up puts yaw plus roll into yaw", {-90, 30, 40}, {270, 70, 0}},
      {"lock with roll only", {90, 0, 25}, {90, 335, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Quaternion q = Quaternion::Euler(c.in);
    const Vector3 e = q.eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
      // Comparing through DeltaAngle lets 359.99 match an expected 0, which a plain difference
      // would reject. The range checks above still insist on [0, 360).
      EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.expected[i]), 0.0f, 0.02f) << "axis " << i;
    }
    // Pitch stays within a quarter turn of level. An input of 100 therefore comes back as 80, with
    // yaw and roll each turned by 180.
    EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f);
    // Different angle triples can describe one rotation, so the angles are also built back into a
    // quaternion and compared with the source.
    ExpectSameRotation(Quaternion::Euler(e), q);
  }
}

TEST(Quaternion, AngleAxis) {
  struct Case {
    const char* name;
    float angle;
    Vector3 axis;
    float expectedAngle;
    Vector3 expectedAxis;
  };
  // The angle read back is twice the arc cosine of w. A 270 degree turn has w = cos 135, which is
  // negative, and so reads 270 instead of 90 about the opposite axis. A turn of -90 has positive w
  // and a flipped axis, so it reads 90 about down. Identity has no axis of its own, and right
  // stands in.
  const Case cases[] = {
      {"axis is normalised", 90, {0, 5, 0}, 90, Vector3::up()},
      {"negative angle reads back about the opposite axis", -90, Vector3::up(), 90, Vector3::down()},
      {"half turn", 180, Vector3::right(), 180, Vector3::right()},
      {"beyond a half turn reads back as is", 270, Vector3::forward(), 270, Vector3::forward()},
      {"zero axis gives identity", 45, Vector3::zero(), 0, Vector3::right()},
      {"zero angle gives identity", 0, Vector3::up(), 0, Vector3::right()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Quaternion q = Quaternion::AngleAxis(c.angle, c.axis);
    ExpectUnit(q);
    // No row expects -1, so an angle that was never written fails the check.
    float angle = -1;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, c.expectedAngle, 1e-3f);
    ExpectNear(axis, c.expectedAxis);
  }
  // Reading back angle and axis would not expose a wrong turning sense shared by both directions,
  // so this looks at the effect on a vector.
  ExpectNear(Quaternion::AngleAxis(90, {0, 5, 0}) * Vector3::forward(), Vector3::right());
}

TEST(Quaternion, LookRotation) {
  struct Case {
    const char* name;
    Vector3 forward, up;
    Quaternion expected;
  };
  // When forward lies along up, or up is zero, the up vector cannot fix the roll. The expected
  // result is then a plain pitch of 90 degrees either way, with no yaw or roll.
  const Case cases[] = {
      {"forward is identity", Vector3::forward(), Vector3::up(), Quaternion::identity()},
      {"right is a quarter yaw", {5, 0, 0}, Vector3::up(), Quaternion::Euler(0, 90, 0)},
      {"back is a half yaw", Vector3::back(), Vector3::up(), Quaternion::Euler(0, 180, 0)},
      {"up vector rolls", Vector3::forward(), Vector3::right(), Quaternion::Euler(0, 0, -90)},
      {"up need not be perpendicular", {0, -1, 1}, {0, 1, 1}, Quaternion::Euler(45, 0, 0)},
      {"zero forward gives identity", Vector3::zero(), Vector3::up(), Quaternion::identity()},
      {"forward along up pitches straight up", {0, 3, 0}, Vector3::up(), Quaternion::Euler(-90, 0, 0)},
      {"forward along down pitches straight down", Vector3::down(), Vector3::up(), Quaternion::Euler(90, 0, 0)},
      {"zero up falls back the same way", Vector3::up(), Vector3::zero(), Quaternion::Euler(-90, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    ExpectUnit(q);
    ExpectSameRotation(q, c.expected);
    // This check does not depend on the expected column. A zero forward has no direction to
    // compare, so that row is left out.
    if (c.forward != Vector3::zero()) ExpectNear(q * Vector3::forward(), c.forward.normalized());
  }
  // The second argument is left to its default here. Comparing the angles themselves pins yaw and
  // roll near 0, not merely the rotation as a whole.
  ExpectNear(Quaternion::LookRotation(Vector3::up()).eulerAngles(), {270, 0, 0}, 1e-3f);
}

TEST(Quaternion, FromToRotation) {
  struct Case {
    const char* name;
    Vector3 from, to;
    float expectedAngle;
  };
  // Exactly opposite vectors have a zero cross product, which gives no axis, so one has to be
  // chosen. Several directions are tried because a single fixed axis could be parallel to one of
  // them. In the last row the target is atan(0.001), about 0.06 degrees, off the exact opposite,
  // hence 179.94.
  const Case cases[] = {
      {"quarter turn", Vector3::right(), Vector3::up(), 90},
      {"lengths do not matter", {0, 0, 3}, {2, 0, 2}, 45},
      {"same direction is identity", {1, 1, 0}, {2, 2, 0}, 0},
      {"opposite forward turns a half", Vector3::forward(), Vector3::back(), 180},
      {"opposite up turns a half", Vector3::up(), Vector3::down(), 180},
      {"opposite right turns a half", Vector3::right(), Vector3::left(), 180},
      {"opposite diagonal turns a half", {1, 2, 3}, {-1, -2, -3}, 180},
      {"nearly opposite", {0, 0, 1}, {1e-3f, 0, -1}, 179.94f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    ExpectUnit(q);
    ExpectNear(q * c.from.normalized(), c.to.normalized(), 1e-4f);
    float angle;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    // Landing on the target is not enough, since larger turns about other axes also get there. The
    // angle check demands the shortest one.
    EXPECT_NEAR(angle, c.expectedAngle, 0.01f);
  }
  // A zero vector on either side has no direction, so no turn is made.
  EXPECT_TRUE(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()) == Quaternion::identity());
  EXPECT_TRUE(Quaternion::FromToRotation(Vector3::up(), Vector3::zero()) == Quaternion::identity());
}

TEST(Quaternion, AngleAndEquality) {
  struct Case {
    const char* name;
    Quaternion a, b;
    float angle;
    bool equal;
  };
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  // The hair row is 0.01 degrees apart, which lowers the dot product from 1 by about 4e-9, less
  // than float can show. One degree lowers it by about 4e-5, which is plainly visible. The angle
  // tolerance of 0.02 accepts either 0 or 0.01 for the hair row.
  const Case cases[] = {
      {"quarter yaw", Quaternion::identity(), Quaternion::Euler(0, 90, 0), 90, false},
      {"half yaw", Quaternion::identity(), Quaternion::Euler(0, 180, 0), 180, false},
      {"three quarter yaw is the short quarter", Quaternion::identity(), Quaternion::Euler(0, 270, 0), 90, false},
      {"negated quaternion is the same rotation", q, {-q.x, -q.y, -q.z, -q.w}, 0, true},
      {"full turn is the same rotation", Quaternion::identity(), Quaternion::Euler(0, 360, 0), 0, true},
      {"hair apart reads equal", q, q * Quaternion::Euler(0, 0.01f, 0), 0, true},
      {"a degree apart differs", q, q * Quaternion::Euler(0, 1, 0), 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.angle, 0.02f);
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.a != c.b, !c.equal);
  }
}

TEST(Quaternion, CompositionAndInverse) {
  const Quaternion a = Quaternion::Euler(10, 70, -20), b = Quaternion::Euler(-45, 5, 120);
  const Vector3 vs[] = {{1, 2, 3}, Vector3::up(), {-4, 0, 0.5f}};
  for (const Vector3& v : vs) {
    // In a product the right factor acts first, so a * b means b and then a.
    ExpectNear((a * b) * v, a * (b * v), 1e-4f);
    ExpectNear(Quaternion::Inverse(a) * (a * v), v, 1e-4f);
    // This holds only if rotating keeps the length: the direction of a * v is scaled by the length
    // of v and must give a * v again.
    ExpectNear(v.magnitude() * (a * v).normalized(), a * v, 1e-4f);
  }
  ExpectSameRotation(a * Quaternion::Inverse(a), Quaternion::identity());
  ExpectSameRotation(Quaternion::Inverse(Quaternion{0, 0, 0, 0}), Quaternion::identity());
  ExpectSameRotation(Quaternion{0, 0, 0, 0}.normalized(), Quaternion::identity());
  // The length is the square root of 8, so each 2 becomes 0.7071, the sine and cosine of 45
  // degrees, which is a yaw of 90.
  ExpectSameRotation(Quaternion{0, 2, 0, 2}.normalized(), Quaternion::Euler(0, 90, 0));
}

TEST(Quaternion, Interpolation) {
  using Fn = Quaternion (*)(Quaternion, Quaternion, float);
  struct Case {
    const char* name;
    Fn f;
    Quaternion a, b;
    float t;
    Quaternion expected;
  };
  const Quaternion id = Quaternion::identity();
  const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
  const Quaternion yaw270 = Quaternion::Euler(0, 270, 0);
  const Quaternion tilted = Quaternion::Euler(30, 40, 50);
  // The ends are so close that the sine of the angle between them, the usual slerp divisor, is
  // almost zero. This catches NaN or a jump.
  const Quaternion hair = tilted * Quaternion::Euler(0.01f, 0, 0);
  // The quarter step toward 120 degrees separates the two methods: slerp gives exactly 30, while a
  // normalised linear blend gives about 27.8. The lerp rows use the halfway point, where both
  // agree.
  const Case cases[] = {
      {"slerp halfway", Quaternion::Slerp, id, yaw90, 0.5f, Quaternion::Euler(0, 45, 0)},
      {"slerp is even along the arc", Quaternion::Slerp, id, Quaternion::Euler(0, 120, 0), 0.25f,
       Quaternion::Euler(0, 30, 0)},
      {"slerp t above one clamps", Quaternion::Slerp, id, yaw90, 2, yaw90},
      {"slerp t below zero clamps", Quaternion::Slerp, id, yaw90, -1, id},
      {"slerp takes the short arc", Quaternion::Slerp, id, yaw270, 0.5f, Quaternion::Euler(0, -45, 0)},
      {"slerp to the negated end stays put", Quaternion::Slerp, tilted,
       Quaternion{-tilted.x, -tilted.y, -tilted.z, -tilted.w}, 0.5f, tilted},
      {"slerp between identical rotations", Quaternion::Slerp, id, id, 0.5f, id},
      {"slerp nearly parallel", Quaternion::Slerp, tilted, hair, 0.5f, tilted * Quaternion::Euler(0.005f, 0, 0)},
      {"unclamped slerp extrapolates", Quaternion::SlerpUnclamped, id, yaw90, 2, Quaternion::Euler(0, 180, 0)},
      {"unclamped slerp extrapolates backwards", Quaternion::SlerpUnclamped, id, yaw90, -1,
       Quaternion::Euler(0, -90, 0)},
      {"lerp halfway", Quaternion::Lerp, id, yaw90, 0.5f, Quaternion::Euler(0, 45, 0)},
      {"lerp t above one clamps", Quaternion::Lerp, id, yaw90, 5, yaw90},
      {"lerp takes the short arc", Quaternion::Lerp, id, yaw270, 0.5f, Quaternion::Euler(0, -45, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Quaternion q = c.f(c.a, c.b, c.t);
    // This must be checked separately, because ExpectSameRotation normalises its inputs and would
    // hide a wrong length. A plain blend halfway to yaw90 has length 0.924.
    ExpectUnit(q);
    ExpectSameRotation(q, c.expected);
  }
}

TEST(Quaternion, RotateTowards) {
  struct Case {
    const char* name;
    Quaternion from, to;
    float maxDelta;
    Quaternion expected;
  };
  const Quaternion id = Quaternion::identity();
  // The limit is in degrees along the shorter arc, so a target of 270 is approached through -30.
  // In the last row the remaining angle is zero, so a step fraction of limit over angle would
  // divide by zero.
  const Case cases[] = {
      {"steps by max degrees", id, Quaternion::Euler(0, 90, 0), 30, Quaternion::Euler(0, 30, 0)},
      {"arrives without passing", id, Quaternion::Euler(0, 90, 0), 200, Quaternion::Euler(0, 90, 0)},
      {"steps the short way", id, Quaternion::Euler(0, 270, 0), 30, Quaternion::Euler(0, -30, 0)},
      {"already there", Quaternion::Euler(0, 90, 0), Quaternion::Euler(0, 90, 0), 5, Quaternion::Euler(0, 90, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSameRotation(Quaternion::RotateTowards(c.from, c.to, c.maxDelta), c.expected);
  }
}

}  // namespace
}  // namespace engine
