/*
 * Hands the physics a box from its centre and full edge lengths, which Collider::Scale later
 * halves.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
  ENGINE_COMPONENT(BoxCollider, Collider)

 public:
  FIELD(Setting, Vector3, center);
  FIELD(Setting, Vector3, size){1, 1, 1};

  Shape shape() const override { return {ShapeKind::Box, center, size, 0.0f, 0.0f, 1}; }
};

}  // namespace engine
