#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

// Geometry asset, shared by std::shared_ptr between the holders that show it.
// Triangles wind clockwise seen from the side their normals point to (left-handed).
struct Mesh {
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;  // one per vertex
  std::vector<int> indices;      // three per triangle
  int blendShapeCount = 0;

  int vertexCount() const { return static_cast<int>(vertices.size()); }

  // Primitives centred on the origin, in the sizes scenes are laid out with:
  // a 1-unit cube, a sphere of radius 0.5, a cylinder and a capsule 2 units tall with
  // radius 0.5 along y, a 10 x 10 plane on xz facing up (subdivided so that vertex
  // shaders such as the world bend have vertices to move), a 1 x 1 quad on xy facing -z.
  static std::shared_ptr<Mesh> Box();
  static std::shared_ptr<Mesh> Sphere();
  static std::shared_ptr<Mesh> Cylinder();
  static std::shared_ptr<Mesh> Capsule();
  static std::shared_ptr<Mesh> Plane();
  static std::shared_ptr<Mesh> Quad();
};

}  // namespace engine
