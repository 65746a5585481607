/*
 * Builds every primitive from a table of factories and expected bounds and puts each mesh through
 * the same checks. The array sizes come first and are ASSERTs, because the bounds, normal and
 * triangle checks after them read elements by index. Triangle faults are tallied and reported once
 * per mesh, not once per triangle.
 */
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace engine {
namespace {

struct Primitive {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  Vector3 min, max;  // expected bounds
};

TEST(Mesh, PrimitivesAreWellFormedWoundOutwardAndOfTheStatedSize) {
  const Primitive primitives[] = {
      {"Box", Mesh::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"Sphere", Mesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"Cylinder", Mesh::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {"Capsule", Mesh::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {"Plane", Mesh::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
      {"Quad", Mesh::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
  };
  for (const Primitive& p : primitives) {
    SCOPED_TRACE(p.name);
    const auto mesh = p.make();
    EXPECT_EQ(mesh->name, p.name);
    ASSERT_GT(mesh->vertexCount(), 0);
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    ASSERT_GT(mesh->indices.size(), 0u);

    // Starting from a real vertex instead of zero gives true bounds even for a mesh lying wholly
    // on one side of the origin.
    Vector3 lo = mesh->vertices[0], hi = mesh->vertices[0];
    for (const Vector3& v : mesh->vertices) {
      lo = {std::fmin(lo.x, v.x), std::fmin(lo.y, v.y), std::fmin(lo.z, v.z)};
      hi = {std::fmax(hi.x, v.x), std::fmax(hi.y, v.y), std::fmax(hi.z, v.z)};
    }
    EXPECT_NEAR(lo.x, p.min.x, 1e-5f);
    EXPECT_NEAR(lo.y, p.min.y, 1e-5f);
    EXPECT_NEAR(lo.z, p.min.z, 1e-5f);
    EXPECT_NEAR(hi.x, p.max.x, 1e-5f);
    EXPECT_NEAR(hi.y, p.max.y, 1e-5f);
    EXPECT_NEAR(hi.z, p.max.z, 1e-5f);

    for (const Vector3& n : mesh->normals) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-5f);
    int badWinding = 0, degenerate = 0, outOfRange = 0;
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
      const int a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
      // Such a triangle is skipped before its vertices are read, since a bad index would reach
      // outside the arrays.
      if (a < 0 || b < 0 || c < 0 || a >= mesh->vertexCount() || b >= mesh->vertexCount() ||
          c >= mesh->vertexCount()) {
        ++outOfRange;
        continue;
      }
      // The length of this cross product is twice the triangle's area, so 1e-12 on its square
      // means an area under 5e-7. It must lean the same way as the normal of corner a; a zero-area
      // triangle gives a dot of 0 and lands in both tallies.
      const Vector3 face = Vector3::Cross(mesh->vertices[b] - mesh->vertices[a], mesh->vertices[c] - mesh->vertices[a]);
      if (face.sqrMagnitude() < 1e-12f) ++degenerate;
      if (Vector3::Dot(face, mesh->normals[a]) <= 0.0f) ++badWinding;
    }
    EXPECT_EQ(outOfRange, 0);
    EXPECT_EQ(degenerate, 0);
    EXPECT_EQ(badWinding, 0);
  }
}

}  // namespace
}  // namespace engine
