/*
 * Builds, blends and takes apart rotations held as quaternions, with angles in degrees at the
 * interface and half angles in radians inside. Directions and quaternions to be decomposed are
 * normalised first, and blends are normalised last, so rounding does not build up. Inputs too
 * short to give a direction fall back to identity. Since q and -q are one rotation, blends flip a
 * sign to take the short way, and comparisons use the absolute dot.
 */
#include "platform/math/Quaternion.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace engine {

namespace {

// Brings an angle into [0, 360), so -90 becomes 270.
float WrapDegrees(float a) {
  const float r = Mathf::Repeat(a, 360.0f);
  return r + 0.0f;  // turns -0 into 0
}

// Rotation matrix (columns are the images of right, up, forward) to quaternion.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
  // Each branch solves for one component first and divides by s, which is four times that
  // component. Taking w for a positive trace, and otherwise the axis with the largest diagonal
  // entry, keeps s well away from zero. The identity basis has trace 3, so s is 4 and w is 1.
  const float trace = r.x + u.y + f.z;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q.normalized();
}

// AngleAxis about one of the unit axes, whose normalising changes no bit and is left out.
Quaternion TurnAboutUnitAxis(float angleDeg, Vector3 n) {
  // A quaternion stores half the turn, so 90 degrees about up becomes (0, 0.707, 0, 0.707).
  const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

}  // namespace

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
  const Vector3 n = axis.normalized();
  // normalized() returns exact zero for a too short axis; a unit axis is far outside the tolerance
  // of ==.
  if (n == Vector3::zero()) return identity();
  const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
  // s is never negative, so atan2 lies in [0, pi] and a negative w reads as an angle above 180
  // instead of a flipped axis.
  const Quaternion q = normalized();
  const Vector3 v{q.x, q.y, q.z};
  const float s = v.magnitude();
  // atan2 keeps small angles precise where acos(w) would not.
  angleDeg = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
  axis = s > 0.0f ? v / s : Vector3::right();
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  return TurnAboutUnitAxis(y, Vector3::up()) * TurnAboutUnitAxis(x, Vector3::right()) *
         TurnAboutUnitAxis(z, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
  const Quaternion q = normalized();
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // Matrix entries m[row][col] of R = Ry * Rx * Rz.
  const float m00 = 1.0f - 2.0f * (yy + zz), m02 = 2.0f * (xz + wy);
  const float m10 = 2.0f * (xy + wz), m11 = 1.0f - 2.0f * (xx + zz), m12 = 2.0f * (yz - wx);
  const float m20 = 2.0f * (xz - wy), m22 = 1.0f - 2.0f * (xx + yy);
  // m10 and m11 are cos(x) times the sine and cosine of z, so their length is the size of cos(x).
  // Taking the positive root keeps ex within [-90, 90] before wrapping.
  const float cosX = std::sqrt(m10 * m10 + m11 * m11);
  float ex, ey, ez;
  // Near cos(x) = 0 the usual atan2 arguments for y and z both vanish and would yield only
  // rounding noise.
  if (cosX < 1e-5f) {
    // Gimbal lock: y and z turn about the same axis, so y takes all of it.
    ex = m12 < 0.0f ? 90.0f : -90.0f;
    ey = std::atan2(-m20, m00) * Mathf::Rad2Deg;
    ez = 0.0f;
  } else {
    ex = std::atan2(-m12, cosX) * Mathf::Rad2Deg;
    ey = std::atan2(m02, m22) * Mathf::Rad2Deg;
    ez = std::atan2(m10, m11) * Mathf::Rad2Deg;
  }
  return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 f = from.normalized();
  const Vector3 t = to.normalized();
  if (f == Vector3::zero() || t == Vector3::zero()) return identity();
  // Half of the rotation turns f onto the bisector h; f + t keeps its precision where 1 + Dot(f, t) would not.
  const Vector3 h = f + t;
  // Nearly opposite vectors leave no usable bisector, but any axis perpendicular to f gives a
  // valid half turn. Crossing with right fails when f lies along right, hence the second try with
  // up. The w of 0 is the cosine of 90, half of 180 degrees.
  if (h.sqrMagnitude() < 1e-12f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), f);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), f);
    axis.Normalize();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  // The cross and dot carry the sine and cosine of the half angle, both scaled by the length of h,
  // which normalising removes. For right to up, h is (1, 1, 0), the cross is (0, 0, 1) and the dot
  // is 1: a 90 degree turn about forward.
  const Vector3 c = Vector3::Cross(f, h);
  return Quaternion{c.x, c.y, c.z, Vector3::Dot(f, h)}.normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  Vector3 r = Vector3::Cross(up, f);
  // An up that is zero or parallel to f defines no right vector, so only the direction can be
  // honoured.
  if (r.sqrMagnitude() < 1e-10f) return FromToRotation(Vector3::forward(), f);
  r.Normalize();
  // Up is rebuilt from f and r, so the caller's up need not be perpendicular to forward.
  return FromBasis(r, Vector3::Cross(f, r), f);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // Rounding can lift the dot just over 1, where acos would give NaN.
  const float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
  // Uses the same limit as ==, so turns under roughly 0.16 degrees count as none.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  // A negative dot means the long way round; negating b keeps its rotation but shortens the path.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa, wb;
  if (d > 0.9995f) {
    // sin(theta) is too small to divide by; the chord is a fine stand-in for the arc here.
    wa = 1.0f - t;
    wb = t;
  } else {
    // Theta is the angle between the quaternions, half the turn between the rotations. The two
    // weights move along the arc at a steady rate in t.
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .normalized();
}

// Blends along the chord and normalises, so no sines are needed, but the turning speed varies a
// little with t.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Also keeps the division below from dividing by zero.
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3. The cap at 1 stops the turn at the target,
  // while a negative limit turns away from it.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

bool operator==(Quaternion a, Quaternion b) { return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f; }

}  // namespace engine
