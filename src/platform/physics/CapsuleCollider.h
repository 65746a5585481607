#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
  ENGINE_COMPONENT(CapsuleCollider, Collider)

 public:
  FIELD(Setting, Vector3, center);
  FIELD(Setting, float, radius) = 0.5f;
  FIELD(Setting, float, height) = 2.0f;  // end to end, caps included
  FIELD(Setting, int, direction) = 1;    // 0 x, 1 y, 2 z

  Shape shape() const override { return {ShapeKind::Capsule, center, {}, radius, height, direction}; }
};

}  // namespace engine
