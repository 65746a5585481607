#include "platform/render/Mesh.h"

#include <cmath>
#include <utility>

#include "platform/math/Mathf.h"

namespace engine {

namespace {

constexpr int kSlices = 24;
constexpr int kStacks = 16;

std::shared_ptr<Mesh> Named(std::string name) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(name);
  return mesh;
}

int AddVertex(Mesh& m, Vector3 p, Vector3 n) {
  m.vertices.push_back(p);
  m.normals.push_back(n.normalized());
  return m.vertexCount() - 1;
}

// The generators only say which vertices make a face; this pass turns every triangle
// to the winding its vertex normals ask for, so no generator can get it wrong.
void OrientByNormals(Mesh& m) {
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vector3 a = m.vertices[m.indices[i]];
    const Vector3 b = m.vertices[m.indices[i + 1]];
    const Vector3 c = m.vertices[m.indices[i + 2]];
    const Vector3 face = Vector3::Cross(b - a, c - a);
    const Vector3 wanted = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
    if (Vector3::Dot(face, wanted) < 0.0f) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}

void AddQuad(Mesh& m, int a, int b, int c, int d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A grid of (cells + 1)^2 vertices spanning centre +- u +- v.
void AddGrid(Mesh& m, Vector3 centre, Vector3 u, Vector3 v, Vector3 normal, int cells) {
  const int first = m.vertexCount();
  for (int j = 0; j <= cells; ++j) {
    for (int i = 0; i <= cells; ++i) {
      const float s = 2.0f * static_cast<float>(i) / static_cast<float>(cells) - 1.0f;
      const float t = 2.0f * static_cast<float>(j) / static_cast<float>(cells) - 1.0f;
      AddVertex(m, centre + u * s + v * t, normal);
    }
  }
  const int row = cells + 1;
  for (int j = 0; j < cells; ++j) {
    for (int i = 0; i < cells; ++i) {
      const int k = first + j * row + i;
      AddQuad(m, k, k + row, k + row + 1, k + 1);
    }
  }
}

// One point of a profile revolved about the y axis: distance from the axis, height,
// and the normal's outward and upward parts.
struct ProfilePoint {
  float radius, y, normalOut, normalUp;
};

// Consecutive points at the same place make a crease (separate normals, no band);
// points on the axis become a single pole vertex closed by a fan.
void Revolve(Mesh& m, const std::vector<ProfilePoint>& profile) {
  std::vector<int> rings;  // first vertex of each point's ring
  for (const ProfilePoint& p : profile) {
    rings.push_back(m.vertexCount());
    if (p.radius == 0.0f) {
      AddVertex(m, {0.0f, p.y, 0.0f}, {0.0f, p.normalUp >= 0.0f ? 1.0f : -1.0f, 0.0f});
      continue;
    }
    for (int j = 0; j < kSlices; ++j) {
      const float a = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(kSlices);
      const float c = std::cos(a), s = std::sin(a);
      AddVertex(m, {p.radius * c, p.y, p.radius * s}, {p.normalOut * c, p.normalUp, p.normalOut * s});
    }
  }
  for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
    const ProfilePoint& p = profile[k];
    const ProfilePoint& q = profile[k + 1];
    if ((p.radius == q.radius && p.y == q.y) || (p.radius == 0.0f && q.radius == 0.0f)) continue;
    for (int j = 0; j < kSlices; ++j) {
      const int jn = (j + 1) % kSlices;
      if (p.radius == 0.0f) {
        m.indices.insert(m.indices.end(), {rings[k], rings[k + 1] + j, rings[k + 1] + jn});
      } else if (q.radius == 0.0f) {
        m.indices.insert(m.indices.end(), {rings[k] + j, rings[k + 1], rings[k] + jn});
      } else {
        AddQuad(m, rings[k] + j, rings[k + 1] + j, rings[k + 1] + jn, rings[k] + jn);
      }
    }
  }
  OrientByNormals(m);
}

// Latitudes from the north pole (i = 0) to the south pole (i = kStacks).
ProfilePoint Latitude(int i, float radius, float yOffset) {
  const float theta = Mathf::PI * static_cast<float>(i) / static_cast<float>(kStacks);
  const float s = i == 0 || i == kStacks ? 0.0f : std::sin(theta);
  const float c = std::cos(theta);
  return {radius * s, radius * c + yOffset, s, c};
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Box() {
  auto mesh = Named("Box");
  const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  for (int a = 0; a < 3; ++a) {
    const Vector3 n = axes[a], u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
    for (float side : {1.0f, -1.0f}) AddGrid(*mesh, n * (0.5f * side), u * 0.5f, v * 0.5f, n * side, 1);
  }
  OrientByNormals(*mesh);
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Sphere() {
  auto mesh = Named("Sphere");
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= kStacks; ++i) profile.push_back(Latitude(i, 0.5f, 0.0f));
  Revolve(*mesh, profile);
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Cylinder() {
  auto mesh = Named("Cylinder");
  Revolve(*mesh, {{0.0f, 1.0f, 0.0f, 1.0f},
                  {0.5f, 1.0f, 0.0f, 1.0f},
                  {0.5f, 1.0f, 1.0f, 0.0f},
                  {0.5f, -1.0f, 1.0f, 0.0f},
                  {0.5f, -1.0f, 0.0f, -1.0f},
                  {0.0f, -1.0f, 0.0f, -1.0f}});
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Capsule() {
  auto mesh = Named("Capsule");
  // Two half spheres 1 unit apart; the equator appears once on each, which makes the
  // straight band between them.
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= kStacks / 2; ++i) profile.push_back(Latitude(i, 0.5f, 0.5f));
  for (int i = kStacks / 2; i <= kStacks; ++i) profile.push_back(Latitude(i, 0.5f, -0.5f));
  Revolve(*mesh, profile);
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Plane() {
  auto mesh = Named("Plane");
  AddGrid(*mesh, Vector3::zero(), Vector3::right() * 5.0f, Vector3::forward() * 5.0f, Vector3::up(), 10);
  OrientByNormals(*mesh);
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad() {
  auto mesh = Named("Quad");
  AddGrid(*mesh, Vector3::zero(), Vector3::right() * 0.5f, Vector3::up() * 0.5f, Vector3::back(), 1);
  OrientByNormals(*mesh);
  return mesh;
}

}  // namespace engine
