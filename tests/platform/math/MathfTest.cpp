/*
 * Checks the scalar maths functions with tables of cases, one row per rule or edge. A loop feeds
 * each row to the function, and SCOPED_TRACE adds the row's name to the message of a failure
 * inside it. Where several functions share a signature, the row also carries a function pointer,
 * so one loop covers them. The damping tests instead run many steps, handing the same velocity
 * variable to each one, and check every step as well as the end.
 */
#include <climits>
#include <cmath>

#include "platform/math/MathTestUtil.h"

namespace engine {
namespace {

struct Case2 {
  const char* name;
  // Rows may write whole numbers without a suffix because brace initialisation accepts a constant
  // int for a float when the float holds it exactly. 360 compiles, while 16777217 would be
  // rejected as narrowing.
  float a, b, expected;
};

struct Case3 {
  const char* name;
  float a, b, c, expected;
};

// The result lies in [0, length). The tiny negative row guards the open end: -1e-6 + 360 rounds to
// 360 in float, because neighbouring floats there are about 3e-5 apart, so plain wrapping would
// return the length itself.
TEST(Mathf, Repeat) {
  const Case2 cases[] = {
      {"inside range is unchanged", 10, 360, 10},
      {"above range wraps", 370, 360, 10},
      {"exact length wraps to zero", 360, 360, 0},
      {"negative floors toward minus infinity", -10, 360, 350},
      {"minus length is zero", -360, 360, 0},
      {"tiny negative never returns length", -1e-6f, 360, 0},
      {"fractional length", 2.5f, 1, 0.5f},
      {"length zero gives zero", 5, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const float r = Mathf::Repeat(c.a, c.b);
    EXPECT_NEAR(r, c.expected, 1e-4f);
    EXPECT_GE(r, 0.0f);
    // With length zero the result is zero, which cannot be below the length, so the strict upper
    // bound applies only to positive lengths.
    if (c.b > 0) {
      EXPECT_LT(r, c.b);
    }
  }
}

// The expected values follow length - |m - length|, where m is t modulo twice the length. For t 4
// and length 3, m is 4 and the result 3 - 1 = 2. For t 1 and length -10, m is 1 - 20 = -19 and the
// result -10 - 9 = -19.
TEST(Mathf, PingPong) {
  const Case2 cases[] = {
      {"starts at zero", 0, 3, 0},
      {"climbs with t", 1, 3, 1},
      {"turns at length", 3, 3, 3},
      {"comes back down", 4, 3, 2},
      {"back at zero after two lengths", 6, 3, 0},
      {"negative t mirrors", -1, 3, 1},
      {"negative t past one length", -4, 3, 2},
      {"length zero gives zero", 5, 0, 0},
      {"length zero with negative t gives zero", -2.5f, 0, 0},
      // The modulo toward minus infinity takes the sign of a negative length.
      {"negative length", 1, -10, -19},
      {"negative length, negative t", -5, -10, -15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.expected, 1e-5f);
  }
}

// The difference goes from the first angle to the second by the shorter way, so 0 to 270 is 270 -
// 360 = -90. An exact half turn could carry either sign; the rows settle on plus 180 for both
// directions.
TEST(Mathf, DeltaAngle) {
  const Case2 cases[] = {
      {"plain difference", 0, 90, 90},
      {"short way is negative", 0, 270, -90},
      {"across 360 upward", 350, 10, 20},
      {"across 360 downward", 10, 350, -20},
      {"half turn is plus 180", 0, 180, 180},
      {"minus 180 also reads plus 180", 0, -180, 180},
      {"180 and minus 180 are the same", 180, -180, 0},
      {"full turn is zero", 0, 360, 0},
      {"several turns are zero", 720, 0, 0},
      {"across minus 180", -170, 170, -20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const float d = Mathf::DeltaAngle(c.a, c.b);
    EXPECT_NEAR(d, c.expected, 1e-4f);
    EXPECT_GE(d, -180.0f);
    EXPECT_LE(d, 180.0f);
  }
}

// The result is the start plus a share of the shortest difference, left unwrapped. From 350 to 10
// the difference is 20, so halfway gives 360 and not 0. The comparison is a plain one, so a
// wrapped result fails here.
TEST(Mathf, LerpAngle) {
  const Case3 cases[] = {
      {"result is not wrapped past 360", 350, 10, 0.5f, 360},
      {"result is not wrapped below 0", 10, 350, 0.5f, 0},
      {"takes the short way", 0, 270, 0.5f, -45},
      {"t above one clamps", 0, 90, 2, 90},
      {"t below zero clamps", 30, 90, -1, 30},
      {"half turn goes up", 0, 180, 0.5f, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Mathf::LerpAngle(c.a, c.b, c.c), c.expected, 1e-4f);
  }
}

TEST(Mathf, Interpolation) {
  struct Case {
    const char* name;
    float (*f)(float, float, float);
    // The fields are passed on by position, so t is the blend factor only for the Lerp and
    // SmoothStep rows. For InverseLerp it is the value to locate in the range, and for Clamp a is
    // the value, b the minimum and t the maximum.
    float a, b, t, expected;
  };
  // The SmoothStep rows fit the weight 3t² - 2t³: at t 0.25 that is 0.1875 - 0.03125 = 0.15625,
  // giving 1.5625 from 0 to 10 and 8.4375 from 10 to 0.
  const Case cases[] = {
      {"Lerp inside", Mathf::Lerp, 2, 4, 0.25f, 2.5f},
      {"Lerp t above one clamps", Mathf::Lerp, 2, 4, 3, 4},
      {"Lerp t below zero clamps", Mathf::Lerp, 2, 4, -3, 2},
      {"LerpUnclamped extrapolates", Mathf::LerpUnclamped, 2, 4, 2, 6},
      {"LerpUnclamped extrapolates backwards", Mathf::LerpUnclamped, 2, 4, -1, 0},
      {"InverseLerp inside", Mathf::InverseLerp, 2, 4, 3, 0.5f},
      {"InverseLerp reversed range", Mathf::InverseLerp, 4, 2, 3.5f, 0.25f},
      {"InverseLerp clamps above", Mathf::InverseLerp, 2, 4, 9, 1},
      {"InverseLerp clamps below", Mathf::InverseLerp, 2, 4, -9, 0},
      {"InverseLerp empty range is zero", Mathf::InverseLerp, 2, 2, 2, 0},
      {"SmoothStep midpoint", Mathf::SmoothStep, 0, 10, 0.5f, 5},
      {"SmoothStep eases in", Mathf::SmoothStep, 0, 10, 0.25f, 1.5625f},
      {"SmoothStep reversed range", Mathf::SmoothStep, 10, 0, 0.25f, 8.4375f},
      {"SmoothStep t above one clamps", Mathf::SmoothStep, 0, 10, 2, 10},
      {"SmoothStep t below zero clamps", Mathf::SmoothStep, 0, 10, -1, 0},
      {"Clamp below", Mathf::Clamp, -1, 0, 5, 0},
      {"Clamp above", Mathf::Clamp, 9, 0, 5, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.f(c.a, c.b, c.t), c.expected, 1e-5f);
  }
  EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
  EXPECT_EQ(Mathf::Clamp(-7, 0, 5), 0);
}

// A step that covers the remaining distance must return the target as given. From 350 to 10 the
// gap is 20, so a limit of 30 yields 10 rather than 370, while a limit of 5 yields 355.
TEST(Mathf, MoveTowards) {
  struct Case {
    const char* name;
    float (*f)(float, float, float);
    float current, target, maxDelta, expected;
  };
  const Case cases[] = {
      {"steps by max delta", Mathf::MoveTowards, 0, 10, 3, 3},
      {"steps downward", Mathf::MoveTowards, 10, 0, 3, 7},
      {"arrives exactly", Mathf::MoveTowards, 0, 10, 20, 10},
      {"negative delta moves away", Mathf::MoveTowards, 0, 10, -1, -1},
      {"angle steps across 360", Mathf::MoveTowardsAngle, 350, 10, 5, 355},
      {"angle arrives at the given target, not target plus 360", Mathf::MoveTowardsAngle, 350, 10, 30, 10},
      {"angle steps down across 0", Mathf::MoveTowardsAngle, 10, 350, 5, 5},
      {"angle takes the short way", Mathf::MoveTowardsAngle, 0, 270, 10, -10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.f(c.current, c.target, c.maxDelta), c.expected, 1e-5f);
  }
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
  struct Case {
    const char* name;
    float smoothTime, maxSpeed, dt, velocity;
  };
  const Case cases[] = {
      {"frame steps", 0.3f, Mathf::Infinity, 1.0f / 60, 0},
      {"step longer than smooth time", 0.1f, Mathf::Infinity, 1.0f, 0},
      {"zero smooth time", 0.0f, Mathf::Infinity, 1.0f / 60, 0},
      {"tiny steps", 0.05f, Mathf::Infinity, 1e-4f, 0},
      {"speed limited", 0.3f, 5.0f, 1.0f / 60, 0},
      {"arriving fast stops at the target", 0.3f, Mathf::Infinity, 1.0f / 60, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    float value = 0, velocity = c.velocity;
    const float target = 10;
    // The count is set by the row with the smallest dt: 20000 steps of 1e-4 make 2 seconds, or 40
    // times its smooth time of 0.05.
    for (int i = 0; i < 20000; ++i) {
      const float next = Mathf::SmoothDamp(value, target, velocity, c.smoothTime, c.maxSpeed, c.dt);
      ASSERT_FALSE(std::isnan(next) || std::isnan(velocity)) << "step " << i;
      // The value starts below the target, so never falling and never exceeding the target
      // together mean no overshoot. ASSERT leaves the test at the first bad step instead of
      // reporting thousands.
      ASSERT_GE(next, value) << "step " << i;
      ASSERT_LE(next, target) << "step " << i;
      // This bound bites only in the speed limited row, since elsewhere it is infinite. The factor
      // leaves 0.1 percent for rounding.
      ASSERT_LE((next - value) / c.dt, c.maxSpeed * 1.001f) << "step " << i;
      value = next;
    }
    EXPECT_NEAR(value, target, 1e-3f);
  }
}

TEST(Mathf, SmoothDampDegenerateSteps) {
  struct Case {
    const char* name;
    float smoothTime, dt;
  };
  const Case cases[] = {
      {"dt zero", 0.3f, 0.0f},
      {"dt zero and smooth time zero", 0.0f, 0.0f},
      {"negative dt", 0.3f, -0.1f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    float velocity = 2;
    // Without elapsed time nothing may change, so both value and velocity are compared exactly. A
    // velocity computed as distance over dt would be 0/0 when dt is zero.
    EXPECT_EQ(Mathf::SmoothDamp(1, 10, velocity, c.smoothTime, Mathf::Infinity, c.dt), 1.0f);
    EXPECT_EQ(velocity, 2.0f);
  }
  float velocity = 0;
  // This dt is positive, yet its square underflows to zero in float, so it probes for NaN just
  // beyond the zero case.
  const float v = Mathf::SmoothDamp(0, 10, velocity, 0.3f, Mathf::Infinity, 1e-30f);
  EXPECT_FALSE(std::isnan(v) || std::isnan(velocity));
  velocity = 5;
  EXPECT_EQ(Mathf::SmoothDamp(10, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60), 10.0f)
      << "leftover velocity must not carry it off the target";
}

TEST(Mathf, SmoothDampAngleTakesShortWay) {
  float angle = 350, velocity = 0;
  for (int i = 0; i < 600; ++i) {
    const float next = Mathf::SmoothDampAngle(angle, 10, velocity, 0.2f, Mathf::Infinity, 1.0f / 60);
    ASSERT_GE(next, angle) << "step " << i;
    angle = next;
  }
  // The angle runs on past 360, so it settles at 370 and not at the 10 passed as the target.
  EXPECT_NEAR(angle, 370.0f, 1e-2f);
}

TEST(Mathf, Approximately) {
  struct Case {
    const char* name;
    float a, b;
    bool expected;
  };
  // Together the rows bracket the tolerance: at 1e6 a gap of 0.5, a ratio of 5e-7, still counts as
  // equal, but 2, a ratio of 2e-6, does not. Near zero a purely relative test would separate 0
  // from 1e-38, hence the last two rows.
  const Case cases[] = {
      {"one ulp apart", 1.0f, std::nextafter(1.0f, 2.0f), true},
      {"visible difference", 1.0f, 1.00001f, false},
      {"relative at large scale", 1e6f, 1e6f + 0.5f, true},
      {"too far at large scale", 1e6f, 1e6f + 2.0f, false},
      {"tiny values near zero", 0.0f, 1e-38f, true},
      {"small but real difference near zero", 0.0f, 1e-30f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected);
    EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected);
  }
}

TEST(Mathf, ToInt) {
  struct Case {
    const char* name;
    float f;
    int round, floor;
    float sign;
  };
  // Halves go to the even neighbour, so 1.5 and 2.5 both round to 2, while floor goes toward minus
  // infinity and takes -0.5 to -1. The saturating rows matter because C++ leaves the conversion of
  // an out-of-range float to int undefined.
  const Case cases[] = {
      {"half rounds to even zero", 0.5f, 0, 0, 1},
      {"one and a half rounds up to even", 1.5f, 2, 1, 1},
      {"two and a half rounds down to even", 2.5f, 2, 2, 1},
      {"below half rounds down", 2.4f, 2, 2, 1},
      {"above half rounds up", 2.6f, 3, 2, 1},
      {"negative half rounds to even zero", -0.5f, 0, -1, -1},
      {"negative one and a half", -1.5f, -2, -2, -1},
      {"negative two and a half", -2.5f, -2, -3, -1},
      {"negative above half", -2.6f, -3, -3, -1},
      {"zero has sign plus", 0.0f, 0, 0, 1},
      {"negative zero has sign plus", -0.0f, 0, 0, 1},
      {"too large saturates", 1e20f, INT_MAX, INT_MAX, 1},
      {"too small saturates", -1e20f, INT_MIN, INT_MIN, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Mathf::RoundToInt(c.f), c.round);
    EXPECT_EQ(Mathf::FloorToInt(c.f), c.floor);
    EXPECT_EQ(Mathf::Sign(c.f), c.sign);
  }
  EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
  EXPECT_EQ(Mathf::Round(3.5f), 4.0f);
  // NaN has no int value either, and the result is fixed at 0.
  EXPECT_EQ(Mathf::FloorToInt(std::nanf("")), 0);
}

}  // namespace
}  // namespace engine
