/*
 * Holds one ray hit, as returned by PhysicsWorld::RaycastAll.
 */
#pragma once

#include "platform/math/Vector3.h"

namespace engine {

class Collider;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  // Not owned; copies share it.
  Collider* collider = nullptr;
};

}  // namespace engine
