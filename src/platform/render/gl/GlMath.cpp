/*
 * Builds the matrices that take a point from model space to clip space, addressed as at(row,
 * column) and applied to column vectors. The camera looks along +z, so View keeps the forward axis
 * positive and Perspective copies z into w.
 */
#include "platform/render/gl/GlMath.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace engine::gl {

Mat4 Mat4::Trs(Vector3 t, Quaternion r, Vector3 s) {
  Mat4 out;
  // Scaling each axis before rotating it gives the matrix columns directly, so scale applies
  // first, then rotation, then translation.
  const Vector3 axes[3] = {r * Vector3(s.x, 0.0f, 0.0f), r * Vector3(0.0f, s.y, 0.0f), r * Vector3(0.0f, 0.0f, s.z)};
  for (int c = 0; c < 3; ++c) {
    out.at(0, c) = axes[c].x;
    out.at(1, c) = axes[c].y;
    out.at(2, c) = axes[c].z;
    out.at(3, c) = 0.0f;
  }
  out.at(0, 3) = t.x;
  out.at(1, 3) = t.y;
  out.at(2, 3) = t.z;
  out.at(3, 3) = 1.0f;
  return out;
}

Mat4 Mat4::View(Vector3 position, Quaternion rotation) {
  const Vector3 axes[3] = {rotation * Vector3::right(), rotation * Vector3::up(), rotation * Vector3::forward()};
  Mat4 out;
  for (int r = 0; r < 3; ++r) {
    out.at(r, 0) = axes[r].x;
    out.at(r, 1) = axes[r].y;
    out.at(r, 2) = axes[r].z;
    // The rows are the camera's axes, which inverts a unit rotation; the dot product moves the
    // camera's position to the origin.
    out.at(r, 3) = -Vector3::Dot(axes[r], position);
  }
  return out;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float near, float far) {
  const float f = 1.0f / std::tan(fovYDegrees * 0.5f * Mathf::Deg2Rad);
  Mat4 out;
  out.at(0, 0) = f / aspect;
  out.at(1, 1) = f;
  // Depth maps near to -1 and far to 1 after the division by w. With near 1 and far 3 the terms
  // are 2 and -3: z = 1 gives -1 / 1, z = 3 gives 3 / 3.
  out.at(2, 2) = (far + near) / (far - near);
  out.at(2, 3) = -2.0f * far * near / (far - near);
  out.at(3, 2) = 1.0f;
  out.at(3, 3) = 0.0f;
  return out;
}

Mat4 Mat4::Ortho(float left, float right, float bottom, float top) {
  Mat4 out;
  out.at(0, 0) = 2.0f / (right - left);
  out.at(1, 1) = 2.0f / (top - bottom);
  out.at(2, 2) = -1.0f;
  // Shifts the range to -1..1: with left 0 and right 800, x = 0 gives -1 and x = 800 gives 1.
  out.at(0, 3) = -(right + left) / (right - left);
  out.at(1, 3) = -(top + bottom) / (top - bottom);
  return out;
}

Vector3 Mat4::MultiplyPoint(Vector3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vector3 Mat4::Project(Vector3 p) const {
  const Vector3 v = MultiplyPoint(p);
  const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // A point with w of 0 cannot be divided; depth 2 puts it outside the -1..1 range.
  if (w == 0.0f) return {0.0f, 0.0f, 2.0f};
  return v / w;
}

// The product applies b first, then a.
Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 out;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.at(r, k) * b.at(k, c);
      out.at(r, c) = sum;
    }
  }
  return out;
}

// Keeps normals perpendicular under uneven scale: a scale of (2, 1, 1) gives the diagonal (0.5, 1,
// 1). The result is not unit length, and out is filled column by column.
void NormalMatrix(const Mat4& model, float out[9]) {
  const float a = model.at(0, 0), b = model.at(0, 1), c = model.at(0, 2);
  const float d = model.at(1, 0), e = model.at(1, 1), f = model.at(1, 2);
  const float g = model.at(2, 0), h = model.at(2, 1), i = model.at(2, 2);
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float det = a * A + b * B + c * C;
  // A model flattened to near zero volume gets an all-zero matrix instead of a division by zero.
  const float inv = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
  // The cofactor matrix over the determinant is the inverse transpose.
  const float cof[3][3] = {{A, B, C},
                           {-(b * i - c * h), a * i - c * g, -(a * h - b * g)},
                           {b * f - c * e, -(a * f - c * d), a * e - b * d}};
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) out[col * 3 + row] = cof[row][col] * inv;
  }
}

}  // namespace engine::gl
