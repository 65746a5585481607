#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
  ENGINE_COMPONENT(SphereCollider)

 public:
  Vector3 center;
  float radius = 0.5f;

  Shape shape() const override { return {ShapeKind::Sphere, center, {}, radius, 0.0f, 1}; }
};

}  // namespace engine
