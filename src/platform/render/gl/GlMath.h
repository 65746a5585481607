#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine::gl {

// A 4 x 4 matrix as GL reads it: column after column.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  // Translation, rotation, scale, built with the engine's own rotation of vectors so the
  // drawing can never disagree with the transforms.
  static Mat4 Trs(Vector3 t, Quaternion r, Vector3 s);
  // The inverse of a camera's pose (no scale): world to camera space, +z ahead.
  static Mat4 View(Vector3 position, Quaternion rotation);
  // Left-handed: camera space +z ahead maps to depth -1 at `near` and +1 at `far`.
  static Mat4 Perspective(float fovYDegrees, float aspect, float near, float far);
  static Mat4 Ortho(float left, float right, float bottom, float top);

  Vector3 MultiplyPoint(Vector3 p) const;
  // The point on screen, in -1..1 (x, y) with depth, after the perspective divide.
  Vector3 Project(Vector3 p) const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);

// The inverse transpose of the upper 3 x 3, column after column: normals under non-uniform
// scale stay perpendicular to their surfaces.
void NormalMatrix(const Mat4& model, float out[9]);

}  // namespace engine::gl
