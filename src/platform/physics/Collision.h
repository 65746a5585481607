#pragma once

#include "platform/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;

// What OnCollisionEnter is told about the other side of a new contact.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // its object
  // The other side's velocity minus this side's, just before the contact.
  Vector3 relativeVelocity;
  Vector3 point;  // world space
};

}  // namespace engine
