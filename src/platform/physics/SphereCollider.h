/*
 * Describes a sphere collider by packing its current centre and radius into a Shape on each call.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
  ENGINE_COMPONENT(SphereCollider, Collider)

 public:
  FIELD(Setting, Vector3, center);
  FIELD(Setting, float, radius) = 0.5f;

  Shape shape() const override { return {ShapeKind::Sphere, center, {}, radius, 0.0f, 1}; }
};

}  // namespace engine
